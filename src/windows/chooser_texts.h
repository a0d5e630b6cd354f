// The words of the game chooser, all in one place.
#pragma once

#include <string_view>

namespace windows::chooser_texts {

inline constexpr std::string_view kCaption = "Quenlow";
inline constexpr std::string_view kHeading = "Choose a game to play";
inline constexpr std::string_view kDemo = "The demo: ";
inline constexpr std::string_view kOpenFolder = "open a folder...";
inline constexpr std::string_view kFolderHeading = "Open the folder of a game: ";
inline constexpr std::string_view kParentFolder = "..";
inline constexpr std::string_view kOpenThisFolder = "Open this folder";
inline constexpr std::string_view kBack = "Back";
inline constexpr std::string_view kPrevious = "<";
inline constexpr std::string_view kNext = ">";
// Followed by the folder's full path.
inline constexpr std::string_view kNoArchive = "no game archive mg_data.stf in ";

}  // namespace windows::chooser_texts

// The engine's own words: every text that the engine itself draws or shows
// (the menus, the slot labels, the move menu and the floor map, the settings
// dialog, the variable editor, the game chooser, the options window, the
// message boxes and the file dialog), each with the place it is drawn in
// and the font it is drawn with. This table is the one place of these texts; the interface file of a
// translation keys them by their original.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace formats {

enum class EngineText : uint8_t {
  // The system menu; its first entry is also the settings dialog's caption.
  kSystemSettings,
  kEndGame,
  kLoad,
  // The slot menu.
  kDoNotLoad,
  kDoNotSave,
  kNotSaved,
  kSlot1,  // "データ　０": the slots count from a full-width zero
  kSlot2,
  kSlot3,
  kSlot4,
  kSlot5,
  kSlot6,
  kSlot7,
  kSlot8,
  // The move menu.
  kMoveButton,
  kCollectButton,
  kSaveButton,
  // The floor map.
  kFloor1,
  kFloor2,
  kFloor3,
  kFloor4,
  kFloor5,
  kFloor6,
  kFloor7,
  kFloor8,
  kFloor9,
  kFloor10,
  kBasement,
  kRestRoom,
  kElevator,
  kPowerRoom,
  kRestaurant,
  kLobby,
  kGym,
  kPool,
  kBar,
  // The settings dialog's groups and items.
  kTextFrameGroup,
  kFixedItem,
  kMovableItem,
  kTextSpeedGroup,
  kNormalItem,
  kFastItem,
  kMusicGroup,
  kOnItem,
  kOffItem,
  kVoiceGroup,
  kPictureGroup,
  kLittleFasterItem,
  kNoEffectsItem,
  // The variable editor.
  kEditorCaption,
  kViewGroup,
  kFlagItem,
  kValueItem,
  kSystemItem,
  kPageGroup,
  kRefreshButton,
  kEditLabel,
  // The game chooser, before a game is played.
  kChooserHeading,
  kChooserDemo,
  kChooserOpenFolder,
  kChooserFolderHeading,
  kChooserOpenThisFolder,
  kChooserBack,
  kChooserNoArchive,
  kChooserOptions,
  // The reader's options window.
  kOptionsCaption,
  kClickGroup,
  kClickIgnoredItem,
  kClickCompletesItem,
  kSkipGroup,
  kSkipReadItem,
  kSkipAllItem,
  kDisplayGroup,
  kDisplayWindowItem,
  kDisplayFullScreenItem,
  kAutoDelayLabel,
  kMusicVolumeLabel,
  kVoiceVolumeLabel,
  kScaleLabel,
  kScaleAuto,
  kLessButton,
  kMoreButton,
  // The message boxes; what went wrong follows each.
  kSettingsUnreadable,
  kSettingsUnwritable,
  kSaveFailed,
  kSeenUnreadable,
  kSeenUnwritable,
  kScriptOutsideFolder,
  kReadTextUnreadable,
  kReadTextDamaged,
  // The script loader's file dialog.
  kFileDialogCaption,
  kFileDialogFilesOf,
  kFileDialogFilesEnd,
  kFileDialogNoFiles,
  kFileDialogPrevious,
  kFileDialogNext,
  kFileDialogCancel,
};

inline constexpr size_t kEngineTextCount = static_cast<size_t>(EngineText::kFileDialogCancel) + 1;

// The font a text is drawn with, as the engine names it.
struct TextFont {
  std::string_view name;  // UTF-8
  int height = 16;        // cell height in pixels
  bool bold = false;
  bool fixedPitch = false;
};

struct InterfaceText {
  EngineText text;
  std::string_view original;  // UTF-8
  std::string_view where;     // where the engine shows it, for a translator
  TextFont font;
  // The pixels its place leaves the text from where it starts; 0 for a text
  // whose place has no edge that cuts it.
  int width = 0;
};

// Every text, in the order of the enumeration; each original once.
std::span<const InterfaceText> InterfaceTexts();
const InterfaceText& TextOf(EngineText text);
// The original in UTF-8 and in code page 932.
std::string_view Original(EngineText text);
std::string OriginalSjis(EngineText text);
// The label of slot 1 to 8.
EngineText SlotText(int slot);

}  // namespace formats

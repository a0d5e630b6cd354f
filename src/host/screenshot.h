// Screenshots of the game's picture: PNG files in the player's pictures
// folder, named by the date and time they were taken.
#pragma once

#include <ctime>
#include <string>

#include "render/surface.h"

namespace host {

// $XDG_PICTURES_DIR when it is an absolute path; else the folder that the XDG_PICTURES_DIR line of
// user-dirs.dirs in $XDG_CONFIG_HOME (else ~/.config) names, as the desktop
// keeps it; else ~/Pictures.
std::string PicturesFolder();

// "quenlow-20240501-134507.png"; a second one in the same second is
// "quenlow-20240501-134507-2.png", and so on.
std::string ScreenshotName(const std::tm& local, int serial);

struct SavedScreenshot {
  std::string path;   // the file written; empty when none was
  std::string error;  // why not, when not
};

// Writes `picture` into the pictures folder, making the folder when it is
// missing, under the first name of the current second that no file has.
SavedScreenshot SaveScreenshot(const render::Surface& picture);

}  // namespace host

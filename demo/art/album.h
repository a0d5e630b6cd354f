// The demo's album: the scene pictures of the first gallery, the galleries'
// pages of thumbnails and the scene list, laid out where the engine's viewer
// takes its clicks.
#pragma once

#include <optional>
#include <string_view>

#include "canvas.h"

namespace demoart {

// Any picture of the demo by the name the scripts give it; nothing for a
// name the demo has no picture for.
std::optional<Surface> DrawNamed(std::string_view name);

// Scene pictures: a background with the figures of the scene.
Surface DrawRumour();         // the caretaker at dusk
Surface DrawAtTheElevator();  // the girl in the elevator hall
Surface DrawDarkCorridor();   // the girl in the tenth floor's corridor
Surface DrawTheLetter();      // the girl in room 1001
Surface DrawKoharu();         // the cat in room 1001
Surface DrawOnTheRoof();      // the cat on the roof
Surface DrawNextMorning();    // the girl and the cat in the morning
// The rest of the first gallery, A207 to A236: the story's places, each
// with one cast of its people in turn, so that every cell of the album
// opens a picture.
inline constexpr int kFirstAlbumScene = 207, kLastAlbumScene = 236;
Surface DrawAlbumScene(int number);

// Page `page` (1 to 5) of the first or the second gallery.
Surface DrawFirstGalleryPage(int page);
Surface DrawSecondGalleryPage(int page);
template <int Page>
Surface DrawFirstGallery() {
  return DrawFirstGalleryPage(Page);
}
template <int Page>
Surface DrawSecondGallery() {
  return DrawSecondGalleryPage(Page);
}

Surface DrawSceneList();

}  // namespace demoart

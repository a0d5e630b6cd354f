// The move menu, the game's hub: the buttons to the floor map, to the
// collect script and to saving, and the bag panel in the top-right corner,
// drawn over the current picture.
#include <algorithm>

#include "base/code_page.h"
#include "engine/engine.h"
#include "engine/screens/map_tables.h"
#include "render/text_render.h"

namespace engine {

using engine::menus::MenuMode;

using render::PixelFormat;
using render::Surface;

namespace {

constexpr int kButtonLeft = 30, kButtonTop = 20, kButtonPitch = 80;
constexpr int kButtonWidth = 100, kButtonHeight = 60;
constexpr int kBagsPerRow = 4, kMaxBags = 8, kBagStep = 20, kBagInset = 4;
constexpr int32_t kPerBag = 20;

enum Button { kMove = 0, kCollect = 1, kSave = 2 };
constexpr formats::EngineText kButtonTexts[] = {
    formats::EngineText::kMoveButton, formats::EngineText::kCollectButton, formats::EngineText::kSaveButton};

engine::scene::SurfacePtr FromResource(const char* name) {
  auto surface = std::make_unique<Surface>();
  surface->LoadFromResourceName(name);
  return surface;
}

// The bag panel: one bag for every full 20 of V50, at most eight.
engine::scene::SurfacePtr BagPanel(int32_t v50) {
  auto panel = FromResource("FWIN3");
  const auto bag = FromResource("FUKURO");
  const int count = static_cast<int>(std::clamp<int32_t>(v50 / kPerBag, 0, kMaxBags));
  for (int i = 0; i < count; ++i)
    panel->Draw(i % kBagsPerRow * kBagStep + kBagInset, i / kBagsPerRow * kBagStep + kBagInset, *bag);
  return panel;
}

}  // namespace

void Engine::ShowMoveMenu() {
  ReleaseMapSurfaces();
  const engine::scene::SurfacePtr panel = BagPanel(banks.vVars[50]);
  pictures.bmpTemp = std::make_unique<Surface>(kButtonWidth, kButtonHeight, PixelFormat::pfDevice);
  pictures.bmpWorkA = FromResource("PLATE");
  pictures.bmpWorkC = std::make_unique<Surface>(640, 480, PixelFormat::pfDevice);
  pictures.bmpWorkC->Draw(0, 0, *pictures.bmpScreen);
  pictures.bmpWorkC->Draw(520, 20, *panel);
  pictures.bmpWorkB = std::make_unique<Surface>(kButtonWidth, kButtonHeight, PixelFormat::pfDevice);
  for (int button : {kMove, kCollect, kSave})
    DrawMapButton(translations.words.Sjis(kButtonTexts[button]), kButtonLeft,
                  kButtonTop + kButtonPitch * button, formats::TextOf(kButtonTexts[button]).font.height);
  windowPicture.Draw(0, 0, *pictures.bmpWorkC);
  UpdateWindow();
  menus_.SetMode(MenuMode::MoveMenu);
  sound_.PlayVoice("90022");
}

void Engine::FloorMapClick(int x, int y) {
  if (x < kButtonLeft || x > kButtonLeft + kButtonWidth) return;
  if (y < kButtonTop || y > kButtonTop + 3 * kButtonPitch + kButtonHeight) return;
  if ((y - kButtonTop) % kButtonPitch > kButtonHeight) return;
  switch ((y - kButtonTop) / kButtonPitch) {
    case kMove:
      sound_.PlayVoice("90022");
      pictures.bmpWorkC->Draw(0, 0, *pictures.bmpScreen);  // the floor map replaces the move menu
      DrawFloorMap();
      menus_.SetMode(MenuMode::FloorMap);
      windowPicture.Draw(0, 0, *pictures.bmpWorkC);
      UpdateWindow();
      break;
    case kCollect:
      ReleaseMapSurfaces();
      menus_.Close();
      ResetPresentation();
      LoadScript(engine::screens::kCollectScript);
      break;
    case kSave:
      ReleaseMapSurfaces();
      OpenSlotMenu(true);
      break;
    default:  // an empty place below the buttons
      break;
  }
}

}  // namespace engine

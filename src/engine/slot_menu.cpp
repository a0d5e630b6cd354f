// The slot menu and the save files: a grey list whose first row declines and
// whose other rows stand for the eight slots, for saving or for loading; then
// the game goes on from the move menu.
#include <algorithm>
#include <array>
#include <cstring>

#include "engine/engine.h"
#include "engine/menus/list_menu.h"
#include "engine/script/flags.h"
#include "formats/save_file.h"

namespace engine {

using engine::menus::MenuMode;

namespace {

constexpr int kMenuWidth = 112;
constexpr int32_t kSlotRows = formats::kSlotCount + 1;
constexpr int32_t kClearedFlag = 999;

}  // namespace

std::string Engine::SlotFile(int slot) const {
  return formats::SlotFileName(
      std::string_view(records.saveDir.data(), strnlen(records.saveDir.data(), records.saveDir.size())),
      slot);
}

void Engine::OpenSlotMenu(bool saving) {
  RefreshScreen();
  menus_.SetSlotMenuSaving(saving);
  BuildSlotLabels();
  // A row acts only once the pointer has been over it: a double click on
  // the entry that opened the menu must not save into a slot or load one.
  menus_.SetHover(0);
  DrawSlotMenu(-1);
  menus_.LatchClick();
  menus_.SetMode(MenuMode::Slots);
}

void Engine::BuildSlotLabels() {
  menus_.SetSlotLabel(0, formats::DecliningLabel(menus.slotMenuSaving == 1));
  for (int slot = 1; slot <= formats::kSlotCount; ++slot)
    menus_.SetSlotLabel(static_cast<size_t>(slot),
                        formats::SlotLabel(slot, saveFolder_.CanOpen(SlotFile(slot))));
}

void Engine::DrawSlotMenu(int highlight) {
  menus_.SetItemCount(kSlotRows);
  // The labels stay the game's in the state; a translation draws its own.
  std::array<std::string, kSlotRows> shown;
  for (size_t row = 0; row < shown.size(); ++row)
    shown[row] = translations.words.ShownSjis(menus.slotLabels[row]);
  engine::menus::DrawGreyList(*pictures.bmpMenu, kMenuWidth, shown, highlight);
  windowPicture.Draw(16, 16, *pictures.bmpMenu);
  scene_.RequestRepaint();
}

void Engine::RunSlotMenuItem(int item) {
  // An empty slot has nothing to load: the menu stays open.
  if (menus.slotMenuSaving == 0 && item > 1 && item <= kSlotRows && !saveFolder_.CanOpen(SlotFile(item - 1)))
    return;
  menus_.Close();
  RefreshScreen();
  if (item < 1 || item > kSlotRows) return;
  if (item == 1) {
    // Saving is offered by the move menu only; declining goes back there.
    if (menus.slotMenuSaving == 1) ShowMoveMenu();
    return;
  }
  const int slot = item - 1;
  if (menus.slotMenuSaving == 1) {
    menus_.LatchClick();
    SaveGame(slot);
  } else {
    LoadGame(slot);
  }
  ShowMoveMenu();
}

void Engine::SaveGame(int slot) {
  // The cleared mark goes into the file with the game, and into memory only
  // once the file is written.
  formats::Banks saved = banks;
  if (records.clearCount != 0) engine::script::SetFlag(saved, kClearedFlag);
  const auto file = formats::EncodeSave(saved);
  if (std::string error = saveFolder_.Write(SlotFile(slot), file); !error.empty()) {
    platform_.ReportError(translations.words.Message(formats::EngineText::kSaveFailed, error));
    return;
  }
  banks.flagBits = saved.flagBits;
  if (TestFlag(kClearedFlag)) menus_.SetClearCount(1);
  WriteSeenRecord();
  ResetPresentation();
  LoadScript("SAVE");
}

void Engine::LoadGame(int slot) {
  std::array<uint8_t, formats::kSaveFileSize> file{};
  const int64_t count = saveFolder_.Read(SlotFile(slot), file);
  if (count < 0) return;
  formats::DecodeSave(std::span(file).first(static_cast<size_t>(count)), banks);
  WriteSeenRecord();
  ResetPresentation();
  LoadScript("LOAD");
}

}  // namespace engine

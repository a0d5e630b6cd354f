// The slot menu and the save files: a grey list whose first row declines and
// whose other rows stand for the eight slots, for saving or for loading; then
// the game goes on from the move menu.
#include <algorithm>
#include <cstring>

#include "app/engine.h"
#include "script/vars/flags.h"
#include "ui/list_menu.h"
#include "ui/save_file.h"

using ui::MenuMode;

namespace {

constexpr int kMenuWidth = 112;
constexpr int32_t kSlotRows = saves::kSlotCount + 1;
constexpr int32_t kClearedFlag = 999;

}  // namespace

std::string TForm1::SlotFile(int slot) const {
  return saves::SlotFileName(
      std::string_view(records.saveDir.data(), strnlen(records.saveDir.data(), records.saveDir.size())),
      slot);
}

void TForm1::OpenSlotMenu(int saving) {
  RefreshScreen();
  menus.slotMenuSaving = saving;
  BuildSlotLabels();
  // A row acts only once the pointer has been over it: a double click on
  // the entry that opened the menu must not save into a slot or load one.
  menus.menuHover = 0;
  DrawSlotMenu(-1);
  menus.clickLatch = 1;
  menus.menuMode = MenuMode::Slots;
}

void TForm1::BuildSlotLabels() {
  menus.slotLabels[0] = saves::DecliningLabel(menus.slotMenuSaving == 1);
  for (int slot = 1; slot <= saves::kSlotCount; ++slot)
    menus.slotLabels[static_cast<size_t>(slot)] = saves::SlotLabel(slot, saveFolder_.CanOpen(SlotFile(slot)));
}

void TForm1::DrawSlotMenu(int highlight) {
  menus.menuItemCount = kSlotRows;
  ui::DrawGreyList(*pictures.bmpMenu, kMenuWidth, std::span(menus.slotLabels).first(kSlotRows), highlight);
  Image1.Draw(16, 16, *pictures.bmpMenu);
  pictures.repaintPending = 1;
}

void TForm1::RunSlotMenuItem(int item) {
  menus.menuMode = MenuMode::None;
  RefreshScreen();
  if (item < 1 || item > kSlotRows) return;
  if (item == 1) {
    // Saving is offered by the move menu only; declining goes back there.
    if (menus.slotMenuSaving == 1) ShowMoveMenu();
    return;
  }
  const int slot = item - 1;
  if (menus.slotMenuSaving == 1) {
    menus.clickLatch = 1;
    SaveGame(slot);
  } else {
    LoadGame(slot);
  }
  ShowMoveMenu();
}

void TForm1::SaveGame(int slot) {
  // The cleared mark goes into the file with the game, and into memory only
  // once the file is written.
  vars::Banks saved = banks;
  if (records.clearCount != 0) vars::SetFlag(saved, kClearedFlag);
  const auto file = saves::EncodeSave(saved);
  if (std::string error = saveFolder_.Write(SlotFile(slot), file); !error.empty()) {
    platform_.ReportError("セーブできませんでした: " + error);
    return;
  }
  banks.flagBits = saved.flagBits;
  if (TestFlag(kClearedFlag)) records.clearCount = 1;
  WriteSeenRecord();
  ResetPresentation();
  LoadScript("SAVE");
}

void TForm1::LoadGame(int slot) {
  std::array<uint8_t, saves::kSaveFileSize> file{};
  const int64_t count = saveFolder_.Read(SlotFile(slot), file);
  if (count < 0) return;
  saves::DecodeSave(std::span(file).first(static_cast<size_t>(count)), banks);
  WriteSeenRecord();
  ResetPresentation();
  LoadScript("LOAD");
}

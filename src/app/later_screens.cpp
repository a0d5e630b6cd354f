// The menus, the save slots, the seen record and the game's own screens
// join the engine later. Until they do, each of these leaves the state as it
// is, so that a script that reaches one runs on, and the first time a run
// reaches one a line on standard error names what is missing.
#include <cstdio>

#include "app/engine.h"

namespace {

constexpr std::string_view kChoiceMenu = "the choice menu";
constexpr std::string_view kSystemMenu = "the system menu";
constexpr std::string_view kSlotMenu = "the slot menu";
constexpr std::string_view kSeenRecord = "the seen record";
constexpr std::string_view kSettingsDialog = "the settings dialog";
constexpr std::string_view kMoveMenu = "the move menu";
constexpr std::string_view kFloorMap = "the floor map";

}  // namespace

void TForm1::ReportNotBuilt(std::string_view screen) {
  if (!notBuiltReported_.emplace(screen).second) return;
  std::fprintf(stderr, "quenlow: %.*s is not built yet; the script runs on\n",
               static_cast<int>(screen.size()), screen.data());
}

void TForm1::DrawChoiceMenu(int) { ReportNotBuilt(kChoiceMenu); }
void TForm1::TakeChoice() { ReportNotBuilt(kChoiceMenu); }
void TForm1::DrawSystemMenu(int) { ReportNotBuilt(kSystemMenu); }
void TForm1::RunSystemMenuItem() { ReportNotBuilt(kSystemMenu); }
void TForm1::BuildSlotLabels() { ReportNotBuilt(kSlotMenu); }
void TForm1::DrawSlotMenu(int) { ReportNotBuilt(kSlotMenu); }
void TForm1::RunSlotMenuItem(int) { ReportNotBuilt(kSlotMenu); }
void TForm1::OpenLoadMenu() { ReportNotBuilt(kSlotMenu); }
void TForm1::WriteSeenRecord() { ReportNotBuilt(kSeenRecord); }
void TForm1::ReloadSettings() { ReportNotBuilt(kSettingsDialog); }
void TForm1::ShowMoveMenu() { ReportNotBuilt(kMoveMenu); }
void TForm1::FloorMapClick(int, int) { ReportNotBuilt(kFloorMap); }
void TForm1::AreaMapClick(int, int) { ReportNotBuilt(kFloorMap); }

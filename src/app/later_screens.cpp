// The menus, the save slots, the seen record and the game's own screens
// join the engine later. Until they do, each of these leaves the state as it
// is, so a script that opens one simply runs on.
#include "app/engine.h"

void TForm1::DrawChoiceMenu(int) {}
void TForm1::TakeChoice() {}
void TForm1::DrawSystemMenu(int) {}
void TForm1::RunSystemMenuItem() {}
void TForm1::BuildSlotLabels() {}
void TForm1::DrawSlotMenu(int) {}
void TForm1::RunSlotMenuItem(int) {}
void TForm1::WriteSeenRecord() {}
void TForm1::ReloadSettings() {}
void TForm1::ShowMoveMenu() {}
void TForm1::FloorMapClick(int, int) {}
void TForm1::AreaMapClick(int, int) {}
void TForm1::RunSpecial(std::string_view) {}
void TForm1::OpenViewer(int32_t) {}
void TForm1::ViewerClick(int, int) {}

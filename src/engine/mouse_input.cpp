// The three mouse handlers of the main picture: a left click ends a click
// wait or picks an item of the open menu, the right button opens and closes
// the system menu, and moving the pointer highlights the item under it.
#include "engine/engine.h"

namespace engine {

using engine::menus::InputMode;
using engine::menus::MenuMode;
using host::MouseButton;
using render::Rect;

namespace {

// The item under the pointer, 1-based; 0 outside the items. All comparisons
// are strict, so a border row counts for the lower item.
int ChoiceItemAt(int x, int y, int count) {
  return 16 < x && x < 292 && 16 < y && y < 36 * count + 16 ? (y - 16) / 36 + 1 : 0;
}

int ListItemAt(int x, int y, int count) {
  return 16 < x && x < 272 && 24 < y && y < 20 * count + 24 ? (y - 24) / 20 + 1 : 0;
}

}  // namespace

void Engine::MouseDown(MouseButton button, int x, int y) {
  // The hidden message window comes back with the next press, which does
  // nothing more.
  if (ShowHiddenWindow()) return;
  SetFastSkip(false);
  SetAutoAdvance(false);
  // The open backlog takes every press; the click wait stays as it is.
  if (backlog.Open()) {
    BacklogClick(button, x, y);
    return;
  }
  if (menus.clickLatch) return;
  if (menus.inputMode == InputMode::Viewer) {
    ViewerClick(x, y);
    return;
  }
  timing.skipMode = 0;  // any press ends skip mode
  if (button == MouseButton::mbRight) {
    if (menus.menuMode == MenuMode::None) {
      DrawSystemMenu(0);
    } else if (menus.menuMode == MenuMode::System) {
      menus_.Close();
      RefreshKeepingPage();
    } else if (menus.menuMode == MenuMode::FloorMap) {
      ShowMoveMenu();
      menus_.LatchClick();
    }
    return;
  }
  if (button == MouseButton::mbMiddle) HideMessageWindow();
  if (button != MouseButton::mbLeft) return;

  if (menus.menuMode == MenuMode::None) {
    ClickOnPicture();
    return;
  }

  if (menus.menuHover != 0) sound_.PlayVoice("90023");
  switch (menus.menuMode) {
    case MenuMode::Choice:
      if (menus.menuHover != 0) {
        RefreshScreen();
        TakeChoice();
        menus_.Close();
      }
      break;
    case MenuMode::System:
      if (menus.menuHover != 0) {
        RunSystemMenuItem();
      } else {
        menus_.Close();  // a click beside the items closes the menu
        RefreshKeepingPage();
      }
      break;
    case MenuMode::Slots:
      if (menus.menuHover != 0) RunSlotMenuItem(menus.menuHover);
      break;
    case MenuMode::MoveMenu:
      menus_.LatchClick();
      FloorMapClick(x, y);
      break;
    case MenuMode::FloorMap:
      menus_.LatchClick();
      AreaMapClick(x, y);
      break;
    case MenuMode::None:  // the click ended a wait above
      break;
  }
}

// A left click with no menu open: the wait marker goes and a click wait
// ends; the fast skip and auto-advance end waits this way too.
void Engine::ClickOnPicture() {
  windowPicture.CopyRect(Rect{608, 448, 640, 480}, *pictures.bmpScreen,
                         Rect{608, 448, 640, 480});  // the wait marker
  scene_.RequestRepaint();
  if (timing.clickWait == ClickWait::PageWait) {
    timing.clickWait = ClickWait::None;
    if (script.novelMode == 0) {
      ClearTextWindow();
    } else {
      pictures.bmpScreen->Draw(0, 0, *pictures.bmpBackground);  // the full-screen page is wiped
      messageWindow_.Home();
      engine::text::EndBacklogPage(backlog);
    }
  } else if (timing.clickWait == ClickWait::LineWait) {
    timing.clickWait = ClickWait::None;
  } else if (reader.options.Get(formats::ReaderOption::ClickCompletesPage) != 0 && message.textWindowOpen) {
    reader.pageAtOnce = true;  // the rest of the page up to its wait comes at once
    timing.waitTicks = 0;       // from the next pass on, not after the character's delay
  }
}

void Engine::MouseMove(int x, int y) {
  if (menus.inputMode == InputMode::Viewer || menus.clickLatch) return;
  if (menus.menuMode == MenuMode::Choice) {
    int item = ChoiceItemAt(x, y, menus.menuItemCount);
    if (item != menus.menuHover) {
      DrawChoiceMenu(item);
      menus_.SetHover(item);
    }
  } else if (menus.menuMode == MenuMode::System || menus.menuMode == MenuMode::Slots) {
    int item = ListItemAt(x, y, menus.menuItemCount);
    // The menu opens with the number the last menu left in menuHover; the
    // entry under the pointer is shown in white all the same.
    if (menus.menuMode == MenuMode::System && item == menus.menuHover && item != menus.systemMenuShown) {
      DrawSystemMenu(item);
    } else if (item != menus.menuHover) {
      if (menus.menuMode == MenuMode::System) {
        DrawSystemMenu(item);
      } else {
        DrawSlotMenu(item);
      }
      menus_.SetHover(item);
    }
  }
}

void Engine::MouseUp(MouseButton, int, int) {
  if (menus.clickLatch) menus_.ReleaseClick();
}

// The wheel pages through the backlog: up opens it at a click wait and goes
// back, down goes forward and, past the newest page, closes it. Down at a
// click wait with the backlog closed goes on as a left click does.
void Engine::MouseWheel(int steps, int x, int y) {
  if (steps < 0 && !backlog.Open() && timing.clickWait != ClickWait::None && menus.menuMode == MenuMode::None &&
      menus.inputMode == InputMode::Normal) {
    MouseDown(MouseButton::mbLeft, x, y);
    MouseUp(MouseButton::mbLeft, x, y);
    return;
  }
  for (; steps > 0; --steps) BacklogBack();
  for (; steps < 0; ++steps) BacklogForward();
}

}  // namespace engine

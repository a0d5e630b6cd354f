// The three mouse handlers of the main picture: a left click ends a click
// wait or picks an item of the open menu, the right button opens and closes
// the system menu, and moving the pointer highlights the item under it.
#include "app/engine.h"

using platform::MouseButton;
using platform::Rect;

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

void TForm1::Image1MouseDown(MouseButton button, int x, int y) {
  if (clickLatch) return;
  if (inputMode == 2) {
    ViewerClick(x, y);
    return;
  }
  autoAdvance = 0;  // any press ends skip mode
  if (button == MouseButton::mbRight) {
    if (menuMode == 0) {
      DrawSystemMenu(0);
    } else if (menuMode == 2) {
      menuMode = 0;
      RefreshScreen();
    } else if (menuMode == 5) {
      ShowMoveMenu();
      clickLatch = 1;
    }
    return;
  }
  if (button != MouseButton::mbLeft) return;

  if (menuMode == 0) {
    Image1.CopyRect(Rect{608, 448, 640, 480}, *bmpScreen, Rect{608, 448, 640, 480});  // the wait marker
    repaintPending = 1;
    if (clickWait == 1) {
      clickWait = 0;
      if (novelMode == 0) {
        ClearTextWindow();
      } else {
        bmpScreen->Draw(0, 0, *bmpBackground);  // the full-screen page is wiped
        textRow = 0;
        textColumn = 0;
      }
    } else if (clickWait == 2) {
      clickWait = 0;
    }
    return;
  }

  if (menuHover != 0) PlayVoice("90023");
  switch (menuMode) {
    case 1:
      if (menuHover != 0) {
        RefreshScreen();
        TakeChoice();
        menuMode = 0;
      }
      break;
    case 2:
      if (menuHover != 0) {
        RunSystemMenuItem();
      } else {
        menuMode = 0;  // a click beside the items closes the menu
        RefreshScreen();
      }
      break;
    case 3:
      if (menuHover != 0) RunSlotMenuItem(menuHover);
      break;
    case 4:
      clickLatch = 1;
      FloorMapClick(x, y);
      break;
    case 5:
      clickLatch = 1;
      AreaMapClick(x, y);
      break;
  }
}

void TForm1::Image1MouseMove(int x, int y) {
  if (inputMode == 2 || clickLatch) return;
  if (menuMode == 1) {
    int item = ChoiceItemAt(x, y, menuItemCount);
    if (item != menuHover) {
      DrawChoiceMenu(item);
      menuHover = item;
    }
  } else if (menuMode == 2 || menuMode == 3) {
    int item = ListItemAt(x, y, menuItemCount);
    if (item != menuHover) {
      if (menuMode == 2) {
        DrawSystemMenu(item);
      } else {
        DrawSlotMenu(item);
      }
      menuHover = item;
    }
  }
}

void TForm1::Image1MouseUp(MouseButton, int, int) {
  if (clickLatch) clickLatch = 0;
}

// The control kit's buttons, edit boxes and pictures in a window of
// controls: which control a press and its release reach, when a button
// clicks, and what they draw.
#include "windows/controls.h"

#include <gtest/gtest.h>

#include <vector>

using host::MouseButton;
using render::Rect;

namespace {

class PanelWindow final : public host::Window {
 public:
  PanelWindow() : Window(host::WindowRole::VariableEditor) {
    SetBorderStyle(host::BorderStyle::bsNone);
    SetClientWidth(200);
    SetClientHeight(100);
  }
  void Update() override { ++updates; }
  void UpdateArea(const Rect&) override { ++updates; }
  int updates = 0;
};

struct Panel {
  PanelWindow window;
  windows::ControlPanel panel{window, render::Font{}};
  windows::Button& button = panel.Add<windows::Button>("Button1", Rect{10, 10, 60, 35}, "refresh");
  windows::Image& image = panel.Add<windows::Image>("Image1", Rect{0, 50, 100, 100});
  windows::Edit& edit = panel.Add<windows::Edit>("Edit1", Rect{120, 10, 170, 30});
  int clicks = 0;
  std::vector<std::vector<int>> imagePresses;  // button, x, y

  Panel() {
    button.onClick = [this] { ++clicks; };
    image.onMouseDown = [this](MouseButton b, int x, int y) { imagePresses.push_back({int(b), x, y}); };
    // Draws the controls once, so tests can read pixels before any press.
    panel.Paint();
  }
  // Presses go in through the window's mouse handlers, in window coordinates, so the panel has to
  // find the control itself.
  void Down(MouseButton b, int x, int y) { window.mouse.down(b, x, y); }
  void Up(MouseButton b, int x, int y) { window.mouse.up(b, x, y); }
};

}  // namespace

TEST(Controls, AButtonClicksWhenTheLeftButtonIsReleasedOverIt) {
  // The button covers (10, 10) to (60, 35) without the right and bottom edges: a release at (59,
  // 34) still clicks, one at (60, 20) does not.
  struct Case {
    const char* name;
    MouseButton button;
    int downX, downY, upX, upY;
    int clicks;
  } cases[] = {
      {"pressed and released on it", MouseButton::mbLeft, 20, 20, 20, 20, 1},
      {"released on its last pixel", MouseButton::mbLeft, 20, 20, 59, 34, 1},
      {"released beside it", MouseButton::mbLeft, 20, 20, 60, 20, 0},
      {"released over another control", MouseButton::mbLeft, 20, 20, 130, 20, 0},
      {"the right button", MouseButton::mbRight, 20, 20, 20, 20, 0},
      {"pressed beside it, released on it", MouseButton::mbLeft, 5, 5, 20, 20, 0},
  };
  for (const Case& c : cases) {
    // A new panel for each case starts with no clicks and no button held.
    Panel p;
    p.Down(c.button, c.downX, c.downY);
    p.Up(c.button, c.upX, c.upY);
    EXPECT_EQ(p.clicks, c.clicks) << c.name;
  }
}

// Held down the button sinks: its edges swap and the caption moves.
TEST(Controls, AHeldButtonIsDrawnSunk) {
  Panel p;
  const render::Surface& picture = p.window.Picture();
  EXPECT_EQ(picture.Pixel(10, 10), windows::clBtnHighlight);
  EXPECT_EQ(picture.Pixel(59, 34), windows::cl3DDkShadow);
  const render::Surface up = picture;
  p.Down(MouseButton::mbLeft, 20, 20);
  EXPECT_EQ(picture.Pixel(10, 10), windows::cl3DDkShadow);
  EXPECT_EQ(picture.Pixel(59, 34), windows::clBtnHighlight);
  p.Up(MouseButton::mbLeft, 100, 90);
  int differing = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) differing += picture.Pixel(x, y) != up.Pixel(x, y);
  EXPECT_EQ(differing, 0) << "raised again after the release";
}

TEST(Controls, APictureTakesEveryButtonInItsOwnCoordinates) {
  Panel p;
  p.Down(MouseButton::mbLeft, 0, 50);
  p.Down(MouseButton::mbRight, 99, 99);
  p.Down(MouseButton::mbMiddle, 40, 49);  // above it
  // The picture starts at (0, 50), so (99, 99) arrives as (99, 49); the middle press at y 49 is
  // one row too high and leaves no entry.
  EXPECT_EQ(p.imagePresses, (std::vector<std::vector<int>>{{int(MouseButton::mbLeft), 0, 0},
                                                           {int(MouseButton::mbRight), 99, 49}}));
  EXPECT_EQ(p.image.ItemRect(0), (Rect{0, 50, 100, 100}));
  EXPECT_EQ(p.image.ItemRect(1), std::nullopt);
}

// The picture shows what its owner drew, at its place, when the panel paints.
TEST(Controls, APictureIsShownAtItsPlace) {
  Panel p;
  p.image.Picture().FillRect({0, 0, 100, 50}, render::SolidBrush(render::RGB(0, 0, 255)));
  p.image.Picture().SetPixel(3, 4, render::clWhite);
  p.panel.Paint();
  EXPECT_EQ(p.window.Picture().Pixel(3, 54), render::clWhite);
  EXPECT_EQ(p.window.Picture().Pixel(99, 99), render::RGB(0, 0, 255));
  EXPECT_EQ(p.window.Picture().Pixel(100, 99), windows::clBtnFace);
}

TEST(Controls, AnEditBoxShowsItsTextInBlackOrGreyWhenDisabled) {
  struct Case {
    bool enabled;
    render::TColor ink;
  } cases[] = {{true, windows::clWindowText}, {false, windows::clGrayText}};
  for (const Case& c : cases) {
    Panel p;
    p.edit.SetText("8888");
    p.edit.SetEnabled(c.enabled);
    p.panel.Paint();
    const render::Surface& picture = p.window.Picture();
    int ink = 0, other = 0;
    for (int y = 12; y < 28; ++y) {
      for (int x = 122; x < 168; ++x) {
        const render::TColor pixel = picture.Pixel(x, y);
        ink += pixel == c.ink;
        other += pixel != c.ink && render::GreenOf(pixel) < 100;
      }
    }
    EXPECT_GT(ink, 5) << c.enabled;
    if (!c.enabled) {
      EXPECT_EQ(other, 0) << "no darker ink than grey";
    }
    EXPECT_EQ(picture.Pixel(120, 10), windows::clBtnShadow) << "sunk: dark towards the top left";
    EXPECT_EQ(picture.Pixel(169, 29), windows::clBtnHighlight);
  }
}

// TextOut draws through the text renderer with the surface's own font, over
// a box of the given colour or none.
#include <gtest/gtest.h>

#include "render/text_render.h"
#include "surface_test_util.h"

namespace {

using namespace surfacetest;

TEST(TextForwarding, TextOutUsesTheSurfaceFontAndTheBox) {
  for (render::TextBox box : {render::TextBox{render::RGB(0, 0, 200)}, render::kNoTextBox}) {
    Surface viaSurface = Filled(60, 24, PixelFormat::pf24bit, render::RGB(20, 40, 60));
    viaSurface.font.height = 20;
    viaSurface.font.color = render::RGB(250, 250, 0);
    viaSurface.font.bold = true;
    Surface direct = viaSurface;
    viaSurface.TextOut(3, 2, "Ab", box);
    render::RenderText(direct, 3, 2, "Ab", direct.font, box ? render::SolidBrush(*box) : render::kClearBrush);
    int changed = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 60; ++x) {
        ASSERT_EQ(viaSurface.Pixel(x, y), direct.Pixel(x, y)) << x << "," << y;
        changed += viaSurface.Pixel(x, y) != render::RGB(20, 40, 60);
      }
    if (box) {
      EXPECT_GT(changed, 0);
    }
    EXPECT_EQ(viaSurface.TextWidth("Ab"), render::MeasureText(viaSurface.font, "Ab"));
  }
}

}  // namespace

// The arithmetic between the engine's 640x480 picture and real pixels.
#include "host/sdl/geometry.h"

#include <gtest/gtest.h>

#include "render/surface.h"

namespace host::sdl {
namespace {

struct ScaleCase {
  const char* name;
  int usableW, usableH, scale;
};
class ChooseScaleTest : public ::testing::TestWithParam<ScaleCase> {};
TEST_P(ChooseScaleTest, LargestThatFits) {
  EXPECT_EQ(ChooseScale(GetParam().usableW, GetParam().usableH), GetParam().scale);
}
INSTANTIATE_TEST_SUITE_P(Desktops, ChooseScaleTest,
                         ::testing::Values(ScaleCase{"Vga", 640, 480, 1}, ScaleCase{"Xga", 1024, 768, 1},
                                           ScaleCase{"JustTooNarrow", 1287, 1200, 1},
                                           ScaleCase{"ExactlyTwice", 1296, 1024, 2},
                                           ScaleCase{"FullHdWithPanel", 1920, 1040, 2},
                                           ScaleCase{"HeightLimits", 3840, 1600, 3},
                                           ScaleCase{"Uhd", 3840, 2160, 4}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

struct FitCase {
  const char* name;
  int outputW, outputH;
  PixelRect view;
  bool whole;
};
class FitClientTest : public ::testing::TestWithParam<FitCase> {};
TEST_P(FitClientTest, KeepsAspectAndCentres) {
  PixelRect view = FitClient(GetParam().outputW, GetParam().outputH, 640, 480);
  EXPECT_EQ(view, GetParam().view);
  EXPECT_EQ(IsWholeMultiple(view, 640, 480), GetParam().whole);
}
INSTANTIATE_TEST_SUITE_P(Outputs, FitClientTest,
                         ::testing::Values(FitCase{"WindowScale1", 640, 480, {0, 0, 640, 480}, true},
                                           FitCase{"WindowScale2", 1280, 960, {0, 0, 1280, 960}, true},
                                           FitCase{
                                               "FullHdPillarbox", 1920, 1080, {240, 0, 1440, 1080}, false},
                                           FitCase{"TallLetterbox", 1280, 1200, {0, 120, 1280, 960}, true},
                                           FitCase{"Xga", 1024, 768, {0, 0, 1024, 768}, false},
                                           FitCase{"Nothing", 0, 0, {0, 0, 0, 0}, false}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

struct MouseCase {
  const char* name;
  PixelRect view;
  int x, y;
  bool clamp;
  std::optional<Point> expected;
};
class MouseMappingTest : public ::testing::TestWithParam<MouseCase> {};
TEST_P(MouseMappingTest, MapsBackToPicturePixels) {
  const MouseCase& c = GetParam();
  EXPECT_EQ(OnPicture(ToClient(c.view, 640, 480, c.x, c.y), 640, 480, c.clamp), c.expected);
}
constexpr PixelRect kScale2{0, 0, 1280, 960};
constexpr PixelRect kPillarbox{240, 0, 1440, 1080};
INSTANTIATE_TEST_SUITE_P(
    Positions, MouseMappingTest,
    ::testing::Values(MouseCase{"Scale2Origin", kScale2, 0, 0, false, Point{0, 0}},
                      MouseCase{"Scale2PairShares", kScale2, 641, 481, false, Point{320, 240}},
                      MouseCase{"Scale2LastPixel", kScale2, 1279, 959, false, Point{639, 479}},
                      MouseCase{"Scale2BeyondDropped", kScale2, 1280, 400, false, std::nullopt},
                      MouseCase{"PillarboxLeftEdge", kPillarbox, 240, 0, false, Point{0, 0}},
                      MouseCase{"PillarboxBarDropped", kPillarbox, 239, 500, false, std::nullopt},
                      MouseCase{"PillarboxBarClamped", kPillarbox, 10, 500, true, Point{0, 222}},
                      MouseCase{"PillarboxRightEdge", kPillarbox, 1679, 1079, false, Point{639, 479}},
                      MouseCase{"PillarboxMiddle", kPillarbox, 960, 540, false, Point{320, 240}},
                      MouseCase{"PillarboxRightBarClamped", kPillarbox, 1900, -5, true, Point{639, 0}}),
    [](const auto& paramInfo) { return paramInfo.param.name; });

TEST(ClientOriginTest, FollowsTheFrameOfEachBorder) {
  struct Case {
    BorderStyle style;
    Point origin;
  };
  for (Case c : {Case{BorderStyle::bsSizeable, {192, 156}}, Case{BorderStyle::bsNone, {188, 128}},
                 Case{BorderStyle::bsToolWindow, {191, 149}}}) {
    struct Plain : Window {
      Plain() : Window(WindowRole::Main) {}
      void Update() override {}
      void UpdateArea(const render::Rect&) override {}
    } window;
    window.SetBorderStyle(c.style);
    window.SetLeft(188);
    window.SetTop(128);
    EXPECT_EQ(ClientOrigin(window), c.origin) << static_cast<int>(c.style);
  }
}

TEST(ToDeviceRowTest, ConvertsEveryFormatAndBlanksBeyondThePicture) {
  for (render::PixelFormat format :
       {render::PixelFormat::pfDevice, render::PixelFormat::pf24bit, render::PixelFormat::pf16bit}) {
    render::Surface picture(3, 2, format);
    picture.SetPixel(0, 1, render::RGB(255, 0, 0));
    picture.SetPixel(1, 1, render::RGB(0, 255, 0));
    picture.SetPixel(2, 1, render::RGB(0, 0, 255));
    std::vector<uint8_t> row(4 * 4, 0xAA);
    ToDeviceRow(picture, 1, 0, row);
    std::vector<uint8_t> expected = {0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(row, expected) << static_cast<int>(format);
    ToDeviceRow(picture, 1, 1, row);
    expected = {0, 255, 0, 0, 255, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(row, expected) << "from the second column on, " << static_cast<int>(format);
    ToDeviceRow(picture, 2, 0, row);
    EXPECT_EQ(row, std::vector<uint8_t>(16, 0)) << "a row below the picture is black";
  }
}

TEST(ScalePartTest, APartLandsOnWholePixelsOfTheFit) {
  // A 640x480 client at twice its size behind a 10-pixel bar on the left.
  const PixelRect view{10, 0, 1280, 960};
  // The start is doubled and moved by the bar, 620 * 2 + 10 = 1250 and 460 * 2 = 920, while the
  // size is only doubled, 20 * 2 = 40.
  EXPECT_EQ(ScalePart(view, 640, 480, {620, 460, 20, 20}), (PixelRect{1250, 920, 40, 40}));
  EXPECT_EQ(ScalePart(view, 640, 480, {0, 0, 640, 480}), view);
}

}  // namespace
}  // namespace host::sdl

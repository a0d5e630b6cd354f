// The program itself, run headless on a game folder: a message page, then a
// full-screen page that a click wipes, read back from its state and shots.
#include <gtest/gtest.h>

#include <string>

#include "../message_window/text_checks.h"
#include "base/code_page.h"
#include "render/bmp_codec.h"
#include "state_json.h"
#include "test_support.h"

TEST(TextProgram, WindowAndFullScreenPagesThroughTheHeadlessProgram) {
  testsupport::GameFolder game = texttest::GameWith("*gra A001,0\nこんにちは▼\n*mode 1\n▽\nあい▼\nう▼");
  const std::string dir = game.Path();
  testsupport::WriteFileText(dir + "/events.txt", "until-wait\nstate " + dir + "/s1.json\nshot " + dir +
                                                      "/s1.bmp\nclick 320 240\n"
                                                      "until-wait\nstate " +
                                                      dir + "/s2.json\nshot " + dir +
                                                      "/s2.bmp\nclick 320 240\n"
                                                      "state " +
                                                      dir + "/s3.json\nuntil-wait\nshot " + dir +
                                                      "/s4.bmp\n");
  std::string output;
  const int status = testsupport::RunCommand(
      testsupport::Quote(testsupport::QuenlowProgram()) + " --headless --game " + testsupport::Quote(dir) +
          " --config-dir '" + testsupport::MakeTempDir("config") + "' --events " +
          testsupport::Quote(dir + "/events.txt") + " 2>&1",
      &output);
  ASSERT_EQ(status, 0) << output;

  testsupport::Json s1 = testsupport::ReadStateJson(dir + "/s1.json");
  EXPECT_EQ(s1["clickWait"], 1) << s1;
  EXPECT_EQ(s1["textColumn"], 10);
  EXPECT_EQ(s1["textWindowOpen"], 1);
  EXPECT_EQ(s1["novelMode"], 0);
  const render::Surface window = render::ReadBmp(testsupport::ReadFileBytes(dir + "/s1.bmp"));
  EXPECT_NE(window.Pixel(300, 440), texttest::PatternPicture().Pixel(300, 440)) << "the window is shown";

  testsupport::Json s2 = testsupport::ReadStateJson(dir + "/s2.json");
  EXPECT_EQ(s2["novelMode"], 1) << s2;
  EXPECT_EQ(s2["clickWait"], 1);
  EXPECT_EQ(s2["textColumn"], 4);
  const render::Surface page = render::ReadBmp(testsupport::ReadFileBytes(dir + "/s2.bmp"));
  for (auto [utf8, x, columns] : {std::tuple{"あ", 32, 28}, std::tuple{"い", 60, 32}})
    EXPECT_EQ(texttest::CellDifference(page, x, 20, texttest::PageGlyph(base::Utf8ToSjis(utf8)), columns), 0)
        << utf8;

  // The click wiped the page and put the cursor back at its start.
  testsupport::Json s3 = testsupport::ReadStateJson(dir + "/s3.json");
  EXPECT_EQ(s3["clickWait"], 0) << s3;
  EXPECT_EQ(s3["textColumn"], 0);
  EXPECT_EQ(s3["textRow"], 0);
  const render::Surface next = render::ReadBmp(testsupport::ReadFileBytes(dir + "/s4.bmp"));
  EXPECT_EQ(texttest::CellDifference(next, 32, 20, texttest::PageGlyph(base::Utf8ToSjis("う")), 32), 0);
  EXPECT_EQ(next.Pixel(70, 30), texttest::PatternPicture().Pixel(70, 30)) << "the old page is gone";
}

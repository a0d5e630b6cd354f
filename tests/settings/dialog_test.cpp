// The settings dialog: a window of its own with five radio groups that show
// the stored settings, store each click at once and close with the close
// box; modal, so the main window takes no clicks while the timer runs on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "settings_fixture.h"
#include "state_json.h"

using render::Rect;
using settingstest::ConfigWith;
using settingstest::OpenDialog;
using settingstest::Stored;
using testsupport::EngineSession;

TEST(SettingsDialog, IsAWindowOfItsOwnCentredOnTheScreen) {
  struct Case {
    int screenWidth, screenHeight, left, top;
  } cases[] = {{1920, 1080, 834, 436}, {1024, 768, 386, 280}, {640, 480, 194, 136}};
  testsupport::GameFolder game;
  game.WaitingMain();
  for (const Case& c : cases) {
    EngineSession session(game, {}, c.screenWidth, c.screenHeight);
    host::Window& dialog = session.Settings().Window();
    EXPECT_EQ(dialog.Role(), host::WindowRole::Settings);
    EXPECT_EQ(dialog.Caption(), "システム設定");
    EXPECT_EQ(dialog.GetBorderStyle(), host::BorderStyle::bsDialog);
    EXPECT_FALSE(dialog.Visible()) << "hidden until the player opens it";
    ASSERT_EQ(session.Events(OpenDialog()), 0);
    EXPECT_TRUE(dialog.Visible());
    EXPECT_EQ(dialog.ClientWidth(), 243);
    EXPECT_EQ(dialog.ClientHeight(), 176);
    EXPECT_EQ(dialog.Left(), c.left) << c.screenWidth;
    EXPECT_EQ(dialog.Top(), c.top) << c.screenWidth;
    EXPECT_EQ(dialog.Picture().Width(), 243);
    EXPECT_EQ(dialog.Picture().Height(), 176);
    EXPECT_EQ(testsupport::ParseStateJson(session.StateJson())["form3"]["visible"], true);
  }
}

TEST(SettingsDialog, GroupsHaveTheirPlacesCaptionsAndItems) {
  struct Case {
    int number;
    Rect bounds;
    const char* caption;
    std::vector<std::string> items;
    std::vector<Rect> itemRects;  // laid out below the caption, column by column
  } cases[] = {
      {3, {8, 8, 113, 57}, "テキスト枠", {"固定", "移動"}, {{16, 21, 111, 37}, {16, 37, 111, 53}}},
      {5, {128, 8, 233, 57}, "文字表示速度", {"通常", "高速"}, {{136, 21, 231, 37}, {136, 37, 231, 53}}},
      {1, {8, 64, 113, 113}, "ＢＧＭ", {"あり", "なし"}, {{16, 77, 111, 93}, {16, 93, 111, 109}}},
      {2, {128, 64, 233, 113}, "音声", {"あり", "なし"}, {{136, 77, 231, 93}, {136, 93, 231, 109}}},
      {4,
       {8, 120, 233, 169},
       "グラフィック表示方法",
       {"通常", "少し高速", "エフェクトなし"},
       {{16, 133, 123, 149}, {16, 149, 123, 165}, {123, 133, 230, 149}}},
  };
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game);
  for (const Case& c : cases) {
    const windows::RadioGroup& group = session.Settings().RadioGroup(c.number);
    SCOPED_TRACE(group.Name());
    EXPECT_EQ(group.Name(), "RadioGroup" + std::to_string(c.number));
    EXPECT_EQ(group.Bounds(), c.bounds);
    EXPECT_EQ(group.Caption(), c.caption);
    EXPECT_EQ(group.Items(), c.items);
    for (size_t i = 0; i < c.itemRects.size(); ++i) EXPECT_EQ(group.ItemRect(int(i)), c.itemRects[i]) << i;
    EXPECT_EQ(group.ItemRect(int(c.items.size())), std::nullopt);
    EXPECT_EQ(group.ItemIndex(), 0) << "item 0 before the dialog first shows";
  }
}

namespace {

// The centre of an item's round button: black when the item is selected,
// white when not.
bool ShowsSelected(EngineSession& session, int group, int item) {
  Rect r = *session.Settings().RadioGroup(group).ItemRect(item);
  render::TColor centre = session.Settings().Window().Picture().Pixel(r.left + 6, r.top + 8);
  EXPECT_TRUE(centre == render::clBlack || centre == render::clWhite) << std::hex << centre;
  return centre == render::clBlack;
}

}  // namespace

TEST(SettingsDialog, ShowsTheStoredValuesAndNoItemForAValueOutsideThem) {
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game, ConfigWith({}));
  testsupport::WriteFileText(session.ConfigDir() + "/settings.ini",
                             "[Software\\Quenlow\\Tarvis]\nBGM=1\nDelay=1\nGMode=7\nTextWind=yes\n");
  ASSERT_EQ(session.Events(OpenDialog()), 0);
  struct Case {
    int group, selected;  // -1: none
  } cases[] = {{1, 1}, {2, 0}, {3, 0}, {4, -1}, {5, 1}};
  for (const Case& c : cases) {
    const windows::RadioGroup& group = session.Settings().RadioGroup(c.group);
    for (int item = 0; item < int(group.Items().size()); ++item)
      EXPECT_EQ(ShowsSelected(session, c.group, item), item == c.selected)
          << group.Name() << " item " << item;
  }
  EXPECT_EQ(session.Settings().RadioGroup(4).ItemIndex(), 7);
}

TEST(SettingsDialog, EachClickIsStoredAtOnce) {
  struct Case {
    const char* group;
    int item;
    const char* value;
  } cases[] = {
      {"RadioGroup1", 1, "BGM"},   {"RadioGroup2", 1, "Wave"},  {"RadioGroup3", 1, "TextWind"},
      {"RadioGroup5", 1, "Delay"}, {"RadioGroup4", 1, "GMode"}, {"RadioGroup4", 2, "GMode"},
  };
  testsupport::GameFolder game;
  game.WaitingMain();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.group) + " " + std::to_string(c.item));
    EngineSession session(game);
    // The events end with the dialog still open.
    ASSERT_EQ(session.Events(OpenDialog() + "settings " + c.group + " " + std::to_string(c.item) + "\n"), 0);
    EXPECT_TRUE(session.Settings().Window().Visible());
    EXPECT_EQ(Stored(session, c.value), c.item);
    EXPECT_TRUE(ShowsSelected(session, std::atoi(c.group + 10), c.item));
    // The other values are not written.
    for (const char* other : {"BGM", "Wave", "TextWind", "Delay", "GMode"}) {
      if (std::string(other) == c.value) continue;
      EXPECT_EQ(Stored(session, other), -99) << other;
    }
  }
}

TEST(SettingsDialog, AValueOutsideTheItemsStaysStoredUntilAnItemIsClicked) {
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game, ConfigWith({{"GMode", 7}}));
  const std::string file = session.ConfigDir() + "/settings.ini";
  const auto before = testsupport::ReadFileBytes(file);
  ASSERT_EQ(session.Events(OpenDialog() + "settings close\n"), 0);
  EXPECT_EQ(testsupport::ReadFileBytes(file), before);
  EXPECT_EQ(session.Engine().State().presentation.pictures.graphicMode, 8) << "taken over as stored";
  ASSERT_EQ(session.Events(OpenDialog() + "settings RadioGroup4 1\nsettings close\n"), 0);
  EXPECT_EQ(Stored(session, "GMode"), 1);
  EXPECT_EQ(session.Engine().State().presentation.pictures.graphicMode, 2);
}

// While the dialog is open the main window takes no clicks, the timer runs on,
// and until-wait returns at once; closing it gives the clicks back.
TEST(SettingsDialog, IsModal) {
  testsupport::GameFolder game;
  game.WaitingMain();
  EngineSession session(game);
  engine::Engine& e = session.Engine();
  ASSERT_EQ(session.Events("until-wait 2000\n"), 0);
  ASSERT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  int pressesWhileOpen = 0;
  e.MainWindow().mouse.down = [&, engine = e.MainWindow().mouse.down](host::MouseButton b, int x, int y) {
    pressesWhileOpen += session.Settings().Window().Visible();
    engine(b, x, y);
  };
  const int32_t ticks = e.State().run.timing.tickCount;
  ASSERT_EQ(session.Events(OpenDialog() +
                           "until-wait\nclick 100 100\nclick 100 100 right\nrun 600\nsettings close\n"),
            0);
  EXPECT_EQ(pressesWhileOpen, 0) << "a click reached the main window while the dialog was open";
  EXPECT_EQ(e.State().run.timing.tickCount, ticks + 10) << "the timer ran on";
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait);
  EXPECT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::None)
      << "the system menu closed with the dialog";
  EXPECT_FALSE(session.Settings().Window().Visible());
  ASSERT_EQ(session.Events("click 100 100\nuntil-wait 2000\n"), 0);
  EXPECT_EQ(e.State().saved.banks.vVars[1], 1) << "the click after closing ended the wait";
}

TEST(SettingsDialog, TheHarnessRefusesWhatCannotBeDone) {
  testsupport::GameFolder game;
  game.WaitingMain();
  struct Case {
    const char* events;
    bool open;
  } cases[] = {
      {"settings RadioGroup1 1\n", false},
      {"settings close\n", false},
      {"settings RadioGroup9 0\n", true},
      {"settings RadioGroup1 2\n", true},
      {"settings RadioGroup1 x\n", true},
      {"settings close now\n", true},
      {"settings\n", true},
  };
  for (const Case& c : cases) {
    EngineSession session(game);
    testing::internal::CaptureStderr();
    const int status = session.Events((c.open ? OpenDialog() : "") + c.events);
    const std::string errors = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1) << c.events;
    EXPECT_NE(errors.find("settings"), std::string::npos) << errors;
  }
}

// The backlog in the running engine: the wheel at a click wait, paging and
// closing, what it leaves as it was, the voices it plays again, and pages
// drawn again as they were drawn.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../message_window/text_checks.h"
#include "arrange.h"
#include "engine/text_tables.h"
#include "formats/wave_writer.h"
#include "state_json.h"

using render::Rect;
using render::Surface;
using render::TColor;
using testsupport::Json;
using texttest::Play;

namespace {

constexpr const char* kFivePages = "▽\n一頁▼\n二頁▼\n三頁▼\n四頁▼\n五頁▼\n六頁▼";

// Plays up to the click wait of page `page` (1-based).
void PlayTo(Play& play, int page) {
  ASSERT_TRUE(play.Events("until-wait 20000\n"));
  for (int n = 1; n < page; ++n) ASSERT_TRUE(play.Events("click 320 200\nuntil-wait 20000\n"));
  ASSERT_EQ(play.Engine().State().run.timing.clickWait, engine::ClickWait::PageWait);
}

std::string Shown(Play& play) {
  const engine::text::BacklogState& backlog = play.Engine().State().presentation.backlog;
  if (!backlog.Open()) return "(closed)";
  return engine::text::PageText(backlog.pages[static_cast<size_t>(backlog.shown)]);
}

// A tenth of a second of silence.
formats::Bytes SilentWave() { return formats::Wav(1, 8000, 8, formats::Bytes(800, 0x80)); }

void AddVoices(testsupport::GameFolder& game) {
  game.File("wave/v/v01.wav", SilentWave()).File("wave/v/v02.wav", SilentWave());
}

std::vector<std::string> LogFrom(Play& play, size_t from) {
  const std::vector<std::string>& log = play.session.Platform().AudioLog();
  return {log.begin() + static_cast<long>(std::min(from, log.size())), log.end()};
}

std::vector<std::string> Replayed(const std::string& path) {
  return {"voice close", "voice open " + path, "voice rewind", "voice play"};
}

// The places of the pixels of exactly `color` in `region` of `picture`.
std::vector<std::pair<int, int>> PixelsOf(const Surface& picture, const Rect& region, TColor color) {
  std::vector<std::pair<int, int>> at;
  for (int y = region.top; y < region.bottom; ++y)
    for (int x = region.left; x < region.right; ++x)
      if (picture.Pixel(x, y) == color) at.emplace_back(x, y);
  return at;
}

}  // namespace

TEST(BacklogPlay, TheWheelPagesBackAndForwardAndClosesPastTheNewestPage) {
  Play play(kFivePages);
  PlayTo(play, 5);
  ASSERT_TRUE(play.Events("wheel up 320 200\n"));
  EXPECT_EQ(Shown(play), "五頁") << "it opens on the page the player waits on";
  ASSERT_TRUE(play.Events("wheel up 320 200\nwheel up 320 200\n"));
  EXPECT_EQ(Shown(play), "三頁");
  for (int n = 0; n < 5; ++n) ASSERT_TRUE(play.Events("wheel up 10 10\n"));
  EXPECT_EQ(Shown(play), "一頁") << "the oldest page stays";
  ASSERT_TRUE(play.Events("wheel down 10 10\n"));
  EXPECT_EQ(Shown(play), "二頁");
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(play.Events("wheel down 10 10\n"));
  EXPECT_EQ(Shown(play), "五頁");
  ASSERT_TRUE(play.Events("wheel down 10 10\n"));
  EXPECT_EQ(Shown(play), "(closed)");
  ASSERT_TRUE(play.Events("wheel down 10 10\nuntil-wait\n"));
  EXPECT_EQ(Shown(play), "(closed)") << "down alone opens nothing";
  EXPECT_EQ(engine::text::PageText(play.Engine().State().presentation.backlog.pages.back()), "六頁")
      << "down at the wait goes on as a left click does";

  // A left click anywhere but on a voice mark closes it, and so does the
  // right button; the middle button does nothing.
  for (const char* button : {"left", "right"}) {
    ASSERT_TRUE(play.Events("wheel up 320 200\nwheel up 320 200\n"));
    ASSERT_TRUE(play.Events(std::string("click 320 200 middle\n")));
    EXPECT_EQ(Shown(play), "五頁") << button;
    ASSERT_TRUE(play.Events(std::string("click 320 200 ") + button + "\n"));
    EXPECT_EQ(Shown(play), "(closed)") << button;
    EXPECT_EQ(play.Engine().State().run.timing.clickWait, engine::ClickWait::PageWait)
        << "the click that closes it ends no wait";
  }
}

TEST(BacklogPlay, OpensOnlyAtAClickWaitWithNothingElseOpen) {
  struct Case {
    const char* name;
    const char* script;
    void (*prepare)(engine::Engine&);
    bool opens;
  } cases[] = {
      {"page wait", "▽\nあ▼", nullptr, true},
      {"line wait", "▽\nあ〓\nい▼", nullptr, true},
      {"no page yet", "▼\nあ▼", nullptr, false},
      {"a menu", "▽\nあ▼",
       [](engine::Engine& e) {
         // The right button opens the system menu.
         e.MouseDown(host::MouseButton::mbRight, 320, 200);
         e.MouseUp(host::MouseButton::mbRight, 320, 200);
         ASSERT_EQ(e.State().run.menus.menuMode, engine::menus::MenuMode::System);
       },
       false},
      {"the viewer", "▽\nあ▼",
       [](engine::Engine& e) { testsupport::Arrange(e).InputMode(engine::menus::InputMode::Viewer); }, false},
  };
  for (const Case& c : cases) {
    Play play(c.script);
    ASSERT_TRUE(play.Events("until-wait 20000\n")) << c.name;
    if (c.prepare) c.prepare(play.Engine());
    ASSERT_TRUE(play.Events("wheel up 320 200\n")) << c.name;
    EXPECT_EQ(play.Engine().State().presentation.backlog.Open(), c.opens) << c.name;
  }

  // While text is typed out there is no click wait.
  Play typing("▽\n[delay 20]あいうえお▼");
  ASSERT_TRUE(typing.Events("run 200\nwheel up 320 200\n"));
  EXPECT_EQ(typing.Engine().State().run.timing.clickWait, engine::ClickWait::None);
  EXPECT_FALSE(typing.Engine().State().presentation.backlog.Open());
}

TEST(BacklogPlay, LeavesTheGameAsIfItHadNeverBeenOpened) {
  // Slow text leaves a timed wait running at the page wait; the second page
  // has a voice and a picture.
  const std::string script = "▽\n[delay 20]一頁目の文。▼\n[voice v01][gra A001,0]二頁目。▼\n三頁目▼";
  const std::string before = "until-wait 20000\n";
  const std::string after = "run 1500\nclick 320 200\nuntil-wait 20000\nclick 320 200\nuntil-wait 20000\n";
  Play plain(script, AddVoices);
  ASSERT_TRUE(plain.Events(before + "click 320 200\nuntil-wait 20000\n" + after));

  Play paged(script, AddVoices);
  ASSERT_TRUE(paged.Events(before + "click 320 200\nuntil-wait 20000\n"));
  ASSERT_GT(paged.Engine().State().run.timing.waitTicks, 0);
  const Surface shown = paged.Engine().windowPicture;
  ASSERT_TRUE(paged.Events("wheel up 320 200\nwheel up 320 200\nrun 700\n"));
  EXPECT_EQ(paged.Engine().State().run.timing.waitTicks, 0) << "the timed wait counts down meanwhile";
  EXPECT_EQ(paged.Engine().State().run.timing.clickWait, engine::ClickWait::PageWait);
  ASSERT_TRUE(paged.Events("wheel down 320 200\nwheel down 320 200\n"));
  ASSERT_FALSE(paged.Engine().State().presentation.backlog.Open());
  EXPECT_EQ(texttest::DifferentPixels(paged.Engine().windowPicture, shown), 0)
      << "the picture comes back as it was";
  ASSERT_TRUE(paged.Events("run 800\nclick 320 200\nuntil-wait 20000\nclick 320 200\nuntil-wait 20000\n"));

  // The same state to the last field (the clock, the ticks and the random
  // generator too), the same audio and the same picture.
  EXPECT_EQ(testsupport::ParseStateJson(paged.StateJson()), testsupport::ParseStateJson(plain.StateJson()));
  EXPECT_EQ(texttest::DifferentPixels(paged.Engine().windowPicture, plain.Engine().windowPicture), 0);
}

TEST(BacklogPlay, WhileOpenTheScriptSkipModeAndTheWaitMarkerHold) {
  Play play(kFivePages);
  engine::Engine& e = play.Engine();
  PlayTo(play, 2);
  ASSERT_TRUE(play.Events("wheel up 320 200\n"));
  const Surface open = e.windowPicture;
  const int32_t scriptPos = e.State().run.script.scriptPos, ticks = e.State().run.timing.tickCount;
  e.KeyDown(host::Key::Control, 0, 0);  // the player holds Ctrl
  ASSERT_TRUE(play.Events("run 1200\n"));
  EXPECT_EQ(e.State().run.timing.tickCount, ticks + 20) << "the timer ticks on";
  EXPECT_EQ(e.State().run.script.scriptPos, scriptPos);
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::PageWait) << "skip mode waits too";
  EXPECT_EQ(texttest::DifferentPixels(e.windowPicture, open), 0) << "no marker blinks over the backlog";
  ASSERT_TRUE(play.Events("click 320 200\nrun 40\n"));
  EXPECT_EQ(Shown(play), "(closed)");
  EXPECT_EQ(e.State().run.timing.clickWait, engine::ClickWait::None) << "skip mode goes on once it is closed";
}

TEST(BacklogPlay, AClickOnAVoiceMarkPlaysThatVoiceAgain) {
  // Page 1: two voices, one of them from a command; page 2: a voice that has
  // no file, which plays nothing and leaves no mark; page 3: none.
  Play play("*voice v01\n▽\n一[voice v02]頁▼\n[voice v09]二頁▼\n三頁▼", AddVoices);
  PlayTo(play, 3);
  const engine::text::BacklogState& backlog = play.Engine().State().presentation.backlog;
  ASSERT_EQ(backlog.pages.size(), 3u);
  EXPECT_EQ(backlog.pages[0].voices, (std::vector<std::string>{"v01", "v02"}));
  EXPECT_TRUE(backlog.pages[1].voices.empty());

  ASSERT_TRUE(play.Events("wheel up 320 200\nwheel up 320 200\nwheel up 320 200\n"));
  ASSERT_EQ(Shown(play), "一頁");
  auto centre = [](size_t k) {
    const Rect box = engine::text::VoiceMarkBox(k);
    return std::to_string((box.left + box.right) / 2) + " " + std::to_string((box.top + box.bottom) / 2);
  };
  // The marks are drawn in aqua.
  const TColor aqua = engine::TextColorOf(6);
  EXPECT_FALSE(PixelsOf(play.Engine().windowPicture, engine::text::VoiceMarkBox(0), aqua).empty());
  EXPECT_FALSE(PixelsOf(play.Engine().windowPicture, engine::text::VoiceMarkBox(1), aqua).empty());
  EXPECT_TRUE(PixelsOf(play.Engine().windowPicture, engine::text::VoiceMarkBox(2), aqua).empty());

  size_t from = play.session.Platform().AudioLog().size();
  ASSERT_TRUE(play.Events("click " + centre(1) + "\n"));
  EXPECT_EQ(LogFrom(play, from), Replayed("wave/v/v02.wav"));
  from = play.session.Platform().AudioLog().size();
  ASSERT_TRUE(play.Events("click " + centre(0) + "\n"));
  EXPECT_EQ(LogFrom(play, from), Replayed("wave/v/v01.wav"));
  EXPECT_EQ(Shown(play), "一頁") << "the backlog stays open";

  // The second page has no mark: a click there closes the backlog.
  ASSERT_TRUE(play.Events("wheel down 320 200\n"));
  EXPECT_TRUE(PixelsOf(play.Engine().windowPicture, engine::text::VoiceMarkBox(0), aqua).empty());
  from = play.session.Platform().AudioLog().size();
  ASSERT_TRUE(play.Events("click " + centre(0) + "\n"));
  EXPECT_TRUE(LogFrom(play, from).empty());
  EXPECT_EQ(Shown(play), "(closed)");
}

TEST(BacklogPlay, AWindowPageIsDrawnAgainWhereItsLettersWere) {
  // White and red letters, large ones and a heart; the picture has no pixel
  // of either colour, so the letters' solid pixels are theirs alone.
  Play play("▽\nあいう[col 2]えお[col 0]◆\n[4]A大\n\n[1]end▼\n次▼");
  PlayTo(play, 1);
  const Surface first = play.Engine().windowPicture;
  ASSERT_TRUE(play.Events("click 320 200\nuntil-wait 20000\nwheel up 320 200\nwheel up 320 200\n"));
  ASSERT_EQ(Shown(play), "あいうえお◆\nA大\nend");
  const Surface& backlog = play.Engine().windowPicture;
  for (TColor color : {render::clWhite, render::RGB(255, 0, 0)}) {
    const auto original = PixelsOf(first, texttest::kWindowOnScreen, color);
    EXPECT_GT(original.size(), 10u) << std::hex << color;
    EXPECT_EQ(PixelsOf(backlog, texttest::kWindowOnScreen, color), original) << std::hex << color;
  }
  // Above the window the picture is dimmed.
  const Rect above{100, 100, 300, 300};
  for (int y = above.top; y < above.bottom; y += 37)
    for (int x = above.left; x < above.right; x += 41) {
      const TColor was = first.Pixel(x, y), now = backlog.Pixel(x, y);
      EXPECT_LT(render::RedOf(now) + render::GreenOf(now) + render::BlueOf(now),
                (render::RedOf(was) + render::GreenOf(was) + render::BlueOf(was)) / 2 + 6)
          << x << ", " << y;
    }
}

TEST(BacklogPlay, AFullScreenPageIsDrawnAgainCellForCell) {
  // The full-screen page's cells hide the picture under them, so they come
  // back pixel for pixel over the dimmed picture.
  Play play("*gra A001,0\n*mode 1\n▽\n全画面の頁です。\nＡＢC▼\n▽\n次の頁▼\n*mode\n");
  PlayTo(play, 1);
  const Surface first = play.Engine().windowPicture;
  ASSERT_TRUE(play.Events("click 320 200\nuntil-wait 20000\n"));
  ASSERT_TRUE(play.Events("wheel up 320 200\nwheel up 320 200\n"));
  ASSERT_EQ(Shown(play), "全画面の頁です。\nＡＢC");
  EXPECT_EQ(play.Engine().State().presentation.backlog.pages[0].kind, engine::text::PageKind::FullScreen);
  const Surface& shown = play.Engine().windowPicture;
  std::vector<Rect> cells;
  for (int column = 0; column < 16; column += 2)
    cells.push_back(engine::PlaceNovelGlyph(column, 0, true).cell);
  cells.push_back(engine::PlaceNovelGlyph(0, 1, true).cell);
  cells.push_back(engine::PlaceNovelGlyph(2, 1, true).cell);
  cells.push_back(engine::PlaceNovelGlyph(4, 1, false).cell);
  for (const Rect& cell : cells) {
    Surface was(cell.Width(), 32, render::PixelFormat::pf24bit), now = was;
    was.CopyRect({0, 0, cell.Width(), 32}, first, cell);
    now.CopyRect({0, 0, cell.Width(), 32}, shown, cell);
    EXPECT_EQ(texttest::DifferentPixels(now, was), 0) << "the cell at " << cell.left << ", " << cell.top;
  }
}

TEST(BacklogPlay, TheStateShowsThePagesAndWhichIsShown) {
  Play play("*voice v01\n▽\n一行目\n二行目▼\n*mode 1\n▽\n全画面▼\n*mode\n", AddVoices);
  PlayTo(play, 2);
  Json state = testsupport::ParseStateJson(play.StateJson());
  EXPECT_EQ(state["backlog"], Json::parse(R"({"open": false, "page": -1, "pages": [
      {"kind": "window", "text": "一行目\n二行目", "voices": ["v01"]},
      {"kind": "fullscreen", "text": "全画面", "voices": []}]})"));
  ASSERT_TRUE(play.Events("wheel up 1 1\nwheel up 1 1\n"));
  state = testsupport::ParseStateJson(play.StateJson());
  EXPECT_EQ(state["backlog"]["open"], true);
  EXPECT_EQ(state["backlog"]["page"], 0);
}

TEST(BacklogPlay, TheWheelCommandRefusesWhatItCannotDo) {
  Play play(kFivePages);
  for (const char* line : {"wheel\n", "wheel up\n", "wheel left 1 1\n", "wheel up 1 x\n", "wheel up 1 1 2\n"})
    EXPECT_EQ(play.session.Events(line), 1) << line;
  EXPECT_EQ(play.session.Events("wheel down 1 1\n"), 0);
}

TEST(BacklogPlay, TheKeysPageAndCloseItAsTheWheelAndTheButtonsDo) {
  struct Case {
    const char* keys;  // key commands, one after another
    std::string shown;
  } cases[] = {
      {"key pageup", "五頁"},
      {"key up", "五頁"},
      {"key pageup\nkey up\nkey pageup", "三頁"},
      {"key up\nkey up\nkey pagedown", "五頁"},
      {"key up\nkey up\nkey down", "五頁"},
      {"key up\nkey down", "(closed)"},
      {"key up\nkey up\nkey escape", "(closed)"},
      {"key up\nkey enter", "(closed)"},  // the pointer is on no mark
      {"key down", "(closed)"},
  };
  for (const Case& c : cases) {
    Play play(kFivePages);
    PlayTo(play, 5);
    ASSERT_TRUE(play.Events("move 320 200\n" + std::string(c.keys) + "\n")) << c.keys;
    EXPECT_EQ(Shown(play), c.shown) << c.keys;
    EXPECT_EQ(play.Engine().State().run.timing.clickWait, engine::ClickWait::PageWait) << c.keys;
    EXPECT_EQ(play.Engine().State().run.menus.menuMode, engine::menus::MenuMode::None)
        << c.keys << ": Escape opened the system menu";
  }
}

// The real window under X: the picture on screen, and real clicks and keys
// that reach the engine.
#include <gtest/gtest.h>
#include <signal.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "game_fixture.h"
#include "png_fixture.h"
#include "test_support.h"
#include "x_display.h"

using testsupport::Background;
using testsupport::GameFolder;
using testsupport::XDisplay;

namespace {

struct Rgb {
  int r, g, b;
};
std::ostream& operator<<(std::ostream& out, Rgb c) { return out << c.r << "," << c.g << "," << c.b; }
bool Same(Rgb a, Rgb b) { return a.r == b.r && a.g == b.g && a.b == b.b; }
// The pixels of white text.
bool Light(Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }

// Whether `done` comes true within `attempts` looks, 50 ms apart.
bool Eventually(const std::function<bool()>& done, int attempts = 100) {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return false;
}

std::string FileText(const std::string& path) {
  std::ifstream in(path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class WindowedTest : public ::testing::Test {
 protected:
  explicit WindowedTest(testsupport::DisplayKind kind = testsupport::DisplayKind::SessionOrXvfb)
      : display(kind) {}
  void SetUp() override {
    if (!display.Ready()) GTEST_SKIP() << "no X display and no Xvfb";
  }

  // Starts the program on the game and returns the id of its main window.
  // `environment` goes before the command; what the program says on standard
  // error goes to `errors`; `settings` is the settings file it starts with.
  std::string Start(const GameFolder& game, const std::string& environment = "",
                    const std::string& settings = "") {
    config = testsupport::MakeTempDir("config");
    if (!settings.empty()) testsupport::WriteFileText(config + "/settings.ini", settings);
    errors = testsupport::MakeTempDir("log") + "/stderr";
    // F12's pictures go here unless `environment` says otherwise.
    const std::string pictures = testsupport::MakeTempDir("shots");
    std::string command = display.Env() + "XDG_PICTURES_DIR=" + pictures + " " + environment +
                          "SDL_AUDIODRIVER=dummy " + testsupport::Quote(testsupport::QuenlowProgram()) +
                          " --game " + game.Path() + " --config-dir " + config + " " + scaleOption + " 2>" +
                          errors;
    program = std::make_unique<Background>(command);
    std::string ids;
    testsupport::RunCommand(display.Env() + "timeout 20 xdotool search --sync --onlyvisible --pid " +
                                std::to_string(program->Pid()) + " 2>/dev/null",
                            &ids);
    return ids.substr(0, ids.find('\n'));
  }

  // Where the window stands on the screen and its size; -1 and 0 where
  // they cannot be read.
  struct Geometry {
    int x, y, width, height;
  };
  Geometry GeometryOf(const std::string& window) {
    std::string shell;
    testsupport::RunCommand(display.Env() + "xdotool getwindowgeometry --shell " + window, &shell);
    auto value = [&](const char* key, int missing) {
      size_t at = shell.find(key);
      return at == std::string::npos ? missing : std::atoi(shell.c_str() + at + std::strlen(key));
    };
    return {value("\nX=", -1), value("\nY=", -1), value("WIDTH=", 0), value("HEIGHT=", 0)};
  }

  // The window's picture as raw RGB bytes; empty when it cannot be read.
  std::string Screenshot(const std::string& window, int* width, int* height) {
    const Geometry geometry = GeometryOf(window);
    *width = geometry.width;
    *height = geometry.height;
    std::string pixels;
    testsupport::RunCommand(display.Env() + "import -window " + window + " -depth 8 rgb:- 2>/dev/null",
                            &pixels);
    return pixels;
  }

  // Where the window stands on the screen; {-1, -1} when it cannot be read.
  std::pair<int, int> Position(const std::string& window) {
    const Geometry geometry = GeometryOf(window);
    return {geometry.x, geometry.y};
  }

  // Waits until the pixel at (x, y) of the window is one for which `wanted`
  // holds.
  bool WaitForPixelWhere(const std::string& window, int x, int y, const std::function<bool(Rgb)>& wanted,
                         Rgb* seen, int attempts = 100) {
    return Eventually(
        [&] {
          int width = 0, height = 0;
          const std::string pixels = Screenshot(window, &width, &height);
          const size_t at = (static_cast<size_t>(y) * width + x) * 3;
          if (width <= x || at + 2 >= pixels.size()) return false;
          *seen = {uint8_t(pixels[at]), uint8_t(pixels[at + 1]), uint8_t(pixels[at + 2])};
          return wanted(*seen);
        },
        attempts);
  }

  // Waits until the pixel at (x, y) of the window shows `want`.
  bool WaitForPixel(const std::string& window, int x, int y, Rgb want, Rgb* seen, int attempts = 100) {
    return WaitForPixelWhere(
        window, x, y, [&](Rgb c) { return Same(c, want); }, seen, attempts);
  }

  // Waits until the pixel at (x, y) of the window shows anything but `other`.
  bool WaitForPixelNot(const std::string& window, int x, int y, Rgb other, Rgb* seen) {
    return WaitForPixelWhere(
        window, x, y, [&](Rgb c) { return !Same(c, other); }, seen);
  }

  // Waits until the program has handled every event sent before: the F12
  // pressed now is handled after them, and its picture is written then.
  bool WaitForEventsHandled() {
    const std::string saved = "screenshot saved as ";
    auto count = [&] {
      const std::string text = FileText(errors);
      int n = 0;
      for (size_t at = text.find(saved); at != std::string::npos; at = text.find(saved, at + 1)) ++n;
      return n;
    };
    const int before = count();
    Xdotool("key F12");
    return Eventually([&] { return count() > before; });
  }

  void Xdotool(const std::string& arguments) {
    testsupport::RunCommand(display.Env() + "xdotool " + arguments + " 2>/dev/null");
  }

  // The program's visible window whose caption is `caption`; empty when
  // none appears within `seconds`. (xdotool's own search does not match
  // captions outside ASCII.)
  std::string FindByCaption(const std::string& caption, double seconds) {
    for (auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);;) {
      std::string ids;
      testsupport::RunCommand(display.Env() + "xdotool search --onlyvisible --pid " +
                                  std::to_string(program->Pid()) + " 2>/dev/null",
                              &ids);
      for (size_t at = 0, next; at < ids.size(); at = next + 1) {
        next = ids.find('\n', at);
        if (next == std::string::npos) next = ids.size();
        std::string id = ids.substr(at, next - at), name;
        testsupport::RunCommand(display.Env() + "xdotool getwindowname " + id + " 2>/dev/null", &name);
        if (!id.empty() && name == caption + "\n") return id;
      }
      if (std::chrono::steady_clock::now() >= end) return {};
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }

  // Ends a page wait with `press` (xdotool's words) and waits until (x, y)
  // shows `want`. The page is typed out before its wait begins and a press
  // before that does nothing, so on a busy machine the press may be needed
  // again.
  bool PressUntilPixel(const std::string& window, const std::string& press, int x, int y, Rgb want,
                       Rgb* seen) {
    for (int attempt = 0; attempt < 10; ++attempt) {
      Xdotool(press);
      if (WaitForPixel(window, x, y, want, seen, 20)) return true;
    }
    return false;
  }

  // Presses a key (xdotool's name for it) with the pointer at (x, y) of the
  // window; without a window manager the keyboard follows the pointer.
  void Key(const std::string& window, const std::string& key, int x = 100, int y = 100) {
    Xdotool("mousemove --window " + window + " " + std::to_string(x) + " " + std::to_string(y) + " key " +
            key);
  }

  // Waits until the program has said `text` on standard error.
  bool WaitForError(const std::string& text) {
    return Eventually([&] { return FileText(errors).find(text) != std::string::npos; });
  }

  // Ends the program as the desktop does at log-out: it exits normally.
  void ExpectCleanExit() {
    kill(program->Pid(), SIGTERM);
    EXPECT_EQ(program->Wait(10), 0) << "standard error: " << FileText(errors);
  }

  // Pixels of `r` of the window's picture for which `wanted` holds.
  template <class Predicate>
  int CountPixels(const std::string& window, render::Rect r, Predicate wanted) {
    int width = 0, height = 0, count = 0;
    const std::string pixels = Screenshot(window, &width, &height);
    for (int y = r.top; y < r.bottom; ++y) {
      for (int x = r.left; x < r.right; ++x) {
        const size_t at = (static_cast<size_t>(y) * width + x) * 3;
        if (x < width && at + 2 < pixels.size() &&
            wanted(Rgb{uint8_t(pixels[at]), uint8_t(pixels[at + 1]), uint8_t(pixels[at + 2])}))
          ++count;
      }
    }
    return count;
  }

  XDisplay display;
  std::unique_ptr<Background> program;
  std::string config;
  std::string errors;
  std::string scaleOption = "--scale 1";  // how Start scales the window
};

// The same under the openbox window manager, which frames, stacks and
// places the windows as a desktop does.
class ManagedWindowTest : public WindowedTest {
 protected:
  ManagedWindowTest() : WindowedTest(testsupport::DisplayKind::XvfbWithOpenbox) {}
  void SetUp() override {
    if (!display.Ready()) GTEST_SKIP() << "no Xvfb with openbox";
  }

  // A property of a window (or the root) as xprop prints it.
  std::string Property(const std::string& window, const std::string& name) {
    std::string out;
    testsupport::RunCommand(display.Env() + "xprop " + (window.empty() ? "-root" : "-id " + window) + " " + name +
                                " 2>/dev/null",
                            &out);
    return out;
  }
  // The numbers of a property's value (frame extents, window lists).
  std::vector<unsigned long> Numbers(const std::string& window, const std::string& name) {
    const std::string text = Property(window, name);
    std::vector<unsigned long> numbers;
    const size_t type = text.find(')');
    for (size_t at = text.find_first_of("=:", type == std::string::npos ? 0 : type);
         at != std::string::npos && at < text.size();) {
      at = text.find_first_of("0123456789", at);
      if (at == std::string::npos) break;
      size_t end = 0;
      numbers.push_back(std::stoul(text.substr(at), &end, 0));
      at += end;
    }
    return numbers;
  }
  // Starts a game of the script `main`, whose first line shows a blue
  // picture; the main window once it shows it, else empty.
  std::string StartOnBlue(const std::string& main, const std::string& settings = "") {
    GameFolder game;
    game.Script("main", main);
    const std::string window = Start(game, "", settings);
    Rgb seen{};
    return !window.empty() && WaitForPixel(window, 100, 300, {0, 0, 247}, &seen) ? window : std::string();
  }
  // White letters in entry `entry` (1-based) of the system menu.
  int LitLetters(const std::string& window, int entry) {
    return CountPixels(window, {24, 24 + 20 * (entry - 1), 216, 40 + 20 * (entry - 1)}, Light);
  }
  // Opens the system menu by a real right click; true once it shows.
  bool OpenSystemMenu(const std::string& window) {
    Xdotool("mousemove --window " + window + " 400 300 click 3");
    Rgb seen{};
    return WaitForPixel(window, 20, 20, {128, 128, 128}, &seen);
  }
  // Whether window `above` lies above window `below` in the manager's stacking.
  bool StacksAbove(const std::string& above, const std::string& below) {
    const std::vector<unsigned long> order = Numbers("", "_NET_CLIENT_LIST_STACKING");
    const auto a = std::find(order.begin(), order.end(), std::stoul(above));
    const auto b = std::find(order.begin(), order.end(), std::stoul(below));
    return a != order.end() && b != order.end() && a > b;
  }
};

}  // namespace

TEST_F(WindowedTest, ShowsThePictureAndTakesARealClick) {
  GameFolder game;
  // A blue picture and a line that waits for a click; then a green picture.
  // The frame is 16-bit, so the 240 of a plain colour shows as 247 (blue) and
  // 243 (green).
  game.Script("main", "*gra SF00,0\nこんにちは▼\n*gra S0F0,0\n*calc V001=1");
  std::string window = Start(game);
  ASSERT_FALSE(window.empty()) << "no window appeared";

  int width = 0, height = 0;
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 247}, &seen)) << "saw " << seen;
  Screenshot(window, &width, &height);
  EXPECT_EQ(width, 640);
  EXPECT_EQ(height, 480);

  EXPECT_TRUE(PressUntilPixel(window, "mousemove --window " + window + " 100 100 click 1", 100, 100,
                              {0, 243, 0}, &seen))
      << "the click did not reach the engine: saw " << seen;

  ExpectCleanExit();
}

TEST_F(WindowedTest, TheShakeMovesThePictureInsideTheWindowAndNeverTheWindow) {
  // Three shakes of half a second each after the first click; then a green
  // picture and another wait.
  GameFolder game;
  game.Script("main", "*gra SF00,0\nこんにちは▼\n*special 1\n*special 1\n*special 1\n*gra S0F0,0\nまた▼");
  std::string window = Start(game);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 247}, &seen));
  const auto [left, top] = Position(window);
  ASSERT_GE(top, 0);

  // Watch the window while it shakes: the picture 20 pixels lower leaves a
  // black edge at the top, 20 pixels higher one at the bottom; the window
  // stays. Until the picture first moves, the click is made again each
  // second: one made before the page's wait begins does nothing.
  const Rgb black{0, 0, 0}, blue{0, 0, 247};
  bool wentDown = false, wentUp = false;
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  auto nextClick = std::chrono::steady_clock::now();
  while (std::chrono::steady_clock::now() < end && !(wentDown && wentUp)) {
    if (!wentDown && !wentUp && std::chrono::steady_clock::now() >= nextClick) {
      Xdotool("mousemove --window " + window + " 100 100 click 1");
      nextClick = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    }
    int width = 0, height = 0;
    const std::string pixels = Screenshot(window, &width, &height);
    if (width != 640 || pixels.size() < static_cast<size_t>(width) * height * 3) continue;
    const auto at = [&](int x, int y) {
      const size_t i = (static_cast<size_t>(y) * width + x) * 3;
      return Rgb{uint8_t(pixels[i]), uint8_t(pixels[i + 1]), uint8_t(pixels[i + 2])};
    };
    const Rgb topEdge = at(100, 5), bottomEdge = at(100, 475);
    if (Same(topEdge, black) && !Same(bottomEdge, black)) wentDown = true;
    if (Same(bottomEdge, black) && Same(topEdge, blue)) wentUp = true;
    EXPECT_EQ(Position(window), std::make_pair(left, top)) << "the window moved";
  }
  EXPECT_TRUE(wentUp) << "the picture never went up";
  EXPECT_TRUE(wentDown) << "the picture never went down";

  // Once the script has gone on, the picture fills the window again.
  ASSERT_TRUE(WaitForPixel(window, 100, 100, {0, 243, 0}, &seen))
      << "the script did not go on after the shakes: saw " << seen;
  ASSERT_TRUE(WaitForPixel(window, 100, 5, {0, 243, 0}, &seen)) << "saw " << seen;
  EXPECT_EQ(Position(window), std::make_pair(left, top));

  ExpectCleanExit();
}

TEST_F(WindowedTest, ARealRightClickOpensTheSystemMenuAndALeftClickTakesAnEntry) {
  GameFolder game;
  game.Script("main", "*gra SF00,0\nこんにちは▼\n*calc V001=1");
  std::string window = Start(game);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 300, {0, 0, 247}, &seen));

  const std::string mouse = "mousemove --window " + window + " ";
  Xdotool(mouse + "400 300 click 3");
  EXPECT_TRUE(WaitForPixel(window, 20, 20, {128, 128, 128}, &seen)) << "no system menu: saw " << seen;
  // The load entry: the slot menu, taller than the system menu, replaces it.
  Xdotool(mouse + "50 70");
  Xdotool(mouse + "50 70 click 1");
  EXPECT_TRUE(WaitForPixel(window, 100, 200, {128, 128, 128}, &seen)) << "no slot menu: saw " << seen;

  ExpectCleanExit();
}

TEST_F(WindowedTest, TheScriptLoaderPicksAScriptInTheFileDialog) {
  GameFolder game;
  // The fourth choice leaves 4 in the item under the pointer; the system
  // menu, opened and clicked without a move, then runs its hidden fourth
  // entry, the script loader.
  game.Script("main", "*gra SF00,0\n*select 4\n1\n2\n3\n4\n:CASE4\nこんにちは▼\n:end")
      .Script("opening", "*gra S0F0,0\n*calc V001=1");
  game.File("txt/OPENING.TXT", {'*'});
  std::string window = Start(game);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 500, 300, {0, 0, 247}, &seen));
  ASSERT_TRUE(WaitForPixelNot(window, 100, 142, {0, 0, 247}, &seen)) << "no fourth choice";
  Xdotool("mousemove --window " + window + " 100 142");
  Xdotool("click 1");
  ASSERT_TRUE(WaitForPixel(window, 100, 142, {0, 0, 247}, &seen)) << "the choices stayed: saw " << seen;
  Xdotool("click 3");
  ASSERT_TRUE(WaitForPixel(window, 20, 20, {128, 128, 128}, &seen)) << "no system menu";
  Xdotool("click 1");

  const std::string dialog = FindByCaption("ファイルを開く", 5);
  ASSERT_FALSE(dialog.empty()) << "no file dialog appeared";
  // The first row of its list is OPENING.TXT: the click goes once the row
  // is lit under the pointer, so the dialog is drawn and takes input.
  Xdotool("mousemove --window " + dialog + " 300 42");
  ASSERT_TRUE(WaitForPixel(dialog, 300, 42, {0, 0, 128}, &seen)) << "the row was not lit: saw " << seen;
  Xdotool("click 1");
  EXPECT_TRUE(WaitForPixel(window, 500, 300, {0, 243, 0}, &seen))
      << "the chosen script did not run: saw " << seen;

  ExpectCleanExit();
}

// The settings dialog as a player meets it: the system menu's first entry
// opens a window of its own, "システム設定", whose radio items take real
// clicks and store them at once; its close box closes it.
TEST_F(WindowedTest, TheSettingsDialogOpensFromTheSystemMenuAndStoresAClick) {
  GameFolder game;
  game.Script("main", "*gra SF00,0\nこんにちは▼\n*calc V001=1");
  std::string window = Start(game);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 247}, &seen));

  // A right click opens the system menu; its first entry is the dialog.
  Xdotool("mousemove --window " + window + " 320 240 click 3");
  Xdotool("mousemove --window " + window + " 40 30");
  Xdotool("mousemove --window " + window + " 40 34 click 1");
  std::string dialog = FindByCaption("システム設定", 10);
  ASSERT_FALSE(dialog.empty()) << "the dialog did not appear";
  int width = 0, height = 0;
  Screenshot(dialog, &width, &height);
  EXPECT_EQ(width, 243);
  EXPECT_EQ(height, 176);

  // "なし" of the group "ＢＧＭ" (RadioGroup1, item 1).
  const std::string store = config + "/settings.ini";
  Xdotool("mousemove --window " + dialog + " 60 101 click 1");
  EXPECT_TRUE(Eventually([&] { return FileText(store).find("BGM=1") != std::string::npos; }))
      << "the click was not stored: " << FileText(store);

  ASSERT_TRUE(display.PressCloseBox(std::stoul(dialog)));
  EXPECT_TRUE(Eventually([&] { return FindByCaption("システム設定", 0).empty(); }))
      << "the close box did not close the dialog";
  EXPECT_TRUE(program->Running());
  const std::string text = FileText(store);
  EXPECT_NE(text.find("[Software\\Quenlow\\Tarvis]"), std::string::npos) << text;
  EXPECT_NE(text.find("BGM=1"), std::string::npos) << text;

  ExpectCleanExit();
}

TEST_F(WindowedTest, EnterEndsAPageWaitAndEscapeIsTheRightButton) {
  GameFolder game;
  game.Script("main", "*gra SF00,0\nこんにちは▼\n*gra S0F0,0\nさようなら▼\n*gra SF00,0\nまた▼");
  std::string window = Start(game);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 247}, &seen));
  EXPECT_TRUE(PressUntilPixel(window, "mousemove --window " + window + " 100 100 key Return", 100, 100,
                              {0, 243, 0}, &seen))
      << "Enter did not end the wait: saw " << seen;
  // Escape opens the system menu as the right button does, and closes it.
  Key(window, "Escape");
  EXPECT_TRUE(WaitForPixel(window, 20, 20, {128, 128, 128}, &seen))
      << "Escape opened no system menu: saw " << seen;
  Key(window, "Escape");
  EXPECT_TRUE(WaitForPixel(window, 20, 20, {0, 243, 0}, &seen))
      << "a second Escape did not close it: saw " << seen;
  // Alt+Enter, full screen and back, is no click: the wait stays. (Without a
  // window manager the window may stay screen-sized, the picture letterboxed
  // in it; (100, 100) still lies on the picture.)
  Key(window, "alt+Return alt+Return");
  ASSERT_TRUE(WaitForEventsHandled()) << "F12 saved no picture";
  EXPECT_TRUE(WaitForPixel(window, 100, 100, {0, 243, 0}, &seen)) << "Alt+Enter ended the wait: saw " << seen;
  ExpectCleanExit();
}

TEST_F(WindowedTest, F12SavesThePictureTheWindowShows) {
  GameFolder game;
  // A long timed wait, so that no wait marker blinks between the two
  // pictures compared.
  game.Script("main", "*gra S48C,0\n[col 4]あかるいへや[wait 1000]");
  const std::string folder = testsupport::MakeTempDir("pictures");
  std::string window = Start(game, "XDG_PICTURES_DIR=" + folder + " ");
  ASSERT_FALSE(window.empty()) << "no window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 100, {198, 130, 66}, &seen)) << "saw " << seen;
  // The text is typed out: its last character, や, stands at 128-137.
  ASSERT_TRUE(Eventually([&] {
    return CountPixels(window, {126, 386, 140, 404}, Light) > 3;
  })) << "the text was not typed out";
  Key(window, "F12");
  ASSERT_TRUE(WaitForError("screenshot saved as " + folder + "/quenlow-"));
  int width = 0, height = 0;
  const std::string shown = Screenshot(window, &width, &height);
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u);
  const auto png = prstooltest::ReadPngRgb(testsupport::ReadFileBytes(files[0]));
  ASSERT_EQ(png.width, width);
  ASSERT_EQ(png.height, height);
  EXPECT_NE(std::count(png.rgb.begin(), png.rgb.end(), 66), static_cast<long>(png.rgb.size()) / 3)
      << "the text is not in the picture";
  EXPECT_TRUE(std::equal(png.rgb.begin(), png.rgb.end(), shown.begin(), shown.end(), [](uint8_t a, char b) {
    return a == static_cast<uint8_t>(b);
  })) << "the file and the window differ";
  ExpectCleanExit();
}

TEST_F(WindowedTest, TheRealWheelOpensAndClosesTheBacklog) {
  // A blue picture with a page that waits; after the click a green one.
  GameFolder game;
  game.Script("main", "*gra SF00,0\nこんにちは▼\n*gra S0F0,0\nまた▼");
  std::string window = Start(game);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 247}, &seen));

  // Wheel up (button 4) opens the backlog over the picture dimmed to three
  // eighths (247 through the 16-bit frame gives 90); wheel down (button 5)
  // past the newest page closes it.
  const std::string at = "mousemove --window " + window + " 100 100 click ";
  Xdotool(at + "4");
  EXPECT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 90}, &seen))
      << "the wheel did not open the backlog: saw " << seen;
  Xdotool(at + "5");
  EXPECT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 247}, &seen))
      << "the wheel did not close the backlog: saw " << seen;

  // Page Up opens it too, and Escape closes it without opening the system menu.
  Xdotool("mousemove --window " + window + " 100 100 key Prior");
  EXPECT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 90}, &seen))
      << "Page Up did not open the backlog: saw " << seen;
  Xdotool("mousemove --window " + window + " 100 100 key Escape");
  EXPECT_TRUE(WaitForPixel(window, 100, 100, {0, 0, 247}, &seen))
      << "Escape did not close the backlog: saw " << seen;

  // The click wait is still there: a click goes on.
  Xdotool(at + "1");
  EXPECT_TRUE(WaitForPixel(window, 100, 100, {0, 243, 0}, &seen))
      << "the click after the backlog did not go on: saw " << seen;

  ExpectCleanExit();
}

// With the TextWind setting on, the message window shows in a borderless
// window of its own at (2, 2), and a real drag moves it by every fourth move
// of the pointer, the count running on from one drag to the next.
TEST_F(WindowedTest, TheFloatingWindowShowsTheTextAndFollowsARealDrag) {
  GameFolder game;
  game.Script("main", "*gra SF00,0\n浮かぶ窓のテキスト▼\n*calc V001=1");
  Start(game, "", "[Software\\Quenlow\\Tarvis]\nTextWind=1\n");
  const std::string window = FindByCaption("Quenlow", 10), floating = FindByCaption("Form2", 10);
  ASSERT_FALSE(window.empty()) << "no main window appeared";
  ASSERT_FALSE(floating.empty()) << "no floating window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 100, 400, {0, 0, 247}, &seen))
      << "the main picture shows no message window: saw " << seen;
  int width = 0, height = 0;
  Screenshot(floating, &width, &height);
  EXPECT_EQ(width, 576);
  EXPECT_EQ(height, 96);
  EXPECT_EQ(Position(floating), std::make_pair(2, 2));
  // The text's first row, white on the window's dark background.
  EXPECT_TRUE(Eventually([&] {
    return CountPixels(floating, {12, 10, 160, 30}, Light) > 50;
  })) << "no text in the floating window";

  // A drag of six moves steps once, at the fourth; the next drag steps at
  // its second move.
  auto drag = [&](int moves, int dx = 10, int dy = 5) {
    const auto [left, top] = Position(floating);
    int x = left + 100, y = top + 50;
    Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y) + " mousedown 1");
    for (int i = 0; i < moves; ++i) {
      x += dx;
      y += dy;
      Xdotool("mousemove " + std::to_string(x) + " " + std::to_string(y));
      EXPECT_TRUE(WaitForEventsHandled()) << "move " << i << ": F12 saved no picture";
    }
    Xdotool("mouseup 1");
    EXPECT_TRUE(WaitForEventsHandled()) << "F12 saved no picture";
  };
  drag(6);
  EXPECT_EQ(Position(floating), std::make_pair(42, 22));
  drag(2);
  EXPECT_EQ(Position(floating), std::make_pair(62, 32));
  // Twelve moves step three times, pointer and window keeping together.
  drag(12);
  EXPECT_EQ(Position(floating), std::make_pair(182, 92));
  EXPECT_GT(CountPixels(floating, {12, 10, 160, 30}, Light), 50) << "the text went along";
  // The pointer leaves the window before the step; the drag holds on to it.
  drag(4, 0, 40);
  EXPECT_EQ(Position(floating), std::make_pair(182, 252));

  // The drag never reached the script: the page wait is still there.
  EXPECT_TRUE(WaitForPixel(window, 100, 400, {0, 0, 247}, &seen));
  ExpectCleanExit();
}

// The system menu's hidden fifth entry, reached as players reach it: the
// fifth choice of a menu leaves 5 under the pointer, and a right click and
// a left click before the pointer moves open the variable editor. A real
// click on its grid shows the entry's value in the edit box. The floating
// text window is up meanwhile and has taken the keyboard: the main window's
// clicks must still stay its own, with no move between them.
TEST_F(WindowedTest, TheVariableEditorOpensFromTheHiddenEntryAndShowsAValue) {
  GameFolder game;
  game.Script("main", "*calc V000=4321\n*gra SF00,0\nはじめ▼\n*select 5\n1\n2\n3\n4\n5\n:CASE5\nこんにちは▼");
  Start(game, "", "[Software\\Quenlow\\Tarvis]\nTextWind=1\n");
  const std::string window = FindByCaption("Quenlow", 10);
  ASSERT_FALSE(window.empty()) << "no window appeared";
  ASSERT_FALSE(FindByCaption("Form2", 10).empty()) << "no floating window appeared";
  Rgb seen{};
  ASSERT_TRUE(WaitForPixel(window, 500, 300, {0, 0, 247}, &seen));
  Xdotool("mousemove --window " + window + " 500 300 click 1");
  ASSERT_TRUE(WaitForPixelNot(window, 100, 178, {0, 0, 247}, &seen)) << "no fifth choice";
  Xdotool("mousemove --window " + window + " 100 178");
  ASSERT_TRUE(WaitForEventsHandled()) << "F12 saved no picture";
  Xdotool("click 1");
  ASSERT_TRUE(WaitForPixel(window, 100, 178, {0, 0, 247}, &seen)) << "the choices stayed: saw " << seen;
  Xdotool("click 3");
  ASSERT_TRUE(WaitForPixel(window, 20, 20, {128, 128, 128}, &seen)) << "no system menu";
  Xdotool("click 1");
  const std::string editor = FindByCaption("Form4", 10);
  ASSERT_FALSE(editor.empty()) << "the variable editor did not appear";
  int width = 0, height = 0;
  Screenshot(editor, &width, &height);
  EXPECT_EQ(width, 543);
  EXPECT_EQ(height, 400);
  EXPECT_TRUE(WaitForPixel(editor, 520, 380, {0, 0, 255}, &seen)) << "no blue grid";

  // The edit box (480, 16, 49 x 20) is empty; "Value" in "View", then the
  // first cell of the grid (at 0, 40 in the window) shows V000.
  const render::Rect box{483, 19, 526, 33};
  auto dark = [](Rgb c) { return c.g < 64; };
  EXPECT_EQ(CountPixels(editor, box, dark), 0);
  Xdotool("mousemove --window " + editor + " 100 21 click 1");
  // The first cell of row 000 shows 4321, white on blue, in the Value view.
  EXPECT_TRUE(Eventually([&] {
    return CountPixels(editor, {48, 60, 80, 76}, Light) > 20;
  })) << "no value view";
  Xdotool("mousemove --window " + editor + " 40 65 click 1");
  EXPECT_TRUE(Eventually([&] { return CountPixels(editor, box, dark) > 10; })) << "no value in the edit box";
  EXPECT_GT(CountPixels(editor, {48, 60, 80, 76}, Light), 20);

  // The game runs on beside it: the main window still takes the click.
  Xdotool("mousemove --window " + window + " 500 300 click 3");
  EXPECT_TRUE(WaitForPixel(window, 20, 20, {0, 0, 247}, &seen)) << "the system menu did not close";
  ExpectCleanExit();
}

TEST_F(ManagedWindowTest, TenShakesLeaveTheWindowWhereItWas) {
  std::string main = "*gra SF00,0\nこんにちは▼\n";
  for (int i = 0; i < 10; ++i) main += "*special 1\n";
  const std::string window = StartOnBlue(main + "*gra S0F0,0\nまた▼");
  ASSERT_FALSE(window.empty()) << "no window with the picture appeared";
  Rgb seen{};
  const auto before = Position(window);
  ASSERT_TRUE(PressUntilPixel(window, "mousemove --window " + window + " 100 100 click 1", 100, 100,
                              {0, 243, 0}, &seen))
      << "the shakes did not end: saw " << seen;
  EXPECT_EQ(Position(window), before);
  ExpectCleanExit();
}

TEST_F(ManagedWindowTest, AScaleThatDoesNotFitIsTakenDownAndTheFrameFitsTheScreen) {
  scaleOption = "--scale 3";
  const std::string window = StartOnBlue("*gra SF00,0\nこんにちは▼");
  ASSERT_FALSE(window.empty()) << "no window with the picture appeared";
  const Geometry g = GeometryOf(window);
  EXPECT_EQ(g.width % 640, 0);
  EXPECT_EQ(g.width / 640, g.height / 480);
  std::vector<unsigned long> frame;  // left, right, top, bottom
  ASSERT_TRUE(Eventually([&] { return (frame = Numbers(window, "_NET_FRAME_EXTENTS")).size() == 4; }));
  EXPECT_GE(g.x - static_cast<int>(frame[0]), 0);
  EXPECT_GE(g.y - static_cast<int>(frame[2]), 0) << "the title bar is on the screen";
  EXPECT_LE(g.x + g.width + static_cast<int>(frame[1]), 1280);
  EXPECT_LE(g.y + g.height + static_cast<int>(frame[3]), 1024);
  const std::string said = FileText(errors);
  EXPECT_NE(said.find("quenlow: --scale 3 does not fit the desktop's usable 1280x1024; using --scale "),
            std::string::npos)
      << said;
  ExpectCleanExit();
}

TEST_F(ManagedWindowTest, TheFloatingWindowStaysAboveTheMainOneAfterAClickOnIt) {
  const std::string window =
      StartOnBlue("*gra SF00,0\nこんにちは▼\nもう一度▼\nまた▼", "[Software\\Quenlow\\Tarvis]\nTextWind=1\n");
  ASSERT_FALSE(window.empty()) << "no window with the picture appeared";
  const std::string floating = FindByCaption("Form2", 20);
  ASSERT_FALSE(floating.empty()) << "no floating window";
  EXPECT_NE(Property(floating, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_UTILITY"), std::string::npos);
  EXPECT_NE(Property(floating, "WM_TRANSIENT_FOR").find("window id"), std::string::npos);
  for (int click = 0; click < 2; ++click) {
    Xdotool("mousemove --window " + window + " 100 100 click 1");
    ASSERT_TRUE(WaitForEventsHandled());
    EXPECT_TRUE(StacksAbove(floating, window)) << "after click " << click + 1;
  }
  ExpectCleanExit();
}

// Also when a choice has just been taken with the pointer on its first
// entry: the system menu opens with that number left under the pointer.
TEST_F(ManagedWindowTest, TheSystemMenuLightsTheEntryUnderThePointer) {
  const std::string window = StartOnBlue("*gra SF00,0\n*select 2\nはい\nいいえ\n:CASE1\nこんにちは▼\n:CASE2\n");
  ASSERT_FALSE(window.empty()) << "no window with the picture appeared";
  Xdotool("mousemove --window " + window + " 100 30");
  ASSERT_TRUE(Eventually([&] { return CountPixels(window, {16, 16, 292, 52}, Light) > 20; }))
      << "the choice's first entry is not lit";
  Xdotool("click 1");
  Rgb seen{};
  ASSERT_TRUE(WaitForPixelWhere(
      window, 600, 460, [](Rgb c) { return !Same(c, {0, 0, 247}); }, &seen))
      << "the text of the first entry did not come: saw " << seen;
  ASSERT_TRUE(OpenSystemMenu(window));
  EXPECT_EQ(LitLetters(window, 1), 0);
  Xdotool("mousemove --window " + window + " 40 30");
  EXPECT_TRUE(Eventually([&] { return LitLetters(window, 1) > 20; })) << "entry 1 is not lit";
  Xdotool("mousemove --window " + window + " 40 70");
  EXPECT_TRUE(Eventually([&] { return LitLetters(window, 3) > 20 && LitLetters(window, 1) == 0; }))
      << "entry 3 is not lit";
  ExpectCleanExit();
}

// The settings dialog is a dialog of the main window with a close box only,
// and its WM_NAME reads as its caption also for older window managers.
TEST_F(ManagedWindowTest, TheSettingsDialogIsADialogWithItsNameRight) {
  const std::string window = StartOnBlue("*gra SF00,0\nこんにちは▼");
  ASSERT_FALSE(window.empty()) << "no window with the picture appeared";
  EXPECT_EQ(display.LegacyName(std::stoul(window)), "Quenlow");
  ASSERT_TRUE(OpenSystemMenu(window));
  Xdotool("mousemove --window " + window + " 40 30");
  ASSERT_TRUE(Eventually([&] { return LitLetters(window, 1) > 20; }));
  Xdotool("click 1");
  const std::string dialog = FindByCaption("システム設定", 20);
  ASSERT_FALSE(dialog.empty()) << "no settings dialog";
  EXPECT_EQ(display.LegacyName(std::stoul(dialog)), "システム設定");
  EXPECT_NE(Property(dialog, "_NET_WM_WINDOW_TYPE").find("_NET_WM_WINDOW_TYPE_DIALOG"), std::string::npos);
  // The frame it asks for: functions and decorations given (3), moved and
  // closed only (0x24), a border, a title and its menu (0x1a); openbox then
  // offers no maximizing.
  const std::vector<unsigned long> motif = Numbers(dialog, "_MOTIF_WM_HINTS");
  ASSERT_GE(motif.size(), 3u);
  EXPECT_EQ(motif[0], 3u);
  EXPECT_EQ(motif[1], 0x24u);
  EXPECT_EQ(motif[2], 0x1au);
  const std::string actions = Property(dialog, "_NET_WM_ALLOWED_ACTIONS");
  EXPECT_NE(actions.find("_NET_WM_ACTION_CLOSE"), std::string::npos) << actions;
  EXPECT_EQ(actions.find("_NET_WM_ACTION_MAXIMIZE"), std::string::npos) << actions;
  EXPECT_NE(Property(dialog, "WM_TRANSIENT_FOR").find("window id"), std::string::npos);
  ASSERT_TRUE(display.PressCloseBox(std::stoul(dialog)));
  ExpectCleanExit();
}

// Started without a game in a folder that holds none: the chooser, whose
// demo row starts the demo, which is then remembered for the next start.
TEST_F(WindowedTest, WithoutAGameTheChooserStartsTheDemoAndRemembersIt) {
  const std::string empty = testsupport::MakeTempDir("no-game");
  config = testsupport::MakeTempDir("config");
  errors = testsupport::MakeTempDir("log") + "/stderr";
  const std::string command = display.Env() + "HOME=" + empty + " SDL_AUDIODRIVER=dummy sh -c 'cd " + empty +
                              " && exec " + testsupport::QuenlowProgram() + " --config-dir " + config +
                              " --save-dir " + testsupport::MakeTempDir("saves") + "' 2>" + errors;
  program = std::make_unique<Background>(command);
  const std::string chooser = FindByCaption("Quenlow", 20);
  ASSERT_FALSE(chooser.empty()) << "no chooser: " << FileText(errors);
  EXPECT_EQ(GeometryOf(chooser).width, 520);
  Xdotool("mousemove --window " + chooser + " 260 46 click 1");  // the demo, the first row
  const std::string demo = testsupport::BinaryPath("demo");
  EXPECT_TRUE(Eventually([&] { return FileText(config + "/games.txt") == std::filesystem::canonical(demo).string() + "\n"; }))
      << FileText(config + "/games.txt");
  // The game's window, 640x480 at the scale of the command line's default.
  EXPECT_TRUE(Eventually([&] {
    const std::string window = FindByCaption("Quenlow", 1);
    return !window.empty() && GeometryOf(window).width % 640 == 0;
  })) << FileText(errors);
  ExpectCleanExit();
}

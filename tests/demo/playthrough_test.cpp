// The demo played through by the real program, headless, with the event
// script playthrough.events: it reaches its last scene without an error, and
// the moments the script records look as they should.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>

#include "demo_game.h"
#include "engine/screens/viewer_tables.h"
#include "engine/script/flags.h"
#include "formats/save_file.h"
#include "state_json.h"
#include "test_support.h"

using render::Surface;
using render::TColor;
using testsupport::Json;

namespace {

struct PlayedGame {
  std::string dir;
  int status = -1;
  std::string output;
  std::string Path(const std::string& name) const { return dir + "/" + name; }
  Json Read(const std::string& name) const { return testsupport::ReadStateJson(Path(name)); }
};

// A headless play of `events` with its saves and settings beside its shots,
// not in the built game folder; `after` is an earlier play whose settings
// and seen record it starts from.
PlayedGame Play(const char* tag, const char* events, const PlayedGame* after) {
  PlayedGame r;
  r.dir = testsupport::MakeTempDir(tag);
  if (after)
    for (const char* folder : {"config", "saves"})
      std::filesystem::copy(after->Path(folder), r.Path(folder), std::filesystem::copy_options::recursive);
  const std::string command =
      "cd " + testsupport::Quote(r.dir) + " && " + testsupport::Quote(testsupport::QuenlowProgram()) +
      " --headless --game " + testsupport::Quote(demotest::GameDir()) + " --config-dir '" + r.dir +
      "/config' --save-dir " + testsupport::Quote(r.dir + "/saves") + " --events '" +
      testsupport::SourcePath(std::string("tests/demo/") + events) + "' 2>&1";
  r.status = testsupport::RunCommand(command, &r.output);
  return r;
}

// One run for all the tests of this file.
const PlayedGame& Playthrough() {
  static const PlayedGame run = Play("demo-playthrough", "playthrough.events", nullptr);
  return run;
}

// The second play, after the first has cleared the game.
const PlayedGame& PatrolAfterAClear() {
  static const PlayedGame run = Play("demo-patrol", "patrol.events", &Playthrough());
  return run;
}

bool Has(const std::vector<long>& list, long value) {
  return std::find(list.begin(), list.end(), value) != list.end();
}

// Everything above the message window: the window and the wait marker lie
// below row 376.
constexpr int kAboveWindow = 376;
constexpr TColor kOverlayKey = render::RGB(255, 0, 255);

bool Near(TColor a, TColor b, int tolerance) {
  return std::abs(int(render::RedOf(a)) - int(render::RedOf(b))) <= tolerance &&
         std::abs(int(render::GreenOf(a)) - int(render::GreenOf(b))) <= tolerance &&
         std::abs(int(render::BlueOf(a)) - int(render::BlueOf(b))) <= tolerance;
}

bool Dark(TColor c) { return render::RedOf(c) < 96 && render::GreenOf(c) < 96 && render::BlueOf(c) < 96; }

int DarkPixels(const Surface& s, render::Rect r) {
  int count = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x) count += Dark(s.Pixel(x, y));
  return count;
}

}  // namespace

TEST(DemoPlaythrough, ReachesTheLastSceneWithoutAnError) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  Json final = run.Read("final.json");
  EXPECT_EQ(final["scriptActive"], 0) << "the story did not run to its end";
  // The last script loaded: the album comes after the story, and the last
  // scene replayed from it was the cat's.
  EXPECT_EQ(final["script"], "H2_D_A");
  EXPECT_EQ(final["errors"], Json::array());
  const auto flags = final["flags"].get<std::vector<long>>();
  const Json& vars = final["vVars"];
  EXPECT_TRUE(Has(flags, 500)) << "the last scene sets flag 500";
  EXPECT_EQ(vars.value("90", 0), 1) << "the last scene sets V090";
  // The four clues, counted with calc across the scenes, and their share.
  EXPECT_EQ(vars.value("1", 0), 4);
  EXPECT_EQ(vars.value("2", 0), 100);
  for (long flag : {10, 20, 30, 31}) EXPECT_TRUE(Has(flags, flag)) << "flag " << flag;
  EXPECT_FALSE(Has(flags, 40)) << "the chase sets flag 40 and flag_off clears it";
}

TEST(DemoPlaythrough, TakesTheDetourThroughTheMoveMenuAndTheFloorMap) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  Json choice = run.Read("choice.json");
  EXPECT_EQ(choice["menuMode"], 1) << "the choice menu";
  EXPECT_EQ(choice["menuItemCount"], 2);
  EXPECT_EQ(run.Read("hub.json")["menuMode"], 4) << "the move menu";
  Json map = run.Read("map.json");
  EXPECT_EQ(map["menuMode"], 5) << "the floor map";
  EXPECT_EQ(map["vVars"].value("60", 0), 1) << "the patrol starts on the first floor";
  Json third = run.Read("third.json");
  EXPECT_EQ(third["script"], "KAI");
  EXPECT_EQ(third["vVars"].value("60", 0), 3);
  EXPECT_EQ(third["vVars"].value("61", 0), 2) << "two floors up";
  Json final = run.Read("final.json");
  EXPECT_EQ(final["vVars"].value("60", 0), 10);
  EXPECT_EQ(final["vVars"].value("61", 0), 7);
  // The move menu's three buttons: below their text each is the plate.
  const Surface hub = demotest::ReadShot(run.Path("hub.bmp"));
  Surface plate;
  plate.LoadFromResourceName("PLATE");
  for (int top : {20, 100, 180})
    for (int y = 48; y < 60; ++y)
      for (int x = 0; x < 100; ++x)
        ASSERT_TRUE(Near(hub.Pixel(30 + x, top + y), plate.Pixel(x, y), 0)) << top << ": " << x << ", " << y;
}

TEST(DemoPlaythrough, SavesThroughTheMoveMenuAndLoadsThroughTheSystemMenu) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  Json saved = run.Read("saved.json"), collected = run.Read("collected.json"),
       loaded = run.Read("loaded.json");
  EXPECT_EQ(saved["script"], "SAVE");
  EXPECT_EQ(loaded["script"], "LOAD");
  EXPECT_EQ(loaded["menuMode"], 4) << "a loaded game goes on from the move menu";
  // The file holds the banks of the moment of saving.
  const std::vector<uint8_t> file = testsupport::ReadFileBytes(run.Path("saves/save1.qx"));
  ASSERT_EQ(file.size(), formats::kSaveFileSize);
  formats::Banks banks;
  formats::DecodeSave(file, banks);
  Json flags = Json::array(), vBank = Json::object(), sBank = Json::object();
  for (int32_t n = 0; n < engine::script::kFlagCount; ++n)
    if (engine::script::TestFlag(banks, n)) flags.push_back(n);
  for (size_t i = 0; i < 1000; ++i) {
    if (banks.vVars[i]) vBank[std::to_string(i)] = banks.vVars[i];
    if (banks.sVars[i]) sBank[std::to_string(i)] = banks.sVars[i];
  }
  EXPECT_EQ(flags, saved["flags"]);
  EXPECT_EQ(vBank, saved["vVars"]);
  EXPECT_EQ(sBank, saved["sVars"]);
  // Collecting changed the game; loading brought the saved one back.
  EXPECT_EQ(collected["vVars"].value("50", 0), 20);
  EXPECT_NE(collected["vVars"], saved["vVars"]);
  EXPECT_EQ(loaded["flags"], saved["flags"]);
  EXPECT_EQ(loaded["vVars"], saved["vVars"]);
  EXPECT_EQ(loaded["sVars"], saved["sVars"]);
  EXPECT_FALSE(demotest::Exists("save1.qx")) << "the playthrough saved into the built game folder";
}

TEST(DemoPlaythrough, ShowsEveryPictureItNames) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  Json final = run.Read("final.json");
  std::set<long> namedA, namedB;
  for (const auto& use : demotest::NamedInScripts(demotest::ScriptLines()).pictures) {
    const long number = std::atol(use.name.c_str() + 1);
    if (use.name[0] == 'A') namedA.insert(number);
    if (use.name[0] == 'B') namedB.insert(number);
  }
  const auto seenA = final["seenA"].get<std::vector<long>>(), seenB = final["seenB"].get<std::vector<long>>();
  // The first play leaves the floor map's other places and the photos to a
  // play after the clear.
  const PlayedGame& second = PatrolAfterAClear();
  ASSERT_EQ(second.status, 0) << second.output;
  const auto seenLater = second.Read("patrol.json")["seenA"].get<std::vector<long>>();
  std::set<long> seenInTheTwo(seenA.begin(), seenA.end());
  seenInTheTwo.insert(seenLater.begin(), seenLater.end());
  EXPECT_EQ(seenInTheTwo, namedA);
  EXPECT_EQ(std::set<long>(seenB.begin(), seenB.end()), namedB);
}

// After a clear, a play that visits every place of the floor maps opens
// every cell of the second gallery and of the scene list.
TEST(DemoPlaythrough, EveryGalleryCellAndSceneOpensInAPlayAfterAClear) {
  const PlayedGame& run = PatrolAfterAClear();
  ASSERT_EQ(run.status, 0) << run.output;
  const Json state = run.Read("patrol.json");
  EXPECT_EQ(state["script"], "extras");
  EXPECT_EQ(state["viewerKind"], 1);
  const auto seenA = state["seenA"].get<std::vector<long>>();
  for (std::string_view picture : engine::screens::galleryPictures2)
    EXPECT_TRUE(Has(seenA, std::atol(std::string(picture.substr(1)).c_str()))) << picture << " is never shown";
  for (size_t cell = 1; cell <= engine::screens::sceneScripts.size(); ++cell) {
    if (engine::screens::sceneScripts[cell - 1].empty()) continue;
    EXPECT_EQ(state["eVars"].value(std::to_string(cell), 0), 1) << "scene cell " << cell << " stays locked";
  }
}

TEST(DemoPlaythrough, ClimbsTheStairsInTheCalledScriptAndComesBack) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  struct Moment {
    const char* state;
    long floor;
  };
  for (const Moment& moment :
       {Moment{"stairs-start.json", 1}, {"stairs-half.json", 5}, {"stairs-top.json", 10}}) {
    SCOPED_TRACE(moment.state);
    Json state = run.Read(moment.state);
    EXPECT_EQ(state["script"], "stairs");
    EXPECT_EQ(state["inCall"], 1);
    EXPECT_EQ(state["vVars"].value("10", 0L), moment.floor);
  }
  EXPECT_EQ(run.Read("final.json")["inCall"], 0);
}

TEST(DemoPlaythrough, PlaysTheTracksAndVoicesTheScriptsNameAndTheMenusClicks) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  std::set<std::string> music, voices;
  for (const std::string& entry : run.Read("final.json")["audio"].get<std::vector<std::string>>()) {
    if (entry.starts_with("music open ")) music.insert(entry.substr(11));
    if (entry.starts_with("voice open ")) voices.insert(entry.substr(11));
  }
  const demotest::Named named = demotest::NamedInScripts(demotest::ScriptLines());
  std::set<std::string> wantMusic, wantVoices;
  for (int track : named.tracks) wantMusic.insert(demotest::TrackFile(track));
  for (const std::string& voice : named.voices) wantVoices.insert(demotest::VoiceFile(voice).value_or(voice));
  wantVoices.insert({"wave/9/90022.wav", "wave/9/90023.wav"});
  EXPECT_EQ(music, wantMusic);
  EXPECT_EQ(voices, wantVoices);
}

// Music switched off in the settings dialog stops the playing track at once;
// switched on again, the same track starts from its beginning.
TEST(DemoPlaythrough, TheSettingsDialogSwitchesTheMusicOffAndOn) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  const Json off = run.Read("music-off.json"), on = run.Read("music-on.json");
  EXPECT_EQ(off["bgmEnabled"], 0);
  EXPECT_EQ(on["bgmEnabled"], 1);
  EXPECT_NE(off["musicTrack"], 0);
  EXPECT_EQ(on["musicTrack"], off["musicTrack"]);
  const auto offAudio = off["audio"].get<std::vector<std::string>>();
  const auto onAudio = on["audio"].get<std::vector<std::string>>();
  ASSERT_FALSE(offAudio.empty());
  const auto lastMusic = std::find_if(offAudio.rbegin(), offAudio.rend(),
                                      [](const std::string& entry) { return entry.starts_with("music "); });
  ASSERT_NE(lastMusic, offAudio.rend());
  EXPECT_EQ(*lastMusic, "music stop");
  ASSERT_GT(onAudio.size(), offAudio.size());
  std::vector<std::string> music;  // between the two: the menu's click sound, and the music
  for (auto entry = onAudio.begin() + long(offAudio.size()); entry != onAudio.end(); ++entry)
    if (entry->starts_with("music ")) music.push_back(*entry);
  EXPECT_EQ(music, (std::vector<std::string>{"music rewind", "music play"}));
  EXPECT_EQ(off["menuMode"], 0) << "the system menu closed with the dialog";
}

namespace {

struct Frame {
  const char* name;
  const char* shot;
  const char* background;
  const char* overlay;  // nullptr: none
};

void PrintTo(const Frame& frame, std::ostream* out) { *out << frame.name; }

}  // namespace

class DemoFrame : public ::testing::TestWithParam<Frame> {};

// After each transition the screen above the message window is the picture,
// with the overlay drawn where it is not its key colour. The screen keeps 16
// bits a pixel, so a channel may differ by the rounding of its low bits.
TEST_P(DemoFrame, EndsOnThePicture) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  const Frame& frame = GetParam();
  const Surface shot = demotest::ReadShot(run.Path(frame.shot));
  const Surface background = demotest::DecodePicture(frame.background);
  const Surface overlay = frame.overlay ? demotest::DecodePicture(frame.overlay) : Surface();
  ASSERT_EQ(shot.Width(), 640);
  ASSERT_EQ(shot.Height(), 480);
  int wrong = 0;
  std::string first;
  for (int y = 0; y < kAboveWindow; ++y) {
    for (int x = 0; x < 640; ++x) {
      TColor want = background.Pixel(x, y);
      if (frame.overlay && overlay.Pixel(x, y) != kOverlayKey) want = overlay.Pixel(x, y);
      if (!Near(shot.Pixel(x, y), want, 8) && wrong++ == 0)
        first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
    }
  }
  EXPECT_EQ(wrong, 0) << "pixels unlike the picture, the first at " << first;
}

constexpr Frame kFrames[] = {
    {"Title", "title.bmp", "GRA/A/A001.PRS", nullptr},
    {"DuskAfterDissolve", "dusk.bmp", "GRA/A/A002.PRS", nullptr},
    {"CaretakerWithTheBackground", "caretaker.bmp", "GRA/A/A002.PRS", "GRA/B/B001.PRS"},
    {"LobbyAfterStaggeredWipe", "lobby.bmp", "GRA/A/A003.PRS", nullptr},
    {"StairwellAfterInterleavedRows", "stairs.bmp", "GRA/A/A009.PRS", nullptr},
    {"RoomAfterGrowingDisc", "room.bmp", "GRA/A/A005.PRS", "GRA/B/B002.PRS"},
    {"CatAfterRandomRows", "cat.bmp", "GRA/A/A005.PRS", "GRA/B/B003.PRS"},
    {"CatOnTheRoofAfterBlinds", "roof.bmp", "GRA/A/A006.PRS", "GRA/B/B003.PRS"},
    {"MorningAfterSoftWipe", "morning.bmp", "GRA/A/A007.PRS", nullptr},
};
INSTANTIATE_TEST_SUITE_P(Demo, DemoFrame, ::testing::ValuesIn(kFrames),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(DemoPlaythrough, TheMessageWindowShowsItsText) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  const Surface shot = demotest::ReadShot(run.Path("dusk.bmp"));
  // White letters: the window's tinted background is never white.
  int white = 0;
  for (int y = 376; y < 472; ++y)
    for (int x = 32; x < 608; ++x) white += Near(shot.Pixel(x, y), render::clWhite, 10);
  EXPECT_GT(white, 200);
}

TEST(DemoPlaythrough, WritesTheLetterOverTheWholeScreen) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  EXPECT_EQ(run.Read("letter.json")["novelMode"], 1);
  const Surface shot = demotest::ReadShot(run.Path("letter.bmp"));
  const Surface paper = demotest::DecodePicture("GRA/A/A008.PRS");
  // The page's frame, outside the text cells, is the paper's.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 640; ++x)
      if (y < 20 || x < 32 || y >= 460 || x >= 624) {
        ASSERT_TRUE(Near(shot.Pixel(x, y), paper.Pixel(x, y), 8)) << "(" << x << ", " << y << ")";
      }
  // Rows 40 pixels apart: ink in the rows of the first page's lines, none in
  // the empty line after its first and none below its last line.
  for (int row = 0; row <= 10; ++row) {
    SCOPED_TRACE("row " + std::to_string(row));
    const int ink = DarkPixels(shot, {32, 20 + 40 * row, 620, 52 + 40 * row});
    if (row == 0 || (row >= 2 && row <= 7)) {
      EXPECT_GT(ink, 100);
    } else {
      EXPECT_EQ(ink, 0);
    }
  }
}

namespace {

// A shot against a picture of the game folder over the rows given, each pixel
// changed by `want` first; the number of pixels unlike it.
int UnlikePixels(const Surface& shot, const Surface& picture, int rows, TColor (*want)(TColor, int row),
                 std::string* first) {
  int wrong = 0;
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < 640; ++x)
      if (!Near(shot.Pixel(x, y), want(picture.Pixel(x, y), y), 8) && wrong++ == 0)
        *first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
  return wrong;
}

TColor AsItIs(TColor c, int) { return c; }

struct ViewerFrame {
  const char* name;
  const char* shot;
  const char* picture;
  int rows;  // 480, or the rows above an open message window
};

void PrintTo(const ViewerFrame& frame, std::ostream* out) { *out << frame.name; }

}  // namespace

class DemoViewerFrame : public ::testing::TestWithParam<ViewerFrame> {};

// The viewer's screens are the pictures it loads, nothing drawn over them.
TEST_P(DemoViewerFrame, IsThePictureItShows) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  const ViewerFrame& frame = GetParam();
  const Surface shot = demotest::ReadShot(run.Path(frame.shot));
  ASSERT_EQ(shot.Width(), 640);
  ASSERT_EQ(shot.Height(), 480);
  std::string first;
  EXPECT_EQ(UnlikePixels(shot, demotest::DecodePicture(frame.picture), frame.rows, AsItIs, &first), 0)
      << "pixels unlike " << frame.picture << ", the first at " << first;
}

constexpr ViewerFrame kViewerFrames[] = {
    {"FirstGalleryPage1", "gallery1-page1.bmp", "GRA/A/A511.PRS", 480},
    {"FirstGalleryNextPage", "gallery1-page2.bmp", "GRA/A/A512.PRS", 480},
    {"FirstGalleryWrapsBackToPage5", "gallery1-page5.bmp", "GRA/A/A515.PRS", 480},
    {"FirstGalleryPicture", "gallery1-zoomed.bmp", "GRA/A/A200.PRS", 480},
    {"FirstGalleryPageAfterThePicture", "gallery1-back.bmp", "GRA/A/A511.PRS", 480},
    {"SecondGalleryPage1", "gallery2-page1.bmp", "GRA/A/A611.PRS", 480},
    {"SecondGalleryLockedCellDoesNothing", "gallery2-locked.bmp", "GRA/A/A611.PRS", 480},
    {"SecondGallerySeenPicture", "gallery2-zoomed.bmp", "GRA/A/A003.PRS", 480},
    {"SecondGalleryWrapsBackToPage5", "gallery2-page5.bmp", "GRA/A/A615.PRS", 480},
    {"SceneList", "scenes.bmp", "GRA/A/A531.PRS", 480},
    {"ReplayedScene", "replay.bmp", "GRA/A/A200.PRS", kAboveWindow},
    {"SceneListAfterTheReplay", "scenes-back.bmp", "GRA/A/A531.PRS", 480},
};
INSTANTIATE_TEST_SUITE_P(Demo, DemoViewerFrame, ::testing::ValuesIn(kViewerFrames),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(DemoPlaythrough, TheViewerOpensPagesPicturesAndScenesAsTheEventsAsk) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  struct Moment {
    const char* state;
    const char* script;
    long inputMode, viewerKind, viewerZoomed, inCall;
  };
  for (const Moment& m : {Moment{"gallery1.json", "extras", 2, 1, 0, 0},
                          {"gallery1-zoomed.json", "extras", 2, 1, 1, 0},
                          {"gallery2-locked.json", "extras", 2, 2, 0, 0},
                          {"gallery2-zoomed.json", "extras", 2, 2, 1, 0},
                          {"scenes.json", "extras", 2, 3, 0, 0},
                          {"scenes-locked.json", "extras", 2, 3, 0, 0},
                          {"replay.json", "H2_B_A", 0, 3, 0, 1},
                          // After a call, the last script loaded is the called one.
                          {"scenes-back.json", "H2_B_A", 2, 3, 0, 0},
                          {"final.json", "H2_D_A", 0, 0, 0, 0}}) {
    SCOPED_TRACE(m.state);
    const Json state = run.Read(m.state);
    EXPECT_EQ(state["script"], m.script);
    EXPECT_EQ(state["inputMode"], m.inputMode);
    EXPECT_EQ(state["viewerKind"], m.viewerKind);
    EXPECT_EQ(state["viewerZoomed"], m.viewerZoomed);
    EXPECT_EQ(state["inCall"], m.inCall);
  }
  EXPECT_FALSE(Has(run.Read("gallery2-locked.json")["seenA"].get<std::vector<long>>(), 13))
      << "A013 is never shown";
  // The story unlocked its three scenes, and no other.
  EXPECT_EQ(run.Read("scenes.json")["eVars"], (Json{{"1", 1}, {"2", 1}, {"3", 1}}));
}

// Strobe and flash end on exactly the picture they started from; the shake
// puts the window back; the band darkens the corridor but for the far door.
TEST(DemoPlaythrough, TheSpecialEffectsLeaveThePictureAsTheyShould) {
  const PlayedGame& run = Playthrough();
  ASSERT_EQ(run.status, 0) << run.output;
  for (auto [before, after] : {std::pair{"lobby.bmp", "after-strobe.bmp"}, {"room.bmp", "after-flash.bmp"}}) {
    SCOPED_TRACE(after);
    const Surface a = demotest::ReadShot(run.Path(before)), b = demotest::ReadShot(run.Path(after));
    ASSERT_EQ(b.Width(), 640);
    int differ = 0;
    for (int y = 0; y < kAboveWindow; ++y)
      for (int x = 0; x < 640; ++x) differ += a.Pixel(x, y) != b.Pixel(x, y);
    EXPECT_EQ(differ, 0);
  }
  // The main window's place and size.
  const Json title = run.Read("title.json");
  ASSERT_TRUE(title["window"].is_object());
  EXPECT_EQ(run.Read("after-shake.json")["window"], title["window"]);
  std::string first;
  const int wrong = UnlikePixels(
      demotest::ReadShot(run.Path("corridor-band.bmp")), demotest::DecodePicture("GRA/A/A004.PRS"),
      kAboveWindow,
      [](TColor c, int row) {
        if (row >= 170 && row < 300) return c;
        return render::RGB(render::RedOf(c) / 2, render::GreenOf(c) / 2, render::BlueOf(c) / 2);
      },
      &first);
  EXPECT_EQ(wrong, 0) << "pixels unlike the banded corridor, the first at " << first;
}

// The message loop: idle passes and the 60 ms timer on one thread, handlers
// nested through ProcessMessages, the top-level error handler, and the close
// box ending the loop. Counts have loose bounds: the clock is the real one.
#include <SDL.h>

#include <stdexcept>
#include <thread>

#include "base/error.h"
#include "sdl_fixture.h"

namespace sdltest {
namespace {

using host::MouseButton;
using host::WindowRole;

class SdlLoopTest : public SdlTest {
 protected:
  void SetUp() override {
    SdlTest::SetUp();
    platform_ = MakePlatform(Options(1));
    main_ = platform_->CreateWindow(WindowRole::Main);
    main_->SetClientWidth(640);
    main_->SetClientHeight(480);
    main_->Picture().SetSize(640, 480);
  }
  // An idle handler like the engine's: it sleeps 20 ms itself.
  std::function<void()> SleepingIdle(int& passes, int64_t closeAt) {
    // The counter is captured by reference and must outlive the handler, while closeAt is copied.
    // It is compared with the platform's clock, not with the time since Run began.
    return [this, &passes, closeAt] {
      ++passes;
      platform_->Sleep(20);
      if (platform_->Now() >= closeAt) main_->Close();
    };
  }

  std::unique_ptr<host::Platform> platform_;
  std::unique_ptr<host::Window> main_;
};

TEST_F(SdlLoopTest, IdlePassesAndTicksKeepTheirCadence) {
  int passes = 0, ticks = 0;
  // In 600 ms there is room for 600 / 20 = 30 passes and 600 / 60 = 10 ticks. The upper bounds
  // allow one more of each; the lower ones are far looser, for a slow machine.
  EXPECT_EQ(platform_->Run({SleepingIdle(passes, 600), [&] { ++ticks; }}), 0);
  EXPECT_TRUE(main_->Closed());
  EXPECT_GE(passes, 15);
  EXPECT_LE(passes, 31) << "an idle pass every 20 ms";
  EXPECT_GE(ticks, 6);
  EXPECT_LE(ticks, 11) << "a tick every 60 ms";
}

TEST_F(SdlLoopTest, AnIdleHandlerThatDoesNotSleepIsNotCalledInASpin) {
  int passes = 0;
  auto idle = [&] {
    ++passes;
    if (platform_->Now() >= 300) main_->Close();
  };
  platform_->Run({idle, [] {}});
  // 300 ms at one pass every 20 ms make 15. A loop that did not wait would make vastly more.
  EXPECT_GE(passes, 10) << "still called about every 20 ms";
  EXPECT_LE(passes, 18) << "and not more often: the loop waits";
}

// While the engine only waits for the player the loop sleeps from tick to
// tick or input; the idle passes it leaves out are still counted out.
TEST_F(SdlLoopTest, WhileTheEngineWaitsIdlePassesAreCountedNotRun) {
  int passes = 0, ticks = 0, skipped = 0, passesWhileWaiting = -1, skippedWhileWaiting = -1;
  bool waits = true;
  auto timer = [&] {
    if (++ticks != 10) return;
    passesWhileWaiting = passes;
    skippedWhileWaiting = skipped;
    waits = false;
  };
  host::LoopHandlers handlers{SleepingIdle(passes, 900), timer, [&] { return waits; },
                              [&](int count) { skipped += count; }};
  platform_->Run(handlers);
  EXPECT_EQ(passesWhileWaiting, 0);
  EXPECT_GE(skippedWhileWaiting, 25);
  EXPECT_LE(skippedWhileWaiting, 31) << "600 ms of waiting: about 30 passes left out";
  EXPECT_GE(passes, 10) << "the passes run again once the engine goes on";
}

TEST_F(SdlLoopTest, InputEndsTheWaitAtOnce) {
  int passes = 0, ticks = 0, ticksAtPress = -1;
  bool waits = true;
  std::thread player;
  main_->mouse.down = [&](MouseButton, int, int) {
    ticksAtPress = ticks;
    waits = false;
  };
  auto idle = [&] {
    ++passes;
    main_->Close();
  };
  auto timer = [&] {
    // A press from outside the loop, well before the next tick.
    if (++ticks == 3)
      player = std::thread([this] {
        // The press comes 15 ms after the third tick and some 45 ms before the fourth. If it were
        // handled only when the next tick woke the loop, ticksAtPress would be 4.
        SDL_Delay(15);
        PushButton(AsSdl(*main_), true, SDL_BUTTON_LEFT, 1, 1);
      });
  };
  main_->Show();
  platform_->Run({idle, timer, [&] { return waits; }, [](int) {}});
  // The thread must be joined before it goes out of scope, since destroying one that is still
  // joinable ends the program.
  player.join();
  EXPECT_EQ(ticksAtPress, 3) << "the press wakes the loop, not the next tick";
  EXPECT_EQ(passes, 1);
}

TEST_F(SdlLoopTest, RunShowsTheMainWindow) {
  bool shownInIdle = false;
  auto idle = [&] {
    // Both sides are asked: the window's own state and the flag SDL keeps for the real window. The
    // test has not called Show, so only Run can have done it.
    shownInIdle = main_->Visible() && (SDL_GetWindowFlags(AsSdl(*main_).Handle()) & SDL_WINDOW_SHOWN);
    main_->Close();
  };
  platform_->Run({idle, {}});
  EXPECT_TRUE(shownInIdle);
}

TEST_F(SdlLoopTest, MouseHandlersNestThroughProcessMessages) {
  auto& sdl = AsSdl(*main_);
  int depth = 0, deepest = 0, moves = 0;
  main_->mouse.down = [&](MouseButton, int, int) {
    ++depth;
    deepest = std::max(deepest, depth);
    // Only the outer press sends further input and lets messages through; the inner one would
    // otherwise do the same again without end.
    if (depth == 1) {
      PushMotion(sdl, 5, 5);
      PushButton(sdl, true, SDL_BUTTON_LEFT, 7, 7);
      // The move and the second press are handled before this returns, while depth is still 1.
      platform_->ProcessMessages();  // a transition letting messages through
    }
    --depth;
  };
  main_->mouse.move = [&](int, int) {
    EXPECT_EQ(depth, 1) << "the move runs inside the first press";
    ++moves;
  };
  main_->Show();
  PushButton(sdl, true, SDL_BUTTON_LEFT, 1, 1);
  platform_->Run({[&] { main_->Close(); }, {}});
  EXPECT_EQ(moves, 1);
  EXPECT_EQ(deepest, 2) << "the second press runs inside the first";
}

TEST_F(SdlLoopTest, ATickNeverStartsInsideATick) {
  int depth = 0, deepest = 0, ticks = 0, passes = 0;
  auto timer = [&] {
    ++ticks;
    ++depth;
    deepest = std::max(deepest, depth);
    if (ticks == 1) {
      // Two more ticks fall due in 150 ms, at 60 and 120. If ProcessMessages ran one of them here,
      // depth would reach 2.
      platform_->Sleep(150);  // more ticks fall due meanwhile
      platform_->ProcessMessages();
    }
    --depth;
  };
  platform_->Run({SleepingIdle(passes, 500), timer});
  EXPECT_EQ(deepest, 1);
  EXPECT_GE(ticks, 4) << "the ticks that fell due run afterwards";
}

TEST_F(SdlLoopTest, TheErrorHandlerShowsAnExceptionAndTheProgramRunsOn) {
  auto& sdl = AsSdl(*main_);
  int presses = 0, passes = 0, ticks = 0;
  main_->mouse.down = [&](MouseButton, int, int) {
    if (++presses == 1) throw base::PlatformError("The picture could not be read");
  };
  auto idle = [&] {
    if (++passes == 1) {
      PushButton(sdl, true, SDL_BUTTON_LEFT, 1, 1);
      PushButton(sdl, true, SDL_BUTTON_LEFT, 2, 2);
      throw std::runtime_error("idle failed");
    }
    platform_->Sleep(20);
    if (ticks >= 3) main_->Close();
  };
  auto timer = [&] {
    if (++ticks == 2) throw base::PlatformError("The track could not be played");
  };
  main_->Show();
  // Without a display to show a box on, the handler's text goes to standard
  // error alone.
  testing::internal::CaptureStderr();
  EXPECT_EQ(platform_->Run({idle, timer}), 0);
  std::string shown = testing::internal::GetCapturedStderr();
  EXPECT_EQ(presses, 2) << "the press after the failing one is still handled";
  EXPECT_EQ(shown,
            "quenlow: idle failed\nquenlow: The picture could not be read\nquenlow: The track could not be "
            "played\n");
}

TEST_F(SdlLoopTest, FramesOfATransitionComeAtMostOneIn16Ms) {
  platform_->FramePause();  // the first frame after a pause shows at once
  int64_t start = platform_->Now();
  for (int frame = 0; frame < 10; ++frame) platform_->FramePause();
  // Ten pauses of 16 ms make 160; one less is allowed because the clock counts whole milliseconds.
  EXPECT_GE(platform_->Now() - start, 10 * 16 - 1);
}

struct CloseCase {
  const char* name;
  bool quitEvent;  // the desktop asks the program to end, else the close box
};
class SdlCloseTest : public SdlLoopTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(SdlCloseTest, EndsTheLoopThroughTheWindowsClose) {
  int closes = 0, passes = 0;
  main_->onClose = [&] { ++closes; };
  main_->Show();
  auto idle = [&] {
    if (++passes != 2) return;
    SDL_Event event{};
    if (GetParam().quitEvent) {
      event.type = SDL_QUIT;
      SDL_PushEvent(&event);
    } else {
      PushWindowEvent(AsSdl(*main_), SDL_WINDOWEVENT_CLOSE);
    }
  };
  EXPECT_EQ(platform_->Run({idle, {}}), 0);
  EXPECT_EQ(closes, 1);
  EXPECT_TRUE(main_->Closed());
  EXPECT_FALSE(main_->Visible());
}
INSTANTIATE_TEST_SUITE_P(Ways, SdlCloseTest,
                         ::testing::Values(CloseCase{"CloseBox", false}, CloseCase{"QuitEvent", true}),
                         [](const auto& paramInfo) { return paramInfo.param.name; });

TEST_F(SdlLoopTest, TheCloseBoxOfAnotherWindowOnlyHidesIt) {
  auto floating = platform_->CreateWindow(WindowRole::FloatingText);
  floating->SetClientWidth(100);
  floating->SetClientHeight(50);
  floating->Show();
  int passes = 0;
  auto idle = [&] {
    ++passes;
    if (passes == 1) PushWindowEvent(AsSdl(*floating), SDL_WINDOWEVENT_CLOSE);
    // The main window is closed two passes later. If the floating window's close box had ended the
    // loop, the count would stay below 3.
    if (passes == 3) main_->Close();
  };
  platform_->Run({idle, {}});
  EXPECT_EQ(passes, 3) << "the loop ran on after the floating window closed";
  EXPECT_FALSE(floating->Visible());
}

// A modal dialog: the loop runs inside RunModal with its idle passes and
// ticks, the main window takes no mouse input and its close box does
// nothing, and the dialog's close box ends it.
TEST_F(SdlLoopTest, AModalDialogTakesTheMouseUntilItsCloseBox) {
  auto dialog = platform_->CreateWindow(WindowRole::Settings);
  dialog->SetBorderStyle(host::BorderStyle::bsDialog);
  dialog->SetClientWidth(243);
  dialog->SetClientHeight(176);
  dialog->Picture().SetSize(243, 176);
  int mainPresses = 0, dialogPresses = 0, passes = 0, ticks = 0;
  int64_t closeAt = 0;
  main_->mouse.down = [&](MouseButton, int, int) { ++mainPresses; };
  dialog->mouse.down = [&](MouseButton, int x, int y) {
    ++dialogPresses;
    EXPECT_EQ(x, 20);
    EXPECT_EQ(y, 30);
  };
  auto idle = [&] {
    ++passes;
    platform_->Sleep(20);
    if (passes == 1) {
      platform_->RunModal(*dialog);
      closeAt = platform_->Now();
      main_->Close();
    } else if (passes == 5) {
      PushButton(AsSdl(*main_), true, SDL_BUTTON_LEFT, 10, 10);
      PushWindowEvent(AsSdl(*main_), SDL_WINDOWEVENT_CLOSE);
      PushButton(AsSdl(*dialog), true, SDL_BUTTON_LEFT, 20, 30);
    } else if (passes == 15) {
      PushWindowEvent(AsSdl(*dialog), SDL_WINDOWEVENT_CLOSE);
    }
  };
  EXPECT_EQ(platform_->Run({idle, [&] { ++ticks; }}), 0);
  EXPECT_EQ(mainPresses, 0);
  EXPECT_EQ(dialogPresses, 1);
  EXPECT_FALSE(dialog->Visible());
  EXPECT_GE(passes, 15) << "idle passes go on inside the dialog";
  EXPECT_GE(ticks, 3) << "and so does the timer";
  EXPECT_GE(closeAt, 250);
}

}  // namespace
}  // namespace sdltest

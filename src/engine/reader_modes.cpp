// The reader's modes beside the original's: fast skip, auto-advance, the
// hidden message window, a page shown whole at a click, the page kept over a
// visit to a menu, and the record of the text lines read so far.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>
#include <vector>

#include "base/file_io.h"
#include "engine/engine.h"
#include "engine/settings.h"

namespace engine {

using engine::menus::InputMode;
using engine::menus::MenuMode;
using formats::ReaderOption;

namespace {

constexpr int kWindowX = 32, kWindowY = 376, kWindowWidth = 576, kWindowHeight = 96;
constexpr const char* kReadTextName = "read.qx";
// The pause before auto-advance turns a page: a second, and the option's
// hundredths of a second for each character of the page.
constexpr int64_t kAutoAdvanceBaseMs = 1000;

// The largest record the file may hold: every script with its every line.
constexpr size_t kReadTextMaxBytes =
    formats::kReadTextMagic.size() +
    formats::kReadTextMaxScripts * (1 + formats::kReadTextMaxName + 2 + formats::kReadTextMaxMarkBytes);

}  // namespace

void Engine::SetFastSkip(bool on) {
  if (reader.fastSkip == on) return;
  reader.fastSkip = on;
  // The page being typed comes at once, or from here on at its own pace.
  reader.pageAtOnce = on;
  if (on) sound_.VoicePlayer().Stop();
  ShowCornerMark();
}

void Engine::StopFastSkip() {
  timing.skipMode = 0;  // Ctrl's skip mode stops with it
  SetFastSkip(false);
}

void Engine::SetAutoAdvance(bool on) {
  if (reader.autoAdvance == on) return;
  reader.autoAdvance = on;
  reader.autoAdvanceSince = -1;
  ShowCornerMark();
}

void Engine::ShowCornerMark() {
  window_->SetCornerMark(reader.fastSkip      ? host::CornerMark::FastSkip
                         : reader.autoAdvance ? host::CornerMark::AutoAdvance
                                               : host::CornerMark::None);
}

void Engine::HideMessageWindow() {
  if (!message.textWindowOpen || message.floatingWindow || script.novelMode != 0 || backlog.Open() ||
      menus.menuMode != MenuMode::None || menus.inputMode != InputMode::Normal)
    return;
  reader.windowHidden = true;
  const render::Rect area{kWindowX, kWindowY, kWindowX + kWindowWidth, kWindowY + kWindowHeight};
  windowPicture.CopyRect(area, *pictures.bmpScreen, area);
  scene_.RequestRepaint();
}

bool Engine::ShowHiddenWindow() {
  if (!reader.windowHidden) return false;
  reader.windowHidden = false;
  windowPicture.Draw(kWindowX, kWindowY, *pictures.bmpText);
  scene_.RequestRepaint();
  return true;
}

void Engine::OpenOptionsWindow() {
  if (!sideWindows || (menus.menuMode != MenuMode::None && menus.menuMode != MenuMode::System)) return;
  sideWindows->ShowOptionsWindow();
  TakeReaderOptions();
  if (menus.menuMode == MenuMode::System) return;  // the menu stays as it is drawn
  RefreshKeepingPage();
}

void Engine::TakeReaderOptions() {
  reader.options = formats::ReaderOptions(engine::OpenStore(platform_));
  // Only a volume that differs is set: a player at full volume is left alone.
  const auto follow = [](host::MediaPlayer& player, int volume) {
    if (player.Volume() != volume) player.SetVolume(volume);
  };
  follow(sound_.MusicPlayer(), reader.options.Get(ReaderOption::MusicVolume));
  follow(sound_.VoicePlayer(), reader.options.Get(ReaderOption::VoiceVolume));
}

void Engine::NoteTextLine() {
  const bool read = reader.readText.IsRead(script.scriptName, lineStart_);
  if (!read && reader.fastSkip && reader.options.Get(ReaderOption::SkipEverything) == 0) StopFastSkip();
  reader.readText.MarkRead(script.scriptName, lineStart_);
}

void Engine::RefreshKeepingPage() {
  const bool keeps = message.textWindowOpen && !message.floatingWindow && script.novelMode == 0;
  std::optional<render::Surface> page;
  if (keeps) page = *pictures.bmpText;
  RefreshScreen();
  if (!page || !message.textWindowOpen || message.floatingWindow) return;
  pictures.bmpText->Draw(0, 0, *page);
  if (!reader.windowHidden) windowPicture.Draw(kWindowX, kWindowY, *pictures.bmpText);
}

void Engine::ReaderPass() {
  if (!reader.fastSkip) return;
  // A menu or a game screen wants the player.
  if (menus.menuMode != MenuMode::None || menus.inputMode != InputMode::Normal) {
    StopFastSkip();
    return;
  }
  timing.waitTicks = 0;
  if (timing.clickWait == ClickWait::None) return;
  sound_.VoicePlayer().Stop();
  ClickOnPicture();
}

void Engine::ReaderTick() {
  if (!reader.autoAdvance) return;
  if (timing.clickWait == ClickWait::None || menus.menuMode != MenuMode::None ||
      menus.inputMode != InputMode::Normal || backlog.Open() || reader.windowHidden) {
    reader.autoAdvanceSince = -1;
    return;
  }
  const int64_t now = platform_.Now();
  if (reader.autoAdvanceSince < 0 || sound_.VoicePlayer().Mode() == host::MediaMode::mpPlaying)
    reader.autoAdvanceSince = now;
  const int64_t pause =
      kAutoAdvanceBaseMs + int64_t{reader.pageCharacters} * 10 * reader.options.Get(ReaderOption::AutoAdvanceDelay);
  if (now - reader.autoAdvanceSince < pause) return;
  reader.autoAdvanceSince = -1;
  ClickOnPicture();
}

void Engine::WriteReadText() {
  // A script that loops over gameclr touches the file only when it read
  // something new.
  if (faults_.PassRunning() && reader.readText == reader.readTextStored) return;
  const std::string name =
      std::string(records.saveDir.data(), strnlen(records.saveDir.data(), records.saveDir.size())) +
      kReadTextName;
  // Two players of one folder merge in turn; the lock goes before a
  // message, which may wait for the player.
  std::optional<base::FolderLock> lock;
  lock.emplace(saveFolder_.Folder());
  const auto report = [&](const std::string& text) {
    lock.reset();
    platform_.ReportErrorOnce(text);
  };
  const std::optional<std::vector<uint8_t>> stored = saveFolder_.ReadUpTo(name, kReadTextMaxBytes + 1);
  bool damaged = false;
  if (!stored) {
    if (std::string fault = saveFolder_.ReadFault(name); !fault.empty()) {
      report("既読テキストの記録を読めません: " + fault);
      return;  // written over, it would lose every line it holds
    }
    reader.readTextStored = {};
  } else {
    formats::ReadText::Decoded decoded = formats::ReadText::Decode(*stored);
    reader.readText.Merge(decoded.record);
    reader.readTextStored = decoded.record;
    damaged = !decoded.fault.empty();
    if (damaged)
      report("既読テキストの記録が壊れています。読めない部分は作り直します: " + saveFolder_.Folder() + "/" + name +
             " (" + decoded.fault + ")");
  }
  if (!damaged && reader.readText == reader.readTextStored) return;  // nothing new to store
  if (!lock) lock.emplace(saveFolder_.Folder());
  if (std::string error = saveFolder_.Write(name, reader.readText.Encode()); !error.empty()) {
    // Only fast skip misses the record; the folder's own failures are the
    // seen record's and the saves' to say.
    if (!reader.writeFaultSaid)
      std::fprintf(stderr, "quenlow: the lines read cannot be stored: %s\n", error.c_str());
    reader.writeFaultSaid = true;
    return;
  }
  reader.readTextStored = reader.readText;
}

}  // namespace engine

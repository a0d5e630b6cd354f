#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/bmp_codec.h"
#include "platform/game_files.h"
#include "platform/headless/recording_player.h"

namespace platform {

// Enters itself in the platform's windows_ on construction and takes itself out on destruction, so
// FindWindow never returns a destroyed window. The destructor uses owner_, so the platform must
// outlive its windows.
class HeadlessWindow : public Window {
 public:
  HeadlessWindow(HeadlessPlatform& owner, WindowRole role) : Window(role), owner_(owner) {
    owner_.windows_.push_back(this);
  }
  ~HeadlessWindow() override { std::erase(owner_.windows_, this); }
  void Update() override {}
  void UpdateArea(const Rect&) override {}

 private:
  HeadlessPlatform& owner_;
};

namespace {

constexpr int64_t kDefaultUntilWaitMs = 600000;

// Words end at white space and there is no quoting, so a path with a space in it cannot be given
// as one word.
std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int ParseInt(const std::string& text, const char* what) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(std::string(what) + " must be an integer, not \"" + text + "\"");
  return value;
}

MouseButton ParseButton(const std::vector<std::string>& words, size_t index) {
  if (index >= words.size() || words[index] == "left") return MouseButton::mbLeft;
  if (words[index] == "right") return MouseButton::mbRight;
  if (words[index] == "middle") return MouseButton::mbMiddle;
  throw std::invalid_argument("unknown mouse button \"" + words[index] + "\" (left, right or middle)");
}

// The counts include the command word itself: "run MS" needs 2. Commands call this before indexing
// words, since it is what makes words[1] and later ones valid to read.
void RequireCount(const std::vector<std::string>& words, size_t least, size_t most, const char* usage) {
  if (words.size() < least || words.size() > most)
    throw std::invalid_argument(std::string("usage: ") + usage);
}

}  // namespace

// Only relative paths move under workingDir: with "/tmp/run", "a.bmp" becomes "/tmp/run/a.bmp",
// while "/a.bmp" and an empty path stay as they are.
std::string HeadlessPlatform::OutputPath(const std::string& path) const {
  return path.empty() || path[0] == '/' ? path : options_.workingDir + "/" + path;
}

// The base class is initialised before options_, so configDir is read before the options are moved
// from.
HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : Platform(options.configDir), options_(std::move(options)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<Window> HeadlessPlatform::CreateWindow(WindowRole role) {
  return std::make_unique<HeadlessWindow>(*this, role);
}

std::unique_ptr<MediaPlayer> HeadlessPlatform::CreateMediaPlayer(std::string channel) {
  return std::make_unique<RecordingPlayer>(*this, record_, std::move(channel));
}

void HeadlessPlatform::ShowMessageBox(std::string_view utf8) {
  record_.LogError(utf8);
  std::cerr << "quenlow: " << utf8 << '\n';
}

// Takes the answers in the order the open-dialog commands queued them, so the answer must be
// queued before the command that makes the engine ask. An empty queue gives the same result as a
// queued cancel.
std::optional<std::string> HeadlessPlatform::OpenFileDialog(std::string_view) {
  if (dialogAnswers_.empty()) return std::nullopt;
  auto answer = dialogAnswers_.front();
  dialogAnswers_.pop_front();
  return answer;
}

// Searches in order of creation, so the oldest living window of a role wins; nullptr when there is
// none.
Window* HeadlessPlatform::FindWindow(WindowRole role) const {
  for (HeadlessWindow* window : windows_)
    if (window->Role() == role) return window;
  return nullptr;
}

// A main window that does not exist counts as closed. RunScript and RunModal test this before each
// command, and that is why the commands may dereference FindWindow(WindowRole::Main) unchecked.
bool HeadlessPlatform::MainClosed() const {
  Window* main = FindWindow(WindowRole::Main);
  return !main || main->Closed();
}

// Catches up one tick per period: if nextTick_ is T and the clock has reached T plus two periods,
// the timer handler runs three times, unless the main window closes first. inTick_ makes a nested
// call, such as ProcessMessages from within the timer handler, return at once instead of starting
// a tick inside a tick.
void HeadlessPlatform::DispatchDueTicks() {
  if (inTick_) return;
  inTick_ = true;
  while (nextTick_ <= now_ && !MainClosed()) {
    nextTick_ += kTickMs;
    Dispatch(handlers_.timer);
  }
  inTick_ = false;
}

void HeadlessPlatform::ProcessMessages() { DispatchDueTicks(); }

// Idle passes start every 20 ms; a pass sleeps first and then runs the
// script, so the clock moves on inside it. A pass that would not end by the
// target is not started: the clock then waits out the rest.
void HeadlessPlatform::AdvanceBy(int64_t ms, bool untilWait) {
  const int64_t target = now_ + std::max<int64_t>(ms, 0);
  while (!MainClosed()) {
    DispatchDueTicks();
    if (untilWait && Probe() && Probe()->WaitsForPlayer()) return;
    if (now_ + kIdleMs > target) {
      now_ = std::max(now_, target);
      DispatchDueTicks();
      return;
    }
    int64_t before = now_;
    Dispatch(handlers_.idle);
    if (now_ == before) now_ += kIdleMs;  // an idle pass always takes its time
  }
}

void HeadlessPlatform::Mouse(Window& window, const std::vector<std::string>& words, size_t first) {
  const std::string& action = words[first];
  auto coordinate = [&](size_t index, const char* what) {
    if (index >= words.size()) throw std::invalid_argument(action + " needs X and Y");
    return ParseInt(words[index], what);
  };
  int x = coordinate(first + 1, "X"), y = coordinate(first + 2, "Y");
  bool hasButton = action != "move";
  if (words.size() > first + 3 + (hasButton ? 1 : 0))
    throw std::invalid_argument("too many words for " + action);
  MouseButton button = hasButton ? ParseButton(words, first + 3) : MouseButton::mbLeft;
  auto down = [&] {
    Dispatch([&] {
      if (window.mouse.down) window.mouse.down(button, x, y);
    });
  };
  auto up = [&] {
    Dispatch([&] {
      if (window.mouse.up) window.mouse.up(button, x, y);
    });
  };
  if (action == "down") {
    down();
  } else if (action == "up") {
    up();
  } else if (action == "move") {
    Dispatch([&] {
      if (window.mouse.move) window.mouse.move(x, y);
    });
  } else if (action == "click") {
    down();
    up();
  } else {
    throw std::invalid_argument("unknown mouse action \"" + action + "\"");
  }
}

void HeadlessPlatform::Shot(const std::vector<std::string>& words) {
  RequireCount(words, 2, 3, "shot FILE [image|screen|text|background|float|editor]");
  std::string which = words.size() == 3 ? words[2] : "image";
  static constexpr std::string_view kKinds[] = {"image", "screen", "text", "background", "float", "editor"};
  if (std::find(std::begin(kKinds), std::end(kKinds), which) == std::end(kKinds))
    throw std::invalid_argument("unknown shot source \"" + which + "\"");
  const Surface* source = Probe() ? Probe()->ShotSource(which) : nullptr;
  if (!source || source->Empty()) throw std::runtime_error("there is no " + which + " picture to shoot");
  auto bytes = WriteBmp24(*source);
  if (!WriteFileAtomic(OutputPath(words[1]), bytes)) throw std::runtime_error("cannot write " + words[1]);
}

void HeadlessPlatform::State(const std::vector<std::string>& words) {
  RequireCount(words, 2, 2, "state FILE");
  std::string json = Probe() ? Probe()->StateJson() : "{}";
  json += '\n';
  if (!WriteFileAtomic(OutputPath(words[1]),
                       std::span(reinterpret_cast<const uint8_t*>(json.data()), json.size())))
    throw std::runtime_error("cannot write " + words[1]);
}

void HeadlessPlatform::Execute(const std::vector<std::string>& words) {
  const std::string& command = words[0];
  if (command == "run") {
    RequireCount(words, 2, 2, "run MS");
    AdvanceBy(ParseInt(words[1], "MS"), false);
  } else if (command == "until-wait") {
    RequireCount(words, 1, 2, "until-wait [MS]");
    AdvanceBy(words.size() == 2 ? ParseInt(words[1], "MS") : kDefaultUntilWaitMs, true);
  } else if (command == "down" || command == "up" || command == "move" || command == "click") {
    Mouse(*FindWindow(WindowRole::Main), words, 0);
  } else if (command == "float") {
    Window* floating = FindWindow(WindowRole::FloatingText);
    if (!floating || !floating->Visible()) throw std::runtime_error("the floating text window is not shown");
    if (words.size() < 2 || words[1] == "click") throw std::invalid_argument("usage: float down|move|up X Y");
    Mouse(*floating, words, 1);
  } else if (command == "settings") {
    throw std::runtime_error("the settings dialog is not part of this build yet");
  } else if (command == "editor") {
    throw std::runtime_error("the variable editor is not part of this build yet");
  } else if (command == "open-dialog") {
    RequireCount(words, 2, 2, "open-dialog PATH|cancel");
    dialogAnswers_.push_back(words[1] == "cancel" ? std::nullopt : std::optional<std::string>(words[1]));
  } else if (command == "shot") {
    Shot(words);
  } else if (command == "state") {
    State(words);
  } else if (command == "quit") {
    RequireCount(words, 1, 1, "quit");
    FindWindow(WindowRole::Main)->Close();
  } else {
    throw std::invalid_argument("unknown command \"" + command + "\"");
  }
}

int HeadlessPlatform::RunScript(std::istream& in, const std::string& sourceName) {
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    try {
      Execute(words);
    } catch (const std::exception& error) {
      std::cerr << sourceName << ":" << number << ": " << words[0] << ": " << error.what() << '\n';
      return 1;
    }
    if (MainClosed()) return 0;
  }
  return 0;
}

// The handlers must be stored before any command runs, since the clock commands dispatch the timer
// and idle handlers from this copy.
void HeadlessPlatform::Start(const LoopHandlers& handlers) {
  handlers_ = handlers;
  if (Window* main = FindWindow(WindowRole::Main)) main->Show();
}

int HeadlessPlatform::Run(const LoopHandlers& handlers) {
  Start(handlers);
  // "-" reads the commands from standard input and also stands as the source name in error
  // messages. A script file that cannot be opened gives 1, the same as a failed command.
  if (options_.eventsPath == "-") return RunScript(std::cin, "-");
  std::ifstream in(options_.eventsPath);
  if (!in) {
    std::cerr << "quenlow: cannot read the event script " << options_.eventsPath << '\n';
    return 1;
  }
  return RunScript(in, options_.eventsPath);
}

}  // namespace platform

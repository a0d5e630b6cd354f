#include "host/headless/headless_platform.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>

#include "base/file_io.h"
#include "base/game_files.h"
#include "host/headless/recording_player.h"
#include "render/bmp_codec.h"

namespace host::headless {

class HeadlessWindow : public Window {
 public:
  HeadlessWindow(HeadlessPlatform& owner, WindowRole role) : Window(role), owner_(owner) {
    owner_.windows_.push_back(this);
  }
  ~HeadlessWindow() override { std::erase(owner_.windows_, this); }
  void Update() override {}
  void UpdateArea(const render::Rect&) override {}

 private:
  HeadlessPlatform& owner_;
};

namespace {

constexpr int64_t kDefaultUntilWaitMs = 600000;
// No command needs a longer line; a longer one is no event script.
constexpr size_t kMaxLineBytes = 65536;
// A word of the script as a message shows it: long ones cut, control bytes
// (a zero byte too) written as \xNN.
constexpr size_t kShownBytes = 40;

std::string Shown(std::string_view word) {
  std::string shown;
  for (const char c : word.substr(0, kShownBytes)) {
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
      shown += escape;
    } else {
      shown += c;
    }
  }
  if (word.size() > kShownBytes) shown += "... (" + std::to_string(word.size()) + " bytes)";
  return shown;
}

std::string Quoted(std::string_view word) { return "\"" + Shown(word) + "\""; }

// The next line of `in` without its line end; false at the end, and also for
// a line longer than any command, with `tooLong` set.
bool ReadLine(std::istream& in, std::string& line, bool& tooLong) {
  line.clear();
  for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
    if (c == '\n') return true;
    if (line.size() == kMaxLineBytes) {
      tooLong = true;
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
  return !line.empty();
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words;
}

int ParseInt(const std::string& text, const char* what) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range && end == text.data() + text.size())
    throw std::invalid_argument(std::string(what) + " " + Quoted(text) + " is out of range (" +
                                std::to_string(std::numeric_limits<int>::min()) + " to " +
                                std::to_string(std::numeric_limits<int>::max()) + ")");
  if (error != std::errc() || end != text.data() + text.size())
    throw std::invalid_argument(std::string(what) + " must be an integer, not " + Quoted(text));
  return value;
}

MouseButton ParseButton(const std::vector<std::string>& words, size_t index) {
  if (index >= words.size() || words[index] == "left") return MouseButton::mbLeft;
  if (words[index] == "right") return MouseButton::mbRight;
  if (words[index] == "middle") return MouseButton::mbMiddle;
  throw std::invalid_argument("unknown mouse button " + Quoted(words[index]) + " (left, right or middle)");
}

// The key names of `key`, compared without regard to case.
std::optional<Key> ParseKey(const std::string& name) {
  static constexpr std::pair<std::string_view, Key> kNames[] = {
      {"enter", Key::Enter},       {"space", Key::Space}, {"escape", Key::Escape},
      {"ctrl", Key::Control},      {"f12", Key::F12},     {"pageup", Key::PageUp},
      {"pagedown", Key::PageDown}, {"up", Key::Up},       {"down", Key::Down},
      {"a", Key::A},               {"h", Key::H},         {"f1", Key::F1},
      {"tab", Key::Tab}};
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const auto& [word, key] : kNames)
    if (lower == word) return key;
  return std::nullopt;
}

void RequireCount(const std::vector<std::string>& words, size_t least, size_t most, const char* usage) {
  if (words.size() < least || words.size() > most)
    throw std::invalid_argument(std::string("usage: ") + usage);
}

}  // namespace

std::string HeadlessPlatform::OutputPath(const std::string& path) const {
  return path.empty() || path[0] == '/' ? path : options_.workingDir + "/" + path;
}

HeadlessPlatform::HeadlessPlatform(HeadlessOptions options)
    : Platform(options.configDir), options_(std::move(options)) {}

HeadlessPlatform::~HeadlessPlatform() = default;

std::unique_ptr<Window> HeadlessPlatform::CreateWindow(WindowRole role) {
  return std::make_unique<HeadlessWindow>(*this, role);
}

std::unique_ptr<MediaPlayer> HeadlessPlatform::CreateMediaPlayer(std::string channel) {
  return std::make_unique<RecordingPlayer>(*this, record_, std::move(channel));
}

// The line on standard error, written by ReportError, is all a headless run
// shows; the harness lists the message with the errors.
void HeadlessPlatform::ShowMessageBox(std::string_view utf8) { record_.LogError(utf8); }

void HeadlessPlatform::ReportDataFault(std::string_view utf8) { ReportError(utf8); }

std::optional<std::string> HeadlessPlatform::OpenFileDialog(std::string_view, const FileDialogTexts& texts) {
  dialogTexts_ = texts;
  if (dialogAnswers_.empty()) return std::nullopt;
  auto answer = dialogAnswers_.front();
  dialogAnswers_.pop_front();
  return answer;
}

Window* HeadlessPlatform::FindWindow(WindowRole role) const {
  for (HeadlessWindow* window : windows_)
    if (window->Role() == role) return window;
  return nullptr;
}

bool HeadlessPlatform::MainClosed() const {
  Window* main = FindWindow(WindowRole::Main);
  return !main || main->Closed();
}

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
    // A script that loops without waiting would never wait for the player.
    if (untilWait && Probe() && Probe()->PassRanAway()) {
      DispatchDueTicks();
      return;
    }
  }
}

// While a dialog is modal, the other windows take no mouse input: the
// events are dropped as the desktop drops them.
bool HeadlessPlatform::TakesMouse(const Window& window) const { return !modal_ || &window == modal_; }

void HeadlessPlatform::Press(Window& window, MouseButton button, bool down, int x, int y) {
  if (!TakesMouse(window)) return;
  Dispatch([&] {
    auto& handler = down ? window.mouse.down : window.mouse.up;
    if (handler) handler(button, x, y);
  });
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
    throw std::invalid_argument("too many words for " + Quoted(action));
  MouseButton button = hasButton ? ParseButton(words, first + 3) : MouseButton::mbLeft;
  if (window.Role() == WindowRole::Main) {
    pointerX_ = x;
    pointerY_ = y;
  }
  if (action == "down" || action == "up") {
    Press(window, button, action == "down", x, y);
  } else if (action == "move") {
    if (!TakesMouse(window)) return;
    Dispatch([&] {
      if (window.mouse.move) window.mouse.move(x, y);
    });
  } else if (action == "click") {
    Press(window, button, true, x, y);
    Press(window, button, false, x, y);
  } else {
    throw std::invalid_argument("unknown mouse action " + Quoted(action));
  }
}

// A left click in the middle of a named control's item, as a player makes it.
void HeadlessPlatform::ClickItem(Window& window, const std::string& name, const std::string& item) {
  int index = ParseInt(item, "ITEM");
  auto rect = window.findItem ? window.findItem(name, index) : std::nullopt;
  if (!rect) throw std::invalid_argument("there is no item " + item + " of " + name);
  int x = (rect->left + rect->right) / 2, y = (rect->top + rect->bottom) / 2;
  Press(window, MouseButton::mbLeft, true, x, y);
  Press(window, MouseButton::mbLeft, false, x, y);
}

void HeadlessPlatform::DialogCommand(const std::vector<std::string>& words, const DialogWords& dialog) {
  const std::string& command = dialog.command;
  const std::string usage = command + " " + dialog.control + " ITEM | " + command + " close";
  RequireCount(words, 2, 3, usage.c_str());
  Window* window = FindWindow(dialog.role);
  if (!window || !window->Visible()) throw std::runtime_error(dialog.what + " is not open");
  if (words[1] == "close") {
    RequireCount(words, 2, 2, (command + " close").c_str());
    Dispatch([window] { window->Close(); });
    return;
  }
  RequireCount(words, 3, 3, usage.c_str());
  ClickItem(*window, words[1], words[2]);
}

void HeadlessPlatform::KeyCommand(const std::vector<std::string>& words) {
  RequireCount(words, 2, 3, "key enter|space|escape|ctrl|f12|pageup|pagedown|up|down|a|h|f1|tab [down|up]");
  const std::optional<Key> key = ParseKey(words[1]);
  if (!key)
    throw std::invalid_argument("unknown key \"" + words[1] +
                                "\" (enter, space, escape, ctrl, f12, pageup, pagedown, up, down, a, h, f1 or tab)");
  // Without a word after the name the key goes down and up again.
  const bool down = words.size() == 2 || words[2] == "down", up = words.size() == 2 || words[2] == "up";
  if (!down && !up) throw std::invalid_argument("a key goes down or up, not \"" + words[2] + "\"");
  Window& main = *FindWindow(WindowRole::Main);
  if (!TakesMouse(main)) return;  // a modal dialog takes no key either
  auto send = [&](const std::function<void(Key, int, int)>& handler) {
    Dispatch([&] {
      if (handler) handler(*key, pointerX_, pointerY_);
    });
  };
  if (down) send(main.keys.down);
  if (up) send(main.keys.up);
}

void HeadlessPlatform::Wheel(const std::vector<std::string>& words) {
  RequireCount(words, 4, 4, "wheel up|down X Y");
  if (words[1] != "up" && words[1] != "down")
    throw std::invalid_argument("unknown wheel direction \"" + words[1] + "\" (up or down)");
  const int steps = words[1] == "up" ? 1 : -1;
  const int x = ParseInt(words[2], "X"), y = ParseInt(words[3], "Y");
  Window& main = *FindWindow(WindowRole::Main);
  if (!TakesMouse(main)) return;  // a modal dialog holds the mouse
  Dispatch([&] {
    if (main.mouse.wheel) main.mouse.wheel(steps, x, y);
  });
}

// The variable editor's controls: "View" and "x100" are RadioGroup2 and
// RadioGroup1, "refresh" is Button1 and the grid picture windowPicture.
void HeadlessPlatform::Editor(const std::vector<std::string>& words) {
  constexpr const char* kUsage = "editor view|page ITEM | editor refresh | editor click X Y | editor close";
  RequireCount(words, 2, 4, kUsage);
  Window* editor = FindWindow(WindowRole::VariableEditor);
  if (!editor || !editor->Visible()) throw std::runtime_error("the variable editor is not open");
  const std::string& action = words[1];
  if (action == "view" || action == "page") {
    RequireCount(words, 3, 3, "editor view|page ITEM");
    ClickItem(*editor, action == "view" ? "RadioGroup2" : "RadioGroup1", words[2]);
  } else if (action == "refresh") {
    RequireCount(words, 2, 2, "editor refresh");
    ClickItem(*editor, "Button1", "0");
  } else if (action == "click") {
    RequireCount(words, 4, 4, "editor click X Y");
    const int x = ParseInt(words[2], "X"), y = ParseInt(words[3], "Y");
    auto grid = editor->findItem ? editor->findItem("Image1", 0) : std::nullopt;
    if (!grid) throw std::runtime_error("the variable editor has no grid");
    if (x < 0 || y < 0 || x >= grid->Width() || y >= grid->Height())
      throw std::invalid_argument("the grid picture is " + std::to_string(grid->Width()) + "x" +
                                  std::to_string(grid->Height()) + ", so " + words[2] + " " + words[3] +
                                  " lies outside it");
    Press(*editor, MouseButton::mbLeft, true, grid->left + x, grid->top + y);
    Press(*editor, MouseButton::mbLeft, false, grid->left + x, grid->top + y);
  } else if (action == "close") {
    RequireCount(words, 2, 2, "editor close");
    Dispatch([editor] { editor->Close(); });
  } else {
    throw std::invalid_argument(std::string("usage: ") + kUsage);
  }
}

void HeadlessPlatform::Shot(const std::vector<std::string>& words) {
  RequireCount(words, 2, 3, "shot FILE [image|screen|text|background|float|editor|settings|options]");
  std::string which = words.size() == 3 ? words[2] : "image";
  static constexpr std::string_view kKinds[] = {"image", "screen", "text",    "background",
                                                "float", "editor", "settings", "options"};
  if (std::find(std::begin(kKinds), std::end(kKinds), which) == std::end(kKinds))
    throw std::invalid_argument("unknown shot source " + Quoted(which));
  const render::Surface* source = Probe() ? Probe()->ShotSource(which) : nullptr;
  if (!source || source->Empty()) throw std::runtime_error("there is no " + which + " picture to shoot");
  std::error_code error;
  if (!base::WriteFileAtomically(OutputPath(words[1]), render::WriteBmp24(*source), error))
    throw std::runtime_error("cannot write " + Quoted(words[1]) + ": " + error.message());
}

void HeadlessPlatform::State(const std::vector<std::string>& words) {
  RequireCount(words, 2, 2, "state FILE");
  std::string json = Probe() ? Probe()->StateJson() : "{}";
  json += '\n';
  std::error_code error;
  if (!base::WriteFileAtomically(OutputPath(words[1]), base::BytesOf(json), error))
    throw std::runtime_error("cannot write " + Quoted(words[1]) + ": " + error.message());
}

namespace {

// The milliseconds of a run or an until-wait: from 0 to an hour of the
// virtual clock, which takes a fraction of a second; more would keep a
// test busy for minutes, and time does not run backwards.
int ParseSpan(const std::string& text) {
  constexpr int kLongest = 3'600'000;
  const int ms = ParseInt(text, "MS");
  if (ms < 0 || ms > kLongest)
    throw std::invalid_argument("MS " + Quoted(text) + " is outside 0 to " + std::to_string(kLongest) +
                                " (an hour)");
  return ms;
}

}  // namespace

void HeadlessPlatform::Execute(const std::vector<std::string>& words) {
  const std::string& command = words[0];
  if (command == "run") {
    RequireCount(words, 2, 2, "run MS");
    AdvanceBy(ParseSpan(words[1]), false);
  } else if (command == "until-wait") {
    RequireCount(words, 1, 2, "until-wait [MS]");
    AdvanceBy(words.size() == 2 ? ParseSpan(words[1]) : kDefaultUntilWaitMs, true);
  } else if (command == "down" || command == "up" || command == "move" || command == "click") {
    Mouse(*FindWindow(WindowRole::Main), words, 0);
  } else if (command == "key") {
    KeyCommand(words);
  } else if (command == "wheel") {
    Wheel(words);
  } else if (command == "float") {
    Window* floating = FindWindow(WindowRole::FloatingText);
    if (!floating || !floating->Visible()) throw std::runtime_error("the floating text window is not shown");
    if (words.size() < 2 || words[1] == "click") throw std::invalid_argument("usage: float down|move|up X Y");
    Mouse(*floating, words, 1);
  } else if (command == "settings") {
    DialogCommand(words, {WindowRole::Settings, "settings", "GROUP", "the settings dialog"});
  } else if (command == "options") {
    DialogCommand(words, {WindowRole::Options, "options", "NAME", "the options window"});
  } else if (command == "editor") {
    Editor(words);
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
    throw std::invalid_argument("unknown command");
  }
}

bool HeadlessPlatform::RunNextCommand() {
  if (!input_.in || failed_) return false;
  std::string line;
  bool tooLong = false;
  while (ReadLine(*input_.in, line, tooLong)) {
    ++input_.lineNumber;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto words = SplitWords(line);
    if (words.empty() || words[0][0] == '#') continue;
    try {
      Execute(words);
    } catch (const std::exception& error) {
      std::cerr << input_.sourceName << ":" << input_.lineNumber << ": " << Shown(words[0]) << ": "
                << error.what() << '\n';
      failed_ = true;
      return false;
    }
    return true;
  }
  if (tooLong) {
    std::cerr << input_.sourceName << ":" << input_.lineNumber + 1 << ": the line is longer than "
              << kMaxLineBytes << " bytes, longer than any command\n";
    failed_ = true;
  }
  return false;
}

int HeadlessPlatform::RunScript(std::istream& in, const std::string& sourceName) {
  Input outer = input_;
  input_ = {&in, sourceName, 0};
  failed_ = false;
  while (!MainClosed() && RunNextCommand()) {
  }
  input_ = outer;
  return failed_ ? 1 : 0;
}

void HeadlessPlatform::RunModal(Window& window) {
  Window* outer = modal_;
  modal_ = &window;
  window.Show();
  while (window.Visible() && !MainClosed() && RunNextCommand()) {
  }
  modal_ = outer;
}

void HeadlessPlatform::Start(const LoopHandlers& handlers) {
  handlers_ = handlers;
  if (Window* main = FindWindow(WindowRole::Main)) main->Show();
}

int HeadlessPlatform::Run(const LoopHandlers& handlers) {
  Start(handlers);
  if (options_.eventsPath == "-") return RunScript(std::cin, "-");
  std::ifstream in(options_.eventsPath);
  if (!in) {
    std::cerr << "quenlow: cannot read the event script " << options_.eventsPath << '\n';
    return 1;
  }
  return RunScript(in, options_.eventsPath);
}

}  // namespace host::headless

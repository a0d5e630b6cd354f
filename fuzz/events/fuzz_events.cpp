// Any text as a headless event script, on a small game that opens every
// screen the engine has: the message window, the choice, system and slot
// menus, the move menu and the floor map, a gallery, full-screen text and,
// with the floating window set, the floating text window.
#include <charconv>
#include <cstdint>
#include <sstream>
#include <string>

#include "../support/fuzz_engine.h"
#include "base/code_page.h"
#include "render/text_render.h"

namespace {

constexpr const char* kMain = R"(*gra S00F,0
:TOP
はじめの文です。▼
*select 4
動く
見る
読む
全画面
:CASE1
*move
:CASE2
*view 1
:CASE3
*load
:CASE4
*mode 1
▽
全画面の文です。▼
*mode
*gra S000,3
▽
:end
*go TOP
)";

// Scripts in UTF-8, stored in Shift-JIS.
std::vector<uint8_t> GameArchive() {
  formats::ArchiveContents contents;
  for (const auto& [name, text] : {std::pair{"main", std::string(kMain)},
                                   {"IVE", "*chain main\n"},
                                   {"KAI", "*chain main\n"},
                                   {"LOAD", "*chain main\n"},
                                   {"SAVE", "*chain main\n"},
                                   {"messys", "message▼\n:\n"}}) {
    formats::ArchiveScript script{name};
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
      const std::string sjis = base::Utf8ToSjis(line);
      script.text.insert(script.text.end(), sjis.begin(), sjis.end());
      script.text.push_back(0);
    }
    contents.scripts.push_back(std::move(script));
  }
  return formats::BuildArchive(contents).file;
}

// The script as given, but with at most `budget` ms of virtual time in all:
// an hour of waiting is no fault, only slow to fuzz.
std::string WithinBudget(std::string_view text, int64_t budget) {
  std::string out;
  std::istringstream in{std::string(text)};
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line);
    std::string command, number, rest;
    words >> command >> number;
    std::getline(words, rest);
    if (command == "run" || command == "until-wait") {
      int64_t ms = 0;
      const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), ms);
      if (number.empty() || (error == std::errc() && end == number.data() + number.size())) {
        ms = std::clamp<int64_t>(number.empty() ? budget : ms, 0, budget);
        budget -= ms;
        line = command + " " + std::to_string(ms) + rest;
      }
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view text = fuzzfiles::TextOf({data + 1, size - 1});
  // Shots and states go into the game folder, nowhere else.
  if (text.find('/') != std::string_view::npos) return 0;
  static const std::vector<uint8_t> archive = GameArchive();
  const std::string game = fuzzfiles::FreshFolder("game");
  fuzzfiles::WriteFile(game + "/mg_data.stf", archive);
  if (data[0] & 1) {
    std::filesystem::create_directories(game + "/config");
    fuzzfiles::WriteFile(game + "/config/settings.ini",
                         base::BytesOf("[Software\\Quenlow\\Tarvis]\nTextWind=1\n"));
  }
  fuzzfiles::PlayHeadless(game, WithinBudget(text, 60000));
  return 0;
}

// The line interpreter: one pass reads and runs script lines until
// something must wait, a command ends the pass, or a character is shown with
// a delay.
#include <algorithm>
#include <array>
#include <cstring>

#include "engine/command_table.h"
#include "engine/engine.h"
#include "formats/archive_names.h"

namespace engine {

int32_t ReadNumber(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  uint32_t value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
    value = value * 10u + uint32_t(text[i] - '0');
  return static_cast<int32_t>(negative ? 0u - value : value);
}

std::optional<std::string_view> FlagJumpLabel(std::string_view argument, size_t lastBlank) {
  for (size_t j = 1; j <= lastBlank && j < argument.size(); ++j)
    if (argument[j] == ' ') return argument.substr(j + 1);
  return std::nullopt;
}

namespace {

bool JumpIfFlag(Engine& e, std::string_view argument, bool wanted, size_t lastBlank) {
  if ((e.TestFlag(ReadNumber(argument)) != 0) != wanted) return true;
  const std::optional<std::string_view> label = FlagJumpLabel(argument, lastBlank);
  if (!label) return true;
  e.JumpToLabel(*label);
  return false;
}

bool Gra(Engine& e, std::string_view a) { return e.LoadPicture(a), true; }
bool Music(Engine& e, std::string_view a) { return e.PlayMusic(ReadNumber(a)), true; }
bool Voice(Engine& e, std::string_view a) { return e.PlayScriptVoice(a), true; }

bool Go(Engine& e, std::string_view a) {
  e.script.caseState = engine::script::CaseState::None;
  e.JumpToLabel(a);
  return true;
}

bool Clrb(Engine& e, std::string_view) {
  e.pictures.overlayVisible = 0;
  e.RefreshScreen();
  return true;
}

bool FlagOn(Engine& e, std::string_view a) { return e.SetFlag(ReadNumber(a)), true; }
bool FlagOff(Engine& e, std::string_view a) { return e.ClearFlag(ReadNumber(a)), true; }

bool Select(Engine& e, std::string_view a) {
  e.PlayVoice("90022");
  e.script.needLine = 1;
  e.menus.menuItemCount = ReadNumber(a);
  e.DrawChoiceMenu(0);
  return false;
}

bool Chain(Engine& e, std::string_view a) {
  e.ResetPresentation();
  if (!e.LoadScript(a)) e.ReportDataFault("chain: " + e.LoadFault() + "; the script goes on");
  return false;
}

bool IfOn(Engine& e, std::string_view a) { return JumpIfFlag(e, a, true, kIfOnLastBlank); }
bool IfOff(Engine& e, std::string_view a) { return JumpIfFlag(e, a, false, kIfOffLastBlank); }

bool Calc(Engine& e, std::string_view a) { return e.RunCalc(a), true; }

bool If(Engine& e, std::string_view a) {
  // The result counts from the start of the line; the argument starts at 4.
  int r = e.EvaluateCondition(a);
  if (r >= 4 && static_cast<size_t>(r - 4) <= a.size()) e.JumpToLabel(a.substr(static_cast<size_t>(r - 4)));
  return false;
}

bool Mess(Engine& e, std::string_view a) {
  e.CallSystemEntry(ReadNumber(a));
  return false;
}

bool Call(Engine& e, std::string_view a) {
  e.SaveCaller();
  if (!e.LoadScript(a)) {
    e.ReportDataFault("call: " + e.LoadFault() + "; the script goes on");
    return true;
  }
  e.script.inCall = 1;
  return false;
}

bool End(Engine& e, std::string_view) {
  if (e.script.inCall != 1) return true;
  e.ReturnFromCall();
  if (e.viewer.viewerKind == engine::screens::ViewerKind::SceneList) {  // back to the scene viewer
    e.LoadPicture("A531,1");
    e.menus.inputMode = engine::menus::InputMode::Viewer;
  }
  return false;
}

bool Mode(Engine& e, std::string_view a) {
  e.script.novelMode = ReadNumber(a);
  e.pictures.bmpText->font.name = "ＭＳ 明朝";
  e.script.needLine = 1;
  return false;
}

bool Load(Engine& e, std::string_view) {
  e.OpenSlotMenu(0);
  return false;
}

bool GameInit(Engine& e, std::string_view) {
  e.banks.flagBits.fill(0);
  e.banks.vVars.fill(0);
  e.banks.sVars.fill(0);
  e.banks.vVars[777] = e.records.clearCount;
  return true;
}

bool Grb(Engine& e, std::string_view a) {
  e.pictures.overlayPending = 1;
  e.LoadPicture(a);
  return true;
}

bool Move(Engine& e, std::string_view) {
  e.ShowMoveMenu();
  return false;
}

bool Special(Engine& e, std::string_view a) { return e.RunSpecial(a), true; }

bool GameClr(Engine& e, std::string_view) {
  e.records.clearCount = static_cast<int8_t>((e.ReadSetting("Clear") != 0 ? 1 : 0) + 1);
  e.WriteSetting("Clear", e.records.clearCount);
  e.banks.vVars[777] = e.records.clearCount;
  e.WriteSeenRecord();
  return true;
}

bool View(Engine& e, std::string_view a) {
  e.OpenViewer(ReadNumber(a));
  return false;
}

constexpr std::array<Command, 24> kCommands{{
    {"gra ", 5, Pass::GoesOn, Gra},
    {"music ", 7, Pass::GoesOn, Music},
    {"voice ", 7, Pass::GoesOn, Voice},
    {"go ", 4, Pass::GoesOn, Go},
    {"clrb", -1, Pass::GoesOn, Clrb},
    {"flag_on ", 9, Pass::GoesOn, FlagOn},
    {"flag_off ", 10, Pass::GoesOn, FlagOff},
    {"select ", 8, Pass::Ends, Select},
    {"chain ", 7, Pass::Ends, Chain},
    {"if_on ", 7, Pass::Decides, IfOn},
    {"if_off ", 8, Pass::Decides, IfOff},
    {"calc ", 6, Pass::GoesOn, Calc},
    {"if ", 4, Pass::Ends, If},
    {"mess ", 6, Pass::Ends, Mess},
    {"call ", 6, Pass::Decides, Call},
    {"end", -1, Pass::Decides, End},
    {"mode ", 6, Pass::Ends, Mode},
    {"load", -1, Pass::Ends, Load},
    {"gameinit", -1, Pass::GoesOn, GameInit},
    {"grb ", 5, Pass::GoesOn, Grb},
    {"move", -1, Pass::Ends, Move},
    {"special ", 9, Pass::GoesOn, Special},
    {"gameclr", -1, Pass::GoesOn, GameClr},
    {"view", 6, Pass::Ends, View},
}};

}  // namespace

std::span<const Command> CommandTable() { return kCommands; }

const Command* FindCommand(std::string_view line) {
  if (line.empty()) return nullptr;
  std::string_view words = line.substr(1);
  for (const Command& command : kCommands)
    if (formats::StartsWithIgnoringLetterCase(words, command.word)) return &command;
  return nullptr;
}

namespace {

// No script of a real game runs near this many lines before it waits; only
// a loop that never waits reaches it.
constexpr int kLinesPerPass = 10000;

std::string_view LineOf(const std::array<uint8_t, engine::script::kLineBufferSize>& buffer) {
  const char* text = reinterpret_cast<const char*>(buffer.data());
  return std::string_view(text, strnlen(text, buffer.size()));
}

}  // namespace

bool Engine::ReadLine() {
  if (script.scriptPos >= script.scriptLength) return false;
  // A line longer than the line buffer is cut to 255 bytes and the rest of it
  // is skipped; a last line without its zero byte ends at the data's end.
  const auto* begin = script.scriptBuffer.data() + script.scriptPos;
  const auto* end = script.scriptBuffer.data() + script.scriptLength;
  const auto* found = static_cast<const uint8_t*>(std::memchr(begin, 0, static_cast<size_t>(end - begin)));
  const auto* zero = found ? found : end;
  lineStart_ = script.scriptPos;
  size_t length = std::min<size_t>(static_cast<size_t>(zero - begin), engine::script::kLineBufferSize - 1);
  std::copy_n(begin, length, script.lineBuffer.begin());
  // A text line with a translation reads as the translated line; the
  // script's own bytes stay as they are, so labels and positions do too.
  if (const std::string* shown = TranslatedLine(script.scriptPos)) {
    length = std::min<size_t>(shown->size(), engine::script::kLineBufferSize - 1);
    std::copy_n(shown->begin(), length, script.lineBuffer.begin());
  }
  script.lineBuffer[length] = 0;
  script.scriptPos = static_cast<int32_t>(std::min(zero + 1, end) - script.scriptBuffer.data());
  return true;
}

namespace {

// A label line: the end of a running choice branch, and the way back from a
// message sub-script.
void RunLabelLine(Engine& e, std::string_view line) {
  if (e.script.caseState == engine::script::CaseState::ChoiceBranch) {
    if (!formats::StartsWithIgnoringLetterCase(line.substr(1), "end")) {
      int p = e.FindLabelAfter("end");
      if (p != -1) e.script.scriptPos = p;
    }
    e.script.caseState = engine::script::CaseState::None;
  }
  if (e.script.inSubScript == 1) {
    engine::script::CopyScript(e.script.subSaveBuffer, e.script.subSaveLength, e.script.scriptBuffer);
    e.script.scriptPos = e.script.subSavePos;
    e.script.scriptLength = e.script.subSaveLength;
    e.script.overlay = e.script.subSaveOverlay;
    e.script.inSubScript = 0;
  }
  e.script.needLine = 1;
}

// Runs the line in lineBuffer; returns whether the pass goes on.
bool RunLine(Engine& e) {
  std::string_view line = LineOf(e.script.lineBuffer);
  if (line.empty()) {
    ++e.message.textRow;  // an empty row in the message window
    return true;
  }
  switch (line[0]) {
    case ':':
      RunLabelLine(e, line);
      return true;
    case ';':
      return true;
    case '*': {
      const engine::Command* command = engine::FindCommand(line);
      if (!command) return true;
      // An argument that would start past the line's end is empty.
      std::string_view argument = command->argument < 0
                                      ? std::string_view()
                                      : line.substr(std::min<size_t>(command->argument, line.size()));
      bool goesOn = command->run(e, argument);
      return command->pass == engine::Pass::Decides ? goesOn : command->pass == engine::Pass::GoesOn;
    }
    default:
      e.script.needLine = 0;
      return true;
  }
}

}  // namespace

void Engine::RunScript() {
  PassScope pass(*this);
  passRanAway_ = false;
  if (script.novelMode != 0) {
    RunNovelMode();
    return;
  }
  for (int lines = 0;;) {
    if (script.needLine) {
      // A script that jumps back without ever waiting would otherwise hold
      // the pass for good and the window would stop answering; the pass
      // ends here and the next idle pass goes on with the same line.
      if (++lines > kLinesPerPass) {
        passRanAway_ = true;
        ReportDataFault(std::to_string(kLinesPerPass) +
                        " lines ran without a wait for the player; the script loops on in the next pass");
        return;
      }
      script.linePos = 0;
      if (!ReadLine()) {
        // The end of the script data; a called script returns first.
        if (script.inCall == 1) ReturnFromCall();
        script.scriptActive = 0;
        return;
      }
      if (!RunLine(*this)) return;
      if (script.needLine) continue;
    }
    if (!RunTextStep()) return;
  }
}

}  // namespace engine

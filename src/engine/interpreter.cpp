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

Pass JumpIfFlag(Engine& e, std::string_view argument, bool wanted, size_t lastBlank) {
  if (e.TestFlag(ReadNumber(argument)) != wanted) return Pass::GoesOn;
  const std::optional<std::string_view> label = FlagJumpLabel(argument, lastBlank);
  if (!label) return Pass::GoesOn;
  e.JumpToLabel(*label);
  return Pass::Ends;
}

Pass Gra(Engine& e, std::string_view a) { return e.LoadPicture(a), Pass::GoesOn; }
Pass Music(Engine& e, std::string_view a) { return e.Sound().PlayMusic(ReadNumber(a)), Pass::GoesOn; }
Pass Voice(Engine& e, std::string_view a) { return e.PlayScriptVoice(a), Pass::GoesOn; }

Pass Go(Engine& e, std::string_view a) {
  e.script.caseState = engine::script::CaseState::None;
  e.JumpToLabel(a);
  return Pass::GoesOn;
}

Pass Clrb(Engine& e, std::string_view) {
  e.pictures.overlayVisible = 0;
  e.RefreshScreen();
  return Pass::GoesOn;
}

Pass FlagOn(Engine& e, std::string_view a) { return e.SetFlag(ReadNumber(a)), Pass::GoesOn; }
Pass FlagOff(Engine& e, std::string_view a) { return e.ClearFlag(ReadNumber(a)), Pass::GoesOn; }

Pass Select(Engine& e, std::string_view a) {
  e.Sound().PlayVoice("90022");
  e.script.needLine = true;
  e.menus.menuItemCount = ReadNumber(a);
  e.DrawChoiceMenu(0);
  return Pass::Ends;
}

Pass Chain(Engine& e, std::string_view a) {
  e.ResetPresentation();
  if (!e.LoadScript(a)) e.Faults().Report("chain: " + e.LoadFault() + "; the script goes on");
  return Pass::Ends;
}

Pass IfOn(Engine& e, std::string_view a) { return JumpIfFlag(e, a, true, kIfOnLastBlank); }
Pass IfOff(Engine& e, std::string_view a) { return JumpIfFlag(e, a, false, kIfOffLastBlank); }

Pass Calc(Engine& e, std::string_view a) { return e.RunCalc(a), Pass::GoesOn; }

// Where the argument of "*if " starts in its line.
constexpr int kIfArgumentStart = 4;

Pass If(Engine& e, std::string_view a) {
  // The condition gives its label's offset from the start of the line, not
  // of the argument.
  const int labelStart = e.EvaluateCondition(a) - kIfArgumentStart;
  if (labelStart >= 0 && static_cast<size_t>(labelStart) <= a.size())
    e.JumpToLabel(a.substr(static_cast<size_t>(labelStart)));
  return Pass::Ends;
}

Pass Mess(Engine& e, std::string_view a) {
  e.CallSystemEntry(ReadNumber(a));
  return Pass::Ends;
}

Pass Call(Engine& e, std::string_view a) {
  e.SaveCaller();
  if (!e.LoadScript(a)) {
    e.Faults().Report("call: " + e.LoadFault() + "; the script goes on");
    return Pass::GoesOn;
  }
  e.script.inCall = 1;
  return Pass::Ends;
}

Pass End(Engine& e, std::string_view) {
  if (e.script.inCall != 1) return Pass::GoesOn;
  e.ReturnFromCall();
  if (e.viewer.viewerKind == engine::screens::ViewerKind::SceneList) {  // back to the scene viewer
    e.LoadPicture("A531,1");
    e.menus.inputMode = engine::menus::InputMode::Viewer;
  }
  return Pass::Ends;
}

Pass Mode(Engine& e, std::string_view a) {
  e.script.novelMode = ReadNumber(a);
  e.pictures.bmpText->font.name = "ＭＳ 明朝";
  e.script.needLine = true;
  return Pass::Ends;
}

Pass Load(Engine& e, std::string_view) {
  e.OpenSlotMenu(false);
  return Pass::Ends;
}

Pass GameInit(Engine& e, std::string_view) {
  e.banks.flagBits.fill(0);
  e.banks.vVars.fill(0);
  e.banks.sVars.fill(0);
  e.banks.vVars[777] = e.records.clearCount;
  return Pass::GoesOn;
}

Pass Grb(Engine& e, std::string_view a) {
  e.pictures.overlayPending = 1;
  e.LoadPicture(a);
  return Pass::GoesOn;
}

Pass Move(Engine& e, std::string_view) {
  e.ShowMoveMenu();
  return Pass::Ends;
}

Pass Special(Engine& e, std::string_view a) { return e.RunSpecial(a), Pass::GoesOn; }

Pass GameClr(Engine& e, std::string_view) {
  e.records.clearCount = static_cast<int8_t>((e.ReadSetting("Clear") != 0 ? 1 : 0) + 1);
  e.WriteSetting("Clear", e.records.clearCount);
  e.banks.vVars[777] = e.records.clearCount;
  e.WriteSeenRecord();
  return Pass::GoesOn;
}

Pass View(Engine& e, std::string_view a) {
  e.OpenViewer(ReadNumber(a));
  return Pass::Ends;
}

constexpr std::array<Command, 24> kCommands{{
    {"gra ", 5, Gra},
    {"music ", 7, Music},
    {"voice ", 7, Voice},
    {"go ", 4, Go},
    {"clrb", -1, Clrb},
    {"flag_on ", 9, FlagOn},
    {"flag_off ", 10, FlagOff},
    {"select ", 8, Select},
    {"chain ", 7, Chain},
    {"if_on ", 7, IfOn},
    {"if_off ", 8, IfOff},
    {"calc ", 6, Calc},
    {"if ", kIfArgumentStart, If},
    {"mess ", 6, Mess},
    {"call ", 6, Call},
    {"end", -1, End},
    {"mode ", 6, Mode},
    {"load", -1, Load},
    {"gameinit", -1, GameInit},
    {"grb ", 5, Grb},
    {"move", -1, Move},
    {"special ", 9, Special},
    {"gameclr", -1, GameClr},
    {"view", 6, View},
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
  e.script.needLine = true;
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
      return command->run(e, argument) == Pass::GoesOn;
    }
    default:
      e.script.needLine = false;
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
        faults_.Report(std::to_string(kLinesPerPass) +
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

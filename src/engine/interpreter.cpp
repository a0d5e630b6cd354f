// The line interpreter: one pass reads and runs script lines until
// something must wait, a command ends the pass, or a character is shown with
// a delay.
#include <algorithm>
#include <array>
#include <cstring>

#include "engine/command_table.h"
#include "engine/context.h"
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

Pass JumpIfFlag(const Context& e, std::string_view argument, bool wanted, size_t lastBlank) {
  if (e.ops.TestFlag(ReadNumber(argument)) != wanted) return Pass::GoesOn;
  const std::optional<std::string_view> label = FlagJumpLabel(argument, lastBlank);
  if (!label) return Pass::GoesOn;
  e.ops.JumpToLabel(*label);
  return Pass::Ends;
}

Pass Gra(const Context& e, std::string_view a) { return e.ops.LoadPicture(a), Pass::GoesOn; }
Pass Music(const Context& e, std::string_view a) { return e.Sound().PlayMusic(ReadNumber(a)), Pass::GoesOn; }
Pass Voice(const Context& e, std::string_view a) { return e.ops.PlayScriptVoice(a), Pass::GoesOn; }

Pass Go(const Context& e, std::string_view a) {
  e.script.caseState = engine::script::CaseState::None;
  e.ops.JumpToLabel(a);
  return Pass::GoesOn;
}

Pass Clrb(const Context& e, std::string_view) {
  e.Scene().SetOverlayVisible(false);
  e.ops.RefreshScreen();
  return Pass::GoesOn;
}

Pass FlagOn(const Context& e, std::string_view a) { return e.ops.SetFlag(ReadNumber(a)), Pass::GoesOn; }
Pass FlagOff(const Context& e, std::string_view a) { return e.ops.ClearFlag(ReadNumber(a)), Pass::GoesOn; }

Pass Select(const Context& e, std::string_view a) {
  e.Sound().PlayVoice("90022");
  e.script.needLine = true;
  e.Menus().SetItemCount(ReadNumber(a));
  e.ops.DrawChoiceMenu(0);
  return Pass::Ends;
}

Pass Chain(const Context& e, std::string_view a) {
  e.ops.ResetPresentation();
  if (!e.ops.LoadScript(a)) e.Faults().Report("chain: " + e.ops.LoadFault() + "; the script goes on");
  return Pass::Ends;
}

Pass IfOn(const Context& e, std::string_view a) { return JumpIfFlag(e, a, true, kIfOnLastBlank); }
Pass IfOff(const Context& e, std::string_view a) { return JumpIfFlag(e, a, false, kIfOffLastBlank); }

Pass Calc(const Context& e, std::string_view a) { return e.ops.RunCalc(a), Pass::GoesOn; }

// Where the argument of "*if " starts in its line.
constexpr int kIfArgumentStart = 4;

Pass If(const Context& e, std::string_view a) {
  // The condition gives its label's offset from the start of the line, not
  // of the argument.
  const int labelStart = e.ops.EvaluateCondition(a) - kIfArgumentStart;
  if (labelStart >= 0 && static_cast<size_t>(labelStart) <= a.size())
    e.ops.JumpToLabel(a.substr(static_cast<size_t>(labelStart)));
  return Pass::Ends;
}

Pass Mess(const Context& e, std::string_view a) {
  e.ops.CallSystemEntry(ReadNumber(a));
  return Pass::Ends;
}

Pass Call(const Context& e, std::string_view a) {
  e.ops.SaveCaller();
  if (!e.ops.LoadScript(a)) {
    e.Faults().Report("call: " + e.ops.LoadFault() + "; the script goes on");
    return Pass::GoesOn;
  }
  e.script.inCall = 1;
  return Pass::Ends;
}

Pass End(const Context& e, std::string_view) {
  if (e.script.inCall != 1) return Pass::GoesOn;
  e.ops.ReturnFromCall();
  if (e.viewer.viewerKind == engine::screens::ViewerKind::SceneList) {  // back to the scene viewer
    e.ops.LoadPicture("A531,1");
    e.Menus().SetInputMode(engine::menus::InputMode::Viewer);
  }
  return Pass::Ends;
}

Pass Mode(const Context& e, std::string_view a) {
  e.script.novelMode = ReadNumber(a);
  e.pictures.bmpText->font.name = "ＭＳ 明朝";
  e.script.needLine = true;
  return Pass::Ends;
}

Pass Load(const Context& e, std::string_view) {
  e.ops.OpenSlotMenu(false);
  return Pass::Ends;
}

Pass GameInit(const Context& e, std::string_view) {
  e.banks.flagBits.fill(0);
  e.banks.vVars.fill(0);
  e.banks.sVars.fill(0);
  e.banks.vVars[777] = e.records.clearCount;
  return Pass::GoesOn;
}

Pass Grb(const Context& e, std::string_view a) {
  e.Scene().SetOverlayPending(true);
  e.ops.LoadPicture(a);
  return Pass::GoesOn;
}

Pass Move(const Context& e, std::string_view) {
  e.ops.ShowMoveMenu();
  return Pass::Ends;
}

Pass Special(const Context& e, std::string_view a) { return e.ops.RunSpecial(a), Pass::GoesOn; }

Pass GameClr(const Context& e, std::string_view) {
  e.Menus().SetClearCount(static_cast<int8_t>((e.ops.ReadSetting("Clear") != 0 ? 1 : 0) + 1));
  e.ops.WriteSetting("Clear", e.records.clearCount);
  e.banks.vVars[777] = e.records.clearCount;
  e.ops.WriteSeenRecord();
  return Pass::GoesOn;
}

Pass View(const Context& e, std::string_view a) {
  e.ops.OpenViewer(ReadNumber(a));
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
void RunLabelLine(const Context& e, std::string_view line) {
  if (e.script.caseState == engine::script::CaseState::ChoiceBranch) {
    if (!formats::StartsWithIgnoringLetterCase(line.substr(1), "end")) {
      int p = e.ops.FindLabelAfter("end");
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
bool RunLine(const Context& e) {
  std::string_view line = LineOf(e.script.lineBuffer);
  if (line.empty()) {
    e.MessageWindow().RowDown();  // an empty row in the message window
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

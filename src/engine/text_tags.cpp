// The tags of a text line, "[word argument]", for the message window and the
// full-screen page in one table: most mean the same in both, a few are the
// window's own, and the delay has a rule for each.
#include <array>

#include "engine/context.h"
#include "engine/text_step.h"
#include "formats/archive_names.h"

namespace engine {

namespace {

void TagGra(const Context& e, std::string_view argument) { e.ops.LoadPicture(argument); }

void TagNormalSize(const Context& e, std::string_view) { e.MessageWindow().SetLargeText(false); }

void TagLargeSize(const Context& e, std::string_view) { e.MessageWindow().SetLargeText(true); }

void TagColor(const Context& e, std::string_view argument) {
  e.MessageWindow().SetColor(ReadNumber(argument));
  e.ops.ApplyTextColor();
}

void TagWait(const Context& e, std::string_view argument) { e.timing.waitTicks = ReadCount(argument); }
void TagVoice(const Context& e, std::string_view argument) { e.ops.PlayScriptVoice(argument); }

void TagClearOverlay(const Context& e, std::string_view) {
  e.Scene().SetOverlayVisible(false);
  e.ops.RefreshScreen();
}

// The window always waits at least one idle pass between characters.
void TagWindowDelay(const Context& e, std::string_view argument) {
  const int32_t delay = ReadCount(argument);
  e.MessageWindow().SetDelay(delay == 0 ? 1 : delay);
}

// On the page a delay of 0 stays 0: whole lines are drawn without showing
// the page.
void TagPageDelay(const Context& e, std::string_view argument) { e.MessageWindow().SetDelay(ReadCount(argument)); }

constexpr std::array<Tag, 9> kTags{{
    // word, argument, ends the pass, in the window, on the page
    {"gra", 4, false, true, false, TagGra},
    {"1", -1, false, true, false, TagNormalSize},
    {"4", -1, false, true, false, TagLargeSize},
    {"col", 4, false, true, true, TagColor},
    {"wait", 5, true, true, true, TagWait},
    {"voice", 6, false, true, true, TagVoice},
    {"clrb", -1, false, true, false, TagClearOverlay},
    {"delay", 6, false, true, false, TagWindowDelay},
    {"delay", 6, false, false, true, TagPageDelay},
}};

}  // namespace

std::span<const Tag> TagTable() { return kTags; }

const Tag* FindTag(TextMode mode, std::string_view text) {
  for (const Tag& tag : kTags)
    if (tag.KnownIn(mode) && formats::StartsWithIgnoringLetterCase(text, tag.word)) return &tag;
  return nullptr;
}

}  // namespace engine

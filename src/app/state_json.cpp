// The harness's view of the engine: the state as JSON, the pictures a shot
// can name, and whether the engine waits for the player.
#include <cstring>

#include "app/engine.h"
#include "app/json_writer.h"
#include "forms/floating_window.h"
#include "forms/variable_editor.h"
#include "platform/text_render.h"
#include "ui/settings_dialog.h"

namespace {

// Writes a bank as a sparse object keyed by the decimal index: a bank whose one filled entry is
// 777 with value 1 comes out as {"777": 1}. Zero entries are left out, so a reader has to take an
// absent key as zero, and a bank of zeros gives an empty object.
template <typename Bank>
void NonZeroEntries(JsonWriter& json, std::string_view key, const Bank& bank) {
  json.BeginObject(key);
  for (size_t i = 0; i < bank.size(); ++i)
    if (bank[i] != 0) json.Number(std::to_string(i), bank[i]);
  json.EndObject();
}

// The backlog's pages, oldest first, and the one shown while it is open
// (-1 when closed).
void BacklogPages(JsonWriter& json, const text::BacklogState& backlog) {
  json.BeginObject("backlog").Bool("open", backlog.Open()).Number("page", backlog.shown);
  json.BeginArray("pages");
  for (const text::BacklogPage& page : backlog.pages) {
    // The chain leaves both the page object and its "voices" array open, so the loop can append to
    // the array; the two End calls after it close them in reverse order. A page without voices
    // still gets an empty array.
    json.BeginObject()
        .String("kind", page.kind == text::PageKind::Window ? "window" : "fullscreen")
        .String("text", text::PageText(page))
        .BeginArray("voices");
    for (const std::string& voice : page.voices) json.String(voice);
    json.EndArray().EndObject();
  }
  json.EndArray().EndObject();
}

// Unlike NonZeroEntries, this keeps only the positions and drops the values: marks set at 3 and
// 200 give [3, 200], in rising order.
void NonZeroIndices(JsonWriter& json, std::string_view key, const std::array<uint8_t, 256>& marks) {
  json.BeginArray(key);
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != 0) json.Number(static_cast<int64_t>(i));
  json.EndArray();
}

}  // namespace

// Builds the whole state as one object, written front to back, so every Begin needs its End before
// the next top-level key. The constructor registers the engine as probe before AttachForms has set
// the form pointers, which is why each form is tested before use.
std::string TForm1::StateJson() {
  JsonWriter json;
  json.BeginObject();
  // The int64_t of the pair takes in fields of different widths, so one loop can write them all.
  // The enums need the explicit cast because scoped enums do not convert by themselves; they
  // appear as their numbers, so a clickWait of 1 is PageWait and 2 is LineWait. Renumbering an
  // enum therefore changes this output.
  const std::pair<const char*, int64_t> scalars[] = {
      {"scriptActive", script.scriptActive},
      {"needLine", script.needLine},
      {"scriptPos", script.scriptPos},
      {"scriptLength", script.scriptLength},
      {"linePos", script.linePos},
      {"inCall", script.inCall},
      {"inSubScript", script.inSubScript},
      {"caseState", static_cast<int64_t>(script.caseState)},
      {"novelMode", script.novelMode},
      {"clickWait", static_cast<int64_t>(timing.clickWait)},
      {"waitTicks", timing.waitTicks},
      {"textDelay", message.textDelay},
      {"tickCount", timing.tickCount},
      {"autoAdvance", timing.autoAdvance},
      {"fastText", message.fastText},
      {"textWindowOpen", message.textWindowOpen},
      {"textColumn", message.textColumn},
      {"textRow", message.textRow},
      {"largeText", message.largeText},
      {"textColor", message.textColor},
      {"floatingWindow", message.floatingWindow},
      {"menuMode", static_cast<int64_t>(menus.menuMode)},
      {"menuItemCount", menus.menuItemCount},
      {"menuHover", menus.menuHover},
      {"inputMode", static_cast<int64_t>(menus.inputMode)},
      {"clickLatch", menus.clickLatch},
      {"slotMenuSaving", menus.slotMenuSaving},
      {"overlayVisible", pictures.overlayVisible},
      {"overlayPending", pictures.overlayPending},
      {"repaintPending", pictures.repaintPending},
      {"graphicMode", pictures.graphicMode},
      {"musicTrack", sound.musicTrack},
      {"musicPollTicks", sound.musicPollTicks},
      {"bgmEnabled", sound.bgmEnabled},
      {"voiceEnabled", sound.voiceEnabled},
      {"clearCount", records.clearCount},
      {"viewerKind", static_cast<int64_t>(viewer.viewerKind)},
      {"viewerPage", viewer.viewerPage},
      {"viewerZoomed", viewer.viewerZoomed},
  };
  for (auto [key, value] : scalars) json.Number(key, value);
  json.Number("time", platform_.Now());
  json.String("script", script.scriptName);

  // Flags are listed by number, 0 to 1023, and only those that are set; an empty array means that
  // none is.
  json.BeginArray("flags");
  for (int n = 0; n < 1024; ++n)
    if (TestFlag(n)) json.Number(n);
  json.EndArray();
  NonZeroEntries(json, "vVars", banks.vVars);
  NonZeroEntries(json, "sVars", banks.sVars);
  NonZeroEntries(json, "eVars", banks.eVars);
  NonZeroIndices(json, "seenA", records.seenA);
  NonZeroIndices(json, "seenB", records.seenB);

  json.BeginArray("slotLabels");
  // The labels are held in Shift-JIS, while JSON text has to be UTF-8.
  for (const std::string& label : menus.slotLabels) json.String(platform::SjisToUtf8(label));
  json.EndArray();
  // The line ends at its first zero byte, and whatever the buffer holds behind it is left out.
  // strnlen also stops at the buffer's size, so a line that fills it without a zero is not read
  // past the end.
  const char* line = reinterpret_cast<const char*>(script.lineBuffer.data());
  json.String("lineBuffer",
              platform::SjisToUtf8(std::string_view(line, strnlen(line, script.lineBuffer.size()))));

  // The record may be null. The "audio" and "errors" arrays are then written empty instead of
  // being dropped, so the set of keys stays the same.
  const platform::HarnessRecord* harness = platform_.Harness();
  json.BeginArray("audio");
  if (harness)
    for (const std::string& entry : harness->AudioLog()) json.String(entry);
  json.EndArray();
  json.BeginArray("errors");
  if (harness)
    for (const std::string& error : harness->ShownErrors()) json.String(error);
  json.EndArray();

  json.BeginObject("window")
      .Number("left", window_->Left())
      .Number("top", window_->Top())
      .Number("clientWidth", window_->ClientWidth())
      .Number("clientHeight", window_->ClientHeight())
      .Bool("borderless", window_->GetBorderStyle() == platform::BorderStyle::bsNone)
      .Bool("visible", window_->Visible())
      .EndObject();
  // A form not yet attached reads as invisible at 0, 0. The position alone thus does not tell a
  // missing form from one placed in the corner.
  json.BeginObject("form2")
      .Bool("visible", Form2 && Form2->Window().Visible())
      .Number("left", Form2 ? Form2->Window().Left() : 0)
      .Number("top", Form2 ? Form2->Window().Top() : 0)
      .EndObject();
  json.BeginObject("form3").Bool("visible", Form3 && Form3->Window().Visible()).EndObject();
  // Without the form, view and page fall back to 0 and the text to empty, which keeps the keys and
  // their types unchanged.
  json.BeginObject("form4")
      .Bool("visible", Form4 && Form4->Window().Visible())
      .Number("view", Form4 ? Form4->RadioGroup2.ItemIndex() : 0)
      .Number("page", Form4 ? Form4->RadioGroup1.ItemIndex() : 0)
      .String("edit", Form4 ? Form4->Edit1.Text() : "")
      .Bool("editEnabled", Form4 && Form4->Edit1.Enabled())
      .EndObject();
  json.Number("random", timing.randomState);
  BacklogPages(json, backlog);
  json.EndObject();
  return json.Text();
}

// Maps a shot name to a surface the caller only borrows. The engine's own surfaces are released in
// FormDestroy, so the pointer must not be kept beyond the engine's life. Null comes back for an
// unknown name, for a form not attached and for a surface not made yet.
const platform::Surface* TForm1::ShotSource(std::string_view which) {
  if (which == "image") return &Image1;
  if (which == "screen") return pictures.bmpScreen.get();
  if (which == "text") return pictures.bmpText.get();
  if (which == "background") return pictures.bmpBackground.get();
  if (which == "float") return Form2 ? &Form2->Image1() : nullptr;
  if (which == "editor") return Form4 ? &Form4->GridPicture() : nullptr;
  if (which == "settings") return Form3 ? &Form3->Window().Picture() : nullptr;
  return nullptr;
}

// True when the engine will not go on without input: a pending click wait, an open menu, an input
// mode other than Normal, the settings window, or no running script. A timed wait does not count,
// since waitTicks runs out by itself; with waitTicks at 20 and nothing else pending the answer is
// false.
bool TForm1::WaitsForPlayer() {
  // Only Form3 holds the engine up here; a visible Form2 or Form4 makes no difference to the
  // answer.
  bool modalOpen = Form3 && Form3->Window().Visible();
  return timing.clickWait != ClickWait::None || menus.menuMode != ui::MenuMode::None ||
         menus.inputMode != ui::InputMode::Normal || modalOpen || script.scriptActive == 0;
}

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

template <typename Bank>
void NonZeroEntries(JsonWriter& json, std::string_view key, const Bank& bank) {
  json.BeginObject(key);
  for (size_t i = 0; i < bank.size(); ++i)
    if (bank[i] != 0) json.Number(std::to_string(i), bank[i]);
  json.EndObject();
}

void NonZeroIndices(JsonWriter& json, std::string_view key, const std::array<uint8_t, 256>& marks) {
  json.BeginArray(key);
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != 0) json.Number(static_cast<int64_t>(i));
  json.EndArray();
}

}  // namespace

std::string TForm1::StateJson() {
  JsonWriter json;
  json.BeginObject();
  const std::pair<const char*, int64_t> scalars[] = {
      {"scriptActive", scriptActive},
      {"needLine", needLine},
      {"scriptPos", scriptPos},
      {"scriptLength", scriptLength},
      {"linePos", linePos},
      {"inCall", inCall},
      {"inSubScript", inSubScript},
      {"caseState", caseState},
      {"novelMode", novelMode},
      {"clickWait", clickWait},
      {"waitTicks", waitTicks},
      {"textDelay", textDelay},
      {"tickCount", tickCount},
      {"autoAdvance", autoAdvance},
      {"fastText", fastText},
      {"textWindowOpen", textWindowOpen},
      {"textColumn", textColumn},
      {"textRow", textRow},
      {"largeText", largeText},
      {"textColor", textColor},
      {"floatingWindow", floatingWindow},
      {"menuMode", menuMode},
      {"menuItemCount", menuItemCount},
      {"menuHover", menuHover},
      {"inputMode", inputMode},
      {"clickLatch", clickLatch},
      {"slotMenuSaving", slotMenuSaving},
      {"overlayVisible", overlayVisible},
      {"overlayPending", overlayPending},
      {"repaintPending", repaintPending},
      {"graphicMode", graphicMode},
      {"musicTrack", musicTrack},
      {"musicPollTicks", musicPollTicks},
      {"bgmEnabled", bgmEnabled},
      {"voiceEnabled", voiceEnabled},
      {"clearCount", clearCount},
      {"viewerKind", viewerKind},
      {"viewerPage", viewerPage},
      {"viewerZoomed", viewerZoomed},
  };
  for (auto [key, value] : scalars) json.Number(key, value);
  json.Number("time", platform_.Now());
  json.String("script", scriptName);

  json.BeginArray("flags");
  for (int n = 0; n < 1024; ++n)
    if (TestFlag(n)) json.Number(n);
  json.EndArray();
  NonZeroEntries(json, "vVars", vVars);
  NonZeroEntries(json, "sVars", sVars);
  NonZeroEntries(json, "eVars", eVars);
  NonZeroIndices(json, "seenA", seenA);
  NonZeroIndices(json, "seenB", seenB);

  json.BeginArray("slotLabels");
  for (const std::string& label : slotLabels) json.String(platform::SjisToUtf8(label));
  json.EndArray();
  const char* line = reinterpret_cast<const char*>(lineBuffer.data());
  json.String("lineBuffer", platform::SjisToUtf8(std::string_view(line, strnlen(line, lineBuffer.size()))));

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
  json.BeginObject("form2")
      .Bool("visible", Form2 && Form2->Window().Visible())
      .Number("left", Form2 ? Form2->Window().Left() : 0)
      .Number("top", Form2 ? Form2->Window().Top() : 0)
      .EndObject();
  json.BeginObject("form3").Bool("visible", Form3 && Form3->Window().Visible()).EndObject();
  json.BeginObject("form4")
      .Bool("visible", Form4 && Form4->Window().Visible())
      .Number("view", Form4 ? Form4->view : 0)
      .Number("page", Form4 ? Form4->page : 0)
      .String("edit", Form4 ? Form4->edit : "")
      .Bool("editEnabled", Form4 && Form4->editEnabled)
      .EndObject();
  json.Number("random", randomState);
  json.EndObject();
  return json.Text();
}

const platform::Surface* TForm1::ShotSource(std::string_view which) {
  if (which == "image") return &Image1;
  if (which == "screen") return bmpScreen.get();
  if (which == "text") return bmpText.get();
  if (which == "background") return bmpBackground.get();
  if (which == "float") return Form2 ? &Form2->Image1() : nullptr;
  if (which == "editor") return Form4 ? &Form4->GridPicture() : nullptr;
  return nullptr;
}

bool TForm1::WaitsForPlayer() {
  bool modalOpen = Form3 && Form3->Window().Visible();
  return clickWait != 0 || menuMode != 0 || inputMode != 0 || modalOpen || scriptActive == 0;
}

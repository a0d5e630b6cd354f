// The harness's view of the engine: the state as JSON, the pictures a shot
// can name, and whether the engine waits for the player.
#include <cstring>

#include "base/code_page.h"
#include "engine/script/flags.h"
#include "harness/json_writer.h"
#include "harness/probe.h"

namespace harness {

namespace {

template <typename Bank>
void NonZeroEntries(JsonWriter& json, std::string_view key, const Bank& bank) {
  json.BeginObject(key);
  for (size_t i = 0; i < bank.size(); ++i)
    if (bank[i] != 0) json.Number(std::to_string(i), bank[i]);
  json.EndObject();
}

// The backlog's pages, oldest first, and the one shown while it is open
// (-1 when closed).
void BacklogPages(JsonWriter& json, const engine::text::BacklogState& backlog) {
  json.BeginObject("backlog").Bool("open", backlog.Open()).Number("page", backlog.shown);
  json.BeginArray("pages");
  for (const engine::text::BacklogPage& page : backlog.pages) {
    json.BeginObject()
        .String("kind", page.kind == engine::text::PageKind::Window ? "window" : "fullscreen")
        .String("text", engine::text::PageText(page))
        .BeginArray("voices");
    for (const std::string& voice : page.voices) json.String(voice);
    json.EndArray().EndObject();
  }
  json.EndArray().EndObject();
}

void NonZeroIndices(JsonWriter& json, std::string_view key, const std::array<uint8_t, 256>& marks) {
  json.BeginArray(key);
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != 0) json.Number(static_cast<int64_t>(i));
  json.EndArray();
}

}  // namespace

Probe::Probe(const engine::Engine& engine, windows::SideWindows* windows)
    : engine_(engine), windows_(windows) {
  if (host::HarnessRecord* record = engine_.Platform().Harness()) record->SetProbe(this);
}

Probe::~Probe() {
  if (host::HarnessRecord* record = engine_.Platform().Harness()) record->SetProbe(nullptr);
}

std::string Probe::StateJson() {
  const engine::Engine& e = engine_;
  const engine::EngineState& s = engine_;
  harness::JsonWriter json;
  json.BeginObject();
  const std::pair<const char*, int64_t> scalars[] = {
      {"scriptActive", s.script.scriptActive},
      {"needLine", s.script.needLine},
      {"scriptPos", s.script.scriptPos},
      {"scriptLength", s.script.scriptLength},
      {"linePos", s.script.linePos},
      {"inCall", s.script.inCall},
      {"inSubScript", s.script.inSubScript},
      {"caseState", static_cast<int64_t>(s.script.caseState)},
      {"novelMode", s.script.novelMode},
      {"clickWait", static_cast<int64_t>(s.timing.clickWait)},
      {"waitTicks", s.timing.waitTicks},
      {"textDelay", s.message.textDelay},
      {"tickCount", s.timing.tickCount},
      {"autoAdvance", s.timing.skipMode},
      {"fastText", s.message.fastText},
      {"textWindowOpen", s.message.textWindowOpen},
      {"textColumn", s.message.textColumn},
      {"textRow", s.message.textRow},
      {"largeText", s.message.largeText},
      {"textColor", s.message.textColor},
      {"floatingWindow", s.message.floatingWindow},
      {"menuMode", static_cast<int64_t>(s.menus.menuMode)},
      {"menuItemCount", s.menus.menuItemCount},
      {"menuHover", s.menus.menuHover},
      {"inputMode", static_cast<int64_t>(s.menus.inputMode)},
      {"clickLatch", s.menus.clickLatch},
      {"slotMenuSaving", s.menus.slotMenuSaving},
      {"overlayVisible", s.pictures.overlayVisible},
      {"overlayPending", s.pictures.overlayPending},
      {"repaintPending", s.pictures.repaintPending},
      {"graphicMode", s.pictures.graphicMode},
      {"musicTrack", s.sound.musicTrack},
      {"musicPollTicks", s.sound.musicPollTicks},
      {"bgmEnabled", s.sound.bgmEnabled},
      {"voiceEnabled", s.sound.voiceEnabled},
      {"clearCount", s.records.clearCount},
      {"viewerKind", static_cast<int64_t>(s.viewer.viewerKind)},
      {"viewerPage", s.viewer.viewerPage},
      {"viewerZoomed", s.viewer.viewerZoomed},
  };
  for (auto [key, value] : scalars) json.Number(key, value);
  json.Number("time", e.Platform().Now());
  json.String("script", s.script.scriptName);

  json.BeginArray("flags");
  for (int n = 0; n < 1024; ++n)
    if (engine::script::TestFlag(s.banks, n)) json.Number(n);
  json.EndArray();
  NonZeroEntries(json, "vVars", s.banks.vVars);
  NonZeroEntries(json, "sVars", s.banks.sVars);
  NonZeroEntries(json, "eVars", s.banks.eVars);
  NonZeroIndices(json, "seenA", s.records.seenA);
  NonZeroIndices(json, "seenB", s.records.seenB);

  json.BeginArray("slotLabels");
  for (const std::string& label : s.menus.slotLabels) json.String(base::SjisToUtf8(label));
  json.EndArray();
  const char* line = reinterpret_cast<const char*>(s.script.lineBuffer.data());
  json.String("lineBuffer",
              base::SjisToUtf8(std::string_view(line, strnlen(line, s.script.lineBuffer.size()))));

  const host::HarnessRecord* harness = e.Platform().Harness();
  json.BeginArray("audio");
  if (harness)
    for (const std::string& entry : harness->AudioLog()) json.String(entry);
  json.EndArray();
  json.BeginArray("errors");
  if (harness)
    for (const std::string& error : harness->ShownErrors()) json.String(error);
  json.EndArray();

  json.BeginObject("window")
      .Number("left", e.MainWindow().Left())
      .Number("top", e.MainWindow().Top())
      .Number("clientWidth", e.MainWindow().ClientWidth())
      .Number("clientHeight", e.MainWindow().ClientHeight())
      .Bool("borderless", e.MainWindow().GetBorderStyle() == host::BorderStyle::bsNone)
      .Bool("visible", e.MainWindow().Visible())
      .EndObject();
  json.BeginObject("form2")
      .Bool("visible", windows_ && windows_->floating.Window().Visible())
      .Number("left", windows_ ? windows_->floating.Window().Left() : 0)
      .Number("top", windows_ ? windows_->floating.Window().Top() : 0)
      .EndObject();
  json.BeginObject("form3").Bool("visible", windows_ && windows_->settings.Window().Visible()).EndObject();
  json.BeginObject("form4")
      .Bool("visible", windows_ && windows_->editor.Window().Visible())
      .Number("view", windows_ ? windows_->editor.viewChoice.ItemIndex() : 0)
      .Number("page", windows_ ? windows_->editor.pageChoice.ItemIndex() : 0)
      .String("edit", windows_ ? windows_->editor.valueBox.Text() : "")
      .Bool("editEnabled", windows_ && windows_->editor.valueBox.Enabled())
      .EndObject();
  json.Number("random", s.timing.randomState);
  BacklogPages(json, s.backlog);
  json.EndObject();
  return json.Text();
}

const render::Surface* Probe::ShotSource(std::string_view which) {
  const engine::EngineState& s = engine_;
  if (which == "image") return &engine_.windowPicture;
  if (which == "screen") return s.pictures.bmpScreen.get();
  if (which == "text") return s.pictures.bmpText.get();
  if (which == "background") return s.pictures.bmpBackground.get();
  if (which == "float") return windows_ ? &windows_->floating.Picture() : nullptr;
  if (which == "editor") return windows_ ? &windows_->editor.GridPicture() : nullptr;
  if (which == "settings") return windows_ ? &windows_->settings.Window().Picture() : nullptr;
  return nullptr;
}

bool Probe::WaitsForPlayer() {
  const engine::EngineState& s = engine_;
  const bool modalOpen = windows_ && windows_->settings.Window().Visible();
  return s.timing.clickWait != engine::ClickWait::None || s.menus.menuMode != engine::menus::MenuMode::None ||
         s.menus.inputMode != engine::menus::InputMode::Normal || modalOpen || s.script.scriptActive == 0;
}

}  // namespace harness

// The harness's view of the engine: the state as JSON, the pictures a shot
// can name, and whether the engine waits for the player.
#include <cstring>
#include <nlohmann/json.hpp>
#include <string_view>
#include <utility>

#include "base/code_page.h"
#include "engine/script/flags.h"
#include "harness/probe.h"

namespace harness {

namespace {

// Ordered, so that the keys keep the order the harness has always written.
using Json = nlohmann::ordered_json;

template <typename Bank>
Json NonZeroEntries(const Bank& bank) {
  Json entries = Json::object();
  for (size_t i = 0; i < bank.size(); ++i)
    if (bank[i] != 0) entries[std::to_string(i)] = static_cast<int64_t>(bank[i]);
  return entries;
}

// The backlog's pages, oldest first, and the one shown while it is open
// (-1 when closed).
Json BacklogPages(const engine::text::BacklogState& backlog) {
  Json pages = Json::array();
  for (const engine::text::BacklogPage& page : backlog.pages)
    pages.push_back({{"kind", page.kind == engine::text::PageKind::Window ? "window" : "fullscreen"},
                     {"text", engine::text::PageText(page)},
                     {"voices", Json(page.voices)}});
  return {{"open", backlog.Open()}, {"page", backlog.shown}, {"pages", std::move(pages)}};
}

Json NonZeroIndices(const std::array<uint8_t, 256>& marks) {
  Json indices = Json::array();
  for (size_t i = 0; i < marks.size(); ++i)
    if (marks[i] != 0) indices.push_back(i);
  return indices;
}

// A harness record's list of strings; empty when there is no record.
Json Strings(const std::vector<std::string>* strings) {
  Json list = Json::array();
  if (strings)
    for (const std::string& text : *strings) list.push_back(text);
  return list;
}

// The library writes five control characters in short form (\n and the
// like); the state JSON has always written every one as \u00XX. Every
// backslash in the dump starts an escape, so no string's text is touched.
std::string LongEscapes(const std::string& dumped) {
  static constexpr std::pair<char, std::string_view> kShortForms[] = {
      {'b', "u0008"}, {'t', "u0009"}, {'n', "u000a"}, {'f', "u000c"}, {'r', "u000d"}};
  std::string text;
  text.reserve(dumped.size());
  for (size_t i = 0; i < dumped.size(); ++i) {
    text += dumped[i];
    if (dumped[i] != '\\') continue;
    const char escaped = dumped[++i];
    std::string_view written(&dumped[i], 1);
    for (auto [shortForm, longForm] : kShortForms)
      if (escaped == shortForm) written = longForm;
    text += written;
  }
  return text;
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
  Json json = Json::object();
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
  for (auto [key, value] : scalars) json[key] = value;
  json["time"] = e.Platform().Now();
  json["script"] = s.script.scriptName;

  Json& flags = json["flags"] = Json::array();
  for (int n = 0; n < 1024; ++n)
    if (engine::script::TestFlag(s.banks, n)) flags.push_back(n);
  json["vVars"] = NonZeroEntries(s.banks.vVars);
  json["sVars"] = NonZeroEntries(s.banks.sVars);
  json["eVars"] = NonZeroEntries(s.banks.eVars);
  json["seenA"] = NonZeroIndices(s.records.seenA);
  json["seenB"] = NonZeroIndices(s.records.seenB);

  Json& slotLabels = json["slotLabels"] = Json::array();
  for (const std::string& label : s.menus.slotLabels) slotLabels.push_back(base::SjisToUtf8(label));
  const char* line = reinterpret_cast<const char*>(s.script.lineBuffer.data());
  json["lineBuffer"] = base::SjisToUtf8(std::string_view(line, strnlen(line, s.script.lineBuffer.size())));

  const host::HarnessRecord* harness = e.Platform().Harness();
  json["audio"] = Strings(harness ? &harness->AudioLog() : nullptr);
  json["errors"] = Strings(harness ? &harness->ShownErrors() : nullptr);

  json["window"] = {{"left", e.MainWindow().Left()},
                    {"top", e.MainWindow().Top()},
                    {"clientWidth", e.MainWindow().ClientWidth()},
                    {"clientHeight", e.MainWindow().ClientHeight()},
                    {"borderless", e.MainWindow().GetBorderStyle() == host::BorderStyle::bsNone},
                    {"visible", e.MainWindow().Visible()}};
  json["form2"] = {{"visible", windows_ && windows_->floating.Window().Visible()},
                   {"left", windows_ ? windows_->floating.Window().Left() : 0},
                   {"top", windows_ ? windows_->floating.Window().Top() : 0}};
  json["form3"] = {{"visible", windows_ && windows_->settings.Window().Visible()}};
  json["form4"] = {{"visible", windows_ && windows_->editor.Window().Visible()},
                   {"view", windows_ ? windows_->editor.viewChoice.ItemIndex() : 0},
                   {"page", windows_ ? windows_->editor.pageChoice.ItemIndex() : 0},
                   {"edit", windows_ ? windows_->editor.valueBox.Text() : ""},
                   {"editEnabled", windows_ && windows_->editor.valueBox.Enabled()}};
  json["random"] = s.timing.randomState;
  json["backlog"] = BacklogPages(s.backlog);
  // Bytes that are not UTF-8 (an archive's raw names) become U+FFFD rather than
  // breaking the dump.
  return LongEscapes(json.dump(-1, ' ', false, Json::error_handler_t::replace));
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

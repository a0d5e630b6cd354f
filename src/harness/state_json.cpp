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
  const engine::EngineState& s = engine_.State();
  Json json = Json::object();
  const std::pair<const char*, int64_t> scalars[] = {
      {"scriptActive", s.run.script.scriptActive},
      {"needLine", s.run.script.needLine},
      {"scriptPos", s.run.script.scriptPos},
      {"scriptLength", s.run.script.scriptLength},
      {"linePos", s.run.script.linePos},
      {"inCall", s.run.script.inCall},
      {"inSubScript", s.run.script.inSubScript},
      {"caseState", static_cast<int64_t>(s.run.script.caseState)},
      {"novelMode", s.run.script.novelMode},
      {"clickWait", static_cast<int64_t>(s.run.timing.clickWait)},
      {"waitTicks", s.run.timing.waitTicks},
      {"textDelay", s.presentation.message.textDelay},
      {"tickCount", s.run.timing.tickCount},
      {"autoAdvance", s.run.timing.skipMode},
      {"fastText", s.presentation.message.fastText},
      {"textWindowOpen", s.presentation.message.textWindowOpen},
      {"textColumn", s.presentation.message.textColumn},
      {"textRow", s.presentation.message.textRow},
      {"largeText", s.presentation.message.largeText},
      {"textColor", s.presentation.message.textColor},
      {"floatingWindow", s.presentation.message.floatingWindow},
      {"menuMode", static_cast<int64_t>(s.run.menus.menuMode)},
      {"menuItemCount", s.run.menus.menuItemCount},
      {"menuHover", s.run.menus.menuHover},
      {"inputMode", static_cast<int64_t>(s.run.menus.inputMode)},
      {"clickLatch", s.run.menus.clickLatch},
      {"slotMenuSaving", s.run.menus.slotMenuSaving},
      {"overlayVisible", s.presentation.pictures.overlayVisible},
      {"overlayPending", s.presentation.pictures.overlayPending},
      {"repaintPending", s.presentation.pictures.repaintPending},
      {"graphicMode", s.presentation.pictures.graphicMode},
      {"musicTrack", s.presentation.sound.musicTrack},
      {"musicPollTicks", s.presentation.sound.musicPollTicks},
      {"bgmEnabled", s.presentation.sound.bgmEnabled},
      {"voiceEnabled", s.presentation.sound.voiceEnabled},
      {"clearCount", s.run.records.clearCount},
      {"viewerKind", static_cast<int64_t>(s.run.viewer.viewerKind)},
      {"viewerPage", s.run.viewer.viewerPage},
      {"viewerZoomed", s.run.viewer.viewerZoomed},
  };
  for (auto [key, value] : scalars) json[key] = value;
  json["time"] = e.Platform().Now();
  json["script"] = s.run.script.scriptName;

  Json& flags = json["flags"] = Json::array();
  for (int n = 0; n < 1024; ++n)
    if (engine::script::TestFlag(s.saved.banks, n)) flags.push_back(n);
  json["vVars"] = NonZeroEntries(s.saved.banks.vVars);
  json["sVars"] = NonZeroEntries(s.saved.banks.sVars);
  json["eVars"] = NonZeroEntries(s.saved.banks.eVars);
  json["seenA"] = NonZeroIndices(s.run.records.seenA);
  json["seenB"] = NonZeroIndices(s.run.records.seenB);

  Json& slotLabels = json["slotLabels"] = Json::array();
  for (const std::string& label : s.run.menus.slotLabels) slotLabels.push_back(base::SjisToUtf8(label));
  const char* line = reinterpret_cast<const char*>(s.run.script.lineBuffer.data());
  json["lineBuffer"] =
      base::SjisToUtf8(std::string_view(line, strnlen(line, s.run.script.lineBuffer.size())));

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
  json["random"] = s.run.timing.randomState;
  json["backlog"] = BacklogPages(s.presentation.backlog);
  const engine::ReaderState& reader = s.run.reader;
  json["reader"] = {{"fastSkip", reader.fastSkip},
                    {"autoAdvance", reader.autoAdvance},
                    {"windowHidden", reader.windowHidden},
                    {"optionsVisible", windows_ && windows_->options.Window().Visible()}};
  // Bytes that are not UTF-8 (an archive's raw names) become U+FFFD rather than
  // breaking the dump.
  return LongEscapes(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

const render::Surface* Probe::ShotSource(std::string_view which) {
  const engine::EngineState& s = engine_.State();
  if (which == "image") return &engine_.windowPicture;
  if (which == "screen") return s.presentation.pictures.bmpScreen.get();
  if (which == "text") return s.presentation.pictures.bmpText.get();
  if (which == "background") return s.presentation.pictures.bmpBackground.get();
  if (which == "float") return windows_ ? &windows_->floating.Picture() : nullptr;
  if (which == "editor") return windows_ ? &windows_->editor.GridPicture() : nullptr;
  if (which == "settings") return windows_ ? &windows_->settings.Window().Picture() : nullptr;
  if (which == "options") return windows_ ? &windows_->options.Window().Picture() : nullptr;
  return nullptr;
}

bool Probe::WaitsForPlayer() {
  const engine::EngineState& s = engine_.State();
  const bool modalOpen = windows_ && windows_->settings.Window().Visible();
  return s.run.timing.clickWait != engine::ClickWait::None ||
         s.run.menus.menuMode != engine::menus::MenuMode::None ||
         s.run.menus.inputMode != engine::menus::InputMode::Normal || modalOpen ||
         s.run.script.scriptActive == 0;
}

}  // namespace harness

// The settings store of the engine: key Software\Quenlow, section Tarvis,
// and ReloadSettings, which takes the player's settings over after the
// settings dialog has closed.
#include "engine/settings.h"

#include "engine/context.h"
#include "engine/engine.h"

namespace engine {

formats::RegIniFile OpenStore(const host::Platform& platform) {
  return formats::RegIniFile(platform.ConfigDir(), kKeyPath);
}

void Write(host::Platform& platform, const InterfaceWords& words, formats::RegIniFile& store,
           std::string_view ident, int value) {
  using T = formats::EngineText;
  if (store.WriteInteger(kSection, ident, value)) return;
  // A store that cannot be read is left alone: said once, as at start-up.
  if (!store.ReadFault().empty())
    platform.ReportErrorOnce(words.Message(T::kSettingsUnreadable, store.FilePath()), store.ReadFault());
  else
    platform.ReportErrorOnce(words.Message(T::kSettingsUnwritable, store.FilePath()), store.WriteFault());
}

namespace {

engine::scene::SurfacePtr FreshTextBack() {
  auto surface = std::make_unique<render::Surface>();
  surface->LoadFromResourceName("TEXT_BG");
  surface->SetPixelFormat(render::PixelFormat::pf24bit);
  return surface;
}

// The message window moves into the floating window or back onto the main
// picture; the text that was in it is cleared either way.
void SwitchTextWindow(const Context& e) {
  if (!e.sideWindows) return;
  host::Window& floating = e.sideWindows->FloatingWindow();
  if (e.message.floatingWindow) {
    e.pictures.bmpTextBack = FreshTextBack();
    e.pictures.bmpText->font.color = render::clWhite;
    e.pictures.bmpText->Draw(0, 0, *e.pictures.bmpTextBack);
    e.sideWindows->FloatingPicture().Draw(0, 0, *e.pictures.bmpText);
    floating.Show();
    floating.Update();
    return;
  }
  floating.Hide();
  e.pictures.bmpTextBack = FreshTextBack();
  e.ops.ShadeWindowArea();
  e.pictures.bmpText->Draw(0, 0, *e.pictures.bmpTextBack);
  e.windowPicture.Draw(32, 376, *e.pictures.bmpText);
  e.ops.UpdateWindow();
}

}  // namespace

int Engine::ReadSetting(std::string_view ident) {
  if (faults_.PassRunning())
    if (auto known = settingsThisPass_.find(ident); known != settingsThisPass_.end()) return known->second;
  const int value = engine::OpenStore(platform_).ReadInteger(engine::kSection, ident, 0);
  if (faults_.PassRunning()) settingsThisPass_.insert_or_assign(std::string(ident), value);
  return value;
}

std::string Engine::ReadSettingText(std::string_view ident) {
  return engine::OpenStore(platform_).ReadString(engine::kSection, ident).value_or("");
}

void Engine::WriteSetting(std::string_view ident, int value) {
  if (faults_.PassRunning()) {
    auto known = settingsThisPass_.find(ident);
    if (known != settingsThisPass_.end() && known->second == value) return;  // the store holds it already
  }
  formats::RegIniFile registry = engine::OpenStore(platform_);
  engine::Write(platform_, translations.words, registry, ident, value);
  if (faults_.PassRunning()) settingsThisPass_.insert_or_assign(std::string(ident), value);
}

void Engine::ReadSettings() {
  const formats::RegIniFile registry = engine::OpenStore(platform_);
  if (!registry.ReadFault().empty())
    platform_.ReportErrorOnce(
        translations.words.Message(formats::EngineText::kSettingsUnreadable, registry.FilePath()),
        registry.ReadFault());
  auto value = [&](const char* ident) { return registry.ReadInteger(engine::kSection, ident, 0); };
  sound_.SetSwitches(value("BGM") == 0, value("Wave") == 0);
  messageWindow_.SetFloating(value("TextWind") != 0);
  messageWindow_.SetFastText(value("Delay") == 0);
  // Any integer may stand in the store; the sum wraps as the original's did.
  scene_.SetGraphicMode(static_cast<int32_t>(static_cast<uint32_t>(value("GMode")) + 1u));
}

void Engine::ReloadSettings() {
  ForgetPassMemos();  // the dialog may have written the store in the middle of a pass
  const int32_t wasFloating = message.floatingWindow;
  const bool hadMusic = sound.bgmEnabled != 0;
  ReadSettings();
  if (window_->GetBorderStyle() == host::BorderStyle::bsNone) messageWindow_.SetFloating(false);
  if (message.floatingWindow != wasFloating) SwitchTextWindow(*this);
  sound_.FollowMusicSwitch(hadMusic);
}

}  // namespace engine

// The settings store of the engine: key Software\Quenlow, section Tarvis.
#include "app/engine.h"
#include "platform/settings_store.h"

namespace {
constexpr const char* kKeyPath = "Software\\Quenlow";
constexpr const char* kSection = "Tarvis";
}  // namespace

int TForm1::ReadSetting(std::string_view ident) {
  platform::RegIniFile registry(platform_.ConfigDir(), kKeyPath);
  return registry.ReadInteger(kSection, ident, 0);
}

void TForm1::WriteSetting(std::string_view ident, int value) {
  platform::RegIniFile registry(platform_.ConfigDir(), kKeyPath);
  if (!registry.WriteInteger(kSection, ident, value))
    platform_.ReportError("設定を保存できません: " + registry.FilePath());
}

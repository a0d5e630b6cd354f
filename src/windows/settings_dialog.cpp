#include "windows/settings_dialog.h"

#include <string>
#include <vector>

#include "engine/settings.h"

namespace windows {

using render::Rect;

namespace {

constexpr int kClientWidth = 243, kClientHeight = 176;
constexpr int kFontHeight = 12;

struct GroupLayout {
  int number;  // RadioGroupN
  Rect bounds;
  const char* caption;
  std::vector<std::string> items;
  int columns;
  const char* value;  // its value in the settings store
};

const std::vector<GroupLayout>& Layout() {
  static const std::vector<GroupLayout> layout{
      {3, {8, 8, 113, 57}, "テキスト枠", {"固定", "移動"}, 1, "TextWind"},
      {5, {128, 8, 233, 57}, "文字表示速度", {"通常", "高速"}, 1, "Delay"},
      {1, {8, 64, 113, 113}, "ＢＧＭ", {"あり", "なし"}, 1, "BGM"},
      {2, {128, 64, 233, 113}, "音声", {"あり", "なし"}, 1, "Wave"},
      {4, {8, 120, 233, 169}, "グラフィック表示方法", {"通常", "少し高速", "エフェクトなし"}, 2, "GMode"},
  };
  return layout;
}

render::Font DialogFont() {
  render::Font font;
  font.name = "ＭＳ Ｐゴシック";
  font.height = kFontHeight;
  return font;
}

}  // namespace

SettingsDialog::SettingsDialog(host::Platform& platform)
    : platform_(platform),
      window_(platform.CreateWindow(host::WindowRole::Settings)),
      panel_(*window_, DialogFont()) {
  window_->SetBorderStyle(host::BorderStyle::bsDialog);
  window_->SetCaption("システム設定");
  window_->SetClientWidth(kClientWidth);
  window_->SetClientHeight(kClientHeight);
  for (const GroupLayout& g : Layout()) {
    auto& group = panel_.Add<windows::RadioGroup>("RadioGroup" + std::to_string(g.number), g.bounds,
                                                  g.caption, g.items, g.columns, kFontHeight);
    group.SetItemIndex(0);
    group.onClick = [this, &group, value = g.value] { RadioGroupClick(group, value); };
    groups_[g.number - 1] = &group;
  }
}

windows::RadioGroup& SettingsDialog::RadioGroup(int number) { return *groups_.at(number - 1); }

void SettingsDialog::ShowModal() {
  FormShow();
  panel_.Paint();
  platform_.RunModal(*window_);
  FormClose();
}

void SettingsDialog::FormShow() {
  registry_.emplace(engine::OpenStore(platform_));
  for (const GroupLayout& g : Layout())
    RadioGroup(g.number).SetItemIndex(registry_->ReadInteger(engine::kSection, g.value, 0));
  window_->SetLeft((platform_.ScreenWidth() - window_->Width()) / 2);
  window_->SetTop((platform_.ScreenHeight() - window_->Height()) / 2);
}

void SettingsDialog::RadioGroupClick(const windows::RadioGroup& group, const char* value) {
  if (registry_) engine::Write(platform_, *registry_, value, group.ItemIndex());
}

}  // namespace windows

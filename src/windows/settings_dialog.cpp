#include "windows/settings_dialog.h"

#include <string>
#include <vector>

#include "engine/settings.h"

namespace windows {

using render::Rect;

namespace {

constexpr int kClientWidth = 243, kClientHeight = 176;
constexpr int kFontHeight = 12;

using T = formats::EngineText;

struct GroupLayout {
  int number;  // RadioGroupN
  Rect bounds;
  T caption;
  std::vector<T> items;
  int columns;
  const char* value;  // its value in the settings store
};

const std::vector<GroupLayout>& Layout() {
  static const std::vector<GroupLayout> layout{
      {3, {8, 8, 113, 57}, T::kTextFrameGroup, {T::kFixedItem, T::kMovableItem}, 1, "TextWind"},
      {5, {128, 8, 233, 57}, T::kTextSpeedGroup, {T::kNormalItem, T::kFastItem}, 1, "Delay"},
      {1, {8, 64, 113, 113}, T::kMusicGroup, {T::kOnItem, T::kOffItem}, 1, "BGM"},
      {2, {128, 64, 233, 113}, T::kVoiceGroup, {T::kOnItem, T::kOffItem}, 1, "Wave"},
      {4,
       {8, 120, 233, 169},
       T::kPictureGroup,
       {T::kNormalItem, T::kLittleFasterItem, T::kNoEffectsItem},
       2,
       "GMode"},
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

SettingsDialog::SettingsDialog(host::Platform& platform, const engine::InterfaceWords& words)
    : platform_(platform),
      words_(words),
      window_(platform.CreateWindow(host::WindowRole::Settings)),
      panel_(*window_, DialogFont()) {
  window_->SetBorderStyle(host::BorderStyle::bsDialog);
  window_->SetCaption(std::string(words.Utf8(T::kSystemSettings)));
  window_->SetClientWidth(kClientWidth);
  window_->SetClientHeight(kClientHeight);
  for (const GroupLayout& g : Layout()) {
    std::vector<std::string> items;
    for (const T item : g.items) items.emplace_back(words.Utf8(item));
    auto& group = panel_.Add<windows::RadioGroup>("RadioGroup" + std::to_string(g.number), g.bounds,
                                                  std::string(words.Utf8(g.caption)), std::move(items),
                                                  g.columns, kFontHeight);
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
  if (registry_) engine::Write(platform_, words_, *registry_, value, group.ItemIndex());
}

}  // namespace windows

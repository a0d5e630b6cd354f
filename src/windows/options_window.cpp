#include "windows/options_window.h"

#include "engine/settings.h"

namespace windows {

using formats::ReaderOption;
using render::Rect;

namespace {

constexpr int kClientWidth = 280;
constexpr int kFontHeight = 12;
constexpr int kGroupHeight = 40, kRowHeight = 24, kMargin = 8;
constexpr int kLabelWidth = 132, kBoxWidth = 56, kButtonWidth = 28;

render::Font WindowFont() {
  render::Font font;
  font.name = "ＭＳ Ｐゴシック";
  font.height = kFontHeight;
  return font;
}

int ClientHeight(const OptionsTexts& texts) {
  return kMargin + static_cast<int>(texts.groups.size()) * (kGroupHeight + kMargin) +
         static_cast<int>(texts.values.size()) * kRowHeight + kMargin;
}

}  // namespace

OptionsTexts OptionsTextsIn(const engine::InterfaceWords& words) {
  using T = formats::EngineText;
  const auto say = [&words](T text) { return std::string(words.Utf8(text)); };
  return {
      say(T::kOptionsCaption),
      {{ReaderOption::ClickCompletesPage,
        say(T::kClickGroup),
        {say(T::kClickIgnoredItem), say(T::kClickCompletesItem)}},
       {ReaderOption::SkipEverything, say(T::kSkipGroup), {say(T::kSkipReadItem), say(T::kSkipAllItem)}},
       {ReaderOption::FullScreen,
        say(T::kDisplayGroup),
        {say(T::kDisplayWindowItem), say(T::kDisplayFullScreenItem)}}},
      {{ReaderOption::AutoAdvanceDelay, say(T::kAutoDelayLabel), 1, ""},
       {ReaderOption::MusicVolume, say(T::kMusicVolumeLabel), 10, ""},
       {ReaderOption::VoiceVolume, say(T::kVoiceVolumeLabel), 10, ""},
       {ReaderOption::WindowScale, say(T::kScaleLabel), 1, say(T::kScaleAuto)}},
      say(T::kLessButton),
      say(T::kMoreButton),
      say(T::kSettingsUnreadable),
      say(T::kSettingsUnwritable),
  };
}

const OptionsTexts& DefaultOptionsTexts() {
  static const OptionsTexts texts = OptionsTextsIn(engine::InterfaceWords{});
  return texts;
}

std::string OptionsWindow::NameOf(ReaderOption option) { return std::string(formats::RuleOf(option).ident); }

OptionsWindow::OptionsWindow(host::Platform& platform, const OptionsTexts& texts)
    : platform_(platform),
      texts_(texts),
      window_(platform.CreateWindow(host::WindowRole::Options)),
      panel_(*window_, WindowFont()) {
  window_->SetBorderStyle(host::BorderStyle::bsDialog);
  window_->SetCaption(texts.caption);
  window_->SetClientWidth(kClientWidth);
  window_->SetClientHeight(ClientHeight(texts));
  int top = kMargin;
  for (const OptionsTexts::Group& g : texts.groups) {
    auto& group = panel_.Add<windows::RadioGroup>(NameOf(g.option), Rect{kMargin, top, kClientWidth - kMargin,
                                                                          top + kGroupHeight},
                                                  g.caption, g.items, 2, kFontHeight);
    group.onClick = [this, &group, option = g.option] { Store(option, group.ItemIndex()); };
    top += kGroupHeight + kMargin;
  }
  for (const OptionsTexts::Value& v : texts.values) {
    const std::string name = NameOf(v.option);
    int left = kMargin;
    panel_.Add<windows::Label>(name + "Label", Rect{left, top + 4, left + kLabelWidth, top + 20}, v.label);
    left += kLabelWidth;
    auto& less = panel_.Add<windows::Button>(name + "Less", Rect{left, top, left + kButtonWidth, top + 22}, texts.less);
    left += kButtonWidth + 4;
    panel_.Add<windows::Edit>(name, Rect{left, top + 1, left + kBoxWidth, top + 21});
    left += kBoxWidth + 4;
    auto& more = panel_.Add<windows::Button>(name + "More", Rect{left, top, left + kButtonWidth, top + 22}, texts.more);
    less.onClick = [this, option = v.option, step = v.step] { Store(option, options_.Get(option) - step); };
    more.onClick = [this, option = v.option, step = v.step] { Store(option, options_.Get(option) + step); };
    top += kRowHeight;
  }
}

void OptionsWindow::ShowModal() {
  Show();
  panel_.Paint();
  platform_.RunModal(*window_);
}

void OptionsWindow::Show() {
  store_.emplace(engine::OpenStore(platform_));
  if (!store_->ReadFault().empty())
    platform_.ReportErrorOnce(texts_.cannotRead + store_->FilePath(), store_->ReadFault());
  options_ = formats::ReaderOptions(*store_);
  ShowValues();
  window_->SetLeft((platform_.ScreenWidth() - window_->Width()) / 2);
  window_->SetTop((platform_.ScreenHeight() - window_->Height()) / 2);
}

void OptionsWindow::Store(ReaderOption option, int value) {
  options_.Set(option, value);
  if (store_ && !formats::WriteReaderOption(*store_, option, options_.Get(option)) && store_->ReadFault().empty())
    platform_.ReportErrorOnce(texts_.cannotWrite + store_->FilePath(), store_->WriteFault());
  ShowValues();
}

void OptionsWindow::ShowValues() {
  for (const OptionsTexts::Group& g : texts_.groups)
    if (auto* group = dynamic_cast<windows::RadioGroup*>(panel_.Find(NameOf(g.option))))
      group->SetItemIndex(options_.Get(g.option));
  for (const OptionsTexts::Value& v : texts_.values) {
    if (auto* box = dynamic_cast<windows::Edit*>(panel_.Find(NameOf(v.option)))) {
      const int value = options_.Get(v.option);
      box->SetText(value == 0 && !v.zeroText.empty() ? v.zeroText : std::to_string(value));
    }
  }
}

}  // namespace windows

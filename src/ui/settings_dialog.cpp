#include "ui/settings_dialog.h"

TForm3::TForm3(platform::Platform& platform)
    : window_(platform.CreateWindow(platform::WindowRole::Settings)) {
  window_->SetBorderStyle(platform::BorderStyle::bsDialog);
  window_->SetCaption("システム設定");
  window_->SetClientWidth(243);
  window_->SetClientHeight(176);
}

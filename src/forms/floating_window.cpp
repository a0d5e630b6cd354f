#include "forms/floating_window.h"

TForm2::TForm2(platform::Platform& platform)
    : window_(platform.CreateWindow(platform::WindowRole::FloatingText)) {
  window_->SetBorderStyle(platform::BorderStyle::bsNone);
  window_->SetClientWidth(576);
  window_->SetClientHeight(96);
  window_->Picture().SetSize(576, 96);
}

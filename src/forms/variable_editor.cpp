#include "forms/variable_editor.h"

TForm4::TForm4(platform::Platform& platform)
    : window_(platform.CreateWindow(platform::WindowRole::VariableEditor)) {
  window_->SetBorderStyle(platform::BorderStyle::bsSizeable);
  window_->SetCaption("Form4");
  window_->SetLeft(14);
  window_->SetTop(305);
  window_->SetWidth(551);
  window_->SetHeight(432);
}

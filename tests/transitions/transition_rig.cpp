#include "transition_rig.h"

#include "test_support.h"

namespace transitiontest {

using platform::RGB;

Rig::Rig(int graphicMode) {
  game_.Script("main", "; nothing to do");
  const std::string config = testsupport::MakeTempDir("config");
  platform_ = std::make_unique<FrameWatch>(platform::HeadlessOptions{config, 1920, 1080, "-", game_.Path()});
  platform_->Files().SetRoot(game_.Path());
  form1_ = std::make_unique<TForm1>(*platform_);
  form2_ = std::make_unique<TForm2>(*platform_);
  form3_ = std::make_unique<TForm3>(*platform_);
  form4_ = std::make_unique<TForm4>(*platform_);
  form1_->AttachForms(form2_.get(), form3_.get(), form4_.get());
  platform_->Start({[this] { form1_->AppIdle(); }, [this] { form1_->Timer1Timer(); }});
  form1_->graphicMode = graphicMode;
}

Rig::~Rig() = default;

platform::TColor OldColor(int x, int y) { return RGB(x & 255, y & 255, 255); }

void PaintOldPicture(platform::Surface& image) {
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) image.SetPixel(x, y, OldColor(x, y));
}

void PaintNewPicture(platform::Surface& background) {
  for (int y = 0; y < background.Height(); ++y)
    for (int x = 0; x < background.Width(); ++x)
      background.SetPixel(x, y, RGB((x * 3) & 255, 128 + (y & 127), 0));
}

}  // namespace transitiontest

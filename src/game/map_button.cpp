// The buttons of the move menu and the floor map: white text with a black
// drop shadow on the plate, and the four surfaces the two screens hold while
// they are up.
#include "app/engine.h"

using platform::CopyMode;
using platform::Rect;

void TForm1::DrawMapButton(std::string_view text, int x, int y, int fontHeight) {
  // The text lies on the top 48 rows of the 60-row button.
  const Rect textArea{0, 0, 100, 48};
  pictures.bmpTemp->copyMode = CopyMode::cmSrcCopy;
  pictures.bmpTemp->Draw(0, 0, *pictures.bmpWorkA);

  pictures.bmpWorkB->font.height = fontHeight;
  pictures.bmpWorkB->brush.color = platform::clWhite;
  pictures.bmpWorkB->FillRect(textArea);
  pictures.bmpWorkB->font.color = platform::clBlack;
  pictures.bmpWorkB->TextOut(10, 18, text);
  pictures.bmpTemp->copyMode = CopyMode::cmSrcAnd;
  pictures.bmpTemp->CopyRect(textArea, *pictures.bmpWorkB, textArea);

  // The letters themselves, two pixels up and left of their shadow.
  pictures.bmpWorkB->brush.color = platform::clBlack;
  pictures.bmpWorkB->FillRect(textArea);
  pictures.bmpWorkB->font.color = platform::clWhite;
  pictures.bmpWorkB->TextOut(8, 16, text);
  pictures.bmpTemp->copyMode = CopyMode::cmSrcPaint;
  pictures.bmpTemp->CopyRect(textArea, *pictures.bmpWorkB, textArea);

  pictures.bmpTemp->copyMode = CopyMode::cmSrcCopy;
  pictures.bmpWorkC->Draw(x, y, *pictures.bmpTemp);
}

void TForm1::ReleaseMapSurfaces() {
  pictures.bmpWorkA.reset();
  pictures.bmpWorkB.reset();
  pictures.bmpWorkC.reset();
  pictures.bmpTemp.reset();
}

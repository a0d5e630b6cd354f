// The message window: the text step on a text line, its markers and tags.
#include "app/engine.h"

bool TForm1::RunTextStep() {
  needLine = 1;
  return false;
}

void TForm1::OpenTextWindow() {}
void TForm1::ClearTextWindow() {}
void TForm1::ApplyTextColor() {}

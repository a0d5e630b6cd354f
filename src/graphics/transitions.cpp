// The transitions that bring a new frame on screen.
#include "app/engine.h"

void TForm1::PlayTransition(int) {}
void TForm1::FillDitherTile(int) {}

// Picture loading: backgrounds, overlays and plain colours.
#include "app/engine.h"

void TForm1::LoadPicture(std::string_view) {}
void TForm1::LoadPrsFile(std::string_view, int) {}

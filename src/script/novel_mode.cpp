// The full-screen text mode.
#include "app/engine.h"

void TForm1::RunNovelMode() { novelMode = 0; }

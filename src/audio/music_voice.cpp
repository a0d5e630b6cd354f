// Music and voice.
#include "app/engine.h"

void TForm1::PlayMusic(int32_t) {}
void TForm1::PlayVoice(std::string_view) {}
void TForm1::PollMusic() {}

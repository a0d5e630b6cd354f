// The words on the demo's pictures: drawn in Japanese, the game's own, or in
// English for the demo's English translation.
#pragma once

#include <string_view>

namespace demoart {

enum class Language { kJapanese, kEnglish };

// The language the generator draws in, for the whole run.
void SetLanguage(Language language);
bool InEnglish();

// The words in the language drawn; the Japanese itself when it has no
// English.
std::string_view Say(std::string_view japanese);

}  // namespace demoart

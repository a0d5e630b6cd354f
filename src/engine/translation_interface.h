// The engine's own words in a translation: interface.txt of the translation
// folder gives each text of the engine's table its translation, drawn in the
// original's place with the original's font. A text without one, or whose
// translation code page 932 cannot hold, is drawn as the original.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/translation.h"
#include "formats/interface_texts.h"
#include "render/surface.h"

namespace engine {

class InterfaceWords {
 public:
  // The text as the engine draws it: the translation where there is one.
  std::string_view Utf8(formats::EngineText text) const;
  std::string Sjis(formats::EngineText text) const;
  // A message box's text: the words with what they are about after them.
  std::string Message(formats::EngineText text, std::string_view about) const;
  // A text the engine keeps in its state (a slot label, in code page 932),
  // as it is drawn.
  std::string ShownSjis(std::string_view originalSjis) const;
  void Set(formats::EngineText text, std::string translation);

 private:
  std::array<std::string, formats::kEngineTextCount> translations_;  // UTF-8; empty for none
};

// The font a text of the engine's is drawn with.
render::Font FontOf(formats::EngineText text);

struct ReadInterface {
  InterfaceWords words;
  // Lines that are not taken, each with why; the file's absence is none.
  std::vector<Finding> findings;
};
// Reads the interface file of the translation folder `folder`.
ReadInterface ReadInterfaceWords(const std::string& folder);

// The check of the interface file: every line that is not taken, every text
// of the engine's that it leaves untranslated and every translation wider
// than its place. A folder without an interface file has none of these: its
// translation leaves the engine's words as they are.
void CheckInterface(const Folder& folder, const std::function<void(FileFinding)>& found);

}  // namespace engine

#include "words.h"

#include <algorithm>
#include <iterator>

namespace demoart {

namespace {

Language language = Language::kJapanese;

struct Words {
  std::string_view japanese, english;
};

constexpr Words kWords[] = {
    // The title.
    {"Quenlow デモ・ストーリー", "Quenlow demo story"},
    // Signs in the pictures.
    {"月見ビル", "TSUKIMI"},
    {"屋上", "ROOF"},
    // The album's pages.
    {"アルバム", "Album"},
    {"物語の場面　―　絵を選ぶと大きく見られます", "Scenes of the story - click one to see it large"},
    {"風景", "Views"},
    {"見た場所だけが開きます", "Only the places you have seen open"},
    {"回想", "Flashbacks"},
    {"思い出した場面をもう一度", "The scenes you remember, once more"},
    {"もどる", "Back"},
    {"？", "?"},
    {"――――", "- - - -"},
    {"管理人さんの噂", "The caretaker's tale"},
    {"動くエレベーター", "The lift that moves"},
    {"白い猫、コハル", "The white cat, Koharu"},
};

}  // namespace

void SetLanguage(Language drawn) { language = drawn; }

bool InEnglish() { return language == Language::kEnglish; }

std::string_view Say(std::string_view japanese) {
  if (!InEnglish()) return japanese;
  const auto found = std::find_if(std::begin(kWords), std::end(kWords),
                                  [&](const Words& w) { return w.japanese == japanese; });
  return found == std::end(kWords) ? japanese : found->english;
}

}  // namespace demoart

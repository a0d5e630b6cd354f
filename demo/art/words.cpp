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
    {"ジムの夜", "The gym at night"},
    {"夜のプール", "The pool at night"},
    {"発電室のランプ", "The power room's lamp"},
    {"バーの柱時計", "The bar's clock"},
    {"休憩室", "The lounge"},
    {"ロビーの見回り", "The lobby patrol"},
    {"閉じたレストラン", "The closed restaurant"},
    {"止まったエレベーター", "The stalled lift"},
    {"非常階段", "The emergency stairs"},
    {"十階の廊下", "The tenth floor"},
    {"時計の部屋", "The room of clocks"},
    {"白い封筒", "The white envelope"},
    {"ぜんまい仕掛け", "The clockwork"},
    {"ひと声", "A single meow"},
    {"屋上へ", "Up to the roof"},
    {"町の灯り", "The town's lights"},
    {"会いに行こう", "Let's go and see him"},
    {"次の朝", "The next morning"},
    {"鍵の束", "The bunch of keys"},
    {"階段の窓", "The stairwell window"},
    {"「10」の表示", "The display at \"10\""},
    {"十一時", "Eleven o'clock"},
    // The bar's sign.
    {"BAR 月見", "BAR TSUKIMI"},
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

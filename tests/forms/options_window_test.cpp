// The options window's controls: every item the harness and the player
// click lies inside the window and apart from the others, and the window's
// words come from its table.
#include <gtest/gtest.h>

#include <vector>

#include "game_fixture.h"
#include "windows/options_window.h"

namespace {

using render::Rect;

bool Overlap(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every item of the window's controls, by the names the harness uses.
std::vector<Rect> ItemsOf(host::Window& window, const windows::OptionsTexts& texts) {
  std::vector<Rect> items;
  auto add = [&](const std::string& name, int item) {
    const auto rect = window.findItem(name, item);
    EXPECT_TRUE(rect.has_value()) << name << " " << item;
    if (rect) items.push_back(*rect);
  };
  for (const auto& group : texts.groups)
    for (int item = 0; item < static_cast<int>(group.items.size()); ++item)
      add(windows::OptionsWindow::NameOf(group.option), item);
  for (const auto& value : texts.values) {
    add(windows::OptionsWindow::NameOf(value.option) + "Less", 0);
    add(windows::OptionsWindow::NameOf(value.option) + "More", 0);
  }
  return items;
}

}  // namespace

TEST(OptionsWindow, EveryItemLiesInsideTheWindowAndApartFromTheOthers) {
  testsupport::GameFolder game;
  game.WaitingMain();
  testsupport::EngineSession session(game);
  host::Window& window = session.Windows().options.Window();
  const std::vector<Rect> items = ItemsOf(window, windows::DefaultOptionsTexts());
  ASSERT_EQ(items.size(), 3u * 2 + 4u * 2);
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_GE(items[i].left, 0);
    EXPECT_GE(items[i].top, 0);
    EXPECT_LE(items[i].right, window.ClientWidth());
    EXPECT_LE(items[i].bottom, window.ClientHeight());
    for (size_t j = i + 1; j < items.size(); ++j) EXPECT_FALSE(Overlap(items[i], items[j])) << i << " " << j;
  }
}

TEST(OptionsWindow, ItsWordsComeFromItsTable) {
  testsupport::GameFolder game;
  game.WaitingMain();
  testsupport::EngineSession session(game);
  windows::OptionsTexts texts = windows::DefaultOptionsTexts();
  texts.caption = "Quenlow options";
  texts.groups.resize(1);
  texts.values.resize(1);
  windows::OptionsWindow window(session.Platform(), texts);
  EXPECT_EQ(window.Window().Caption(), "Quenlow options");
  EXPECT_EQ(ItemsOf(window.Window(), texts).size(), 2u + 2u);
  EXPECT_FALSE(window.Window().findItem("MusicVolumeMore", 0).has_value()) << "only what the table names";
}

// The text of the state JSON as the harness writes it: how strings are
// escaped, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "game_fixture.h"

namespace {

// The state JSON with the variable editor's box holding `text`.
std::string StateWithEdit(const std::string& text) {
  testsupport::GameFolder game;
  game.Script("main", "*calc V001=1\n");
  testsupport::EngineSession session(game);
  session.Windows().editor.valueBox.SetText(text);
  return session.StateJson();
}

TEST(StateJsonText, EscapesQuotesBackslashesAndEveryControlCharacterAsU00xx) {
  const std::string state = StateWithEdit("a\"b\\c/d\n\t\r\b\f\x01\x1f\x7f");
  EXPECT_NE(state.find(R"("edit":"a\"b\\c/d\u000a\u0009\u000d\u0008\u000c\u0001\u001f)"
                       "\x7f\""),
            std::string::npos)
      << state;
}

TEST(StateJsonText, WritesUtf8AsItIs) {
  const std::string state = StateWithEdit("日本語▼");
  EXPECT_NE(state.find("\"edit\":\"日本語▼\""), std::string::npos) << state;
}

TEST(StateJsonText, WritesBytesThatAreNotUtf8AsTheReplacementCharacter) {
  const std::string state = StateWithEdit("a\xff\x82z");
  EXPECT_NE(state.find("\"edit\":\"a\xEF\xBF\xBD\xEF\xBF\xBDz\""), std::string::npos) << state;
}

}  // namespace

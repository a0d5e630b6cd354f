// The message window's text: where the next character goes, its size and
// colour, how fast text appears, and the drawing of the characters, in the
// window's surface or on the full-screen page, each kept in the backlog as
// it is drawn. The message window's part of the engine state is written
// here and nowhere else.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/scene.h"
#include "engine/text/backlog.h"
#include "engine/text/message_state.h"

namespace engine::text {

class MessageWindow {
 public:
  MessageWindow(MessageState& state, BacklogState& backlog, scene::Scene& scene);

  const MessageState& State() const { return state_; }

  // The player's settings: the floating window instead of the main picture,
  // and text that is never drawn a line at once.
  void SetFloating(bool floating) { state_.floatingWindow = floating ? 1 : 0; }
  void SetFastText(bool fast) { state_.fastText = fast ? 1 : 0; }
  // The per-character delay.
  void SetDelay(int32_t delay) { state_.textDelay = delay; }
  // The text's size, with the window font's height.
  void SetLargeText(bool large);
  // The colour index; ApplyColor gives it to the window's font.
  void SetColor(int32_t color) { state_.textColor = color; }
  void ApplyColor();

  // An empty window in bmpText with the cursor at its start and a new
  // backlog page: the part of opening and clearing the window.
  void Prepare();
  void Close() { state_.textWindowOpen = 0; }
  // The part of the frame under the window's inner area, darkened and
  // tinted, as the window's background; the floating window has none.
  void Shade();

  // The cursor: the first cell of the first row, the start of the next row,
  // the row below in the same column (an empty script line), cells further,
  // or a place of its own.
  void Home() { MoveTo(0, 0); }
  void NextRow() { MoveTo(0, state_.textRow + 1); }
  void RowDown() { ++state_.textRow; }
  void Skip(int32_t cells) { state_.textColumn += cells; }
  void MoveTo(int32_t column, int32_t row);

  // A character of the message window at the cursor, with its shadow; the
  // heart marker "◆"; a character of the full-screen page onto bmpScreen.
  void DrawCharacter(std::string_view sjis, bool twoByte);
  void DrawHeart();
  void DrawPageCharacter(std::string_view sjis, bool twoByte);

 private:
  void Remember(std::string_view sjis, bool heart);

  MessageState& state_;
  BacklogState& backlog_;
  scene::Scene& scene_;
};

}  // namespace engine::text

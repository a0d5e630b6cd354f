#include "arrange.h"

#include <utility>

namespace testsupport {

Arrange& Arrange::RandomState(uint32_t state) {
  e_.timing.randomState = state;
  return *this;
}

Arrange& Arrange::TickCount(int32_t ticks) {
  e_.timing.tickCount = ticks;
  return *this;
}

Arrange& Arrange::WaitTicks(int32_t ticks) {
  e_.timing.waitTicks = ticks;
  return *this;
}

Arrange& Arrange::ClickWait(engine::ClickWait wait) {
  e_.timing.clickWait = wait;
  return *this;
}

Arrange& Arrange::Menu(engine::menus::MenuMode mode, int32_t itemCount, int32_t hover) {
  e_.Menus().SetMode(mode);
  e_.Menus().SetItemCount(itemCount);
  e_.Menus().SetHover(hover);
  return *this;
}

Arrange& Arrange::InputMode(engine::menus::InputMode mode) {
  e_.Menus().SetInputMode(mode);
  return *this;
}

Arrange& Arrange::ClickLatch(bool latched) {
  if (latched)
    e_.Menus().LatchClick();
  else
    e_.Menus().ReleaseClick();
  return *this;
}

Arrange& Arrange::SlotMenuSaving(bool saving) {
  e_.Menus().SetSlotMenuSaving(saving);
  return *this;
}

Arrange& Arrange::BacklogShown(int page) {
  e_.backlog.shown = page;
  return *this;
}

Arrange& Arrange::ScriptEnded() {
  e_.script.scriptActive = 0;
  return *this;
}

Arrange& Arrange::CaseState(engine::script::CaseState state) {
  e_.script.caseState = state;
  return *this;
}

Arrange& Arrange::InCall(bool inCall) {
  e_.script.inCall = inCall ? 1 : 0;
  return *this;
}

Arrange& Arrange::InSubScript(bool inSubScript) {
  e_.script.inSubScript = inSubScript ? 1 : 0;
  return *this;
}

Arrange& Arrange::NovelMode(int32_t mode) {
  e_.script.novelMode = mode;
  return *this;
}

Arrange& Arrange::TextDelay(int32_t delay) {
  e_.MessageWindow().SetDelay(delay);
  return *this;
}

Arrange& Arrange::TextColumn(int32_t column) {
  e_.MessageWindow().MoveTo(column, e_.message.textRow);
  return *this;
}

Arrange& Arrange::TextColor(int32_t color) {
  e_.MessageWindow().SetColor(color);
  return *this;
}

Arrange& Arrange::OverlayVisible(bool visible) {
  e_.Scene().SetOverlayVisible(visible);
  return *this;
}

Arrange& Arrange::OverlayPending(bool pending) {
  e_.Scene().SetOverlayPending(pending);
  return *this;
}

Arrange& Arrange::RepaintPending(bool pending) {
  if (pending)
    e_.Scene().RequestRepaint();
  else
    e_.Scene().TakeRepaint();
  return *this;
}

Arrange& Arrange::WorkPictureA(std::unique_ptr<render::Surface> surface) {
  e_.pictures.bmpWorkA = std::move(surface);
  return *this;
}

Arrange& Arrange::TempPicture(std::unique_ptr<render::Surface> surface) {
  e_.pictures.bmpTemp = std::move(surface);
  return *this;
}

Arrange& Arrange::ClearCount(int8_t count) {
  e_.Menus().SetClearCount(count);
  return *this;
}

Arrange& Arrange::Banks(const formats::Banks& banks) {
  e_.banks = banks;
  return *this;
}

}  // namespace testsupport

// Operations: the engine's script-level operations that command handlers,
// text tags and the steps of the engine's operations call. The engine
// implements them; a handler reaches nothing else of the engine through them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class Operations {
 public:
  // Script storage
  virtual bool LoadScript(std::string_view name) = 0;
  virtual void JumpToLabel(std::string_view name) = 0;
  virtual int FindLabelAfter(std::string_view name) = 0;
  virtual void CallSystemEntry(int32_t n) = 0;
  virtual void SaveCaller() = 0;
  virtual void ReturnFromCall() = 0;
  // Why the last LoadScript that failed found nothing to load.
  virtual const std::string& LoadFault() const = 0;
  // Copies the line at scriptPos into lineBuffer; false at the end of the data.
  virtual bool ReadLine() = 0;
  // The text step begins the line just read.
  virtual void NoteTextLine() = 0;

  // Flags and the calc language
  virtual void SetFlag(int32_t n) = 0;
  virtual void ClearFlag(int32_t n) = 0;
  virtual bool TestFlag(int32_t n) = 0;
  virtual void RunCalc(std::string_view text) = 0;
  virtual int EvaluateCondition(std::string_view text) = 0;
  virtual uint32_t NextRandom() = 0;

  // Pictures, the screen and the message window
  virtual void LoadPicture(std::string_view name) = 0;
  virtual void RefreshScreen() = 0;
  virtual void ShadeWindowArea() = 0;
  // Paints windowPicture at once.
  virtual void UpdateWindow() = 0;
  virtual void FillDitherTile(int level) = 0;
  virtual void ApplyTextColor() = 0;
  virtual void ResetPresentation() = 0;
  virtual void PlayScriptVoice(std::string_view text) = 0;

  // Menus, screens and the records beside the saves
  virtual void DrawChoiceMenu(int item) = 0;
  virtual void OpenSlotMenu(bool saving) = 0;
  virtual void ShowMoveMenu() = 0;
  virtual void OpenViewer(int32_t number) = 0;
  virtual void RunSpecial(std::string_view text) = 0;
  virtual int ReadSetting(std::string_view ident) = 0;
  virtual void WriteSetting(std::string_view ident, int value) = 0;
  virtual void WriteSeenRecord() = 0;

 protected:
  // Never deleted through this interface.
  ~Operations() = default;
};

}  // namespace engine

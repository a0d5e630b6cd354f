// Engine: the engine and its main form. Its methods are the engine's
// operations, declared here by subsystem and defined in the subsystem's
// folder (those a command handler calls are its Operations); its state is
// the one EngineState record it is made of.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "engine/context.h"
#include "engine/engine_state.h"
#include "engine/menus/menus.h"
#include "engine/menus/save_folder.h"
#include "engine/operations.h"
#include "engine/scene/scene.h"
#include "engine/screens/viewer.h"
#include "engine/script/data_faults.h"
#include "engine/side_windows.h"
#include "engine/sound/sound.h"
#include "engine/text/message_window.h"
#include "formats/archive_format.h"
#include "formats/seen_file.h"
#include "host/media_player.h"
#include "host/platform.h"
#include "host/window.h"
#include "render/image_list.h"

namespace engine {

class Engine final : private EngineStorage, private StateParts, private Operations {
  // First, so that the components below can refer to them.
  host::Platform& platform_;
  std::unique_ptr<host::Window> window_;
  engine::menus::SaveFolder saveFolder_;
  script::DataFaults faults_;
  sound::Sound sound_;

 public:
  // `translationDir`: the folder of a translation to show instead of the
  // scripts' text (empty: the one settings.ini names, if any).
  explicit Engine(host::Platform& platform, std::string translationDir = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The other forms, created after this one.
  void AttachWindows(SideWindows* windows) {
    sideWindows = windows;
    if (windows) windows->OnVariableEditorClosed([this] { VariableEditorClosed(); });
  }
  host::Platform& Platform() const { return platform_; }
  host::Window& MainWindow() { return *window_; }

  // Everything the engine remembers between two events.
  const EngineState& State() const { return state_; }
  // What a command handler, a text tag or a step of an operation works with;
  // an operation hands its helpers the engine as their context.
  operator const Context&() { return context_; }  // NOLINT(google-explicit-constructor)

  // The main window's picture and the overlay's image list.
  render::Surface& windowPicture;
  render::ImageList overlayImages;
  SideWindows* sideWindows = nullptr;

 private:
  // After the window's picture and the overlay, whose addresses it keeps.
  scene::Scene scene_;
  text::MessageWindow messageWindow_;
  menus::Menus menus_;
  screens::Viewer viewer_;
  // Made once, after everything it refers to: a pass hands it to every line.
  const Context context_{state_,  *this,  platform_, *window_,       windowPicture, overlayImages, sideWindows,
                         faults_, sound_, scene_,    messageWindow_, menus_,        viewer_};

 public:

  // Start-up and shutdown (app/startup.cpp)
  void StartUp();
  void StartEngine();
  void ShutDown();
  void ResetPresentation() override;

  // Idle loop and timer (app/idle_loop.cpp)
  void AppIdle();
  void TimerTick();
  // True while an idle pass has nothing to do but step the random patterns;
  // SkipIdle steps them for passes the loop left out meanwhile.
  bool IdleWaits() const;
  void SkipIdle(int passes);
  uint32_t NextRandom() override;

  // Mouse input (app/mouse_input.cpp)
  void MouseDown(host::MouseButton button, int x, int y);
  void MouseMove(int x, int y);
  void MouseUp(host::MouseButton button, int x, int y);
  // Wheel notches: positive away from the player (up), negative towards.
  void MouseWheel(int steps, int x, int y);

  // Keys beside the mouse (app/keyboard_input.cpp)
  void KeyDown(host::Key key, int x, int y);
  void KeyUp(host::Key key, int x, int y);
  void SaveScreenshot();

  // Script storage (script/script_loader.cpp)
  void ReadArchiveDirectory();
  bool LoadScript(std::string_view name) override;
  int FindLabel(std::string_view name);
  void JumpToLabel(std::string_view name) override;
  int FindLabelAfter(std::string_view name) override;
  void LoadSubScript(std::string_view name);
  void CallSystemEntry(int32_t n) override;
  // The running script into the call save area, for call and the scene list.
  void SaveCaller() override;
  // Back to the caller of `call`: the end command and the end of the data.
  void ReturnFromCall() override;

  // Translations (script/translation_overlay.cpp)
  // Opens the translation folder at start-up.
  void OpenTranslations(const std::string& commandLineDir);
  // The overlay of the script just loaded into scriptBuffer, made the first
  // time the script is met.
  const engine::Overlay* OverlayFor(int index, std::string_view name);
  // The translated line for the line that starts at `pos` in scriptBuffer;
  // nullptr where the original line is shown.
  const std::string* TranslatedLine(int32_t pos);

  // Faults of the game's data that the engine passes over: a missing file,
  // script or label.
  script::DataFaults& Faults() { return faults_; }
  // Music and voice.
  sound::Sound& Sound() { return sound_; }
  // The pictures on screen and the surfaces the engine paints in.
  scene::Scene& Scene() { return scene_; }
  const scene::Scene& Scene() const { return scene_; }
  // The message window's text and its drawing.
  text::MessageWindow& MessageWindow() { return messageWindow_; }
  // Which menu or screen owns the mouse, the slot labels and the records.
  menus::Menus& Menus() { return menus_; }
  // The picture and scene viewer's pages.
  screens::Viewer& Viewer() { return viewer_; }
  // Why the last LoadScript that failed found nothing to load.
  const std::string& LoadFault() const override { return loadFault_; }
  // An interpreter pass, from its first line to its end.
  class PassScope {
   public:
    explicit PassScope(Engine& engine);
    ~PassScope();
    PassScope(const PassScope&) = delete;
    PassScope& operator=(const PassScope&) = delete;

   private:
    Engine& engine_;
  };

  // Line interpreter (script/interpreter.cpp)
  void RunScript();
  // Copies the line at scriptPos into lineBuffer; false at the end of the data.
  bool ReadLine() override;

  // Message window (script/message_window.cpp)
  // The text step on lineBuffer from linePos; true when the pass goes on
  // with the next line, false when it ends.
  bool RunTextStep();
  void OpenTextWindow();
  void ClearTextWindow();
  void ApplyTextColor() override;

  // Full-screen text mode (script/novel_mode.cpp)
  void RunNovelMode();

  // Text backlog (script/backlog_view.cpp). Back opens it at a click wait or
  // shows an older page; forward shows a newer page, and past the newest
  // closes it. While it is open the script waits, as with a menu.
  void BacklogBack();
  void BacklogForward();
  void CloseBacklog();
  void BacklogClick(host::MouseButton button, int x, int y);

  // Flags and the calc language (script/vars, through the banks)
  void SetFlag(int32_t n) override;
  void ClearFlag(int32_t n) override;
  bool TestFlag(int32_t n) override;
  void RunCalc(std::string_view text) override;
  int EvaluateCondition(std::string_view text) override;

  // Composition (graphics/composition.cpp)
  void RefreshScreen() override;
  void ShadeWindowArea() override;
  void BlinkWaitCursor();
  // Paints windowPicture at once.
  void UpdateWindow() override;

  // Picture loading, the picture codec and the transitions (graphics/)
  // Marks the picture seen, then shows it through the scene.
  void LoadPicture(std::string_view name) override;
  void PlayTransition(int kind);
  void FillDitherTile(int level) override;

  // A voice the script asks for: played as Sound().PlayVoice plays it, and
  // kept with its page in the backlog when it played (engine/text_step.cpp).
  void PlayScriptVoice(std::string_view text) override;

  // Menus and persistence (ui/)
  void DrawChoiceMenu(int item) override;
  void TakeChoice();
  void DrawSystemMenu(int item);
  void RunSystemMenuItem();
  // The variable editor opened from the system menu was closed: the menu
  // goes with it, and the picture under it is shown again.
  void VariableEditorClosed();
  // The system menu's hidden script loader: a script picked from the game's
  // "txt" folder.
  void RunScriptLoader();
  // Opens the slot menu for saving or for loading.
  void OpenSlotMenu(bool saving) override;
  void BuildSlotLabels();
  void DrawSlotMenu(int item);
  void RunSlotMenuItem(int item);
  void SaveGame(int slot);
  void LoadGame(int slot);
  // The file name of a save slot (1-8).
  std::string SlotFile(int slot) const;
  engine::menus::SaveFolder& SaveFiles() { return saveFolder_; }
  void WriteSeenRecord() override;
  void ReloadSettings();

  // Game screens (game/)
  void ShowMoveMenu() override;
  void DrawMapButton(std::string_view text, int x, int y, int fontHeight);
  void DrawFloorMap();
  // The four surfaces the move menu and the floor map hold while they are up.
  void ReleaseMapSurfaces();
  void FloorMapClick(int x, int y);
  void AreaMapClick(int x, int y);
  void RunSpecial(std::string_view text) override;
  void OpenViewer(int32_t number) override;
  void ViewerClick(int x, int y);

  // Settings store (ui/settings.cpp)
  int ReadSetting(std::string_view ident) override;
  // A value of our own that is no number (the translation folder); empty
  // when missing.
  std::string ReadSettingText(std::string_view ident);
  void WriteSetting(std::string_view ident, int value) override;
  // The player's five settings into the engine, as start-up and
  // ReloadSettings take them.
  void ReadSettings();

  // The reader's modes (engine/reader_modes.cpp): fast skip passes read
  // pages at once and stops at the first page not read before (or never,
  // as the options say), at a menu, a game screen or a click; auto-advance
  // turns a waiting page after its voice and a pause that grows with the
  // page; the message window hides until the next click or key.
  const ReaderState& Reader() const { return state_.run.reader; }
  void SetFastSkip(bool on);
  // At an unread page, a menu or a game screen: Ctrl's skip mode ends too.
  void StopFastSkip();
  void SetAutoAdvance(bool on);
  void HideMessageWindow();
  // Shows the hidden window again; false when it was not hidden.
  bool ShowHiddenWindow();
  void OpenOptionsWindow();
  // The options as the store holds them, into the engine and its players.
  void TakeReaderOptions();
  // The text step begins the line at lineStart_.
  void NoteTextLine() override;
  // A left click on the picture with no menu open: a click wait ends.
  void ClickOnPicture();
  // The screen redrawn after the player's own visit to a menu or dialog,
  // with the page that was being read.
  void RefreshKeepingPage();
  // Merges the read-text record with its file and writes it when it changed.
  void WriteReadText();

  // The last pass ended at its line limit: the script loops without ever
  // waiting, and no time makes it wait by itself.
  bool PassRanAway() const { return passRanAway_; }
  const host::Window& MainWindow() const { return *window_; }

 private:
  void DrawBacklog();
  // Each idle pass and each tick, for the reader's modes.
  void ReaderPass();
  void ReaderTick();
  void ShowCornerMark();
  // Nothing holds the script: the idle pass runs its next lines.
  bool ScriptMayRun() const;
  std::string translationDir_;

  // Why the archive holds no main to start with (app/startup.cpp).
  std::string NoMainReason() const;
  std::string FaultLocation();
  std::string ScriptNameOfBuffer();
  // The store's values and the seen record as this pass last read or wrote
  // them: a script that loops over gameclr touches its files once a pass,
  // not once a line. Nothing else writes them while a pass runs.
  std::map<std::string, int, std::less<>> settingsThisPass_;
  std::optional<std::array<uint8_t, formats::kSeenFileSize>> seenThisPass_;
  void ForgetPassMemos();
  // The last pass ended at its line limit.
  bool passRanAway_ = false;
  // Where the line in lineBuffer starts in scriptBuffer.
  int32_t lineStart_ = 0;
  // The directory bytes the archive held, the names it holds, and why the
  // last load failed.
  int64_t directoryBytes_ = 0;
  formats::DirectoryIndex directoryIndex_;
  std::string loadFault_;
};

}  // namespace engine

#include "formats/interface_texts.h"

#include <algorithm>
#include <array>

#include "base/code_page.h"

namespace formats {

namespace {

using T = EngineText;

// The menus' font, set on the menu surface at start-up.
constexpr TextFont kMenuFont{"ＭＳＰゴシック", 16, true, true};
// The buttons of the move menu and the floor map: the canvas's default font.
constexpr TextFont kButtonFont{"default", 24};
constexpr TextFont kSmallButtonFont{"default", 16};
// The settings dialog and the variable editor's controls.
constexpr TextFont kDialogFont{"ＭＳ Ｐゴシック", 12};

// The game chooser's font, and its lines across its 520-pixel window.
constexpr TextFont kChooserFont{"ＭＳ Ｐゴシック", 14};
constexpr int kChooserLine = 500;

// Text at x 8 of the 208-pixel system menu, of the 112-pixel slot menu, and
// of the 100-pixel button, whose drop shadow lies two pixels further right.
constexpr int kSystemMenuWidth = 200, kSlotMenuWidth = 104, kButtonWidth = 90;
// A radio group's caption starts 8 pixels into its frame and keeps as much
// from its right edge; an item's text starts 17 pixels into its column.
constexpr int GroupCaption(int groupWidth) { return groupWidth - 16; }
constexpr int GroupItem(int groupWidth, int columns) { return (groupWidth - 10) / columns - 17; }
constexpr int kNarrowGroup = 105, kWideGroup = 225, kViewGroup = 201, kPageGroup = 185;
constexpr int kOptionsGroup = 264, kOptionsLabel = 132;

// The system draws a message box and wraps its text: no edge cuts it.
constexpr TextFont kMessageFont{"default", 16};
// The file dialog draws with the canvas's default font. Its list is 344
// pixels wide, bevels and the 4 before a name taken off; its buttons keep
// their captions inside their bevels.
constexpr TextFont kFileDialogFont{"default", 16};
constexpr int kFileList = 338, kPageButton = 70, kCancelButton = 94;

constexpr std::array kTexts = {
    InterfaceText{T::kSystemSettings, "システム設定",
                  "the system menu, entry 1, and the settings dialog's caption", kMenuFont, kSystemMenuWidth},
    InterfaceText{T::kEndGame, "ゲーム終了", "the system menu, entry 2", kMenuFont, kSystemMenuWidth},
    InterfaceText{T::kLoad, "ロード", "the system menu, entry 3", kMenuFont, kSystemMenuWidth},
    InterfaceText{T::kDoNotLoad, "ロードしない", "the slot menu, first row when loading", kMenuFont,
                  kSlotMenuWidth},
    InterfaceText{T::kDoNotSave, "セーブしない", "the slot menu, first row when saving", kMenuFont,
                  kSlotMenuWidth},
    InterfaceText{T::kNotSaved, "未セーブ", "the slot menu, a slot without a save", kMenuFont,
                  kSlotMenuWidth},
    InterfaceText{T::kSlot1, "データ　０", "the slot menu, slot 1 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kSlot2, "データ　１", "the slot menu, slot 2 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kSlot3, "データ　２", "the slot menu, slot 3 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kSlot4, "データ　３", "the slot menu, slot 4 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kSlot5, "データ　４", "the slot menu, slot 5 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kSlot6, "データ　５", "the slot menu, slot 6 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kSlot7, "データ　６", "the slot menu, slot 7 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kSlot8, "データ　７", "the slot menu, slot 8 with a save", kMenuFont, kSlotMenuWidth},
    InterfaceText{T::kMoveButton, "  移動", "the move menu, the button to the floor map", kButtonFont,
                  kButtonWidth},
    InterfaceText{T::kCollectButton, "  徴収", "the move menu, the collect button", kButtonFont,
                  kButtonWidth},
    InterfaceText{T::kSaveButton, "  セーブ", "the move menu, the save button", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor1, "　 １Ｆ", "the floor map, floor 1", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor2, "　 ２Ｆ", "the floor map, floor 2", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor3, "　 ３Ｆ", "the floor map, floor 3", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor4, "　 ４Ｆ", "the floor map, floor 4", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor5, "　 ５Ｆ", "the floor map, floor 5", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor6, "　 ６Ｆ", "the floor map, floor 6", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor7, "　 ７Ｆ", "the floor map, floor 7", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor8, "　 ８Ｆ", "the floor map, floor 8", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor9, "　 ９Ｆ", "the floor map, floor 9", kButtonFont, kButtonWidth},
    InterfaceText{T::kFloor10, "　１０Ｆ", "the floor map, floor 10", kButtonFont, kButtonWidth},
    InterfaceText{T::kBasement, "　Ｂ１Ｆ", "the floor map, the basement", kButtonFont, kButtonWidth},
    InterfaceText{T::kRestRoom, " 休憩室", "the floor map, the rest room", kButtonFont, kButtonWidth},
    InterfaceText{T::kElevator, "エレベーター", "the floor map, the elevator", kSmallButtonFont,
                  kButtonWidth},
    InterfaceText{T::kPowerRoom, " 発電室", "the floor map, the basement's power room", kButtonFont,
                  kButtonWidth},
    InterfaceText{T::kRestaurant, " レストラン", "the floor map, the restaurant of floor 1", kSmallButtonFont,
                  kButtonWidth},
    InterfaceText{T::kLobby, " ロビー", "the floor map, the lobby of floor 1", kButtonFont, kButtonWidth},
    InterfaceText{T::kGym, "　ジム", "the floor map, the gym of floor 2", kButtonFont, kButtonWidth},
    InterfaceText{T::kPool, " プール", "the floor map, the pool of floor 2", kButtonFont, kButtonWidth},
    InterfaceText{T::kBar, "　バー", "the floor map, the bar of floor 10", kButtonFont, kButtonWidth},
    InterfaceText{T::kTextFrameGroup, "テキスト枠", "the settings dialog, the message window's group",
                  kDialogFont, GroupCaption(kNarrowGroup)},
    InterfaceText{T::kFixedItem, "固定", "the settings dialog, the message window fixed", kDialogFont,
                  GroupItem(kNarrowGroup, 1)},
    InterfaceText{T::kMovableItem, "移動", "the settings dialog, the message window movable", kDialogFont,
                  GroupItem(kNarrowGroup, 1)},
    InterfaceText{T::kTextSpeedGroup, "文字表示速度", "the settings dialog, the text speed's group",
                  kDialogFont, GroupCaption(kNarrowGroup)},
    InterfaceText{T::kNormalItem, "通常", "the settings dialog, normal text speed and normal transitions",
                  kDialogFont, GroupItem(kNarrowGroup, 1)},
    InterfaceText{T::kFastItem, "高速", "the settings dialog, fast text", kDialogFont,
                  GroupItem(kNarrowGroup, 1)},
    InterfaceText{T::kMusicGroup, "ＢＧＭ", "the settings dialog, the music's group", kDialogFont,
                  GroupCaption(kNarrowGroup)},
    InterfaceText{T::kOnItem, "あり", "the settings dialog, music or voices on", kDialogFont,
                  GroupItem(kNarrowGroup, 1)},
    InterfaceText{T::kOffItem, "なし", "the settings dialog, music or voices off", kDialogFont,
                  GroupItem(kNarrowGroup, 1)},
    InterfaceText{T::kVoiceGroup, "音声", "the settings dialog, the voices' group", kDialogFont,
                  GroupCaption(kNarrowGroup)},
    InterfaceText{T::kPictureGroup, "グラフィック表示方法", "the settings dialog, the transitions' group",
                  kDialogFont, GroupCaption(kWideGroup)},
    InterfaceText{T::kLittleFasterItem, "少し高速", "the settings dialog, a little faster transitions",
                  kDialogFont, GroupItem(kWideGroup, 2)},
    InterfaceText{T::kNoEffectsItem, "エフェクトなし", "the settings dialog, no transition effects",
                  kDialogFont, GroupItem(kWideGroup, 2)},
    InterfaceText{T::kEditorCaption, "Form4", "the variable editor's caption", kDialogFont, 0},
    InterfaceText{T::kViewGroup, "View", "the variable editor, the bank's group", kDialogFont,
                  GroupCaption(kViewGroup)},
    InterfaceText{T::kFlagItem, "Flag", "the variable editor, the flags", kDialogFont,
                  GroupItem(kViewGroup, 3)},
    InterfaceText{T::kValueItem, "Value", "the variable editor, the V variables", kDialogFont,
                  GroupItem(kViewGroup, 3)},
    InterfaceText{T::kSystemItem, "System", "the variable editor, the S variables", kDialogFont,
                  GroupItem(kViewGroup, 3)},
    InterfaceText{T::kPageGroup, "x100", "the variable editor, the page's group", kDialogFont,
                  GroupCaption(kPageGroup)},
    // The button's caption stands inside its bevels; the label reaches to the window's right edge.
    InterfaceText{T::kRefreshButton, "refresh", "the variable editor, the refresh button", kDialogFont, 45},
    InterfaceText{T::kEditLabel, "edit", "the variable editor, the edit box's label", kDialogFont, 41},
    // The chooser's heading and message line span its window; its buttons
    // keep their captions inside their bevels. A blank at the end counts:
    // a folder's name follows.
    InterfaceText{T::kChooserHeading, "Choose a game to play", "the game chooser, its heading", kChooserFont,
                  kChooserLine},
    InterfaceText{T::kChooserDemo, "The demo: ", "the game chooser, the demo's row before its folder",
                  kChooserFont, 0},
    InterfaceText{T::kChooserOpenFolder, "open a folder...",
                  "the game chooser, the row that browses the folders", kChooserFont, 0},
    InterfaceText{T::kChooserFolderHeading, "Open the folder of a game: ",
                  "the game chooser, its heading before the folder browsed", kChooserFont, 0},
    InterfaceText{T::kChooserOpenThisFolder, "Open this folder",
                  "the game chooser, the button to open the folder", kChooserFont, 236},
    InterfaceText{T::kChooserBack, "Back", "the game chooser, the button back to the games", kChooserFont,
                  86},
    InterfaceText{T::kChooserNoArchive, "no game archive mg_data.stf in ",
                  "the game chooser, its message before a folder without the game", kChooserFont, 0},
    InterfaceText{T::kChooserOptions, "Options...", "the game chooser, the button to the options",
                  kChooserFont, 86},
    // The options window: its groups span its 280 pixels in two columns; a
    // value's label has 132 pixels, its buttons 28.
    InterfaceText{T::kOptionsCaption, "Quenlow の設定", "the options window's caption", kDialogFont, 0},
    InterfaceText{T::kClickGroup, "文字表示中のクリック", "the options window, a click while a page is typed",
                  kDialogFont, GroupCaption(kOptionsGroup)},
    InterfaceText{T::kClickIgnoredItem, "無視する", "the options window, such a click is ignored",
                  kDialogFont, GroupItem(kOptionsGroup, 2)},
    InterfaceText{T::kClickCompletesItem, "全文を表示",
                  "the options window, such a click shows the whole page", kDialogFont,
                  GroupItem(kOptionsGroup, 2)},
    InterfaceText{T::kSkipGroup, "スキップ", "the options window, what fast skip passes", kDialogFont,
                  GroupCaption(kOptionsGroup)},
    InterfaceText{T::kSkipReadItem, "既読のみ", "the options window, fast skip passes what was read",
                  kDialogFont, GroupItem(kOptionsGroup, 2)},
    InterfaceText{T::kSkipAllItem, "すべて", "the options window, fast skip passes everything", kDialogFont,
                  GroupItem(kOptionsGroup, 2)},
    InterfaceText{T::kDisplayGroup, "表示（次の起動から）", "the options window, window or full screen",
                  kDialogFont, GroupCaption(kOptionsGroup)},
    InterfaceText{T::kDisplayWindowItem, "ウィンドウ", "the options window, in a window", kDialogFont,
                  GroupItem(kOptionsGroup, 2)},
    InterfaceText{T::kDisplayFullScreenItem, "全画面", "the options window, full screen", kDialogFont,
                  GroupItem(kOptionsGroup, 2)},
    InterfaceText{T::kAutoDelayLabel, "オート待ち（1/100秒/字）",
                  "the options window, the auto-advance delay", kDialogFont, kOptionsLabel},
    InterfaceText{T::kMusicVolumeLabel, "ＢＧＭ音量", "the options window, the music's volume", kDialogFont,
                  kOptionsLabel},
    InterfaceText{T::kVoiceVolumeLabel, "音声音量", "the options window, the voices' volume", kDialogFont,
                  kOptionsLabel},
    InterfaceText{T::kScaleLabel, "拡大率（次の起動から）", "the options window, the window's scale",
                  kDialogFont, kOptionsLabel},
    InterfaceText{T::kScaleAuto, "自動", "the options window, the scale chosen by itself", kDialogFont, 0},
    InterfaceText{T::kLessButton, "－", "the options window, the button that lowers a value", kDialogFont, 0},
    InterfaceText{T::kMoreButton, "＋", "the options window, the button that raises a value", kDialogFont, 0},
    InterfaceText{T::kSettingsUnreadable, "設定を読めません: ",
                  "a message box, the settings store cannot be read; its file follows", kMessageFont},
    InterfaceText{T::kSettingsUnwritable, "設定を保存できません: ",
                  "a message box, the settings store cannot be written; its file follows", kMessageFont},
    InterfaceText{T::kSaveFailed, "セーブできませんでした: ",
                  "a message box, a save cannot be written; the fault follows", kMessageFont},
    InterfaceText{T::kSeenUnreadable, "既読記録を読めません: ",
                  "a message box, the seen record cannot be read; the fault follows", kMessageFont},
    InterfaceText{T::kSeenUnwritable, "既読記録を保存できません: ",
                  "a message box, the seen record cannot be written; the fault follows", kMessageFont},
    InterfaceText{
        T::kScriptOutsideFolder, "スクリプトを読み込めません（txt フォルダーのファイルではありません）: ",
        "a message box, the script loader was given a file outside the txt folder; the file follows",
        kMessageFont},
    InterfaceText{T::kReadTextUnreadable, "既読テキストの記録を読めません: ",
                  "a message box, the record of the lines read cannot be read; the fault follows",
                  kMessageFont},
    InterfaceText{T::kReadTextDamaged, "既読テキストの記録が壊れています。読めない部分は作り直します: ",
                  "a message box, the record of the lines read is damaged; its file and the fault follow",
                  kMessageFont},
    InterfaceText{T::kFileDialogCaption, "ファイルを開く", "the script loader's file dialog, its caption",
                  kFileDialogFont},
    InterfaceText{T::kFileDialogFilesOf, " のファイル（",
                  "the file dialog's heading, between the folder and its page and pages", kFileDialogFont},
    InterfaceText{T::kFileDialogFilesEnd, "）", "the file dialog's heading, after its page and pages",
                  kFileDialogFont},
    InterfaceText{T::kFileDialogNoFiles, "ファイルがありません",
                  "the file dialog, its list of a folder without files", kFileDialogFont, kFileList},
    InterfaceText{T::kFileDialogPrevious, "前へ", "the file dialog, the button to the page before",
                  kFileDialogFont, kPageButton},
    InterfaceText{T::kFileDialogNext, "次へ", "the file dialog, the button to the page after",
                  kFileDialogFont, kPageButton},
    InterfaceText{T::kFileDialogCancel, "キャンセル", "the file dialog, the button that cancels",
                  kFileDialogFont, kCancelButton},
};

// Looked up by the enumeration's value.
constexpr bool InEnumerationOrder() {
  for (size_t i = 0; i < kTexts.size(); ++i)
    if (static_cast<size_t>(kTexts[i].text) != i) return false;
  return true;
}
static_assert(InEnumerationOrder());
static_assert(kTexts.size() == kEngineTextCount);

}  // namespace

std::span<const InterfaceText> InterfaceTexts() { return kTexts; }

const InterfaceText& TextOf(EngineText text) { return kTexts[static_cast<size_t>(text)]; }

std::string_view Original(EngineText text) { return TextOf(text).original; }

std::string OriginalSjis(EngineText text) { return base::Utf8ToSjis(Original(text)); }

EngineText SlotText(int slot) {
  return static_cast<EngineText>(static_cast<int>(T::kSlot1) + std::clamp(slot, 1, 8) - 1);
}

}  // namespace formats

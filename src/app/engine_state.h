// TEngineState: everything the engine remembers between two events, in one
// record made of one part a subsystem, each declared in its subsystem's
// folder. Fields keep the names and widths the engine's operations use.
#pragma once

#include "app/timing_state.h"
#include "audio/sound_state.h"
#include "game/viewer_state.h"
#include "graphics/picture_state.h"
#include "script/backlog.h"
#include "script/message_state.h"
#include "script/script_state.h"
#include "script/translation.h"
#include "script/vars/banks.h"
#include "ui/menu_state.h"
#include "ui/record_state.h"

struct TEngineState {
  script::ScriptState script;
  TimingState timing;
  text::MessageState message;
  ui::MenuState menus;
  ui::RecordState records;
  graphics::PictureState pictures;
  audio::SoundState sound;
  game::ViewerState viewer;
  vars::Banks banks;
  text::BacklogState backlog;  // never saved with a game
  translation::TranslationState translations;
};

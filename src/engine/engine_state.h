// EngineState: everything the engine remembers between two events, in one
// record made of one part a subsystem, each declared in its subsystem's
// folder. Fields keep the names and widths the engine's operations use.
#pragma once

#include "engine/menus/menu_state.h"
#include "engine/menus/record_state.h"
#include "engine/scene/picture_state.h"
#include "engine/screens/viewer_state.h"
#include "engine/script/script_state.h"
#include "engine/sound/sound_state.h"
#include "engine/text/backlog.h"
#include "engine/text/message_state.h"
#include "engine/timing_state.h"
#include "engine/translation.h"
#include "formats/banks.h"

namespace engine {

struct EngineState {
  engine::script::ScriptState script;
  TimingState timing;
  engine::text::MessageState message;
  engine::menus::MenuState menus;
  engine::menus::RecordState records;
  engine::scene::PictureState pictures;
  engine::sound::SoundState sound;
  engine::screens::ViewerState viewer;
  formats::Banks banks;
  engine::text::BacklogState backlog;  // never saved with a game
  engine::TranslationState translations;
};

}  // namespace engine

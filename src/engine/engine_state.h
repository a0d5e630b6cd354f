// EngineState: everything the engine remembers between two events, in the
// groups that mean different things: what a save holds, the run, the
// presentation and the caches. Each part is declared in its subsystem's
// folder; fields keep the names and widths the engine's operations use.
#pragma once

#include "engine/menus/menu_state.h"
#include "engine/menus/record_state.h"
#include "engine/reader_state.h"
#include "engine/scene/picture_state.h"
#include "engine/screens/viewer_state.h"
#include "engine/script/script_state.h"
#include "engine/sound/sound_state.h"
#include "engine/text/backlog.h"
#include "engine/text/message_state.h"
#include "engine/timing_state.h"
#include "engine/translation_state.h"
#include "formats/banks.h"

namespace engine {

struct EngineState {
  // What a save holds: the flags and variables.
  struct Saved {
    formats::Banks banks;
  } saved;
  // The run: where the script reads, the clock and its waits, the menu or
  // screen that owns the mouse, the viewer, what the player has seen, the
  // reader's modes and the lines read.
  struct Run {
    engine::script::ScriptState script;
    TimingState timing;
    engine::menus::MenuState menus;
    engine::screens::ViewerState viewer;
    engine::menus::RecordState records;
    ReaderState reader;
  } run;
  // The presentation: the pictures, the message window, the sound and the
  // pages read so far (never saved with a game).
  struct Presentation {
    engine::scene::PictureState pictures;
    engine::text::MessageState message;
    engine::sound::SoundState sound;
    engine::text::BacklogState backlog;
  } presentation;
  // What is worked out once and kept: each script's lined-up translation.
  struct Caches {
    engine::TranslationState translations;
  } caches;
};

// The parts of an engine state under the names the engine's operations use.
struct StateParts {
  explicit StateParts(EngineState& state)
      : script(state.run.script),
        timing(state.run.timing),
        menus(state.run.menus),
        viewer(state.run.viewer),
        records(state.run.records),
        reader(state.run.reader),
        pictures(state.presentation.pictures),
        message(state.presentation.message),
        sound(state.presentation.sound),
        backlog(state.presentation.backlog),
        banks(state.saved.banks),
        translations(state.caches.translations) {}

  engine::script::ScriptState& script;
  TimingState& timing;
  // Read only: the menus write theirs.
  const engine::menus::MenuState& menus;
  const engine::screens::ViewerState& viewer;
  const engine::menus::RecordState& records;
  ReaderState& reader;
  // The surfaces only: the rest of the scene's part is the scene's to write.
  engine::scene::PictureSurfaces& pictures;
  // Read only: the message window writes its part.
  const engine::text::MessageState& message;
  engine::sound::SoundState& sound;
  engine::text::BacklogState& backlog;
  formats::Banks& banks;
  TranslationState& translations;
};

// The engine's state, held before everything else the engine is made of.
struct EngineStorage {
  EngineState state_;
};

}  // namespace engine

// What a command handler, a text tag or another step of the engine works
// with: the engine's operations, and the parts of its state under the names
// the operations use.
#pragma once

#include "engine/engine.h"

namespace engine {

struct Context : StateParts {
  // An engine method hands its helpers the engine as their context.
  Context(Engine& e) : StateParts(e.state_), engine(e) {}  // NOLINT(google-explicit-constructor)

  Engine& engine;
};

}  // namespace engine

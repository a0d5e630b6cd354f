// The flags and the calc language on the engine's own banks.
#include "engine/engine.h"
#include "engine/script/calc.h"
#include "engine/script/flags.h"

namespace engine {

void Engine::SetFlag(int32_t n) { engine::script::SetFlag(banks, n); }
void Engine::ClearFlag(int32_t n) { engine::script::ClearFlag(banks, n); }
bool Engine::TestFlag(int32_t n) { return engine::script::TestFlag(banks, n); }
void Engine::RunCalc(std::string_view text) { engine::script::RunCalc(banks, text); }
int Engine::EvaluateCondition(std::string_view text) {
  return engine::script::EvaluateCondition(banks, text);
}

}  // namespace engine

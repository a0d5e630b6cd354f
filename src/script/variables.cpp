// The flags and the calc language on the engine's own banks.
#include "app/engine.h"
#include "script/vars/calc.h"
#include "script/vars/flags.h"

void TForm1::SetFlag(int32_t n) { vars::SetFlag(*this, n); }
void TForm1::ClearFlag(int32_t n) { vars::ClearFlag(*this, n); }
int TForm1::TestFlag(int32_t n) { return vars::TestFlag(*this, n); }
void TForm1::RunCalc(std::string_view text) { vars::RunCalc(*this, text); }
int TForm1::EvaluateCondition(std::string_view text) { return vars::EvaluateCondition(*this, text); }

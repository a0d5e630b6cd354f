// The flags and the calc language on the engine's own banks.
#include "app/engine.h"
#include "script/vars/calc.h"
#include "script/vars/flags.h"

void TForm1::SetFlag(int32_t n) { vars::SetFlag(banks, n); }
void TForm1::ClearFlag(int32_t n) { vars::ClearFlag(banks, n); }
int TForm1::TestFlag(int32_t n) { return vars::TestFlag(banks, n); }
void TForm1::RunCalc(std::string_view text) { vars::RunCalc(banks, text); }
int TForm1::EvaluateCondition(std::string_view text) { return vars::EvaluateCondition(banks, text); }

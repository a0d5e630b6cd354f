// The calc and condition language of the `calc` and `if` commands: integers,
// the banks V, S, F and E (a letter and three index digits, as V012), and
// + - * / applied strictly from left to right. All arithmetic is signed 32-bit
// with two's-complement wrap-around.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "formats/banks.h"

namespace engine::script {

// Working copies: the text they hold is cut to the size less two, for the two
// zero bytes that end it.
inline constexpr size_t kCalcCopySize = 128;
inline constexpr size_t kExpressionCopySize = 120;
inline constexpr size_t kConditionCopySize = 128;
// The condition's comparison character and its blank are looked for here only.
inline constexpr size_t kConditionScanLimit = 120;

// Operator codes of ApplyOperator, in the order of the characters "+-*/".
inline constexpr int kAdd = 0;
inline constexpr int kSubtract = 1;
inline constexpr int kMultiply = 2;
inline constexpr int kDivide = 3;

// The first token of `src` (it ends at a zero byte, blank, tab or carriage
// return), the letters a-z made A-Z, into `dst`; the rest of `dst` is zeroed.
void NormalizeToken(std::span<uint8_t> dst, std::string_view src);
// All of `src` up to a zero byte, the letters a-z made A-Z and tabs made
// blanks; the rest of `dst` is zeroed.
void NormalizeLine(std::span<uint8_t> dst, std::string_view src);

// "0"-"9", "a"-"f", "A"-"F" give 0-15; every other byte 0.
int HexDigit(uint8_t c);

// a + b, a - b, a * b or a / b (truncated toward zero, 0 when b is 0) by
// `op`; any other `op` gives a.
int32_t ApplyOperator(int32_t a, int32_t b, int op);

// The value of entry `index` of the bank with the letter `bank` ("V", "S",
// "F" or "E"); nullopt when `bank` is no bank letter. Indices outside a bank
// read as 0.
std::optional<int32_t> ReadBankEntry(const formats::Banks& banks, uint8_t bank, uint32_t index);

// The value of the expression at the start of `text`; it ends at the first
// blank, tab or carriage return. A character that belongs to no expression
// makes the whole value 0.
int32_t EvaluateExpression(const formats::Banks& banks, std::string_view text);

// The argument of a calc line, as V012=V012+1: stores the expression from
// character 5 of the first token into the entry named by characters 0-3.
void RunCalc(formats::Banks& banks, std::string_view text);

// Where the label of an if line's argument begins, counted in the script
// line as EvaluateCondition counts; 0 when the argument is no condition with a
// label (no bank on the left, no comparison or no blank), which never jumps.
int ConditionLabelStart(std::string_view text);

// The argument of an if line, as V012>5 HIGH: 0 when the condition is false
// or malformed; when it holds, the position in the script line (the argument
// starts at position 4, after "*if ") where the label name begins.
int EvaluateCondition(const formats::Banks& banks, std::string_view text);

}  // namespace engine::script

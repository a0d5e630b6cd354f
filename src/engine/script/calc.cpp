#include "engine/script/calc.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>

#include "engine/script/flags.h"

namespace engine::script {

namespace {

// The argument of "*if " starts at this position of the script line.
constexpr int kConditionArgumentStart = 4;
// A reference inside an expression is its letter and three index digits.
constexpr size_t kReferenceDigits = 3;
// An index of this value or more is far outside every bank; reading stops
// growing it there so that a long index cannot wrap back into a bank.
constexpr uint32_t kIndexCeiling = 100000;

bool IsDigit(uint8_t c) { return c >= '0' && c <= '9'; }
uint8_t ToUpper(uint8_t c) { return c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 0x20) : c; }

// The byte at `at`; past the end of the copy everything reads as its end.
uint8_t At(std::span<const uint8_t> copy, size_t at) { return at < copy.size() ? copy[at] : 0; }

// The decimal digits from `at` on, at most `maxDigits` of them; no digits
// give 0.
uint32_t ReadIndex(std::span<const uint8_t> copy, size_t at, size_t maxDigits = SIZE_MAX) {
  uint32_t value = 0;
  for (size_t n = 0; n < maxDigits && IsDigit(At(copy, at + n)); ++n)
    if (value < kIndexCeiling) value = value * 10 + (At(copy, at + n) - '0');
  return value;
}

// The text of the copy from `at` to its end (empty when `at` lies past it).
std::string_view TextFrom(std::span<const uint8_t> copy, size_t at) {
  size_t end = at;
  while (At(copy, end) != 0) ++end;
  if (end <= at) return {};
  return {reinterpret_cast<const char*>(copy.data()) + at, end - at};
}

int OperatorCode(uint8_t c) {
  constexpr std::string_view kOperators = "+-*/";
  const size_t found = kOperators.find(static_cast<char>(c));
  return found == std::string_view::npos ? -1 : static_cast<int>(found);
}

// Copies `src` up to its first zero byte or `stop`, cut to leave two zero
// bytes at the end of `dst`, each byte through `map`.
template <typename Stop, typename Map>
void CopyNormalized(std::span<uint8_t> dst, std::string_view src, Stop stop, Map map) {
  const size_t room = dst.size() >= 2 ? dst.size() - 2 : 0;
  size_t n = 0;
  for (; n < src.size() && n < room; ++n) {
    const auto c = static_cast<uint8_t>(src[n]);
    if (c == 0 || stop(c)) break;
    dst[n] = map(c);
  }
  std::fill(dst.begin() + static_cast<long>(n), dst.end(), 0);
}

// The first position below the scan limit, before the end of the text, that
// `match` accepts.
template <typename Match>
std::optional<size_t> ScanCondition(std::span<const uint8_t> copy, Match match) {
  for (size_t at = 0; at < kConditionScanLimit && At(copy, at) != 0; ++at)
    if (match(copy[at])) return at;
  return std::nullopt;
}

bool Compare(int32_t left, int32_t right, uint8_t comparison) {
  switch (comparison) {
    case '=':
      return left == right;
    case '<':
      return left < right;
    case '>':
      return left > right;
    default:
      return left != right;  // '!'
  }
}

bool IsComparison(uint8_t c) { return c == '=' || c == '<' || c == '>' || c == '!'; }

bool IsBankLetter(uint8_t c) { return c == 'V' || c == 'S' || c == 'E' || c == 'F'; }

}  // namespace

void NormalizeToken(std::span<uint8_t> dst, std::string_view src) {
  CopyNormalized(
      dst, src, [](uint8_t c) { return c == ' ' || c == '\t' || c == '\r'; }, ToUpper);
}

void NormalizeLine(std::span<uint8_t> dst, std::string_view src) {
  CopyNormalized(
      dst, src, [](uint8_t) { return false; },
      [](uint8_t c) { return c == '\t' ? static_cast<uint8_t>(' ') : ToUpper(c); });
}

int HexDigit(uint8_t c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return 0;
}

int32_t ApplyOperator(int32_t a, int32_t b, int op) {
  // Sums, differences and products wrap modulo 2^32 as the engine's 32-bit
  // registers do; unsigned arithmetic gives that without overflow.
  const auto ua = static_cast<uint32_t>(a);
  const auto ub = static_cast<uint32_t>(b);
  switch (op) {
    case kAdd:
      return static_cast<int32_t>(ua + ub);
    case kSubtract:
      return static_cast<int32_t>(ua - ub);
    case kMultiply:
      return static_cast<int32_t>(ua * ub);
    case kDivide:
      if (b == 0) return 0;
      // The one quotient that does not fit 32 bits wraps like the others
      // instead of stopping the program.
      if (a == std::numeric_limits<int32_t>::min() && b == -1) return a;
      return a / b;
    default:
      return a;
  }
}

std::optional<int32_t> ReadBankEntry(const formats::Banks& banks, uint8_t bank, uint32_t index) {
  // Scripts keep their indices inside the banks; one outside reads as 0 so that
  // no script can read past a bank.
  switch (bank) {
    case 'V':
      return index < banks.vVars.size() ? banks.vVars[index] : 0;
    case 'S':
      return index < banks.sVars.size() ? banks.sVars[index] : 0;
    case 'E':
      return index < banks.eVars.size() ? banks.eVars[index] : 0;
    case 'F':
      return TestFlag(banks, static_cast<int32_t>(index));
    default:
      return std::nullopt;
  }
}

int32_t EvaluateExpression(const formats::Banks& banks, std::string_view text) {
  std::array<uint8_t, kExpressionCopySize> copy;
  NormalizeToken(copy, text);
  int32_t accumulator = 0;
  uint32_t operand = 0;  // the number being read wraps like the arithmetic
  int pending = kAdd;
  size_t at = 0;
  while (true) {
    const uint8_t c = At(copy, at);
    if (c == 0) return ApplyOperator(accumulator, static_cast<int32_t>(operand), pending);
    if (IsDigit(c)) {
      operand = operand * 10 + (c - '0');
      ++at;
    } else if (const auto value = ReadBankEntry(banks, c, ReadIndex(copy, at + 1, kReferenceDigits))) {
      operand = static_cast<uint32_t>(*value);
      at += 1 + kReferenceDigits;
    } else if (const int op = OperatorCode(c); op >= 0) {
      accumulator = ApplyOperator(accumulator, static_cast<int32_t>(operand), pending);
      operand = 0;
      pending = op;
      ++at;
    } else {
      return 0;
    }
  }
}

void RunCalc(formats::Banks& banks, std::string_view text) {
  std::array<uint8_t, kCalcCopySize> copy;
  NormalizeToken(copy, text);
  const uint32_t index = ReadIndex(copy, 1);
  const int32_t value = EvaluateExpression(banks, TextFrom(copy, 5));
  // A target outside its bank stores nothing, so no script can write past it.
  switch (copy[0]) {
    case 'V':
      if (index < banks.vVars.size()) banks.vVars[index] = value;
      break;
    case 'S':
      if (index < banks.sVars.size()) banks.sVars[index] = value;
      break;
    case 'E':
      if (index < banks.eVars.size()) banks.eVars[index] = static_cast<int8_t>(static_cast<uint8_t>(value));
      break;
    case 'F':
      if (value == 0) ClearFlag(banks, static_cast<int32_t>(index));
      if (value == 1) SetFlag(banks, static_cast<int32_t>(index));
      break;
    default:
      break;
  }
}

int ConditionLabelStart(std::string_view text) {
  std::array<uint8_t, kConditionCopySize> copy;
  NormalizeLine(copy, text);
  if (!IsBankLetter(copy[0]) || !ScanCondition(copy, IsComparison)) return 0;
  const std::optional<size_t> blank = ScanCondition(copy, [](uint8_t c) { return c == ' '; });
  if (!blank) return 0;
  return static_cast<int>(*blank) + kConditionArgumentStart + 1;
}

int EvaluateCondition(const formats::Banks& banks, std::string_view text) {
  // A condition that names no bank on its left, or has no comparison or no
  // label, is false.
  const int labelStart = ConditionLabelStart(text);
  if (labelStart == 0) return 0;
  std::array<uint8_t, kConditionCopySize> copy;
  NormalizeLine(copy, text);
  const int32_t left = *ReadBankEntry(banks, copy[0], ReadIndex(copy, 1));
  const size_t comparison = *ScanCondition(copy, IsComparison);
  const int32_t right = EvaluateExpression(banks, TextFrom(copy, comparison + 1));
  return Compare(left, right, copy[comparison]) ? labelStart : 0;
}

}  // namespace engine::script

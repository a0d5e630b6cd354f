#include "engine/script/calc.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <string>

#include "engine/script/flags.h"

namespace {

using formats::Banks;

constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// GoogleTest appends this string to the test's name, so the names must be unique within a suite
// and hold no blanks or punctuation.
template <typename Case>
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  return info.param.name;
}

// V001 = 4, V002 = -2147483648, V003 = -1, flag 12 set, 200 stored in E005.
Banks SampleBanks() {
  Banks banks;
  banks.vVars[1] = 4;
  banks.vVars[2] = kMin;
  banks.vVars[3] = -1;
  engine::script::SetFlag(banks, 12);
  banks.eVars[5] = static_cast<int8_t>(200);
  return banks;
}

// Every entry of every bank holds something other than 0, so that a read
// outside a bank that landed in a neighbour would show.
Banks FilledBanks() {
  Banks banks;
  banks.flagBits.fill(0xFF);
  banks.vVars.fill(7);
  banks.sVars.fill(7);
  banks.eVars.fill(7);
  return banks;
}

// Compares bank by bank, so that a failure tells which bank changed.
void ExpectSameBanks(const Banks& a, const Banks& b) {
  EXPECT_EQ(a.flagBits, b.flagBits);
  EXPECT_EQ(a.vVars, b.vVars);
  EXPECT_EQ(a.sVars, b.sVars);
  EXPECT_EQ(a.eVars, b.eVars);
}

// ---- Expressions ----

struct ExpressionCase {
  const char* name;
  // A std::string rather than a C string, because one case carries a zero byte inside its text.
  std::string text;
  int32_t value;
};

class Expression : public testing::TestWithParam<ExpressionCase> {};

TEST_P(Expression, EvaluatesLeftToRight) {
  EXPECT_EQ(engine::script::EvaluateExpression(SampleBanks(), GetParam().text), GetParam().value);
}

// Each operator applies to the running result: 2+3*4 is (2+3)*4 = 20, and 5*-2 is 5*0-2 = -2. A
// reference replaces the operand and later digits extend it, so with V001 = 4, V0015 gives 4*10+5
// = 45. A reference takes up three characters after its letter: in V1+2 the +2 is swallowed and
// V001 alone is left. An unknown character makes the whole result 0, so 3+X is not 3. 4294967297
// is 2^32+1 and therefore reads as 1.
INSTANTIATE_TEST_SUITE_P(
    Calc, Expression,
    testing::Values(
        ExpressionCase{"NoPrecedence", "2+3*4", 20}, ExpressionCase{"Subtractions", "10-2-3", 5},
        ExpressionCase{"LeadingMinusNegates", "-5", -5},
        ExpressionCase{"EmptyOperandBetweenOperators", "5*-2", -2},
        ExpressionCase{"DivisionTruncates", "7/2", 3},
        ExpressionCase{"NegativeDivisionTruncatesTowardZero", "-7/2", -3},
        ExpressionCase{"DivisionByZeroIsZero", "7/0", 0}, ExpressionCase{"DivisionByZeroGoesOn", "7/0+3", 3},
        ExpressionCase{"VariablePlusNumber", "V001+1", 5},
        ExpressionCase{"VariableTimesVariable", "V001*V001", 16},
        ExpressionCase{"DigitAfterReferenceContinuesNumber", "V0015", 45},
        ExpressionCase{"ThreeCharactersAfterLetterAreSkipped", "V1+2", 4},
        ExpressionCase{"IndexHasAtMostThreeDigits", "V0010", 40},
        ExpressionCase{"ReferenceReplacesOperand", "9V001", 4}, ExpressionCase{"SetFlagReadsOne", "F012", 1},
        ExpressionCase{"ClearFlagReadsZero", "F013", 0}, ExpressionCase{"EReadsSignExtended", "E005", -56},
        ExpressionCase{"Empty", "", 0}, ExpressionCase{"TrailingOperator", "5-", 5},
        ExpressionCase{"LeadingTimes", "*5", 0}, ExpressionCase{"ParenthesesMakeZero", "(1+2)", 0},
        ExpressionCase{"UnknownLetterMakesZero", "3+X", 0}, ExpressionCase{"LowerCaseLetters", "v001+1", 5},
        ExpressionCase{"EndsAtBlank", "1+2 +3", 3}, ExpressionCase{"EndsAtTab", "1+2\t+3", 3},
        ExpressionCase{"EndsAtCarriageReturn", "1+2\r+3", 3},
        ExpressionCase{"EndsAtZeroByte", std::string("1+2\0+3", 6), 3},
        // Mended: the arithmetic wraps modulo 2^32 and so does the number being read.
        ExpressionCase{"SumWraps", "2147483647+1", kMin}, ExpressionCase{"ProductWraps", "65536*65536", 0},
        ExpressionCase{"NumberJustPastMaximumWraps", "2147483648", kMin},
        ExpressionCase{"NumberOf2To32WrapsToZero", "4294967297", 1},
        ExpressionCase{"MinimumDividedByMinusOne", "V002/V003", kMin}),
    CaseName<ExpressionCase>);

TEST(Calc, ExpressionIsCutTo118Characters) {
  // 60 pairs "1+" and a final 1: the copy keeps 118 characters, 59 of the ones.
  std::string text;
  for (int i = 0; i < 60; ++i) text += "1+";
  text += "1";
  EXPECT_EQ(engine::script::EvaluateExpression(Banks{}, text), 59);
}

TEST(Calc, IndicesOutsideTheBanksReadAsZero) {
  const Banks banks = FilledBanks();
  EXPECT_EQ(engine::script::EvaluateExpression(banks, "V999"), 7);
  EXPECT_EQ(engine::script::EvaluateExpression(banks, "E255"), 7);
  EXPECT_EQ(engine::script::EvaluateExpression(banks, "E256"), 0);
  EXPECT_EQ(engine::script::EvaluateExpression(banks, "E999+1"), 1);
}

TEST(Calc, ReferenceAtTheEndOfTheCopyReadsNoFurther) {
  // The letter is the copy's last character: its index digits are cut off and
  // read as none, so V000 is read.
  EXPECT_EQ(engine::script::EvaluateExpression(FilledBanks(), std::string(116, '0') + "+V123"), 7);
  EXPECT_EQ(engine::script::EvaluateExpression(FilledBanks(), "1+V"), 1 + 7);
}

// ---- Operators and hex digits ----

struct OperatorCase {
  const char* name;
  int32_t a, b;
  // One of the vars operator constants, passed to ApplyOperator as it is.
  int op;
  int32_t result;
};

class Operator : public testing::TestWithParam<OperatorCase> {};

TEST_P(Operator, Applies) {
  const OperatorCase& c = GetParam();
  EXPECT_EQ(engine::script::ApplyOperator(c.a, c.b, c.op), c.result);
}

INSTANTIATE_TEST_SUITE_P(
    Calc, Operator,
    testing::Values(OperatorCase{"Add", 2, 3, engine::script::kAdd, 5},
                    OperatorCase{"Subtract", 2, 3, engine::script::kSubtract, -1},
                    OperatorCase{"Multiply", -4, 3, engine::script::kMultiply, -12},
                    OperatorCase{"Divide", 7, 2, engine::script::kDivide, 3},
                    OperatorCase{"DivideNegativeDividend", -7, 2, engine::script::kDivide, -3},
                    OperatorCase{"DivideNegativeDivisor", 7, -2, engine::script::kDivide, -3},
                    OperatorCase{"DivideByZero", 7, 0, engine::script::kDivide, 0},
                    OperatorCase{"AddWraps", kMax, 1, engine::script::kAdd, kMin},
                    OperatorCase{"SubtractWraps", kMin, 1, engine::script::kSubtract, kMax},
                    OperatorCase{"MultiplyWraps", kMin, -1, engine::script::kMultiply, kMin},
                    OperatorCase{"MinimumByMinusOne", kMin, -1, engine::script::kDivide, kMin}),
    CaseName<OperatorCase>);

TEST(Calc, HexDigit) {
  const std::string_view digits = "0123456789abcdefABCDEF";
  const std::array<int, 22> values = {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                      11, 12, 13, 14, 15, 10, 11, 12, 13, 14, 15};
  for (size_t i = 0; i < digits.size(); ++i)
    EXPECT_EQ(engine::script::HexDigit(digits[i]), values[i]) << digits[i];
  for (const uint8_t other : {0x00, 0x2F, 0x3A, 0x40, 0x47, 0x60, 0x67, 0x82, 0xFF})
    EXPECT_EQ(engine::script::HexDigit(other), 0) << int{other};
}

// ---- Normalisers ----

TEST(Calc, NormalizeTokenCopiesTheFirstTokenUpperCased) {
  struct Case {
    std::string src, copied;
  };
  const Case cases[] = {
      {"ab1=c def", "AB1=C"},
      {"ab\tcd", "AB"},
      {"ab\rcd", "AB"},
      {std::string("ab\0cd", 5), "AB"},
      {" ab", ""},
      {"\x82\x61\x82\x7A", "\x82\x41\x82\x5A"},  // second bytes of two-byte characters too
  };
  for (const Case& c : cases) {
    std::array<uint8_t, 16> dst;
    dst.fill(0xEE);
    engine::script::NormalizeToken(dst, c.src);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(dst.data())), c.copied);
    EXPECT_EQ(dst[c.copied.size()], 0);
    EXPECT_EQ(dst[c.copied.size() + 1], 0);
  }
}

TEST(Calc, NormalizeLineKeepsBlanksAndMakesTabsBlanks) {
  std::array<uint8_t, 32> dst;
  engine::script::NormalizeLine(dst, std::string("v1 =\tx\ry", 9) + std::string("\0z", 2));
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(dst.data())), "V1 = X\rY");
}

TEST(Calc, NormalizersCutLongTextToLeaveTwoZeroBytes) {
  const std::string longText(300, 'a');
  std::array<uint8_t, 140> area;
  for (auto normalize : {engine::script::NormalizeToken, engine::script::NormalizeLine}) {
    area.fill(0xEE);
    normalize(std::span(area).first(engine::script::kCalcCopySize), longText);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(area.data()), 126), std::string(126, 'A'));
    EXPECT_EQ(area[126], 0);
    EXPECT_EQ(area[127], 0);
    EXPECT_EQ(area[128], 0xEE);  // nothing past the copy
  }
}

// ---- Assignments ----

struct AssignmentCase {
  const char* name;
  std::string text;
  // V, S or E; with another letter, Entry and SetEntry take the index as a flag number.
  char bank;
  int index;
  int32_t before;
  int32_t after;
};

int32_t Entry(const Banks& banks, char bank, int index) {
  switch (bank) {
    case 'V':
      return banks.vVars[index];
    case 'S':
      return banks.sVars[index];
    case 'E':
      return banks.eVars[index];
    default:
      return engine::script::TestFlag(banks, index);
  }
}

void SetEntry(Banks& banks, char bank, int index, int32_t value) {
  switch (bank) {
    case 'V':
      banks.vVars[index] = value;
      break;
    case 'S':
      banks.sVars[index] = value;
      break;
    case 'E':
      banks.eVars[index] = static_cast<int8_t>(value);
      break;
    default:
      value ? engine::script::SetFlag(banks, index) : engine::script::ClearFlag(banks, index);
  }
}

class Assignment : public testing::TestWithParam<AssignmentCase> {};

TEST_P(Assignment, Stores) {
  const AssignmentCase& c = GetParam();
  Banks banks;
  SetEntry(banks, c.bank, c.index, c.before);
  engine::script::RunCalc(banks, c.text);
  EXPECT_EQ(Entry(banks, c.bank, c.index), c.after);
}

// The expression starts at the fixed position 5. V1=5 has only four characters, so its expression
// is empty and 0 replaces the 4. An E entry keeps the low byte with its sign: 300 - 256 = 44, and
// 128 becomes -128. A flag changes only for 0 and 1; a 2 leaves it as it was. A leading blank
// makes the token empty, so nothing is stored.
INSTANTIATE_TEST_SUITE_P(Calc, Assignment,
                         testing::Values(AssignmentCase{"LowerCaseIncrement", "v001=v001+1", 'V', 1, 4, 5},
                                         AssignmentCase{"RestOfLineIgnored", "V001=5 V002=6", 'V', 1, 0, 5},
                                         AssignmentCase{"SeparatorNotLookedAt", "V001:5", 'V', 1, 0, 5},
                                         AssignmentCase{"ShortIndexLeavesEmptyExpression", "V1=5", 'V', 1, 4,
                                                        0},
                                         AssignmentCase{"SBank", "S002=3*7", 'S', 2, 0, 21},
                                         AssignmentCase{"FlagTwoLeavesSetFlag", "F010=2", 'F', 10, 1, 1},
                                         AssignmentCase{"FlagTwoLeavesClearFlag", "F010=2", 'F', 10, 0, 0},
                                         AssignmentCase{"FlagOneSets", "F010=1", 'F', 10, 0, 1},
                                         AssignmentCase{"FlagZeroClears", "F010=0", 'F', 10, 1, 0},
                                         AssignmentCase{"EKeepsLowByte300", "E003=300", 'E', 3, 0, 44},
                                         AssignmentCase{"EKeepsMinusOne", "E003=-1", 'E', 3, 0, -1},
                                         AssignmentCase{"EKeeps128AsMinus128", "E003=128", 'E', 3, 0, -128},
                                         AssignmentCase{"EKeeps200AsMinus56", "e003=200", 'E', 3, 0, -56},
                                         AssignmentCase{"LeadingBlankStoresNothing", " V001=5", 'V', 1, 4, 4},
                                         AssignmentCase{"TabEndsTheToken", "V001=5\t+1", 'V', 1, 0, 5}),
                         CaseName<AssignmentCase>);

TEST(Calc, TargetsOutsideTheBanksStoreNothing) {
  for (const char* text : {"V1000=5", "S1000=5", "E256=5", "F1024=0", "X001=5", "V99999999999=5", ""}) {
    Banks banks = FilledBanks();
    const Banks before = banks;
    engine::script::RunCalc(banks, text);
    ExpectSameBanks(banks, before);
  }
}

TEST(Calc, AssignmentTokenIsCutTo126Characters) {
  // The token keeps 126 characters, the expression from character 5 then 118 of them.
  std::string text = "V001=";
  for (int i = 0; i < 100; ++i) text += "1+";
  Banks banks;
  engine::script::RunCalc(banks, text);
  EXPECT_EQ(banks.vVars[1], 59);
}

// ---- Conditions ----

struct ConditionCase {
  const char* name;
  std::string text;
  int32_t v001;
  // 0 when the condition is false, otherwise the position of the label counted from 0, plus 4.
  int result;
};

class Condition : public testing::TestWithParam<ConditionCase> {};

TEST_P(Condition, Evaluates) {
  const ConditionCase& c = GetParam();
  Banks banks;
  banks.vVars[1] = c.v001;
  banks.vVars[12] = 6;
  engine::script::SetFlag(banks, 100);
  banks.eVars[3] = 1;
  EXPECT_EQ(engine::script::EvaluateCondition(banks, c.text), c.result);
}

// In "V001=5 LABEL" the label starts at position 7, so the result is 7 + 4 = 11. The first blank
// ends the condition: in "V001 = 5 X" the label counts from position 5, giving 9, and the right
// side is empty, so V001 is compared with 0. In V001<=5 the right side is "=5", whose unknown
// character makes it 0; so -1 holds and 5 fails. Without a blank there is no label and the result
// is 0.
INSTANTIATE_TEST_SUITE_P(
    Calc, Condition,
    testing::Values(
        ConditionCase{"HoldsGivesLabelPosition", "V001=5 LABEL", 5, 11},
        ConditionCase{"Fails", "V001=5 LABEL", 4, 0}, ConditionCase{"NoLabelIsFalse", "V001=5", 5, 0},
        ConditionCase{"LessOrEqualComparesWithZeroHolds", "V001<=5 X", -1, 12},
        ConditionCase{"LessOrEqualComparesWithZeroFails", "V001<=5 X", 5, 0},
        ConditionCase{"BlanksAroundComparisonCompareWithZero", "V001 = 5 X", 0, 9},
        ConditionCase{"BlanksAroundComparisonFails", "V001 = 5 X", 5, 0},
        ConditionCase{"TabBeforeLabel", "V001=5\tLABEL", 5, 11},
        ConditionCase{"LeftIndexAnyDigits", "V1=5 X", 5, 9}, ConditionCase{"Greater", "V012>5 HIGH", 0, 11},
        ConditionCase{"FlagSet", "F100=1 SEEN", 0, 11}, ConditionCase{"FlagClear", "F101=1 SEEN", 0, 0},
        ConditionCase{"NotEqual", "E003!0 OPEN", 0, 11}, ConditionCase{"NotEqualFails", "E004!0 OPEN", 0, 0},
        ConditionCase{"LessHolds", "V001<6 X", 5, 11}, ConditionCase{"LessFails", "V001<5 X", 5, 0},
        ConditionCase{"GreaterFails", "V001>5 X", 5, 0}, ConditionCase{"Lowercase", "v001=5 label", 5, 11},
        ConditionCase{"RightSideExpression", "V001=V012-1 X", 5, 16},
        ConditionCase{"SignedComparison", "V001<0 X", -3, 11},
        ConditionCase{"NoComparison", "V001 LABEL", 5, 0},
        // Left to us: a condition whose left side names no bank is false.
        ConditionCase{"LeadingBlankIsFalse", " V001=5 X", 0, 0},
        ConditionCase{"NoBankLetterIsFalse", "X001=0 X", 0, 0}, ConditionCase{"EmptyIsFalse", "", 0, 0}),
    CaseName<ConditionCase>);

TEST(Calc, ConditionOnEntriesOutsideTheBanksReadsZero) {
  const Banks banks = FilledBanks();
  EXPECT_EQ(engine::script::EvaluateCondition(banks, "V1000=0 X"), 12);
  EXPECT_EQ(engine::script::EvaluateCondition(banks, "S1000=0 X"), 12);
  EXPECT_EQ(engine::script::EvaluateCondition(banks, "E256=0 X"), 11);
  EXPECT_EQ(engine::script::EvaluateCondition(banks, "V999=7 X"), 11);
  // A long index stays outside the bank; it does not wrap around to V001.
  EXPECT_EQ(engine::script::EvaluateCondition(banks, "V4294967297=0 X"), 18);
}

TEST(Calc, ConditionScansPositions0To119Only) {
  Banks banks;
  const std::string atPosition119 = "V000 " + std::string(114, 'A') + "=0";
  ASSERT_EQ(atPosition119.find('='), 119u);
  EXPECT_EQ(engine::script::EvaluateCondition(banks, atPosition119), 9);
  const std::string atPosition120 = "V000 " + std::string(115, 'A') + "=0";
  EXPECT_EQ(engine::script::EvaluateCondition(banks, atPosition120), 0);
  const std::string blankAt119 = "V000=0" + std::string(113, 'A') + " X";
  EXPECT_EQ(engine::script::EvaluateCondition(banks, blankAt119), 124);
  const std::string blankAt120 = "V000=0" + std::string(114, 'A') + " X";
  EXPECT_EQ(engine::script::EvaluateCondition(banks, blankAt120), 0);
}

TEST(Calc, ConditionLongerThanItsCopyIsCut) {
  Banks banks;
  banks.vVars[1] = 5;
  EXPECT_EQ(engine::script::EvaluateCondition(banks, "V001=5 LABEL" + std::string(1000, 'Z')), 11);
}

}  // namespace

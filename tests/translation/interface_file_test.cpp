// The interface file: "original = translation" lines, read byte for byte on
// both sides of the first " = ", with a line number for every fault; and the
// engine's table of texts that it keys.
#include "formats/interface_file.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "base/code_page.h"
#include "formats/interface_texts.h"

namespace {

struct LineCase {
  const char* name;
  std::string text;
  std::vector<std::pair<std::string, std::string>> taken;  // original, translation
  std::vector<int> faultLines;
};

class InterfaceLines : public testing::TestWithParam<LineCase> {};

TEST_P(InterfaceLines, TakesEachLineOrNamesItsFault) {
  const LineCase& c = GetParam();
  const formats::InterfaceFile file = formats::ReadInterfaceFile(c.text);
  std::vector<std::pair<std::string, std::string>> taken;
  for (const formats::InterfaceLine& line : file.lines) taken.emplace_back(line.original, line.translation);
  EXPECT_EQ(taken, c.taken);
  std::vector<int> faultLines;
  for (const formats::InterfaceFault& fault : file.faults) {
    faultLines.push_back(fault.line);
    EXPECT_FALSE(fault.message.empty());
  }
  EXPECT_EQ(faultLines, c.faultLines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InterfaceLines,
    testing::Values(LineCase{"Plain", "ロード = Load\n", {{"ロード", "Load"}}, {}},
                    // The blanks that place a button's text are part of the original.
                    LineCase{"LeadingBlanksCount",
                             "  移動 =   Move\n移動 = Movable\n",
                             {{"  移動", "  Move"}, {"移動", "Movable"}},
                             {}},
                    LineCase{"OnlyTheFirstSeparatorSplits", "a = b = c\n", {{"a", "b = c"}}, {}},
                    LineCase{"CommentsAndEmptyLines", "; mine\n\nなし = Off\n", {{"なし", "Off"}}, {}},
                    LineCase{"CrLfAndByteOrderMark",
                             "\xEF\xBB\xBF"
                             "あり = On\r\nなし = Off",
                             {{"あり", "On"}, {"なし", "Off"}},
                             {}},
                    LineCase{"NoSeparator", "ロード=Load\nロード Load\n", {}, {1, 2}},
                    LineCase{"NothingBeforeOrAfter", " = Load\nロード = \n", {}, {1, 2}},
                    LineCase{"SecondLineForOneOriginal", "あり = On\nあり = Yes\n", {{"あり", "On"}}, {2}},
                    LineCase{"NoUtf8", "あり = O\xFFn\nなし = Off\n", {{"なし", "Off"}}, {1}},
                    LineCase{"ZeroByte", std::string("あり = O\0n\n", 11), {}, {1}},
                    LineCase{
                        "TooLong", "a = " + std::string(formats::kMaxInterfaceLine, 'x') + "\n", {}, {1}}),
    [](const testing::TestParamInfo<LineCase>& param) { return param.param.name; });

TEST(InterfaceTexts, EachOriginalOnceInItsOwnPlaceAndInCodePage932) {
  std::set<std::string_view> originals;
  size_t index = 0;
  for (const formats::InterfaceText& text : formats::InterfaceTexts()) {
    EXPECT_EQ(static_cast<size_t>(text.text), index++);
    EXPECT_TRUE(originals.insert(text.original).second) << text.original;
    EXPECT_FALSE(text.where.empty()) << text.original;
    // The interface file could not name it otherwise.
    EXPECT_EQ(text.original.find(formats::kInterfaceSeparator), std::string_view::npos);
    EXPECT_NE(text.original[0], ';');
    EXPECT_EQ(base::SjisToUtf8(formats::OriginalSjis(text.text)), text.original);
  }
}

TEST(InterfaceTexts, SlotLabelsCountFromAFullWidthZero) {
  EXPECT_EQ(formats::Original(formats::SlotText(1)), "データ　０");
  EXPECT_EQ(formats::Original(formats::SlotText(8)), "データ　７");
  EXPECT_EQ(formats::Original(formats::SlotText(0)), "データ　０");
  EXPECT_EQ(formats::Original(formats::SlotText(9)), "データ　７");
}

TEST(InterfaceTemplate, ReadsBackAsEveryTextTranslatedIntoItself) {
  std::vector<formats::InterfaceTemplateText> texts;
  for (const formats::InterfaceText& text : formats::InterfaceTexts())
    texts.push_back({text.original, text.where});
  const formats::InterfaceFile file = formats::ReadInterfaceFile(formats::WriteInterfaceTemplate(texts));
  EXPECT_TRUE(file.faults.empty());
  ASSERT_EQ(file.lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    EXPECT_EQ(file.lines[i].original, texts[i].original);
    EXPECT_EQ(file.lines[i].translation, texts[i].original);
  }
}

}  // namespace

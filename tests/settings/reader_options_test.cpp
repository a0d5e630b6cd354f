// The reader's options in their own section of settings.ini: defaults when
// absent, stored values kept within their ranges, and a write that leaves
// the original settings and every other line as they stand.
#include "formats/reader_options.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support.h"

namespace {

using formats::ReaderOption;
using formats::ReaderOptions;

struct OptionsCase {
  const char* name;
  const char* lines;  // the section's lines
  std::array<int, formats::kReaderOptionCount> values;
};

class StoredReaderOptions : public testing::TestWithParam<OptionsCase> {};

TEST_P(StoredReaderOptions, ReadWithinTheirRanges) {
  const std::string config = testsupport::MakeTempDir("config");
  testsupport::WriteFileText(config + "/settings.ini",
                             std::string("[Software\\Quenlow\\Tarvis]\nBGM=1\n[Software\\Quenlow\\Quenlow]\n") +
                                 GetParam().lines);
  const ReaderOptions options(formats::RegIniFile(config, "Software\\Quenlow"));
  for (const auto& rule : formats::kReaderOptionRules)
    EXPECT_EQ(options.Get(rule.option), GetParam().values[static_cast<size_t>(rule.option)]) << rule.ident;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StoredReaderOptions,
    testing::Values(OptionsCase{"Absent", "", {0, 0, 5, 100, 100, 0, 0}},
                    OptionsCase{"Chosen",
                                "ClickCompletesPage=1\nSkipEverything=1\nAutoAdvanceDelay=12\nMusicVolume=40\n"
                                "VoiceVolume=0\nWindowScale=2\nFullScreen=1\n",
                                {1, 1, 12, 40, 0, 2, 1}},
                    OptionsCase{"OutsideTheirRanges",
                                "ClickCompletesPage=7\nSkipEverything=-1\nAutoAdvanceDelay=0\nMusicVolume=250\n"
                                "VoiceVolume=-3\nWindowScale=99\nFullScreen=2\n",
                                {1, 0, 1, 100, 0, 8, 1}},
                    OptionsCase{"NoNumbers", "MusicVolume=loud\nAutoAdvanceDelay=\n", {0, 0, 5, 100, 100, 0, 0}}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(ReaderOptionsStore, AWriteChangesOnlyItsOwnLine) {
  const std::string config = testsupport::MakeTempDir("config");
  const std::string before = "; the player's note\n[Software\\Quenlow\\Tarvis]\nBGM=1\n";
  testsupport::WriteFileText(config + "/settings.ini", before);
  formats::RegIniFile store(config, "Software\\Quenlow");
  ASSERT_TRUE(formats::WriteReaderOption(store, ReaderOption::MusicVolume, 130));
  ASSERT_TRUE(formats::WriteReaderOption(store, ReaderOption::SkipEverything, 1));
  const auto bytes = testsupport::ReadFileBytes(config + "/settings.ini");
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()),
            before + "\n[Software\\Quenlow\\Quenlow]\nMusicVolume=100\nSkipEverything=1\n");
  const ReaderOptions options(formats::RegIniFile(config, "Software\\Quenlow"));
  EXPECT_EQ(options.Get(ReaderOption::MusicVolume), 100);
  EXPECT_EQ(options.Get(ReaderOption::SkipEverything), 1);
  EXPECT_EQ(formats::RegIniFile(config, "Software\\Quenlow").ReadInteger("Tarvis", "BGM", -1), 1);
}

}  // namespace

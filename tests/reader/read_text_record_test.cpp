// The record of the lines read, read.qx beside the seen record: kept when the
// game ends, merged with what another run stored, written only when it
// changed, and a damaged file said once and rebuilt where it cannot be read.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "reader_game.h"
#include "test_support.h"

using readertest::FivePages;
using testsupport::EngineSession;

namespace {

formats::ReadText RecordOf(const testsupport::GameFolder& game) {
  const auto decoded = formats::ReadText::Decode(testsupport::ReadFileBytes(game.Path() + "/read.qx"));
  EXPECT_EQ(decoded.fault, "");
  return decoded.record;
}

ino_t InodeOf(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

}  // namespace

TEST(ReadTextRecord, TheLinesShownAreKeptAndMerged) {
  testsupport::GameFolder game = FivePages();
  {
    EngineSession session(game);
    ASSERT_EQ(session.Events("until-wait\n"), 0);
    EXPECT_FALSE(std::filesystem::exists(game.Path() + "/read.qx")) << "nothing is written before the end";
  }
  const formats::ReadText first = RecordOf(game);
  EXPECT_FALSE(first.Empty());
  readertest::ReadPages(game, 2);
  const formats::ReadText second = RecordOf(game);
  formats::ReadText both = first;
  both.Merge(second);
  EXPECT_EQ(both, second) << "the second run kept the first run's lines";
  EXPECT_NE(second, first);
}

TEST(ReadTextRecord, AnUnchangedRecordIsNotWrittenAgain) {
  testsupport::GameFolder game = FivePages();
  readertest::ReadPages(game, 2);
  const ino_t before = InodeOf(game.Path() + "/read.qx");
  ASSERT_NE(before, 0u);
  { EngineSession session(game); }  // ends before any line shows
  EXPECT_EQ(InodeOf(game.Path() + "/read.qx"), before);
}

TEST(ReadTextRecord, ADamagedFileIsSaidOnceAndRebuiltWhereItCannotBeRead) {
  testsupport::GameFolder game = FivePages();
  formats::ReadText kept;
  kept.MarkRead("OTHER", 40);
  std::vector<uint8_t> bytes = kept.Encode();
  bytes.insert(bytes.end(), {5, 'B', 'R', 'O'});  // an entry cut short
  game.File("read.qx", bytes);
  {
    EngineSession session(game);
    ASSERT_EQ(session.Events("until-wait\nclick 300 200\nuntil-wait\n"), 0);
    const auto& errors = session.Platform().ShownErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("read.qx"), std::string::npos) << errors[0];
  }
  const formats::ReadText rebuilt = RecordOf(game);
  EXPECT_TRUE(rebuilt.IsRead("OTHER", 40)) << "what could be read stays";
  EXPECT_FALSE(rebuilt.Empty());
}

TEST(ReadTextRecord, AFileThatCannotBeReadIsNotWrittenOver) {
  if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
  testsupport::GameFolder game = FivePages();
  game.File("read.qx", {'x'});
  ::chmod((game.Path() + "/read.qx").c_str(), 0);
  {
    EngineSession session(game);
    ASSERT_EQ(session.Events("until-wait\nclick 300 200\nuntil-wait\n"), 0);
    ASSERT_EQ(session.Platform().ShownErrors().size(), 1u);
  }
  ::chmod((game.Path() + "/read.qx").c_str(), 0600);
  EXPECT_EQ(testsupport::ReadFileBytes(game.Path() + "/read.qx"), std::vector<uint8_t>{'x'});
}

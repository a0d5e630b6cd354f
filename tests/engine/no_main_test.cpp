// An archive that holds no playable main: no script runs, the window and the
// system menu still work, and the top-level handler says once why.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formats/archive_format.h"
#include "game_fixture.h"
#include "test_support.h"

using testsupport::EngineSession;
using testsupport::GameFolder;

namespace {

using Bytes = std::vector<uint8_t>;

// A directory with the one entry main at `offset` with `length`, and `body`
// after the directory.
Bytes ArchiveWithMain(uint32_t offset, uint16_t length, Bytes body) {
  Bytes file(formats::kDirectorySize);
  formats::DirectoryEntry entry;
  std::copy_n("main", 4, entry.name.begin());
  entry.offset = offset;
  entry.length = length;
  const auto bytes = formats::EncodeEntry(entry);
  std::copy(bytes.begin(), bytes.end(), file.begin());
  file.insert(file.end(), body.begin(), body.end());
  return file;
}

Bytes Random(size_t size) {
  Bytes bytes(size);
  uint32_t state = 12345;
  for (uint8_t& byte : bytes) byte = static_cast<uint8_t>((state = state * 1103515245u + 12345u) >> 16);
  return bytes;
}

struct NoMain {
  const char* name;
  Bytes archive;
  const char* reason;
};

void PrintTo(const NoMain& c, std::ostream* os) { *os << c.name; }

const NoMain kNoMain[] = {
    {"Empty", {}, "the file is empty"},
    {"CutInTheDirectory", Bytes(100, 0), "the file is 100 bytes long, shorter than its 21000-byte directory"},
    {"NoDirectoryEntries", Bytes(formats::kDirectorySize, 0),
     "no script \"main\" in the archive's directory"},
    {"Random", Random(30000), "no script \"main\" in the archive's directory"},
    {"RecordPastTheEnd", ArchiveWithMain(21000, 50, Bytes(20, 0xD6)),
     "the record of \"main\" (offset 21000, 50 bytes) runs past the end of the archive"},
    {"RecordTooLong", ArchiveWithMain(21000, 40000, Bytes(40000, 0xD6)),
     "the record of \"main\" is 40000 bytes long, more than the 32768 bytes of the script buffer"},
};

class NoPlayableMain : public testing::TestWithParam<NoMain> {};

TEST_P(NoPlayableMain, RunsNoScriptAndSaysWhy) {
  GameFolder game;
  game.File("mg_data.stf", GetParam().archive);
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 1000\n"), 0);
  EXPECT_EQ(session.Engine().State().run.script.scriptActive, 0);
  EXPECT_EQ(session.Engine().State().run.script.scriptLength, 0) << "nothing was loaded";
  EXPECT_EQ(
      session.Platform().ShownErrors(),
      std::vector<std::string>{std::string("mg_data.stf holds no playable main: ") + GetParam().reason});
}

INSTANTIATE_TEST_SUITE_P(Archives, NoPlayableMain, testing::ValuesIn(kNoMain),
                         [](const testing::TestParamInfo<NoMain>& paramInfo) {
                           return paramInfo.param.name;
                         });

// A record that the end of the file cuts short is refused like a missing one
// later too: the script that asked goes on.
TEST(NoPlayableMain, ACutRecordIsNoScriptToCall) {
  GameFolder game;
  game.Script("main", "*call sub\n*calc V001=1").Script("sub", "*calc V002=1\n*end").Unchecked();  // sub last
  Bytes file = testsupport::ReadFileBytes(game.Path() + "/mg_data.stf");
  file.pop_back();
  game.File("mg_data.stf", file);
  EngineSession session(game);
  ASSERT_EQ(session.Events("until-wait 1000\n"), 0);
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[1], 1);
  EXPECT_EQ(session.Engine().State().saved.banks.vVars[2], 0);
  ASSERT_EQ(session.Platform().ShownErrors().size(), 1u);
  EXPECT_NE(session.Platform().ShownErrors()[0].find("main:1: call: the record of \"sub\""),
            std::string::npos)
      << session.Platform().ShownErrors()[0];
}

}  // namespace

// The shared way the tests hand paths to the shell and run commands.
#include <gtest/gtest.h>

#include "test_support.h"

TEST(Quote, TheShellGetsTheTextBack) {
  for (const std::string text : {"plain", "it's", "''", "a b  c", "$HOME", "$(false)", "`false`",
                                 "back\\slash", "\\'", "tab\there", "semi;colon", "*", "", "-n"}) {
    const testsupport::Outcome run = testsupport::Run("printf %s " + testsupport::Quote(text));
    EXPECT_EQ(run.status, 0) << text << ": " << run.errors;
    EXPECT_EQ(run.output, text);
  }
}

TEST(Run, KeepsStatusOutputAndErrorsApart) {
  const testsupport::Outcome run = testsupport::Run("printf out; printf err >&2; exit 3");
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.output, "out");
  EXPECT_EQ(run.errors, "err");
}

TEST(Run, ReadsBothStreamsWhenEachOutgrowsAPipe) {
  const testsupport::Outcome run = testsupport::Run("head -c 200000 /dev/zero; head -c 300000 /dev/zero >&2");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output.size(), 200000u);
  EXPECT_EQ(run.errors.size(), 300000u);
}

TEST(Run, SetsTheEnvironmentForTheCommandOnly) {
  const testsupport::Outcome run =
      testsupport::Run("printf %s \"$QUENLOW_TEST_VALUE\"", {.environment = {{"QUENLOW_TEST_VALUE", "a b"}}});
  EXPECT_EQ(run.output, "a b");
  EXPECT_EQ(getenv("QUENLOW_TEST_VALUE"), nullptr);
}

TEST(Run, AKilledCommandHasNoStatus) { EXPECT_EQ(testsupport::Run("kill -9 $$").status, -1); }

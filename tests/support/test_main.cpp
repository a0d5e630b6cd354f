// The shared main of every test program. --update_expected rewrites golden
// files instead of comparing with them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "test_support.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--update_expected") == 0) testsupport::updateExpected = true;
  int status = RUN_ALL_TESTS();
  if (!std::getenv("QUENLOW_KEEP_TEST_FILES")) {
    std::error_code ignored;
    std::filesystem::remove_all(testsupport::TempRoot(), ignored);
  }
  return status;
}

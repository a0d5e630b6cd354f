// The shared main of every test program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "test_support.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  int status = RUN_ALL_TESTS();
  if (!std::getenv("QUENLOW_KEEP_TEST_FILES")) {
    // The error code form of remove_all does not throw, so a failed cleanup leaves the status of
    // the tests unchanged.
    std::error_code ignored;
    std::filesystem::remove_all(testsupport::TempRoot(), ignored);
  }
  return status;
}

// The shared main of every test program. --update_expected rewrites golden
// files instead of comparing with them.
#include <gtest/gtest.h>

#include <cstring>

#include "test_support.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--update_expected") == 0) testsupport::updateExpected = true;
  return RUN_ALL_TESTS();
}

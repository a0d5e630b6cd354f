// quenlow-save run as a program: its exit status and what it printed.
#pragma once

#include <string>
#include <vector>

#include "test_support.h"

namespace savetooltest {

inline testsupport::Outcome SaveTool(const std::string& arguments) {
  return testsupport::Run(testsupport::Quote(testsupport::SaveTool()) + " " + arguments);
}

}  // namespace savetooltest

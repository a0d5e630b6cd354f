// Random archives and scripts through the script loader and the line
// interpreter of the real engine, run headless with a few clicks.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine_run.h"

namespace {

const std::string& Folder() {
  static const std::string folder =
      std::filesystem::temp_directory_path().string() + "/quenlow-fuzz-" + std::to_string(getpid());
  return folder;
}

}  // namespace

// One run before the inputs fills the caches that live as long as the
// process (the fonts, the picture decoder's buffer), so that the leak check
// after each input sees only what the input itself left.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static constexpr std::string_view kWarmUp("\0*gra S0F0,0\0Quenlow\0", 21);
  enginefuzz::RunInput(std::span(reinterpret_cast<const uint8_t*>(kWarmUp.data()), kWarmUp.size()), Folder());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  enginefuzz::RunInput(std::span(data, size), Folder());
  return 0;
}

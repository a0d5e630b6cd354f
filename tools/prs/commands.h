// The commands of quenlow-prs. Each prints one line of results on standard
// output and throws ToolError for bad input.
#pragma once

#include <string>

#include "formats/prs_encoder.h"

namespace prstool {

inline constexpr int kExitOk = 0;
inline constexpr int kExitBadData = 1;

enum class BmpDepth { kAsGiven, k8, k24 };

struct EncodeOptions {
  BmpDepth depth = BmpDepth::kAsGiven;
  formats::Parse parse = formats::Parse::kOptimal;
};

void EncodePicture(const std::string& in, const std::string& out, const EncodeOptions& options);
void DecodePicture(const std::string& in, const std::string& out);
void ShowInfo(const std::string& in);

}  // namespace prstool

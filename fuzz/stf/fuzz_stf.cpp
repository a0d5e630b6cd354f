// Any folder for `quenlow-stf pack`: a manifest and text files from the
// input, cut at 0xFF bytes (the first piece is the manifest, if not empty;
// each further piece is a file, its name on its first line). What pack
// builds must unpack, and pack again to the same bytes.
#include <cstdint>
#include <span>
#include <string>

#include "../../tools/stf/commands.h"
#include "../support/fuzz_files.h"
#include "formats/archive_reader.h"

using fuzzfiles::Check;

namespace {

// A name for the folder: letters, digits, "_", "-" and "." only.
std::string FileName(std::string_view line) {
  std::string name;
  for (char c : line.substr(0, 16))
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.') name += c;
  return name == "." || name == ".." ? std::string() : name;
}

void MakeFolder(const std::string& folder, std::span<const uint8_t> data) {
  const auto pieces = fuzzfiles::Pieces(data, 0xFF);
  if (!pieces[0].empty()) fuzzfiles::WriteFile(folder + "/manifest.txt", pieces[0]);
  for (size_t i = 1; i < pieces.size(); ++i) {
    const std::string_view text = fuzzfiles::TextOf(pieces[i]);
    const size_t newline = std::min(text.find('\n'), text.size());
    const std::string name = FileName(text.substr(0, newline));
    if (name.empty() || name == "manifest.txt") continue;
    fuzzfiles::WriteFile(folder + "/" + name, pieces[i].subspan(std::min(newline + 1, text.size())));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const stf::Options options{.sjis = (data[0] & 1) != 0};
  const std::string folder = fuzzfiles::FreshFolder("scripts");
  MakeFolder(folder, {data + 1, size - 1});
  const std::string packed = fuzzfiles::Scratch() + "/packed.stf";
  std::filesystem::remove(packed);
  if (stf::Pack(folder, packed, options) != stf::kExitOk) {
    Check(!std::filesystem::exists(packed));
    return 0;
  }
  const auto archive = fuzzfiles::ReadFile(packed);
  Check(archive.has_value() && formats::ReadArchive(*archive).problems.empty());
  const std::string unpacked = fuzzfiles::FreshFolder("unpacked");
  Check(stf::Unpack(packed, unpacked, {.sjis = options.sjis, .force = true}) == stf::kExitOk);
  const std::string again = fuzzfiles::Scratch() + "/again.stf";
  Check(stf::Pack(unpacked, again, options) == stf::kExitOk);
  Check(fuzzfiles::ReadFile(again) == archive);
  return 0;
}

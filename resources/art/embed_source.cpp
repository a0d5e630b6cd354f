#include "art/embed_source.h"

#include <stdexcept>

namespace art {
namespace {

bool IsResourceName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_')) return false;
  }
  return true;
}

void AppendArray(std::string& out, size_t index, std::span<const uint8_t> bytes) {
  out += "constexpr uint8_t kBitmap" + std::to_string(index) + "[] = {";
  constexpr std::string_view kDigits = "0123456789abcdef";
  for (size_t i = 0; i < bytes.size(); ++i) {
    // Sixteen bytes go on a row, each as two digits, high half first: 200 becomes 0xc8.
    out += i % 16 == 0 ? "\n    0x" : " 0x";
    out += kDigits[bytes[i] >> 4];
    out += kDigits[bytes[i] & 15];
    out += ',';
  }
  out += "\n};\n\n";
}

}  // namespace

std::string EmbedSource(std::span<const EmbeddedFile> files) {
  if (files.empty()) throw std::runtime_error("no bitmap to embed");
  std::string out =
      "// Written at build time by quenlow-art from the program's own art.\n"
      "#include \"embedded_bitmaps.h\"\n\n"
      "namespace resources {\nnamespace {\n\n";
  for (size_t i = 0; i < files.size(); ++i) {
    if (!IsResourceName(files[i].name)) throw std::runtime_error("bad resource name: " + files[i].name);
    if (files[i].bytes.empty()) throw std::runtime_error("empty bitmap file for " + files[i].name);
    AppendArray(out, i, files[i].bytes);
  }
  out += "constexpr ResourceBitmap kBitmaps[] = {\n";
  for (size_t i = 0; i < files.size(); ++i) {
    out += "    {\"" + files[i].name + "\", kBitmap" + std::to_string(i) + "},\n";
  }
  out += "};\n\n}  // namespace\n\n";
  out += "std::span<const ResourceBitmap> EmbeddedBitmaps() { return kBitmaps; }\n";
  out += "\n}  // namespace resources\n";
  return out;
}

}  // namespace art

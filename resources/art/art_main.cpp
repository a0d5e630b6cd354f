// quenlow-art: draws the program's own resource bitmaps at build time and
// turns them into the source file that embeds them.
//   quenlow-art draw DIR NAME...              writes DIR/NAME.bmp for each piece
//   quenlow-art embed OUT.cpp NAME FILE...    writes the embedding source
#include <cstdio>
#include <exception>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/embed_source.h"
#include "art/pieces.h"
#include "base/file_io.h"
#include "render/bmp_codec.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kUsage =
    "usage: quenlow-art draw DIR NAME...\n"
    "       quenlow-art embed OUT.cpp NAME FILE [NAME FILE]...\n";

// Written atomically, so a failed run never leaves a torn file that the
// build would take as up to date.
void WriteFile(const fs::path& path, std::span<const uint8_t> bytes) {
  std::error_code error;
  if (!base::WriteFileAtomically(path.string(), bytes, error))
    throw std::runtime_error("cannot write " + path.string() + ": " + error.message());
}

std::vector<uint8_t> ReadFile(const fs::path& path) {
  std::error_code error;
  std::optional<std::vector<uint8_t>> bytes = base::ReadWholeFile(path.string(), error);
  if (!bytes) throw std::runtime_error("cannot read " + path.string() + ": " + error.message());
  return std::move(*bytes);
}

const art::Piece& FindPiece(std::string_view name) {
  for (const art::Piece& piece : art::Pieces()) {
    if (piece.name == name) return piece;
  }
  throw std::runtime_error("no piece of art named " + std::string(name));
}

void Draw(const fs::path& dir, const std::vector<std::string>& names) {
  fs::create_directories(dir);
  for (const std::string& name : names) {
    WriteFile(dir / (name + ".bmp"), render::WriteBmp(FindPiece(name).draw()));
  }
}

void Embed(const fs::path& out, const std::vector<std::string>& pairs) {
  if (pairs.empty() || pairs.size() % 2 != 0) throw std::invalid_argument("embed takes NAME FILE pairs");
  std::vector<art::EmbeddedFile> files;
  for (size_t i = 0; i < pairs.size(); i += 2) files.push_back({pairs[i], ReadFile(pairs[i + 1])});
  WriteFile(out, base::BytesOf(art::EmbedSource(files)));
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() < 3 || (args[0] != "draw" && args[0] != "embed")) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<std::string> rest(args.begin() + 2, args.end());
  try {
    if (args[0] == "draw") {
      Draw(args[1], rest);
    } else {
      Embed(args[1], rest);
    }
  } catch (const std::invalid_argument& error) {
    std::fprintf(stderr, "quenlow-art: %s\n%s", error.what(), kUsage);
    return 2;
  } catch (const std::exception& error) {
    std::fprintf(stderr, "quenlow-art: %s\n", error.what());
    return 1;
  }
  return 0;
}

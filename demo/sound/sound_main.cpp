// quenlow-demo-sound: writes the demo's music (MIDI/01.MID ...) and click
// sounds (wave/9/90022.wav, wave/9/90023.wav) into a game folder.
#include <cstdio>
#include <filesystem>
#include <string>

#include "base/file_io.h"
#include "click_sounds.h"
#include "formats/wave_writer.h"
#include "songs.h"

namespace {

bool Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::error_code error;
  std::filesystem::create_directories(path.parent_path(), error);
  if (base::WriteFileAtomically(path.string(), bytes, error)) return true;
  std::fprintf(stderr, "quenlow-demo-sound: cannot write %s: %s\n", path.c_str(), error.message().c_str());
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("Usage: quenlow-demo-sound GAMEDIR\nWrites the music and the click sounds into GAMEDIR.\n",
               stderr);
    return 2;
  }
  const std::filesystem::path game = argv[1];
  for (const demosound::Song& song : demosound::DemoSongs()) {
    demosound::RenderedSong rendered = demosound::RenderSong(song);
    if (!rendered.fault.empty()) {
      std::fprintf(stderr, "quenlow-demo-sound: track %s: %s\n", std::string(song.file).c_str(),
                   rendered.fault.c_str());
      return 1;
    }
    if (!Write(game / "MIDI" / (std::string(song.file) + ".MID"), rendered.file)) return 1;
  }
  if (!Write(game / "wave" / "9" / "90022.wav",
             formats::WaveFile(demosound::MenuOpenSound(), demosound::kSampleRate)) ||
      !Write(game / "wave" / "9" / "90023.wav",
             formats::WaveFile(demosound::ChooseSound(), demosound::kSampleRate)))
    return 1;
  return 0;
}

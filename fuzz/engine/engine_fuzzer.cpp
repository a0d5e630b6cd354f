// Random archives and scripts through the script loader and the line
// interpreter of the real engine, run headless with a few clicks.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/engine.h"
#include "forms/floating_window.h"
#include "forms/variable_editor.h"
#include "platform/headless/headless_platform.h"
#include "script/archive_format.h"
#include "ui/settings_dialog.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    std::string path =
        std::filesystem::temp_directory_path().string() + "/quenlow-fuzz-" + std::to_string(getpid());
    std::filesystem::create_directories(path + "/config");
    return path;
  }();
  return folder;
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Scripts "main", "sub" and "messys" from the input split at 0xFF bytes,
// stored as the archive stores them.
std::vector<uint8_t> ArchiveOfScripts(const uint8_t* data, size_t size) {
  static const char* names[] = {"main", "sub", "messys"};
  std::vector<uint8_t> file(archive::kDirectorySize);
  size_t start = 0;
  for (int i = 0; i < 3 && start <= size; ++i) {
    size_t end = start;
    while (end < size && data[end] != 0xFF) ++end;
    std::vector<uint8_t> record(data + start, data + std::min(end, start + archive::kMaxRecordLength));
    archive::DirectoryEntry entry;
    std::copy_n(names[i], std::strlen(names[i]), entry.name.begin());
    entry.offset = static_cast<uint32_t>(file.size());
    entry.length = static_cast<uint16_t>(record.size());
    auto bytes = archive::EncodeEntry(entry);
    std::copy(bytes.begin(), bytes.end(), file.begin() + i * archive::kEntrySize);
    archive::Scramble(record);
    file.insert(file.end(), record.begin(), record.end());
    start = end + 1;
  }
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

// One run before the inputs fills the caches that live as long as the
// process (the fonts, the picture decoder's buffer), so that the leak check
// after each input sees only what the input itself left.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  static constexpr std::string_view kWarmUp("\0*gra S0F0,6\0Quenlow\0", 21);
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(kWarmUp.data()), kWarmUp.size());
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte chooses: a whole archive file as given, or scripts.
  const bool rawArchive = data[0] & 1;
  std::vector<uint8_t> file =
      rawArchive ? std::vector<uint8_t>(data + 1, data + size) : ArchiveOfScripts(data + 1, size - 1);
  WriteFile(Folder() + "/mg_data.stf", file);

  platform::HeadlessPlatform platform({Folder() + "/config", 1024, 768, "-", Folder()});
  platform.Files().SetRoot(Folder());
  TForm1 form1(platform);
  TForm2 form2(platform);
  TForm3 form3(platform);
  TForm4 form4(platform);
  form1.AttachForms(&form2, &form3, &form4);
  platform.Start({[&] { form1.AppIdle(); }, [&] { form1.Timer1Timer(); }});
  // Clicks through the choice menu, the system menu, the slot menu (loading
  // only, so that no run leaves a save for the next), the move menu and the
  // floor map, wherever the scripts open them.
  std::istringstream events(
      "run 200\nclick 100 100\nrun 200\nclick 300 200 right\nclick 20 20\nrun 200\n"
      "move 100 60\nclick 100 60\nrun 200\nclick 300 200 right\nmove 50 70\nclick 50 70\n"
      "move 50 49\nclick 50 49\nrun 200\nclick 50 40\nclick 60 50\nrun 200\n");
  platform.RunScript(events, "fuzz");
  return 0;
}

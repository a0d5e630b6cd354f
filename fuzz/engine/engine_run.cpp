#include "engine_run.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <sstream>

#include "app/engine.h"
#include "forms/floating_window.h"
#include "forms/variable_editor.h"
#include "platform/headless/headless_platform.h"
#include "script/archive_format.h"
#include "ui/settings_dialog.h"

namespace enginefuzz {

namespace {

void WriteFile(const std::string& path, std::span<const uint8_t> bytes) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
}

// Scripts "main", "sub" and "messys" from the input split at 0xFF bytes,
// stored as the archive stores them.
std::vector<uint8_t> ArchiveOfScripts(std::span<const uint8_t> data) {
  static const char* names[] = {"main", "sub", "messys"};
  std::vector<uint8_t> file(archive::kDirectorySize);
  size_t start = 0;
  for (int i = 0; i < 3 && start <= data.size(); ++i) {
    size_t end = start;
    while (end < data.size() && data[end] != 0xFF) ++end;
    std::vector<uint8_t> record(
        data.begin() + static_cast<std::ptrdiff_t>(start),
        data.begin() + static_cast<std::ptrdiff_t>(std::min(end, start + archive::kMaxRecordLength)));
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

RunResult RunInput(std::span<const uint8_t> input, const std::string& folder) {
  if (input.empty()) return {};
  std::filesystem::create_directories(folder + "/config");
  // The first byte chooses: a whole archive file as given, or scripts.
  const bool rawArchive = input[0] & 1;
  const std::vector<uint8_t> file =
      rawArchive ? std::vector<uint8_t>(input.begin() + 1, input.end()) : ArchiveOfScripts(input.subspan(1));
  WriteFile(folder + "/mg_data.stf", file);

  platform::HeadlessPlatform platform({folder + "/config", 1024, 768, "-", folder});
  platform.Files().SetRoot(folder);
  TForm1 form1(platform);
  TForm2 form2(platform);
  TForm3 form3(platform);
  TForm4 form4(platform, form1.banks);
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
  return {platform.ShownErrors(), form1.script.scriptActive};
}

}  // namespace enginefuzz

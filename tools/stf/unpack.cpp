#include <filesystem>
#include <iostream>
#include <set>

#include "base/file_io.h"
#include "commands.h"
#include "formats/archive_reader.h"
#include "formats/interface_file.h"
#include "formats/script_text.h"
#include "manifest.h"

namespace stf {

namespace {

namespace fs = std::filesystem;

// Changes ASCII letters only, whatever the locale; other bytes stay as they are.
std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// The script's own text file name, unless another file has it already
// (letter case aside): then entryNNNN.txt, which no name of at most 8
// characters gives.
std::string TextFileName(const formats::ArchiveScript& script, std::set<std::string>& taken) {
  const int index = script.index.value_or(0);
  std::string file = formats::TextFileNameOf(script.name, index);
  if (taken.contains(Lower(file))) file = formats::NumberedTextFileName(index);
  taken.insert(Lower(file));
  return file;
}

// texts[s] belongs to manifest.scripts[s]; Convert adds to both once for each script, and Unpack
// pairs them by position.
struct Unpacked {
  Manifest manifest;
  std::vector<std::string> texts;  // the text file of each script
  std::vector<std::string> faults;
};

Unpacked Convert(const formats::ArchiveContents& contents, bool sjis) {
  Unpacked out;
  out.manifest.sjis = sjis;
  std::set<std::string> taken;
  for (const formats::ArchiveScript& script : contents.scripts) {
    const formats::RecordLines record = formats::SplitRecord(script.text);
    formats::TextFile text = formats::RecordToText(record, sjis);
    const std::string where = "script " + formats::PrintableName(script.name);
    for (const formats::TextFault& fault : text.faults)
      out.faults.push_back(where + ", line " + std::to_string(fault.line) + ": " + fault.message);
    // What pack will make of the text file must be the record itself.
    const formats::TextLines lines = formats::TextToLines(text.text, sjis);
    if (text.faults.empty() && formats::JoinRecord({lines.lines, record.terminated}) != script.text)
      out.faults.push_back(where + ": its text does not come back the same from the text file");
    out.manifest.scripts.push_back({script, TextFileName(script, taken), record.terminated});
    out.texts.push_back(std::move(text.text));
  }
  out.manifest.rawEntries = contents.rawEntries;
  out.manifest.chunks = contents.chunks;
  out.manifest.fileSize = contents.fileSize;
  OmitImpliedPlaces(out.manifest);
  return out;
}

// Whether pack, reading `manifestText` and text files that give the records
// of `manifest`, builds `file` again.
bool RebuildsTheArchive(std::string_view manifestText, const Manifest& manifest,
                        const std::vector<uint8_t>& file) {
  ParsedManifest reread = ParseManifest(manifestText);
  if (!reread.errors.empty() || reread.manifest.scripts.size() != manifest.scripts.size()) return false;
  for (size_t s = 0; s < manifest.scripts.size(); ++s)
    reread.manifest.scripts[s].script.text = manifest.scripts[s].script.text;
  return formats::BuildArchive(ContentsOf(reread.manifest)).file == file;
}

// A missing folder holds nothing, but a path that exists and is no folder counts as occupied.
bool HoldsFiles(const fs::path& folder) {
  std::error_code error;
  return fs::exists(folder, error) && (!fs::is_directory(folder, error) || !fs::is_empty(folder, error));
}

// The translation templates: each script that has text lines, in UTF-8, with
// a comment before each text line that names the script and the line; and
// the interface file with the engine's own texts.
int WriteTemplates(const Manifest& manifest, const std::string& folder) {
  std::vector<std::string> texts;
  std::vector<Output> outputs;
  for (const ManifestScript& entry : manifest.scripts) {
    std::string text = TranslationTemplate(entry.script.name, formats::SplitRecord(entry.script.text));
    if (text.empty()) continue;
    texts.push_back(std::move(text));
    outputs.push_back({(fs::path(folder) / entry.file).string(), {}});
  }
  const size_t scripts = outputs.size();
  texts.push_back(InterfaceTemplate());
  outputs.push_back({(fs::path(folder) / formats::kInterfaceFile).string(), {}});
  for (size_t i = 0; i < outputs.size(); ++i) outputs[i].data = base::BytesOf(texts[i]);
  if (!WriteAllOrNone(outputs)) return kExitBadData;
  std::cout << "wrote " << scripts << " translation templates and " << formats::kInterfaceFile << " into "
            << folder << "\n";
  return kExitOk;
}

}  // namespace

int Unpack(const std::string& archivePath, const std::string& folder, const Options& options) {
  if (!options.force && HoldsFiles(folder)) {
    Report(folder + " is not an empty folder; unpack into a new or empty one, or give --force to overwrite");
    return kExitBadData;
  }
  const auto file = ReadOrReport(archivePath, kMaxArchiveFile, "any archive");
  if (!file) return kExitBadData;
  const formats::ReadResult read = formats::ReadArchive(*file);
  Unpacked unpacked = Convert(read.contents, options.sjis);
  std::vector<std::string> faults;
  for (const std::string& problem : read.problems) faults.push_back(archivePath + ": " + problem);
  for (const std::string& fault : unpacked.faults) faults.push_back(archivePath + ": " + fault);
  if (!faults.empty()) return ReportFaults(faults, "nothing was unpacked");
  const std::string manifestText = FormatManifest(unpacked.manifest);
  if (!RebuildsTheArchive(manifestText, unpacked.manifest, *file))
    return ReportFaults({archivePath + ": the manifest would not give the same archive again"},
                        "nothing was unpacked");

  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    Report("cannot make the folder " + folder + ": " + error.message());
    return kExitBadData;
  }
  if (options.translationTemplate) return WriteTemplates(unpacked.manifest, folder);
  std::vector<std::pair<fs::path, std::string_view>> outputs;
  for (size_t s = 0; s < unpacked.texts.size(); ++s)
    outputs.emplace_back(fs::path(folder) / unpacked.manifest.scripts[s].file, unpacked.texts[s]);
  outputs.emplace_back(fs::path(folder) / kManifestFile, manifestText);
  for (const auto& [path, text] : outputs)
    if (base::SameFile(path.string(), archivePath))
      return ReportFaults({path.string() + ": the text file would replace the archive"},
                          "nothing was unpacked");
  std::vector<Output> files;
  for (const auto& [path, text] : outputs) files.push_back({path.string(), base::BytesOf(text)});
  if (!WriteAllOrNone(files)) return kExitBadData;
  std::cout << "unpacked " << unpacked.texts.size() << " scripts into " << folder << "\n";
  return kExitOk;
}

}  // namespace stf

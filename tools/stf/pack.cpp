#include <algorithm>
#include <filesystem>
#include <iostream>
#include <map>

#include "base/file_io.h"
#include "commands.h"
#include "formats/archive_names.h"
#include "formats/archive_writer.h"
#include "formats/script_text.h"
#include "manifest.h"

namespace stf {

namespace {

namespace fs = std::filesystem;

std::string Encoding(bool sjis) { return sjis ? "shift-jis" : "utf-8"; }

// Without a manifest: every NAME.txt of the folder, in the order of the names.
Manifest ManifestOfTextFiles(const fs::path& folder, const Options& options) {
  Manifest manifest;
  manifest.sjis = options.sjis;
  std::vector<std::string> files;
  std::error_code error;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    if (entry.is_regular_file(error) && name.size() > 4 &&
        formats::EqualIgnoringLetterCase(name.substr(name.size() - 4), ".txt"))
      files.push_back(name);
  }
  std::sort(files.begin(), files.end());
  for (const std::string& file : files) manifest.scripts.push_back({{file.substr(0, file.size() - 4)}, file});
  return manifest;
}

// The manifest of the folder, or the one its text files make.
std::optional<Manifest> ReadManifest(const fs::path& folder, const Options& options,
                                     std::vector<std::string>& faults) {
  const fs::path path = folder / kManifestFile;
  std::error_code error;
  if (!fs::exists(path, error)) return ManifestOfTextFiles(folder, options);
  const auto bytes = ReadOrReport(path.string(), kMaxManifestFile, "any manifest");
  // ReadOrReport has already told the user why, so Pack returns without another message.
  if (!bytes) return std::nullopt;
  ParsedManifest parsed =
      ParseManifest(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
  for (const std::string& fault : parsed.errors) faults.push_back(path.string() + " " + fault);
  // Read in the wrong encoding the texts would give other bytes, so a mismatch stops pack instead
  // of one side winning. A manifest made from the text files takes its encoding from the options
  // and never gets here.
  if (parsed.manifest.sjis != options.sjis)
    faults.push_back(path.string() + ": the text files are " + Encoding(parsed.manifest.sjis) + ", so pack " +
                     (parsed.manifest.sjis ? "with" : "without") + " --sjis (or change the encoding line)");
  return parsed.manifest;
}

// Reads the text file of every script into its record.
void ReadTexts(const fs::path& folder, Manifest& manifest, std::vector<std::string>& faults) {
  for (ManifestScript& entry : manifest.scripts) {
    const std::string path = (folder / entry.file).string();
    const auto bytes = ReadOrReport(path, kMaxTextFile, "any script's text");
    if (!bytes) {
      faults.push_back(path + ": the script " + formats::PrintableName(entry.script.name) +
                       " has no text file");
      continue;
    }
    const formats::TextLines text = formats::TextToLines(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), manifest.sjis);
    for (const formats::TextFault& fault : text.faults)
      faults.push_back(path + " line " + std::to_string(fault.line) + ": " + fault.message);
    if (!entry.terminated && (text.lines.empty() || text.lines.back().empty()))
      faults.push_back(path +
                       ": the manifest gives this record no zero byte after its last line, "
                       "so the file must end with a line that is not empty");
    entry.script.text = formats::JoinRecord({text.lines, entry.terminated});
  }
}

std::string Describe(const formats::ArchiveError& error, const fs::path& folder, const Manifest& manifest) {
  if (error.script < 0) return folder.string() + ": " + error.message;
  const ManifestScript& entry = manifest.scripts[static_cast<size_t>(error.script)];
  const std::string path = (folder / entry.file).string();
  if (error.line > 0) return path + " line " + std::to_string(error.line) + ": " + error.message;
  return path + ": script " + formats::PrintableName(entry.script.name) + ": " + error.message;
}

// A later script whose name an earlier one has already, letter case aside,
// is never found by the engine.
void WarnAboutHiddenScripts(const fs::path& folder, const Manifest& manifest) {
  std::map<std::string, std::string> first;
  for (const ManifestScript& entry : manifest.scripts) {
    std::string key = entry.script.name;
    for (char& c : key) c = static_cast<char>(formats::FoldLetterCase(static_cast<uint8_t>(c)));
    const auto [found, added] = first.emplace(key, entry.file);
    if (!added)
      Report("warning: " + (folder / entry.file).string() + ": the engine never finds this script, since " +
             found->second + " has the same name");
  }
}

// The file read for the archive that `archivePath` names, if any.
std::optional<std::string> InputAt(const fs::path& folder, const Manifest& manifest,
                                   const std::string& archivePath) {
  std::vector<std::string> inputs = {(folder / kManifestFile).string()};
  for (const ManifestScript& entry : manifest.scripts) inputs.push_back((folder / entry.file).string());
  for (const std::string& input : inputs)
    if (base::SameFile(input, archivePath)) return input;
  return std::nullopt;
}

}  // namespace

int Pack(const std::string& folder, const std::string& archivePath, const Options& options) {
  std::error_code error;
  if (!fs::is_directory(folder, error)) {
    Report("cannot read the folder " + folder);
    return kExitBadData;
  }
  std::vector<std::string> faults;
  std::optional<Manifest> manifest = ReadManifest(folder, options, faults);
  if (!manifest) return kExitBadData;
  if (faults.empty()) ReadTexts(folder, *manifest, faults);
  if (!faults.empty()) return ReportFaults(faults, "no archive was written");

  const formats::BuildResult built = formats::BuildArchive(ContentsOf(*manifest));
  for (const formats::ArchiveError& fault : built.errors)
    faults.push_back(Describe(fault, folder, *manifest));
  if (!faults.empty()) {
    const bool placed =
        std::any_of(manifest->scripts.begin(), manifest->scripts.end(),
                    [](const ManifestScript& entry) { return entry.script.offset.has_value(); });
    if (placed)
      faults.push_back(
          "note: the manifest places records at fixed offsets; without its offset= fields "
          "pack lays the records out one after another");
    return ReportFaults(faults, "no archive was written");
  }
  WarnAboutHiddenScripts(folder, *manifest);
  if (const std::optional<std::string> input = InputAt(folder, *manifest, archivePath))
    return ReportFaults({archivePath + ": the archive would replace its own input " + *input},
                        "no archive was written");
  if (!WriteOrReport(archivePath, built.file)) return kExitBadData;
  std::cout << "packed " << manifest->scripts.size() << " scripts into " << archivePath << "\n";
  return kExitOk;
}

}  // namespace stf

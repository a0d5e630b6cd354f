#include "check/game_check.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <system_error>

#include "check/file_check.h"
#include "check/fixed_names.h"
#include "check/script_check.h"
#include "engine/translation.h"
#include "engine/translation_interface.h"
#include "engine/translation_pictures.h"
#include "formats/archive_names.h"
#include "formats/archive_reader.h"

namespace check {

namespace {

constexpr const char* kArchiveName = "mg_data.stf";

// A later entry of the same name (letters ignoring case) is never loaded.
void CheckDuplicates(formats::DirectoryView directory, std::vector<Finding>& findings) {
  std::map<std::string, int> first;
  for (int i = 0; i < formats::kEntryCount; ++i) {
    const std::string name = formats::EntryName(formats::EntryAt(directory, i).name);
    if (name.empty()) continue;
    std::string folded = name;
    for (char& c : folded) c = static_cast<char>(formats::FoldLetterCase(static_cast<uint8_t>(c)));
    const auto [earlier, fresh] = first.try_emplace(folded, i);
    if (!fresh)
      findings.push_back({kArchiveName,
                          "entry " + std::to_string(i) + " (" + formats::PrintableName(name) +
                              ") is never loaded: entry " + std::to_string(earlier->second) +
                              " has the same name",
                          0});
  }
}

bool Shadowed(formats::DirectoryView directory, const formats::ArchiveScript& script) {
  const auto first = formats::FindScript(directory, script.name);
  return !first || first->index != script.index;
}

}  // namespace

void CheckTranslation(const base::GameFiles& files, const engine::Folder& folder,
                      const std::function<void(const Finding&)>& found) {
  const std::vector<uint8_t> file = files.ReadAll(kArchiveName).value_or(std::vector<uint8_t>{});
  const auto report = [&found](const engine::FileFinding& finding) {
    found({finding.file.empty() ? "translation" : "translation " + engine::Where(finding),
           finding.finding.message, finding.finding.line});
  };
  engine::CheckFolder(file, folder, report);
  engine::CheckInterface(folder, report);
  engine::CheckPictures(folder, files, report);
}

std::vector<Finding> CheckTranslation(const base::GameFiles& files, const engine::Folder& folder) {
  std::vector<Finding> findings;
  CheckTranslation(files, folder, [&findings](const Finding& finding) { findings.push_back(finding); });
  return findings;
}

std::vector<Finding> CheckGame(const base::GameFiles& files) {
  std::vector<Finding> findings;
  const std::vector<uint8_t> file = files.ReadAll(kArchiveName).value_or(std::vector<uint8_t>{});
  const formats::ReadResult archive = formats::ReadArchive(file);
  for (const std::string& problem : archive.problems) findings.push_back({kArchiveName, problem, 0});
  if (file.size() >= static_cast<size_t>(formats::kDirectorySize)) {
    const formats::DirectoryView directory(file.data(), formats::kDirectorySize);
    CheckDuplicates(directory, findings);
    std::vector<std::string> commands;
    for (const formats::ArchiveScript& script : archive.contents.scripts) {
      if (Shadowed(directory, script)) continue;
      ScriptReport report = CheckScript(script, directory);
      commands.insert(commands.end(), report.commands.begin(), report.commands.end());
      std::vector<Finding> ofFiles = CheckNamedFiles(report.files, files);
      report.findings.insert(report.findings.end(), ofFiles.begin(), ofFiles.end());
      std::stable_sort(report.findings.begin(), report.findings.end(),
                       [](const Finding& a, const Finding& b) { return a.line < b.line; });
      findings.insert(findings.end(), report.findings.begin(), report.findings.end());
    }
    std::vector<Finding> fixed = CheckFixedNames(directory, files, commands);
    findings.insert(findings.end(), fixed.begin(), fixed.end());
  }
  std::vector<Finding> pictures = CheckPictureFiles(files);
  findings.insert(findings.end(), pictures.begin(), pictures.end());
  return findings;
}

int RunCheck(const std::string& gameDir, const std::string& translationDir, std::ostream& out,
             std::ostream& err) {
  std::error_code error;
  if (!std::filesystem::is_directory(gameDir, error)) {
    err << "quenlow: cannot open the game folder " << gameDir << '\n';
    return 2;
  }
  const base::GameFiles files(gameDir);
  if (!files.CanOpen(kArchiveName)) {
    err << "quenlow: no game archive " << kArchiveName << " in " << gameDir << '\n';
    return 2;
  }
  std::optional<engine::Folder> folder;
  if (!translationDir.empty()) {
    std::string problem;
    folder = engine::Folder::Open(translationDir, problem);
    if (!folder) {
      err << "quenlow: --translation: " << problem << '\n';
      return 2;
    }
  }
  // Each finding is printed as it is found: a large folder shows its
  // findings as it goes, and none are kept.
  size_t count = 0;
  const auto print = [&](const Finding& finding) {
    out << Describe(finding) << '\n';
    ++count;
  };
  for (const Finding& finding : CheckGame(files)) print(finding);
  if (folder) CheckTranslation(files, *folder, print);
  if (count == 0) {
    out << gameDir << ": no findings\n";
  } else {
    out << gameDir << ": " << count << (count == 1 ? " finding\n" : " findings\n");
  }
  return count == 0 ? 0 : 1;
}

}  // namespace check

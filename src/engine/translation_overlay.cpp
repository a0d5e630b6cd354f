// A translation over the scripts: the folder is opened at start-up, each
// script's translation is read and lined up with it the first time the script
// is loaded, and the interpreter and the choice menu read a text line's
// translation in its place. The engine's own words and the pictures of the
// translation are taken at start-up too.
#include <cstdio>
#include <cstring>

#include "base/file_io.h"
#include "engine/engine.h"
#include "engine/translation.h"
#include "formats/interface_file.h"

namespace engine {

namespace {

constexpr const char* kTranslationSetting = "translation";

size_t ShownOriginals(const engine::Matched& matched) {
  size_t count = 0;
  for (const engine::Finding& finding : matched.findings) count += finding.showsOriginal;
  return count;
}

}  // namespace

void Engine::OpenTranslations(const std::string& commandLineDir) {
  std::string dir = commandLineDir;
  if (dir.empty()) {
    // A relative folder in settings.ini counts from the folder of the file.
    dir = ReadSettingText(kTranslationSetting);
    if (!dir.empty() && dir[0] != '/') dir = platform_.ConfigDir() + "/" + dir;
  }
  if (dir.empty()) return;
  std::string error;
  if (std::optional<engine::Folder> folder = engine::Folder::Open(dir, error)) {
    // What the check would find at once, said at start-up, so that a
    // translation that is not shown is never a silent one.
    for (const auto& [name, why] : folder->Skipped())
      std::fprintf(stderr, "quenlow: the translation %s/%s %s\n", engine::Printable(dir).c_str(),
                   engine::Printable(name).c_str(), why.c_str());
    if (const std::string nothing = engine::TranslatesNothing(script.archiveDirectory, *folder);
        !nothing.empty())
      platform_.ReportError("The translation cannot be shown: " + nothing);
    engine::ReadInterface words = engine::ReadInterfaceWords(dir);
    if (const size_t faults = words.findings.size())
      std::fprintf(
          stderr,
          "quenlow: %s/%s has %zu line%s that %s not used; quenlow --check --translation %s names them\n",
          engine::Printable(dir).c_str(), std::string(formats::kInterfaceFile).c_str(), faults,
          faults == 1 ? "" : "s", faults == 1 ? "is" : "are", engine::Printable(dir).c_str());
    translations.words = std::move(words.words);
    translations.pictures.Open(dir);
    scene_.SetPictureReplacer([this](std::string_view path, std::span<const uint8_t> bmp) {
      return translations.pictures.For(path, bmp);
    });
    translations.folder = std::move(*folder);
    return;
  }
  platform_.ReportError("The translation cannot be shown: " + error);
}

const engine::Overlay* Engine::OverlayFor(int index, std::string_view name) {
  if (translations.folder.Empty()) return nullptr;
  auto [entry, added] = translations.overlays.try_emplace(index);
  if (!added) return entry->second.get();
  const std::optional<std::string> file = translations.folder.FileFor(name, index);
  if (!file) return nullptr;
  std::error_code error;
  const std::optional<std::vector<uint8_t>> text =
      base::ReadWholeFile(*file, error, engine::kMaxTranslationFile);
  if (!text) {
    std::fprintf(stderr, "quenlow: the translation %s %s\n", engine::Printable(*file).c_str(),
                 engine::ReadFault(error).c_str());
    return nullptr;
  }
  engine::Matched matched = engine::MatchTranslation(
      std::span(script.scriptBuffer.data(), static_cast<size_t>(script.scriptLength)),
      std::string_view(reinterpret_cast<const char*>(text->data()), text->size()));
  if (const size_t shown = ShownOriginals(matched))
    std::fprintf(stderr,
                 "quenlow: %s shows the original text in %zu place%s; quenlow --check --translation %s "
                 "names them\n",
                 engine::Printable(*file).c_str(), shown, shown == 1 ? "" : "s",
                 engine::Printable(translations.folder.Path()).c_str());
  entry->second = std::make_unique<const engine::Overlay>(std::move(matched.overlay));
  return entry->second.get();
}

const std::string* Engine::TranslatedLine(int32_t pos) {
  if (!script.overlay || pos < 0 || pos >= script.scriptLength) return nullptr;
  const char* begin = reinterpret_cast<const char*>(script.scriptBuffer.data()) + pos;
  const std::string_view line(begin, strnlen(begin, static_cast<size_t>(script.scriptLength - pos)));
  return script.overlay->LineAt(pos, line);
}

}  // namespace engine

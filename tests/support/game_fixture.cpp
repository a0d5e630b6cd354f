#include "game_fixture.h"

#include <sstream>
#include <stdexcept>

#include "base/code_page.h"
#include "engine/settings.h"
#include "formats/archive_writer.h"
#include "formats/prs_encoder.h"
#include "render/bmp_codec.h"
#include "render/text_render.h"
#include "test_support.h"

namespace testsupport {

std::string ConfigNamingTranslation(const std::string& folder) {
  const std::string config = MakeTempDir("config");
  WriteFileText(config + "/settings.ini", "[Software\\Quenlow\\Tarvis]\ntranslation=" + folder + "\n");
  return config;
}

GameFolder::GameFolder(const std::string& tag) : path_(MakeTempDir(tag)) {}

GameFolder& GameFolder::Script(const std::string& name, const std::string& utf8Lines) {
  std::vector<uint8_t> record;
  std::istringstream in(utf8Lines);
  for (std::string line; std::getline(in, line);) {
    std::string sjis = base::Utf8ToSjis(line);
    record.insert(record.end(), sjis.begin(), sjis.end());
    record.push_back(0);
  }
  return RawScript(name, std::move(record));
}

GameFolder& GameFolder::RawScript(const std::string& name, std::vector<uint8_t> record) {
  scripts_.emplace_back(name, std::move(record));
  WriteArchive();
  return *this;
}

GameFolder& GameFolder::Unchecked() {
  // Has to be called before the script that breaks a limit is added, because adding one writes the
  // archive at once and the checked way throws.
  unchecked_ = true;
  WriteArchive();
  return *this;
}

void GameFolder::WriteArchive() {
  if (unchecked_) {
    std::vector<uint8_t> file(formats::kDirectorySize);
    for (size_t i = 0; i < scripts_.size(); ++i) {
      formats::DirectoryEntry entry;
      std::copy_n(scripts_[i].first.begin(), std::min<size_t>(scripts_[i].first.size(), 8),
                  entry.name.begin());
      entry.offset = static_cast<uint32_t>(file.size());
      entry.length = static_cast<uint16_t>(scripts_[i].second.size());
      auto bytes = formats::EncodeEntry(entry);
      std::copy(bytes.begin(), bytes.end(), file.begin() + static_cast<long>(i) * formats::kEntrySize);
      std::vector<uint8_t> record = scripts_[i].second;
      formats::Scramble(record);
      file.insert(file.end(), record.begin(), record.end());
    }
    WriteFileBytes(path_ + "/mg_data.stf", file);
    return;
  }
  formats::ArchiveContents contents;
  for (const auto& [name, text] : scripts_) contents.scripts.push_back({name, text, {}, {}, 0, {}});
  auto built = formats::BuildArchive(contents);
  if (!built.errors.empty())
    throw std::runtime_error("test archive: " + formats::DescribeError(built.errors[0], contents));
  WriteFileBytes(path_ + "/mg_data.stf", built.file);
}

GameFolder& GameFolder::Picture(const std::string& relativePath, const render::Surface& picture) {
  return File(relativePath, formats::Encode(render::WriteBmp(picture)));
}

GameFolder& GameFolder::File(const std::string& relativePath, const std::vector<uint8_t>& bytes) {
  WriteFileBytes(path_ + "/" + relativePath, bytes);
  return *this;
}

GameFolder& GameFolder::WaitingMain(const std::string& before, const std::string& after) {
  return Script("main", before + "待って▼\n*calc V001=1" + (after.empty() ? "" : "\n" + after));
}

EngineSession::EngineSession(const GameFolder& game, std::string configDir, int screenWidth, int screenHeight,
                             const PlatformMaker& makePlatform)
    : configDir_(configDir.empty() ? MakeTempDir("config") : std::move(configDir)) {
  host::headless::HeadlessOptions options{configDir_, screenWidth, screenHeight, "-", game.Path()};
  platform_ =
      makePlatform ? makePlatform(options) : std::make_unique<host::headless::HeadlessPlatform>(options);
  platform_->Files().SetRoot(game.Path());
  engine_ = std::make_unique<engine::Engine>(*platform_);
  windows_ = std::make_unique<windows::SideWindows>(*platform_, engine_->State().saved.banks,
                                                    engine_->State().caches.translations.words);
  engine_->AttachWindows(windows_.get());
  probe_ = std::make_unique<harness::Probe>(*engine_, windows_.get());
  platform_->Start({[this] { engine_->AppIdle(); }, [this] { engine_->TimerTick(); }});
}

EngineSession::~EngineSession() {
  probe_.reset();
  engine_->AttachWindows(nullptr);
}

int EngineSession::Events(const std::string& lines) {
  std::istringstream in(lines);
  return platform_->RunScript(in, "events");
}

void ChooseReaderOption(engine::Engine& engine, formats::ReaderOption option, int value) {
  formats::RegIniFile store = engine::OpenStore(engine.Platform());
  formats::WriteReaderOption(store, option, value);
  engine.TakeReaderOptions();
}

}  // namespace testsupport

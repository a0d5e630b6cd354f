// The program entry: the command line, the platform back end, the four
// forms and the message loop.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "base/error.h"
#include "base/game_files.h"
#include "check/game_check.h"
#include "formats/reader_options.h"
#include "cli/command_line.h"
#include "engine/engine.h"
#include "engine/settings.h"
#include "engine/translation.h"
#include "engine/translation_interface.h"
#include "harness/probe.h"
#include "host/headless/headless_platform.h"
#include "host/sdl/sdl_platform.h"
#include "windows/game_chooser.h"
#include "windows/game_list.h"
#include "windows/side_windows.h"

namespace app {

namespace {

constexpr const char* kArchiveName = "mg_data.stf";

// Paths of the command line count from where the program was started, also
// after it has moved into the game folder.
std::string Absolute(const std::string& path, const std::string& startDir) {
  if (path.empty() || path[0] == '/' || path == "-") return path;
  return startDir + "/" + path;
}

std::unique_ptr<host::Platform> MakePlatform(const cli::Options& options, const std::string& startDir) {
  if (options.headless) {
    return std::make_unique<host::headless::HeadlessPlatform>(host::headless::HeadlessOptions{
        options.configDir, options.screenWidth, options.screenHeight, options.eventsPath, startDir});
  }
  // The command line decides over the reader's options of the store.
  const formats::ReaderOptions stored(formats::RegIniFile(options.configDir, engine::kKeyPath));
  const int scale = options.scale > 0 ? options.scale : stored.Get(formats::ReaderOption::WindowScale);
  const bool fullscreen = options.fullscreen || stored.Get(formats::ReaderOption::FullScreen) != 0;
  return host::sdl::CreateSdlPlatform(host::sdl::SdlOptions{options.configDir, scale, fullscreen, options.soundFont});
}

// Reports a failure before the message loop: a message box in a window, a
// line on standard error always.
void ReportStartFailure(const cli::Options& options, const std::string& text) {
  std::fprintf(stderr, "quenlow: %s\n", text.c_str());
  if (!options.headless) host::sdl::ShowStartFailure(text);
}

// Why the file at `path` cannot be read (it is missing, a folder, not ours to
// read), or nothing. The event script may also come from a pipe.
std::optional<std::string> ReadFault(const std::string& path, bool regularOnly) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return std::strerror(errno);
  struct stat info;
  const bool known = ::fstat(fd, &info) == 0;
  ::close(fd);
  if (known && S_ISDIR(info.st_mode)) return "it is a folder";
  if (known && regularOnly && !S_ISREG(info.st_mode)) return "it is not a regular file";
  return std::nullopt;
}

// The platform of a window or of a headless run; nothing when it cannot
// start, with `status` the exit status and the reason said.
std::unique_ptr<host::Platform> StartPlatform(const cli::Options& options, const std::string& startDir,
                                              int& status) {
  try {
    return MakePlatform(options, startDir);
  } catch (const host::sdl::NoDisplay& error) {
    std::fprintf(stderr, "quenlow: %s\n", error.what());
    status = 2;
  } catch (const std::exception& error) {
    ReportStartFailure(options, error.what());
    status = 1;
  }
  return nullptr;
}

// The game chooser, for a window started without a game named in a folder
// that holds none: the folder chosen, or nothing when it was closed.
std::optional<std::string> ChooseGame(host::Platform& platform, const cli::Options& options,
                                      const std::string& startDir) {
  const char* home = std::getenv("HOME");
  // A translation named on the command line gives the chooser its words too.
  engine::InterfaceWords words;
  if (!options.translationDir.empty()) words = engine::ReadInterfaceWords(options.translationDir).words;
  windows::GameChooser chooser(platform, windows::RecentGames(options.configDir), windows::BundledDemo(),
                               home && *home ? home : startDir, std::move(words));
  return chooser.Run();
}

bool HoldsGame(const std::string& folder) { return base::GameFiles(folder).CanOpen(kArchiveName); }

int RunGame(cli::Options options) {
  char cwd[4096];
  std::string startDir = getcwd(cwd, sizeof cwd) ? cwd : ".";
  int status = 0;
  if (!options.headless && !options.gameNamed && !HoldsGame(options.gameDir)) {
    std::unique_ptr<host::Platform> chooserPlatform = StartPlatform(options, startDir, status);
    if (!chooserPlatform) return status;
    std::optional<std::string> chosen = ChooseGame(*chooserPlatform, options, startDir);
    if (!chosen) return 0;
    options.gameDir = *chosen;
  }
  for (std::string* path : {&options.configDir, &options.saveDir, &options.eventsPath, &options.soundFont,
                            &options.translationDir})
    *path = Absolute(*path, startDir);
  if (options.headless && options.eventsPath != "-") {
    if (const std::optional<std::string> fault = ReadFault(options.eventsPath, false)) {
      std::fprintf(stderr, "quenlow: cannot read the event script %s: %s\n", options.eventsPath.c_str(),
                   fault->c_str());
      return 2;
    }
  }
  if (std::string error;
      !options.translationDir.empty() && !engine::Folder::Open(options.translationDir, error)) {
    ReportStartFailure(options, "--translation: " + error);
    return 2;
  }
  if (chdir(options.gameDir.c_str()) != 0) {
    ReportStartFailure(options,
                       "cannot open the game folder " + options.gameDir + ": " + std::strerror(errno));
    return 2;
  }
  std::unique_ptr<host::Platform> platform = StartPlatform(options, startDir, status);
  if (!platform) return status;
  platform->SetSaveDir(options.saveDir);
  const std::optional<std::string> archive = platform->Files().Resolve(kArchiveName);
  if (!archive) {
    ReportStartFailure(options, std::string("no game archive ") + kArchiveName + " in " + options.gameDir);
    return 2;
  }
  if (const std::optional<std::string> fault = ReadFault(*archive, true)) {
    ReportStartFailure(options, "cannot read the game archive " + options.gameDir + "/" +
                                    archive->substr(archive->rfind('/') + 1) + ": " + *fault);
    return 2;
  }
  if (!options.headless)
    windows::RememberGame(options.configDir, getcwd(cwd, sizeof cwd) ? cwd : options.gameDir);
  try {
    engine::Engine engine(*platform, options.translationDir);
    windows::SideWindows windows(*platform, engine.State().saved.banks,
                                 engine.State().caches.translations.words);
    engine.AttachWindows(&windows);
    const harness::Probe probe(engine, &windows);
    return platform->Run({[&] { engine.AppIdle(); }, [&] { engine.TimerTick(); },
                          [&] { return engine.IdleWaits(); }, [&](int passes) { engine.SkipIdle(passes); }});
  } catch (const std::exception& error) {
    // A failure while the engine starts (a resource that will not load).
    ReportStartFailure(options, error.what());
    return 1;
  }
}

}  // namespace

}  // namespace app

int main(int argc, char** argv) {
#ifdef __GLIBC__
  // Pictures, screens and transition frames are large buffers made and
  // freed again and again; outside the heap each goes back to the system
  // when freed instead of staying resident in a heap that cannot shrink.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
  return cli::RunGuarded("quenlow", [&] {
    cli::ParseResult parsed = cli::ParseCommandLine(argc, argv);
    if (parsed.exit) return cli::Print(*parsed.exit);
    if (parsed.options.check)
      return check::RunCheck(parsed.options.gameDir, parsed.options.translationDir, std::cout, std::cerr);
    return app::RunGame(parsed.options);
  });
}

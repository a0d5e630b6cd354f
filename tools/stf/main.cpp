// quenlow-stf: lists, unpacks and packs the game data archive (mg_data.stf),
// so that scripts can be read, translated and mended as text files.
#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"

namespace {

using stf::kExitBadUsage;

constexpr std::string_view kToolHelp =
    "Usage: quenlow-stf COMMAND [OPTIONS] ARGUMENTS\n"
    "Lists, unpacks and packs a game data archive (mg_data.stf).\n"
    "\n"
    "Commands:\n"
    "  list ARCHIVE        show the scripts of the archive with their offsets and lengths\n"
    "  unpack ARCHIVE DIR  write every script to DIR as a text file, with a manifest\n"
    "  pack DIR ARCHIVE    build an archive from the text files in DIR\n"
    "\n"
    "Run quenlow-stf COMMAND --help for the options of a command.\n"
    "Exit status: 0 done, 1 bad data (nothing is written then), 2 bad usage.\n";

constexpr std::string_view kListHelp =
    "Usage: quenlow-stf list ARCHIVE\n"
    "Shows each script entry of ARCHIVE: its directory index, name, record offset and\n"
    "length. Faults of the archive (records outside the file, overlapping records,\n"
    "records too long for the engine) are reported on standard error, exit status 1.\n";

constexpr std::string_view kUnpackHelp =
    "Usage: quenlow-stf unpack [--sjis] [--force] ARCHIVE DIR\n"
    "Writes each script of ARCHIVE to DIR/NAME.txt, one script line a text line, and\n"
    "DIR/manifest.txt, which keeps the order of the entries and everything else that\n"
    "pack needs to build the same archive again byte for byte. A script whose name\n"
    "makes no plain file name is written to entryNNNN.txt (its directory index).\n"
    "\n"
    "  --sjis   write the raw Shift-JIS bytes instead of UTF-8\n"
    "  --force  write into DIR even when it holds files already\n"
    "\n"
    "A line that would not come back the same from UTF-8 is reported with its script\n"
    "and line number; nothing is written then (use --sjis for such archives).\n";

constexpr std::string_view kPackHelp =
    "Usage: quenlow-stf pack [--sjis] DIR ARCHIVE\n"
    "Builds ARCHIVE from the text files in DIR: in the order and with the places of\n"
    "DIR/manifest.txt when it exists, else from every NAME.txt in the order of the\n"
    "names, one after another. Each text line becomes one script line.\n"
    "\n"
    "  --sjis   the text files hold raw Shift-JIS bytes, not UTF-8\n"
    "\n"
    "Names have 1 to 8 single-byte characters, a script at most 32768 bytes, a line\n"
    "at most 255 bytes, an archive at most 1500 scripts. Every fault is reported with\n"
    "its file and line, and no archive is written then.\n";

struct Command {
  std::string_view name;
  std::string_view help;
  std::array<std::string_view, 2> arguments;  // what the two arguments are
  bool takesSjis;
  bool takesForce;
};

constexpr std::array<Command, 3> kCommands = {{
    {"list", kListHelp, {"ARCHIVE", ""}, false, false},
    {"unpack", kUnpackHelp, {"ARCHIVE", "DIR"}, true, true},
    {"pack", kPackHelp, {"DIR", "ARCHIVE"}, true, false},
}};

int BadUsage(std::string_view command, std::string_view message) {
  const std::string tool = command.empty() ? "quenlow-stf" : "quenlow-stf " + std::string(command);
  std::cerr << tool << ": " << message << " (see " << tool << " --help)\n";
  return kExitBadUsage;
}

int RunCommand(const Command& command, const std::vector<std::string>& args) {
  stf::Options options;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (const std::string& arg : args) {
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << command.help;
      return stf::kExitOk;
    } else if (arg == "--sjis" && command.takesSjis) {
      options.sjis = true;
    } else if (arg == "--force" && command.takesForce) {
      options.force = true;
    } else {
      return BadUsage(command.name, "unknown option '" + arg + "'");
    }
  }
  const size_t wanted = command.arguments[1].empty() ? 1 : 2;
  if (operands.size() != wanted) {
    std::string form(command.arguments[0]);
    if (wanted == 2) form += " and " + std::string(command.arguments[1]);
    return BadUsage(command.name,
                    "expected " + form + ", got " + std::to_string(operands.size()) + " arguments");
  }
  if (command.name == "list") return stf::List(operands[0]);
  if (command.name == "unpack") return stf::Unpack(operands[0], operands[1], options);
  return stf::Pack(operands[0], operands[1], options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return BadUsage("", "no command given");
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << kToolHelp;
    return stf::kExitOk;
  }
  for (const Command& command : kCommands)
    if (args[0] == command.name) return RunCommand(command, {args.begin() + 1, args.end()});
  if (args[0].starts_with('-')) return BadUsage("", "unknown option '" + args[0] + "'");
  return BadUsage("", "unknown command '" + args[0] + "'");
}

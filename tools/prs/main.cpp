// quenlow-prs: makes, unpacks and describes the PRS pictures of a game
// (GRA\A and GRA\B), with the decoder and the BMP reader the engine runs.
#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "commands.h"
#include "picture_files.h"

namespace {

using prstool::kExitBadData;
using prstool::kExitBadUsage;
using prstool::kExitOk;

constexpr std::string_view kToolHelp =
    "Usage: quenlow-prs COMMAND [OPTIONS] ARGUMENTS\n"
    "Makes, unpacks and describes PRS pictures: a compressed BMP file behind an\n"
    "8-byte header.\n"
    "\n"
    "Commands:\n"
    "  encode IN OUT.PRS  compress a BMP or PNG picture into a PRS file\n"
    "  decode IN.PRS OUT  write the picture of a PRS file as BMP, or as PNG when OUT\n"
    "                     ends in .png\n"
    "  info IN.PRS        show the sizes and the picture of a PRS file\n"
    "\n"
    "The files written have \"PR\" in header bytes 0-1, the size of the BMP in bytes\n"
    "2-4 (little-endian) and zeros in bytes 5-7; the engine reads only bytes 2-4.\n"
    "\n"
    "Run quenlow-prs COMMAND --help for the options of a command.\n"
    "Exit status: 0 done, 1 bad data (nothing is written then), 2 bad usage.\n";

constexpr std::string_view kEncodeHelp =
    "Usage: quenlow-prs encode [--bmp-depth 8|24] [--greedy] IN OUT.PRS\n"
    "Compresses the picture IN (a BMP or PNG file, told apart by its content) into\n"
    "OUT.PRS, with the smallest stream the format allows for the BMP.\n"
    "\n"
    "  --bmp-depth 24  the PRS holds a 24-bit BMP of the picture\n"
    "  --bmp-depth 8   the PRS holds an 8-bit paletted BMP: the picture's own colours\n"
    "                  when it has at most 256 (an 8-bit BMP keeps its palette), else\n"
    "                  256 colours chosen by median cut, each pixel taking the nearest\n"
    "                  (no dithering)\n"
    "  --greedy        take the longest match at each place instead of the smallest\n"
    "                  stream (for comparison)\n"
    "\n"
    "Without --bmp-depth a BMP input is stored byte for byte as given and a PNG input\n"
    "as a 24-bit BMP. A PNG's transparency is dropped; its colours are kept.\n";

constexpr std::string_view kDecodeHelp =
    "Usage: quenlow-prs decode IN.PRS OUT\n"
    "Writes the BMP that IN.PRS holds, byte for byte, to OUT; when OUT ends in .png,\n"
    "writes the picture as a 24-bit RGB PNG instead. A file whose data ends before\n"
    "its size, or whose data is no valid BMP, is bad data.\n";

constexpr std::string_view kInfoHelp =
    "Usage: quenlow-prs info IN.PRS\n"
    "Shows the size in the header, the size of the file, and the width, height and\n"
    "depth of the BMP it holds; notes a last group cut short by the end of the file\n"
    "and bytes after the data.\n";

struct Command {
  std::string_view name;
  std::string_view help;
  std::size_t operands;
  bool encodeOptions;
};

constexpr std::array<Command, 3> kCommands = {{
    {"encode", kEncodeHelp, 2, true},
    {"decode", kDecodeHelp, 2, false},
    {"info", kInfoHelp, 1, false},
}};

int BadUsage(std::string_view command, const std::string& message) {
  const std::string tool = command.empty() ? "quenlow-prs" : "quenlow-prs " + std::string(command);
  std::cerr << tool << ": " << message << " (see " << tool << " --help)\n";
  return kExitBadUsage;
}

int Run(const Command& command, const std::vector<std::string>& operands,
        const prstool::EncodeOptions& options) {
  try {
    if (command.name == "encode")
      prstool::EncodePicture(operands[0], operands[1], options);
    else if (command.name == "decode")
      prstool::DecodePicture(operands[0], operands[1]);
    else
      prstool::ShowInfo(operands[0]);
  } catch (const prstool::ToolError& error) {
    std::cout.flush();
    std::cerr << "quenlow-prs: " << error.what() << "\n";
    return kExitBadData;
  }
  return kExitOk;
}

int RunCommand(const Command& command, const std::vector<std::string>& args) {
  prstool::EncodeOptions options;
  std::vector<std::string> operands;
  bool optionsEnded = false;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      operands.push_back(arg);
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      std::cout << command.help;
      return kExitOk;
    } else if (arg == "--greedy" && command.encodeOptions) {
      options.parse = prs::Parse::kGreedy;
    } else if ((arg == "--bmp-depth" || arg.starts_with("--bmp-depth=")) && command.encodeOptions) {
      std::string value;
      if (arg != "--bmp-depth")
        value = arg.substr(arg.find('=') + 1);
      else if (i + 1 < args.size())
        value = args[++i];
      if (value == "8")
        options.depth = prstool::BmpDepth::k8;
      else if (value == "24")
        options.depth = prstool::BmpDepth::k24;
      else
        return BadUsage(command.name, "--bmp-depth takes 8 or 24, not '" + value + "'");
    } else {
      return BadUsage(command.name, "unknown option '" + arg + "'");
    }
  }
  if (operands.size() != command.operands)
    return BadUsage(command.name, "expected " + std::to_string(command.operands) + " arguments, got " +
                                      std::to_string(operands.size()));
  return Run(command, operands, options);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return BadUsage("", "no command given");
  if (args[0] == "--help" || args[0] == "-h") {
    std::cout << kToolHelp;
    return kExitOk;
  }
  for (const Command& command : kCommands)
    if (args[0] == command.name) return RunCommand(command, {args.begin() + 1, args.end()});
  return BadUsage("", "unknown command '" + args[0] + "'");
}

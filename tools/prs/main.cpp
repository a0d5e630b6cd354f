// quenlow-prs: makes, unpacks and describes the PRS pictures of a game
// (GRA\A and GRA\B), with the decoder and the BMP reader the engine runs.
#include <CLI/CLI.hpp>
#include <array>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_parser.h"
#include "commands.h"
#include "picture_files.h"

namespace {

using prstool::kExitBadData;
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

// One row of the command table, which drives both the parsing in AddCommand and the checks in
// CheckAndRun.
struct Command {
  std::string_view name;
  std::string_view help;
  // The exact number of positional arguments. CheckAndRun refuses a different count, which is what
  // lets Run index the operands without a test of its own.
  std::size_t operands;
  // Whether AddCommand registers --bmp-depth and --greedy for this command.
  bool encodeOptions;
};

// The order matters: main adds the subcommands in this order and later uses the index it gets back
// from the parser to pick the row here.
constexpr std::array<Command, 3> kCommands = {{
    {"encode", kEncodeHelp, 2, true},
    {"decode", kDecodeHelp, 2, false},
    {"info", kInfoHelp, 1, false},
}};

// Expects the operand count to match command.operands already. Bad data ends here as a message and
// kExitBadData; an exception other than ToolError passes on to the caller.
int Run(const Command& command, const std::vector<std::string>& operands,
        const prstool::EncodeOptions& options) {
  try {
    // The last branch takes whatever is neither encode nor decode, so a new row in kCommands needs
    // a branch here or it would run ShowInfo.
    if (command.name == "encode")
      prstool::EncodePicture(operands[0], operands[1], options);
    else if (command.name == "decode")
      prstool::DecodePicture(operands[0], operands[1]);
    else
      prstool::ShowInfo(operands[0]);
  } catch (const prstool::ToolError& error) {
    // ShowInfo may have printed its first lines before the data proved bad; flushing puts them
    // ahead of the error when both streams go to one place.
    std::cout.flush();
    std::cerr << "quenlow-prs: " << error.what() << "\n";
    return kExitBadData;
  }
  return kExitOk;
}

// What the command line asks for: the options and operands of a command.
struct Request {
  prstool::EncodeOptions options;
  bool greedy = false;
  // Kept as the text typed, so that CheckAndRun can quote a wrong value in its message.
  std::string depth;
  // Set by AddCommand only for a command with encodeOptions, null until then.
  CLI::Option* depthOption = nullptr;
  std::vector<std::string> operands;
};

// The parser keeps references to the fields of request and fills them while parsing, so request
// must outlive the parse. The subcommands share one operands vector.
void AddCommand(CLI::App& tool, const Command& command, Request& request) {
  CLI::App* app = tool.add_subcommand(std::string(command.name));
  cli::SetHelp(*app, command.help);
  if (command.encodeOptions) {
    request.depthOption = cli::AddValue(*app, "--bmp-depth", request.depth);
    app->add_flag("--greedy", request.greedy);
  }
  // A vector takes however many arguments are given; the count is left to CheckAndRun, which words
  // the error.
  app->add_option("operands", request.operands);
}

int CheckAndRun(const Command& command, const CLI::App& app, Request& request) {
  if (command.encodeOptions && request.depthOption->count() > 0) {
    if (request.depth == "8")
      request.options.depth = prstool::BmpDepth::k8;
    else if (request.depth == "24")
      request.options.depth = prstool::BmpDepth::k24;
    else
      return cli::Print(cli::BadUsage(app, "--bmp-depth takes 8 or 24, not '" + request.depth + "'"));
  }
  if (request.greedy) request.options.parse = formats::Parse::kGreedy;
  if (request.operands.size() != command.operands)
    return cli::Print(cli::BadUsage(app, "expected " + std::to_string(command.operands) + " arguments, got " +
                                             std::to_string(request.operands.size())));
  return Run(command, request.operands, request.options);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App tool("", "quenlow-prs");
  cli::SetHelp(tool, kToolHelp);
  // Declared outside the lambdas because the options added below are bound to it and CheckAndRun
  // reads it after parsing.
  Request request;
  for (const Command& command : kCommands) AddCommand(tool, command, request);
  return cli::RunGuarded("quenlow-prs", [&] {
    return cli::RunCommand(tool, argc, argv, [&](size_t index, const CLI::App& command) {
      return CheckAndRun(kCommands[index], command, request);
    });
  });
}

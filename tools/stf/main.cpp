// quenlow-stf: lists, unpacks and packs the game data archive (mg_data.stf),
// so that scripts can be read, translated and mended as text files.
#include <CLI/CLI.hpp>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_parser.h"
#include "commands.h"

namespace {

// AddCommand gives its flags no description, so these hand-written texts are where the options are
// explained; a changed flag needs its text changed too.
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
    "Usage: quenlow-stf unpack [--sjis] [--force] [--translation-template] ARCHIVE DIR\n"
    "Writes each script of ARCHIVE to DIR/NAME.txt, one script line a text line, and\n"
    "DIR/manifest.txt, which keeps the order of the entries and everything else that\n"
    "pack needs to build the same archive again byte for byte. A script whose name\n"
    "makes no plain file name is written to entryNNNN.txt (its directory index).\n"
    "\n"
    "  --sjis   write the raw Shift-JIS bytes instead of UTF-8\n"
    "  --force  write into DIR even when it holds files already\n"
    "  --translation-template\n"
    "           write a starting folder for a translation instead (quenlow\n"
    "           --translation DIR): a UTF-8 NAME.txt for each script with text lines,\n"
    "           the original lines with a comment before each text line that names\n"
    "           the script and the line; no manifest\n"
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

// One row for each command, read twice: AddCommand sets up the parser from it, and Run checks the
// operands against it.
struct Command {
  std::string_view name;
  std::string_view help;
  // An empty second name means that the command takes one operand. Run counts the operands by this
  // and uses the names in its usage message.
  std::array<std::string_view, 2> arguments;  // what the two arguments are
  bool takesSjis;
  bool takesForce;
  bool takesTemplate;
};

// The position of a row matters: main adds the subcommands in this order and later looks up the
// row by the index of the chosen one.
constexpr std::array<Command, 3> kCommands = {{
    {"list", kListHelp, {"ARCHIVE", ""}, false, false, false},
    {"unpack", kUnpackHelp, {"ARCHIVE", "DIR"}, true, true, true},
    {"pack", kPackHelp, {"DIR", "ARCHIVE"}, true, false, false},
}};

// What the command line asks for: a command and its options and operands.
struct Request {
  // Shared by all subcommands. A flag that the chosen command does not take keeps its default
  // here.
  stf::Options options;
  std::vector<std::string> operands;
};

// The parser keeps references to the fields of `request` and fills them while it parses, so
// `request` must live until the command has run.
void AddCommand(CLI::App& tool, const Command& command, Request& request) {
  CLI::App* app = tool.add_subcommand(std::string(command.name));
  cli::SetHelp(*app, command.help);
  // A flag is added only where the row allows it, so pack has no --force for the parser to accept.
  if (command.takesSjis) app->add_flag("--sjis", request.options.sjis);
  if (command.takesForce) app->add_flag("--force", request.options.force);
  if (command.takesTemplate) app->add_flag("--translation-template", request.options.translationTemplate);
  // One list collects the operands whatever their number; Run checks the count, so that its
  // message can name what was expected.
  app->add_option("operands", request.operands);
}

// Checks what the parser leaves open, then calls the command. The count comes first, since the
// calls below index `operands` without a further test.
int Run(const Command& command, const CLI::App& app, const Request& request) {
  const size_t wanted = command.arguments[1].empty() ? 1 : 2;
  if (request.operands.size() != wanted) {
    // With one operand given to pack this makes "expected DIR and ARCHIVE, got 1 arguments".
    std::string form(command.arguments[0]);
    if (wanted == 2) form += " and " + std::string(command.arguments[1]);
    return cli::Print(cli::BadUsage(
        app, "expected " + form + ", got " + std::to_string(request.operands.size()) + " arguments"));
  }
  // Templates are written in UTF-8 whatever --sjis says, so the pair is refused rather than one
  // flag being ignored.
  if (request.options.translationTemplate && request.options.sjis)
    return cli::Print(cli::BadUsage(app, "a translation template is UTF-8; leave out --sjis"));
  const std::vector<std::string>& operands = request.operands;
  if (command.name == "list") return stf::List(operands[0]);
  if (command.name == "unpack") return stf::Unpack(operands[0], operands[1], request.options);
  // Whatever is neither list nor unpack ends here, so a new row in kCommands needs a branch of its
  // own above.
  return stf::Pack(operands[0], operands[1], request.options);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App tool("", "quenlow-stf");
  cli::SetHelp(tool, kToolHelp);
  // Declared outside the lambdas, which capture it by reference: parsing fills it and Run reads it
  // afterwards.
  Request request;
  for (const Command& command : kCommands) AddCommand(tool, command, request);
  return cli::RunGuarded("quenlow-stf", [&] {
    return cli::RunCommand(tool, argc, argv, [&](size_t index, const CLI::App& command) {
      // `command` is the parser of the chosen subcommand, used for usage messages; the table row
      // comes from `index`.
      return Run(kCommands[index], command, request);
    });
  });
}

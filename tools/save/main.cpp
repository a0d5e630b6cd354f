// quenlow-save: shows a save file (save1.qx ... save8.qx) or the seen record
// (seen.qx) as JSON, and writes one back from JSON, so that saved games and
// unlocked marks can be read, mended and kept as text.
#include <CLI/CLI.hpp>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_parser.h"
#include "commands.h"

namespace {

// The ranges and offsets in this text are typed by hand; a change to the field tables in
// record_json.cpp or to the file sizes has to be repeated here and in the two texts below.
constexpr std::string_view kToolHelp =
    "Usage: quenlow-save COMMAND [OPTIONS] ARGUMENTS\n"
    "Shows a save file (save1.qx ... save8.qx) or the seen record (seen.qx) as JSON,\n"
    "and writes one back from JSON.\n"
    "\n"
    "Commands:\n"
    "  dump FILE       print the save file or seen record FILE as JSON\n"
    "  load JSON FILE  write FILE from JSON, byte for byte\n"
    "\n"
    "A save file dumps as {\"kind\": \"save\", \"flags\": [...], \"V\": {...}, \"S\": {...}}:\n"
    "the set flags 0-1023, and the V and S variables 0-999 that are not 0, from\n"
    "index to value. A seen record dumps as {\"kind\": \"seen\", \"A\": [...], \"B\": [...],\n"
    "\"E\": {...}}: the set seen marks of the A and B pictures 0-255, and the E\n"
    "variables 0-255 that are not 0. \"bytes\", from file offset to byte, keeps what\n"
    "those keys cannot say: bytes 128-255 of a save's flags, which hold no flag, when\n"
    "they are not 0, and seen marks that hold another value than 1. Loading a dump\n"
    "gives the same file, byte for byte.\n"
    "\n"
    "Run quenlow-save COMMAND --help for the options of a command.\n"
    "Exit status: 0 done, 1 bad data (nothing is written then), 2 bad usage.\n";

constexpr std::string_view kDumpHelp =
    "Usage: quenlow-save dump [--as save|seen] FILE\n"
    "Prints FILE (- for standard input) as JSON on standard output. Its size tells\n"
    "what it is: 8256 bytes a save file, 768 bytes a seen record. A file of another\n"
    "size is refused, since it may be anything.\n"
    "\n"
    "  --as save|seen  read FILE as a save file or a seen record whatever its size,\n"
    "                  as the engine reads it: a short file as far as it goes (the\n"
    "                  missing bytes show as 0), a longer one up to the size of its\n"
    "                  kind; a note on standard error says which\n";

constexpr std::string_view kLoadHelp =
    "Usage: quenlow-save load JSON FILE\n"
    "Writes FILE from JSON (- for standard input), in the form that dump prints;\n"
    "keys left out are empty. JSON that does not fit the file is refused with a line\n"
    "for each fault, and nothing is written then: an unknown key, an index outside\n"
    "its bank (flags 0-1023, V and S 0-999, A, B and E 0-255), a value outside the\n"
    "range of its entry (V and S -2147483648 to 2147483647, E -128 to 127, bytes 0 to\n"
    "255), or a byte in \"bytes\" that another key holds. So is JSON that no dump\n"
    "is: more than 4 MiB, lists or objects nested more than 16 deep, a NUL byte, a\n"
    "key given twice. FILE is replaced at once, never left half written; JSON that\n"
    "is FILE itself is refused with status 2.\n";

// A subcommand as the tool offers it: AddCommand registers it, and Run checks the operands against
// it.
struct Command {
  std::string_view name;
  std::string_view help;
  std::string_view operands;  // as the usage names them
  // The exact number of operands; Run refuses fewer or more before it indexes them.
  size_t count;
};

// The order counts: main adds the subcommands in this order and looks up the chosen one by its
// index here.
constexpr std::array<Command, 2> kCommands = {{
    {"dump", kDumpHelp, "FILE", 1},
    {"load", kLoadHelp, "JSON and FILE", 2},
}};

// What the command line asks for.
struct Request {
  // The word after --as, kept as typed; Run turns it into a Kind or refuses it.
  std::string as;
  // Set by AddCommand for dump alone and null until then, so only the dump path in Run may use it.
  CLI::Option* asOption = nullptr;
  // Shared by both subcommands; for load the JSON comes first, then the file to write.
  std::vector<std::string> operands;
};

// Binds the options to fields of `request`, which are filled when the command line is parsed, so
// `request` has to stay in place until then.
void AddCommand(CLI::App& tool, const Command& command, Request& request) {
  CLI::App* app = tool.add_subcommand(std::string(command.name));
  cli::SetHelp(*app, command.help);
  if (command.name == "dump") request.asOption = cli::AddValue(*app, "--as", request.as);
  // A vector option takes however many operands there are, which leaves the count to Run and its
  // own message.
  app->add_option("operands", request.operands);
}

int Run(const Command& command, const CLI::App& app, const Request& request) {
  if (request.operands.size() != command.count)
    return cli::Print(cli::BadUsage(app, "expected " + std::string(command.operands) + ", got " +
                                             std::to_string(request.operands.size()) + " arguments"));
  // Load returns here, before asOption is touched. Both operands exist, since the count was
  // checked above.
  if (command.name == "load") return savetool::Load(request.operands[0], request.operands[1]);
  std::optional<savetool::Kind> as;
  // Asks whether the option was given, not whether its text is empty: without it `as` stays empty
  // and Dump goes by the size, while a word that names no kind is bad usage.
  if (request.asOption->count() > 0) {
    for (const savetool::Kind kind : {savetool::Kind::kSave, savetool::Kind::kSeen})
      if (request.as == savetool::KindName(kind)) as = kind;
    if (!as) return cli::Print(cli::BadUsage(app, "--as takes save or seen, not '" + request.as + "'"));
  }
  return savetool::Dump(request.operands[0], as);
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App tool("", "quenlow-save");
  cli::SetHelp(tool, kToolHelp);
  // Declared outside the guarded call, since the parser's options refer to it and the callback
  // reads it after the parsing.
  Request request;
  for (const Command& command : kCommands) AddCommand(tool, command, request);
  return cli::RunGuarded("quenlow-save", [&] {
    return cli::RunCommand(tool, argc, argv, [&](size_t index, const CLI::App& command) {
      return Run(kCommands[index], command, request);
    });
  });
}

// The command lines of quenlow and its tools, parsed by CLI11 in one style:
// --help and --version print on standard output with exit status 0; a bad
// command line is one line on standard error,
// "PROGRAM: MESSAGE (see PROGRAM --help)" (PROGRAM with its command, such as
// "quenlow-stf pack"), with exit status 2.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
class Option;
}  // namespace CLI

namespace cli {

inline constexpr int kExitBadUsage = 2;

// A command line that ends the program at once.
struct Exit {
  int status;
  std::string text;  // for standard output with status 0, else for standard error
};

// The text that --help prints for `command`, the program or one of its
// commands (each command has its own).
void SetHelp(CLI::App& command, std::string_view text);

// An option with a value, "--name VALUE" or "--name=VALUE"; given again, the
// last value counts. Given without a value, the value is empty, for the
// program's own check to report.
CLI::Option* AddValue(CLI::App& command, const std::string& name, std::string& value);

// Parses the arguments. Stops for --help and --version, for an argument that
// no option or command takes ("unknown option '-x'", "unknown command 'x'"),
// for a flag given a value ("--flag takes no value") and for anything else
// CLI11 refuses. A program with commands takes one of them at a time.
std::optional<Exit> Parse(CLI::App& program, int argc, const char* const* argv);

// For a program of commands (quenlow-stf list, pack ...): parses, then runs
// the command given with `run`, which has its place among the program's
// commands and the command itself and gives the exit status. Without a
// command: "no command given".
int RunCommand(CLI::App& program, int argc, const char* const* argv,
               const std::function<int(size_t index, const CLI::App& command)>& run);

// The bad command line of `command`, for the program's own checks.
Exit BadUsage(const CLI::App& command, std::string_view message);

// Prints the text where it belongs; the exit status.
int Print(const Exit& exit);

// Runs the program's body; what it throws ends the program with one line on
// standard error, "PROGRAM: MESSAGE", and exit status 1, never an abort.
// Standard output that could not be written to its end (a full disk, a
// closed terminal) is said the same way, and a run that succeeded
// otherwise ends with status 1.
int RunGuarded(std::string_view program, const std::function<int()>& body);

}  // namespace cli

#include "cli/cli_parser.h"

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>
#include <vector>

namespace cli {

namespace {

// "quenlow-stf pack" for the command pack of quenlow-stf.
std::string FullName(const CLI::App& command) {
  const CLI::App* parent = command.get_parent();
  return parent ? FullName(*parent) + " " + command.get_name() : command.get_name();
}

// The program and the command it was given, if any.
std::vector<CLI::App*> Chosen(CLI::App& program) {
  // The program comes first and its command last, so back() is the most specific one that the
  // arguments reached.
  std::vector<CLI::App*> chosen = {&program};
  for (CLI::App* command : program.get_subcommands()) chosen.push_back(command);
  return chosen;
}

// The first fault of what CLI11 accepted: an argument nothing took, or a flag
// given a value.
std::optional<Exit> FirstFault(const CLI::App& command) {
  for (const std::string& argument : command.remaining()) {
    if (argument == "--") continue;  // CLI11 keeps the end of the options among the extras
    const bool isOption = argument.size() > 1 && argument[0] == '-';
    // An empty filter gives all commands the program has; without an argument, get_subcommands
    // gives only those that were parsed.
    const bool hasCommands = !command.get_subcommands({}).empty();
    return BadUsage(command,
                    (!isOption && hasCommands ? "unknown command '" : "unknown option '") + argument + "'");
  }
  for (const CLI::Option* option : command.get_options()) {
    if (option->get_expected_max() != 0) continue;  // flags take none
    // CLI11 records "true" for a flag given plainly, so "--flag=no" is caught here.
    for (const std::string& result : option->results())
      if (result != "true") return BadUsage(command, option->get_name() + " takes no value");
  }
  return std::nullopt;
}

}  // namespace

void SetHelp(CLI::App& command, std::string_view text) {
  // The lambda owns a copy of the text, because it is called long after the caller's view may have
  // ended.
  command.formatter_fn(
      [help = std::string(text)](const CLI::App*, std::string, CLI::AppFormatMode) { return help; });
}

CLI::Option* AddValue(CLI::App& command, const std::string& name, std::string& value) {
  // With a minimum of 0, CLI11 accepts the bare option instead of refusing it.
  return command.add_option(name, value)
      ->expected(0, 1)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
}

std::optional<Exit> Parse(CLI::App& program, int argc, const char* const* argv) {
  program.allow_extras();
  for (CLI::App* command : program.get_subcommands({})) command->allow_extras();
  // Zero commands pass here, which leaves it to RunCommand to say that none was given.
  program.require_subcommand(0, 1);
  // The requests for help and version derive from ParseError, so their handlers must stand before
  // it or they would end as bad usage.
  try {
    program.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    return Exit{0, program.help()};
  } catch (const CLI::CallForVersion& version) {
    return Exit{0, version.what() + std::string("\n")};
  } catch (const CLI::ParseError& error) {
    return BadUsage(*Chosen(program).back(), error.what());
  }
  for (const CLI::App* command : Chosen(program))
    if (std::optional<Exit> fault = FirstFault(*command)) return fault;
  return std::nullopt;
}

int RunCommand(CLI::App& program, int argc, const char* const* argv,
               const std::function<int(size_t index, const CLI::App& command)>& run) {
  if (std::optional<Exit> exit = Parse(program, argc, argv)) return Print(*exit);
  const std::vector<CLI::App*> commands = program.get_subcommands({});
  for (size_t index = 0; index < commands.size(); ++index)
    if (commands[index]->parsed()) return run(index, *commands[index]);
  return Print(BadUsage(program, "no command given"));
}

Exit BadUsage(const CLI::App& command, std::string_view message) {
  const std::string name = FullName(command);
  return {kExitBadUsage, name + ": " + std::string(message) + " (see " + name + " --help)\n"};
}

namespace {

// Standard output written to its end; a full disk or a closed terminal
// otherwise makes a run that lost its output look like one that gave it.
bool OutputWritten(std::string_view program) {
  std::cout.flush();
  errno = 0;
  const bool flushed = std::fflush(stdout) == 0 && !std::ferror(stdout);
  if (flushed && !std::cout.fail()) return true;
  const int fault = errno;
  const std::string line = std::string(program) + ": cannot write standard output" +
                           (fault ? std::string(": ") + std::strerror(fault) : std::string()) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return false;
}

}  // namespace

int RunGuarded(std::string_view program, const std::function<int()>& body) {
  std::string message;
  try {
    const int status = body();
    return OutputWritten(program) || status != 0 ? status : 1;
  } catch (const std::bad_alloc&) {
    message = "out of memory";
  } catch (const std::exception& error) {
    message = error.what();
  }
  OutputWritten(program);
  const std::string line = std::string(program) + ": " + message + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
  return 1;
}

int Print(const Exit& exit) {
  std::fputs(exit.text.c_str(), exit.status == 0 ? stdout : stderr);
  return exit.status;
}

}  // namespace cli

// The check of one script's lines, read as the interpreter reads them: the
// same command and tag tables, the same label search and the same picture
// and voice names. What a line names outside the archive (pictures, music,
// voices) is collected for the check of the game folder's files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "check/finding.h"
#include "formats/archive_format.h"
#include "formats/archive_writer.h"

namespace check {

enum class FileKind { Picture, Track, Voice };

// A file a script line asks for, with the engine paths tried in turn.
struct NamedFile {
  FileKind kind;
  std::string where;
  int line = 0;
  std::vector<std::string> paths;
  std::string name;  // as the line writes it, for the message (a voice's name)
};

struct ScriptReport {
  std::vector<Finding> findings;
  std::vector<NamedFile> files;
  std::vector<std::string> commands;  // the command words the script uses, each once
};

// `directory` is the archive's, for the scripts that chain, call and mess
// load.
ScriptReport CheckScript(const formats::ArchiveScript& script, formats::DirectoryView directory);

}  // namespace check

// A script's record as a text file: one script line a text line, each ended by
// "\n", in UTF-8 decoded from code page 932, or as the raw Shift-JIS bytes.
// quenlow-stf writes and reads scripts so, and the engine reads translations.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "formats/archive_record.h"

namespace formats {

struct TextFault {
  int line = 0;  // 1-based
  std::string message;
};

struct TextFile {
  std::string text;
  // Lines that could not be packed again as they stand: lines no script may
  // hold, and lines that do not come back the same from UTF-8.
  std::vector<TextFault> faults;
};
TextFile RecordToText(const RecordLines& record, bool sjis);

struct TextLines {
  std::vector<std::string> lines;  // Shift-JIS bytes
  // Lines with a zero byte, or with characters that code page 932 cannot
  // hold or that are no UTF-8.
  std::vector<TextFault> faults;
};
// A final "\n" ends the last line; a "\r" before a "\n" belongs to the line
// end; a UTF-8 byte-order mark at the start is dropped.
TextLines TextToLines(std::string_view text, bool sjis);

// Bytes for messages: "81 A5", each in two hex digits.
std::string HexBytes(std::string_view bytes);
// Shift-JIS text for messages: in UTF-8, between double quotes; control
// bytes, quotes and backslashes written as \xNN.
std::string Quoted(std::string_view sjis);

// The text file of a script: NAME.txt where the name makes a file name as it
// stands on every file system and is not that of the manifest, else
// entryNNNN.txt after its directory index.
std::string TextFileNameOf(std::string_view name, int index);
std::string NumberedTextFileName(int index);
inline constexpr std::string_view kManifestFile = "manifest.txt";

}  // namespace formats

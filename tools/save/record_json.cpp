#include "record_json.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "engine/script/flags.h"
#include "formats/save_file.h"
#include "formats/seen_file.h"

namespace savetool {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// A key as JSON writes it, control characters escaped.
std::string Quoted(const std::string& key) { return json(key).dump(); }

// A value as a fault names it: a number or a short text in full, a list or an
// object by what it is, so that a hostile value never fills the terminal.
std::string Shown(const ordered_json& value) {
  constexpr size_t kLongest = 40;
  if (value.is_array()) return "a list";
  if (value.is_object()) return "an object";
  if (value.is_string() && value.get_ref<const std::string&>().size() > kLongest) {
    std::string text = value.get<std::string>().substr(0, kLongest);
    while (!text.empty() && (static_cast<uint8_t>(text.back()) & 0xC0) == 0x80) text.pop_back();
    if (!text.empty() && static_cast<uint8_t>(text.back()) >= 0xC0) text.pop_back();
    return Quoted(text + "...");
  }
  return value.dump();
}

// What a save file and the seen record hold, as the engine keeps it.
struct Record {
  formats::Banks banks;
  formats::Marks seenA{};
  formats::Marks seenB{};
};

// One key of the JSON: a list of the entries that are set, or an object from
// index to value for the entries that are not 0.
struct Field {
  std::string_view key;
  bool list;
  // Not the byte count: 1024 flags take 128 bytes, while 1000 V variables take 4000.
  size_t entries;
  int64_t min, max;     // the values of an object's entries
  size_t offset, size;  // the bytes of the file that hold it
  bool loose;           // a set entry's byte may be any value but 0; "bytes" keeps it
  int64_t (*get)(const Record&, size_t);
  // For a list the value is ignored and the entry is set. For an object the value is narrowed to
  // the entry's type, so it has to be checked against min and max first.
  void (*put)(Record&, size_t, int64_t);
};

constexpr int64_t kInt32Min = std::numeric_limits<int32_t>::min();
constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr size_t kBankBytes = 4 * formats::kBankEntries;

constexpr std::array<Field, 3> kSaveFields = {{
    {"flags", true, engine::script::kFlagCount, 0, 1, 0, engine::script::kFlagCount / 8, false,
     [](const Record& r, size_t n) -> int64_t {
       return engine::script::TestFlag(r.banks, static_cast<int32_t>(n));
     },
     [](Record& r, size_t n, int64_t) { engine::script::SetFlag(r.banks, static_cast<int32_t>(n)); }},
    {"V", false, formats::kBankEntries, kInt32Min, kInt32Max, formats::kVOffset, kBankBytes, false,
     [](const Record& r, size_t n) -> int64_t { return r.banks.vVars[n]; },
     [](Record& r, size_t n, int64_t value) { r.banks.vVars[n] = static_cast<int32_t>(value); }},
    {"S", false, formats::kBankEntries, kInt32Min, kInt32Max, formats::kSOffset, kBankBytes, false,
     [](const Record& r, size_t n) -> int64_t { return r.banks.sVars[n]; },
     [](Record& r, size_t n, int64_t value) { r.banks.sVars[n] = static_cast<int32_t>(value); }},
}};

constexpr std::array<Field, 3> kSeenFields = {{
    {"A", true, formats::kSeenBlock, 0, 1, formats::kSeenAOffset, formats::kSeenBlock, true,
     [](const Record& r, size_t n) -> int64_t { return r.seenA[n]; },
     [](Record& r, size_t n, int64_t) { r.seenA[n] = 1; }},
    {"B", true, formats::kSeenBlock, 0, 1, formats::kSeenBOffset, formats::kSeenBlock, true,
     [](const Record& r, size_t n) -> int64_t { return r.seenB[n]; },
     [](Record& r, size_t n, int64_t) { r.seenB[n] = 1; }},
    {"E", false, formats::kSeenBlock, std::numeric_limits<int8_t>::min(), std::numeric_limits<int8_t>::max(),
     formats::kSeenEOffset, formats::kSeenBlock, false,
     [](const Record& r, size_t n) -> int64_t { return r.banks.eVars[n]; },
     [](Record& r, size_t n, int64_t value) { r.banks.eVars[n] = static_cast<int8_t>(value); }},
}};

constexpr std::string_view kBytesKey = "bytes";

// The tables last for the whole run, so a pointer to one of their fields, as in Place, stays
// valid.
std::span<const Field> FieldsOf(Kind kind) {
  if (kind == Kind::kSave) return kSaveFields;
  return kSeenFields;
}

Record Decode(Kind kind, std::span<const uint8_t> file) {
  Record record;
  if (kind == Kind::kSave)
    formats::DecodeSave(file, record.banks);
  else
    formats::MergeSeen(file, record.seenA, record.seenB, record.banks.eVars);
  return record;
}

std::vector<uint8_t> Encode(Kind kind, const Record& record) {
  if (kind == Kind::kSave) {
    const auto file = formats::EncodeSave(record.banks);
    return {file.begin(), file.end()};
  }
  const auto file = formats::EncodeSeen(record.seenA, record.seenB, record.banks.eVars);
  return {file.begin(), file.end()};
}

// The field whose bytes hold file offset `at`, if any, and its first entry
// there.
struct Place {
  const Field* field = nullptr;
  size_t entry = 0;
};
// Scales the distance into the field by entries over bytes, multiplying before the integer
// division. Byte 5 of the flags gives 5 * 1024 / 128 = 40, the first of its eight flags; byte 6 of
// V gives 6 * 1000 / 4000 = 1, the variable it is part of. An offset in no field gives a null
// field.
Place PlaceOf(Kind kind, size_t at) {
  for (const Field& field : FieldsOf(kind))
    if (at >= field.offset && at < field.offset + field.size)
      return {&field, (at - field.offset) * field.entries / field.size};
  return {};
}

// The byte at `at` says more than the keys do: it lies in no field, or is a
// loose mark with a value other than 1.
bool KeptAsByte(Kind kind, size_t at, uint8_t value) {
  const Place place = PlaceOf(kind, at);
  if (!place.field) return value != 0;
  // A mark of 0 is not listed and a mark of 1 is what listing it writes, so only 2 to 255 need
  // their byte kept.
  return place.field->loose && value > 1;
}

// --- Reading the JSON back ---------------------------------------------

class Reader {
 public:
  // Keeps a reference to the caller's list, which has to outlive the reader.
  Reader(Kind kind, std::vector<std::string>& faults) : kind_(kind), faults_(faults) {}

  void ReadField(const Field& field, const ordered_json& value) {
    if (field.list)
      ReadList(field, value);
    else
      ReadTable(field, value);
  }

  // After every field, since a loose byte needs its mark listed.
  void ReadBytes(const ordered_json& value, std::vector<uint8_t>& file) {
    if (!value.is_object()) return Fault(std::string(kBytesKey) + ": not an object of file offset to byte");
    for (const auto& [key, byte] : value.items()) {
      const std::optional<size_t> at = Index(key, file.size());
      if (!at) {
        Fault(std::string(kBytesKey) + ": " + Quoted(key) + " is not an offset in the file (0 to " +
              std::to_string(file.size() - 1) + ")");
        continue;
      }
      const std::string where = std::string(kBytesKey) + " " + key;
      const Place place = PlaceOf(kind_, *at);
      if (place.field && !place.field->loose) {
        Fault(where + ": the byte belongs to " + Describe(place) + ", which \"" +
              std::string(place.field->key) + "\" holds");
        continue;
      }
      if (place.field && place.field->get(record_, place.entry) == 0) {
        Fault(where + ": the byte belongs to " + Describe(place) + ", which \"" +
              std::string(place.field->key) + "\" does not list");
        continue;
      }
      const int64_t low = place.field ? 1 : 0;
      if (const std::optional<int64_t> number = Number(where, byte, low, 255))
        file[*at] = static_cast<uint8_t>(*number);
    }
  }

  const Record& Result() const { return record_; }

 private:
  void Fault(std::string text) { faults_.push_back(std::move(text)); }

  static std::string Describe(const Place& place) {
    const Field& field = *place.field;
    std::string text = std::string(field.key) + " " + std::to_string(place.entry);
    // Byte 5 of the flags has first entry 40 and 1024 / 128 = 8 entries, which reads "flags 40 to
    // 47". Where an entry spans several bytes the division gives 0, and the single index stands.
    const size_t perByte = field.entries / field.size;  // flags: 8 to a byte
    if (perByte > 1) text += " to " + std::to_string(place.entry + perByte - 1);
    return text;
  }

  // A decimal index below `count`, written as the dump writes it.
  static std::optional<size_t> Index(const std::string& text, size_t count) {
    size_t index = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), index);
    // from_chars stops at the first character that is no digit, so the end is compared too. The
    // round trip through to_string refuses "007", which would otherwise be a second name for 7.
    if (error != std::errc() || end != text.data() + text.size() || index >= count ||
        std::to_string(index) != text)
      return std::nullopt;
    return index;
  }

  // An integer from `low` to `high`; a fault named by `where` otherwise.
  std::optional<int64_t> Number(const std::string& where, const ordered_json& value, int64_t low,
                                int64_t high) {
    const std::string range = " (" + std::to_string(low) + " to " + std::to_string(high) + ")";
    if (value.is_number_unsigned() && value.get<uint64_t>() > static_cast<uint64_t>(high)) {
      Fault(where + ": " + Shown(value) + " is outside the range" + range);
      return std::nullopt;
    }
    if (value.is_number_integer()) {
      const auto number = value.get<int64_t>();
      if (number >= low && number <= high) return number;
      Fault(where + ": " + Shown(value) + " is outside the range" + range);
      return std::nullopt;
    }
    if (value.is_number_float()) {
      const auto number = value.get<double>();
      if (std::trunc(number) != number) {
        Fault(where + ": " + Shown(value) + " is not a whole number");
        return std::nullopt;
      }
      if (number >= static_cast<double>(low) && number <= static_cast<double>(high))
        return static_cast<int64_t>(number);
      Fault(where + ": " + Shown(value) + " is outside the range" + range);
      return std::nullopt;
    }
    Fault(where + ": " + Shown(value) + " is not a number");
    return std::nullopt;
  }

  // The numbers are indexes, so they are held to 0 to entries - 1 and not to min and max. A
  // repeated index sets the same entry again; a bad one adds a fault and the rest are still read.
  void ReadList(const Field& field, const ordered_json& value) {
    const std::string key(field.key);
    if (!value.is_array()) return Fault(key + ": not a list of numbers");
    const auto last = static_cast<int64_t>(field.entries - 1);
    for (const ordered_json& entry : value)
      if (const std::optional<int64_t> n = Number(key, entry, 0, last))
        field.put(record_, static_cast<size_t>(*n), 1);
  }

  void ReadTable(const Field& field, const ordered_json& value) {
    const std::string key(field.key);
    if (!value.is_object()) return Fault(key + ": not an object of index to value");
    for (const auto& [index, entry] : value.items()) {
      const std::optional<size_t> n = Index(index, field.entries);
      if (!n) {
        Fault(key + ": " + Quoted(index) + " is not an index (0 to " + std::to_string(field.entries - 1) +
              ")");
        continue;
      }
      if (const std::optional<int64_t> number = Number(key + " " + index, entry, field.min, field.max))
        field.put(record_, *n, *number);
    }
  }

  Kind kind_;
  std::vector<std::string>& faults_;
  // Filled by the fields; ReadBytes looks here to see which marks are listed.
  Record record_;
};

std::optional<Kind> KindOf(const ordered_json& record, std::vector<std::string>& faults) {
  const auto found = record.find("kind");
  if (found == record.end()) {
    faults.push_back("no \"kind\": \"save\" or \"kind\": \"seen\"");
    return std::nullopt;
  }
  for (const Kind kind : {Kind::kSave, Kind::kSeen})
    if (*found == KindName(kind)) return kind;
  faults.push_back("kind: " + Shown(*found) + " is neither \"save\" nor \"seen\"");
  return std::nullopt;
}

// "kind, flags, V, S and bytes"
std::string KeysOf(Kind kind) {
  std::string keys = "kind";
  for (const Field& field : FieldsOf(kind)) keys += ", " + std::string(field.key);
  return keys + " and " + std::string(kBytesKey);
}

}  // namespace

std::string_view KindName(Kind kind) { return kind == Kind::kSave ? "save" : "seen"; }

size_t FileSize(Kind kind) { return kind == Kind::kSave ? formats::kSaveFileSize : formats::kSeenFileSize; }

ordered_json DumpRecord(Kind kind, std::span<const uint8_t> file) {
  const Record record = Decode(kind, file);
  ordered_json out;
  out["kind"] = KindName(kind);
  for (const Field& field : FieldsOf(kind)) {
    // The reference holds only until another key is added to `out`, since ordered_json keeps its
    // members in a vector; each pass takes a new one.
    ordered_json& value = out[std::string(field.key)];
    value = field.list ? ordered_json::array() : ordered_json::object();
    for (size_t n = 0; n < field.entries; ++n) {
      const int64_t entry = field.get(record, n);
      if (entry == 0) continue;
      if (field.list)
        value.push_back(n);
      else
        value[std::to_string(n)] = entry;
    }
  }
  // Built apart from `out`, so that the key appears only when there is a byte to keep.
  ordered_json bytes = ordered_json::object();
  for (size_t at = 0; at < file.size(); ++at)
    if (KeptAsByte(kind, at, file[at])) bytes[std::to_string(at)] = file[at];
  if (!bytes.empty()) out[std::string(kBytesKey)] = std::move(bytes);
  return out;
}

// dump() without an indent keeps a value on one line, and passing the key through json quotes and
// escapes it. The separator is a bare line break before the first key and has a comma from then
// on.
std::string RenderRecord(const ordered_json& record) {
  std::string text = "{";
  const char* separator = "\n";
  for (const auto& [key, value] : record.items()) {
    text += separator + std::string("  ") + json(key).dump() + ": " + value.dump();
    separator = ",\n";
  }
  return text + "\n}\n";
}

namespace {

// Ends the parse at once, before a hostile document is built.
struct TooDeep {};

// The parser's message without its internal numbering, and never longer
// than a line.
std::string ParserFault(const std::string& text) {
  constexpr size_t kLongest = 200;
  const size_t end = text.find("] ");
  std::string message = end == std::string::npos ? text : text.substr(end + 2);
  if (message.size() > kLongest) message = message.substr(0, kLongest) + "...";
  return message;
}

}  // namespace

Parsed ParseRecord(std::span<const uint8_t> text) {
  Parsed parsed;
  if (text.size() > kMaxJsonBytes) {
    parsed.faults.push_back(std::to_string(text.size()) + " bytes, more than the " +
                            std::to_string(kMaxJsonBytes) + " a dump could need");
    return parsed;
  }
  // The parser would take a NUL byte for the end of the text and ignore the rest.
  if (const auto nul = std::find(text.begin(), text.end(), 0); nul != text.end()) {
    parsed.faults.push_back("byte " + std::to_string(nul - text.begin()) +
                            " is a NUL byte, which JSON text cannot hold");
    return parsed;
  }
  // The keys met so far in each object that is open, and where it lies.
  std::vector<std::set<std::string>> keys;
  std::vector<std::string> where;
  std::vector<std::string>& faults = parsed.faults;
  const ordered_json::parser_callback_t watch = [&](int depth, ordered_json::parse_event_t event,
                                                    ordered_json& value) {
    using Event = ordered_json::parse_event_t;
    if ((event == Event::object_start || event == Event::array_start) && depth >= kMaxJsonDepth)
      throw TooDeep{};
    if (event == Event::object_start || event == Event::array_start) {
      keys.emplace_back();
      where.emplace_back();
    } else if ((event == Event::object_end || event == Event::array_end) && !keys.empty()) {
      keys.pop_back();
      where.pop_back();
    } else if (event == Event::key && !keys.empty()) {
      const std::string& key = value.get_ref<const std::string&>();
      if (!keys.back().insert(key).second) {
        std::string path;
        for (size_t i = 0; i + 1 < where.size(); ++i) path += (path.empty() ? "" : " ") + where[i];
        faults.push_back((path.empty() ? "" : path + ": ") + "the key " + Quoted(key) + " is given twice");
      }
      where.back() = key.size() > 40 ? Quoted(key.substr(0, 40) + "...") : key;
    }
    return true;
  };
  try {
    ordered_json record = ordered_json::parse(text.begin(), text.end(), watch);
    if (faults.empty()) parsed.record = std::move(record);
  } catch (const TooDeep&) {
    faults.push_back("lists or objects nested deeper than " + std::to_string(kMaxJsonDepth) +
                     " levels, far more than a dump has");
  } catch (const ordered_json::exception& error) {
    faults.push_back(ParserFault(error.what()));
  }
  return parsed;
}

Loaded LoadRecord(const ordered_json& record) {
  Loaded loaded;
  if (!record.is_object()) {
    loaded.faults.push_back("not a JSON object");
    return loaded;
  }
  const std::optional<Kind> kind = KindOf(record, loaded.faults);
  if (!kind) return loaded;

  Reader reader(*kind, loaded.faults);
  for (const auto& [key, value] : record.items()) {
    if (key == "kind" || key == kBytesKey) continue;
    const Field* field = nullptr;
    for (const Field& candidate : FieldsOf(*kind))
      if (candidate.key == key) field = &candidate;
    if (field)
      reader.ReadField(*field, value);
    else
      loaded.faults.push_back("unknown key " + Quoted(key) + " (a " + std::string(KindName(*kind)) + " has " +
                              KeysOf(*kind) + ")");
  }
  std::vector<uint8_t> file = Encode(*kind, reader.Result());
  if (const auto bytes = record.find(kBytesKey); bytes != record.end()) reader.ReadBytes(*bytes, file);
  if (loaded.faults.empty()) loaded.file = std::move(file);
  return loaded;
}

}  // namespace savetool

#include "formats/reader_options.h"

#include <algorithm>

namespace formats {

namespace {

int Bounded(const ReaderOptionRule& rule, int value) { return std::clamp(value, rule.least, rule.most); }

}  // namespace

const ReaderOptionRule& RuleOf(ReaderOption option) { return kReaderOptionRules[static_cast<size_t>(option)]; }

ReaderOptions::ReaderOptions() {
  for (const ReaderOptionRule& rule : kReaderOptionRules) Set(rule.option, rule.defaultValue);
}

ReaderOptions::ReaderOptions(const RegIniFile& store) {
  for (const ReaderOptionRule& rule : kReaderOptionRules)
    Set(rule.option, store.ReadInteger(kReaderSection, rule.ident, rule.defaultValue));
}

void ReaderOptions::Set(ReaderOption option, int value) {
  values_[static_cast<size_t>(option)] = Bounded(RuleOf(option), value);
}

bool WriteReaderOption(RegIniFile& store, ReaderOption option, int value) {
  const ReaderOptionRule& rule = RuleOf(option);
  return store.WriteInteger(kReaderSection, rule.ident, Bounded(rule, value));
}

}  // namespace formats

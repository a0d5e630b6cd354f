// Playing times read from MIDI and WAV files, and files that do not parse.
#include "formats/media_length.h"

#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "audio/media_files.h"

using namespace testmedia;
using formats::MidiLengthMs;
using formats::WaveLengthMs;

namespace {

// The bytes placed so that they end where an unreadable page begins: a read
// past their end stops the test program.
class GuardedBytes {
 public:
  explicit GuardedBytes(const Bytes& bytes) {
    size_t page = size_t(sysconf(_SC_PAGESIZE));
    dataPages_ = (bytes.size() + page - 1) / page * page;
    mappedSize_ = dataPages_ + page;
    void* mapped = mmap(nullptr, mappedSize_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::runtime_error("mmap failed");
    base_ = static_cast<uint8_t*>(mapped);
    if (mprotect(base_ + dataPages_, page, PROT_NONE) != 0) throw std::runtime_error("mprotect failed");
    uint8_t* start = base_ + dataPages_ - bytes.size();
    if (!bytes.empty()) std::memcpy(start, bytes.data(), bytes.size());
    span_ = std::span<const uint8_t>(start, bytes.size());
  }
  ~GuardedBytes() { munmap(base_, mappedSize_); }
  GuardedBytes(const GuardedBytes&) = delete;
  GuardedBytes& operator=(const GuardedBytes&) = delete;
  std::span<const uint8_t> Span() const { return span_; }

 private:
  uint8_t* base_ = nullptr;
  size_t dataPages_ = 0, mappedSize_ = 0;
  std::span<const uint8_t> span_;
};

struct LengthCase {
  const char* name;
  Bytes file;
  std::optional<int64_t> ms;
};

std::string CaseName(const testing::TestParamInfo<LengthCase>& info) { return info.param.name; }
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

// Default tempo (500000 us a quarter), 480 ticks a quarter: 480 ticks = 500 ms.
Track Notes(uint32_t ticks) {
  Track t;
  t.NoteOn(0, 60).NoteOff(ticks, 60);
  return t;
}

Bytes Sysex200() {
  Bytes payload(199, 0x11);
  payload.push_back(0xF7);
  return payload;
}

const LengthCase kMidiCases[] = {
    {"DefaultTempo", Smf(0, 480, {Notes(960).End(0)}), 1000},
    {"EndOfTrackDeltaCounts", Smf(0, 480, {Notes(480).End(480)}), 1000},
    {"TempoAtStart", Smf(0, 480, {Track().Tempo(0, 250000).NoteOn(0, 60).NoteOff(1920, 60).End(0)}), 1000},
    // 480 ticks at 0.5 s a quarter, then 480 ticks at 1 s a quarter.
    {"TempoChangeMidTrack", Smf(0, 480, {Track().NoteOn(0, 60).Tempo(480, 1000000).NoteOff(480, 60).End(0)}),
     1500},
    // Format 1: the tempo track ends early; its changes rule the longer note
    // track: 960 ticks at 0.6 s, then 960 at 0.3 s.
    {"Format1TempoTrackRulesTheLongestTrack",
     Smf(1, 480, {Track().Tempo(0, 600000).Tempo(960, 300000).End(0), Notes(1920).End(0)}), 1800},
    // 240 ticks at 0.5 s a quarter, then 480 at 1 s.
    {"Format1TempoInALaterTrack",
     Smf(1, 480, {Notes(480).End(0), Track().Tempo(240, 1000000).End(0), Notes(720).End(0)}), 1250},
    {"Format1ShortTracksDoNotShortenTheLongest",
     Smf(1, 480, {Notes(2400).End(0), Notes(480).End(0), Notes(960).End(0)}), 2500},
    // Running status after a note: two data bytes each.
    {"RunningStatusNotes",
     Smf(0, 480,
         {Track().NoteOn(0, 60).Event(480, {60, 0}).Event(480, {64, 100}).Event(480, {64, 0}).End(0)}),
     1500},
    // Program change and channel pressure take one data byte each.
    {"RunningStatusOneDataByte",
     Smf(0, 480, {Track().Event(0, {0xC0, 5}).Event(480, {7}).Event(0, {0xD0, 40}).Event(480, {30}).End(0)}),
     1000},
    {"RunningStatusAcrossMetaEvents",
     Smf(0, 480, {Track().NoteOn(0, 60).Meta(0, 0x01, Tag("text")).Event(960, {60, 0}).End(0)}), 1000},
    {"SysexWithTwoByteLength",
     Smf(0, 480,
         {Track().Sysex(0, 0xF0, Sysex200()).Sysex(480, 0xF7, {0xF8}).NoteOn(0, 60).NoteOff(480, 60).End(0)}),
     1000},
    {"OtherMetaEventsAreSkipped",
     Smf(0, 480,
         {Track()
              .Meta(0, 0x03, Tag("name"))
              .Meta(0, 0x58, {4, 2, 24, 8})
              .Meta(0, 0x51, {7, 0xA1})
              .Tempo(0, 1000000)
              .NoteOn(0, 60)
              .NoteOff(480, 60)
              .End(0)}),
     1000},
    // 100000 ticks at 100 ticks a quarter and 1 s a quarter; a three-byte delta.
    {"LongDelta", Smf(0, 100, {Track().Tempo(0, 1000000).NoteOn(100000, 60).End(0)}), 1000000},
    // 100 ticks of 500000/96 us: 520833.3 us.
    {"RoundedUp", Smf(0, 96, {Notes(100).End(0)}), 521},
    {"NoEndOfTrackEvent", Smf(0, 480, {Notes(960)}), 1000},
    {"BytesAfterEndOfTrackIgnored", Smf(0, 480, {Notes(960).End(0).Raw({0x00, 0xF8, 0x83})}), 1000},
    {"EmptyTrack", Smf(0, 480, {Track().End(0)}), 0},
    // 25 frames a second, 40 ticks a frame: 1000 ticks a second; tempo has no say.
    {"Smpte25", Smf(0, 0xE728, {Track().Tempo(0, 250000).NoteOn(0, 60).NoteOff(1500, 60).End(0)}), 1500},
    // 29.97 frames a second, 30 ticks a frame: 2997 ticks = 3.33333 s.
    {"Smpte2997", Smf(0, 0xE31E, {Notes(2997).End(0)}), 3334},
    {"HeaderLongerThanSix",
     Cat({SmfChunk("MThd", Cat({Be(0, 2), Be(1, 2), Be(480, 2), Bytes{0xAA, 0xBB}})),
          SmfChunk("MTrk", Notes(960).End(0).Data())}),
     1000},
    {"UnknownChunkSkipped",
     Cat({SmfHeader(1, 2, 480), SmfChunk("MTrk", Notes(480).End(0).Data()), SmfChunk("XFIH", {1, 2, 3}),
          SmfChunk("MTrk", Notes(960).End(0).Data())}),
     1000},

    {"Empty", {}, std::nullopt},
    {"NotMidi", Tag("RIFF"), std::nullopt},
    {"HeaderOnlyTag", Tag("MThd"), std::nullopt},
    {"HeaderTooShort",
     Cat({SmfChunk("MThd", Cat({Be(0, 2), Be(1, 2)})), SmfChunk("MTrk", Notes(960).End(0).Data())}),
     std::nullopt},
    {"HeaderLengthBeyondFile", Cat({Tag("MThd"), Be(1000, 4), Be(0, 2), Be(1, 2), Be(480, 2)}), std::nullopt},
    {"DivisionZero", Smf(0, 0, {Notes(960).End(0)}), std::nullopt},
    {"SmpteUnknownRate", Smf(0, 0xEC28, {Notes(960).End(0)}), std::nullopt},  // -20 frames
    {"SmpteNoTicksPerFrame", Smf(0, 0xE700, {Notes(960).End(0)}), std::nullopt},
    {"FewerTracksThanDeclared", Cat({SmfHeader(1, 2, 480), SmfChunk("MTrk", Notes(960).End(0).Data())}),
     std::nullopt},
    {"TrackLengthBeyondFile", Cat({SmfHeader(0, 1, 480), Tag("MTrk"), Be(100, 4), Notes(960).End(0).Data()}),
     std::nullopt},
    {"EventCutByTrackEnd", Smf(0, 480, {Track().NoteOn(0, 60).Raw({0x10, 0x80, 60})}), std::nullopt},
    {"DeltaCutByTrackEnd", Smf(0, 480, {Track().NoteOn(0, 60).Raw({0x83})}), std::nullopt},
    {"MetaLengthBeyondTrack", Smf(0, 480, {Track().Raw({0x00, 0xFF, 0x01, 0x40, 'a', 'b'})}), std::nullopt},
    {"SysexLengthBeyondTrack", Smf(0, 480, {Track().Raw({0x00, 0xF0, 0x81, 0x00, 0x01})}), std::nullopt},
    {"DataByteWithoutStatus", Smf(0, 480, {Track().Event(0, {60, 100}).End(0)}), std::nullopt},
    {"FiveByteDelta", Smf(0, 480, {Track().Raw({0x81, 0x82, 0x83, 0x84, 0x05, 0x90, 60, 1})}), std::nullopt},
    {"RealTimeByteInTrack", Smf(0, 480, {Track().Event(0, {0xF8}).End(0)}), std::nullopt},
    {"WavIsNoMidi", WavOfLength(100), std::nullopt},
};

class MidiLength : public testing::TestWithParam<LengthCase> {};

TEST_P(MidiLength, FromTheFileItself) {
  GuardedBytes file(GetParam().file);
  EXPECT_EQ(MidiLengthMs(file.Span()), GetParam().ms);
}

// A file cut anywhere short of its end has a track cut short.
TEST_P(MidiLength, EveryCutFileIsRefused) {
  const Bytes& whole = GetParam().file;
  for (size_t size = 0; size < whole.size(); ++size) {
    GuardedBytes cut(Bytes(whole.begin(), whole.begin() + long(size)));
    EXPECT_EQ(MidiLengthMs(cut.Span()), std::nullopt) << "cut at " << size;
  }
}

INSTANTIATE_TEST_SUITE_P(Files, MidiLength, testing::ValuesIn(kMidiCases), CaseName);

Bytes Format(uint16_t tag, uint16_t channels, uint32_t rate, uint32_t byteRate, uint16_t align,
             uint16_t bits) {
  return Cat({Le(tag, 2), Le(channels, 2), Le(rate, 4), Le(byteRate, 4), Le(align, 2), Le(bits, 2)});
}

const LengthCase kWaveCases[] = {
    {"Mono16Bit", Wav(1, 22050, 16, Bytes(44100)), 1000},
    {"Mono8Bit", Wav(1, 8000, 8, Bytes(4000)), 500},
    {"Stereo16Bit", Wav(2, 44100, 16, Bytes(17640)), 100},
    {"RoundedUp", Wav(1, 22050, 16, Bytes(1000)), 23},  // 22.68 ms
    {"EmptyData", Wav(1, 22050, 16, {}), 0},
    // The byte rate is the format chunk's own, whatever the format.
    {"ByteRateOfTheFormatChunk",
     RiffWave({RiffChunk("fmt ", Cat({Format(2, 1, 22050, 11155, 512, 4), Le(2, 2), Le(0, 2)})),
               RiffChunk("data", Bytes(11155))}),
     1000},
    // An odd-sized chunk before and one between: their pad bytes are skipped.
    {"OtherChunksAndPadBytes",
     RiffWave({RiffChunk("LIST", {1, 2, 3, 4, 5}), RiffChunk("fmt ", PcmFormat(1, 8000, 8)),
               RiffChunk("fact", {9, 9, 9}), RiffChunk("data", Bytes(8000))}),
     1000},
    {"DataCutShortCountsWhatIsThere",
     Cat({Tag("RIFF"), Le(36 + 88200, 4), Tag("WAVE"), RiffChunk("fmt ", PcmFormat(1, 22050, 16)),
          Tag("data"), Le(88200, 4), Bytes(44100)}),
     1000},

    {"Empty", {}, std::nullopt},
    {"NotRiff", Tag("MThd"), std::nullopt},
    {"RiffOfOtherForm", Cat({Tag("RIFF"), Le(4, 4), Tag("AVI ")}), std::nullopt},
    {"NoFormatChunk", RiffWave({RiffChunk("data", Bytes(100))}), std::nullopt},
    {"DataBeforeFormat", RiffWave({RiffChunk("data", Bytes(100)), RiffChunk("fmt ", PcmFormat(1, 8000, 8))}),
     std::nullopt},
    {"NoDataChunk", RiffWave({RiffChunk("fmt ", PcmFormat(1, 8000, 8))}), std::nullopt},
    {"ByteRateZero",
     RiffWave({RiffChunk("fmt ", Format(1, 1, 8000, 0, 1, 8)), RiffChunk("data", Bytes(100))}), std::nullopt},
    {"FormatChunkTooShort", RiffWave({RiffChunk("fmt ", Bytes(12, 1)), RiffChunk("data", Bytes(100))}),
     std::nullopt},
    // The format chunk runs past the end of the file.
    {"FormatCutShort", Cat({Tag("RIFF"), Le(30, 4), Tag("WAVE"), Tag("fmt "), Le(16, 4), Bytes(10, 1)}),
     std::nullopt},
    {"MidiIsNoWav", MidiOfLength(100), std::nullopt},
};

class WaveLength : public testing::TestWithParam<LengthCase> {};

TEST_P(WaveLength, FromTheFileItself) {
  GuardedBytes file(GetParam().file);
  EXPECT_EQ(WaveLengthMs(file.Span()), GetParam().ms);
}

// A cut file never reads past its end, and never lasts longer than the whole.
// Every cut within the chunk headers, then cuts across the samples.
TEST_P(WaveLength, CutFilesStayInsideTheirBytes) {
  const Bytes& whole = GetParam().file;
  for (size_t size = 0; size < whole.size(); size += size < 128 ? 1 : 997) {
    GuardedBytes cut(Bytes(whole.begin(), whole.begin() + long(size)));
    auto ms = WaveLengthMs(cut.Span());
    if (ms && GetParam().ms) {
      EXPECT_LE(*ms, *GetParam().ms) << "cut at " << size;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Files, WaveLength, testing::ValuesIn(kWaveCases), CaseName);

TEST(MediaLength, TheBuiltFilesLastWhatTheyAreBuiltFor) {
  EXPECT_EQ(MidiLengthMs(MidiOfLength(4321)), 4321);
  EXPECT_EQ(WaveLengthMs(WavOfLength(765)), 765);
}

}  // namespace

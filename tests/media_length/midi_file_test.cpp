// The MIDI file reader's event list: what the sequencer sends to the
// synthesiser, and when.
#include "formats/midi_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "audio/media_files.h"

using namespace testmedia;

namespace {

// Equality is exact, the double included, so an expected time must come out as the very value the
// reader computes.
struct Sent {
  double micros;
  uint8_t status, data1, data2;
  bool operator==(const Sent&) const = default;
};

// GoogleTest calls this when a comparison fails; the casts print the bytes as numbers, not
// characters.
void PrintTo(const Sent& s, std::ostream* os) {
  *os << "{" << s.micros << " us, " << int(s.status) << " " << int(s.data1) << " " << int(s.data2) << "}";
}

std::vector<Sent> EventsOf(const Bytes& file) {
  auto sequence = formats::ReadMidiFile(file);
  EXPECT_TRUE(sequence);
  std::vector<Sent> sent;
  if (sequence)
    for (const auto& e : sequence->events) sent.push_back({e.micros, e.status, e.data1, e.data2});
  return sent;
}

TEST(MidiFileTest, TracksAreMergedInTimeAndATempoChangeAppliesToEveryTrack) {
  // 480 ticks a quarter at 500000 us until tick 480 of the first track, then
  // twice as fast.
  Track first, second;
  first.NoteOn(0, 60).Tempo(480, 250000).NoteOff(0, 60).End(0);
  // Times are deltas: these events fall on ticks 240, 240 and 960. Tick 960 is 500000 us plus 480
  // ticks at the new tempo, 750000 us.
  second.NoteOn(240, 64).NoteOn(0, 65).NoteOff(720, 64).End(0);
  EXPECT_EQ(EventsOf(Smf(1, 480, {first, second})), (std::vector<Sent>{
                                                        {0, 0x90, 60, 0x64},
                                                        {250000, 0x90, 64, 0x64},
                                                        {250000, 0x90, 65, 0x64},
                                                        {500000, 0x80, 60, 0},
                                                        {750000, 0x80, 64, 0},
                                                    }));
}

TEST(MidiFileTest, AtTheSameTimeTheFirstTrackComesFirst) {
  Track first, second;
  first.Event(100, {0xC0, 5}).End(0);
  second.Event(100, {0xB1, 7, 90}).End(0);
  // Order in the file decides the tie, so `second`, passed first here, has to come out first.
  auto sent = EventsOf(Smf(1, 480, {second, first}));
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0].status, 0xB1);
  EXPECT_EQ(sent[1].status, 0xC0);
  EXPECT_EQ(sent[1].data1, 5) << "a program change has one data byte";
}

TEST(MidiFileTest, RunningStatusGoesOnAcrossMetaAndSystemExclusiveEvents) {
  Track track;
  // The last event has no status byte and must take 0x91 from the first one; the text and system
  // exclusive events between them don't reach the list.
  track.Event(0, {0x91, 60, 100})
      .Meta(0, 0x01, Tag("text"))
      .Sysex(0, 0xF0, {0x7E, 0x7F, 0x09, 0x01, 0xF7})
      .Event(10, {62, 90})
      .End(0);
  EXPECT_EQ(EventsOf(Smf(0, 480, {track})), (std::vector<Sent>{
                                                {0, 0x91, 60, 100},
                                                {10 * 500000.0 / 480, 0x91, 62, 90},
                                            }));
}

TEST(MidiFileTest, AnSmpteDivisionCountsRealTime) {
  // 25 frames a second, 40 ticks a frame: a tick is a millisecond.
  Track track;
  track.NoteOn(500, 60).End(250);
  auto sequence = formats::ReadMidiFile(Smf(0, uint16_t(0xE7 << 8 | 40), {track}));
  ASSERT_TRUE(sequence);
  ASSERT_EQ(sequence->events.size(), 1u);
  EXPECT_DOUBLE_EQ(sequence->events[0].micros, 500000);
  EXPECT_DOUBLE_EQ(sequence->lengthMicros, 750000);
}

}  // namespace

#include "songs.h"

#include <algorithm>
#include <cmath>

#include "formats/midi_writer.h"
#include "notation.h"

namespace demosound {

namespace {

using formats::MidiFile;
using formats::MidiTrack;

constexpr uint16_t kTicksPerBeat = 480;
// 240 ticks. Positions stay in eighths until RenderSong places the notes.
constexpr uint32_t kTicksPerEighth = kTicksPerBeat / 2;

using Chord = std::vector<std::string>;

std::string Repeat(std::string_view tokens, int times) {
  std::string out;
  // The blank after each copy lets results be joined directly; the parser ignores the one left at
  // the end.
  for (int i = 0; i < times; ++i) (out += tokens) += ' ';
  return out;
}

// One bar per chord, each eighth the chord's note that the pattern's digit
// names.
std::string Arpeggio(const std::vector<Chord>& chords, std::string_view pattern) {
  // A bar comes out only if the pattern has eight digits, as each makes one eighth. The chord A5
  // C6 E6 with "01210121" gives A5 C6 E6 C6 twice. A digit beyond the chord wraps round, so 3
  // picks the first of three notes; an empty chord would make the modulo divide by zero.
  std::string out;
  for (const Chord& chord : chords)
    for (char digit : pattern) out += chord[static_cast<size_t>(digit - '0') % chord.size()] + "/1 ";
  return out;
}

// Every chord struck `times` times, each for `eighths`, its notes together.
std::string Held(const std::vector<Chord>& chords, int eighths, int times = 1) {
  // The chord A3 C4 E4 held for 8 becomes "A3+C4+E4/8 ". To fill a 4/4 bar, `eighths` times
  // `times` must be 8.
  std::string out;
  for (const Chord& chord : chords) {
    std::string token;
    for (size_t i = 0; i < chord.size(); ++i) token += (i ? "+" : "") + chord[i];
    out += Repeat(token + "/" + std::to_string(eighths), times);
  }
  return out;
}

Song TitleTheme() {
  // A minor, slow: a piano tune over strings, with a celesta glittering above.
  const std::vector<Chord> chords = {{"A3", "C4", "E4"}, {"F3", "A3", "C4"}, {"G3", "C4", "E4"},
                                     {"G3", "B3", "D4"}, {"A3", "C4", "E4"}, {"F3", "A3", "C4"},
                                     {"F3", "A3", "D4"}, {"E3", "G#3", "B3"}};
  // The same chords two octaves up, bar for bar, so the celesta agrees with the strings.
  const std::vector<Chord> high = {{"A5", "C6", "E6"}, {"F5", "A5", "C6"}, {"G5", "C6", "E6"},
                                   {"G5", "B5", "D6"}, {"A5", "C6", "E6"}, {"F5", "A5", "C6"},
                                   {"F5", "A5", "D6"}, {"E5", "G#5", "B5"}};
  // The eight chords at eight eighths each set the length to 64, and the parts spelled out as text
  // must add up to the same. The melody's first bar is 3 + 1 + 2 + 2.
  return {"01",
          "十階の灯り",
          72,
          2,
          {{"melody", 0, 0, 104, 54, 84, 0.95,
            "E5/3 D5/1 C5/2 B4/2 A4/4 C5/2 E5/2 G5/3 F5/1 E5/2 D5/2 D5/6 R/2 "
            "E5/3 D5/1 C5/2 E5/2 A5/4 G5/2 F5/2 E5/2 D5/2 C5/2 D5/2 B4/6 R/2"},
           {"left hand", 1, 0, 84, 60, 64, 0.9,
            "A2/4 E3/4 F2/4 C3/4 C3/4 G2/4 G2/4 D3/4 A2/4 E3/4 F2/4 C3/4 D3/4 A2/4 E2/4 B2/4"},
           {"strings", 2, 48, 78, 76, 56, 1.0, Held(chords, 8)},
           {"celesta", 3, 8, 60, 90, 48, 0.5, Arpeggio(high, "01210121")}}};
}

Song EveningTheme() {
  // F major, an easy walk: flute over an electric piano, bass and brushes.
  const std::vector<Chord> chords = {{"A3", "C4", "F4"},  {"A3", "D4", "F4"}, {"Bb3", "D4", "F4"},
                                     {"G3", "C4", "E4"},  {"A3", "C4", "F4"}, {"A3", "C4", "E4"},
                                     {"Bb3", "D4", "F4"}, {"G3", "Bb3", "E4"}};
  std::string bass;
  // One string per bar, each matching the chord at the same place above. The added blank keeps the
  // last token of a bar apart from the first of the next.
  for (std::string_view bar :
       {"F2/2 F2/2 C3/2 F2/2", "D2/2 D2/2 A2/2 D2/2", "Bb1/2 Bb1/2 F2/2 Bb1/2", "C2/2 C2/2 G2/2 C2/2",
        "F2/2 F2/2 C3/2 F2/2", "A1/2 A1/2 E2/2 A1/2", "Bb1/2 Bb1/2 F2/2 Bb1/2", "C2/2 E2/2 G2/2 C3/2"})
    (bass += bar) += ' ';
  // The piano strikes each chord four times for two eighths, and the drum pattern is eight single
  // eighths played eight times, so both fill 64. The drums' program number 0 is a placeholder that
  // RenderSong does not send.
  return {"02",
          "夕暮れの管理人室",
          92,
          2,
          {{"flute", 0, 73, 96, 70, 82, 0.9,
            "A5/2 G5/2 F5/2 C5/2 D5/4 F5/2 A5/2 G5/3 F5/1 D5/2 F5/2 E5/6 R/2 "
            "A5/2 C6/2 A5/2 F5/2 E5/4 A5/2 G5/2 F5/2 D5/2 G5/2 F5/2 E5/4 G5/4"},
           {"electric piano", 1, 4, 84, 50, 60, 0.85, Held(chords, 2, 4)},
           {"bass", 2, 33, 96, 64, 86, 0.8, bass},
           {"drums", 9, 0, 70, 64, 58, 0.5,
            Repeat("k36+k42/1 k42/1 k37+k42/1 k42/1 k36+k42/1 k42/1 k37+k42/1 k44/1", 8)}}};
}

Song MysteryTheme() {
  // D minor, careful steps: pizzicato strings, a vibraphone and low strings.
  const std::vector<Chord> ostinato = {{"D3", "A3", "D4", "F4"},  {"Bb2", "F3", "Bb3", "D4"},
                                       {"G2", "D3", "G3", "Bb3"}, {"A2", "E3", "A3", "C#4"},
                                       {"D3", "A3", "D4", "F4"},  {"Bb2", "F3", "Bb3", "D4"},
                                       {"G2", "D3", "G3", "Bb3"}, {"A2", "E3", "G3", "C#4"}};
  // The chords are inverted so that each voice moves by at most three semitones from one to the
  // next, which suits long held notes.
  const std::vector<Chord> pad = {{"D3", "F3", "A3"},  {"D3", "F3", "Bb3"}, {"D3", "G3", "Bb3"},
                                  {"C#3", "E3", "A3"}, {"D3", "F3", "A3"},  {"D3", "F3", "Bb3"},
                                  {"D3", "G3", "Bb3"}, {"C#3", "E3", "G3"}};
  // The timpani's rests are needed for the count: without them the part would be shorter than the
  // others and the song would be refused.
  return {
      "03",
      "十階へ",
      80,
      2,
      {{"vibraphone", 0, 11, 100, 44, 80, 0.9,
        "D5/4 F5/2 E5/2 D5/6 R/2 Bb4/4 D5/2 C#5/2 E5/6 R/2 "
        "A5/4 G5/2 F5/2 E5/4 D5/4 D5/2 E5/2 F5/2 G5/2 C#5/6 R/2"},
       {"pizzicato", 1, 45, 90, 84, 70, 0.6, Arpeggio(ostinato, "01230123")},
       {"low strings", 2, 48, 70, 64, 60, 1.0, Held(pad, 8)},
       {"timpani", 3, 47, 70, 64, 70, 0.5,
        "D2/4 R/4 Bb1/4 R/4 G1/4 R/4 A1/2 A1/2 A1/4 D2/4 R/4 Bb1/4 R/4 G1/4 R/4 A1/1 A1/1 A1/1 A1/1 A1/4"}}};
}

Song MorningTheme() {
  // C major, bright: nylon guitar, a clarinet tune, strings and bass.
  const std::vector<Chord> arpeggio = {
      {"C3", "G3", "C4", "E4"}, {"B2", "G3", "B3", "D4"}, {"A2", "E3", "A3", "C4"}, {"F2", "C3", "F3", "A3"},
      {"C3", "G3", "C4", "E4"}, {"G2", "D3", "G3", "B3"}, {"F2", "C3", "F3", "A3"}, {"C3", "G3", "C4", "E4"}};
  const std::vector<Chord> pad = {{"E4", "G4", "C5"}, {"D4", "G4", "B4"}, {"E4", "A4", "C5"},
                                  {"F4", "A4", "C5"}, {"E4", "G4", "C5"}, {"D4", "G4", "B4"},
                                  {"F4", "A4", "C5"}, {"E4", "G4", "C5"}};
  // The guitar pattern climbs to the fourth note of the chord, turns back to the second and climbs
  // again. The bass ends on one whole bar: 14 * 4 + 8 = 64 eighths.
  return {"04",
          "朝の光",
          100,
          2,
          {{"clarinet", 0, 71, 96, 70, 84, 0.9,
            "E5/2 G5/2 C6/4 B5/2 A5/2 G5/4 A5/2 C6/2 E6/2 D6/2 C6/4 A5/4 "
            "G5/2 E5/2 G5/2 C6/2 D6/4 B5/4 C6/2 A5/2 F5/2 A5/2 G5/6 R/2"},
           {"guitar", 1, 24, 96, 50, 74, 0.95, Arpeggio(arpeggio, "01232123")},
           {"strings", 2, 48, 64, 80, 50, 1.0, Held(pad, 8)},
           {"bass", 3, 32, 92, 64, 80, 0.85,
            "C2/4 G2/4 B1/4 G2/4 A1/4 E2/4 F1/4 C2/4 C2/4 G2/4 G1/4 D2/4 F1/4 C2/4 C2/8"}}};
}

}  // namespace

std::vector<Song> DemoSongs() { return {TitleTheme(), EveningTheme(), MysteryTheme(), MorningTheme()}; }

RenderedSong RenderSong(const Song& song) {
  // Track 0 carries only the title, tempo and time signature; in a format 1 file these apply to
  // all the tracks after it.
  std::vector<MidiTrack> tracks(1);
  tracks[0].Name(song.title);
  tracks[0].Tempo(0, song.tempo);
  tracks[0].TimeSignature(0, 4, 2);
  std::optional<uint32_t> length;
  for (const Part& part : song.parts) {
    ParsedPart parsed = ParsePart(part.notes);
    if (parsed.fault) return {{}, std::string(part.name) + ": cannot read " + *parsed.fault};
    // The first part sets the length. Each part is repeated at its own length, so a shorter one
    // would start its second round early and drift from the rest.
    if (length && *length != parsed.length)
      return {{},
              std::string(part.name) + ": " + std::to_string(parsed.length) + " eighths, the others " +
                  std::to_string(*length)};
    length = parsed.length;
    MidiTrack& track = tracks.emplace_back();
    track.Name(part.name);
    // On the drum channel the key chooses the instrument, so no program is sent.
    if (part.channel != 9) track.Program(0, part.channel, part.program);
    track.Control(0, part.channel, 7, part.volume);
    track.Control(0, part.channel, 10, part.pan);
    track.Control(0, part.channel, 91, 40);  // a little reverb
    for (int round = 0; round < song.repeats; ++round) {
      const uint32_t offset = static_cast<uint32_t>(round) * parsed.length;
      for (const NoteEvent& event : parsed.events) {
        const uint32_t start = (offset + event.start) * kTicksPerEighth;
        // An event of 2 eighths at articulation 0.9 sounds for 432 of its 480 ticks, leaving a
        // small gap before the next. At 1.0 the note ends on the tick where the next begins, which
        // MidiTrack orders correctly. The minimum of 1 keeps a note-off from sharing its own
        // note-on's tick, where it would be sorted first.
        const auto sounding = std::max<uint32_t>(
            1, static_cast<uint32_t>(std::lround(event.length * kTicksPerEighth * part.articulation)));
        const int accent = event.start % 8 == 0 ? 8 : 0;  // the first beat of a bar a little louder
        for (uint8_t key : event.keys)
          track.Note(start, sounding, part.channel, key,
                     static_cast<uint8_t>(std::min(127, part.velocity + accent)));
      }
    }
  }
  // Two rounds of 64 eighths end at 2 * 64 * 240 = 30720 ticks. All tracks, the tempo track
  // included, are stretched to this point, so a closing rest is not lost.
  const uint32_t end = static_cast<uint32_t>(song.repeats) * length.value_or(0) * kTicksPerEighth;
  for (MidiTrack& track : tracks) track.LastsUntil(end);
  return {MidiFile(tracks, kTicksPerBeat), {}};
}

}  // namespace demosound

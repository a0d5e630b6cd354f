/*
 * Turns a TestFont into the bytes of a SoundFont file in two stages. Chunks walks the samples,
 * then the instruments, then the presets, and fills a byte vector for each table; Assemble wraps
 * those vectors in tagged, sized chunks and nests them in lists. The tables point into one another
 * by running index, so records must be appended in order, and a terminal record closes the range
 * of the last real entry. Compressed samples pass through EncodeVorbis on their way into the
 * sample data.
 */
#include "soundfont_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace synthtest {

namespace {

// The zero points after each sample that the format asks for.
constexpr size_t kSamplePadding = 46;
// Set in a header's sample type to mark Vorbis data: a mono type of 1 is written as 0x11.
constexpr uint16_t kVorbisSample = 0x10;

// Lowest byte first, whatever the host's byte order: 0x1234 in two bytes gives 34 12. Bits above
// the requested width are dropped.
void Le(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
// The field is fixed at 20 bytes: shorter names are filled with zeros, longer ones cut, so a name
// of 20 characters has no terminator.
void Name(std::vector<uint8_t>& out, const std::string& name) {
  for (size_t i = 0; i < 20; ++i) out.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}
void Chunk(std::vector<uint8_t>& out, const std::string& tag, const std::vector<uint8_t>& body,
           bool pad = true) {
  out.insert(out.end(), tag.begin(), tag.end());
  // The size counts the body alone, not the tag, the size field or the pad byte.
  Le(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (pad && body.size() % 2) out.push_back(0);
}
std::vector<uint8_t> List(const std::string& type, const std::vector<uint8_t>& chunks) {
  // The type comes before the subchunks and belongs to the body, so the enclosing chunk's size
  // includes its four bytes.
  std::vector<uint8_t> body(type.begin(), type.end());
  body.insert(body.end(), chunks.begin(), chunks.end());
  return body;
}

// The bags and generators of a list of zones, with their terminal records.
void Zones(const std::vector<TestZone>& zones, uint16_t& bagIndex, uint16_t& genIndex,
           std::vector<uint8_t>& bags, std::vector<uint8_t>& gens) {
  for (const TestZone& zone : zones) {
    // A bag holds only where its generators begin; the next bag's index ends them. The second
    // index is for modulators and stays 0, as none are written.
    Le(bags, genIndex, 2);
    Le(bags, 0, 2);
    ++bagIndex;
    for (const GenAmount& g : zone) {
      Le(gens, g.op, 2);
      Le(gens, g.amount, 2);
      ++genIndex;
    }
  }
}

}  // namespace

// The sample's points or stream appended to the sample data, and its
// header: a compressed sample's start and end count bytes and its loop
// counts from its first point; an uncompressed one's count points.
void AddSample(FontChunks& c, const TestSample& s, size_t index) {
  Name(c.shdr, "sample" + std::to_string(index));
  // start and end count bytes or points depending on the branch, while the loop fields always
  // count points.
  uint32_t start, end, loopBase;
  if (s.compressed) {
    const std::vector<uint8_t> stream = EncodeVorbis(std::span(&s.points, 1), s.rate);
    start = static_cast<uint32_t>(c.smpl.size());
    end = start + static_cast<uint32_t>(stream.size());
    loopBase = 0;
    c.smpl.insert(c.smpl.end(), stream.begin(), stream.end());
  } else {
    if (c.smpl.size() % 2) c.smpl.push_back(0);  // after an odd-sized stream
    // The data before this is even by now, so halving it gives an exact point index. After a first
    // sample of 2000 points this is 2046, and a loopStart of 1000 is written as 3046. The padding
    // lies outside [start, end).
    start = loopBase = static_cast<uint32_t>(c.smpl.size() / 2);
    end = start + static_cast<uint32_t>(s.points.size());
    for (int16_t p : s.points) Le(c.smpl, static_cast<uint16_t>(p), 2);
    for (size_t p = 0; p < kSamplePadding; ++p) Le(c.smpl, 0, 2);
  }
  for (uint32_t v : {start, end, loopBase + s.loopStart, loopBase + s.loopEnd, s.rate}) Le(c.shdr, v, 4);
  c.shdr.push_back(s.root);
  c.shdr.push_back(static_cast<uint8_t>(s.correction));
  Le(c.shdr, 0, 2);
  Le(c.shdr, s.compressed ? s.type | kVorbisSample : s.type, 2);
}

FontChunks Chunks(const TestFont& font) {
  FontChunks c;
  const bool compressed =
      std::any_of(font.samples.begin(), font.samples.end(), [](const TestSample& s) { return s.compressed; });
  // Major version, then minor: one compressed sample is enough to make the whole font 3.1 instead
  // of 2.1.
  Le(c.ifil, compressed ? 3 : 2, 2);
  Le(c.ifil, 1, 2);
  for (size_t i = 0; i < font.samples.size(); ++i) AddSample(c, font.samples[i], i);
  Name(c.shdr, "EOS");
  // 20 name bytes and 26 zeros make 46, the size of a sample header record.
  c.shdr.resize(c.shdr.size() + 26, 0);

  // Both indices run on across all instruments, since their zones share one bag table and one
  // generator table.
  uint16_t bag = 0, gen = 0;
  for (const TestInstrument& inst : font.instruments) {
    Name(c.inst, "instrument");
    Le(c.inst, bag, 2);
    Zones(inst.zones, bag, gen, c.ibag, c.igen);
  }
  Name(c.inst, "EOI");
  // The terminal holds the final bag count, which is where the last instrument's zones end; the
  // terminal bag does the same for generators.
  Le(c.inst, bag, 2);
  Le(c.ibag, gen, 2);
  Le(c.ibag, 0, 2);
  Le(c.igen, 0, 4);

  // Presets have bag and generator tables of their own, so counting starts again.
  bag = gen = 0;
  for (const TestPreset& preset : font.presets) {
    Name(c.phdr, "preset");
    // The file wants the program before the bank, the reverse of TestPreset's members.
    Le(c.phdr, preset.program, 2);
    Le(c.phdr, preset.bank, 2);
    Le(c.phdr, bag, 2);
    c.phdr.resize(c.phdr.size() + 12, 0);
    Zones(preset.zones, bag, gen, c.pbag, c.pgen);
  }
  Name(c.phdr, "EOP");
  Le(c.phdr, 0, 4);
  Le(c.phdr, bag, 2);
  c.phdr.resize(c.phdr.size() + 12, 0);
  Le(c.pbag, gen, 2);
  Le(c.pbag, 0, 2);
  Le(c.pgen, 0, 4);
  // Ten zero bytes are a single modulator record, the terminal of an otherwise empty table.
  c.pmod.assign(10, 0);
  c.imod.assign(10, 0);
  return c;
}

std::vector<uint8_t> Assemble(const FontChunks& c) {
  std::vector<uint8_t> info, samples, tables, lists;
  Chunk(info, "ifil", c.ifil);
  Chunk(samples, "smpl", c.smpl, c.padSampleData);
  // The format fixes this order of the tables. Pointers avoid copying the bodies.
  const std::vector<std::pair<const char*, const std::vector<uint8_t>*>> order{
      {"phdr", &c.phdr}, {"pbag", &c.pbag}, {"pmod", &c.pmod}, {"pgen", &c.pgen}, {"inst", &c.inst},
      {"ibag", &c.ibag}, {"imod", &c.imod}, {"igen", &c.igen}, {"shdr", &c.shdr}};
  for (const auto& [tag, body] : order) Chunk(tables, tag, *body);
  Chunk(lists, "LIST", List("INFO", info));
  // An unpadded odd "smpl" makes its list odd too, so the same flag governs both pad bytes.
  Chunk(lists, "LIST", List(c.samplesTag, samples), c.padSampleData);
  Chunk(lists, "LIST", List(c.tablesTag, tables));
  std::vector<uint8_t> file;
  Chunk(file, c.riffTag, List(c.formTag, lists));
  return file;
}

std::vector<uint8_t> EncodeVorbis(std::span<const std::vector<int16_t>> channels, uint32_t rate) {
  vorbis_info info;
  vorbis_info_init(&info);
  if (vorbis_encode_init_vbr(&info, static_cast<long>(channels.size()), static_cast<long>(rate), 0.5f) != 0)
    throw std::runtime_error("the Vorbis encoder refused its settings");
  vorbis_comment comment;
  vorbis_comment_init(&comment);
  vorbis_dsp_state dsp;
  vorbis_analysis_init(&dsp, &info);
  vorbis_block block;
  vorbis_block_init(&dsp, &block);
  ogg_stream_state ogg;
  ogg_stream_init(&ogg, 1);

  std::vector<uint8_t> out;
  ogg_page page;
  // The page points into the stream's own storage, so its bytes are copied out before the next
  // call on the stream.
  auto write = [&out, &page] {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
  };
  ogg_packet id, comments, codebooks;
  vorbis_analysis_headerout(&dsp, &comment, &id, &comments, &codebooks);
  // A Vorbis stream must open with these three packets in this order. Flushing them makes the
  // audio start on a new page.
  for (ogg_packet* p : {&id, &comments, &codebooks}) ogg_stream_packetin(&ogg, p);
  while (ogg_stream_flush(&ogg, &page)) write();

  const size_t length = channels.empty() ? 0 : channels[0].size();
  // Writing a count of 0 means end of stream to the encoder, so empty input skips straight to the
  // one call that says so.
  if (length > 0) {
    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(length));
    for (size_t ch = 0; ch < channels.size(); ++ch)
      for (size_t i = 0; i < length; ++i) buffer[ch][i] = channels[ch][i] / 32768.0f;
    vorbis_analysis_wrote(&dsp, static_cast<int>(length));
  }
  vorbis_analysis_wrote(&dsp, 0);  // the end of the stream
  ogg_packet packet;
  while (vorbis_analysis_blockout(&dsp, &block) == 1) {
    vorbis_analysis(&block, nullptr);
    vorbis_bitrate_addblock(&block);
    while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
      // pageout yields only pages that are full enough; the flush after the loop writes what is
      // left.
      ogg_stream_packetin(&ogg, &packet);
      while (ogg_stream_pageout(&ogg, &page)) write();
    }
  }
  while (ogg_stream_flush(&ogg, &page)) write();
  // The block and the analysis state refer to the info, so it is cleared last.
  ogg_stream_clear(&ogg);
  vorbis_block_clear(&block);
  vorbis_dsp_clear(&dsp);
  vorbis_comment_clear(&comment);
  vorbis_info_clear(&info);
  return out;
}

// Starts at zero and rises, peaking at 30000: with a period of 100, point 25 is the first peak. A
// count of zero or less gives no points.
std::vector<int16_t> Sine(int period, int periods) {
  std::vector<int16_t> points;
  for (int i = 0; i < period * periods; ++i)
    points.push_back(static_cast<int16_t>(std::lround(30000 * std::sin(2 * std::numbers::pi * i / period))));
  return points;
}

}  // namespace synthtest

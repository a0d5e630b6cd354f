#include "soundfont_writer.h"

#include <cmath>
#include <numbers>

namespace synthtest {

namespace {

// The zero points after each sample that the format asks for.
constexpr size_t kSamplePadding = 46;

void Le(std::vector<uint8_t>& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
void Name(std::vector<uint8_t>& out, const std::string& name) {
  for (size_t i = 0; i < 20; ++i) out.push_back(i < name.size() ? static_cast<uint8_t>(name[i]) : 0);
}
void Chunk(std::vector<uint8_t>& out, const std::string& tag, const std::vector<uint8_t>& body) {
  out.insert(out.end(), tag.begin(), tag.end());
  Le(out, static_cast<uint32_t>(body.size()), 4);
  out.insert(out.end(), body.begin(), body.end());
  if (body.size() % 2) out.push_back(0);
}
std::vector<uint8_t> List(const std::string& type, const std::vector<uint8_t>& chunks) {
  std::vector<uint8_t> body(type.begin(), type.end());
  body.insert(body.end(), chunks.begin(), chunks.end());
  return body;
}

// The bags and generators of a list of zones, with their terminal records.
void Zones(const std::vector<TestZone>& zones, uint16_t& bagIndex, uint16_t& genIndex,
           std::vector<uint8_t>& bags, std::vector<uint8_t>& gens) {
  for (const TestZone& zone : zones) {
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

FontChunks Chunks(const TestFont& font) {
  FontChunks c;
  Le(c.ifil, 2, 2);
  Le(c.ifil, 1, 2);
  uint32_t at = 0;
  for (size_t i = 0; i < font.samples.size(); ++i) {
    const TestSample& s = font.samples[i];
    for (int16_t p : s.points) Le(c.smpl, static_cast<uint16_t>(p), 2);
    for (size_t p = 0; p < kSamplePadding; ++p) Le(c.smpl, 0, 2);
    Name(c.shdr, "sample" + std::to_string(i));
    const uint32_t end = at + static_cast<uint32_t>(s.points.size());
    for (uint32_t v : {at, end, at + s.loopStart, at + s.loopEnd, s.rate}) Le(c.shdr, v, 4);
    c.shdr.push_back(s.root);
    c.shdr.push_back(static_cast<uint8_t>(s.correction));
    Le(c.shdr, 0, 2);
    Le(c.shdr, s.type, 2);
    at = end + kSamplePadding;
  }
  Name(c.shdr, "EOS");
  c.shdr.resize(c.shdr.size() + 26, 0);

  uint16_t bag = 0, gen = 0;
  for (const TestInstrument& inst : font.instruments) {
    Name(c.inst, "instrument");
    Le(c.inst, bag, 2);
    Zones(inst.zones, bag, gen, c.ibag, c.igen);
  }
  Name(c.inst, "EOI");
  Le(c.inst, bag, 2);
  Le(c.ibag, gen, 2);
  Le(c.ibag, 0, 2);
  Le(c.igen, 0, 4);

  bag = gen = 0;
  for (const TestPreset& preset : font.presets) {
    Name(c.phdr, "preset");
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
  c.pmod.assign(10, 0);
  c.imod.assign(10, 0);
  return c;
}

std::vector<uint8_t> Assemble(const FontChunks& c) {
  std::vector<uint8_t> info, samples, tables, lists;
  Chunk(info, "ifil", c.ifil);
  Chunk(samples, "smpl", c.smpl);
  const std::vector<std::pair<const char*, const std::vector<uint8_t>*>> order{
      {"phdr", &c.phdr}, {"pbag", &c.pbag}, {"pmod", &c.pmod}, {"pgen", &c.pgen}, {"inst", &c.inst},
      {"ibag", &c.ibag}, {"imod", &c.imod}, {"igen", &c.igen}, {"shdr", &c.shdr}};
  for (const auto& [tag, body] : order) Chunk(tables, tag, *body);
  Chunk(lists, "LIST", List("INFO", info));
  Chunk(lists, "LIST", List(c.samplesTag, samples));
  Chunk(lists, "LIST", List(c.tablesTag, tables));
  std::vector<uint8_t> file;
  Chunk(file, c.riffTag, List(c.formTag, lists));
  return file;
}

std::vector<int16_t> Sine(int period, int periods) {
  std::vector<int16_t> points;
  for (int i = 0; i < period * periods; ++i)
    points.push_back(static_cast<int16_t>(std::lround(30000 * std::sin(2 * std::numbers::pi * i / period))));
  return points;
}

}  // namespace synthtest

#include "render/font_library.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_BBOX_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace render {

namespace {

struct FamilyName {
  std::string_view engineName;
  std::string_view family;
};

// The desktop fonts the engine names, and the installed faces drawn for them.
constexpr std::array kFamilies = {
    FamilyName{"ＭＳＰゴシック", "IPAPGothic"}, FamilyName{"ＭＳ Ｐゴシック", "IPAPGothic"},
    FamilyName{"ＭＳ ゴシック", "IPAGothic"},   FamilyName{"FixedSys", "IPAGothic"},
    FamilyName{"ＭＳ 明朝", "IPAMincho"},       FamilyName{"ＭＳ Ｐ明朝", "IPAPMincho"},
};
// The user-interface font, and what an unknown name asking for fixed pitch gets.
constexpr std::string_view kDefaultFamily = "IPAPGothic";
constexpr std::string_view kDefaultFixedFamily = "IPAGothic";

constexpr int kDefaultCellHeight = 16;
// No surface of the engine is this tall; the cap keeps a wild height from
// asking FreeType for enormous bitmaps.
constexpr int kMaxCellHeight = 1024;
// Faces tried per font: the named one and the best fallbacks fontconfig
// finds for Japanese text.
constexpr size_t kMaxChainFaces = 8;

bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return lower(x) == lower(y);
  });
}

std::string_view FamilyFor(const Font& font) {
  for (const FamilyName& entry : kFamilies)
    if (EqualsIgnoringAsciiCase(entry.engineName, font.name)) return entry.family;
  return font.pitch == FontPitch::fpFixed ? kDefaultFixedFamily : kDefaultFamily;
}

int CellHeightOf(const Font& font) {
  const int64_t height = std::llabs(static_cast<int64_t>(font.height));
  if (height == 0) return kDefaultCellHeight;
  return static_cast<int>(std::min<int64_t>(height, kMaxCellHeight));
}

// A font file read a piece at a time as FreeType asks. Mapped into memory,
// as FreeType would have it, a large CJK font stays resident by the
// megabyte: each glyph read maps the pages around it as well.
unsigned long ReadFontFile(FT_Stream stream, unsigned long offset, unsigned char* buffer,
                           unsigned long count) {
  auto* file = static_cast<std::FILE*>(stream->descriptor.pointer);
  bool placed = offset <= static_cast<unsigned long>(std::numeric_limits<long>::max()) &&
                std::fseek(file, static_cast<long>(offset), SEEK_SET) == 0;
  if (count == 0) return placed ? 0 : 1;  // a seek: zero for success
  return placed ? std::fread(buffer, 1, count, file) : 0;
}

void CloseFontFile(FT_Stream stream) {
  std::fclose(static_cast<std::FILE*>(stream->descriptor.pointer));
  stream->descriptor.pointer = nullptr;
}

// Opens the face `index` of `path` on a stream of the file; the stream must
// stay until the face is done.
FT_Face OpenFace(FT_Library library, const std::string& path, int index, FT_StreamRec& stream) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return nullptr;
  long size = std::fseek(file, 0, SEEK_END) == 0 ? std::ftell(file) : -1;
  if (size <= 0) {
    std::fclose(file);
    return nullptr;
  }
  stream = FT_StreamRec{};
  stream.size = static_cast<unsigned long>(size);
  stream.descriptor.pointer = file;
  stream.read = ReadFontFile;
  stream.close = CloseFontFile;
  FT_Open_Args args{};
  args.flags = FT_OPEN_STREAM;
  args.stream = &stream;
  FT_Face face = nullptr;
  // A face that fails to open has closed its stream already.
  return FT_Open_Face(library, &args, index, &face) == 0 ? face : nullptr;
}

struct FaceEntry {
  std::string file;
  int index = 0;
  int weight = FC_WEIGHT_REGULAR;
  FT_Face face = nullptr;
  bool openFailed = false;
  // Where FreeType reads the face from; freed after FreeType is done.
  std::unique_ptr<FT_StreamRec> stream = std::make_unique<FT_StreamRec>();
};

struct FaceChain {
  std::vector<size_t> faces;  // into FontLibrary::faces_, best first
  std::string family;         // of the first face
  bool fixedPitch = false;    // the first face has half- and full-width cells
};

struct GlyphKey {
  int chain;  // a chain belongs to one style, so it stands for face and boldness
  int cellHeight;
  char32_t codepoint;
  bool operator==(const GlyphKey&) const = default;
};
struct GlyphKeyHash {
  size_t operator()(const GlyphKey& key) const {
    return std::hash<uint64_t>()(static_cast<uint64_t>(key.chain) << 42 ^
                                 static_cast<uint64_t>(key.cellHeight) << 21 ^ key.codepoint);
  }
};

std::string PatternString(FcPattern* pattern, const char* object) {
  FcChar8* value = nullptr;
  if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return {};
  return reinterpret_cast<const char*>(value);
}

int PatternInteger(FcPattern* pattern, const char* object, int otherwise) {
  int value = 0;
  return FcPatternGetInteger(pattern, object, 0, &value) == FcResultMatch ? value : otherwise;
}

bool IsScalable(FcPattern* pattern) {
  FcBool value = FcFalse;
  return FcPatternGetBool(pattern, FC_SCALABLE, 0, &value) != FcResultMatch || value == FcTrue;
}

class FontLibrary {
 public:
  static FontLibrary& Instance() {
    static FontLibrary library;
    return library;
  }

  ResolvedFont Resolve(const Font& font) {
    const std::lock_guard lock(mutex_);
    ResolvedFont resolved;
    resolved.chain = ChainFor(FamilyFor(font), font.bold);
    resolved.cellHeight = CellHeightOf(font);
    resolved.bold = font.bold;
    SetMetrics(resolved);
    return resolved;
  }

  const GlyphImage* Find(const ResolvedFont& font, char32_t codepoint) {
    const std::lock_guard lock(mutex_);
    if (font.chain < 0 || static_cast<size_t>(font.chain) >= chains_.size()) return nullptr;
    const GlyphKey key{font.chain, font.cellHeight, codepoint};
    auto found = glyphs_.find(key);
    if (found == glyphs_.end()) found = glyphs_.emplace(key, Render(font, codepoint)).first;
    return found->second ? &*found->second : nullptr;
  }

  std::string Family(const Font& font) {
    const std::lock_guard lock(mutex_);
    const int chain = ChainFor(FamilyFor(font), font.bold);
    return chain < 0 ? std::string() : chains_[chain].family;
  }

  bool Has(const Font& font, char32_t codepoint) {
    const std::lock_guard lock(mutex_);
    const int chain = ChainFor(FamilyFor(font), font.bold);
    return chain >= 0 && FaceWith(chains_[chain], codepoint) != nullptr;
  }

  FontLibrary(const FontLibrary&) = delete;
  FontLibrary& operator=(const FontLibrary&) = delete;

 private:
  FontLibrary() {
    if (FT_Init_FreeType(&freetype_) != 0) freetype_ = nullptr;
  }
  ~FontLibrary() {
    if (freetype_ != nullptr) FT_Done_FreeType(freetype_);
    FcFini();
  }

  int ChainFor(std::string_view family, bool bold) {
    const auto request = std::make_pair(std::string(family), bold);
    auto found = chainIds_.find(request);
    if (found == chainIds_.end()) found = chainIds_.emplace(request, BuildChain(request.first, bold)).first;
    return found->second;
  }

  // Asks fontconfig for the family in Japanese, keeping the faces that add
  // characters the ones before them lack.
  int BuildChain(const std::string& family, bool bold) {
    if (freetype_ == nullptr || FcInit() != FcTrue) return -1;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcFontSet* set = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    if (set == nullptr) return -1;
    FaceChain chain;
    for (int i = 0; i < set->nfont && chain.faces.size() < kMaxChainFaces; ++i) {
      FcPattern* font = set->fonts[i];
      const std::string file = PatternString(font, FC_FILE);
      if (file.empty() || !IsScalable(font)) continue;
      if (chain.faces.empty()) {
        chain.family = PatternString(font, FC_FAMILY);
        const int spacing = PatternInteger(font, FC_SPACING, FC_PROPORTIONAL);
        chain.fixedPitch = spacing == FC_MONO || spacing == FC_DUAL || spacing == FC_CHARCELL;
      }
      chain.faces.push_back(FaceId(file, PatternInteger(font, FC_INDEX, 0),
                                   PatternInteger(font, FC_WEIGHT, FC_WEIGHT_REGULAR)));
    }
    FcFontSetDestroy(set);
    if (chain.faces.empty()) return -1;
    chains_.push_back(std::move(chain));
    return static_cast<int>(chains_.size() - 1);
  }

  size_t FaceId(const std::string& file, int index, int weight) {
    for (size_t id = 0; id < faces_.size(); ++id)
      if (faces_[id].file == file && faces_[id].index == index) return id;
    faces_.push_back({file, index, weight});
    return faces_.size() - 1;
  }

  // Opened on first use and kept open.
  FT_Face Face(size_t id) {
    FaceEntry& entry = faces_[id];
    if (entry.face == nullptr && !entry.openFailed) {
      entry.face = OpenFace(freetype_, entry.file, entry.index, *entry.stream);
      entry.openFailed = entry.face == nullptr;
    }
    return entry.face;
  }

  const FaceEntry* FaceWith(const FaceChain& chain, char32_t codepoint) {
    for (size_t id : chain.faces) {
      FT_Face face = Face(id);
      if (face != nullptr && FT_Get_Char_Index(face, codepoint) != 0) return &faces_[id];
    }
    return nullptr;
  }

  // The first face's ascent and descent fill the cell, the ascent above the
  // baseline, so a glyph drawn at (x, y) stays inside its cell.
  void SetMetrics(ResolvedFont& font) {
    const int64_t cell = font.cellHeight;
    font.emSize = cell * 64;
    font.baseline = static_cast<int>(cell * 7 / 8);
    if (font.chain < 0) return;
    font.fixedPitch = chains_[font.chain].fixedPitch;
    FT_Face face = Face(chains_[font.chain].faces.front());
    if (face == nullptr || face->units_per_EM == 0) return;
    const int64_t ascent = face->ascender;
    const int64_t span = ascent - face->descender;
    if (ascent <= 0 || span <= 0) return;
    font.emSize = cell * 64 * face->units_per_EM / span;
    font.baseline = static_cast<int>((cell * ascent + span / 2) / span);
  }

  std::optional<GlyphImage> Render(const ResolvedFont& font, char32_t codepoint) {
    const FaceEntry* entry = FaceWith(chains_[font.chain], codepoint);
    if (entry == nullptr) return std::nullopt;
    FT_Face face = entry->face;
    if (FT_Set_Char_Size(face, 0, font.emSize, 72, 72) != 0 ||
        FT_Load_Glyph(face, FT_Get_Char_Index(face, codepoint), FT_LOAD_NO_BITMAP) != 0)
      return std::nullopt;
    FT_GlyphSlot slot = face->glyph;
    // Faces without a bold of their own are thickened, as the desktop does.
    if (font.bold && entry->weight < FC_WEIGHT_DEMIBOLD && slot->format == FT_GLYPH_FORMAT_OUTLINE)
      Embolden(slot->outline, font.emSize / 24);
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return std::nullopt;
    return CopyBitmap(slot, static_cast<int>((slot->advance.x + 32) >> 6));
  }

  // Thickens strokes sideways while the ink keeps its width and place, so a
  // bold glyph stays inside its cell: the outline is first narrowed by what
  // the thickening adds. Glyphs too thin to narrow only grow to the right.
  static void Embolden(FT_Outline& outline, FT_Pos strength) {
    FT_BBox before{};
    FT_Outline_Get_BBox(&outline, &before);
    const FT_Pos width = before.xMax - before.xMin;
    if (width > 4 * strength) {
      const FT_Matrix narrow{FT_DivFix(width - strength, width), 0, 0, 0x10000};
      FT_Outline_Translate(&outline, -before.xMin, 0);
      FT_Outline_Transform(&outline, &narrow);
      FT_Outline_Translate(&outline, before.xMin, 0);
    }
    FT_Outline_EmboldenXY(&outline, strength, 0);
    FT_BBox after{};
    FT_Outline_Get_BBox(&outline, &after);
    FT_Outline_Translate(&outline, before.xMin - after.xMin, 0);
  }

  static GlyphImage CopyBitmap(FT_GlyphSlot slot, int advance) {
    GlyphImage glyph;
    glyph.advance = advance;
    const FT_Bitmap& bitmap = slot->bitmap;
    if (bitmap.pixel_mode != FT_PIXEL_MODE_GRAY || bitmap.pitch <= 0 || bitmap.buffer == nullptr)
      return glyph;
    glyph.left = slot->bitmap_left;
    glyph.top = slot->bitmap_top;
    glyph.width = static_cast<int>(bitmap.width);
    glyph.rows = static_cast<int>(bitmap.rows);
    glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.rows));
    for (int row = 0; row < glyph.rows; ++row)
      std::copy_n(bitmap.buffer + size_t(row) * size_t(bitmap.pitch), glyph.width,
                  glyph.coverage.begin() + size_t(row) * size_t(glyph.width));
    return glyph;
  }

  std::mutex mutex_;
  FT_Library freetype_ = nullptr;
  std::map<std::pair<std::string, bool>, int> chainIds_;
  std::vector<FaceChain> chains_;
  std::vector<FaceEntry> faces_;
  std::unordered_map<GlyphKey, std::optional<GlyphImage>, GlyphKeyHash> glyphs_;
};

}  // namespace

ResolvedFont ResolveFont(const Font& font) { return FontLibrary::Instance().Resolve(font); }

const GlyphImage* FindGlyph(const ResolvedFont& font, char32_t codepoint) {
  return FontLibrary::Instance().Find(font, codepoint);
}

std::string ResolvedFamily(const Font& font) { return FontLibrary::Instance().Family(font); }

bool HasGlyph(const Font& font, char32_t codepoint) { return FontLibrary::Instance().Has(font, codepoint); }

}  // namespace render

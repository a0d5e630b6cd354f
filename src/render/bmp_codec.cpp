#include "render/bmp_codec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <string>

#include "base/error.h"
#include "render/raster_pixels.h"

namespace render {

namespace {

using enum PixelFormat;

constexpr uint32_t kBiRgb = 0, kBiRle8 = 1, kBiRle4 = 2, kBiBitfields = 3;
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kCoreHeaderSize = 12, kInfoHeaderSize = 40, kV4HeaderSize = 108, kV5HeaderSize = 124;
constexpr int64_t kMaxSide = 16384;
constexpr std::array<uint32_t, 3> k565Masks = {0xF800, 0x07E0, 0x001F};
constexpr std::array<uint32_t, 3> k555Masks = {0x7C00, 0x03E0, 0x001F};
constexpr std::array<uint32_t, 3> k888Masks = {0xFF0000, 0x00FF00, 0x0000FF};

// The engine shows the reader's one text; standard error also says why.
[[noreturn]] void Invalid(const std::string& why) {
  throw base::PlatformError(base::kInvalidBitmapText, why);
}

// Little-endian reads that refuse to leave the file.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  size_t Size() const { return bytes_.size(); }
  std::span<const uint8_t> Slice(size_t at, size_t count, const char* what = "its headers") const {
    if (at > bytes_.size() || count > bytes_.size() - at)
      Invalid(std::string("the bitmap ends inside ") + what + " (" + std::to_string(bytes_.size()) +
              " bytes)");
    return bytes_.subspan(at, count);
  }
  uint32_t U8(size_t at) const { return Slice(at, 1)[0]; }
  uint32_t U16(size_t at) const {
    const auto b = Slice(at, 2);
    return static_cast<uint32_t>(b[0] | b[1] << 8);
  }
  uint32_t U32(size_t at) const {
    const auto b = Slice(at, 4);
    return static_cast<uint32_t>(b[0] | b[1] << 8 | b[2] << 16) | static_cast<uint32_t>(b[3]) << 24;
  }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }

 private:
  std::span<const uint8_t> bytes_;
};

struct Layout {
  int width = 0, height = 0;
  bool topDown = false;
  int bits = 0;
  uint32_t compression = kBiRgb;
  std::array<uint32_t, 3> masks{};  // red, green, blue
  std::vector<TColor> palette;      // the file's own entries
  size_t pixelsAt = 0;
};

bool Allowed(uint32_t compression, int bits, bool core) {
  if (core) return compression == kBiRgb && (bits == 1 || bits == 4 || bits == 8 || bits == 24);
  switch (compression) {
    case kBiRgb:
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case kBiRle8:
      return bits == 8;
    case kBiRle4:
      return bits == 4;
    case kBiBitfields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

std::vector<TColor> ReadPalette(const Reader& file, size_t at, uint32_t count, size_t entrySize) {
  const auto table = file.Slice(at, count * entrySize, "its colour table");
  std::vector<TColor> palette(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* e = table.data() + i * entrySize;
    palette[i] = RGB(e[2], e[1], e[0]);
  }
  return palette;
}

Layout ReadLayout(const Reader& file) {
  if (file.U8(0) != 'B' || file.U8(1) != 'M') Invalid("the data does not start with \"BM\"");
  const uint32_t offBits = file.U32(10);
  const uint32_t headerSize = file.U32(14);
  const bool core = headerSize == kCoreHeaderSize;
  if (!core && headerSize != kInfoHeaderSize && headerSize != kV4HeaderSize && headerSize != kV5HeaderSize)
    Invalid("a header of " + std::to_string(headerSize) + " bytes is none of 12, 40, 108 and 124");
  file.Slice(kFileHeaderSize, headerSize);
  Layout layout;
  int64_t width, height;
  uint32_t planes, colorsUsed = 0;
  if (core) {
    width = file.U16(18);
    height = file.U16(20);
    planes = file.U16(22);
    layout.bits = static_cast<int>(file.U16(24));
  } else {
    width = file.I32(18);
    height = file.I32(22);
    planes = file.U16(26);
    layout.bits = static_cast<int>(file.U16(28));
    layout.compression = file.U32(30);
    colorsUsed = file.U32(46);
  }
  layout.topDown = height < 0;
  height = height < 0 ? -height : height;
  if (planes != 1) Invalid(std::to_string(planes) + " planes instead of 1");
  if (width < 1 || width > kMaxSide || height < 1 || height > kMaxSide)
    Invalid("a size of " + std::to_string(width) + "x" + std::to_string(height) + " outside 1 to 16384");
  if (!Allowed(layout.compression, layout.bits, core))
    Invalid(std::to_string(layout.bits) + " bits a pixel with compression " +
            std::to_string(layout.compression) + " is no bitmap format");
  const bool rle = layout.compression == kBiRle8 || layout.compression == kBiRle4;
  if (layout.topDown && rle) Invalid("a top-down bitmap cannot be run-length coded");
  layout.width = static_cast<int>(width);
  layout.height = static_cast<int>(height);

  size_t tableAt = kFileHeaderSize + headerSize;
  if (layout.compression == kBiBitfields) {
    // After an info header the masks follow it; V4 and V5 headers hold them.
    if (headerSize == kInfoHeaderSize) tableAt += 12;
    for (size_t i = 0; i < 3; ++i) layout.masks[i] = file.U32(kFileHeaderSize + kInfoHeaderSize + 4 * i);
  } else {
    layout.masks = layout.bits == 16 ? k555Masks : k888Masks;
  }
  if (offBits < tableAt || offBits > file.Size())
    Invalid("the pixels at offset " + std::to_string(offBits) + " lie outside the " +
            std::to_string(file.Size()) + " bytes after the headers");
  if (layout.bits <= 8) {
    const uint32_t entries = 1u << layout.bits;
    const uint32_t count = core || colorsUsed == 0 ? entries : colorsUsed;
    if (count > entries)
      Invalid("a colour table of " + std::to_string(count) + " entries for " + std::to_string(layout.bits) +
              " bits a pixel");
    layout.palette = ReadPalette(file, tableAt, count, core ? 3 : 4);
  }
  layout.pixelsAt = offBits;
  return layout;
}

int SurfaceRow(const Layout& layout, int fileRow) {
  return layout.topDown ? fileRow : layout.height - 1 - fileRow;
}

// The rows of an uncompressed file, each padded to four bytes.
struct Rows {
  std::span<const uint8_t> data;
  size_t stride;
  const uint8_t* Row(int fileRow) const { return data.data() + static_cast<size_t>(fileRow) * stride; }
};

Rows RowsOf(const Reader& file, const Layout& layout) {
  const size_t rowBits = static_cast<size_t>(layout.width) * static_cast<size_t>(layout.bits);
  const size_t stride = (rowBits + 31) / 32 * 4;
  // The last row's padding may be missing; its pixels may not.
  const size_t bytes = static_cast<size_t>(layout.height - 1) * stride + (rowBits + 7) / 8;
  return {file.Slice(layout.pixelsAt, bytes, "its pixel rows"), stride};
}

uint8_t IndexIn(const Layout& layout, uint32_t index) {
  if (index >= layout.palette.size())
    Invalid("colour index " + std::to_string(index) + " beyond the colour table's " +
            std::to_string(layout.palette.size()) + " entries");
  return static_cast<uint8_t>(index);
}

Surface DecodeIndexed(const Reader& file, const Layout& layout) {
  const Rows rows = RowsOf(file, layout);
  Surface surface(layout.width, layout.height, layout.bits == 1 ? pf1bit : pf8bit);
  surface.SetPalette(layout.palette);
  const size_t width = static_cast<size_t>(layout.width);
  for (int r = 0; r < layout.height; ++r) {
    const uint8_t* from = rows.Row(r);
    uint8_t* into = surface.ScanLine(SurfaceRow(layout, r)).data();
    if (layout.bits == 1) {
      for (size_t x = 0; x < width; ++x)
        raster::Store<pf1bit>(into, x, IndexIn(layout, raster::Load<pf1bit>(from, x)));
    } else if (layout.bits == 4) {
      for (size_t x = 0; x < width; ++x)
        into[x] = IndexIn(layout, x & 1 ? from[x / 2] & 15u : static_cast<uint32_t>(from[x / 2] >> 4));
    } else {
      for (size_t x = 0; x < width; ++x) into[x] = IndexIn(layout, from[x]);
    }
  }
  return surface;
}

// One channel of a BI_BITFIELDS pixel, scaled to 0-255 so that a full mask
// gives 255.
class Channel {
 public:
  explicit Channel(uint32_t mask)
      : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0), max_(mask ? mask >> shift_ : 0) {}
  unsigned Of(uint32_t pixel) const {
    if (max_ == 0) return 0;
    return static_cast<unsigned>((uint64_t{(pixel & mask_) >> shift_} * 255 + max_ / 2) / max_);
  }

 private:
  uint32_t mask_;
  int shift_;
  uint64_t max_;
};

Surface DecodeTrueColor(const Reader& file, const Layout& layout) {
  const PixelFormat format = layout.bits == 16 ? pf16bit : layout.bits == 24 ? pf24bit : pfDevice;
  const Rows rows = RowsOf(file, layout);
  Surface surface(layout.width, layout.height, format);
  const size_t width = static_cast<size_t>(layout.width);
  const bool direct = layout.bits == 24 || (layout.bits == 16 && layout.masks == k565Masks);
  const Channel red(layout.masks[0]), green(layout.masks[1]), blue(layout.masks[2]);
  for (int r = 0; r < layout.height; ++r) {
    const uint8_t* from = rows.Row(r);
    uint8_t* into = surface.ScanLine(SurfaceRow(layout, r)).data();
    if (direct) {
      std::memcpy(into, from, width * static_cast<size_t>(layout.bits / 8));
    } else if (layout.bits == 32 && layout.masks == k888Masks) {
      for (size_t x = 0; x < width; ++x) raster::Store<pfDevice>(into, x, raster::Load<pfDevice>(from, x));
    } else if (layout.bits == 16) {
      for (size_t x = 0; x < width; ++x) {
        const uint32_t pixel = raster::Load<pf16bit>(from, x);
        raster::Store<pf16bit>(into, x, ColorTo565(RGB(red.Of(pixel), green.Of(pixel), blue.Of(pixel))));
      }
    } else {
      for (size_t x = 0; x < width; ++x) {
        const uint8_t* p = from + 4 * x;
        const uint32_t pixel =
            static_cast<uint32_t>(p[0] | p[1] << 8 | p[2] << 16) | static_cast<uint32_t>(p[3]) << 24;
        raster::Store<pfDevice>(into, x,
                                raster::SwapRedBlue(RGB(red.Of(pixel), green.Of(pixel), blue.Of(pixel))));
      }
    }
  }
  return surface;
}

// Run-length coded 8- and 4-bit rows, bottom-up: runs, absolute runs padded
// to a 16-bit boundary, and the escapes end of line, end of bitmap and delta.
// Pixels that no code reaches keep index 0. Some writers also code the
// padding of each row, as if it were stored uncompressed; codes may reach
// into it and its pixels are dropped, but not beyond it.
class RleDecoder {
 public:
  RleDecoder(const Reader& file, const Layout& layout)
      : layout_(layout),
        width_(static_cast<uint32_t>(layout.width)),
        rowLimit_(static_cast<uint32_t>((layout.width * layout.bits + 31) / 32 * 32 / layout.bits)),
        height_(static_cast<uint32_t>(layout.height)),
        data_(file.Slice(layout.pixelsAt, file.Size() - layout.pixelsAt)),
        surface_(layout.width, layout.height, pf8bit) {
    surface_.SetPalette(layout.palette);
  }

  Surface Run() {
    const bool nibbles = layout_.bits == 4;
    for (;;) {
      const uint32_t count = Next(), value = Next();
      if (count > 0) {
        Reserve(count);
        for (uint32_t i = 0; i < count; ++i) Put(nibbles ? (i & 1 ? value & 15 : value >> 4) : value);
      } else if (value == 0) {
        x_ = 0;
        if (++y_ > height_) Invalid("the run-length codes go on past the last row");
      } else if (value == 1) {
        return std::move(surface_);
      } else if (value == 2) {
        x_ += Next();
        y_ += Next();
        if (x_ > rowLimit_ || y_ > height_) Invalid("a run-length delta leaves the picture");
      } else {
        Reserve(value);
        uint32_t pair = 0;
        for (uint32_t i = 0; i < value; ++i) {
          if (!nibbles) {
            Put(Next());
          } else {
            if ((i & 1) == 0) pair = Next();
            Put(i & 1 ? pair & 15 : pair >> 4);
          }
        }
        if ((nibbles ? (value + 1) / 2 : value) & 1) Next();
      }
    }
  }

 private:
  uint32_t Next() {
    if (at_ >= data_.size()) Invalid("the run-length codes end before the end-of-bitmap code");
    return data_[at_++];
  }
  // The next `count` pixels must lie on the current row of the picture.
  void Reserve(uint32_t count) const {
    if (y_ >= height_ || x_ + count > rowLimit_) Invalid("a run-length code runs past the end of its row");
  }
  void Put(uint32_t index) {
    const uint8_t checked = IndexIn(layout_, index);
    if (x_ < width_) surface_.ScanLine(static_cast<int>(height_ - 1 - y_))[x_] = checked;
    ++x_;
  }

  const Layout& layout_;
  const uint32_t width_, rowLimit_, height_;
  std::span<const uint8_t> data_;
  Surface surface_;
  size_t at_ = 0;
  uint32_t x_ = 0, y_ = 0;
};

void PutU16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
  PutU16(out, v & 0xFFFF);
  PutU16(out, v >> 16);
}

}  // namespace

BmpShape ReadBmpShape(std::span<const uint8_t> file) {
  const Layout layout = ReadLayout(Reader(file));
  return {layout.width, layout.height, layout.bits};
}

Surface ReadBmp(std::span<const uint8_t> file) {
  const Reader reader(file);
  const Layout layout = ReadLayout(reader);
  if (layout.compression == kBiRle8 || layout.compression == kBiRle4) return RleDecoder(reader, layout).Run();
  if (layout.bits <= 8) return DecodeIndexed(reader, layout);
  return DecodeTrueColor(reader, layout);
}

// 16-bit surfaces are written with their 5-6-5 masks (BI_BITFIELDS), because
// a plain 16-bit file means 5-5-5 to every reader.
std::vector<uint8_t> WriteBmp(const Surface& surface) {
  const PixelFormat format = surface.GetPixelFormat();
  const uint32_t bits = static_cast<uint32_t>(BitsPerPixel(format));
  const bool masks = format == pf16bit;
  const auto palette = surface.Palette();
  const size_t width = static_cast<size_t>(surface.Width()), height = static_cast<size_t>(surface.Height());
  const size_t rowBytes = (width * bits + 31) / 32 * 4;
  const size_t offBits = kFileHeaderSize + kInfoHeaderSize + (masks ? 12 : 0) + palette.size() * 4;
  const size_t imageBytes = rowBytes * height;

  std::vector<uint8_t> out;
  out.reserve(offBits + imageBytes);
  out.push_back('B');
  out.push_back('M');
  PutU32(out, static_cast<uint32_t>(offBits + imageBytes));
  PutU32(out, 0);
  PutU32(out, static_cast<uint32_t>(offBits));
  PutU32(out, kInfoHeaderSize);
  PutU32(out, static_cast<uint32_t>(width));
  PutU32(out, static_cast<uint32_t>(height));
  PutU16(out, 1);
  PutU16(out, bits);
  PutU32(out, masks ? kBiBitfields : kBiRgb);
  PutU32(out, static_cast<uint32_t>(imageBytes));
  PutU32(out, 0);
  PutU32(out, 0);
  PutU32(out, static_cast<uint32_t>(palette.size()));
  PutU32(out, 0);
  if (masks)
    for (uint32_t mask : k565Masks) PutU32(out, mask);
  for (TColor color : palette) {
    out.push_back(static_cast<uint8_t>(BlueOf(color)));
    out.push_back(static_cast<uint8_t>(GreenOf(color)));
    out.push_back(static_cast<uint8_t>(RedOf(color)));
    out.push_back(0);
  }
  for (size_t r = 0; r < height; ++r) {
    const auto row = surface.ScanLine(static_cast<int>(height - 1 - r));
    const size_t start = out.size();
    out.insert(out.end(), row.begin(), row.end());
    if (format == pf1bit && width % 8 != 0) out.back() &= static_cast<uint8_t>(0xFF << (8 - width % 8));
    if (format == pfDevice)
      for (size_t x = 0; x < width; ++x) out[start + 4 * x + 3] = 0;
    out.resize(start + rowBytes, 0);
  }
  return out;
}

std::vector<uint8_t> WriteBmp24(const Surface& surface) {
  if (surface.GetPixelFormat() == pf24bit) return WriteBmp(surface);
  Surface copy = surface;
  copy.SetPixelFormat(pf24bit);
  return WriteBmp(copy);
}

}  // namespace render

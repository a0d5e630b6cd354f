#include "render/raster_blit.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <type_traits>
#include <utility>

#include "render/raster_pixels.h"

#if defined(__GNUC__) && !defined(__clang__) && defined(__x86_64__) && defined(__linux__)
#include <immintrin.h>
#define QUENLOW_AVX2 1
#define QUENLOW_ROW_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define QUENLOW_AVX2 0
#define QUENLOW_ROW_LOOP
#endif

namespace render::raster {

namespace {

using enum CopyMode;

// The destination coordinates of one axis that a copy writes, and the source
// coordinate each of them samples.
struct Axis {
  int64_t first = 0;
  int count = 0;
  int64_t sourceFirst = 0;        // source of `first` when the sizes are equal
  std::vector<int32_t> sourceOf;  // source per destination coordinate when scaled

  bool Scaled() const { return !sourceOf.empty(); }
  size_t Source(int i) const {
    return Scaled() ? static_cast<size_t>(sourceOf[static_cast<size_t>(i)])
                    : static_cast<size_t>(sourceFirst + i);
  }
};

constexpr int64_t kIntSpan = int64_t{1} << 32;

// Destination coordinates [to0, to1) map to source [from0, from1); both are
// clipped, the destination to [0, toLimit) and the sampled source to
// [0, fromLimit).
Axis MapAxis(int64_t to0, int64_t to1, int64_t from0, int64_t from1, int toLimit, int fromLimit) {
  Axis axis;
  const int64_t toSize = to1 - to0, fromSize = from1 - from0;
  if (toSize <= 0 || fromSize <= 0) return axis;
  int64_t lo = std::max<int64_t>(to0, 0), hi = std::min<int64_t>(to1, toLimit);
  if (toSize == fromSize) {
    const int64_t offset = from0 - to0;
    lo = std::max(lo, -offset);
    hi = std::min(hi, fromLimit - offset);
    if (lo < hi) {
      axis.first = lo;
      axis.count = static_cast<int>(hi - lo);
      axis.sourceFirst = lo + offset;
    }
    return axis;
  }
  // Scaled boxes come from int rectangles, narrower than 2^32, so the product
  // below stays within 64 bits.
  if (toSize >= kIntSpan || fromSize >= kIntSpan) return axis;
  for (int64_t d = lo; d < hi; ++d) {
    const uint64_t step = static_cast<uint64_t>(d - to0) * static_cast<uint64_t>(fromSize);
    const int64_t s = from0 + static_cast<int64_t>(step / static_cast<uint64_t>(toSize));
    if (s < 0) continue;
    if (s >= fromLimit) break;
    if (axis.sourceOf.empty()) axis.first = d;
    axis.sourceOf.push_back(static_cast<int32_t>(s));
  }
  axis.count = static_cast<int>(axis.sourceOf.size());
  return axis;
}

struct Contiguous {
  size_t first;
  size_t operator()(int i) const { return first + static_cast<size_t>(i); }
};
struct Mapped {
  const int32_t* source;
  size_t operator()(int i) const { return static_cast<size_t>(source[i]); }
};

// Turns source pixels into the destination's stored values; what it does is
// decided once per operation.
class Converter {
 public:
  Converter(const Surface& source, const Surface& destination) : from_(source.GetPixelFormat()) {
    const PixelFormat to = destination.GetPixelFormat();
    if (IsPaletted(from_)) {
      if (from_ == to && std::ranges::equal(source.Palette(), destination.Palette())) return;
      const size_t entries = size_t{1} << (from_ == pf1bit ? 1 : 8);
      const auto palette = source.Palette();
      table_.resize(entries);
      for (size_t i = 0; i < entries; ++i)
        table_[i] = StoredOfColor(to, destination.Palette(), i < palette.size() ? palette[i] : clBlack);
      map_ = Map::kTable;
    } else if (IsPaletted(to)) {
      nearest_.emplace(destination.Palette());
      map_ = Map::kNearest;
    } else if (from_ == pf16bit && to != pf16bit) {
      map_ = Map::kWiden565;
    } else if (from_ != pf16bit && to == pf16bit) {
      map_ = Map::kTo565;
    }
  }

  bool Identity() const { return map_ == Map::kIdentity; }

  template <class Cols>
  void Fetch(const uint8_t* row, Cols cols, int n, uint32_t* out) {
    WithFormat(from_, [&](auto f) { FetchFrom<decltype(f)::value>(row, cols, n, out); });
  }

 private:
  enum class Map { kIdentity, kTable, kWiden565, kTo565, kNearest };

  template <PixelFormat F, class Cols, class Fn>
  static void Loop(const uint8_t* row, Cols cols, int n, uint32_t* out, Fn map) {
    for (int i = 0; i < n; ++i) out[i] = map(Load<F>(row, cols(i)));
  }

  template <PixelFormat F, class Cols>
  void FetchFrom(const uint8_t* row, Cols cols, int n, uint32_t* out) {
    switch (map_) {
      case Map::kIdentity:
        return Loop<F>(row, cols, n, out, [](uint32_t v) { return v; });
      case Map::kTable:
        // Paletted sources only; the table covers every index.
        if constexpr (F == pf1bit || F == pf8bit) {
          const uint32_t* table = table_.data();
          Loop<F>(row, cols, n, out, [table](uint32_t v) { return table[v]; });
        }
        return;
      case Map::kWiden565:
        return Loop<F>(row, cols, n, out, [](uint32_t v) { return Widen565(v); });
      case Map::kTo565:
        return Loop<F>(row, cols, n, out, [](uint32_t v) { return uint32_t{BgrTo565(v)}; });
      case Map::kNearest:
        if constexpr (F == pf16bit) {
          Loop<F>(row, cols, n, out,
                  [this](uint32_t v) { return (*nearest_)(ColorFrom565(static_cast<uint16_t>(v))); });
        } else if constexpr (F == pf24bit || F == pfDevice) {
          Loop<F>(row, cols, n, out, [this](uint32_t v) { return (*nearest_)(SwapRedBlue(v)); });
        }
        return;
    }
  }

  PixelFormat from_;
  Map map_ = Map::kIdentity;
  std::vector<uint32_t> table_;
  std::optional<NearestIndex> nearest_;
};

template <PixelFormat F, class Op>
void Combine(uint8_t* row, size_t x0, int n, const uint32_t* values, Op op) {
  for (int i = 0; i < n; ++i) {
    const size_t x = x0 + static_cast<size_t>(i);
    Store<F>(row, x, op(Load<F>(row, x), values ? values[i] : 0) & kValueMask<F>);
  }
}

// Writes n stored values from x0 on, combined through the copy mode;
// cmDstInvert reads no values.
template <PixelFormat F>
void StoreRun(uint8_t* row, size_t x0, int n, const uint32_t* values, CopyMode mode) {
  switch (mode) {
    case cmSrcCopy:
      for (int i = 0; i < n; ++i) Store<F>(row, x0 + static_cast<size_t>(i), values[i]);
      return;
    case cmSrcAnd:
      return Combine<F>(row, x0, n, values, [](uint32_t d, uint32_t s) { return d & s; });
    case cmSrcPaint:
      return Combine<F>(row, x0, n, values, [](uint32_t d, uint32_t s) { return d | s; });
    case cmNotSrcCopy:
      return Combine<F>(row, x0, n, values, [](uint32_t, uint32_t s) { return ~s; });
    case cmDstInvert:
      return Combine<F>(row, x0, n, nullptr, [](uint32_t d, uint32_t) { return ~d; });
  }
}

void StoreRunAs(PixelFormat format, uint8_t* row, size_t x0, int n, const uint32_t* values, CopyMode mode) {
  WithFormat(format, [&](auto f) { StoreRun<decltype(f)::value>(row, x0, n, values, mode); });
}

struct Clipped {
  int64_t left = 0, top = 0;
  int width = 0, height = 0;
};
Clipped ClipTo(const Surface& surface, Box box) {
  const int64_t left = std::max<int64_t>(box.left, 0), top = std::max<int64_t>(box.top, 0);
  const int64_t right = std::min<int64_t>(box.right, surface.Width());
  const int64_t bottom = std::min<int64_t>(box.bottom, surface.Height());
  if (left >= right || top >= bottom) return {};
  return {left, top, static_cast<int>(right - left), static_cast<int>(bottom - top)};
}

uint8_t* RowOf(Surface& surface, int64_t y) { return surface.ScanLine(static_cast<int>(y)).data(); }
const uint8_t* RowOf(const Surface& surface, size_t y) {
  return surface.ScanLine(static_cast<int>(y)).data();
}

void Invert(Surface& destination, Box box) {
  const Clipped c = ClipTo(destination, box);
  for (int i = 0; i < c.height; ++i)
    StoreRunAs(destination.GetPixelFormat(), RowOf(destination, c.top + i), static_cast<size_t>(c.left),
               c.width, nullptr, cmDstInvert);
}

// The generic way, which every pair of formats can take: each row's source
// pixels are converted into a line of stored values, then combined into the
// destination.
void CopyThroughLine(Surface& destination, const Axis& ax, const Axis& ay, const Surface& source,
                     CopyMode mode) {
  Converter converter(source, destination);
  const PixelFormat format = destination.GetPixelFormat();
  std::vector<uint32_t> line(static_cast<size_t>(ax.count));
  for (int i = 0; i < ay.count; ++i) {
    const uint8_t* from = RowOf(source, ay.Source(i));
    if (ax.Scaled())
      converter.Fetch(from, Mapped{ax.sourceOf.data()}, ax.count, line.data());
    else
      converter.Fetch(from, Contiguous{static_cast<size_t>(ax.sourceFirst)}, ax.count, line.data());
    StoreRunAs(format, RowOf(destination, ay.first + i), static_cast<size_t>(ax.first), ax.count, line.data(),
               mode);
  }
}

// A source stored value as the destination's, between two true-colour
// formats, or between equal formats that need no conversion.
template <PixelFormat From, PixelFormat To>
constexpr uint32_t Convert(uint32_t v) {
  if constexpr (From == To || (From != pf16bit && To != pf16bit)) {
    return v;
  } else if constexpr (From == pf16bit) {
    return Widen565(v);
  } else {
    return BgrTo565(v);
  }
}

template <CopyMode M>
constexpr uint32_t Apply(uint32_t d, uint32_t s) {
  if constexpr (M == cmSrcAnd) {
    return d & s;
  } else if constexpr (M == cmSrcPaint) {
    return d | s;
  } else {
    return ~s;
  }
}

// The per-pixel steps are always inlined, so that each version of the rows
// below gets them compiled for its own processor.
template <PixelFormat From, PixelFormat To, CopyMode M>
[[gnu::always_inline]] inline void CombineValue(uint8_t* into, size_t x, uint32_t stored) {
  const uint32_t s = Convert<From, To>(stored);
  if constexpr (M == cmSrcCopy)
    Store<To>(into, x, s);
  else
    Store<To>(into, x, Apply<M>(Load<To>(into, x), s) & kValueMask<To>);
}

template <PixelFormat From, PixelFormat To, CopyMode M>
[[gnu::always_inline]] inline void CombinePixel(uint8_t* into, size_t x, const uint8_t* from, size_t sourceX) {
  CombineValue<From, To, M>(into, x, Load<From>(from, sourceX));
}

// One row of a direct copy: each pixel is loaded, converted and combined in
// one step, with formats and mode fixed at compile time, so that the
// compiler can turn the loop into vector code (the file is built at -O3).
template <PixelFormat From, PixelFormat To, CopyMode M, class Cols>
[[gnu::always_inline]] inline void CombineRow(uint8_t* into, size_t x0, const uint8_t* from, Cols cols, int n) {
  int i = 0;
  if constexpr (From == pf24bit && std::is_same_v<Cols, Contiguous> && std::endian::native == std::endian::little) {
    // Each 24-bit pixel before the run's last read as four bytes, the next
    // pixel's first byte masked off: one load instead of three.
    for (; i + 1 < n; ++i) {
      uint32_t v;
      std::memcpy(&v, from + 3 * cols(i), 4);
      CombineValue<From, To, M>(into, x0 + static_cast<size_t>(i), v & 0xFFFFFF);
    }
  }
  for (; i < n; ++i) CombinePixel<From, To, M>(into, x0 + static_cast<size_t>(i), from, cols(i));
}

#if QUENLOW_AVX2
// Hand-written kernels for the copies every frame makes, where the
// compiler's vector code falls short of a plain memcpy by far. The route test
// holds them to the generic way's pixels.

// The composed 5-6-5 frame onto the window's 32-bit picture, which every
// frame copies: sixteen pixels at a time, in 16-bit lanes (blue and green in
// one, red in the other, each widened as Widen565 does), then interleaved
// into pixels. Returns how many pixels it widened, a multiple of sixteen.
__attribute__((target("avx2"))) size_t Widen565Avx2(uint8_t* into, const uint8_t* from, size_t n) {
  const __m256i low5 = _mm256_set1_epi16(0xF8), top3 = _mm256_set1_epi16(0x7);
  const __m256i green = _mm256_set1_epi16(static_cast<int16_t>(0xFC00)), greenTop = _mm256_set1_epi16(0x300);
  size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    // 64-bit quarters reordered so that each 128-bit half interleaves into
    // eight pixels in order.
    const __m256i v =
        _mm256_permute4x64_epi64(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + 2 * i)), 0xD8);
    const __m256i blue8 =
        _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(v, 3), low5), _mm256_and_si256(_mm256_srli_epi16(v, 2), top3));
    const __m256i green8 = _mm256_or_si256(_mm256_and_si256(_mm256_slli_epi16(v, 5), green),
                                           _mm256_and_si256(_mm256_srli_epi16(v, 1), greenTop));
    const __m256i blueGreen = _mm256_or_si256(blue8, green8);
    const __m256i red = _mm256_or_si256(_mm256_and_si256(_mm256_srli_epi16(v, 8), low5), _mm256_srli_epi16(v, 13));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + 4 * i), _mm256_unpacklo_epi16(blueGreen, red));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + 4 * i + 32), _mm256_unpackhi_epi16(blueGreen, red));
  }
  return i;
}

// Eight 24-bit pixels from `at` spread into 32-bit lanes, each three bytes
// into four with the fourth zero. Reads 28 bytes, two past the eighth pixel.
__attribute__((target("avx2"))) inline __m256i SpreadEight(const uint8_t* at) {
  const __m256i spread = _mm256_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1,  //
                                          0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
  const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 12));
  return _mm256_shuffle_epi8(_mm256_inserti128_si256(_mm256_castsi128_si256(low), high, 1), spread);
}

// 24-bit pixels onto the window's 32-bit picture (the message window as each
// character shows it), eight at a time; stops where fewer than ten are left.
// Returns how many pixels it copied.
__attribute__((target("avx2"))) size_t Widen888Avx2(uint8_t* into, const uint8_t* from, size_t n) {
  size_t i = 0;
  for (; i + 10 <= n; i += 8)
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + 4 * i), SpreadEight(from + 3 * i));
  return i;
}

// Eight spread pixels narrowed to 5-6-5 as BgrTo565 does, in 32-bit lanes.
__attribute__((target("avx2"))) inline __m256i NarrowEight(__m256i bgr) {
  const __m256i five = _mm256_set1_epi32(31), six = _mm256_set1_epi32(63);
  const __m256i red = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(bgr, 19), five), 11);
  const __m256i green = _mm256_slli_epi32(_mm256_and_si256(_mm256_srli_epi32(bgr, 10), six), 5);
  const __m256i blue = _mm256_and_si256(_mm256_srli_epi32(bgr, 3), five);
  return _mm256_or_si256(_mm256_or_si256(red, green), blue);
}

// 24-bit pixels into 5-6-5 words (a 24-bit picture composed into the 16-bit
// frame), sixteen at a time; stops where fewer than eighteen are left.
// Returns how many pixels it copied.
__attribute__((target("avx2"))) size_t Narrow888To565Avx2(uint8_t* into, const uint8_t* from, size_t n) {
  size_t i = 0;
  for (; i + 18 <= n; i += 16) {
    // Packing works within each 128-bit half; the quarters are put in order
    // after it.
    const __m256i words =
        _mm256_packus_epi32(NarrowEight(SpreadEight(from + 3 * i)), NarrowEight(SpreadEight(from + 3 * i + 24)));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(into + 2 * i), _mm256_permute4x64_epi64(words, 0xD8));
  }
  return i;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

using RowKernel = size_t (*)(uint8_t* into, const uint8_t* from, size_t n);
// The kernel of a copy that has one: plain copies of the formats above.
template <PixelFormat From, PixelFormat To, CopyMode M>
constexpr RowKernel Avx2Kernel() {
  if constexpr (M != cmSrcCopy) {
    return nullptr;
  } else if constexpr (From == pf16bit && To == pfDevice) {
    return Widen565Avx2;
  } else if constexpr (From == pf24bit && To == pfDevice) {
    return Widen888Avx2;
  } else if constexpr (From == pf24bit && To == pf16bit) {
    return Narrow888To565Avx2;
  } else {
    return nullptr;
  }
}
#endif

// The rows of a copy, in a second version for processors with AVX2, chosen
// when the program loads.
template <PixelFormat From, PixelFormat To, CopyMode M>
QUENLOW_ROW_LOOP void CombineRows(Surface& destination, const Axis& ax, const Axis& ay, const Surface& source) {
  const size_t x0 = static_cast<size_t>(ax.first);
  const size_t intoStride = static_cast<size_t>(destination.Stride());
  const size_t fromStride = static_cast<size_t>(source.Stride());
  uint8_t* into = RowOf(destination, ay.first);
  const uint8_t* fromTop = RowOf(source, size_t{0});
  if (ax.Scaled()) {
    for (int i = 0; i < ay.count; ++i, into += intoStride)
      CombineRow<From, To, M>(into, x0, fromTop + ay.Source(i) * fromStride, Mapped{ax.sourceOf.data()},
                              ax.count);
    return;
  }
  const size_t sourceX = static_cast<size_t>(ax.sourceFirst);
  if (ax.count == 1) {
    // A column one pixel wide (blinds and interleaved columns): the pixel
    // alone, without the set-up of a vector loop on every row.
    for (int i = 0; i < ay.count; ++i, into += intoStride)
      CombinePixel<From, To, M>(into, x0, fromTop + ay.Source(i) * fromStride, sourceX);
    return;
  }
#if QUENLOW_AVX2
  if constexpr (constexpr RowKernel kernel = Avx2Kernel<From, To, M>(); kernel != nullptr) {
    if (HasAvx2()) {
      const size_t count = static_cast<size_t>(ax.count);
      for (int i = 0; i < ay.count; ++i, into += intoStride) {
        const uint8_t* from = fromTop + ay.Source(i) * fromStride;
        const size_t done = kernel(into + static_cast<size_t>(BytesPerPixel(To)) * x0,
                                   from + static_cast<size_t>(BytesPerPixel(From)) * sourceX, count);
        CombineRow<From, To, M>(into, x0 + done, from, Contiguous{sourceX + done}, static_cast<int>(count - done));
      }
      return;
    }
  }
#endif
  for (int i = 0; i < ay.count; ++i, into += intoStride)
    CombineRow<From, To, M>(into, x0, fromTop + ay.Source(i) * fromStride, Contiguous{sourceX}, ax.count);
}

// The copy modes that read the source; cmDstInvert never comes here.
template <class Fn>
void WithSourceMode(CopyMode mode, Fn&& fn) {
  WithConstant<cmSrcAnd, cmSrcPaint, cmNotSrcCopy, cmSrcCopy>(mode, std::forward<Fn>(fn));
}

// The true-colour formats convert to each other pixel by pixel; a paletted
// source or destination needs its palette.
template <class Fn>
void WithTrueColor(PixelFormat format, Fn&& fn) {
  WithConstant<pf16bit, pf24bit, pfDevice>(format, std::forward<Fn>(fn));
}

void CopyDirect(Surface& destination, const Axis& ax, const Axis& ay, const Surface& source, CopyMode mode,
                bool sameStored) {
  const PixelFormat from = source.GetPixelFormat(), to = destination.GetPixelFormat();
  if (sameStored && mode == cmSrcCopy && !ax.Scaled() && from != pf1bit) {
    const size_t bytes = static_cast<size_t>(BytesPerPixel(to));
    for (int i = 0; i < ay.count; ++i)
      std::memcpy(RowOf(destination, ay.first + i) + static_cast<size_t>(ax.first) * bytes,
                  RowOf(source, ay.Source(i)) + static_cast<size_t>(ax.sourceFirst) * bytes,
                  static_cast<size_t>(ax.count) * bytes);
    return;
  }
  WithSourceMode(mode, [&](auto m) {
    if (sameStored) {
      WithFormat(to, [&](auto f) { CombineRows<decltype(f)::value, decltype(f)::value, decltype(m)::value>(destination, ax, ay, source); });
      return;
    }
    WithTrueColor(from, [&](auto f) {
      WithTrueColor(to, [&](auto t) { CombineRows<decltype(f)::value, decltype(t)::value, decltype(m)::value>(destination, ax, ay, source); });
    });
  });
}

// Source stored values the destination takes as they are.
bool SameStored(const Surface& source, const Surface& destination) {
  return source.GetPixelFormat() == destination.GetPixelFormat() &&
         std::ranges::equal(source.Palette(), destination.Palette());
}
bool CopiesDirectly(const Surface& source, const Surface& destination, Route route) {
  return route == Route::kFastest && (SameStored(source, destination) || (!IsPaletted(source.GetPixelFormat()) &&
                                                                         !IsPaletted(destination.GetPixelFormat())));
}

void CopyAxes(Surface& destination, const Axis& ax, const Axis& ay, const Surface& source, CopyMode mode,
              Route route) {
  if (CopiesDirectly(source, destination, route))
    return CopyDirect(destination, ax, ay, source, mode, SameStored(source, destination));
  CopyThroughLine(destination, ax, ay, source, mode);
}

// Calls run(row, first, end) for each run [first, end) of opaque pixels in
// each row of the axes.
template <class Run>
void ForEachOpaqueRun(const Axis& ax, const Axis& ay, size_t width, const std::vector<bool>& transparent,
                      Run run) {
  for (int row = 0; row < ay.count; ++row) {
    const size_t rowStart = ay.Source(row) * width;
    auto opaque = [&](int i) {
      const size_t at = rowStart + ax.Source(i);
      return at < transparent.size() && !transparent[at];
    };
    for (int i = 0; i < ax.count;) {
      if (!opaque(i)) {
        ++i;
        continue;
      }
      int end = i + 1;
      while (end < ax.count && opaque(end)) ++end;
      run(row, i, end);
      i = end;
    }
  }
}

template <PixelFormat F>
void StorePatternRun(uint8_t* row, size_t x0, int n, const std::array<uint32_t, 8>& values) {
  for (int i = 0; i < n; ++i) {
    const size_t x = x0 + static_cast<size_t>(i);
    Store<F>(row, x, values[x & 7]);
  }
}

void StorePatternRunAs(PixelFormat format, uint8_t* row, size_t x0, int n,
                       const std::array<uint32_t, 8>& values) {
  WithFormat(format, [&](auto f) { StorePatternRun<decltype(f)::value>(row, x0, n, values); });
}

using Tile = std::array<std::array<uint32_t, 8>, 8>;

void FillTile(Surface& destination, Box box, const Tile& tile) {
  const Clipped c = ClipTo(destination, box);
  const PixelFormat format = destination.GetPixelFormat();
  const size_t bytes = static_cast<size_t>(BytesPerPixel(format));
  const size_t x0 = static_cast<size_t>(c.left);
  for (int i = 0; i < c.height; ++i) {
    const int64_t y = c.top + i;
    uint8_t* row = RowOf(destination, y);
    if (i >= 8 && format != pf1bit) {
      // The tile repeats every eight rows.
      std::memcpy(row + x0 * bytes, RowOf(destination, y - 8) + x0 * bytes,
                  static_cast<size_t>(c.width) * bytes);
    } else {
      StorePatternRunAs(format, row, x0, c.width, tile[static_cast<size_t>(y & 7)]);
    }
  }
}

}  // namespace

void Blit(Surface& destination, Box to, const Surface& source, Box from, CopyMode mode, Route route) {
  if (mode == cmDstInvert) return Invert(destination, to);
  const Axis ax = MapAxis(to.left, to.right, from.left, from.right, destination.Width(), source.Width());
  if (ax.count == 0) return;
  const Axis ay = MapAxis(to.top, to.bottom, from.top, from.bottom, destination.Height(), source.Height());
  if (ay.count == 0) return;
  if (&source == &destination) {
    // Rows must not be read after they were written.
    const Surface copy = source;
    return CopyAxes(destination, ax, ay, copy, mode, route);
  }
  CopyAxes(destination, ax, ay, source, mode, route);
}

void BlitMasked(Surface& destination, int64_t x, int64_t y, const Surface& source,
                const std::vector<bool>& transparent, Route route) {
  const Box to = BoxAt(x, y, source);
  const Box from = BoxAt(0, 0, source);
  const Axis ax = MapAxis(to.left, to.right, from.left, from.right, destination.Width(), source.Width());
  const Axis ay = MapAxis(to.top, to.bottom, from.top, from.bottom, destination.Height(), source.Height());
  if (ax.count == 0 || ay.count == 0) return;
  const size_t width = static_cast<size_t>(source.Width());
  if (CopiesDirectly(source, destination, route)) {
    const bool sameStored = SameStored(source, destination);
    ForEachOpaqueRun(ax, ay, width, transparent, [&](int row, int first, int end) {
      const Axis runX{.first = ax.first + first, .count = end - first, .sourceFirst = ax.sourceFirst + first, .sourceOf = {}};
      const Axis runY{.first = ay.first + row, .count = 1, .sourceFirst = ay.sourceFirst + row, .sourceOf = {}};
      CopyDirect(destination, runX, runY, source, cmSrcCopy, sameStored);
    });
    return;
  }
  Converter converter(source, destination);
  std::vector<uint32_t> line(static_cast<size_t>(ax.count));
  ForEachOpaqueRun(ax, ay, width, transparent, [&](int row, int first, int end) {
    converter.Fetch(RowOf(source, ay.Source(row)), Contiguous{ax.Source(first)}, end - first, line.data());
    StoreRunAs(destination.GetPixelFormat(), RowOf(destination, ay.first + row),
               static_cast<size_t>(ax.first + first), end - first, line.data(), cmSrcCopy);
  });
}

void FillColor(Surface& destination, Box box, TColor color) {
  Tile tile;
  const uint32_t value = StoredOfColor(destination.GetPixelFormat(), destination.Palette(), color);
  for (auto& row : tile) row.fill(value);
  FillTile(destination, box, tile);
}

void FillPattern(Surface& destination, Box box, const Surface& pattern) {
  Tile tile;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      tile[static_cast<size_t>(y)][static_cast<size_t>(x)] =
          StoredOfColor(destination.GetPixelFormat(), destination.Palette(), pattern.Pixel(x, y));
  FillTile(destination, box, tile);
}

}  // namespace render::raster

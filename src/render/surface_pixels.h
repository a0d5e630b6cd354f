// The pixel memory of surfaces. Pictures, transition work surfaces and the
// window's shading are made and freed again and again at a few sizes; a
// large buffer a surface frees is kept for the next surface of the same byte
// size, so that its pages need not be handed out and zeroed by the system
// anew. What is kept stays under a small cap, the oldest let go first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace render {

// Smaller buffers the heap keeps and hands out again by itself.
constexpr size_t kKeptPixelsMinBytes = size_t{128} * 1024;
// A transition's work surfaces, a picture and the window's shading fit; more
// kept brings back no more of them.
constexpr size_t kKeptPixelsCapBytes = size_t{4} * 1024 * 1024;

// A buffer of exactly `bytes` (kept or new) and its return: kept when it is
// large enough and fits under the cap.
void* TakePixelBuffer(size_t bytes);
void GivePixelBuffer(void* buffer, size_t bytes);

// The bytes kept now; and letting all of them go.
size_t KeptPixelBytes();
void ReleaseKeptPixels();

template <class T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <class U>
  explicit PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(size_t count) { return static_cast<T*>(TakePixelBuffer(count * sizeof(T))); }
  void deallocate(T* buffer, size_t count) { GivePixelBuffer(buffer, count * sizeof(T)); }
  bool operator==(const PixelAllocator&) const = default;
};

using PixelBytes = std::vector<uint8_t, PixelAllocator<uint8_t>>;

}  // namespace render

#include "render/surface_pixels.h"

#include <algorithm>
#include <deque>
#include <iterator>
#include <mutex>
#include <new>
#include <utility>

namespace render {

namespace {

struct KeptBuffer {
  size_t bytes;
  void* buffer;
};

class KeptBuffers {
 public:
  void* Take(size_t bytes) {
    const std::scoped_lock lock(mutex_);
    const auto it =
        std::find_if(kept_.rbegin(), kept_.rend(), [bytes](const KeptBuffer& k) { return k.bytes == bytes; });
    if (it == kept_.rend()) return nullptr;
    void* buffer = it->buffer;
    total_ -= bytes;
    kept_.erase(std::next(it).base());
    return buffer;
  }

  // The buffers let go to make room, for the caller to free outside the lock.
  std::deque<KeptBuffer> Keep(void* buffer, size_t bytes) {
    const std::scoped_lock lock(mutex_);
    std::deque<KeptBuffer> dropped;
    while (total_ + bytes > kKeptPixelsCapBytes) {
      dropped.push_back(kept_.front());
      total_ -= kept_.front().bytes;
      kept_.pop_front();
    }
    kept_.push_back({bytes, buffer});
    total_ += bytes;
    return dropped;
  }

  std::deque<KeptBuffer> TakeAll() {
    const std::scoped_lock lock(mutex_);
    total_ = 0;
    return std::exchange(kept_, {});
  }

  size_t Total() {
    const std::scoped_lock lock(mutex_);
    return total_;
  }

 private:
  std::mutex mutex_;
  std::deque<KeptBuffer> kept_;  // oldest first
  size_t total_ = 0;
};

// Never destroyed: a surface may be freed after every static is gone.
KeptBuffers& Kept() {
  static auto* const kept = new KeptBuffers;
  return *kept;
}

bool Keepable(size_t bytes) { return bytes >= kKeptPixelsMinBytes && bytes <= kKeptPixelsCapBytes; }

void Free(const std::deque<KeptBuffer>& buffers) {
  for (const KeptBuffer& k : buffers) ::operator delete(k.buffer);
}

}  // namespace

void* TakePixelBuffer(size_t bytes) {
  if (Keepable(bytes))
    if (void* buffer = Kept().Take(bytes)) return buffer;
  return ::operator new(bytes);
}

void GivePixelBuffer(void* buffer, size_t bytes) {
  if (Keepable(bytes))
    Free(Kept().Keep(buffer, bytes));
  else
    ::operator delete(buffer);
}

size_t KeptPixelBytes() { return Kept().Total(); }

void ReleaseKeptPixels() { Free(Kept().TakeAll()); }

}  // namespace render

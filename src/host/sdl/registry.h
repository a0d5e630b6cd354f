// The live windows or players of the SDL platform. The engine owns them and
// may free them before or after the platform: each one leaves the registry
// when freed, and when the platform shuts down first it detaches every one,
// which lets go of its SDL resources while SDL is still running.
#pragma once

#include <algorithm>
#include <vector>

namespace host::sdl {

template <class T>
class Registry {
 public:
  void Add(T* item) { items_.push_back(item); }
  void Remove(T* item) { std::erase(items_, item); }
  const std::vector<T*>& Items() const { return items_; }
  void DetachAll() {
    std::vector<T*> items;
    items.swap(items_);
    for (T* item : items) item->Detach();
  }

 private:
  std::vector<T*> items_;
};

}  // namespace host::sdl

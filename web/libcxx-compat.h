// What emscripten 3.1.6's libc++ (LLVM 14) lacks of C++20 and the engine
// uses, included before every source of the browser build, so that the
// engine's sources stay as they are.
#pragma once

#ifdef __cplusplus
#include <algorithm>
#include <functional>
#include <iterator>
#include <type_traits>
#include <version>

namespace std {

#ifndef __cpp_lib_bit_cast
template <class To, class From>
  requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>)
constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

namespace ranges {

struct quenlow_equal_fn {
  template <class A, class B>
  constexpr bool operator()(A&& a, B&& b) const {
    return std::equal(std::begin(a), std::end(a), std::begin(b), std::end(b));
  }
};
inline constexpr quenlow_equal_fn equal{};

struct quenlow_find_fn {
  template <class R, class T, class Projection = std::identity>
  constexpr auto operator()(R&& range, const T& value, Projection projection = {}) const {
    auto it = std::begin(range);
    for (; it != std::end(range); ++it)
      if (std::invoke(projection, *it) == value) break;
    return it;
  }
};
inline constexpr quenlow_find_fn find{};

}  // namespace ranges
}  // namespace std
#endif

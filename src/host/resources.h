// The program's own art, embedded at build time as BMP files. Defined in
// quenlow_resources (resources/resource_table.cpp), the library that holds
// the art: the platform itself does without it, so that the art's generator
// can draw with the platform's surfaces.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace host {

// The BMP bytes of a named resource ("DIZA", "TEXT_BG", ...); empty when there
// is none of that name.
std::span<const uint8_t> FindResourceBitmap(std::string_view name);

}  // namespace host

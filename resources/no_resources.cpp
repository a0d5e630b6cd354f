// For the art generator, which draws the resources and so cannot have them yet.
#include "platform/resources.h"

namespace platform {

std::span<const uint8_t> FindResourceBitmap(std::string_view) { return {}; }

}  // namespace platform

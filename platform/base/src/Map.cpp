// The string hash of the maps; its formula is part of the documented iteration order.
#include <base/Map.h>

namespace vx::detail {

UINT HashString(const char* text) {
  UINT h = 0;
  if (!text) return h;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) h = (h << 5) + h + *p;
  return h;
}

}  // namespace vx::detail

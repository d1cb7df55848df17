// The cursor resources of the editing library.
#pragma once

#include <span>

namespace vx {
struct ResourceEntry;
}

std::span<const vx::ResourceEntry> StrakelCursorResources();

// The cursor resources of the editing library.
#pragma once

#include <base/WinTypes.h>
#include <gdi/GdiTypes.h>

#include <span>

namespace vx {
struct ResourceEntry;
}

std::span<const vx::ResourceEntry> StrakelCursorResources();
/// A cursor of the library's resources.
HCURSOR LoadStrakelCursor(UINT nId);

// The typed resources of the layer, part, navigator and help panes (toolbars, images, icons,
// context menus), registered with the library's resource module.
#pragma once

#include <base/ResourceModule.h>

#include <span>

std::span<const vx::ResourceEntry> PaneResources();

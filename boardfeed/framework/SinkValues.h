// The values the readers pass the import sink where their formats leave them out.
#pragma once

#include <base/WinTypes.h>

/// A width of 0 draws 0.001 inch wide.
constexpr LONG kDefaultWidth = 100;
/// The drill layer the board's holes go to.
constexpr int kDrillLayer = 1;
/// Exposure 1 adds a custom-pad primitive.
constexpr int kAdd = 1;

// The board's units and the values the model reserves, in one place for every library.
// Board coordinates are 32-bit integers in 1/100000 inch.
#pragma once

#include <base/WinTypes.h>

/// Marks a pen-up in point lists and an absent value (a position or bound not set).
constexpr LONG BOARD_UNSET = static_cast<LONG>(0x80000001);
/// The extent before anything is united into it: every real rectangle widens it.
constexpr RECT BOARD_EMPTY_EXTENT = {0x7FFFFFFF, 0x7FFFFFFF, BOARD_UNSET, BOARD_UNSET};

constexpr double UNITS_PER_INCH = 100000.0;
constexpr double UNITS_PER_MM = 3937.0078740157;
constexpr double UNITS_PER_MIL = 100.0;
constexpr double MM_PER_INCH = 25.4;

/// Pi to the precision of a double, for drawing and geometry. (IMath::PI is the system's own
/// shorter constant, kept where results must stay those of its formulas.)
constexpr double PI_DOUBLE = 3.14159265358979323846;

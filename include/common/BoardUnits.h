// The board's units and the values the model reserves, in one place for every library.
// Board coordinates are 32-bit integers in 1/100000 inch.
#pragma once

#include <base/WinTypes.h>

/// Marks a pen-up in point lists and an absent value (a position or bound not set).
constexpr LONG BOARD_UNSET = static_cast<LONG>(0x80000001);
/// The extent before anything is united into it: every real rectangle widens it.
constexpr RECT BOARD_EMPTY_EXTENT = {0x7FFFFFFF, 0x7FFFFFFF, BOARD_UNSET, BOARD_UNSET};

/// The display units by number, as the unit arguments take them.
constexpr UINT kUnitInch = 0;
constexpr UINT kUnitMm = 1;
constexpr UINT kUnitMil = 2;

constexpr double UNITS_PER_INCH = 100000.0;
constexpr double UNITS_PER_MM = 3937.0078740157;
constexpr double UNITS_PER_MIL = 100.0;
constexpr double MM_PER_INCH = 25.4;
/// One board unit in inches, millimetres and microns, a tenth of a mil (a file unit of some
/// formats) in millimetres, and a micron in board units.
constexpr double INCH_PER_UNIT = 1.0 / UNITS_PER_INCH;
constexpr double MM_PER_UNIT = MM_PER_INCH / UNITS_PER_INCH;
constexpr double MICRONS_PER_UNIT = 1000.0 * MM_PER_INCH / UNITS_PER_INCH;
constexpr double MM_PER_TENTH_MIL = 10.0 * MM_PER_INCH / UNITS_PER_INCH;
constexpr double UNITS_PER_MICRON = UNITS_PER_MM / 1000.0;
// The products of these factors are stored and written: each must stay the very double of the
// decimal it stands for.
static_assert(INCH_PER_UNIT == 0.00001 && MM_PER_UNIT == 0.000254 && MICRONS_PER_UNIT == 0.254 &&
              MM_PER_TENTH_MIL == 0.00254 && UNITS_PER_MICRON == 3.9370078740157);

/// Pi to the precision of a double, for drawing and geometry. (IMath::PI is the system's own
/// shorter constant, kept where results must stay those of its formulas.)
constexpr double PI_DOUBLE = 3.14159265358979323846;

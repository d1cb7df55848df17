// The budget of one imported file: the features, copies and outline points one file may bring
// into the board, the same figure for every reader. A reader counts every expansion it makes
// (step and repeat, arcs turned into points, repeated patterns) against it before sending
// anything, so that a few bytes asking for millions of copies end in one clear remark instead
// of exhausting memory.
#pragma once

#include <cstddef>
#include <cstdint>

/// Items one file may bring: far above any real layer, low enough that what the board keeps for
/// them (about a hundred bytes a feature) stays well within memory.
constexpr size_t kInputBudget = 8'000'000;

/// What a part, a pin or a net of a CAD design costs the budget, in features: each is a record
/// with its name and its places in the part and net lists, several features' worth of memory.
/// A few lines of a design that place one shape of many pins many times thus end at the budget
/// like the photoplot that asks for millions of flashes.
constexpr size_t kRecordItems = 4;

/// a times b, or SIZE_MAX, which no budget grants, when the product leaves the range.
inline size_t BudgetProduct(size_t a, size_t b) {
  return b != 0 && a > SIZE_MAX / b ? SIZE_MAX : a * b;
}

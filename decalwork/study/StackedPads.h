// Pads stacked at one place in a selection count as one pin: of pads whose centres lie in each
// other the largest stays. A grid of the pad centres keeps the comparison near-linear.
#pragma once

#include <base/Array.h>

class IDCodeManager;
class IDraw;

/// Removes from the list every pad that a later or earlier, larger (on equal size: earlier) pad
/// stacks on; the survivors keep their order.
void DropStackedPads(CPtrArray* pPads, IDCodeManager* pDCodes, IDraw* pDraw);

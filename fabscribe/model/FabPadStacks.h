// The pad stacks of the export: one per distinct drilled or surface pad combination, with their
// apertures gathered into the model's merged table, and the free pads and vias that use them.
#pragma once

class CFabBoardData;

/// Fills the model's stack and free-pad lists; leaves every Top and Bottom pad's item data
/// holding its stack index, or -1.
void BuildFabPadStacks(CFabBoardData& data);

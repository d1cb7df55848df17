// The assistant-hole types that live probes of the board use: for the first Top and the first
// Bottom layer, the fixture probes of kind 3 that are not deleted; their type indexes into the
// probe database's assistant-hole row, ascending.
#pragma once

#include <vector>

class ILayerList;

constexpr int ASSIST_HOLE_KIND = 3;

std::vector<int> AssistHoleTypesInUse(ILayerList* pList, int nTypeCount);

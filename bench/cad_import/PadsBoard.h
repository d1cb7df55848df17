// The generated PADS ASCII board of the import benchmark.
#pragma once

#include <string>

/// Writes a board of nParts parts of 10 pins each, one decal and part type per 10 parts, nets of
/// four pins with 8 route points each (200,000 points for 10,000 parts) and a via on 4 of 5 nets
/// (20,000 for 10,000 parts).
void WritePadsBoard(long nParts, const std::string& path);

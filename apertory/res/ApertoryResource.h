// The aperture library's resource ids and its resource module: the string table in English,
// simplified and traditional Chinese, and the "D-code Editor" dialog template.
#pragma once

#include <base/Resource.h>
#include <base/String.h>

// Strings.
constexpr UINT IDS_SHAPE_ROUND = 1;
constexpr UINT IDS_SHAPE_RECT = 2;
constexpr UINT IDS_SHAPE_OBLONG = 3;
constexpr UINT IDS_SHAPE_ROUNDRECT = 4;
constexpr UINT IDS_SHAPE_DONUT = 5;
constexpr UINT IDS_SHAPE_UNKNOWN = 6;
constexpr UINT IDS_SHAPE_TARGET = 7;
constexpr UINT IDS_SHAPE_THERMAL = 8;
constexpr UINT IDS_SHAPE_OCTAGON = 9;
constexpr UINT IDS_SHAPE_HEXAGON = 10;
constexpr UINT IDS_SHAPE_TRIANGLE = 11;
constexpr UINT IDS_SHAPE_DIAMOND = 12;
constexpr UINT IDS_NAME = 13;
constexpr UINT IDS_DCODE_INVALID = 14;
constexpr UINT IDS_DCODE_EXISTS = 15;

/// The library's resources.
const CResourceModule& ApertoryResources();
/// String nId of the library's table in the calling thread's language.
CString ApertoryString(UINT nId);

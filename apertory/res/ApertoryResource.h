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

// The "D-code Editor" dialog and its controls.
constexpr UINT IDD_DCODE_EDITOR = 7000;
constexpr int IDC_DCODE_NUMBER = 7000;
constexpr int IDC_DCODE_SHAPE = 7001;
constexpr int IDC_DCODE_DIAMETER = 7002;
constexpr int IDC_DCODE_WIDTH = 7003;
constexpr int IDC_DCODE_HEIGHT = 7004;
constexpr int IDC_DCODE_ANGLE = 7005;
constexpr int IDC_DCODE_OUTER = 7006;
constexpr int IDC_DCODE_INNER = 7007;
constexpr int IDC_DCODE_CORNER = 7008;
constexpr int IDC_DCODE_LABEL_DIAMETER = 7009;
constexpr int IDC_DCODE_LABEL_WIDTH = 7010;
constexpr int IDC_DCODE_LABEL_HEIGHT = 7011;
constexpr int IDC_DCODE_LABEL_ANGLE = 7012;
constexpr int IDC_DCODE_LABEL_OUTER = 7013;
constexpr int IDC_DCODE_LABEL_INNER = 7014;
constexpr int IDC_DCODE_PREVIEW = 7015;
constexpr int IDC_DCODE_LABEL_CORNER = 7017;
constexpr int IDC_DCODE_DESCRIPTION = 7018;
constexpr int IDC_DCODE_CURRENT = 7019;
constexpr int IDC_DCODE_MULTILAYER = 7020;

/// The library's resources.
const CResourceModule& ApertoryResources();
/// String nId of the library's table in the calling thread's language.
CString ApertoryString(UINT nId);

// The line-to-pad library's resource ids: its strings, the "Line-pad Convert" dialog and its
// controls.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDS_LINE_PAD_CONVERT = 1;
constexpr UINT IDS_INITIALIZE = 2;
constexpr UINT IDS_CONVERTING = 3;
constexpr UINT IDS_CONVERTED_PADS = 4;
constexpr UINT IDS_SCAN_NET = 5;
constexpr UINT IDS_CONVERT_NET_TO_PAD = 6;
constexpr UINT IDS_DOWN_SIZE_DCODE = 7;
constexpr UINT IDS_CHECK_SHORT = 8;
constexpr UINT IDS_COPY_PAD = 9;
constexpr UINT IDS_SHAPE_ROUND = 10;
constexpr UINT IDS_SHAPE_RECTANGLE = 11;
constexpr UINT IDS_SHAPE_ROUND_RECTANGLE = 12;
constexpr UINT IDS_SHAPE_OBLONG = 13;

constexpr UINT IDD_PAD_SHAPE = 157;
constexpr UINT IDC_PAD_PREVIEW = 1058;
constexpr UINT IDC_PAD_WIDTH = 1059;
constexpr UINT IDC_PAD_HEIGHT = 1060;
constexpr UINT IDC_PAD_SHAPE = 1021;
constexpr UINT IDC_PAD_ANGLE = 1132;
constexpr UINT IDC_PAD_ANGLE_SPIN = 1134;
constexpr UINT IDC_CONVERT_TO_MACRO = 1188;
constexpr UINT IDC_REMOVE_DISCONTINUOUS = 6000;
constexpr UINT IDC_REMOVE_INNER = 6001;

const CResourceModule& TrackfoldResources();
/// One string of the table in the thread's language.
CString TrackfoldString(UINT nId);

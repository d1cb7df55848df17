// The resources of the report file dialogs (assistant holes checking, component outline, NAR
// compare, IDF, CAD XY, balance test and press-bar reports): their templates in the three
// languages, their control ids and the strings of the report writers.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

// Strings.
constexpr UINT IDS_REPORT_OUTPUT = 175;
constexpr UINT IDS_REPORT_NO_HEIGHT = 176;
constexpr UINT IDS_REPORT_NO_OUTLINE = 177;
constexpr UINT IDS_REPORT_HOLE_NO_SIZE = 178;
constexpr UINT IDS_REPORT_DXF_FILTER = 32300;
constexpr UINT IDS_REPORT_NAR_FILTER = 32301;
constexpr UINT IDS_REPORT_TEXT_FILTER = 32302;
constexpr UINT IDS_REPORT_IDF_FILTER = 32303;
constexpr UINT IDS_REPORT_CADXY_FILTER = 32304;
constexpr UINT IDS_REPORT_PRESS_FILTER = 32305;
constexpr UINT IDS_REPORT_DOING_OUTLINE = 32306;
constexpr UINT IDS_REPORT_DOING_ASSIST = 32307;

// The dialogs.
constexpr UINT IDD_ASSIST_HOLE_CHECK = 14010;
constexpr UINT IDD_PART_OUTLINE = 5002;
constexpr UINT IDD_NAR_MAP = 5001;
constexpr UINT IDD_OUTPUT_IDF = 5025;
constexpr UINT IDD_OUTPUT_CADXY = 5013;
constexpr UINT IDD_BALANCE_TEST = 5008;
constexpr UINT IDD_PRESS_BAR_REPORT = 5021;

// Shared by the two side drawings (assistant holes checking, component outline).
constexpr int IDC_SIDE_TOP = 10045;
constexpr int IDC_SIDE_TOP_PATH = 10046;
constexpr int IDC_SIDE_TOP_BROWSE = 5006;
constexpr int IDC_SIDE_BOTTOM = 10050;
constexpr int IDC_SIDE_BOTTOM_PATH = 10051;
constexpr int IDC_SIDE_BOTTOM_BROWSE = 14022;
constexpr int IDC_SIDE_LINE_WIDTH = 5007;
constexpr int IDC_SIDE_UNITS = 10057;
constexpr int IDC_ASSIST_TYPES = 5022;
constexpr int IDC_OUTLINE_TOLERANCE = 5002;
constexpr int IDC_OUTLINE_TP = 5008;
constexpr int IDC_OUTLINE_ASSIST = 5009;
constexpr int IDC_OUTLINE_VIA = 5021;
constexpr int IDC_OUTLINE_VIA_PAD = 5022;

// Shared by the dialogs with one file.
constexpr int IDC_REPORT_PATH = 14019;
constexpr int IDC_REPORT_BROWSE = 14020;

// "Output NAR compare File".
constexpr int IDC_NAR_PATH = 5000;
constexpr int IDC_NAR_BROWSE = 5001;
constexpr int IDC_NAR_COMPARE_PATH = 5002;
constexpr int IDC_NAR_COMPARE_BROWSE = 5003;
constexpr int IDC_NAR_REFER_F = 5082;
constexpr int IDC_NAR_UPDATE_NAILS = 5096;
constexpr int IDC_NAR_MM = 5092;
constexpr int IDC_NAR_INCH = 5091;

// "Output IDF".
constexpr int IDC_IDF_PROBES = 5082;
constexpr int IDC_IDF_TEST_LENGTH = 5126;
constexpr int IDC_IDF_PRESS_LENGTH = 5127;
constexpr int IDC_IDF_GUIDE_LENGTH = 5128;
constexpr int IDC_IDF_OTHER_LENGTH = 5129;
constexpr int IDC_IDF_THICKNESS = 5130;

// "Output CAD XY".
constexpr int IDC_CADXY_DOCUMENT = 5176;
constexpr int IDC_CADXY_LAYERS = 5179;
constexpr int IDC_CADXY_FIRST = 5177;
constexpr int IDC_CADXY_SECOND = 5178;
constexpr int IDC_CADXY_INCH = 5091;
constexpr int IDC_CADXY_MM = 5092;
constexpr int IDC_CADXY_MIL = 5093;
constexpr int IDC_CADXY_BY_NAME = 5173;
constexpr int IDC_CADXY_BY_XY = 5174;
constexpr int IDC_CADXY_FOOTPRINT = 5082;
constexpr int IDC_CADXY_VALUE = 5083;
constexpr int IDC_CADXY_SERIAL = 5084;
constexpr int IDC_CADXY_BY_SIDE = 5180;
constexpr int IDC_CADXY_WITH_UNIT = 5181;

// "Balance test report".
constexpr int IDC_BALANCE_PARTS = 5049;
constexpr int IDC_BALANCE_ALL = 5053;
constexpr int IDC_BALANCE_SOME = 5054;
constexpr int IDC_BALANCE_IGNORE_NO_PIN = 5057;

// "Press-bar report".
constexpr int IDC_PRESS_IGNORE_MH = 10008;
constexpr int IDC_PRESS_IGNORE_DIP = 10012;
constexpr int IDC_PRESS_IGNORE_TP = 10007;
constexpr int IDC_PRESS_INCH = 5091;
constexpr int IDC_PRESS_MM = 5101;
constexpr int IDC_PRESS_MIL = 5102;
constexpr int IDC_PRESS_DIP = 5166;
constexpr int IDC_PRESS_SMD = 5165;

/// One dialog template in English, simplified and traditional Chinese.
struct ReportDialogText {
  UINT nId;
  const char* apszText[3];
  std::size_t anSize[3];
};
constexpr int kReportDialogCount = 7;
extern const ReportDialogText* const kReportDialogs;

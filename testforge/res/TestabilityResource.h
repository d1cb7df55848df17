// The resources of the testability report: its string table in the three languages (the
// report's texts, font faces and messages under their own numbers) and the templates of the
// "Testability Report" and "Net name" dialogs. They form a resource module of their own, made
// current while the report asks and writes.
#pragma once

#include <base/WinTypes.h>

class CResourceModule;

const CResourceModule& TestabilityResources();

// Strings named in code; the report's table texts are used by their numbers.
constexpr UINT IDS_TR_END = 3;
constexpr UINT IDS_TR_OPEN_FAIL = 8;
constexpr UINT IDS_TR_TITLE = 10;
constexpr UINT IDS_TR_BODY_FACE = 11;
constexpr UINT IDS_TR_CONTENTS = 12;
constexpr UINT IDS_TR_HEADING_FACE = 61;
constexpr UINT IDS_TR_DOING = 73;
constexpr UINT IDS_TR_FILE_EXISTS = 165;
constexpr UINT IDS_TR_HTML_FILTER = 33000;

// The dialogs.
constexpr UINT IDD_TESTABILITY_REPORT = 10021;
constexpr UINT IDD_NET_NAME = 5007;

// "Testability Report".
constexpr int IDC_TR_PATH = 10096;
constexpr int IDC_TR_BROWSE = 14020;
constexpr int IDC_TR_WORK_NO = 10098;
constexpr int IDC_TR_TEST_TYPE = 10099;
constexpr int IDC_TR_JOB_NAME = 10100;
constexpr int IDC_TR_VERSION = 10101;
constexpr int IDC_TR_UNIT_COUNT = 10102;
constexpr int IDC_TR_FILE_TYPE = 10103;
constexpr int IDC_TR_NET_INFO = 10153;
constexpr int IDC_TR_FIXTURE_INFO = 10154;
constexpr int IDC_TR_PART_INFO = 10155;
constexpr int IDC_TR_INACCESS = 10156;
constexpr int IDC_TR_ACCESS = 10157;
constexpr int IDC_TR_NETLIST = 10158;
constexpr int IDC_TR_FOOT_DETAIL = 10159;
constexpr int IDC_TR_TO_WINDOW = 10160;
constexpr int IDC_TR_SMALL_NAIL = 10161;
constexpr int IDC_TR_NC_PIN = 10162;
constexpr int IDC_TR_PROBE_COUNT = 10163;
constexpr int IDC_TR_ONE_FOOT = 10164;
constexpr int IDC_TR_NAIL_TYPES = 10231;
constexpr int IDC_TR_MIN_PAD_SIZE = 10232;
constexpr int IDC_TR_TP_TO_SMD = 10233;
constexpr int IDC_TR_TP_TO_PIN = 10234;
constexpr int IDC_TR_USE_FOOT_NAME = 5013;
constexpr int IDC_TR_MIN_PAD = 5020;
constexpr int IDC_TR_MIN_TP_PIN = 5021;
constexpr int IDC_TR_EXCLUDE = 5044;
constexpr int IDC_TR_INCH = 5058;
constexpr int IDC_TR_NEED_CHECK = 5062;
constexpr int IDC_TR_MM = 5080;
constexpr int IDC_TR_MIL = 5081;
constexpr int IDC_TR_ENGLISH = 5082;
constexpr int IDC_TR_GND_COUNT = 5167;
constexpr int IDC_TR_GND_BGA = 5168;
constexpr int IDC_TR_GND_PER_GRID = 5169;

// "Net name".
constexpr int IDC_NET_NAMES = 5066;

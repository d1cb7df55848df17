// The "Output Pin-map" dialog template in the three languages.
#include "OutputMapResource.h"

// The dialog in one language.
#define OUTPUT_MAP_DIALOG(caption, format, dataFormat, dxfUnits, top, bottom, browse, mirrorX, mirrorY, lineWidth,   \
                          mapLine, textLine, nailLine, draw, testPin, ecPin, switchPin, pressBar, transPin, testJet, \
                          guidePin, assistantPin, support, miscOnly, filePath, ok, cancel)                           \
  "DIALOG 0, 0, 340, 352\n"                                                                                          \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                       \
  "CAPTION \"" caption                                                                                               \
  "\"\n"                                                                                                             \
  "BEGIN\n"                                                                                                          \
  "  LTEXT \"" format                                                                                                \
  "\", IDC_STATIC, 7, 9, 50, 8\n"                                                                                    \
  "  COMBOBOX 10044, 60, 7, 70, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                    \
  "  PUSHBUTTON \"" dataFormat                                                                                       \
  "\", 10055, 136, 6, 60, 14\n"                                                                                      \
  "  LTEXT \"" dxfUnits                                                                                              \
  "\", IDC_STATIC, 206, 9, 44, 8\n"                                                                                  \
  "  COMBOBOX 10057, 252, 7, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                   \
  "  AUTOCHECKBOX \"" top                                                                                            \
  "\", 10045, 7, 30, 46, 10\n"                                                                                       \
  "  EDITTEXT 10046, 56, 28, 220, 14, ES_AUTOHSCROLL\n"                                                              \
  "  PUSHBUTTON \"" browse                                                                                           \
  "\", 10047, 282, 28, 50, 14\n"                                                                                     \
  "  AUTOCHECKBOX \"" mirrorX                                                                                        \
  "\", 10048, 56, 45, 60, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" mirrorY                                                                                        \
  "\", 10049, 121, 45, 60, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" bottom                                                                                         \
  "\", 10050, 7, 64, 46, 10\n"                                                                                       \
  "  EDITTEXT 10051, 56, 62, 220, 14, ES_AUTOHSCROLL\n"                                                              \
  "  PUSHBUTTON \"" browse                                                                                           \
  "\", 10052, 282, 62, 50, 14\n"                                                                                     \
  "  AUTOCHECKBOX \"" mirrorX                                                                                        \
  "\", 10053, 56, 79, 60, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" mirrorY                                                                                        \
  "\", 10054, 121, 79, 60, 10\n"                                                                                     \
  "  GROUPBOX \"" lineWidth                                                                                          \
  "\", IDC_STATIC, 7, 96, 140, 62\n"                                                                                 \
  "  LTEXT \"" mapLine                                                                                               \
  "\", IDC_STATIC, 14, 110, 52, 8\n"                                                                                 \
  "  EDITTEXT 10060, 70, 108, 70, 13, ES_AUTOHSCROLL\n"                                                              \
  "  LTEXT \"" textLine                                                                                              \
  "\", IDC_STATIC, 14, 126, 52, 8\n"                                                                                 \
  "  EDITTEXT 10061, 70, 124, 70, 13, ES_AUTOHSCROLL\n"                                                              \
  "  LTEXT \"" nailLine                                                                                              \
  "\", IDC_STATIC, 14, 142, 52, 8\n"                                                                                 \
  "  EDITTEXT 10062, 70, 140, 70, 13, ES_AUTOHSCROLL\n"                                                              \
  "  GROUPBOX \"" draw                                                                                               \
  "\", IDC_STATIC, 152, 96, 180, 118\n"                                                                              \
  "  AUTOCHECKBOX \"" testPin                                                                                        \
  "\", 10310, 158, 108, 80, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" ecPin                                                                                          \
  "\", 10313, 158, 120, 80, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" switchPin                                                                                      \
  "\", 5080, 158, 132, 80, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" pressBar                                                                                       \
  "\", 10314, 244, 108, 80, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" transPin                                                                                       \
  "\", 10316, 244, 120, 80, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" testJet                                                                                        \
  "\", 5082, 244, 132, 80, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" guidePin                                                                                       \
  "\", 10116, 158, 146, 80, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" assistantPin                                                                                   \
  "\", 10135, 244, 146, 80, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" support                                                                                        \
  "\", 10117, 158, 160, 160, 10\n"                                                                                   \
  "  LISTBOX 5024, 158, 172, 168, 38, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n"                                         \
  "  LTEXT \"" miscOnly                                                                                              \
  "\", IDC_STATIC, 7, 220, 325, 8\n"                                                                                 \
  "  LTEXT \"" filePath                                                                                              \
  "\", 1157, 7, 236, 46, 8\n"                                                                                        \
  "  EDITTEXT 14019, 56, 234, 220, 14, ES_AUTOHSCROLL\n"                                                             \
  "  PUSHBUTTON \"" browse                                                                                           \
  "\", 14020, 282, 234, 50, 14\n"                                                                                    \
  "  CONTROL \"\", 14028, \"SysListView32\", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | "          \
  "WS_TABSTOP, 7, 252, 325, 74\n"                                                                                    \
  "  DEFPUSHBUTTON \"" ok                                                                                            \
  "\", IDOK, 226, 332, 50, 14\n"                                                                                     \
  "  PUSHBUTTON \"" cancel                                                                                           \
  "\", IDCANCEL, 282, 332, 50, 14\n"                                                                                 \
  "END\n"

// Twenty-seven labels fill the layout by position, and some are used more than once: the browse
// label serves buttons 10047, 10052 and 14020, and each mirror label serves both sides. The bottom
// block repeats the top one 34 units lower with each id raised by 5, so the top's check box 10045
// at y 30 becomes 10050 at y 64, and its path field 10046 becomes 10051. Keep that pairing when
// adding a control to one side. The bottom label is the sixth argument, next to the top one,
// though its block is written after the top's browse button and mirrors.
const char kOutputMapDialogEnglish[] = OUTPUT_MAP_DIALOG(
    "Output Pin-map", "File format:", "Data Format", "DXF units:", "Top:", "Bottom:", "Browse...", "X mirror",
    "Y mirror", "Line width", "Map-Line:", "Text-Line:", "Nail-Line:", "Draw", "Test Pin", "EC Pin", "Switch Pin",
    "Press-bar", "Trans-Pin", "TestJet", "Guide Pin", "Assistant Pin", "Assistant-hole (not map)",
    "Misc maps only ------------------------------------------------", "File path:", "OK", "Cancel");
// All languages share one set of sizes, so the labels have to fit fixed widths: 46 units for the
// two side check boxes, 52 for the three line width labels, which end at x 66 before their fields
// at 70, and 80 for most of the pin boxes. The run of dashes belongs to the label and draws a
// divider across the 325 wide row, so a translation keeps it. That row, at y 220, separates the
// controls above it from the path field 14019 and the list 14028 below.
const char kOutputMapDialogSimplified[] =
    OUTPUT_MAP_DIALOG("输出针位图", "文件格式：", "数据格式", "DXF 单位：", "顶层：", "底层：", "浏览...", "X 镜像",
                      "Y 镜像", "线宽", "连线：", "文字线：", "针线：", "输出", "测试针", "EC 针", "开关针", "压棒",
                      "转接针", "TestJet", "定位针", "辅助针", "辅助孔（不在图中）",
                      "仅限杂项图 ------------------------------------------------", "文件路径：", "确定", "取消");
// The file path label has its own id, 1157, instead of IDC_STATIC, so code can address it; the
// other plain labels cannot be told apart by id. List 14028 is a SysListView32, a common-controls
// class that has to be registered before a dialog holding it is created. LVS_SINGLESEL limits it
// to one selected row and LVS_SHOWSELALWAYS keeps that row marked when the focus moves away. Its
// style list is split over two literals, which join into one script line because the first one
// ends without a line break.
const char kOutputMapDialogTraditional[] =
    OUTPUT_MAP_DIALOG("輸出針位圖", "檔案格式：", "資料格式", "DXF 單位：", "頂層：", "底層：", "瀏覽...", "X 鏡像",
                      "Y 鏡像", "線寬", "連線：", "文字線：", "針線：", "輸出", "測試針", "EC 針", "開關針", "壓棒",
                      "轉接針", "TestJet", "定位針", "輔助針", "輔助孔（不在圖中）",
                      "僅限雜項圖 ------------------------------------------------", "檔案路徑：", "確定", "取消");
#undef OUTPUT_MAP_DIALOG

// sizeof counts the terminating zero that the compiler adds to a literal, and the - 1 takes it off
// again, so the last byte counted is the line break after END. A literal "OK", for example, has a
// sizeof of 3 and a length of 2. This depends on the text being an array: if it were changed to a
// const char pointer, the line would still compile but give the pointer's size less one, whatever
// the length of the text.
const std::size_t kOutputMapDialogEnglishSize = sizeof(kOutputMapDialogEnglish) - 1;
// The length is in bytes, not characters, and so depends on the character set the compiler uses
// for literals. In UTF-8 each Chinese character here takes three bytes, so the two-character OK
// label takes six where the English one takes two. Code that walks the text by this length must
// therefore not treat one byte as one character. The same layout gives a different length in each
// language, so a size cannot stand in for another language's.
const std::size_t kOutputMapDialogSimplifiedSize = sizeof(kOutputMapDialogSimplified) - 1;
// Each size must come after the definition of its text, because sizeof needs the full array type
// and a declaration with empty brackets has none yet. The values are compile-time constants, ready
// before any static initialiser runs. In C++ a const object at namespace scope is private to its
// file unless an extern declaration was seen first, so the texts and sizes depend on the included
// header to be visible elsewhere. A further language needs its own call of the macro, made before
// the macro is undefined, and its own size here.
const std::size_t kOutputMapDialogTraditionalSize = sizeof(kOutputMapDialogTraditional) - 1;

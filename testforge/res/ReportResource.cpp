// The report file dialog templates in the three languages.
#include "ReportResource.h"

// Builds the resource-script text of seven dialogs at compile time by joining string literals. One
// macro for each dialog fixes the layout and control numbers, and the language arrays pass in just
// the captions, so the translations share one geometry. STYLE_HEAD opens a script with BEGIN, the
// rows follow in tab order, and OK_CANCEL closes it with END. The arrays and their byte lengths
// then go into kDialogs, which is published through kReportDialogs. Control numbers are typed into
// the text, so the compiler can't check them against the IDC_ constants in the header: change both
// together.
#define Q(text) "\"" text "\""
// The # operator turns w and h into text exactly as written, so 196 becomes "196" but an
// expression such as 175 + 21 would land in the script unevaluated. DS_MODALFRAME and the other
// style names stay words in the text, to be resolved by whatever reads the script.
#define STYLE_HEAD(w, h, caption)                              \
  "DIALOG 0, 0, " #w ", " #h                                   \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION " Q(caption) "\nBEGIN\n"
// Must come last, since it writes the END that matches the BEGIN of STYLE_HEAD. The Cancel button
// ends at 244 + 50 = 294, in line with the Browse buttons above it. Keep y + 14 below the dialog
// height: with y 175 the buttons end at 189 in a dialog 196 high.
#define OK_CANCEL(y, ok, cancel)                                            \
  "  DEFPUSHBUTTON " Q(ok) ", IDOK, 188, " #y                               \
                           ", 50, 14\n"                                     \
                           "  PUSHBUTTON " Q(cancel) ", IDCANCEL, 244, " #y \
                                                     ", 50, 14\n"           \
                                                     "END\n"
// The top and bottom rows with their paths and Browse buttons.
#define SIDE_ROWS(top, bottom, browse) \
  "  AUTOCHECKBOX " Q(top) ", 10045, 7, 9, 48, 10\n"                           \
  "  EDITTEXT 10046, 58, 7, 180, 14, ES_AUTOHSCROLL\n"                         \
  "  PUSHBUTTON " Q(browse) ", 5006, 244, 7, 50, 14\n"                         \
  "  AUTOCHECKBOX " Q(bottom) ", 10050, 7, 29, 48, 10\n"                       \
  "  EDITTEXT 10051, 58, 27, 180, 14, ES_AUTOHSCROLL\n"                        \
  "  PUSHBUTTON " Q(browse) ", 14022, 244, 27, 50, 14\n"
// labelY is passed separately because # can't add: callers give y + 3, such as 112 and 115, to
// centre the 8-unit label on the 14-unit edit field. WS_GROUP on the edit field starts a new
// group, so radio buttons in earlier rows don't share one with it. 14019 and 14020 are
// IDC_REPORT_PATH and IDC_REPORT_BROWSE, the same in each dialog that uses this row.
#define FILE_ROW(y, labelY, path, browse)                     \
  "  LTEXT " Q(path) ", IDC_STATIC, 7, " #labelY              \
                     ", 48, 8\n"                              \
                     "  EDITTEXT 14019, 58, " #y              \
                     ", 180, 14, ES_AUTOHSCROLL | WS_GROUP\n" \
                     "  PUSHBUTTON " Q(browse) ", 14020, 244, " #y ", 50, 14\n"

// The combo box height of 60 is that of the opened list, not of the closed field, so it may
// overlap the rows below. The list box 5022 (IDC_ASSIST_TYPES) ends at 83 + 84 = 167, which leaves
// 8 units above the buttons at 175.
#define ASSIST_DIALOG(caption, top, bottom, browse, width, units, list, ok, cancel) \
  STYLE_HEAD(302, 196, caption)                                                     \
  SIDE_ROWS(top, bottom, browse)                                                    \
  "  LTEXT " Q(width) ", IDC_STATIC, 7, 52, 80, 8\n"                               \
  "  EDITTEXT 5007, 90, 49, 60, 14, ES_AUTOHSCROLL\n"                              \
  "  LTEXT " Q(units) ", IDC_STATIC, 170, 52, 40, 8\n"                             \
  "  COMBOBOX 10057, 212, 49, 82, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" \
  "  LTEXT " Q(list) ", IDC_STATIC, 7, 72, 200, 8\n"                               \
  "  LISTBOX 5022, 7, 83, 287, 84, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n"          \
  OK_CANCEL(175, ok, cancel)

// Here 5022 is the check box IDC_OUTLINE_VIA_PAD, although ASSIST_DIALOG gives that number to its
// list box. Control numbers need to be unique just within one dialog, so code that handles both
// dialogs through the shared IDC_SIDE_ controls must not treat 5022 alike.
#define OUTLINE_DIALOG(caption, top, bottom, browse, group, tolerance, width, units, tp, assist, via, viaPad, ok, \
                       cancel)                                                                                    \
  STYLE_HEAD(302, 160, caption)                                                                                   \
  SIDE_ROWS(top, bottom, browse)                                                                                  \
  "  GROUPBOX " Q(group) ", IDC_STATIC, 7, 47, 140, 30\n"                                                     \
  "  LTEXT " Q(tolerance) ", IDC_STATIC, 14, 61, 68, 8\n"                                                     \
  "  EDITTEXT 5002, 84, 58, 56, 14, ES_AUTOHSCROLL\n"                                                         \
  "  LTEXT " Q(width) ", IDC_STATIC, 155, 55, 72, 8\n"                                                        \
  "  EDITTEXT 5007, 230, 52, 64, 14, ES_AUTOHSCROLL\n"                                                        \
  "  LTEXT " Q(units) ", IDC_STATIC, 155, 73, 72, 8\n"                                                        \
  "  COMBOBOX 10057, 230, 70, 64, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                           \
  "  AUTOCHECKBOX " Q(tp) ", 5008, 7, 88, 140, 10\n"                                                          \
  "  AUTOCHECKBOX " Q(assist) ", 5009, 155, 88, 140, 10\n"                                                    \
  "  AUTOCHECKBOX " Q(via) ", 5021, 7, 104, 140, 10\n"                                                        \
  "  AUTOCHECKBOX " Q(viaPad) ", 5022, 155, 104, 140, 10\n"                                                   \
  OK_CANCEL(139, ok, cancel)

// Two path rows with their own control numbers, 5000 to 5003, take the place of FILE_ROW, whose
// fixed 14019 and 14020 could not be told apart if used twice. WS_GROUP on the mm button starts
// the group in which choosing mm clears inch and the other way round.
#define NAR_DIALOG(caption, nar, compare, browse, referF, update, units, mm, inch, ok, cancel) \
  STYLE_HEAD(302, 146, caption)                                                                \
  "  LTEXT " Q(nar) ", IDC_STATIC, 7, 7, 200, 8\n"                                          \
  "  EDITTEXT 5000, 7, 18, 231, 14, ES_AUTOHSCROLL\n"                                       \
  "  PUSHBUTTON " Q(browse) ", 5001, 244, 18, 50, 14\n"                                     \
  "  LTEXT " Q(compare) ", IDC_STATIC, 7, 38, 200, 8\n"                                     \
  "  EDITTEXT 5002, 7, 49, 231, 14, ES_AUTOHSCROLL\n"                                       \
  "  PUSHBUTTON " Q(browse) ", 5003, 244, 49, 50, 14\n"                                     \
  "  AUTOCHECKBOX " Q(referF) ", 5082, 7, 71, 287, 10\n"                                    \
  "  AUTOCHECKBOX " Q(update) ", 5096, 7, 85, 287, 10\n"                                    \
  "  GROUPBOX " Q(units) ", IDC_STATIC, 7, 99, 140, 26\n"                                   \
  "  AUTORADIOBUTTON " Q(mm) ", 5092, 14, 111, 50, 10, WS_GROUP\n"                          \
  "  AUTORADIOBUTTON " Q(inch) ", 5091, 74, 111, 50, 10\n"                                  \
  OK_CANCEL(125, ok, cancel)

// The five length rows are 18 units apart, from 22 to 94, and FILE_ROW continues the step at 94 +
// 18 = 112. A new row therefore moves FILE_ROW, the buttons and the dialog height by 18. The edit
// fields are numbered 5126 to 5130 from top to bottom.
#define IDF_DIALOG(caption, probes, test, press, guide, other, thickness, path, browse, ok, cancel) \
  STYLE_HEAD(302, 150, caption)                                                                     \
  "  AUTOCHECKBOX " Q(probes) ", 5082, 7, 7, 140, 10\n"                                          \
  "  LTEXT " Q(test) ", IDC_STATIC, 7, 25, 90, 8\n"                                              \
  "  EDITTEXT 5126, 100, 22, 60, 14, ES_AUTOHSCROLL\n"                                           \
  "  LTEXT " Q(press) ", IDC_STATIC, 7, 43, 90, 8\n"                                             \
  "  EDITTEXT 5127, 100, 40, 60, 14, ES_AUTOHSCROLL\n"                                           \
  "  LTEXT " Q(guide) ", IDC_STATIC, 7, 61, 90, 8\n"                                             \
  "  EDITTEXT 5128, 100, 58, 60, 14, ES_AUTOHSCROLL\n"                                           \
  "  LTEXT " Q(other) ", IDC_STATIC, 7, 79, 90, 8\n"                                             \
  "  EDITTEXT 5129, 100, 76, 60, 14, ES_AUTOHSCROLL\n"                                           \
  "  LTEXT " Q(thickness) ", IDC_STATIC, 7, 97, 90, 8\n"                                         \
  "  EDITTEXT 5130, 100, 94, 60, 14, ES_AUTOHSCROLL\n"                                           \
  FILE_ROW(112, 115, path, browse)                                                                    \
  OK_CANCEL(131, ok, cancel)

// Holds three independent radio groups: source (5176, 5179), units (5091 to 5093) and sorting
// (5173, 5174). A group runs from one WS_GROUP to the next in script order, so the flags on combo
// box 5177 and check box 5082 end the source and sorting groups. Moving a line or dropping a flag
// would let a click in one group clear a choice in another. The 21 arguments are all plain text,
// so two swapped captions still compile and simply label the wrong controls.
#define CADXY_DIALOG(caption, from, document, layers, units, inch, mm, mil, sortBy, byName, byXY, columns, footprint, \
                     value, serial, bySide, withUnit, path, browse, ok, cancel)                                       \
  STYLE_HEAD(302, 200, caption)                                                                                       \
  "  GROUPBOX " Q(from) ", IDC_STATIC, 7, 4, 287, 64\n"                                                            \
  "  AUTORADIOBUTTON " Q(document) ", 5176, 14, 16, 270, 10, WS_GROUP\n"                                           \
  "  AUTORADIOBUTTON " Q(layers) ", 5179, 14, 30, 270, 10\n"                                                       \
  "  COMBOBOX 5177, 26, 45, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP\n"                      \
  "  COMBOBOX 5178, 156, 45, 120, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                \
  "  GROUPBOX " Q(units) ", IDC_STATIC, 7, 72, 90, 52\n"                                                           \
  "  AUTORADIOBUTTON " Q(inch) ", 5091, 14, 84, 70, 10, WS_GROUP\n"                                                \
  "  AUTORADIOBUTTON " Q(mm) ", 5092, 14, 97, 70, 10\n"                                                            \
  "  AUTORADIOBUTTON " Q(mil) ", 5093, 14, 110, 70, 10\n"                                                          \
  "  GROUPBOX " Q(sortBy) ", IDC_STATIC, 104, 72, 90, 52\n"                                                        \
  "  AUTORADIOBUTTON " Q(byName) ", 5173, 111, 84, 76, 10, WS_GROUP\n"                                             \
  "  AUTORADIOBUTTON " Q(byXY) ", 5174, 111, 97, 76, 10\n"                                                         \
  "  GROUPBOX " Q(columns) ", IDC_STATIC, 201, 72, 93, 52\n"                                                       \
  "  AUTOCHECKBOX " Q(footprint) ", 5082, 208, 84, 80, 10, WS_GROUP\n"                                             \
  "  AUTOCHECKBOX " Q(value) ", 5083, 208, 97, 80, 10\n"                                                           \
  "  AUTOCHECKBOX " Q(serial) ", 5084, 208, 110, 80, 10\n"                                                         \
  "  AUTOCHECKBOX " Q(bySide) ", 5180, 7, 130, 287, 10\n"                                                          \
  "  AUTOCHECKBOX " Q(withUnit) ", 5181, 7, 144, 287, 10\n"                                                        \
  FILE_ROW(160, 163, path, browse)                                                                                      \
  OK_CANCEL(180, ok, cancel)

// LBS_SORT orders the list by its text, so the index of an item is not the order in which it was
// added; code that fills 5049 must use the index it gets back or look the text up. WS_GROUP on the
// list box closes the radio pair 5053 and 5054.
#define BALANCE_DIALOG(caption, ignore, label, all, some, path, browse, ok, cancel) \
  STYLE_HEAD(302, 214, caption)                                                     \
  "  AUTOCHECKBOX " Q(ignore) ", 5057, 7, 7, 140, 10\n"                                   \
  "  LTEXT " Q(label) ", IDC_STATIC, 7, 22, 287, 8\n"                                     \
  "  AUTORADIOBUTTON " Q(all) ", 5053, 7, 35, 100, 10, WS_GROUP\n"                        \
  "  AUTORADIOBUTTON " Q(some) ", 5054, 110, 35, 100, 10\n"                               \
  "  LISTBOX 5049, 7, 48, 287, 116, LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP\n" \
  FILE_ROW(172, 175, path, browse)                                                             \
  OK_CANCEL(193, ok, cancel)

// The unit buttons share just 5091 for inch with CADXY_DIALOG; mm and mil are 5101 and 5102 here,
// against 5092 and 5093 there, so unit handling can't be copied between the two by number. The
// distance fields run against their numbering: DIP, on top, is 5166 and SMD, below it, is 5165.
// WS_GROUP on 5166 ends the radio group.
#define PRESS_DIALOG(caption, mh, dip, tp, units, inch, mm, mil, minDist, dipDist, smdDist, path, browse, ok, cancel) \
  STYLE_HEAD(302, 134, caption)                                                                                       \
  "  AUTOCHECKBOX " Q(mh) ", 10008, 7, 7, 120, 10\n"                                                              \
  "  AUTOCHECKBOX " Q(dip) ", 10012, 7, 21, 120, 10\n"                                                            \
  "  AUTOCHECKBOX " Q(tp) ", 10007, 7, 35, 120, 10\n"                                                             \
  "  GROUPBOX " Q(units) ", IDC_STATIC, 140, 4, 154, 26\n"                                                        \
  "  AUTORADIOBUTTON " Q(inch) ", 5091, 147, 15, 44, 10, WS_GROUP\n"                                              \
  "  AUTORADIOBUTTON " Q(mm) ", 5101, 195, 15, 44, 10\n"                                                          \
  "  AUTORADIOBUTTON " Q(mil) ", 5102, 243, 15, 44, 10\n"                                                         \
  "  GROUPBOX " Q(minDist) ", IDC_STATIC, 140, 34, 154, 56\n"                                                     \
  "  LTEXT " Q(dipDist) ", IDC_STATIC, 147, 49, 40, 8\n"                                                          \
  "  EDITTEXT 5166, 190, 46, 96, 14, ES_AUTOHSCROLL | WS_GROUP\n"                                                 \
  "  LTEXT " Q(smdDist) ", IDC_STATIC, 147, 70, 40, 8\n"                                                          \
  "  EDITTEXT 5165, 190, 67, 96, 14, ES_AUTOHSCROLL\n"                                                            \
  FILE_ROW(96, 99, path, browse)                                                                                      \
  OK_CANCEL(115, ok, cancel)

namespace {

// Declared as an array and not as a pointer because ENTRY takes its length with sizeof; a const
// char* would yield the size of the pointer instead of that of the text.
const char kAssistEn[] = ASSIST_DIALOG("Assistant holes checking", "Top:", "Bottom:", "Browse...",
                                       "Default line width:", "Units:", "Output assistant hole:", "OK", "Cancel");
// The length of a Chinese version is counted in bytes, not characters, so it differs from the
// English one although the controls are the same.
const char kAssistSc[] =
    ASSIST_DIALOG("辅助孔检查", "顶层：", "底层：", "浏览...", "默认线宽：", "单位：", "输出辅助孔：", "确定", "取消");
const char kAssistTc[] =
    ASSIST_DIALOG("輔助孔檢查", "頂層：", "底層：", "瀏覽...", "預設線寬：", "單位：", "輸出輔助孔：", "確定", "取消");

// Captions are matched to controls by position alone: the fifth argument titles the group box and
// the sixth labels the tolerance field inside it. Keep the same order in the two translations
// below.
const char kOutlineEn[] = OUTLINE_DIALOG(
    "Output component outline", "Top:", "Bottom:", "Browse...",
    "According to component height:", "Height tolerance:", "Default line width:", "Units:", "Include 'TP' component",
    "Include assistant hole", "Include VIA[mask]", "Include VIA PAD[mask]", "OK", "Cancel");
const char kOutlineSc[] =
    OUTLINE_DIALOG("输出元件外形", "顶层：", "底层：", "浏览...", "按元件高度：", "高度公差：", "默认线宽：", "单位：",
                   "包含 'TP' 元件", "包含辅助孔", "包含 VIA[阻焊]", "包含 VIA PAD[阻焊]", "确定", "取消");
const char kOutlineTc[] =
    OUTLINE_DIALOG("輸出元件外形", "頂層：", "底層：", "瀏覽...", "按元件高度：", "高度公差：", "預設線寬：", "單位：",
                   "包含 'TP' 元件", "包含輔助孔", "包含 VIA[防焊]", "包含 VIA PAD[防焊]", "確定", "取消");

// The one "Browse..." argument labels both path buttons, 5001 and 5003, so they can't be given
// different captions here.
const char kNarEn[] = NAR_DIALOG("Output NAR compare File", "NAR file path:", "Compare file path:", "Browse...",
                                 "Refer 'F' when nar-record cannot map.", "Update nail when all nar-records have map.",
                                 "Units:", "mm", "inch", "OK", "Cancel");
const char kNarSc[] =
    NAR_DIALOG("输出 NAR 比较文件", "NAR 文件路径：", "比较文件路径：", "浏览...", "NAR 记录无法对应时参考 'F'。",
               "所有 NAR 记录都有对应时更新针。", "单位：", "mm", "inch", "确定", "取消");
const char kNarTc[] =
    NAR_DIALOG("輸出 NAR 比較檔案", "NAR 檔案路徑：", "比較檔案路徑：", "瀏覽...", "NAR 記錄無法對應時參考 'F'。",
               "所有 NAR 記錄都有對應時更新針。", "單位：", "mm", "inch", "確定", "取消");

// The five length captions follow the order of the fields 5126 to 5130, with the board thickness
// last.
const char kIdfEn[] =
    IDF_DIALOG("Output IDF", "Output probes", "Test probe length:", "Press-bar length:", "Guide-pin length:",
               "Other probe length:", "Board thickness:", "File path:", "Browse...", "OK", "Cancel");
const char kIdfSc[] = IDF_DIALOG("输出 IDF", "输出探针", "测试针长度：", "压棒长度：", "定位针长度：", "其他针长度：",
                                 "板厚：", "文件路径：", "浏览...", "确定", "取消");
const char kIdfTc[] = IDF_DIALOG("輸出 IDF", "輸出探針", "測試針長度：", "壓棒長度：", "定位針長度：", "其他針長度：",
                                 "板厚：", "檔案路徑：", "瀏覽...", "確定", "取消");

// Commas and parentheses inside a literal don't split macro arguments, so captions such as the one
// with "(the input CADXY generated)" need no extra care. A comma left out between two captions
// would join them and leave the macro one argument short, which fails to compile.
const char kCadXYEn[] = CADXY_DIALOG("Output CAD XY", "Information from:", "This document components",
                                     "Specify two Layer (the input CADXY generated)", "Units:", "Inch", "mm", "mil",
                                     "Sort by:", "Part name", "Part xy", "Output column:", "Footprint", "Value",
                                     "Serial no.", "Separated according to side", "Output coordinates with unit",
                                     "File path:", "Browse...", "OK", "Cancel");
const char kCadXYSc[] =
    CADXY_DIALOG("输出 CAD XY", "信息来自：", "本文档的元件", "指定两个层（输入 CADXY 生成）", "单位：", "Inch", "mm",
                 "mil", "排序：", "元件名", "元件坐标", "输出列：", "封装", "值", "序号", "按面分开", "坐标带单位输出",
                 "文件路径：", "浏览...", "确定", "取消");
const char kCadXYTc[] =
    CADXY_DIALOG("輸出 CAD XY", "資訊來自：", "本文件的元件", "指定兩個層（輸入 CADXY 產生）", "單位：", "Inch", "mm",
                 "mil", "排序：", "元件名", "元件座標", "輸出欄：", "封裝", "值", "序號", "按面分開", "座標帶單位輸出",
                 "檔案路徑：", "瀏覽...", "確定", "取消");

// The long second caption has a label of its own, 287 units wide and one line (8 units) high, so a
// longer text would be cut off and not wrapped into view.
const char kBalanceEn[] =
    BALANCE_DIALOG("Balance test report", "Ignore no pin",
                   "Test pin count and type in some component(BGA/IC) outline on the other side:", "All component",
                   "Some component", "File path:", "Browse...", "OK", "Cancel");
const char kBalanceSc[] = BALANCE_DIALOG("平衡测试报告", "忽略无管脚", "另一面元件(BGA/IC)外形内的测试针数和类型：",
                                         "所有元件", "部分元件", "文件路径：", "浏览...", "确定", "取消");
const char kBalanceTc[] = BALANCE_DIALOG("平衡測試報告", "忽略無接腳", "另一面元件(BGA/IC)外形內的測試針數和類型：",
                                         "所有元件", "部分元件", "檔案路徑：", "瀏覽...", "確定", "取消");

// "DIP" occurs twice with separate roles: the third argument labels the check box 10012, the ninth
// the distance field 5166.
const char kPressEn[] =
    PRESS_DIALOG("Press-bar report", "Ignore: MECHANICAL", "Ignore: DIP", "Ignore: TEST_POINT", "Units:", "Inch", "mm",
                 "mil", "Output by min-dist:", "DIP:", "SMD:", "File path:", "Browse...", "OK", "Cancel");
const char kPressSc[] =
    PRESS_DIALOG("压棒报告", "忽略：机械件", "忽略：DIP", "忽略：测试点", "单位：", "Inch", "mm", "mil",
                 "按最小距离输出：", "DIP：", "SMD：", "文件路径：", "浏览...", "确定", "取消");
const char kPressTc[] =
    PRESS_DIALOG("壓棒報告", "忽略：機械件", "忽略：DIP", "忽略：測試點", "單位：", "Inch", "mm", "mil",
                 "按最小距離輸出：", "DIP：", "SMD：", "檔案路徑：", "瀏覽...", "確定", "取消");

// Subtracts 1 because sizeof counts the terminating null, which is not part of the script: "END\n"
// has sizeof 5 and length 4. Texts and sizes share one index, 0 for English, 1 for simplified and
// 2 for traditional Chinese, so the arguments must keep that order. They must be the arrays
// themselves, as sizeof is applied to them.
#define ENTRY(id, en, sc, tc)                        \
  {                                                  \
    id, {en, sc, tc}, {                              \
      sizeof(en) - 1, sizeof(sc) - 1, sizeof(tc) - 1 \
    }                                                \
  }
// The ids are not in rising order (14010, 5002, 5001 and so on), so a search has to compare nId
// and can't bisect. An eighth entry without raising kReportDialogCount fails to compile, but a
// missing one would leave a row with id 0 and null texts.
constexpr ReportDialogText kDialogs[kReportDialogCount] = {
    ENTRY(IDD_ASSIST_HOLE_CHECK, kAssistEn, kAssistSc, kAssistTc),
    ENTRY(IDD_PART_OUTLINE, kOutlineEn, kOutlineSc, kOutlineTc),
    ENTRY(IDD_NAR_MAP, kNarEn, kNarSc, kNarTc),
    ENTRY(IDD_OUTPUT_IDF, kIdfEn, kIdfSc, kIdfTc),
    ENTRY(IDD_OUTPUT_CADXY, kCadXYEn, kCadXYSc, kCadXYTc),
    ENTRY(IDD_BALANCE_TEST, kBalanceEn, kBalanceSc, kBalanceTc),
    ENTRY(IDD_PRESS_BAR_REPORT, kPressEn, kPressSc, kPressTc),
};
#undef ENTRY

}  // namespace

// The extern declaration in the header gives this const pointer external linkage; without it the
// name would be private to this source file. A pointer carries no length, so readers must bound
// their loop with kReportDialogCount. The table and texts have static storage, so the pointers in
// it stay valid for the whole run.
const ReportDialogText* const kReportDialogs = kDialogs;

// The dialog templates of the mill-polygon commands, in English, Simplified and Traditional
// Chinese.
#include "MillResource.h"
#include "StrakelResource.h"

namespace {

// Provides four mill dialogs (add mill, inflate or deflate region, change mill, create tool path),
// each in three languages. Each dialog has its own macro that joins the translated literals with a
// fixed layout into one resource-script text, and is undefined once its three arrays exist. The
// Dialog helper turns an array into a resource entry and the function at the end lists all twelve.
// Layout and control ids live only in the macros, so a moved or renumbered control changes in all
// languages at once. In this first one the buttons are centred: 30 units are free on the left and
// 170 - 140 = 30 on the right.
#define ADD_MILL(caption, group, tool, z, voidRegion, ok, cancel) \
  "DIALOG 0, 0, 170, 104\n"                                       \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"    \
  "CAPTION \"" caption                                            \
  "\"\n"                                                          \
  "FONT 8, \"MS Shell Dlg\"\n"                                    \
  "BEGIN\n"                                                       \
  "  GROUPBOX \"" group                                           \
  "\", IDC_STATIC, 7, 5, 156, 70\n"                               \
  "  LTEXT \"" tool                                               \
  "\", IDC_STATIC, 15, 21, 52, 8\n"                               \
  "  EDITTEXT 3330, 72, 19, 83, 14, ES_AUTOHSCROLL\n"             \
  "  LTEXT \"" z                                                  \
  "\", IDC_STATIC, 15, 39, 52, 8\n"                               \
  "  EDITTEXT 3331, 72, 37, 83, 14, ES_AUTOHSCROLL\n"             \
  "  AUTOCHECKBOX \"" voidRegion                                  \
  "\", 3332, 15, 57, 140, 10\n"                                   \
  "  DEFPUSHBUTTON \"" ok                                         \
  "\", IDOK, 30, 83, 50, 14\n"                                    \
  "  PUSHBUTTON \"" cancel                                        \
  "\", IDCANCEL, 90, 83, 50, 14\n"                                \
  "END\n"

// Seven texts in parameter order. The third, fourth and fifth label the tool edit 3330, the Z edit
// 3331 and the check box 3332, so their order decides which control they describe.
const char kAddMillEnglish[] =
    ADD_MILL("Add mill", "Parameter", "Tool no.:", "Z value:", "Void region", "OK", "Cancel");
// Only wording may differ from the English array; each language has to pass the same number of
// arguments or the macro call does not compile.
const char kAddMillSimplified[] = ADD_MILL("增加铣削", "参数", "刀具号：", "Z 值：", "空洞区域", "确定", "取消");
const char kAddMillTraditional[] = ADD_MILL("增加銑削", "參數", "刀具號：", "Z 值：", "空洞區域", "確定", "取消");
#undef ADD_MILL

// The sign of the size selects the direction, as the group title tells the user: above zero
// inflates, below zero deflates. The edit 3089 therefore has no ES_NUMBER style, which would
// refuse a minus sign and a decimal point, so an entry such as -0.1 can be typed. The dialog is
// wide because the check box text is long; it gets 240 of the 270 units.
#define INFLATE_REGION(caption, group, size, ring, ok, cancel) \
  "DIALOG 0, 0, 270, 92\n"                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                 \
  "BEGIN\n"                                                    \
  "  GROUPBOX \"" group                                        \
  "\", IDC_STATIC, 7, 5, 256, 58\n"                            \
  "  LTEXT \"" size                                            \
  "\", IDC_STATIC, 15, 21, 60, 8\n"                            \
  "  EDITTEXT 3089, 80, 19, 80, 14, ES_AUTOHSCROLL\n"          \
  "  AUTOCHECKBOX \"" ring                                     \
  "\", 3216, 15, 41, 240, 10\n"                                \
  "  DEFPUSHBUTTON \"" ok                                      \
  "\", IDOK, 80, 71, 50, 14\n"                                 \
  "  PUSHBUTTON \"" cancel                                     \
  "\", IDCANCEL, 140, 71, 50, 14\n"                            \
  "END\n"

// The second argument carries the sign rule that the user sees, so a translation has to keep both
// (>0) and (<0) on the right words.
const char kInflateEnglish[] =
    INFLATE_REGION("Inflate/deflate region", "Inflate(>0)/deflate(<0)",
                   "Inflate size:", "Change region to ring (between old egde and new edge)", "OK", "Cancel");
// The longest text, for check box 3216, has to fit its 240 units in each language, since the
// layout does not adapt to the text.
const char kInflateSimplified[] = INFLATE_REGION("放大/缩小区域", "放大(>0)/缩小(<0)", "放大尺寸：",
                                                 "将区域变为环（旧边与新边之间）", "确定", "取消");
const char kInflateTraditional[] = INFLATE_REGION("放大/縮小區域", "放大(>0)/縮小(<0)", "放大尺寸：",
                                                  "將區域變為環（舊邊與新邊之間）", "確定", "取消");
#undef INFLATE_REGION

// Three rows, each with a check box and the edit box it stands beside: 3100 with 3035, 3102 with
// 3041, 3101 with 3036. The ids do not follow the rows from top to bottom, as the Z row in the
// middle has 3102 and the trim row below it 3101. Code that handles the rows should pair them by
// these ids and not count upwards. The check boxes are independent, so none to all three can be
// set.
#define CHANGE_MILL(caption, group, tool, z, trim, ok, cancel) \
  "DIALOG 0, 0, 200, 110\n"                                    \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                 \
  "BEGIN\n"                                                    \
  "  GROUPBOX \"" group                                        \
  "\", IDC_STATIC, 7, 5, 186, 76\n"                            \
  "  AUTOCHECKBOX \"" tool                                     \
  "\", 3100, 15, 21, 70, 10\n"                                 \
  "  EDITTEXT 3035, 90, 19, 95, 14, ES_AUTOHSCROLL\n"          \
  "  AUTOCHECKBOX \"" z                                        \
  "\", 3102, 15, 41, 70, 10\n"                                 \
  "  EDITTEXT 3041, 90, 39, 95, 14, ES_AUTOHSCROLL\n"          \
  "  AUTOCHECKBOX \"" trim                                     \
  "\", 3101, 15, 61, 70, 10\n"                                 \
  "  EDITTEXT 3036, 90, 59, 95, 14, ES_AUTOHSCROLL\n"          \
  "  DEFPUSHBUTTON \"" ok                                      \
  "\", IDOK, 45, 89, 50, 14\n"                                 \
  "  PUSHBUTTON \"" cancel                                     \
  "\", IDCANCEL, 105, 89, 50, 14\n"                            \
  "END\n"

// The texts at positions three to five are check box captions, so each one names both the box and
// the edit to its right; there are no separate labels.
const char kChangeMillEnglish[] =
    CHANGE_MILL("Change mill", "Parameter", "Tool no.:", "Z-value:", "Trim tool no.:", "OK", "Cancel");
const char kChangeMillSimplified[] =
    CHANGE_MILL("修改铣削", "参数", "刀具号：", "Z 值：", "修边刀具号：", "确定", "取消");
const char kChangeMillTraditional[] =
    CHANGE_MILL("修改銑削", "參數", "刀具號：", "Z 值：", "修邊刀具號：", "確定", "取消");
#undef CHANGE_MILL

// The layout mixes two kinds of choice. Normal and Trim are check boxes, so both or neither can be
// set, while One and Two are radio buttons in a group opened by WS_GROUP on 3344, so checking one
// clears the other. The empty static 3346 covers 246 x 100 units under the cover label. It has an
// id of its own, unlike the labels with IDC_STATIC, so it can be looked up with GetDlgItem. It
// ends at y 68 + 100 = 168, just above the buttons at 175.
#define CREATE_TOOL_PATH(caption, option, ccw, inToOut, type, normal, trim, mode, one, two, cover, ok, cancel) \
  "DIALOG 0, 0, 260, 196\n"                                                                                    \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                 \
  "CAPTION \"" caption                                                                                         \
  "\"\n"                                                                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                 \
  "BEGIN\n"                                                                                                    \
  "  GROUPBOX \"" option                                                                                       \
  "\", IDC_STATIC, 7, 5, 120, 46\n"                                                                            \
  "  AUTOCHECKBOX \"" ccw                                                                                      \
  "\", 3340, 15, 19, 105, 10\n"                                                                                \
  "  AUTOCHECKBOX \"" inToOut                                                                                  \
  "\", 3341, 15, 34, 105, 10\n"                                                                                \
  "  GROUPBOX \"" type                                                                                         \
  "\", IDC_STATIC, 133, 5, 120, 46\n"                                                                          \
  "  AUTOCHECKBOX \"" normal                                                                                   \
  "\", 3342, 141, 19, 50, 10\n"                                                                                \
  "  AUTOCHECKBOX \"" trim                                                                                     \
  "\", 3343, 196, 19, 50, 10\n"                                                                                \
  "  LTEXT \"" mode                                                                                            \
  "\", IDC_STATIC, 141, 35, 30, 8\n"                                                                           \
  "  AUTORADIOBUTTON \"" one                                                                                   \
  "\", 3344, 171, 34, 35, 10, WS_GROUP\n"                                                                      \
  "  AUTORADIOBUTTON \"" two                                                                                   \
  "\", 3345, 208, 34, 35, 10\n"                                                                                \
  "  LTEXT \"" cover                                                                                           \
  "\", IDC_STATIC, 7, 57, 60, 8\n"                                                                             \
  "  LTEXT \"\", 3346, 7, 68, 246, 100\n"                                                                      \
  "  DEFPUSHBUTTON \"" ok                                                                                      \
  "\", IDOK, 75, 175, 50, 14\n"                                                                                \
  "  PUSHBUTTON \"" cancel                                                                                     \
  "\", IDCANCEL, 135, 175, 50, 14\n"                                                                           \
  "END\n"

// Thirteen arguments, the most of the four macros here. The two mode names are passed after the
// Mode: label, in the order of the ids 3344 and 3345.
const char kCreatePathEnglish[] =
    CREATE_TOOL_PATH("Create Tool Path", "Option", "Counter clockwise", "From inner to outer", "Type", "Normal", "Trim",
                     "Mode:", "One", "Two", "Cover:", "OK", "Cancel");
// The radio captions have 35 units each and the Normal and Trim boxes 50, so keep these
// translations short.
const char kCreatePathSimplified[] = CREATE_TOOL_PATH("创建刀具路径", "选项", "逆时针", "从内到外", "类型", "普通",
                                                      "修边", "模式：", "一", "二", "重叠：", "确定", "取消");
const char kCreatePathTraditional[] = CREATE_TOOL_PATH("建立刀具路徑", "選項", "逆時針", "從內到外", "類型", "普通",
                                                       "修邊", "模式：", "一", "二", "重疊：", "確定", "取消");
#undef CREATE_TOOL_PATH

// Wraps a text array for any of the dialogs, with the id passed in because four are built here.
// The unnamed namespace gives it internal linkage, so a helper of the same name in another source
// file does not clash. N is deduced from the array and has to come from an array argument, not
// from a pointer.
template <size_t N>
vx::ResourceEntry Dialog(UINT nId, LANGID lang, const char (&text)[N]) {
  // The length is N - 1, as the array ends with a zero that is not part of the script.
  return {RT_DIALOG, nId, lang, text, N - 1};
}

}  // namespace

// Returns four dialogs times three languages, twelve entries, in a vector built anew on each call.
// The texts have static storage and outlive it.
std::vector<vx::ResourceEntry> MillDialogResources() {
  // The compiler cannot tell one text array from another here, so id, language and array must be
  // matched by eye. The arrays carry both dialog and language in their names to make that
  // possible.
  return {
      Dialog(IDD_ADD_MILL, vx::kLangEnglish, kAddMillEnglish),
      Dialog(IDD_ADD_MILL, vx::kLangSimplifiedChinese, kAddMillSimplified),
      Dialog(IDD_ADD_MILL, vx::kLangTraditionalChinese, kAddMillTraditional),
      Dialog(IDD_CHANGE_MILL, vx::kLangEnglish, kChangeMillEnglish),
      Dialog(IDD_CHANGE_MILL, vx::kLangSimplifiedChinese, kChangeMillSimplified),
      Dialog(IDD_CHANGE_MILL, vx::kLangTraditionalChinese, kChangeMillTraditional),
      Dialog(IDD_CREATE_TOOL_PATH, vx::kLangEnglish, kCreatePathEnglish),
      Dialog(IDD_CREATE_TOOL_PATH, vx::kLangSimplifiedChinese, kCreatePathSimplified),
      Dialog(IDD_CREATE_TOOL_PATH, vx::kLangTraditionalChinese, kCreatePathTraditional),
      Dialog(IDD_INFLATE_REGION, vx::kLangEnglish, kInflateEnglish),
      Dialog(IDD_INFLATE_REGION, vx::kLangSimplifiedChinese, kInflateSimplified),
      Dialog(IDD_INFLATE_REGION, vx::kLangTraditionalChinese, kInflateTraditional),
  };
}

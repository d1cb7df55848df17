// The templates of the move, turn and copy dialogs, each in three languages.
#include "StrakelResource.h"

namespace {

// WS_VISIBLE shows the window as soon as it is created, without a separate call to show it. There
// is no Cancel button; the close box from WS_SYSMENU is by default reported to the dialog as
// IDCANCEL, so its code can meet that number although no control here bears it. Fields and button
// share the right edge 142: 50 + 92 and 92 + 50. Labels have 40 units before the fields start at
// 50, which limits the length of a translation.
#define MOVE_DIALOG(caption, x, y, ok)                      \
  "DIALOG 0, 0, 150, 62\n"                                  \
  "STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                      \
  "\"\n"                                                    \
  "FONT 8, \"MS Shell Dlg\"\n"                              \
  "BEGIN\n"                                                 \
  "  LTEXT \"" x                                            \
  "\", IDC_STATIC, 7, 9, 40, 8\n"                           \
  "  EDITTEXT 3006, 50, 7, 92, 14, ES_AUTOHSCROLL\n"        \
  "  LTEXT \"" y                                            \
  "\", IDC_STATIC, 7, 27, 40, 8\n"                          \
  "  EDITTEXT 3007, 50, 25, 92, 14, ES_AUTOHSCROLL\n"       \
  "  DEFPUSHBUTTON \"" ok                                   \
  "\", IDOK, 92, 43, 50, 14\n"                              \
  "END\n"

// One label serves the pair of fields 3006 and 3007, the numbers that the move and step dialogs
// also use for their pairs. The pair fills the width of the angle field above: 90 to 141 and 144
// to 195, against 90 + 105 = 195. OK and Cancel are centred, with 50 units free on either side of
// 50 to 160 in a width of 210. The style has no WS_VISIBLE, unlike the move dialog, so the window
// is not shown by its style alone.
#define ROTATE_DIALOG(caption, group, angle, point, ok, cancel) \
  "DIALOG 0, 0, 210, 86\n"                                      \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"  \
  "CAPTION \"" caption                                          \
  "\"\n"                                                        \
  "FONT 8, \"MS Shell Dlg\"\n"                                  \
  "BEGIN\n"                                                     \
  "  GROUPBOX \"" group                                         \
  "\", IDC_STATIC, 7, 5, 196, 54\n"                             \
  "  LTEXT \"" angle                                            \
  "\", IDC_STATIC, 15, 20, 72, 8\n"                             \
  "  EDITTEXT 3205, 90, 18, 105, 14, ES_AUTOHSCROLL\n"          \
  "  LTEXT \"" point                                            \
  "\", IDC_STATIC, 15, 39, 72, 8\n"                             \
  "  EDITTEXT 3006, 90, 37, 51, 14, ES_AUTOHSCROLL\n"           \
  "  EDITTEXT 3007, 144, 37, 51, 14, ES_AUTOHSCROLL\n"          \
  "  DEFPUSHBUTTON \"" ok                                       \
  "\", IDOK, 50, 65, 50, 14\n"                                  \
  "  PUSHBUTTON \"" cancel                                      \
  "\", IDCANCEL, 110, 65, 50, 14\n"                             \
  "END\n"

// Holds two independent choices, 3211 or 3212 for the target and 3214 or 3215 for the action.
// WS_GROUP on the list view ends the first radio group and WS_GROUP on 3214 starts the second, so
// choosing an action leaves the target as it was. For the same reason 3212 directly follows 3211
// in the template although it is drawn below the list. The SysListView32 class must be registered
// before the dialog is created. In report view the list shows rows only after the program has
// inserted a column, even with the header hidden.
#define COPY_DIALOG(caption, to, exist, create, action, copy, cut, ok, cancel)                                         \
  "DIALOG 0, 0, 220, 170\n"                                                                                            \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                         \
  "CAPTION \"" caption                                                                                                 \
  "\"\n"                                                                                                               \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                         \
  "BEGIN\n"                                                                                                            \
  "  AUTORADIOBUTTON \"" exist                                                                                         \
  "\", 3211, 7, 7, 100, 10, WS_GROUP | WS_TABSTOP\n"                                                                   \
  "  AUTORADIOBUTTON \"" create                                                                                        \
  "\", 3212, 7, 97, 95, 10\n"                                                                                          \
  "  LTEXT \"" to                                                                                                      \
  "\", IDC_STATIC, 17, 20, 100, 8\n"                                                                                   \
  "  CONTROL \"\", 3210, \"SysListView32\", LVS_REPORT | LVS_NOCOLUMNHEADER | WS_BORDER | WS_TABSTOP | WS_GROUP, 17, " \
  "30, 196, 60\n"                                                                                                      \
  "  EDITTEXT 3213, 105, 95, 108, 14, ES_AUTOHSCROLL\n"                                                                \
  "  LTEXT \"" action                                                                                                  \
  "\", IDC_STATIC, 7, 120, 40, 8\n"                                                                                    \
  "  AUTORADIOBUTTON \"" copy                                                                                          \
  "\", 3214, 50, 119, 50, 10, WS_GROUP | WS_TABSTOP\n"                                                                 \
  "  AUTORADIOBUTTON \"" cut                                                                                           \
  "\", 3215, 110, 119, 50, 10\n"                                                                                       \
  "  DEFPUSHBUTTON \"" ok                                                                                              \
  "\", IDOK, 100, 148, 50, 14\n"                                                                                       \
  "  PUSHBUTTON \"" cancel                                                                                             \
  "\", IDCANCEL, 163, 148, 50, 14\n"                                                                                   \
  "END\n"

// The buttons carry their own numbers, and neither IDOK nor IDCANCEL appears, so a press reaches
// the dialog as a plain command. With no default button Windows still sends IDOK when Enter is
// pressed, which the dialog's code has to expect. WS_GROUP on field 3006 ends the radio group of
// 3010 and 3011. The four buttons keep gaps of 7 units: 7 to 63, 70 to 126, 133 to 191 and 198 to
// 256. Tab visits them in template order, not in the order of their numbers.
#define STEP_DIALOG(caption, option, one, many, offset, apply, matrix, rotate, mirror) \
  "DIALOG 0, 0, 262, 76\n"                                                             \
  "STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU\n"                            \
  "CAPTION \"" caption                                                                 \
  "\"\n"                                                                               \
  "FONT 8, \"MS Shell Dlg\"\n"                                                         \
  "BEGIN\n"                                                                            \
  "  LTEXT \"" option                                                                  \
  "\", IDC_STATIC, 7, 9, 40, 8\n"                                                      \
  "  AUTORADIOBUTTON \"" one                                                           \
  "\", 3010, 50, 8, 50, 10, WS_GROUP | WS_TABSTOP\n"                                   \
  "  AUTORADIOBUTTON \"" many                                                          \
  "\", 3011, 105, 8, 50, 10\n"                                                         \
  "  LTEXT \"" offset                                                                  \
  "\", IDC_STATIC, 7, 28, 40, 8\n"                                                     \
  "  EDITTEXT 3006, 50, 26, 68, 14, ES_AUTOHSCROLL | WS_GROUP\n"                       \
  "  EDITTEXT 3007, 124, 26, 68, 14, ES_AUTOHSCROLL\n"                                 \
  "  PUSHBUTTON \"" apply                                                              \
  "\", 1337, 7, 52, 56, 14\n"                                                          \
  "  PUSHBUTTON \"" matrix                                                             \
  "\", 3008, 70, 52, 56, 14\n"                                                         \
  "  PUSHBUTTON \"" rotate                                                             \
  "\", 1338, 133, 52, 58, 14\n"                                                        \
  "  PUSHBUTTON \"" mirror                                                             \
  "\", 1339, 198, 52, 58, 14\n"                                                        \
  "END\n"

// The preprocessor joins the pieces into one literal, so each constant is a complete template,
// from DIALOG to END, with a terminating null and static storage. Nothing has to be built or freed
// at run time.
const char kMoveEnglish[] = MOVE_DIALOG("Move", "X offset:", "Y offset:", "OK");
const char kMoveSimplified[] = MOVE_DIALOG("移动", "X 偏移：", "Y 偏移：", "确定");
const char kMoveTraditional[] = MOVE_DIALOG("移動", "X 偏移：", "Y 偏移：", "確定");

// The arguments go in as caption, group title, two labels and two buttons. The labels have 72
// units, from 15 to 87, before the fields start at 90.
const char kRotateEnglish[] =
    ROTATE_DIALOG("Rotate feature", "Parameter", "Angle:", "Reference point:", "OK", "Cancel");
const char kRotateSimplified[] = ROTATE_DIALOG("旋转图素", "参数", "角度：", "参考点：", "确定", "取消");
const char kRotateTraditional[] = ROTATE_DIALOG("旋轉圖素", "參數", "角度：", "參考點：", "確定", "取消");

// The order of the arguments is not the order on screen: the text for to comes second here, but it
// is drawn under the radio button whose text comes third. A new translation should follow the
// parameter names.
const char kCopyEnglish[] = COPY_DIALOG(
    "Copy/Cut to layer", "Copy/Cut to:", "Exist layer:", "Create new layer:", "Action:", "Copy", "Cut", "OK", "Cancel");
const char kCopySimplified[] =
    COPY_DIALOG("复制/剪切到层", "复制/剪切到：", "已有层：", "新建层：", "动作：", "复制", "剪切", "确定", "取消");
const char kCopyTraditional[] =
    COPY_DIALOG("複製/剪下到層", "複製/剪下到：", "既有層：", "新增層：", "動作：", "複製", "剪下", "確定", "取消");

// The sixth to ninth texts label the buttons 1337, 3008, 1338 and 1339 in that order. Each has to
// fit a button 56 or 58 units wide, and the option and offset labels have 40 units.
const char kStepEnglish[] =
    STEP_DIALOG("Step repeat", "Option:", "One", "Many", "Offset:", "Apply", "Matrix", "Rotate 90", "X mirror");
const char kStepSimplified[] =
    STEP_DIALOG("拼版", "选项：", "单个", "多个", "偏移：", "应用", "矩阵", "旋转 90", "X 镜像");
// The caption is written with the same characters as in the simplified template, while most of the
// other texts differ, so the two constants cannot be merged.
const char kStepTraditional[] =
    STEP_DIALOG("拼版", "選項：", "單個", "多個", "偏移：", "套用", "矩陣", "旋轉 90", "X 鏡像");

#undef STEP_DIALOG
#undef COPY_DIALOG
#undef MOVE_DIALOG
#undef ROTATE_DIALOG

}  // namespace

// Returns twelve entries, three languages for each of four dialogs. The templates are constants
// with static storage, so no static locals are needed here to keep them alive. The three entries
// of a dialog have the same identifier and are told apart by language alone; an entry with the
// wrong language constant would leave one language doubled and another without its dialog.
std::vector<vx::ResourceEntry> StrakelMoveDialogResources() {
  return {
      StrakelDialogTemplate(IDD_MOVE, vx::kLangEnglish, kMoveEnglish),
      StrakelDialogTemplate(IDD_MOVE, vx::kLangSimplifiedChinese, kMoveSimplified),
      StrakelDialogTemplate(IDD_MOVE, vx::kLangTraditionalChinese, kMoveTraditional),
      StrakelDialogTemplate(IDD_ROTATE_FEATURE, vx::kLangEnglish, kRotateEnglish),
      StrakelDialogTemplate(IDD_ROTATE_FEATURE, vx::kLangSimplifiedChinese, kRotateSimplified),
      StrakelDialogTemplate(IDD_ROTATE_FEATURE, vx::kLangTraditionalChinese, kRotateTraditional),
      StrakelDialogTemplate(IDD_STEP_REPEAT, vx::kLangEnglish, kStepEnglish),
      StrakelDialogTemplate(IDD_STEP_REPEAT, vx::kLangSimplifiedChinese, kStepSimplified),
      StrakelDialogTemplate(IDD_STEP_REPEAT, vx::kLangTraditionalChinese, kStepTraditional),
      StrakelDialogTemplate(IDD_COPY_TO_LAYER, vx::kLangEnglish, kCopyEnglish),
      StrakelDialogTemplate(IDD_COPY_TO_LAYER, vx::kLangSimplifiedChinese, kCopySimplified),
      StrakelDialogTemplate(IDD_COPY_TO_LAYER, vx::kLangTraditionalChinese, kCopyTraditional),
  };
}

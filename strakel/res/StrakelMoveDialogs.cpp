// The templates of the move and turn dialogs, each in three languages.
#include "StrakelResource.h"

namespace {

#define MOVE_DIALOG(caption, x, y, ok)                                          \
  "DIALOG 0, 0, 150, 62\n"                                                      \
  "STYLE WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU\n"                     \
  "CAPTION \"" caption                                                          \
  "\"\n"                                                                        \
  "FONT 8, \"MS Shell Dlg\"\n"                                                  \
  "BEGIN\n"                                                                     \
  "  LTEXT \"" x                                                                \
  "\", IDC_STATIC, 7, 9, 40, 8\n"                                               \
  "  EDITTEXT 3006, 50, 7, 92, 14, ES_AUTOHSCROLL\n"                            \
  "  LTEXT \"" y                                                                \
  "\", IDC_STATIC, 7, 27, 40, 8\n"                                              \
  "  EDITTEXT 3007, 50, 25, 92, 14, ES_AUTOHSCROLL\n"                           \
  "  DEFPUSHBUTTON \"" ok                                                       \
  "\", IDOK, 92, 43, 50, 14\n"                                                  \
  "END\n"

#define ROTATE_DIALOG(caption, group, angle, point, ok, cancel)                 \
  "DIALOG 0, 0, 190, 86\n"                                                      \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                  \
  "CAPTION \"" caption                                                          \
  "\"\n"                                                                        \
  "FONT 8, \"MS Shell Dlg\"\n"                                                  \
  "BEGIN\n"                                                                     \
  "  GROUPBOX \"" group                                                         \
  "\", IDC_STATIC, 7, 5, 176, 54\n"                                             \
  "  LTEXT \"" angle                                                            \
  "\", IDC_STATIC, 15, 20, 60, 8\n"                                             \
  "  EDITTEXT 3205, 80, 18, 95, 14, ES_AUTOHSCROLL\n"                           \
  "  LTEXT \"" point                                                            \
  "\", IDC_STATIC, 15, 39, 60, 8\n"                                             \
  "  EDITTEXT 3006, 80, 37, 46, 14, ES_AUTOHSCROLL\n"                           \
  "  EDITTEXT 3007, 129, 37, 46, 14, ES_AUTOHSCROLL\n"                          \
  "  DEFPUSHBUTTON \"" ok                                                       \
  "\", IDOK, 40, 65, 50, 14\n"                                                  \
  "  PUSHBUTTON \"" cancel                                                      \
  "\", IDCANCEL, 100, 65, 50, 14\n"                                             \
  "END\n"

const char kMoveEnglish[] = MOVE_DIALOG("Move", "X offset:", "Y offset:", "OK");
const char kMoveSimplified[] = MOVE_DIALOG("移动", "X 偏移：", "Y 偏移：", "确定");
const char kMoveTraditional[] = MOVE_DIALOG("移動", "X 偏移：", "Y 偏移：", "確定");

const char kRotateEnglish[] =
    ROTATE_DIALOG("Rotate feature", "Parameter", "Angle:", "Reference point:", "OK", "Cancel");
const char kRotateSimplified[] = ROTATE_DIALOG("旋转图素", "参数", "角度：", "参考点：", "确定", "取消");
const char kRotateTraditional[] = ROTATE_DIALOG("旋轉圖素", "參數", "角度：", "參考點：", "確定", "取消");

#undef MOVE_DIALOG
#undef ROTATE_DIALOG

}  // namespace

std::vector<vx::ResourceEntry> StrakelMoveDialogResources() {
  return {
      StrakelDialogTemplate(IDD_MOVE, vx::kLangEnglish, kMoveEnglish),
      StrakelDialogTemplate(IDD_MOVE, vx::kLangSimplifiedChinese, kMoveSimplified),
      StrakelDialogTemplate(IDD_MOVE, vx::kLangTraditionalChinese, kMoveTraditional),
      StrakelDialogTemplate(IDD_ROTATE_FEATURE, vx::kLangEnglish, kRotateEnglish),
      StrakelDialogTemplate(IDD_ROTATE_FEATURE, vx::kLangSimplifiedChinese, kRotateSimplified),
      StrakelDialogTemplate(IDD_ROTATE_FEATURE, vx::kLangTraditionalChinese, kRotateTraditional),
  };
}

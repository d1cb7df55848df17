// The templates of the change dialogs ("Change D-code", "Change feature net", "Change drill"),
// each in three languages.
#include "StrakelResource.h"

namespace {

// The grid is a CONTROL statement, where the style comes before the four coordinates; in LTEXT or
// EDITTEXT it comes after them. Its window class, MFCGridCtrl, must be registered before the
// dialog is created, since Win32 normally fails the whole dialog over an unknown class.
// Coordinates are dialog units, derived from the font, so another font or size rescales the
// layout. Grid and Cancel both end at 253 of 260: 7 + 246 and 203 + 50.
#define CHANGE_DCODE(caption, newDCode, ok, cancel)                                 \
  "DIALOG 0, 0, 260, 170\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                      \
  "CAPTION \"" caption                                                              \
  "\"\n"                                                                            \
  "FONT 8, \"MS Shell Dlg\"\n"                                                      \
  "BEGIN\n"                                                                         \
  "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 7, 246, 125\n" \
  "  LTEXT \"" newDCode                                                             \
  "\", IDC_STATIC, 7, 143, 55, 8\n"                                                 \
  "  EDITTEXT 3241, 64, 140, 60, 14, ES_AUTOHSCROLL\n"                              \
  "  DEFPUSHBUTTON \"" ok                                                           \
  "\", IDOK, 146, 140, 50, 14\n"                                                    \
  "  PUSHBUTTON \"" cancel                                                          \
  "\", IDCANCEL, 203, 140, 50, 14\n"                                                \
  "END\n"

// WS_GROUP on radio 3242 starts a group and WS_GROUP on combo box 3243 ends it, so exactly the two
// radios switch each other off. They must therefore stay next to each other in the template, ahead
// of the fields. Ids run in pairs instead: 3242 with list 3243, 3244 with edit 3245. Each pair
// shares a row: the second radio is centred at 32 + 5 = 37, its field at 30 + 7 = 37.
#define CHANGE_NET(caption, byName, byNumber, ok, cancel)                                      \
  "DIALOG 0, 0, 200, 80\n"                                                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                 \
  "CAPTION \"" caption                                                                         \
  "\"\n"                                                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                 \
  "BEGIN\n"                                                                                    \
  "  AUTORADIOBUTTON \"" byName                                                                \
  "\", 3242, 10, 12, 70, 10, WS_GROUP | WS_TABSTOP\n"                                          \
  "  AUTORADIOBUTTON \"" byNumber                                                              \
  "\", 3244, 10, 32, 70, 10\n"                                                                 \
  "  COMBOBOX 3243, 85, 10, 105, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP\n" \
  "  EDITTEXT 3245, 85, 30, 105, 14, ES_AUTOHSCROLL\n"                                         \
  "  DEFPUSHBUTTON \"" ok                                                                      \
  "\", IDOK, 83, 58, 50, 14\n"                                                                 \
  "  PUSHBUTTON \"" cancel                                                                     \
  "\", IDCANCEL, 140, 58, 50, 14\n"                                                            \
  "END\n"

// Three choices, each with its own field 13 units below it and indented by 10: 3246 with 3247,
// 3248 with 3249, 3250 with 3251. The radios come first as one run, closed by WS_GROUP on the
// first field; with the fields in between, that group would be split. Template order is also tab
// order, so Tab passes from the radios to the fields and then to the buttons. Grid and buttons
// both end at 163 of 170.
#define CHANGE_DRILL(caption, inflate, size, tool, ok, cancel)                      \
  "DIALOG 0, 0, 250, 170\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                      \
  "CAPTION \"" caption                                                              \
  "\"\n"                                                                            \
  "FONT 8, \"MS Shell Dlg\"\n"                                                      \
  "BEGIN\n"                                                                         \
  "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 7, 130, 156\n" \
  "  AUTORADIOBUTTON \"" inflate                                                    \
  "\", 3246, 145, 10, 95, 10, WS_GROUP | WS_TABSTOP\n"                              \
  "  AUTORADIOBUTTON \"" size                                                       \
  "\", 3248, 145, 45, 95, 10\n"                                                     \
  "  AUTORADIOBUTTON \"" tool                                                       \
  "\", 3250, 145, 80, 95, 10\n"                                                     \
  "  EDITTEXT 3247, 155, 23, 85, 14, ES_AUTOHSCROLL | WS_GROUP\n"                   \
  "  EDITTEXT 3249, 155, 58, 85, 14, ES_AUTOHSCROLL\n"                              \
  "  EDITTEXT 3251, 155, 93, 85, 14, ES_AUTOHSCROLL\n"                              \
  "  DEFPUSHBUTTON \"" ok                                                           \
  "\", IDOK, 145, 149, 45, 14\n"                                                    \
  "  PUSHBUTTON \"" cancel                                                          \
  "\", IDCANCEL, 195, 149, 45, 14\n"                                                \
  "END\n"

// The label must fit 55 units, since the edit field starts at 64 and the label at 7.
const char kDCodeEnglish[] = CHANGE_DCODE("Change D-code", "New D-code:", "OK", "Cancel");
const char kDCodeSimplified[] = CHANGE_DCODE("修改 D 码", "新 D 码：", "确定", "取消");
const char kDCodeTraditional[] = CHANGE_DCODE("修改 D 碼", "新 D 碼：", "確定", "取消");
// The second and third arguments label the radios for the list of names and the typed number;
// swapping them would leave each radio beside the wrong field.
const char kNetEnglish[] = CHANGE_NET("Change feature net", "By net name", "By net no.", "OK", "Cancel");
const char kNetSimplified[] = CHANGE_NET("修改图素网络", "按网络名", "按网络号", "确定", "取消");
const char kNetTraditional[] = CHANGE_NET("修改圖素網路", "按網路名", "按網路號", "確定", "取消");
// The three middle texts label the radios from top to bottom, so their order decides which field
// each one appears to describe.
const char kDrillEnglish[] =
    CHANGE_DRILL("Change drill", "Inflate size:", "Change size", "Change Tool no.", "OK", "Cancel");
const char kDrillSimplified[] = CHANGE_DRILL("修改钻孔", "放大尺寸：", "修改尺寸", "修改刀具号", "确定", "取消");
const char kDrillTraditional[] = CHANGE_DRILL("修改鑽孔", "放大尺寸：", "修改尺寸", "修改刀具號", "確定", "取消");

#undef CHANGE_DCODE
#undef CHANGE_NET
#undef CHANGE_DRILL

}  // namespace

// Nine entries, one for each pairing of dialog and language. The id and language are given
// separately from the text, so each line has to name the same dialog and language twice. The
// caller owns the vector, while the template texts stay in this file's constants.
std::vector<vx::ResourceEntry> StrakelChangeDialogResources() {
  return {
      StrakelDialogTemplate(IDD_CHANGE_DCODE, vx::kLangEnglish, kDCodeEnglish),
      StrakelDialogTemplate(IDD_CHANGE_DCODE, vx::kLangSimplifiedChinese, kDCodeSimplified),
      StrakelDialogTemplate(IDD_CHANGE_DCODE, vx::kLangTraditionalChinese, kDCodeTraditional),
      StrakelDialogTemplate(IDD_CHANGE_NET, vx::kLangEnglish, kNetEnglish),
      StrakelDialogTemplate(IDD_CHANGE_NET, vx::kLangSimplifiedChinese, kNetSimplified),
      StrakelDialogTemplate(IDD_CHANGE_NET, vx::kLangTraditionalChinese, kNetTraditional),
      StrakelDialogTemplate(IDD_CHANGE_DRILL, vx::kLangEnglish, kDrillEnglish),
      StrakelDialogTemplate(IDD_CHANGE_DRILL, vx::kLangSimplifiedChinese, kDrillSimplified),
      StrakelDialogTemplate(IDD_CHANGE_DRILL, vx::kLangTraditionalChinese, kDrillTraditional),
  };
}

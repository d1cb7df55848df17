// The "Auto convert line-pad" dialog in three languages.
#include "StrakelResource.h"

namespace {

// Builds one dialog in three languages from a single layout macro and returns the three templates
// as resource entries. The macro yields resource-script text, the helper template wraps each text
// with its type, id, language and length, and the function at the end collects them. Controls 1014
// to 1018 have their ids written as digits inside string literals, where the preprocessor does not
// replace names, so a changed id must be changed here by hand as well. The OK caption is fixed in
// the macro, so a translation passes only the Cancel text. The combo box height of 120 includes
// the opened list.
#define AUTO_CONVERT_DIALOG(caption, work, mask, linePad, option, report, deflate, overlapped, cancel) \
  "DIALOG 0, 0, 262, 132\n"                                                                            \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                         \
  "CAPTION \"" caption                                                                                 \
  "\"\n"                                                                                               \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                         \
  "BEGIN\n"                                                                                            \
  "  GROUPBOX \"" work                                                                                 \
  "\", IDC_STATIC, 7, 5, 190, 52\n"                                                                    \
  "  LTEXT \"" mask                                                                                    \
  "\", IDC_STATIC, 15, 19, 76, 8\n"                                                                    \
  "  COMBOBOX 1014, 94, 17, 96, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                     \
  "  LTEXT \"" linePad                                                                                 \
  "\", IDC_STATIC, 15, 37, 76, 8\n"                                                                    \
  "  COMBOBOX 1015, 94, 35, 96, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                     \
  "  GROUPBOX \"" option                                                                               \
  "\", IDC_STATIC, 7, 62, 190, 63\n"                                                                   \
  "  AUTOCHECKBOX \"" report                                                                           \
  "\", 1016, 15, 75, 175, 10\n"                                                                        \
  "  LTEXT \"" deflate                                                                                 \
  "\", IDC_STATIC, 15, 92, 76, 8\n"                                                                    \
  "  EDITTEXT 1017, 94, 90, 96, 14, ES_AUTOHSCROLL\n"                                                  \
  "  AUTOCHECKBOX \"" overlapped                                                                       \
  "\", 1018, 15, 109, 175, 10\n"                                                                       \
  "  DEFPUSHBUTTON \"OK\", IDOK, 205, 9, 50, 14\n"                                                     \
  "  PUSHBUTTON \"" cancel                                                                             \
  "\", IDCANCEL, 205, 27, 50, 14\n"                                                                    \
  "END\n"

// Nine texts in the order of the macro's parameters: caption, work group with its two layer
// labels, option group with its three controls, then Cancel.
const char kAutoEnglish[] =
    AUTO_CONVERT_DIALOG("Auto convert line-pad", "Work layer", "Solder mask layer:", "Line-pad layer:", "Option",
                        "Report position for not converted", "Down size:", "Include that for overlapped", "Cancel");
const char kAutoSimplified[] = AUTO_CONVERT_DIALOG("自动线转焊盘", "工作层", "阻焊层：", "线焊盘层：", "选项",
                                                   "报告未转换的位置", "缩小：", "包括重叠的", "取消");
const char kAutoTraditional[] = AUTO_CONVERT_DIALOG("自動線轉焊墊", "工作層", "防焊層：", "線焊墊層：", "選項",
                                                    "報告未轉換的位置", "縮小：", "包括重疊的", "取消");
#undef AUTO_CONVERT_DIALOG

// Takes the text by reference to an array so that the compiler deduces its length N. A plain const
// char pointer does not match this parameter, which rules out passing a text whose length is
// unknown.
template <size_t N>
vx::ResourceEntry Dialog(LANGID lang, const char (&text)[N]) {
  // N counts the terminating zero and N - 1 leaves it out: for "END\n" N is 5 and the entry gets
  // 4. The entry is marked RT_DIALOG but carries script text, not a binary DLGTEMPLATE.
  return {RT_DIALOG, IDD_AUTO_CONVERT_LINE_PAD, lang, text, N - 1};
}

}  // namespace

// All three entries share one dialog id and differ in language and text, so the language is what
// tells them apart.
std::vector<vx::ResourceEntry> LinePadDialogResources() {
  return {Dialog(vx::kLangEnglish, kAutoEnglish), Dialog(vx::kLangSimplifiedChinese, kAutoSimplified),
          Dialog(vx::kLangTraditionalChinese, kAutoTraditional)};
}

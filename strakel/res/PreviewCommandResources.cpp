// The strings and dialog templates of "Jump to XY", "Mill show by z" and "Panel preview", each
// in three languages.
#include "StrakelResource.h"

namespace {

// Columns run id, English, Simplified Chinese, Traditional Chinese. None of these texts takes a
// format argument, so they can be shown as they are.
constexpr vx::StringEntry kPreviewCommandStrings[] = {
    {IDS_FAIL_TO_SET, "Fail to set!", "设置失败！", "設定失敗！"},
    {IDS_MILL_THROUGH, "Mill through", "铣穿", "銑穿"},
    {IDS_FILL_SOLID, "Solid", "实心", "實心"},
    {IDS_TIP_MILL_ALL_ON, "All on", "全部显示", "全部顯示"},
    {IDS_TIP_MILL_ALL_OFF, "All off", "全部隐藏", "全部隱藏"},
};

// Opens a template and leaves it open after BEGIN, so the macro that uses it must add the controls
// and the closing END. The # operator turns width and height into text, for example 196 into
// "196". It takes the argument as written, without expanding it, so a named constant passed
// directly would put its name into the template. The caption is not stringized and must already be
// a literal.
#define PREVIEW_HEAD(width, height, caption)                   \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Sans Serif\"\n"                                \
  "BEGIN\n"

// Places both buttons on one row, each 50 x 14 units, with the x positions given separately. With
// 175, 229 and 193 in the 286 x 214 dialog, OK covers 175 to 225 and Cancel 229 to 279, which
// leaves 7 units to the right and, with the bottom at 207, 7 below.
#define PREVIEW_OK_CANCEL(x, xCancel, y, ok, cancel) \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, " #x ", " #y    \
  ", 50, 14\n"                                       \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, " #xCancel ", " #y ", 50, 14\n"

// Style text shared by the two list boxes, itself a literal so that it can be joined between
// others. LBS_HASSTRINGS matters for the owner-drawn list: without it such a list box keeps only
// item data and not the strings. LBS_NOTIFY makes the list report selection changes to the dialog.
#define PREVIEW_CHECK_LIST "LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP"

// One row only: label, edit field and button, the last ending at 142 + 47 = 189 of 196. A single
// field, 3036, takes both coordinates, as its label says. The "Go" button carries IDOK and is the
// default, so Enter in the field triggers it. There is no Cancel button; Esc and the close box
// still reach a Win32 dialog as IDCANCEL.
#define JUMP_XY(caption, label, go)                               \
  PREVIEW_HEAD(196, 28, caption)                                  \
  "  LTEXT \"" label                                              \
  "\", IDC_STATIC, 7, 9, 30, 8\n"                                 \
  "  EDITTEXT 3036, 40, 7, 96, 14, ES_AUTOHSCROLL | WS_TABSTOP\n" \
  "  DEFPUSHBUTTON \"" go                                         \
  "\", IDOK, 142, 7, 47, 14, WS_TABSTOP\n"                        \
  "END\n"

// The depth list fills the left side and the fill settings the right. The list box adds
// LBS_OWNERDRAWFIXED to the shared styles; that literal ends in "| " so that the joined text stays
// one valid style expression. Buttons 1019, 1021 and 3017 have no caption here, so their look has
// to come from elsewhere. The group box spans 164 to 279 and 62 to 114 and frames the fields 11014
// and 3214, whose right edge is 230 + 44 = 274.
#define MILL_SHOW_BY_Z(caption, depths, fillType, color, fillLine, width, spacing, setDefault, defaultSetting, ok, \
                       cancel)                                                                                     \
  PREVIEW_HEAD(286, 214, caption)                                                                                  \
  "  LTEXT \"" depths                                                                                              \
  "\", IDC_STATIC, 7, 9, 100, 8\n"                                                                                 \
  "  PUSHBUTTON \"\", 1019, 121, 4, 16, 14\n"                                                                      \
  "  PUSHBUTTON \"\", 1021, 141, 4, 16, 14\n"                                                                      \
  "  LISTBOX 3103, 7, 21, 150, 165, LBS_OWNERDRAWFIXED | " PREVIEW_CHECK_LIST                                      \
  "\n"                                                                                                             \
  "  LTEXT \"" fillType                                                                                            \
  "\", IDC_STATIC, 166, 23, 50, 8\n"                                                                               \
  "  COMBOBOX 3104, 218, 21, 61, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                \
  "  LTEXT \"" color                                                                                               \
  "\", IDC_STATIC, 166, 43, 50, 8\n"                                                                               \
  "  PUSHBUTTON \"\", 3017, 218, 40, 61, 14, WS_TABSTOP\n"                                                         \
  "  GROUPBOX \"" fillLine                                                                                         \
  "\", IDC_STATIC, 164, 62, 115, 52\n"                                                                             \
  "  LTEXT \"" width                                                                                               \
  "\", IDC_STATIC, 168, 78, 60, 8\n"                                                                               \
  "  EDITTEXT 11014, 230, 76, 44, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                                               \
  "  LTEXT \"" spacing                                                                                             \
  "\", IDC_STATIC, 168, 96, 60, 8\n"                                                                               \
  "  EDITTEXT 3214, 230, 94, 44, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                                                \
  "  PUSHBUTTON \"" setDefault                                                                                     \
  "\", 3108, 164, 124, 115, 14, WS_TABSTOP\n"                                                                      \
  "  PUSHBUTTON \"" defaultSetting                                                                                 \
  "\", 3109, 164, 144, 115, 14, WS_TABSTOP\n" PREVIEW_OK_CANCEL(175, 229, 193, ok, cancel) "END\n"

// Reuses button ids 1019 and 1021 from the mill dialog, which works because a control id has to be
// unique only within its own dialog. The buttons end at 170 + 16 = 186, flush with the list at 7 +
// 179. The list does not ask for owner drawing.
#define PANEL_PREVIEW(caption, layers, ok, cancel) \
  PREVIEW_HEAD(193, 165, caption)                  \
  "  LTEXT \"" layers                              \
  "\", IDC_STATIC, 7, 9, 100, 8\n"                 \
  "  PUSHBUTTON \"\", 1019, 150, 4, 16, 14\n"      \
  "  PUSHBUTTON \"\", 1021, 170, 4, 16, 14\n"      \
  "  LISTBOX 14028, 7, 21, 179, 117, " PREVIEW_CHECK_LIST "\n" PREVIEW_OK_CANCEL(82, 136, 144, ok, cancel) "END\n"

// The three jump templates differ only in caption, label and button text; the label column is 30
// units wide in each.
const char kJumpEnglish[] = JUMP_XY("Jump to XY", "X,Y:", "Go");
const char kJumpSimplified[] = JUMP_XY("跳到坐标", "X,Y：", "前往");
const char kJumpTraditional[] = JUMP_XY("跳到座標", "X,Y：", "前往");

const char kMillEnglish[] =
    MILL_SHOW_BY_Z("Mill show by z", "Z depth:", "Fill type:", "Color:", "Fill line",
                   "Line width:", "Line spacing:", "Set as default", "Default setting", "OK", "Cancel");
// The eleven texts follow the macro's parameter order. Width and spacing are neighbours that both
// describe the fill line, so they are easy to swap unnoticed.
const char kMillSimplified[] = MILL_SHOW_BY_Z("按深度显示铣削", "Z 深度：", "填充类型：", "颜色：", "填充线", "线宽：",
                                              "线间距：", "设为默认", "默认设置", "确定", "取消");
// Not a character-by-character conversion of the Simplified text: "default" is 預設 here and 默认
// there, so a changed text needs its own translation in each.
const char kMillTraditional[] = MILL_SHOW_BY_Z("按深度顯示銑削", "Z 深度：", "填充類型：", "顏色：", "填充線", "線寬：",
                                               "線間距：", "設為預設", "預設設定", "確定", "取消");

const char kPanelEnglish[] = PANEL_PREVIEW("Panel preview", "Preivew layer:", "OK", "Cancel");
const char kPanelSimplified[] = PANEL_PREVIEW("拼板预览", "预览层：", "确定", "取消");
const char kPanelTraditional[] = PANEL_PREVIEW("拼板預覽", "預覽層：", "確定", "取消");

#undef PREVIEW_HEAD
#undef PREVIEW_OK_CANCEL
#undef PREVIEW_CHECK_LIST
#undef JUMP_XY
#undef MILL_SHOW_BY_Z
#undef PANEL_PREVIEW

}  // namespace

// The span refers to the constant table above and stays valid for the whole run.
std::span<const vx::StringEntry> PreviewCommandStrings() {
  return kPreviewCommandStrings;
}

// Three entries for each of the three dialogs. A new dialog needs an entry per language, and the
// id must be paired with the text of the same dialog, since the types alone would not reveal a
// mismatch.
std::vector<vx::ResourceEntry> PreviewCommandResources() {
  return {
      StrakelDialogTemplate(IDD_JUMP_XY, vx::kLangEnglish, kJumpEnglish),
      StrakelDialogTemplate(IDD_JUMP_XY, vx::kLangSimplifiedChinese, kJumpSimplified),
      StrakelDialogTemplate(IDD_JUMP_XY, vx::kLangTraditionalChinese, kJumpTraditional),
      StrakelDialogTemplate(IDD_MILL_SHOW_BY_Z, vx::kLangEnglish, kMillEnglish),
      StrakelDialogTemplate(IDD_MILL_SHOW_BY_Z, vx::kLangSimplifiedChinese, kMillSimplified),
      StrakelDialogTemplate(IDD_MILL_SHOW_BY_Z, vx::kLangTraditionalChinese, kMillTraditional),
      StrakelDialogTemplate(IDD_PANEL_PREVIEW, vx::kLangEnglish, kPanelEnglish),
      StrakelDialogTemplate(IDD_PANEL_PREVIEW, vx::kLangSimplifiedChinese, kPanelSimplified),
      StrakelDialogTemplate(IDD_PANEL_PREVIEW, vx::kLangTraditionalChinese, kPanelTraditional),
  };
}

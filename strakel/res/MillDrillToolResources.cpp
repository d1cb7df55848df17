// The strings and dialog templates of the polyline-to-mill conversion, the drill spacing check,
// the small mill void removal, the mill path check and the default Z show setting, each in three
// languages.
#include "StrakelResource.h"

namespace {

// Provides thirteen strings and four dialogs for mill and drill tools in three languages. The
// dialogs share two building blocks, one for the opening lines and one for the OK and Cancel
// buttons, and each dialog macro places its own controls between them and appends END. The arrays
// made from these macros are passed with their ids to StrakelDialogTemplate in the last function,
// while the table is handed out as a span. Rows with %d take a number when formatted, so each
// translation has to keep exactly one %d.
constexpr vx::StringEntry kMillDrillToolStrings[] = {
    {IDS_FAIL_TO_CLOSE, "Fail to close", "无法闭合", "無法閉合"},
    {IDS_BE_OVERLAPPED, "Be overlapped!", "数值重叠！", "數值重疊！"},
    {IDS_SPACE_CHECKING, "Space checking", "间距检查", "間距檢查"},
    {IDS_Z_VALUE, "Z-value", "Z 值", "Z 值"},
    {IDS_LAYER_COLUMN, "Layer", "层", "層"},
    {IDS_POLYLINE_TO_MILL, "PolyLine->Mill", "折线->铣削", "折線->銑削"},
    {IDS_DELETE_SMALL_VOID, "Delete small-void", "删除小空洞", "刪除小空洞"},
    {IDS_CONVERT_POLYLINE_BUSY, "Convert PolyLine To MillPoly", "将折线转换为铣削多边形", "將折線轉換為銑削多邊形"},
    {IDS_DELETE_SMALL_VOID_BUSY, "Delete small mill-void", "删除铣削小空洞", "刪除銑削小空洞"},
    {IDS_VOIDS_DELETED, "Delete: %d", "删除：%d", "刪除：%d"},
    {IDS_CHECKING, "Checking...", "正在检查...", "正在檢查..."},
    {IDS_CHECK_TOTAL, "Total %d", "共 %d", "共 %d"},
    {IDS_CHECK_OK, "OK", "OK", "OK"},
};

// The # operator turns the sizes into text: 352 and 220 give the line DIALOG 0, 0, 352, 220. It
// uses the argument as written, so the name of a macro or constant would land in the script
// instead of its value; pass plain digits. BEGIN is left open and the calling macro must write
// END.
#define TOOL_HEAD(width, height, caption)                      \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption                                         \
  "\"\n"                                                       \
  "FONT 8, \"MS Shell Dlg\"\n"                                 \
  "BEGIN\n"

// Both buttons are 50 x 14 and share one y, so they stay in one row. The caller picks x to suit
// its width: with 238 and 295 in the dialog of 352 units, OK ends at 288, Cancel starts 7 further
// on and ends at 345, which leaves 7 to the edge. OK comes first in the script and so also in the
// tab order.
#define TOOL_OK_CANCEL(x, xCancel, y, ok, cancel) \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, " #x ", " #y \
  ", 50, 14\n"                                    \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, " #xCancel ", " #y ", 50, 14\n"

// The two radio buttons are adjacent in the script although the name and thickness edits lie
// between them on screen, at y 33 and 51 between 20 and 70. Keyboard order follows the script, so
// an arrow key goes straight from 3030 to 3198. The remark inside the macro must stay in the block
// form: continued lines are joined before comments are removed, so a line comment would swallow
// the rest of the macro. The SysListView32 class belongs to the common controls and must be
// registered before the dialog is created, or creation fails.
#define POLYLINE_TO_MILL(caption, layers, target, createNew, name, thickness, existing, millLayer, tool, toolNo, \
                         toolSize, contained, ok, cancel)                                                        \
  TOOL_HEAD(352, 220, caption)                                                                                   \
  "  LTEXT \"" layers                                                                                            \
  "\", IDC_STATIC, 7, 7, 172, 8\n"                                                                               \
  "  CONTROL \"\", 3199, \"SysListView32\", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | "       \
  "WS_TABSTOP, 7, 18, 172, 150\n"                                                                                \
  "  GROUPBOX \"" target                                                                                         \
  "\", IDC_STATIC, 187, 7, 158, 98\n"                                                                            \
  "  AUTORADIOBUTTON \"" createNew                                                                               \
  "\", 3030, 195, 20, 140, 10, WS_GROUP | WS_TABSTOP\n"                                                          \
  "  AUTORADIOBUTTON \"" existing                                                                                \
  "\", 3198, 195, 70, 140, 10\n" /* the radio buttons follow each other */                                       \
  "  LTEXT \"" name                                                                                              \
  "\", IDC_STATIC, 207, 35, 50, 8\n"                                                                             \
  "  EDITTEXT 3031, 259, 33, 78, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                                              \
  "  LTEXT \"" thickness                                                                                         \
  "\", IDC_STATIC, 207, 53, 50, 8\n"                                                                             \
  "  EDITTEXT 3196, 259, 51, 78, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                                              \
  "  LTEXT \"" millLayer                                                                                         \
  "\", IDC_STATIC, 207, 86, 50, 8\n"                                                                             \
  "  COMBOBOX 3197, 259, 84, 78, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                              \
  "  GROUPBOX \"" tool                                                                                           \
  "\", IDC_STATIC, 187, 110, 158, 50\n"                                                                          \
  "  LTEXT \"" toolNo                                                                                            \
  "\", IDC_STATIC, 195, 125, 60, 8\n"                                                                            \
  "  EDITTEXT 3201, 259, 123, 78, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                                             \
  "  LTEXT \"" toolSize                                                                                          \
  "\", IDC_STATIC, 195, 143, 60, 8\n"                                                                            \
  "  EDITTEXT 3202, 259, 141, 78, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                                             \
  "  AUTOCHECKBOX \"" contained                                                                                  \
  "\", 3226, 7, 178, 338, 10, WS_TABSTOP\n" TOOL_OK_CANCEL(238, 295, 199, ok, cancel) "END\n"

// The list box is owner-drawn, so the dialog receives WM_DRAWITEM and must paint each row itself.
// LBS_HASSTRINGS makes the list keep the item texts all the same, so they can be read back with
// LB_GETTEXT. Its style list is split over two literals that form one script line; the blank after
// the last bar belongs to the text. Button 3017, next to the color label, has an empty caption in
// the template.
#define Z_SHOW_SETTING(caption, zValue, fillType, color, newItem, remove, ok, cancel)   \
  TOOL_HEAD(260, 170, caption)                                                          \
  "  LISTBOX 3103, 7, 7, 130, 156, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | " \
  "WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"                                               \
  "  LTEXT \"" zValue                                                                   \
  "\", IDC_STATIC, 145, 10, 45, 8\n"                                                    \
  "  EDITTEXT 3041, 192, 7, 61, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                      \
  "  LTEXT \"" fillType                                                                 \
  "\", IDC_STATIC, 145, 29, 45, 8\n"                                                    \
  "  COMBOBOX 3104, 192, 27, 61, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"     \
  "  LTEXT \"" color                                                                    \
  "\", IDC_STATIC, 145, 49, 45, 8\n"                                                    \
  "  PUSHBUTTON \"\", 3017, 192, 46, 61, 14, WS_TABSTOP\n"                              \
  "  PUSHBUTTON \"" newItem                                                             \
  "\", 3111, 145, 72, 50, 14, WS_TABSTOP\n"                                             \
  "  PUSHBUTTON \"" remove                                                              \
  "\", 14060, 203, 72, 50, 14, WS_TABSTOP\n" TOOL_OK_CANCEL(145, 203, 149, ok, cancel) "END\n"

// The Mm label is written into the macro, so it is the same in each language and no argument
// exists for it. Combo box 3025 is a drop-down list, so the user can pick a listed layer but not
// type a name. Of its height of 100, most is the opened list, which may reach beyond the 70 units
// of the dialog.
#define DELETE_SMALL_VOID(caption, layer, area, ok, cancel)                        \
  TOOL_HEAD(180, 70, caption)                                                      \
  "  LTEXT \"" layer                                                               \
  "\", IDC_STATIC, 10, 10, 45, 8\n"                                                \
  "  COMBOBOX 3025, 60, 8, 110, 100, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" \
  "  LTEXT \"" area                                                                \
  "\", IDC_STATIC, 10, 29, 45, 8\n"                                                \
  "  EDITTEXT 3220, 60, 27, 80, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"                 \
  "  LTEXT \"Mm\", IDC_STATIC, 146, 29, 24, 8\n" TOOL_OK_CANCEL(64, 120, 49, ok, cancel) "END\n"

// List box 14028 has no multiple-selection style, so one drill layer is selected at a time, and
// LBS_NOTIFY reports a change of selection to the dialog. The same number is IDC_DXF_LAYERS in
// DxfMillResource.h. The digits here are not tied to that constant, so changing it would leave
// this template as it is.
#define DRILL_SPACING(caption, layers, option, spacing, overlapped, ok, cancel) \
  TOOL_HEAD(250, 150, caption)                                                  \
  "  LTEXT \"" layers                                                           \
  "\", IDC_STATIC, 7, 7, 110, 8\n"                                              \
  "  LISTBOX 14028, 7, 18, 120, 125, LBS_HASSTRINGS | LBS_NOTIFY | "            \
  "WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"                                       \
  "  GROUPBOX \"" option                                                        \
  "\", IDC_STATIC, 135, 14, 108, 60\n"                                          \
  "  LTEXT \"" spacing                                                          \
  "\", IDC_STATIC, 142, 30, 40, 8\n"                                            \
  "  EDITTEXT 1345, 185, 28, 52, 14, ES_AUTOHSCROLL | WS_TABSTOP\n"             \
  "  AUTOCHECKBOX \"" overlapped                                                \
  "\", 3165, 142, 52, 96, 10, WS_TABSTOP\n" TOOL_OK_CANCEL(135, 193, 129, ok, cancel) "END\n"

// Fourteen texts, and their order differs from the order on screen: both the name and the
// thickness label come before the caption of the second radio button, as in the parameter list.
// The long check box text has 338 units, nearly the full width of the dialog.
const char kToMillEnglish[] = POLYLINE_TO_MILL(
    "PolyLine->Mill", "Poly Line Layers:", "Mill layer", "Create new", "Name:", "Thickness:", "To exist layer",
    "Mill Layer:", "Tool", "Tool no.:", "Tool Size:", "Be completely contained, turn into a forbidden area milling",
    "OK", "Cancel");
// The layer word occurs in several arguments with different roles: the second labels the source
// list, the third titles the target group and the eighth labels the combo box.
const char kToMillSimplified[] =
    POLYLINE_TO_MILL("折线->铣削", "折线层：", "铣削层", "新建", "名称：", "厚度：", "到已有层", "铣削层：", "刀具",
                     "刀具号：", "刀具尺寸：", "完全被包含时，转为禁铣区域", "确定", "取消");
const char kToMillTraditional[] =
    POLYLINE_TO_MILL("折線->銑削", "折線層：", "銑削層", "新增", "名稱：", "厚度：", "到已有層", "銑削層：", "刀具",
                     "刀具號：", "刀具尺寸：", "完全被包含時，轉為禁銑區域", "確定", "取消");

// New item and Delete are captions of push buttons 3111 and 14060, each 50 units wide, so a
// translation has to be short.
const char kZSettingEnglish[] =
    Z_SHOW_SETTING("Default Z show setting", "Z-value:", "Fill type:", "Color:", "New item", "Delete", "OK", "Cancel");
const char kZSettingSimplified[] =
    Z_SHOW_SETTING("默认 Z 显示设置", "Z 值：", "填充类型：", "颜色：", "新建项", "删除", "确定", "取消");
const char kZSettingTraditional[] =
    Z_SHOW_SETTING("預設 Z 顯示設定", "Z 值：", "填充類型：", "顏色：", "新增項", "刪除", "確定", "取消");

// The <= in the label tells the user that an area equal to the limit counts as small, so a
// translation must keep the sign.
const char kSmallVoidEnglish[] = DELETE_SMALL_VOID("Delete small-void", "Layer:", "Area<=:", "OK", "Cancel");
const char kSmallVoidSimplified[] = DELETE_SMALL_VOID("删除小空洞", "层：", "面积<=：", "确定", "取消");
const char kSmallVoidTraditional[] = DELETE_SMALL_VOID("刪除小空洞", "層：", "面積<=：", "確定", "取消");

// The overlapped text is a permission: it reads as allowing overlap when checked, and the
// translations keep that sense.
const char kSpacingEnglish[] =
    DRILL_SPACING("Drill spacing", "Drill layer:", "Option", "Spacing:", "Allow overlapped", "OK", "Cancel");
const char kSpacingSimplified[] = DRILL_SPACING("钻孔间距", "钻孔层：", "选项", "间距：", "允许重叠", "确定", "取消");
const char kSpacingTraditional[] = DRILL_SPACING("鑽孔間距", "鑽孔層：", "選項", "間距：", "允許重疊", "確定", "取消");

#undef TOOL_HEAD
#undef TOOL_OK_CANCEL
#undef POLYLINE_TO_MILL
#undef Z_SHOW_SETTING
#undef DELETE_SMALL_VOID
#undef DRILL_SPACING

}  // namespace

// Gives a read-only view of the static table. Its length comes from the array type, and callers
// may keep the span, as the table lasts for the whole run.
std::span<const vx::StringEntry> MillDrillToolStrings() {
  return kMillDrillToolStrings;
}

// Builds the list anew on each call, four dialogs times three languages. The first argument of
// each entry selects the dialog and the second the language, so each pair must occur only once for
// a lookup to be unambiguous.
std::vector<vx::ResourceEntry> MillDrillToolResources() {
  // A new language needs one more line per dialog here, plus an array for each of the four macros
  // above the point where they are undefined.
  return {
      StrakelDialogTemplate(IDD_POLYLINE_TO_MILL, vx::kLangEnglish, kToMillEnglish),
      StrakelDialogTemplate(IDD_POLYLINE_TO_MILL, vx::kLangSimplifiedChinese, kToMillSimplified),
      StrakelDialogTemplate(IDD_POLYLINE_TO_MILL, vx::kLangTraditionalChinese, kToMillTraditional),
      StrakelDialogTemplate(IDD_MILL_Z_SHOW_SETTING, vx::kLangEnglish, kZSettingEnglish),
      StrakelDialogTemplate(IDD_MILL_Z_SHOW_SETTING, vx::kLangSimplifiedChinese, kZSettingSimplified),
      StrakelDialogTemplate(IDD_MILL_Z_SHOW_SETTING, vx::kLangTraditionalChinese, kZSettingTraditional),
      StrakelDialogTemplate(IDD_DELETE_SMALL_VOID, vx::kLangEnglish, kSmallVoidEnglish),
      StrakelDialogTemplate(IDD_DELETE_SMALL_VOID, vx::kLangSimplifiedChinese, kSmallVoidSimplified),
      StrakelDialogTemplate(IDD_DELETE_SMALL_VOID, vx::kLangTraditionalChinese, kSmallVoidTraditional),
      StrakelDialogTemplate(IDD_DRILL_SPACING, vx::kLangEnglish, kSpacingEnglish),
      StrakelDialogTemplate(IDD_DRILL_SPACING, vx::kLangSimplifiedChinese, kSpacingSimplified),
      StrakelDialogTemplate(IDD_DRILL_SPACING, vx::kLangTraditionalChinese, kSpacingTraditional),
  };
}

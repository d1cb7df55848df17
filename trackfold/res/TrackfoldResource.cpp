// The line-to-pad library's string table and the "Line-pad Convert" dialog, each in three
// languages.
#include "res/TrackfoldResource.h"

#include <base/Resource.h>
#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

// Holds the library's visible text in English, Simplified Chinese and Traditional Chinese and
// makes it loadable by id. Short messages sit in one table row per id. The dialog is a text
// template whose layout is written once as a macro and filled with the captions of each language,
// so a moved control moves in all three. TrackfoldResources joins both tables in one module
// object, and TrackfoldString enters that module's scope before it loads a string.
constexpr vx::StringEntry kStrings[] = {
    {IDS_LINE_PAD_CONVERT, "Line-PAD convert", "线转焊盘", "線轉焊墊"},
    {IDS_INITIALIZE, "Initialize...", "初始化...", "初始化..."},
    {IDS_CONVERTING, "Convertting...", "正在转换...", "正在轉換..."},
    {IDS_CONVERTED_PADS, "Convertted %d PAD.", "已转换 %d 个焊盘。", "已轉換 %d 個焊墊。"},
    {IDS_SCAN_NET, "Scan net", "扫描网络", "掃描網路"},
    {IDS_CONVERT_NET_TO_PAD, "Convert net to PAD", "网络转焊盘", "網路轉焊墊"},
    {IDS_DOWN_SIZE_DCODE, "Down size D-code", "缩小 D 码", "縮小 D 碼"},
    {IDS_CHECK_SHORT, "Check short", "检查短路", "檢查短路"},
    {IDS_COPY_PAD, "Copy PAD", "复制焊盘", "複製焊墊"},
    {IDS_SHAPE_ROUND, "Round", "圆形", "圓形"},
    {IDS_SHAPE_RECTANGLE, "Rectangle", "矩形", "矩形"},
    {IDS_SHAPE_ROUND_RECTANGLE, "Round Rectangle", "圆角矩形", "圓角矩形"},
    {IDS_SHAPE_OBLONG, "Oblong", "椭圆形", "橢圓形"},
};

// Adjacent string literals are joined by the preprocessor's output, so each argument must be a
// literal and not a variable, and a double quote in a caption would end the quoted text of the
// template early. The control numbers are plain text here and must agree by hand with the
// constants in TrackfoldResource.h, for example 1059 with IDC_PAD_WIDTH and 6001 with
// IDC_REMOVE_INNER. The up-down control 1134 must stay directly after edit field 1132, because
// UDS_AUTOBUDDY picks the control before it as its partner, and UDS_SETBUDDYINT then writes the
// angle there.
#define PAD_SHAPE_DIALOG(caption, width, height, shape, angle, macro, discontinuous, inner, cancel)                \
  "DIALOG 0, 0, 306, 166\n"                                                                                        \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                     \
  "CAPTION \"" caption                                                                                             \
  "\"\n"                                                                                                           \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                     \
  "BEGIN\n"                                                                                                        \
  "  CONTROL \"\", 1058, \"Static\", SS_BLACKFRAME | SS_NOTIFY, 7, 7, 150, 152\n"                                  \
  "  LTEXT \"" width                                                                                               \
  "\", IDC_STATIC, 166, 10, 40, 8\n"                                                                               \
  "  EDITTEXT 1059, 210, 8, 89, 14, ES_AUTOHSCROLL\n"                                                              \
  "  LTEXT \"" height                                                                                              \
  "\", IDC_STATIC, 166, 28, 40, 8\n"                                                                               \
  "  EDITTEXT 1060, 210, 26, 89, 14, ES_AUTOHSCROLL\n"                                                             \
  "  LTEXT \"" shape                                                                                               \
  "\", IDC_STATIC, 166, 46, 40, 8\n"                                                                               \
  "  COMBOBOX 1021, 210, 44, 89, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"                                 \
  "  LTEXT \"" angle                                                                                               \
  "\", IDC_STATIC, 166, 64, 40, 8\n"                                                                               \
  "  EDITTEXT 1132, 210, 62, 79, 14, ES_AUTOHSCROLL | ES_NUMBER\n"                                                 \
  "  CONTROL \"\", 1134, \"msctls_updown32\", UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, 289, 62, 10, 14\n" \
  "  AUTOCHECKBOX \"" macro                                                                                        \
  "\", 1188, 166, 84, 133, 10\n"                                                                                   \
  "  AUTOCHECKBOX \"" discontinuous                                                                                \
  "\", 6000, 166, 100, 133, 10\n"                                                                                  \
  "  AUTOCHECKBOX \"" inner                                                                                        \
  "\", 6001, 166, 116, 133, 10\n"                                                                                  \
  "  DEFPUSHBUTTON \"OK\", IDOK, 180, 145, 56, 14\n"                                                               \
  "  PUSHBUTTON \"" cancel                                                                                         \
  "\", IDCANCEL, 243, 145, 56, 14\n"                                                                               \
  "END\n"

// The templates are arrays and not pointers, because the resource table below takes their length
// with sizeof, which would give the size of a pointer otherwise.
const char kPadShapeEnglish[] =
    PAD_SHAPE_DIALOG("Line-pad Convert", "Width:", "Height:", "Shape:", "Angle:", "Convert to macro d-code",
                     "Remove discontinuous line", "Remove inner line", "Cancel");
const char kPadShapeSimplified[] = PAD_SHAPE_DIALOG("线转焊盘", "宽度：", "高度：", "形状：", "角度：", "转换为宏 D 码",
                                                    "删除不连续的线", "删除内部线", "取消");
const char kPadShapeTraditional[] = PAD_SHAPE_DIALOG("線轉焊墊", "寬度：", "高度：", "形狀：", "角度：",
                                                     "轉換為巨集 D 碼", "刪除不連續的線", "刪除內部線", "取消");
#undef PAD_SHAPE_DIALOG

// The three rows share type and id and differ only in language, text and length. The length leaves
// out the terminating null, hence the minus 1.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_PAD_SHAPE, vx::kLangEnglish, kPadShapeEnglish, sizeof(kPadShapeEnglish) - 1},
    {RT_DIALOG, IDD_PAD_SHAPE, vx::kLangSimplifiedChinese, kPadShapeSimplified, sizeof(kPadShapeSimplified) - 1},
    {RT_DIALOG, IDD_PAD_SHAPE, vx::kLangTraditionalChinese, kPadShapeTraditional, sizeof(kPadShapeTraditional) - 1},
};

}  // namespace

// The module is built on the first call and lives until the process ends, so callers may keep the
// reference. Being local to the function, it does not depend on the order in which the globals of
// other source files are set up.
const CResourceModule& TrackfoldResources() {
  static const CResourceModule module("Trackfold", kStrings, kResources);
  return module;
}

// The scope object must be alive while LoadString runs, since it is what points the lookup at this
// library's table. Text with a placeholder, such as "Convertted %d PAD.", comes back unformatted,
// so the caller fills in the number and every translation has to keep its %d.
CString TrackfoldString(UINT nId) {
  CResourceScope scope(TrackfoldResources());
  CString s;
  s.LoadString(nId);
  return s;
}

// The aperture library's string table and its "D-code Editor" dialog, each in three languages.
#include "ApertoryResource.h"

#include <base/ResourceModule.h>

namespace {
// Supplies the library's texts and its one dialog in English, simplified and traditional Chinese.
// One macro holds the dialog layout and is expanded once per language, so the three templates
// differ in their captions only. The string table and the templates are handed to a resource
// module that is built on first use, and string lookups open a scope on that module before
// loading. In each row the texts stand in the order English, simplified, traditional. A text with
// a placeholder, such as the %d of IDS_DCODE_EXISTS, needs the same placeholder in all three.
const vx::StringEntry kStrings[] = {
    {IDS_SHAPE_ROUND, "Round", "圆", "圓"},
    {IDS_SHAPE_RECT, "Rectangle", "长方形", "長方形"},
    {IDS_SHAPE_OBLONG, "Oblong", "椭圆", "橢圓"},
    {IDS_SHAPE_ROUNDRECT, "Round rectangle", "圆角长方形", "圓角長方形"},
    {IDS_SHAPE_DONUT, "Donut", "甜心圆", "甜心圓"},
    {IDS_SHAPE_UNKNOWN, "Unknown", "未知", "未知"},
    {IDS_SHAPE_TARGET, "Target", "靶形", "靶形"},
    {IDS_SHAPE_THERMAL, "Thermal", "散热形", "散熱形"},
    {IDS_SHAPE_OCTAGON, "Octagon", "八角形", "八角形"},
    {IDS_SHAPE_HEXAGON, "Hexagon", "六角形", "六角形"},
    {IDS_SHAPE_TRIANGLE, "Triangle", "三角形", "三角形"},
    {IDS_SHAPE_DIAMOND, "Diamond", "菱形", "菱形"},
    {IDS_NAME, "Name:", "名称：", "名稱："},
    {IDS_DCODE_INVALID, "D-code no. invalid!", "D码序号无效！", "D碼序號無效！"},
    {IDS_DCODE_EXISTS, "D-code %d exist!", "D码%d已经存在！", "D碼%d已經存在！"},
};

// The editor: number and shape list on the left, the parameter rows (moved into place for the
// chosen shape when the dialog runs), preview and description on the right.
#define DCODE_EDITOR(caption, number, shape, parameter, diameter, width, height, angle, outer,   \
                     inner, corner, preview, description, apply, current, multi, cancel)         \
  "DIALOG 0, 0, 300, 206\n"                                                                     \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                  \
  "CAPTION \"" caption "\"\n"                                                                   \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                  \
  "BEGIN\n"                                                                                     \
  "  LTEXT \"" number "\", IDC_STATIC, 7, 9, 40, 8\n"                                          \
  "  EDITTEXT 7000, 50, 7, 50, 14, ES_AUTOHSCROLL | ES_NUMBER\n"                                \
  "  LTEXT \"" shape "\", IDC_STATIC, 7, 27, 40, 8\n"                                          \
  "  LISTBOX 7001, 7, 37, 93, 104, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP\n"                      \
  "  GROUPBOX \"" parameter "\", IDC_STATIC, 106, 3, 100, 141\n"                               \
  "  LTEXT \"" diameter "\", 7009, 112, 18, 42, 8\n"                                           \
  "  EDITTEXT 7002, 156, 16, 44, 14, ES_AUTOHSCROLL\n"                                          \
  "  LTEXT \"" width "\", 7010, 112, 36, 42, 8\n"                                              \
  "  EDITTEXT 7003, 156, 34, 44, 14, ES_AUTOHSCROLL\n"                                          \
  "  LTEXT \"" height "\", 7011, 112, 54, 42, 8\n"                                             \
  "  EDITTEXT 7004, 156, 52, 44, 14, ES_AUTOHSCROLL\n"                                          \
  "  LTEXT \"" angle "\", 7012, 112, 72, 42, 8\n"                                              \
  "  EDITTEXT 7005, 156, 70, 44, 14, ES_AUTOHSCROLL\n"                                          \
  "  LTEXT \"" outer "\", 7013, 112, 90, 42, 8\n"                                              \
  "  EDITTEXT 7006, 156, 88, 44, 14, ES_AUTOHSCROLL\n"                                          \
  "  LTEXT \"" inner "\", 7014, 112, 108, 42, 8\n"                                             \
  "  EDITTEXT 7007, 156, 106, 44, 14, ES_AUTOHSCROLL\n"                                         \
  "  LTEXT \"" corner "\", 7017, 112, 126, 42, 8\n"                                            \
  "  EDITTEXT 7008, 156, 124, 44, 14, ES_AUTOHSCROLL\n"                                         \
  "  LTEXT \"" preview "\", IDC_STATIC, 212, 3, 80, 8\n"                                       \
  "  CONTROL \"\", 7015, \"Static\", SS_BLACKFRAME, 212, 13, 81, 72\n"                          \
  "  LTEXT \"" description "\", IDC_STATIC, 212, 89, 80, 8\n"                                  \
  "  CONTROL \"\", 7018, \"RichEdit20A\", ES_MULTILINE | ES_READONLY | WS_BORDER | WS_VSCROLL, 212, 99, 81, 84\n" \
  "  GROUPBOX \"" apply "\", IDC_STATIC, 7, 146, 93, 37\n"                                     \
  "  AUTORADIOBUTTON \"" current "\", 7019, 14, 157, 80, 10, WS_GROUP | WS_TABSTOP\n"          \
  "  AUTORADIOBUTTON \"" multi "\", 7020, 14, 169, 80, 10\n"                                   \
  "  DEFPUSHBUTTON \"OK\", IDOK, 183, 187, 50, 14\n"                                            \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, 243, 187, 50, 14\n"                                  \
  "END\n"

// The macro joins its arguments to the layout by literal concatenation, so each caption must be a
// string literal and the seventeen arguments are matched by position alone. The control numbers
// inside the template are plain text and cannot refer to the IDC_DCODE_ constants, so a number
// changed here must be changed in the header too, and the reverse.
const char kEditorEnglish[] =
    DCODE_EDITOR("D-code Editor", "D-code:", "Shape:", "Parameter:", "Diameter:", "Width:",
                 "Height:", "Angle:", "Outer-Dia:", "Inner-Dia:", "Corner:", "Preview:",
                 "Description:", "Apply layer:", "Current", "Multi-Layer", "Cancel");
// Positions and sizes are shared with the English template. A longer caption gets no extra room:
// the parameter labels, for example, are 42 dialog units wide in every language.
const char kEditorSimplified[] =
    DCODE_EDITOR("D码编辑器", "D码：", "形状：", "参数：", "直径：", "宽度：", "高度：", "角度：",
                 "外径：", "内径：", "圆角：", "预览：", "描述：", "应用层：", "当前层", "多层",
                 "取消");
// This is the last use of the layout macro, which is undefined right after it, so a further
// language has to be added above that point.
const char kEditorTraditional[] =
    DCODE_EDITOR("D碼編輯器", "D碼：", "形狀：", "參數：", "直徑：", "寬度：", "高度：", "角度：",
                 "外徑：", "內徑：", "圓角：", "預覽：", "描述：", "應用層：", "當前層", "多層",
                 "取消");
#undef DCODE_EDITOR

// The three entries share one type and id and are told apart by language. The sizes count bytes
// rather than characters, and the 1 taken off leaves out the terminating zero. sizeof gives the
// text length only because the templates are declared as arrays; with pointers it would give the
// pointer size.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_DCODE_EDITOR, vx::kLangEnglish, kEditorEnglish, sizeof(kEditorEnglish) - 1},
    {RT_DIALOG, IDD_DCODE_EDITOR, vx::kLangSimplifiedChinese, kEditorSimplified,
     sizeof(kEditorSimplified) - 1},
    {RT_DIALOG, IDD_DCODE_EDITOR, vx::kLangTraditionalChinese, kEditorTraditional,
     sizeof(kEditorTraditional) - 1},
};
}  // namespace

// The module is a local static, so it is built on the first call, once even when several threads
// call together, and the returned reference stays valid until the program's static objects are
// destroyed.
const CResourceModule& ApertoryResources() {
  static const CResourceModule module("Apertory", kStrings, kResources);
  return module;
}

CString ApertoryString(UINT nId) {
  // The scope has to be open before LoadString runs, so that the id is looked up among this
  // library's strings. The ids are small numbers starting at 1, which other modules may well use
  // for strings of their own. The scope is declared before s and therefore closes after s has been
  // destroyed or handed to the caller.
  CResourceScope scope(ApertoryResources());
  CString s;
  s.LoadString(nId);
  return s;
}

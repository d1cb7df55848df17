// The "Output Genrad", "Output Spectrum" and "Output Teradyne" dialog templates in English,
// simplified Chinese and traditional Chinese.
#include "NetListResource.h"

// Composes nine dialog texts, three dialogs in three languages, from small macros that each add
// one or more lines of resource script. NL_HEAD opens a text up to BEGIN, the control macros
// follow, and NL_BUTTONS must come last because it writes END. Coordinates and ids become text
// through #, so they are given as digits that have to agree with the header. The texts are private
// to this file and are reached through kNetListDialogs, which ties each dialog id to its texts and
// byte counts.
#define NL_HEAD(caption, width, height)                        \
  "DIALOG 0, 0, " #width ", " #height                          \
  "\n"                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n" \
  "CAPTION \"" caption "\"\nBEGIN\n"
// The callers choose x2 and y so that Cancel keeps 7 units to the right and bottom edges. For
// Teradyne, 170 wide and 62 high, 113 + 50 = 163 and 41 + 14 = 55.
#define NL_BUTTONS(ok, cancel, x, x2, y)                \
  "  DEFPUSHBUTTON \"" ok "\", IDOK, " #x ", " #y       \
  ", 50, 14\n"                                          \
  "  PUSHBUTTON \"" cancel "\", IDCANCEL, " #x2 ", " #y \
  ", 50, 14\n"                                          \
  "END\n"
// The label must be a string literal, as it is joined to its neighbours by adjacency, and a quote
// inside it has to be doubled for the resource script.
#define NL_CHECK(text, id, x, y, w) "  AUTOCHECKBOX \"" text "\", " #id ", " #x ", " #y ", " #w ", 10\n"
// ES_AUTOHSCROLL lets the user type more than the narrow field can show.
#define NL_EDIT(id, x, y, w) "  EDITTEXT " #id ", " #x ", " #y ", " #w ", 12, ES_AUTOHSCROLL\n"
// IDC_STATIC is inside the literal, so it stays a name in the finished text, whereas control ids
// arrive as digits. A label placed 2 units below its field's top is centred on it: 28 + 4 equals
// 26 + 6.
#define NL_TEXT(text, x, y, w) "  LTEXT \"" text "\", IDC_STATIC, " #x ", " #y ", " #w ", 8\n"
// The frame is decoration and does not own the controls drawn in it; they have their own dialog
// coordinates and stay put when the frame moves.
#define NL_GROUP(text, x, y, w, h) "  GROUPBOX \"" text "\", IDC_STATIC, " #x ", " #y ", " #w ", " #h "\n"

// Ids need to be unique within one dialog only: 5156 is the QMX box here and the tolerance field
// in the Spectrum dialog.
#define TERADYNE_DIALOG(caption, qmx, cont, ok, cancel) \
  NL_HEAD(caption, 170, 62)                             \
  NL_CHECK(qmx, 5156, 7, 7, 156) NL_CHECK(cont, 5157, 7, 21, 156) NL_BUTTONS(ok, cancel, 57, 113, 41)

// The list box has no LBS_SORT, so its entries keep the order in which they are added.
#define SPECTRUM_DIALOG(caption, items, inductor, val, tol, ok, cancel)                                         \
  NL_HEAD(caption, 230, 140)                                                                                    \
  NL_TEXT(items, 7, 7, 110)                                                                                     \
  "  LISTBOX 5154, 7, 18, 110, 100, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n" NL_GROUP(inductor, 124, 14, 99, 48)  \
      NL_TEXT(val, 130, 28, 30) NL_EDIT(5155, 165, 26, 50) NL_TEXT(tol, 130, 44, 30) NL_EDIT(5156, 165, 42, 50) \
          NL_BUTTONS(ok, cancel, 117, 173, 119)

// clang-format off
#define GENRAD_DIALOG(caption, node, net_name, nail_no, net_length, part_length, inaccess, sign, vbe, dcr, items, \
                      kelvin, range, fstart, add_n, add_np, ok, cancel)                                          \
  NL_HEAD(caption, 340, 232)                                                                                     \
  NL_GROUP(node, 7, 4, 222, 58)                                                                                  \
  "  AUTORADIOBUTTON \"" net_name "\", 10181, 15, 16, 100, 10, WS_GROUP\n"                                      \
  "  AUTORADIOBUTTON \"" nail_no "\", 5146, 130, 16, 95, 10\n"                                                  \
  "  AUTOCHECKBOX \"" net_length "\", 5148, 15, 30, 110, 10, WS_GROUP\n"                                        \
  NL_EDIT(5147, 15, 44, 40)                                                                                      \
  NL_CHECK(add_n, 5170, 130, 30, 95)                                                                             \
  NL_CHECK(add_np, 10226, 130, 44, 95)                                                                           \
  NL_CHECK(part_length, 5149, 7, 68, 120)                                                                        \
  NL_EDIT(5150, 130, 66, 40)                                                                                     \
  NL_CHECK(inaccess, 5062, 7, 84, 220)                                                                           \
  NL_CHECK(sign, 5061, 17, 98, 210)                                                                              \
  NL_CHECK(vbe, 5082, 7, 114, 150)                                                                               \
  NL_EDIT(5142, 170, 112, 40)                                                                                    \
  NL_CHECK(dcr, 5143, 7, 130, 150)                                                                               \
  NL_EDIT(5144, 170, 128, 40)                                                                                    \
  NL_CHECK(kelvin, 5151, 7, 150, 150)                                                                            \
  NL_TEXT(range, 17, 168, 105)                                                                                   \
  NL_EDIT(5166, 130, 166, 40)                                                                                    \
  NL_EDIT(5167, 175, 166, 40)                                                                                    \
  NL_TEXT(fstart, 17, 186, 105)                                                                                  \
  NL_EDIT(5168, 130, 184, 40)                                                                                    \
  NL_TEXT(items, 237, 7, 96)                                                                                     \
  "  LISTBOX 5154, 237, 18, 96, 186, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n"                                      \
  NL_BUTTONS(ok, cancel, 227, 283, 211)
// clang-format on

namespace {

const char kTeradyneEn[] = TERADYNE_DIALOG("Output Teradyne", "QMX format", "Add continue-test", "OK", "Cancel");
const char kTeradyneSc[] = TERADYNE_DIALOG("输出 Teradyne", "QMX 格式", "加入连续性测试", "确定", "取消");
const char kTeradyneTc[] = TERADYNE_DIALOG("輸出 Teradyne", "QMX 格式", "加入連續性測試", "確定", "取消");
const char kSpectrumEn[] =
    SPECTRUM_DIALOG("Output Spectrum", "Description items:", "Inductor R", "Val:", "TOL:", "OK", "Cancel");
const char kSpectrumSc[] = SPECTRUM_DIALOG("输出 Spectrum", "描述项目：", "电感 R", "值：", "公差：", "确定", "取消");
const char kSpectrumTc[] = SPECTRUM_DIALOG("輸出 Spectrum", "描述項目：", "電感 R", "值：", "公差：", "確定", "取消");
// Labels are matched by position, not by place on screen: the 'N' and 'NP' labels come near the
// end of the call but are drawn in the Node frame. WS_GROUP on the first radio button and on the
// check box after the second bounds the group, so choosing one of the two radio buttons clears the
// other.
const char kGenradEn[] = GENRAD_DIALOG(
    "Output Genrad", "Node", "Net name", "Nail no.",
    "NETNAME_LENGTH =", "PART NAME_LENGTH =", "Output pin of inaccessable net ", "Add \"\"/*    */\"\" for no-nail net",
    "Add item VBE for transition: =", "Add item DCR for chock: =", "Parts description:", "Output Kelvin-Test",
    "Resistance Range(ohm)", "F start:", "Add 'N'", "Add 'NP' for no nail.", "OK", "Cancel");
const char kGenradSc[] =
    GENRAD_DIALOG("输出 Genrad", "节点", "网络名", "针号", "网络名长度 =", "元件名长度 =", "输出不可测网络的管脚",
                  "无针网络加 \"\"/*    */\"\"", "晶体管加 VBE 项: =", "电感加 DCR 项: =", "元件描述：",
                  "输出 Kelvin 测试", "电阻范围(欧姆)", "F 起始：", "加 'N'", "无针时加 'NP'", "确定", "取消");
// Widths are shared by the three languages; the VBE and DCR labels, for instance, must fit 150
// units before their fields at x 170.
const char kGenradTc[] =
    GENRAD_DIALOG("輸出 Genrad", "節點", "網路名", "針號", "網路名長度 =", "元件名長度 =", "輸出不可測網路的接腳",
                  "無針網路加 \"\"/*    */\"\"", "電晶體加 VBE 項: =", "電感加 DCR 項: =", "元件描述：",
                  "輸出 Kelvin 測試", "電阻範圍(歐姆)", "F 起始：", "加 'N'", "無針時加 'NP'", "確定", "取消");

}  // namespace

// Takes the array names themselves, since sizeof on a pointer would not give the text's length.
// The braces follow the member order of NetListDialogText: id, texts, sizes.
#define ROW(id, en, sc, tc)                          \
  {                                                  \
    id, {en, sc, tc}, {                              \
      sizeof(en) - 1, sizeof(sc) - 1, sizeof(tc) - 1 \
    }                                                \
  }

// Within a row, the same index picks a text and its length. The pointers stay valid for the whole
// run because the arrays are static, even though their names are private to this file.
const NetListDialogText kNetListDialogs[3] = {
    ROW(IDD_OUTPUT_GENRAD, kGenradEn, kGenradSc, kGenradTc),
    ROW(IDD_OUTPUT_SPECTRUM, kSpectrumEn, kSpectrumSc, kSpectrumTc),
    ROW(IDD_OUTPUT_TERADYNE, kTeradyneEn, kTeradyneSc, kTeradyneTc),
};

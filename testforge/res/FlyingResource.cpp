// The "Output Flying-TAKAYA", "IC Name" and "Overlapped Component" dialog templates in English,
// simplified Chinese and traditional Chinese.
#include "FlyingResource.h"

#include "TestforgeResource.h"

// The radio buttons of each group stand next to each other in the template, and the control
// after a group starts the next one, as the radio exchange counts them.
#define FLYING_DIALOG(caption, ref_label, ref_group, no, xy, fiducial, only_one, smd_group, option, ca8, bga_custom,  \
                      look_layers, ca9, bt, bga, merge_r, merge_c, ic_cap, ic_diode, ic_open, old_method, new_method, \
                      input_ic, sensor, min_dist, add_nc, gnd_vcc, ok, cancel)                                        \
  "DIALOG 0, 0, 400, 262\n"                                                                                           \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                        \
  "CAPTION \"" caption                                                                                                \
  "\"\nBEGIN\n"                                                                                                       \
  "  LTEXT \"" ref_label                                                                                              \
  "\", IDC_STATIC, 7, 7, 120, 8\n"                                                                                    \
  "  CONTROL \"\", 5033, \"SysListView32\", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | "            \
  "WS_TABSTOP, 7, 18, 200, 80\n"                                                                                      \
  "  GROUPBOX \"" ref_group                                                                                           \
  "\", IDC_STATIC, 7, 103, 200, 88\n"                                                                                 \
  "  AUTORADIOBUTTON \"" no                                                                                           \
  "\", 5034, 15, 116, 60, 10, WS_GROUP\n"                                                                             \
  "  AUTORADIOBUTTON \"" xy                                                                                           \
  "\", 5035, 15, 132, 45, 10\n"                                                                                       \
  "  AUTORADIOBUTTON \"" fiducial                                                                                     \
  "\", 5036, 15, 150, 45, 10\n"                                                                                       \
  "  EDITTEXT 5037, 62, 130, 32, 13, ES_AUTOHSCROLL | WS_GROUP\n"                                                     \
  "  EDITTEXT 5038, 97, 130, 32, 13, ES_AUTOHSCROLL\n"                                                                \
  "  EDITTEXT 5039, 134, 130, 32, 13, ES_AUTOHSCROLL\n"                                                               \
  "  EDITTEXT 5040, 169, 130, 32, 13, ES_AUTOHSCROLL\n"                                                               \
  "  COMBOBOX 5041, 62, 148, 67, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL\n"                                      \
  "  COMBOBOX 5042, 134, 148, 67, 80, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL\n"                                     \
  "  AUTOCHECKBOX \"" only_one                                                                                        \
  "\", 5047, 15, 170, 100, 10\n"                                                                                      \
  "  GROUPBOX \"" smd_group                                                                                           \
  "\", IDC_STATIC, 7, 196, 200, 34\n"                                                                                 \
  "  EDITTEXT 5018, 15, 210, 184, 13, ES_AUTOHSCROLL\n"                                                               \
  "  GROUPBOX \"" option                                                                                              \
  "\", IDC_STATIC, 214, 7, 179, 223\n"                                                                                \
  "  AUTOCHECKBOX \"" ca8                                                                                             \
  "\", 5015, 222, 19, 80, 10\n"                                                                                       \
  "  AUTOCHECKBOX \"" bga_custom                                                                                      \
  "\", 5017, 234, 31, 152, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" look_layers                                                                                     \
  "\", 5019, 234, 43, 152, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" ca9                                                                                             \
  "\", 5016, 222, 57, 80, 10\n"                                                                                       \
  "  AUTOCHECKBOX \"" bt                                                                                              \
  "\", 5032, 234, 69, 152, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" bga                                                                                             \
  "\", 5043, 234, 81, 152, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" merge_r                                                                                         \
  "\", 5138, 234, 93, 152, 10\n"                                                                                      \
  "  AUTOCHECKBOX \"" merge_c                                                                                         \
  "\", 5045, 234, 105, 152, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" ic_cap                                                                                          \
  "\", 5012, 222, 119, 164, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" ic_diode                                                                                        \
  "\", 5014, 222, 131, 164, 10\n"                                                                                     \
  "  AUTOCHECKBOX \"" ic_open                                                                                         \
  "\", 5013, 222, 143, 164, 10\n"                                                                                     \
  "  AUTORADIOBUTTON \"" old_method                                                                                   \
  "\", 5108, 234, 156, 40, 10, WS_GROUP\n"                                                                            \
  "  AUTORADIOBUTTON \"" new_method                                                                                   \
  "\", 5109, 278, 156, 40, 10\n"                                                                                      \
  "  PUSHBUTTON \"" input_ic                                                                                          \
  "\", 5110, 330, 154, 55, 14, WS_GROUP\n"                                                                            \
  "  LTEXT \"" sensor                                                                                                 \
  "\", IDC_STATIC, 234, 173, 74, 8\n"                                                                                 \
  "  EDITTEXT 5111, 310, 171, 75, 13, ES_AUTOHSCROLL\n"                                                               \
  "  LTEXT \"" min_dist                                                                                               \
  "\", IDC_STATIC, 234, 189, 74, 8\n"                                                                                 \
  "  EDITTEXT 5112, 310, 187, 75, 13, ES_AUTOHSCROLL\n"                                                               \
  "  AUTOCHECKBOX \"" add_nc                                                                                          \
  "\", 10227, 222, 203, 164, 10\n"                                                                                    \
  "  AUTOCHECKBOX \"" gnd_vcc                                                                                         \
  "\", 10228, 222, 215, 164, 10\n"                                                                                    \
  "  DEFPUSHBUTTON \"" ok                                                                                             \
  "\", IDOK, 285, 240, 50, 14\n"                                                                                      \
  "  PUSHBUTTON \"" cancel                                                                                            \
  "\", IDCANCEL, 343, 240, 50, 14\n"                                                                                  \
  "END\n"

// ES_WANTRETURN makes Enter start a new line in field 10274 instead of pressing the default OK
// button, so the text can have several lines. ES_AUTOHSCROLL is left out, which makes a long line
// wrap instead of scrolling sideways. The layout keeps a margin of 7 on the right: the field ends
// at 7 + 186 = 193 of 200, and so does Cancel at 143 + 50, so a wider button has to start further
// left.
#define IC_NAME_DIALOG(caption, label, ok, cancel)                                                  \
  "DIALOG 0, 0, 200, 150\n"                                                                         \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                      \
  "CAPTION \"" caption                                                                              \
  "\"\nBEGIN\n"                                                                                     \
  "  LTEXT \"" label                                                                                \
  "\", IDC_STATIC, 7, 7, 120, 8\n"                                                                  \
  "  EDITTEXT 10274, 7, 18, 186, 104, ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL\n" \
  "  DEFPUSHBUTTON \"" ok                                                                           \
  "\", IDOK, 85, 129, 50, 14\n"                                                                     \
  "  PUSHBUTTON \"" cancel                                                                          \
  "\", IDCANCEL, 143, 129, 50, 14\n"                                                                \
  "END\n"

// The list has no LBS_SORT, so its rows stay in the order in which they are added and a row index
// can be matched to the caller's own order. The ids 31701 to 31704 repeat the IDC_OVERLAP_
// constants as plain numbers and must change with them. List and buttons end on the same line, 18
// + 145 = 163 and 149 + 14 = 163, which leaves 7 units to the dialog's height of 170.
#define OVERLAP_DIALOG(caption, label, output, all_on, all_off, ok, cancel) \
  "DIALOG 0, 0, 260, 170\n"                                                 \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"              \
  "CAPTION \"" caption                                                      \
  "\"\nBEGIN\n"                                                             \
  "  LTEXT \"" label                                                        \
  "\", IDC_STATIC, 7, 7, 246, 8\n"                                          \
  "  LISTBOX 31701, 7, 18, 140, 145, LBS_NOTIFY | WS_VSCROLL | WS_BORDER\n" \
  "  PUSHBUTTON \"" output                                                  \
  "\", 31702, 153, 18, 100, 14\n"                                           \
  "  PUSHBUTTON \"" all_on                                                  \
  "\", 31703, 153, 38, 100, 14\n"                                           \
  "  PUSHBUTTON \"" all_off                                                 \
  "\", 31704, 153, 56, 100, 14\n"                                           \
  "  DEFPUSHBUTTON \"" ok                                                   \
  "\", IDOK, 153, 131, 100, 14\n"                                           \
  "  PUSHBUTTON \"" cancel                                                  \
  "\", IDCANCEL, 153, 149, 100, 14\n"                                       \
  "END\n"

namespace {

// The 29 arguments are matched by position alone, so two swapped texts still compile and end up on
// each other's controls. Their order follows the template and not the ids: the texts for
// capacitance, diode and open test go to 5012, 5014 and 5013, and those for merging R and C to
// 5138 and 5045. The second text heads the list 5033, while the third titles the group box with
// the radio buttons. The comma in the SMD text doesn't split that argument, since it stands inside
// a string literal.
const char kFlyingEn[] = FLYING_DIALOG(
    "Output Flying-TAKAYA", "Referance point:", "Referrance point", "No", "XY:", "Fiducial:", "Only one",
    "SMD Offset out-to-in, ..[.].%[.]..", "Option", "CA8", "Include BGA and custom", "Create layers to look offset",
    "CA9", "Add BT command", "Include BGA", "Merge R BOM of same net", "Merge C BOM of same net",
    "Include IC capacitance test", "Include IC diode test", "Include IC open test", "Old", "New", "Input IC",
    "Sensor Offset:", "Part-Probe min:", "Add NC for no BOM", "Include GND-VCC test", "OK", "Cancel");
// The ids, the tab order and the radio groups come from the macro, so they are the same in the
// three languages and one set of handlers fits them all. The rectangles are shared too, so a
// translation has to fit them. The radio buttons for old and new are 40 units wide and start at
// 234 and 278, with 4 units between them; the sensor label ends at 234 + 74 = 308, just before its
// field at 310. Making room for a longer text means moving controls in the macro, and so in all
// three dialogs.
const char kFlyingSc[] =
    FLYING_DIALOG("输出 Flying-TAKAYA", "参考点：", "参考点", "无", "XY：", "基准点：", "只有一个",
                  "SMD 偏移（由外向内），..[.].%[.]..", "选项", "CA8", "包含 BGA 和自定义封装", "创建查看偏移的层",
                  "CA9", "加 BT 命令", "包含 BGA", "合并同网络的 R BOM", "合并同网络的 C BOM", "包含 IC 电容测试",
                  "包含 IC 二极管测试", "包含 IC 开路测试", "旧", "新", "输入 IC", "传感器偏移：", "元件-探针最小：",
                  "无 BOM 时加 NC", "包含 GND-VCC 测试", "确定", "取消");
// The SMD text holds a percent sign in all three languages. The finished template must therefore
// be handled as plain data: used as a printf-style format, the sign would be read as the start of
// a conversion.
const char kFlyingTc[] =
    FLYING_DIALOG("輸出 Flying-TAKAYA", "參考點：", "參考點", "無", "XY：", "基準點：", "只有一個",
                  "SMD 偏移（由外向內），..[.].%[.]..", "選項", "CA8", "包含 BGA 和自訂封裝", "建立查看偏移的層", "CA9",
                  "加 BT 命令", "包含 BGA", "合併同網路的 R BOM", "合併同網路的 C BOM", "包含 IC 電容測試",
                  "包含 IC 二極體測試", "包含 IC 開路測試", "舊", "新", "輸入 IC", "感測器偏移：", "元件-探針最小：",
                  "無 BOM 時加 NC", "包含 GND-VCC 測試", "確定", "取消");
// Declared as an array and not as a const char pointer because ROW applies sizeof to it. For an
// array that gives the length of the text with its closing NUL; for a pointer it would give the
// pointer's size, whatever the text is, and the table would hold a wrong length without a compile
// error.
const char kIcNameEn[] = IC_NAME_DIALOG("IC Name", "IC Name: ", "OK", "Cancel");
const char kIcNameSc[] = IC_NAME_DIALOG("IC 名称", "IC 名称：", "确定", "取消");
const char kIcNameTc[] = IC_NAME_DIALOG("IC 名稱", "IC 名稱：", "確定", "取消");
// The second text stands above the list and the next three label the buttons 31702, 31703 and
// 31704, in that order. All on and all off sit next to each other in the call, so take care not to
// swap them: the buttons would then do the opposite of what they say.
const char kOverlapEn[] = OVERLAP_DIALOG("Overlapped Component", "Please select component that need force to output:",
                                         "Output to output window", "All on", "All off", "OK", "Cancel");
const char kOverlapSc[] =
    OVERLAP_DIALOG("重叠元件", "请选择需要强制输出的元件：", "输出到输出窗口", "全选", "全不选", "确定", "取消");
// These arrays are in the unnamed namespace, so other files can reach them only through
// kFlyingDialogs. A new template needs a row there as well as its text here.
const char kOverlapTc[] =
    OVERLAP_DIALOG("重疊元件", "請選擇需要強制輸出的元件：", "輸出到輸出視窗", "全選", "全不選", "確定", "取消");

}  // namespace

// Builds one FlyingDialogText by position: the id, the three texts, then the three lengths.
// Reordering the members of the struct means reordering this macro. Text and length come from the
// same argument, so editing a translation updates its length at the next compile. The 1 taken off
// is the closing NUL. The lengths are in bytes: in UTF-8 the two characters of 确定 count as 6.
#define ROW(id, en, sc, tc)                          \
  {                                                  \
    id, {en, sc, tc}, {                              \
      sizeof(en) - 1, sizeof(sc) - 1, sizeof(tc) - 1 \
    }                                                \
  }

// The rows are not sorted by id (5003, 5023, 5004), so a search has to compare nId row by row; a
// binary search could miss one. The length 3 is also written in the header, and a fourth row needs
// both changed. Raising the length without adding a row compiles, but leaves a last row with id 0,
// null texts and zero lengths. The pointers refer to static arrays, so nobody has to free them.
const FlyingDialogText kFlyingDialogs[3] = {
    ROW(IDD_OUTPUT_FLYING_TAKAYA, kFlyingEn, kFlyingSc, kFlyingTc),
    ROW(IDD_IC_NAME, kIcNameEn, kIcNameSc, kIcNameTc),
    ROW(IDD_OVERLAPPED_COMPONENT, kOverlapEn, kOverlapSc, kOverlapTc),
};

// Passes the id on unchanged and adds no check of its own, so an id that isn't in the library's
// string table gets whatever TestforgeString returns for it. Callers that include only
// FlyingResource.h can get their strings without knowing TestforgeResource.h.
CString FlyingString(UINT nId) {
  return TestforgeString(nId);
}

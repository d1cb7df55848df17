// The probe and fixture command library's string table and its press-bar component and probe
// count report dialogs in the three languages.
#include "NailsmithResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

// Holds the library's string table and several dialog templates and joins them with those of other
// files into one module. A string row is an id and its English, Simplified and Traditional Chinese
// text; the %d, %s and %lld conversions must agree in number and order across the three, since the
// caller's arguments do not depend on the language. Templates are built from label structs during
// static initialisation, and kResources is made from their data pointers. NailsmithResources
// gathers everything on its first call, and NailsmithString looks up one text in the result.
constexpr vx::StringEntry kNailsmithStrings[] = {
    {IDS_NAILSMITH_NO_COMPONENT, "Component not exist", "元件不存在", "元件不存在"},
    {IDS_NAILSMITH_ASK_IGNORE_ATTACHED, "Ignore the check for pad test pin - components?",
     "忽略焊盘测试针与元件的检查吗？", "忽略焊墊測試針與元件的檢查嗎？"},
    {IDS_NAILSMITH_SPACING_CHECK, "Spacing check", "间距检查", "間距檢查"},
    {IDS_NAILSMITH_TOP, "Top", "顶层", "頂層"},
    {IDS_NAILSMITH_BOTTOM, "Bottom", "底层", "底層"},
    {IDS_NAILSMITH_TOTAL_COUNT, "Total: %d", "合计：%d", "合計：%d"},
    {IDS_NAILSMITH_OK, "OK", "OK", "OK"},
    {IDS_NAILSMITH_SPACING_ERRORS, "Spacing error count: %d", "间距错误数：%d", "間距錯誤數：%d"},
    {IDS_NAILSMITH_PAIR_HEADER, "[Nail (  x        y ) Type] [Nail (  x        y ) Type] Distance",
     "[针号 (  x        y ) 类型] [针号 (  x        y ) 类型] 距离",
     "[針號 (  x        y ) 類型] [針號 (  x        y ) 類型] 距離"},
    {IDS_NAILSMITH_COMPONENT_HEADER, "[Nail (  x        y ) Type] Component", "[针号 (  x        y ) 类型] 元件",
     "[針號 (  x        y ) 類型] 元件"},
    {IDS_NAILSMITH_TOP_LAYER, "Top layer", "顶层", "頂層"},
    {IDS_NAILSMITH_BOTTOM_LAYER, "Bottom layer", "底层", "底層"},
    {IDS_NAILSMITH_TOTAL, "Total", "合计", "合計"},
    {IDS_NAILSMITH_UNDEFINED, "Undefined", "未定义", "未定義"},
    {IDS_NAILSMITH_COST, "Cost", "成本", "成本"},
    {IDS_NAILSMITH_NOT_PROBED, "not probed", "未植针", "未植針"},
    {IDS_NAILSMITH_UNIT_COUNT, "(Unit: %d)", "(拼板数：%d)", "(拼板數：%d)"},
    {IDS_NAILSMITH_OPEN_FILE_FAIL, "Fail to open file!", "打开文件失败！", "開啟檔案失敗！"},
    {IDS_NAILSMITH_HTML_FILTER, "Html Files(*.htm)|*.htm;*.html|All files (*.*)|*.*||",
     "Html 文件(*.htm)|*.htm;*.html|所有文件 (*.*)|*.*||", "Html 檔案(*.htm)|*.htm;*.html|所有檔案 (*.*)|*.*||"},
    {IDS_NAILSMITH_KIND_SMD, "SMD probe", "SMD 测试针", "SMD 測試針"},
    {IDS_NAILSMITH_KIND_HOLE, "Hole probe", "孔测试针", "孔測試針"},
    {IDS_NAILSMITH_KIND_GUIDE, "Guide pin", "定位针", "定位針"},
    {IDS_NAILSMITH_KIND_ASSIST, "Assistant pin", "辅助针", "輔助針"},
    {IDS_NAILSMITH_ADD_PROBE_CMD, "Add guide pin or assistant pin", "添加定位针或辅助针", "添加定位針或輔助針"},
    {IDS_NAILSMITH_PROBE_NOT_VISIBLE, "Prboe not visible.", "测试针不可见。", "測試針不可見。"},
    {IDS_NAILSMITH_SELECT_WORK_LAYER, "Please select work layer.", "请选择工作层。", "請選擇工作層。"},
    {IDS_NAILSMITH_FAIL_PROBE_SPACING, "Fail to add: small spacing with other probes.",
     "添加失败：与其它测试针间距过小。", "添加失敗：與其它測試針間距過小。"},
    {IDS_NAILSMITH_FAIL_PART_SPACING, "Fail to add: small spacing with component %s.", "添加失败：与元件 %s 间距过小。",
     "添加失敗：與元件 %s 間距過小。"},
    {IDS_NAILSMITH_OTHER_SIDE, "the other side", "另一面", "另一面"},
    {IDS_NAILSMITH_FORCE_ADD, "Force to add?", "强制添加吗？", "強制添加嗎？"},
    {IDS_NAILSMITH_SMD, "SMD", "SMD", "SMD"},
    {IDS_NAILSMITH_DIP, "DIP", "DIP", "DIP"},
    {IDS_NAILSMITH_ADD_BY_PART, "Add probe by component", "按元件添加测试针", "按元件添加測試針"},
    {IDS_NAILSMITH_ADD_BY_DRILL, "Add probe by drill", "按钻孔添加测试针", "按鑽孔添加測試針"},
    {IDS_NAILSMITH_ADDED, "Added", "已添加", "已添加"},
    {IDS_NAILSMITH_FORCE_ADDED, "Force added", "强制添加", "強制添加"},
    {IDS_NAILSMITH_FAIL_TO_ADD, "Fail to add", "添加失败", "添加失敗"},
    {IDS_NAILSMITH_USER_CONFIRM, "User confirm", "用户确认", "使用者確認"},
    {IDS_NAILSMITH_ADD_SUMMARY, "Added: %d, Unadd: %d", "已添加：%d，未添加：%d", "已添加：%d，未添加：%d"},
    {IDS_NAILSMITH_DRILL_POS, "X%s Y%s", "X%s Y%s", "X%s Y%s"},
    {IDS_NAILSMITH_SELECT_WORKING_LAYER, "Select working layer please.", "请选择工作层。", "請選擇工作層。"},
    {IDS_NAILSMITH_NO_PIN_TYPE, "The probe database has no guide-pin or assistant-pin type.",
     "测试针库中没有定位针或辅助针类型。", "測試針庫中沒有定位針或輔助針類型。"},
    {IDS_NAILSMITH_BAD_MATRIX, "Each count must be at least 1, and the matrix at most %d probes.",
     "每个数量至少为 1，矩阵最多 %d 个测试针。", "每個數量至少為 1，矩陣最多 %d 個測試針。"},
    {IDS_NAILSMITH_FAIL_RANGE, "Fail to add: the probes would lie outside the board's range.",
     "添加失败：测试针将超出板的坐标范围。", "添加失敗：測試針將超出板的座標範圍。"},
    {IDS_NAILSMITH_AUTO_PRESS_BAR, "Auto add press-bar", "自动加压棒", "自動加壓棒"},
    {IDS_NAILSMITH_INITIALIZE, "Initialize", "初始化", "初始化"},
    {IDS_NAILSMITH_GET_INFORMATION, "Get information", "获取信息", "獲取資訊"},
    {IDS_NAILSMITH_BEGIN_ADDING, "Begin adding", "开始添加", "開始添加"},
    {IDS_NAILSMITH_FAILURE, "Failure!", "失败！", "失敗！"},
    {IDS_NAILSMITH_NO_OUTLINE, "No outline layer, continue?", "没有外形层，继续吗？", "沒有外形層，繼續嗎？"},
    {IDS_NAILSMITH_PRESS_LIST_INVALID, "\"[Press bar -- component] setting\" be invalid!",
     "\"[压棒 -- 元件] 设定\" 无效！", "\"[壓棒 -- 元件] 設定\" 無效！"},
    {IDS_NAILSMITH_USER_STOP, "User stop", "用户停止", "使用者停止"},
    {IDS_NAILSMITH_ERROR, "Error", "错误", "錯誤"},
    {IDS_NAILSMITH_DONE, "Done.", "完成。", "完成。"},
    {IDS_NAILSMITH_AUTO_BALANCE_DOING, "Auto Add Balance Pin", "自动加平衡针", "自動加平衡針"},
    {IDS_NAILSMITH_RASTER_TOO_LARGE, "The board needs %lld x %lld raster cells, more than %lld: nothing is placed.",
     "板子需要 %lld x %lld 个栅格，超过 %lld：不放置。", "板子需要 %lld x %lld 個柵格，超過 %lld：不放置。"},
    {IDS_NAILSMITH_LIST_DIFF_PRESS, "List press-bar that top/bottom XY is different", "列出顶/底层 XY 不同的压棒",
     "列出頂/底層 XY 不同的壓棒"},
    {IDS_NAILSMITH_PRESS_REPORT, "Press report", "压力报表", "壓力報表"},
    {IDS_NAILSMITH_TWISTED_PAIR, "Auto add twisted-pair holes", "自动加双绞线孔", "自動加雙絞線孔"},
    {IDS_NAILSMITH_ADDED_COUNT, "Added count", "已添加数", "已添加數"},
    {IDS_NAILSMITH_NAILS_INCORRECT, "Nails incorrect!", "针号不正确！", "針號不正確！"},
    {IDS_NAILSMITH_NETS_NO_EXIST, "Nets no exist", "网络不存在", "網路不存在"},
    {IDS_NAILSMITH_TWISTED_DOING, "Auto Add Twisted-pair Holes", "自动加双绞线孔", "自動加雙絞線孔"},
    {IDS_NAILSMITH_TEXT_FILTER, "Text Files(*.asc)|*.asc|All files (*.*)|*.*||",
     "文本文件(*.asc)|*.asc|所有文件 (*.*)|*.*||", "文字檔案(*.asc)|*.asc|所有檔案 (*.*)|*.*||"},
    {IDS_NAILSMITH_NAIL_FILTER, "Nail Files(*.asc)|*.asc|All files (*.*)|*.*||",
     "针文件(*.asc)|*.asc|所有文件 (*.*)|*.*||", "針檔案(*.asc)|*.asc|所有檔案 (*.*)|*.*||"},
    {IDS_NAILSMITH_TOO_MANY_REGIONS, "%lld x %lld regions are too many: choose a larger region grid size.",
     "%lld x %lld 个区域太多：请选更大的区域网格。", "%lld x %lld 個區域太多：請選更大的區域網格。"},
};

// Adds the outer quotes and nothing else. A double quote inside a label would go into the template
// as it is, which is why the labels below write '*' and 'added' with single quotes. The pointer
// must not be null.
std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

// The labels of the press-bar component dialog in one language.
struct PressBarTexts {
  // The fields are filled by position from the braced lists below. They all have the same type, so
  // two swapped texts still compile and only show up as wrong labels on the screen.
  const char* pszCaption;
  const char* pszLabel;
  const char* pszOk;
  const char* pszCancel;
};

// Sizes and positions are the same in each language, so a translation has to fit the 246 by 18
// units of the label. ES_WANTRETURN makes Enter start a new line in box 12101; without it Enter
// would press the default button, OK. The buttons end at 203 + 50 = 253, which leaves 7 of the 260
// units as the right margin.
std::string PressBarDialog(const PressBarTexts& t) {
  return "DIALOG 0, 0, 260, 150\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) +
         "\n"
         "BEGIN\n"
         "  LTEXT " +
         Quoted(t.pszLabel) +
         ", IDC_STATIC, 7, 7, 246, 18\n"
         "  EDITTEXT 12101, 7, 27, 246, 96, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL\n"
         "  DEFPUSHBUTTON " +
         Quoted(t.pszOk) +
         ", IDOK, 149, 129, 50, 14\n"
         "  PUSHBUTTON " +
         Quoted(t.pszCancel) +
         ", IDCANCEL, 203, 129, 50, 14\n"
         "END\n";
}

// Kept in a named constant because kResources takes its data() and size() further down; the text
// of a temporary string would be gone by the time the resource is read.
const std::string kPressBarEnglish = PressBarDialog(
    {"Press bar setting", "No press bar where there are listed components on the other side [can use '*' and so on]",
     "OK", "Cancel"});
const std::string kPressBarSimplified =
    PressBarDialog({"压棒设置", "另一面有所列元件之处不放压棒 [可用 '*' 等通配符]", "确定", "取消"});
const std::string kPressBarTraditional =
    PressBarDialog({"壓棒設定", "另一面有所列元件之處不放壓棒 [可用 '*' 等萬用字元]", "確定", "取消"});

// The labels of the probe count report in one language.
struct ReportTexts {
  // Becomes the window title, which CProbeReportDlg::SaveTo reads back and passes on as the
  // caption of the saved table, so a change here shows up in the saved reports as well.
  const char* pszCaption;
  const char* pszUnits;
  const char* pszBackup;
  const char* pszSaveAs;
  const char* pszClose;
};

// WS_THICKFRAME, in place of the DS_MODALFRAME of the other templates here, lets the user drag the
// border, and CProbeReportDlg::OnSize then stretches the grid. Close has the id IDCANCEL, so the
// base dialog ends the window and the report's OnCommand needs no case for it. The ids are written
// as digits and must agree with the constants CProbeReportDlg uses. Grid 12114 is created by its
// window class name, so that class has to be registered before the dialog opens.
std::string ReportDialog(const ReportTexts& t) {
  return "DIALOG 0, 0, 300, 220\n"
         "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME\n"
         "CAPTION " +
         Quoted(t.pszCaption) +
         "\n"
         "BEGIN\n"
         "  AUTOCHECKBOX " +
         Quoted(t.pszUnits) +
         ", 12111, 7, 9, 60, 10\n"
         "  AUTOCHECKBOX " +
         Quoted(t.pszBackup) +
         ", 12112, 72, 9, 110, 10\n"
         "  PUSHBUTTON " +
         Quoted(t.pszSaveAs) +
         ", 12113, 189, 6, 50, 14\n"
         "  PUSHBUTTON " +
         Quoted(t.pszClose) +
         ", IDCANCEL, 243, 6, 50, 14\n"
         "  CONTROL \"\", 12114, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 26, 286, 187\n"
         "END\n";
}

// The three versions differ in their labels alone; ids and control classes come from ReportDialog,
// and so one dialog class can serve each language.
const std::string kReportEnglish = ReportDialog({"Probe report", "Units", "Include backup probe", "Save as", "Close"});
const std::string kReportSimplified = ReportDialog({"测试针报表", "拼板", "包括备份测试针", "另存为", "关闭"});
const std::string kReportTraditional = ReportDialog({"測試針報表", "拼板", "包括備份測試針", "另存新檔", "關閉"});

// The labels of the automatic press-bar placement dialog in one language.
struct AutoPressBarTexts {
  const char* pszCaption;
  const char* pszOption;
  const char* pszHole;
  const char* pszPad;
  const char* pszIgnoreTp;
  const char* pszIgnoreMh;
  const char* pszIgnoreDip;
  const char* pszTopSide;
  // Labels combo box 12307 in the top side column; pszShore labels its counterpart, 12310, in the
  // bottom side column.
  const char* pszPressBar;
  // Used twice, beside edit box 12308 for the top side and 12311 for the bottom side, so a
  // translation has to suit both places and fit 40 units.
  const char* pszSpacing;
  const char* pszBottomSide;
  const char* pszShore;
  const char* pszAddedHole;
  const char* pszNear;
  const char* pszOk;
  const char* pszCancel;
};

// Writes one control line of a template. pszRest starts with the control id, then gives x, y,
// width and height, and may end with styles: "AUTOCHECKBOX", "Ignore DIP" and "12305, 236, 52, 80,
// 10" give an indented line reading AUTOCHECKBOX "Ignore DIP", 12305, 236, 52, 80, 10. Controls
// without a label of their own, such as edit and combo boxes, are written out directly instead.
std::string Line(const std::string& sKind, const char* pszText, const char* pszRest) {
  return "  " + sKind + " " + Quoted(pszText) + ", " + pszRest + "\n";
}

// Below the etched line at y 66 come two columns with the same layout, the right one shifted by
// 145 units: check box 12306 at x 7 matches 12309 at 152, combo box 12307 at 56 matches 12310 at
// 201, and edit box 12308 matches 12311. A change to one column has to be repeated in the other to
// keep them level. Grid 12312 needs its window class registered before the dialog opens, as in the
// report dialog.
std::string AutoPressBarDialog(const AutoPressBarTexts& t) {
  return "DIALOG 0, 0, 330, 236\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszOption, "IDC_STATIC, 7, 7, 100, 8") +
         Line("LTEXT", t.pszHole, "IDC_STATIC, 14, 21, 120, 8") +
         "  EDITTEXT 12301, 140, 19, 60, 12, ES_AUTOHSCROLL\n" + Line("LTEXT", t.pszPad, "IDC_STATIC, 14, 37, 120, 8") +
         "  EDITTEXT 12302, 140, 35, 60, 12, ES_AUTOHSCROLL\n" +
         Line("AUTOCHECKBOX", t.pszIgnoreTp, "12303, 14, 52, 104, 10") +
         Line("AUTOCHECKBOX", t.pszIgnoreMh, "12304, 122, 52, 110, 10") +
         Line("AUTOCHECKBOX", t.pszIgnoreDip, "12305, 236, 52, 80, 10") +
         "  CONTROL \"\", IDC_STATIC, \"Static\", SS_ETCHEDFRAME, 7, 66, 316, 1\n" +
         Line("AUTOCHECKBOX", t.pszTopSide, "12306, 7, 73, 80, 10") +
         Line("LTEXT", t.pszPressBar, "IDC_STATIC, 14, 88, 40, 8") +
         "  COMBOBOX 12307, 56, 86, 88, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         Line("LTEXT", t.pszSpacing, "IDC_STATIC, 14, 104, 40, 8") +
         "  EDITTEXT 12308, 56, 102, 60, 12, ES_AUTOHSCROLL\n" +
         Line("AUTOCHECKBOX", t.pszBottomSide, "12309, 152, 73, 80, 10") +
         Line("LTEXT", t.pszShore, "IDC_STATIC, 159, 88, 40, 8") +
         "  COMBOBOX 12310, 201, 86, 88, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         Line("LTEXT", t.pszSpacing, "IDC_STATIC, 159, 104, 40, 8") +
         "  EDITTEXT 12311, 201, 102, 60, 12, ES_AUTOHSCROLL\n" +
         Line("LTEXT", t.pszAddedHole, "IDC_STATIC, 7, 122, 200, 8") +
         "  CONTROL \"\", 12312, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 132, 180, 64\n" +
         Line("LTEXT", t.pszNear, "IDC_STATIC, 7, 204, 196, 8") +
         "  EDITTEXT 12313, 206, 202, 60, 12, ES_AUTOHSCROLL\n" + "  DEFPUSHBUTTON " + Quoted(t.pszOk) +
         ", IDOK, 219, 217, 50, 14\n  PUSHBUTTON " + Quoted(t.pszCancel) + ", IDCANCEL, 273, 217, 50, 14\nEND\n";
}

// The list has to supply all sixteen texts. A shorter one still compiles and leaves the last
// fields null, and Quoted would then read through a null pointer while the program starts.
const std::string kAutoPressBarEnglish = AutoPressBarDialog(
    {"Auto add press-bar", "Option:", "Probe edge - DIP pin's hole:", "Probe edge - part pin's PAD:",
     "Ignore: TEST_POINT", "Ignore: MECHANICAL", "Ignore DIP", "Top side", "Press-bar:", "Spacing:", "Bottom side",
     "Shore:", "Spacing with added hole (can be empty)", "Maximum distance that Press-bar to shore:", "OK", "Cancel"});
const std::string kAutoPressBarSimplified =
    AutoPressBarDialog({"自动加压棒", "选项：", "针边 - DIP 脚孔：", "针边 - 元件脚焊盘：", "忽略：TEST_POINT",
                        "忽略：MECHANICAL", "忽略 DIP", "顶层", "压棒：", "间距：", "底层", "支撑：",
                        "与已加孔的间距（可为空）", "压棒到支撑的最大距离：", "确定", "取消"});
const std::string kAutoPressBarTraditional =
    AutoPressBarDialog({"自動加壓棒", "選項：", "針邊 - DIP 腳孔：", "針邊 - 元件腳焊墊：", "忽略：TEST_POINT",
                        "忽略：MECHANICAL", "忽略 DIP", "頂層", "壓棒：", "間距：", "底層", "支撐：",
                        "與已加孔的間距（可為空）", "壓棒到支撐的最大距離：", "確定", "取消"});

// The labels of the press report dialog in one language.
struct PressReportTexts {
  const char* pszCaption;
  const char* pszOption;
  const char* pszEvery;
  // Labels check box 12323, although it stands between the texts of radio buttons 12321 and 12322;
  // the fields follow the lines of the template, not the ids.
  const char* pszIgnoreZero;
  // Starts a row that reads as one phrase: this radio button, then pszBottomPress with combo box
  // 12324, then pszTopPress with edit box 12325. Translate the three together; the radio button
  // has just 50 units for its text.
  const char* pszOnly;
  const char* pszBottomPress;
  const char* pszTopPress;
  const char* pszGrid;
  const char* pszOk;
  const char* pszCancel;
};

// The radio buttons 12321 and 12322 form one group, opened by WS_GROUP on the first. Check box
// 12323 is written between them and indented to x 26 to show that it belongs to the first choice;
// it must not get WS_GROUP, or 12322 would fall into another group and both radio buttons could be
// on at once. Grid size box 12326 lies below the frame, which ends at 7 + 66 = 73, and so applies
// to both choices.
std::string PressReportDialog(const PressReportTexts& t) {
  return "DIALOG 0, 0, 260, 120\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + Line("GROUPBOX", t.pszOption, "IDC_STATIC, 7, 7, 246, 66") +
         Line("AUTORADIOBUTTON", t.pszEvery, "12321, 14, 19, 120, 10, WS_GROUP | WS_TABSTOP") +
         Line("AUTOCHECKBOX", t.pszIgnoreZero, "12323, 26, 32, 200, 10") +
         Line("AUTORADIOBUTTON", t.pszOnly, "12322, 14, 47, 50, 10") +
         Line("LTEXT", t.pszBottomPress, "IDC_STATIC, 66, 48, 56, 8") +
         "  COMBOBOX 12324, 124, 46, 28, 40, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         Line("LTEXT", t.pszTopPress, "IDC_STATIC, 156, 48, 40, 8") +
         "  EDITTEXT 12325, 198, 46, 48, 12, ES_AUTOHSCROLL\n" + Line("LTEXT", t.pszGrid, "IDC_STATIC, 7, 82, 90, 8") +
         "  EDITTEXT 12326, 100, 80, 60, 12, ES_AUTOHSCROLL\n" + "  DEFPUSHBUTTON " + Quoted(t.pszOk) +
         ", IDOK, 149, 100, 50, 14\n  PUSHBUTTON " + Quoted(t.pszCancel) + ", IDCANCEL, 203, 100, 50, 14\nEND\n";
}

// Ten texts in the order of PressReportTexts, so a new field there needs a new text at the same
// place in each of the three lists.
const std::string kPressReportEnglish =
    PressReportDialog({"Press report", "Option", "List every region", "Ignore no press region on both side",
                       "List only", "Bottom press", "Top press", "Region grid size:", "OK", "Cancel"});
const std::string kPressReportSimplified =
    PressReportDialog({"压力报表", "选项", "列出每个区域", "忽略两面都无压力的区域", "只列出", "底层压力", "顶层压力",
                       "区域网格大小：", "确定", "取消"});
const std::string kPressReportTraditional =
    PressReportDialog({"壓力報表", "選項", "列出每個區域", "忽略兩面都無壓力的區域", "只列出", "底層壓力", "頂層壓力",
                       "區域網格大小：", "確定", "取消"});

// The labels of the twisted-pair holes dialog in one language.
struct TwistedPairTexts {
  const char* pszCaption;
  const char* pszType;
  const char* pszDistance;
  const char* pszAll;
  const char* pszByNets;
  const char* pszByNails;
  // The n in this text is the number typed into edit box 12339 on the same row, so a translation
  // should keep the letter or another sign for it.
  const char* pszPerN;
  const char* pszReport;
  const char* pszAdded;
  const char* pszNotAdded;
  // Stands on a line of its own above edit box 12344, unlike pszAdded and pszNotAdded, which have
  // 50 units to the left of their boxes; this is the place for a long explanation.
  const char* pszAllNails;
  // Shared by the three buttons 12341, 12343 and 12345, one behind each file name box.
  const char* pszBrowse;
  const char* pszOk;
  const char* pszCancel;
};

// The four radio buttons 12333 to 12336 are one group, opened by WS_GROUP on the first. Edit boxes
// 12337 and 12338 are written between them so that Tab goes from a choice to its box; giving
// either box WS_GROUP would split the group and let two choices be on together. ES_NUMBER lets
// only digits be typed into 12339. Each file name box is followed by a Browse button with the next
// id, 12340 by 12341, and the three boxes end at the same x: 66 + 170 = 7 + 229 = 236.
std::string TwistedPairDialog(const TwistedPairTexts& t) {
  return "DIALOG 0, 0, 300, 214\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszType, "IDC_STATIC, 7, 9, 120, 8") +
         "  COMBOBOX 12331, 150, 7, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         Line("LTEXT", t.pszDistance, "IDC_STATIC, 7, 27, 140, 8") +
         "  EDITTEXT 12332, 150, 25, 60, 12, ES_AUTOHSCROLL\n" +
         Line("AUTORADIOBUTTON", t.pszAll, "12333, 7, 45, 100, 10, WS_GROUP | WS_TABSTOP") +
         Line("AUTORADIOBUTTON", t.pszByNets, "12334, 7, 59, 100, 10") +
         "  EDITTEXT 12337, 150, 57, 143, 12, ES_AUTOHSCROLL\n" +
         Line("AUTORADIOBUTTON", t.pszByNails, "12335, 7, 75, 140, 10") +
         "  EDITTEXT 12338, 150, 73, 143, 12, ES_AUTOHSCROLL\n" +
         Line("AUTORADIOBUTTON", t.pszPerN, "12336, 7, 91, 140, 10") +
         "  EDITTEXT 12339, 150, 89, 40, 12, ES_AUTOHSCROLL | ES_NUMBER\n" +
         Line("LTEXT", t.pszReport, "IDC_STATIC, 7, 109, 140, 8") +
         Line("LTEXT", t.pszAdded, "IDC_STATIC, 14, 123, 50, 8") +
         "  EDITTEXT 12340, 66, 121, 170, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "12341, 240, 120, 53, 14") +
         Line("LTEXT", t.pszNotAdded, "IDC_STATIC, 14, 141, 50, 8") +
         "  EDITTEXT 12342, 66, 139, 170, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "12343, 240, 138, 53, 14") +
         Line("LTEXT", t.pszAllNails, "IDC_STATIC, 7, 159, 286, 8") +
         "  EDITTEXT 12344, 7, 171, 229, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "12345, 240, 170, 53, 14") + "  DEFPUSHBUTTON " + Quoted(t.pszOk) +
         ", IDOK, 189, 193, 50, 14\n  PUSHBUTTON " + Quoted(t.pszCancel) + ", IDCANCEL, 243, 193, 50, 14\nEND\n";
}

// The example 5-10,12 in the text for the nail choice shows the user how to write ranges and
// single numbers; it has to stay in step with what the code reading box 12338 accepts.
const std::string kTwistedPairEnglish = TwistedPairDialog(
    {"Auto add twisted-pair holes", "Twisted-pair probe:", "Probe - Twisted-pair max distance:", "All", "By nets",
     "By nails[example as 5-10,12]]", "Add one per n nails", "Output report file",
     "Added:", "Can't add:", "Output Twist-Nails file(All probes, put 'added' in head):", "Browse...", "OK", "Cancel"});
const std::string kTwistedPairSimplified =
    TwistedPairDialog({"自动加双绞线孔", "双绞线针：", "针 - 双绞线最大距离：", "全部", "按网络",
                       "按针号[例如 5-10,12]]", "每 n 个针加一个", "输出报告文件", "已添加：", "不能添加：",
                       "输出双绞线针文件(全部针，'已添加'在前)：", "浏览...", "确定", "取消"});
const std::string kTwistedPairTraditional =
    TwistedPairDialog({"自動加雙絞線孔", "雙絞線針：", "針 - 雙絞線最大距離：", "全部", "按網路",
                       "按針號[例如 5-10,12]]", "每 n 個針加一個", "輸出報告檔案", "已添加：", "不能添加：",
                       "輸出雙絞線針檔案(全部針，'已添加'在前)：", "瀏覽...", "確定", "取消"});

// Must stay below the template strings. Objects in one file are initialised in the order they are
// defined, so placed above them this table would call data() and size() on strings that do not
// exist yet. Each dialog id appears three times, once per language, and a new dialog needs all
// three rows.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_PRESS_BAR_PART, vx::kLangEnglish, kPressBarEnglish.data(), kPressBarEnglish.size()},
    {RT_DIALOG, IDD_PRESS_BAR_PART, vx::kLangSimplifiedChinese, kPressBarSimplified.data(), kPressBarSimplified.size()},
    {RT_DIALOG, IDD_PRESS_BAR_PART, vx::kLangTraditionalChinese, kPressBarTraditional.data(),
     kPressBarTraditional.size()},
    {RT_DIALOG, IDD_PROBE_REPORT, vx::kLangEnglish, kReportEnglish.data(), kReportEnglish.size()},
    {RT_DIALOG, IDD_PROBE_REPORT, vx::kLangSimplifiedChinese, kReportSimplified.data(), kReportSimplified.size()},
    {RT_DIALOG, IDD_PROBE_REPORT, vx::kLangTraditionalChinese, kReportTraditional.data(), kReportTraditional.size()},
    {RT_DIALOG, IDD_AUTO_PRESS_BAR, vx::kLangEnglish, kAutoPressBarEnglish.data(), kAutoPressBarEnglish.size()},
    {RT_DIALOG, IDD_AUTO_PRESS_BAR, vx::kLangSimplifiedChinese, kAutoPressBarSimplified.data(),
     kAutoPressBarSimplified.size()},
    {RT_DIALOG, IDD_AUTO_PRESS_BAR, vx::kLangTraditionalChinese, kAutoPressBarTraditional.data(),
     kAutoPressBarTraditional.size()},
    {RT_DIALOG, IDD_PRESS_REPORT, vx::kLangEnglish, kPressReportEnglish.data(), kPressReportEnglish.size()},
    {RT_DIALOG, IDD_PRESS_REPORT, vx::kLangSimplifiedChinese, kPressReportSimplified.data(),
     kPressReportSimplified.size()},
    {RT_DIALOG, IDD_PRESS_REPORT, vx::kLangTraditionalChinese, kPressReportTraditional.data(),
     kPressReportTraditional.size()},
    {RT_DIALOG, IDD_TWISTED_PAIR, vx::kLangEnglish, kTwistedPairEnglish.data(), kTwistedPairEnglish.size()},
    {RT_DIALOG, IDD_TWISTED_PAIR, vx::kLangSimplifiedChinese, kTwistedPairSimplified.data(),
     kTwistedPairSimplified.size()},
    {RT_DIALOG, IDD_TWISTED_PAIR, vx::kLangTraditionalChinese, kTwistedPairTraditional.data(),
     kTwistedPairTraditional.size()},
};

}  // namespace

// Returns the one module of the library, built on the first call and kept until the program ends.
// The other files' tables are static objects too, and the order in which files are initialised is
// not fixed, so a first call from the initialiser of a global object could find templates that are
// still empty. Afterwards the contents do not change: a later call just returns the same
// reference.
const CResourceModule& NailsmithResources() {
  static const std::vector<vx::ResourceEntry> resources = [] {
    // Starts from this file's own table and appends the lists of the other files. A new resource
    // file has to be joined in here, and its strings in the block below; until then its ids are
    // not part of the module.
    std::vector<vx::ResourceEntry> all(std::begin(kResources), std::end(kResources));
    const std::vector<vx::ResourceEntry> addProbe = AddProbeDialogResources();
    all.insert(all.end(), addProbe.begin(), addProbe.end());
    const std::vector<vx::ResourceEntry> probeEdit = ProbeEditResources();
    all.insert(all.end(), probeEdit.begin(), probeEdit.end());
    const std::vector<vx::ResourceEntry> probeDB = ProbeDBResources();
    all.insert(all.end(), probeDB.begin(), probeDB.end());
    const std::vector<vx::ResourceEntry> drillMap = DrillMapResources();
    all.insert(all.end(), drillMap.begin(), drillMap.end());
    return all;
  }();
  // The add-probe dialogs have a resource list above but no string list here, as their texts, such
  // as the failure messages for small spacing, are rows of kNailsmithStrings.
  static const std::vector<vx::StringEntry> strings = [] {
    std::vector<vx::StringEntry> all(std::begin(kNailsmithStrings), std::end(kNailsmithStrings));
    const std::vector<vx::StringEntry> probeEdit = ProbeEditStrings();
    all.insert(all.end(), probeEdit.begin(), probeEdit.end());
    const std::vector<vx::StringEntry> probeDB = ProbeDBStrings();
    all.insert(all.end(), probeDB.begin(), probeDB.end());
    const std::vector<vx::StringEntry> drillMap = DrillMapStrings();
    all.insert(all.end(), drillMap.begin(), drillMap.end());
    return all;
  }();
  // Comes after both vectors because it is constructed from them. Statics are destroyed in reverse
  // order, so the vectors also outlive the module.
  static const CResourceModule module("Nailsmith", strings, resources);
  return module;
}

// Loads one text for callers that may have no resource scope of their own, such as CProbeReportDlg
// when it fills its headings. The text is returned by value, so it stays valid after the scope has
// ended.
CString NailsmithString(UINT nId) {
  // Has to be in place before LoadString, which is given no module and so depends on the current
  // scope to find this library's ids. It ends with the function, and the caller's own lookups
  // afterwards are not affected.
  CResourceScope scope(NailsmithResources());
  CString s;
  // No language is named here: picking one of the three texts of a row is left to the lookup, so
  // callers must not depend on the wording they get back.
  s.LoadString(nId);
  return s;
}

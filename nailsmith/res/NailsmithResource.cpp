// The probe and fixture command library's string table and its press-bar component and probe
// count report dialogs in the three languages.
#include "NailsmithResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr vx::StringEntry kStrings[] = {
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
};

std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

// The labels of the press-bar component dialog in one language.
struct PressBarTexts {
  const char* pszCaption;
  const char* pszLabel;
  const char* pszOk;
  const char* pszCancel;
};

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

const std::string kPressBarEnglish = PressBarDialog(
    {"Press bar setting", "No press bar where there are listed components on the other side [can use '*' and so on]",
     "OK", "Cancel"});
const std::string kPressBarSimplified =
    PressBarDialog({"压棒设置", "另一面有所列元件之处不放压棒 [可用 '*' 等通配符]", "确定", "取消"});
const std::string kPressBarTraditional =
    PressBarDialog({"壓棒設定", "另一面有所列元件之處不放壓棒 [可用 '*' 等萬用字元]", "確定", "取消"});

// The labels of the probe count report in one language.
struct ReportTexts {
  const char* pszCaption;
  const char* pszUnits;
  const char* pszBackup;
  const char* pszSaveAs;
  const char* pszClose;
};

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

const std::string kReportEnglish = ReportDialog({"Probe report", "Units", "Include backup probe", "Save as", "Close"});
const std::string kReportSimplified = ReportDialog({"测试针报表", "拼板", "包括备份测试针", "另存为", "关闭"});
const std::string kReportTraditional = ReportDialog({"測試針報表", "拼板", "包括備份測試針", "另存新檔", "關閉"});

const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_PRESS_BAR_PART, vx::kLangEnglish, kPressBarEnglish.data(), kPressBarEnglish.size()},
    {RT_DIALOG, IDD_PRESS_BAR_PART, vx::kLangSimplifiedChinese, kPressBarSimplified.data(), kPressBarSimplified.size()},
    {RT_DIALOG, IDD_PRESS_BAR_PART, vx::kLangTraditionalChinese, kPressBarTraditional.data(),
     kPressBarTraditional.size()},
    {RT_DIALOG, IDD_PROBE_REPORT, vx::kLangEnglish, kReportEnglish.data(), kReportEnglish.size()},
    {RT_DIALOG, IDD_PROBE_REPORT, vx::kLangSimplifiedChinese, kReportSimplified.data(), kReportSimplified.size()},
    {RT_DIALOG, IDD_PROBE_REPORT, vx::kLangTraditionalChinese, kReportTraditional.data(), kReportTraditional.size()},
};

}  // namespace

const CResourceModule& NailsmithResources() {
  static const std::vector<vx::ResourceEntry> resources = [] {
    std::vector<vx::ResourceEntry> all(std::begin(kResources), std::end(kResources));
    const std::vector<vx::ResourceEntry> addProbe = AddProbeDialogResources();
    all.insert(all.end(), addProbe.begin(), addProbe.end());
    return all;
  }();
  static const CResourceModule module("Nailsmith", kStrings, resources);
  return module;
}

CString NailsmithString(UINT nId) {
  CResourceScope scope(NailsmithResources());
  CString s;
  s.LoadString(nId);
  return s;
}

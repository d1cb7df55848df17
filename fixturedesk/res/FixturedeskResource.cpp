// The ICT command host's string table and dialog templates.
#include "FixturedeskResource.h"

#include <base/Resource.h>
#include <base/ResourceScope.h>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_FAIL_TO_OPEN_FILE, "Fail to open file!", "打开文件失败！", "打開檔案失敗！"},
    // The design-rule check.
    {IDS_TP_NO_NET, "Test point no net", "测试点没有网络", "測試點沒有網路"},
    {IDS_TP_NO_NAIL, "Test point no nail no.", "测试点没有针号", "測試點沒有針號"},
    {IDS_TWO_NAILS_IN_NET, "2 more nail no. in one net!", "一个网络有两个以上针号！", "一個網路有兩個以上針號！"},
    {IDS_PART_NAME_EMPTY, "Component name empty", "元件名为空", "元件名為空"},
    {IDS_PIN_NO_PAD, "Part pin no PAD:", "元件脚没有焊盘:", "元件腳沒有焊墊:"},
    {IDS_PART_NO_BOM, "Component no BOM", "元件没有 BOM", "元件沒有 BOM"},
    {IDS_DRC, "DRC", "DRC", "DRC"},
    {IDS_ERROR_COUNT, "Error count: %d", "错误数: %d", "錯誤數: %d"},
    {IDS_PIN_LACK, "Part pin lack(<2)", "元件脚不足(<2)", "元件腳不足(<2)"},
    {IDS_PIN_NO_NET, "Part pin no net:", "元件脚没有网络:", "元件腳沒有網路:"},
    {IDS_PIN_NO_NAIL, "Part pin no nail:", "元件脚没有针:", "元件腳沒有針:"},
    {IDS_PART_NAME_SAME, "Component name same:", "元件名相同:", "元件名相同:"},
    {IDS_PIN_NOT_ON_SIDE, "Part pin not on Top side or Bottom side", "元件脚不在顶层或底层", "元件腳不在頂層或底層"},
    {IDS_PART_HEIGHT_ZERO, "Component height is zero:", "元件高度为零:", "元件高度為零:"},
    {IDS_DRC_DOING, "Drc check", "DRC 检查", "DRC 檢查"},
    {IDS_OK, "OK", "OK", "OK"},
    // The "Other information" rows of the ICT query.
    {IDS_NAIL_NO, "Nail no.", "针号", "針號"},
    {IDS_PROBE_COUNT, "Probe count", "探针数", "探針數"},
    {IDS_TP_TYPE, "Test Point Type", "测试点类型", "測試點類型"},
    {IDS_TP_FIRST, "First TP", "第一测试点", "第一測試點"},
    {IDS_TP_SECOND, "Second TP", "第二测试点", "第二測試點"},
    {IDS_TP_ASSISTANT, "Assistant TP", "辅助测试点", "輔助測試點"},
    {IDS_TP_BACKUP, "Backup TP", "备用测试点", "備用測試點"},
    {IDS_PIN_CONNECTS, "Pin connects", "脚连接", "腳連接"},
    {IDS_OTHER_INFORMATION, "Other information", "其他信息", "其他資訊"},
    // The view-information files.
    {IDS_VIEW_FILE_FILTER, "Vexa-ICT View Files(*.viv)|*.viv|All files (*.*)|*.*||",
     "Vexa-ICT 视图文件(*.viv)|*.viv|所有文件 (*.*)|*.*||", "Vexa-ICT 檢視檔案(*.viv)|*.viv|所有檔案 (*.*)|*.*||"},
};

#define DRC_DIALOG(caption, option, basic, net, pin, nail, name, foot_nail, bom, all, some, unique, height, layer, \
                   top, bottom, ok, cancel)                                                                        \
  "DIALOG 0, 0, 310, 200\n"                                                                                        \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                                     \
  "CAPTION \"" caption                                                                                             \
  "\"\n"                                                                                                           \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                                     \
  "BEGIN\n"                                                                                                        \
  "  GROUPBOX \"" basic                                                                                            \
  "\", IDC_STATIC, 7, 5, 150, 66\n"                                                                                \
  "  LTEXT \"" net                                                                                                 \
  "\", IDC_STATIC, 15, 18, 135, 8\n"                                                                               \
  "  LTEXT \"" pin                                                                                                 \
  "\", IDC_STATIC, 15, 30, 135, 8\n"                                                                               \
  "  LTEXT \"" nail                                                                                                \
  "\", IDC_STATIC, 15, 42, 135, 8\n"                                                                               \
  "  LTEXT \"" name                                                                                                \
  "\", IDC_STATIC, 15, 54, 135, 8\n"                                                                               \
  "  GROUPBOX \"" option                                                                                           \
  "\", IDC_STATIC, 7, 76, 150, 98\n"                                                                               \
  "  AUTOCHECKBOX \"" foot_nail                                                                                    \
  "\", 10071, 15, 89, 140, 10\n"                                                                                   \
  "  AUTOCHECKBOX \"" bom                                                                                          \
  "\", 10072, 15, 103, 140, 10\n"                                                                                  \
  "  AUTORADIOBUTTON \"" all                                                                                       \
  "\", 10073, 25, 117, 120, 10, WS_GROUP\n"                                                                        \
  "  AUTORADIOBUTTON \"" some                                                                                      \
  "\", 10074, 25, 131, 120, 10\n"                                                                                  \
  "  AUTOCHECKBOX \"" unique                                                                                       \
  "\", 10228, 15, 145, 140, 10, WS_GROUP\n"                                                                        \
  "  AUTOCHECKBOX \"" height                                                                                       \
  "\", 10229, 15, 159, 140, 10\n"                                                                                  \
  "  LISTBOX 10107, 165, 9, 138, 120, LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"                      \
  "  LTEXT \"" layer                                                                                               \
  "\", IDC_STATIC, 165, 137, 40, 8\n"                                                                              \
  "  AUTOCHECKBOX \"" top                                                                                          \
  "\", 10045, 205, 136, 45, 10\n"                                                                                  \
  "  AUTOCHECKBOX \"" bottom                                                                                       \
  "\", 10050, 255, 136, 50, 10\n"                                                                                  \
  "  DEFPUSHBUTTON \"" ok                                                                                          \
  "\", IDOK, 195, 180, 50, 14\n"                                                                                   \
  "  PUSHBUTTON \"" cancel                                                                                         \
  "\", IDCANCEL, 253, 180, 50, 14\n"                                                                               \
  "END\n"

const char kDrcEnglish[] =
    DRC_DIALOG("DRC", "Option Item:", "Basic Item:", "1.Net information", "2.Part Pin information", "3.Nail No.",
               "4.Component Name(Not Empty)", "Every Part Pin has nail no.", "Every component has BOM", "All component",
               "Some component", "Component Name can't be same", "Component height not zero", "Layer:", "Top", "Bottom",
               "OK", "Cancel");
const char kDrcSimplified[] =
    DRC_DIALOG("DRC", "可选项目:", "基本项目:", "1.网络信息", "2.元件脚信息", "3.针号", "4.元件名(非空)",
               "每个元件脚都有针号", "每个元件都有 BOM", "所有元件", "部分元件", "元件名不能相同", "元件高度不为零",
               "层:", "顶层", "底层", "确定", "取消");
const char kDrcTraditional[] =
    DRC_DIALOG("DRC", "可選項目:", "基本項目:", "1.網路資訊", "2.元件腳資訊", "3.針號", "4.元件名(非空)",
               "每個元件腳都有針號", "每個元件都有 BOM", "所有元件", "部分元件", "元件名不能相同", "元件高度不為零",
               "層:", "頂層", "底層", "確定", "取消");
#undef DRC_DIALOG

const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_DRC_CHECK, vx::kLangEnglish, kDrcEnglish, sizeof(kDrcEnglish) - 1},
    {RT_DIALOG, IDD_DRC_CHECK, vx::kLangSimplifiedChinese, kDrcSimplified, sizeof(kDrcSimplified) - 1},
    {RT_DIALOG, IDD_DRC_CHECK, vx::kLangTraditionalChinese, kDrcTraditional, sizeof(kDrcTraditional) - 1},
};

}  // namespace

const CResourceModule& FixturedeskResources() {
  static const CResourceModule module("Fixturedesk", kStrings, kResources);
  return module;
}

CString FixturedeskString(UINT nId) {
  CResourceScope scope(FixturedeskResources());
  CString s;
  s.LoadString(nId);
  return s;
}

// The dialog templates of the test-point rules ("Select item", "Advanced option", "Select
// Test-Point"), of the testability report ("Select report"), of the probe assignment and of the
// test-point editing ("Change TestPoint Type", "Add Tests"), in English, simplified and
// traditional Chinese, and the small images of the rule list's and the net grid's buttons.
#include <base/Language.h>
#include <base/PromptRequests.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <array>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "DialogEntries.h"
#include "FixturedeskResource.h"

namespace {

/// The Chinese texts of the templates, by their English text.
struct Translation {
  // The key of the lookup in Tr. It is compared byte by byte, so case, colons and spaces count.
  const char* pszEnglish;
  const char* pszSimplified;
  const char* pszTraditional;
};

// Near-equal texts need rows of their own: "Layer:" and "Layer", "Select item" and "Select item:",
// or the two spellings of the "use some probes" text. A text used in several dialogs, such as
// "Normal", shares one row and so one translation. After changing an English text in a dialog,
// change its row here as well.
constexpr Translation kTranslations[] = {
    {"Select item", "选择项目", "選擇項目"},
    {"Normal", "一般", "一般"},
    {"Position", "位置", "位置"},
    {"Level:", "级别:", "級別:"},
    {"(1-20)", "(1-20)", "(1-20)"},
    {"Layer:", "层:", "層:"},
    {"Hole:", "孔:", "孔:"},
    {"Hole size range:", "孔径范围:", "孔徑範圍:"},
    {"Pad size range:", "焊盘大小范围:", "焊墊大小範圍:"},
    {"Shape:", "形状:", "形狀:"},
    {"On part pin", "在元件脚上", "在元件腳上"},
    {"Select net for SMD pin", "为 SMD 脚选择网络", "為 SMD 腳選擇網路"},
    {"All component", "所有元件", "所有元件"},
    {"By class:", "按类别:", "按類別:"},
    {"the one:", "指定元件:", "指定元件:"},
    {"By package:", "按封装:", "按封裝:"},
    {"TP attribute", "测试点属性", "測試點屬性"},
    {"Set as Backup TP for this item", "本项设为备用测试点", "本項設為備用測試點"},
    {"Not set as first TP", "不设为第一测试点", "不設為第一測試點"},
    {"Set nail type for this item", "本项设置针类型", "本項設定針類型"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
    {"Advanced option", "高级选项", "進階選項"},
    {"Optimize", "优化", "最佳化"},
    {"Select/No select", "选择/不选择", "選擇/不選擇"},
    {"Probe", "探针", "探針"},
    {"Refer to solder mask", "参考防焊层", "參考防焊層"},
    {"Select count per net:", "每个网络选择数:", "每個網路選擇數:"},
    {"Limit backup-tp num per net:", "限制每网络备用测试点数:", "限制每網路備用測試點數:"},
    {"Optimize:", "优化:", "最佳化:"},
    {"By size", "按大小", "按大小"},
    {"By level", "按级别", "按級別"},
    {"Level upper than:", "级别高于:", "級別高於:"},
    {"Check nail access [ probe -- Component]", "检查针可达 [ 探针 -- 元件]", "檢查針可達 [ 探針 -- 元件]"},
    {"Optimize Backup-Probe size on DIP pin", "优化 DIP 脚上的备用探针大小", "最佳化 DIP 腳上的備用探針大小"},
    {"Select all TP attribute", "选择所有测试点属性", "選擇所有測試點屬性"},
    {"NC pin/PAD need to select", "空脚/焊盘需要选择", "空腳/焊墊需要選擇"},
    {"Select 2 nail for net that SMD be selected", "已选 SMD 的网络选 2 支针", "已選 SMD 的網路選 2 支針"},
    {"selected on the same side", "选在同一面", "選在同一面"},
    {"Select nail for net that no connects to component", "为未连接元件的网络选针", "為未連接元件的網路選針"},
    {"Not select via that it's mask less than:", "不选防焊开窗小于此值的过孔:", "不選防焊開窗小於此值的過孔:"},
    {"Check DIP Assemble By Bom", "按 BOM 检查 DIP 装配", "按 BOM 檢查 DIP 裝配"},
    {"Not use some probes (type):", "不使用某些探针(类型):", "不使用某些探針(類型):"},
    {"SMD pin TP center offset [out-to-in], ..[.].%[.]..", "SMD 脚测试点中心偏移 [外到内], ..[.].%[.]..",
     "SMD 腳測試點中心偏移 [外到內], ..[.].%[.].."},
    {"Select Test-Point", "选择测试点", "選擇測試點"},
    {"Title:", "标题:", "標題:"},
    {"Not select D-code", "不选 D 码", "不選 D 碼"},
    {"Top:", "顶面:", "頂面:"},
    {"Bottom:", "底面:", "底面:"},
    {"Select second time.", "第二次选择。", "第二次選擇。"},
    {"Nets need many TP:", "需要多个测试点的网络:", "需要多個測試點的網路:"},
    {"Select item:", "选择项目:", "選擇項目:"},
    {"Pins net select 2 Probe:", "脚的网络选 2 支探针:", "腳的網路選 2 支探針:"},
    {"Force select Pin:", "强制选择脚:", "強制選擇腳:"},
    {"Advanced...", "高级...", "進階..."},
    {"Save", "保存", "儲存"},
    {"Load", "载入", "載入"},
    {"Select report", "选择报告", "選擇報告"},
    {"Test points:", "测试点:", "測試點:"},
    {"Nets:", "网络:", "網路:"},
    {"All unit", "所有单元", "所有單元"},
    {"Browse", "浏览", "瀏覽"},
    {"Save as...", "另存为...", "另存新檔..."},
    {"Close", "关闭", "關閉"},
    {"Assign Probe", "分配探针", "分配探針"},
    {"Layer", "层", "層"},
    {"Top", "顶面", "頂面"},
    {"Bottom", "底面", "底面"},
    {"not use some probes (Type):", "不使用某些探针(类型):", "不使用某些探針(類型):"},
    {"Change TestPoint Type", "修改测试点类型", "修改測試點類型"},
    {"Old Type:", "原类型:", "原類型:"},
    {"New Type:", "新类型:", "新類型:"},
    {"Second-TestPoint", "第二测试点", "第二測試點"},
    {"Assistant-TestPoint", "辅助测试点", "輔助測試點"},
    {"Backup-TestPoint", "备用测试点", "備用測試點"},
    {"Add Tests", "添加测试", "新增測試"},
    {"Parts:", "元件:", "元件:"},
};

/// The text in the language (0 English, 1 simplified, 2 traditional).
const char* Tr(int nLanguage, const char* pszEnglish) {
  // English needs no lookup, as the key is itself the text to show.
  if (nLanguage == 0) return pszEnglish;
  // The first matching row wins. A language other than 0 and 1 gets the traditional text.
  for (const Translation& t : kTranslations)
    if (std::strcmp(t.pszEnglish, pszEnglish) == 0) return nLanguage == 1 ? t.pszSimplified : t.pszTraditional;
  // A text without a row is shown in English instead of failing, so a forgotten translation is
  // noticed only in the Chinese dialogs.
  return pszEnglish;
}

// Doubles each double quote, which is how a quote is written inside a quoted string of a resource
// script: 3" pad becomes 3"" pad.
std::string Escape(const char* psz) {
  std::string s;
  for (; *psz != '\0'; ++psz) s += *psz == '"' ? std::string("\"\"") : std::string(1, *psz);
  return s;
}

/// Builds one template in one language.
class CDialogText {
public:
  // Writes the head of the template up to BEGIN, with the caption already translated. The calls
  // that follow append one control each, and End closes the block.
  CDialogText(int nLanguage, int cx, int cy, const char* pszCaption, const char* pszStyle) : m_nLanguage(nLanguage) {
    m_s = "DIALOG 0, 0, " + std::to_string(cx) + ", " + std::to_string(cy) + "\nSTYLE " + pszStyle + "\nCAPTION \"" +
          Escape(Tr(nLanguage, pszCaption)) + "\"\nFONT 8, \"MS Shell Dlg\"\nBEGIN\n";
  }
  // Appends one control and returns the object, so calls can be chained; the controls land in the
  // template in call order, which is also the tab order. Label("Level:", 14, 20, 44) ends up here
  // and writes: LTEXT "Level:", IDC_STATIC, 14, 20, 44, 8.
  CDialogText& Add(const char* pszKind, const char* pszText, int nId, int x, int y, int cx, int cy,
                   const char* pszStyle = nullptr) {
    m_s += std::string("  ") + pszKind;
    // Null means that the statement has no text parameter at all, as for EDITTEXT and COMBOBOX.
    // Other texts are translated first and escaped after that, because Tr needs the unescaped key.
    if (pszText != nullptr) m_s += " \"" + Escape(Tr(m_nLanguage, pszText)) + "\",";
    // An id of -1 is written as IDC_STATIC, for controls that the dialog does not address by id.
    m_s += " " + (nId == -1 ? std::string("IDC_STATIC") : std::to_string(nId)) + ", " + std::to_string(x) + ", " +
           std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy);
    if (pszStyle != nullptr) m_s += std::string(", ") + pszStyle;
    m_s += "\n";
    return *this;
  }
  // For window classes without a statement of their own. In a CONTROL statement the style stands
  // before the rectangle, while Add puts it last, so the two cannot share their code. The class
  // name is written as given, neither translated nor escaped.
  CDialogText& Custom(const char* pszClass, int nId, int x, int y, int cx, int cy, const char* pszStyle) {
    m_s += std::string("  CONTROL \"\", ") + std::to_string(nId) + ", \"" + pszClass + "\", " + pszStyle + ", " +
           std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy) + "\n";
    return *this;
  }
  // The label gets no id of its own and is one line high; a label that needs an id or more height
  // goes through Add.
  CDialogText& Label(const char* pszText, int x, int y, int cx) { return Add("LTEXT", pszText, -1, x, y, cx, 8); }
  CDialogText& Check(const char* pszText, int nId, int x, int y, int cx, const char* pszStyle = nullptr) {
    return Add("AUTOCHECKBOX", pszText, nId, x, y, cx, 10, pszStyle);
  }
  // A style passed here replaces ES_AUTOHSCROLL instead of adding to it, so a caller that still
  // wants it has to name it.
  CDialogText& Edit(int nId, int x, int y, int cx, int cy = 12, const char* pszStyle = "ES_AUTOHSCROLL") {
    return Add("EDITTEXT", nullptr, nId, x, y, cx, cy, pszStyle);
  }
  // The height of 100 includes the opened list; the closed box takes its height from the font, so
  // these lists fit into rows 18 units apart.
  CDialogText& DropList(int nId, int x, int y, int cx,
                        const char* pszStyle = "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP") {
    return Add("COMBOBOX", nullptr, nId, x, y, cx, 100, pszStyle);
  }
  // Returns a copy with END added and leaves m_s as it was.
  std::string End() { return m_s + "END\n"; }

private:
  // Handed to Tr for each text, so one object builds its template in a single language.
  int m_nLanguage;
  std::string m_s;
};

constexpr const char* kModal = "DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU";
// CBS_SORT orders the entries by their text, so an entry's index need not follow the order in
// which it was added.
constexpr const char* kSortedList = "CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP";

// Builds its template for language n, the index that Tr takes. The other dialog functions below
// follow the same pattern.
std::string SelectItem(int n) {
  CDialogText d(n, 330, 205, "Select item", kModal);
  d.Add("GROUPBOX", "Normal", -1, 7, 5, 155, 150);
  d.Label("Level:", 14, 20, 44).Edit(IDC_ITEM_LEVEL, 60, 18, 40).Label("(1-20)", 104, 20, 40);
  d.Label("Layer:", 14, 38, 44).DropList(IDC_ITEM_LAYER, 60, 36, 95);
  d.Label("Hole:", 14, 56, 44).DropList(IDC_ITEM_HOLE, 60, 54, 95);
  // The two fields share a row: the lower one covers 14 to 78 and the upper one 86 to 150, inside
  // the group box that ends at 162.
  d.Label("Hole size range:", 14, 74, 140).Edit(IDC_ITEM_HOLE_MIN, 14, 85, 64).Edit(IDC_ITEM_HOLE_MAX, 86, 85, 64);
  d.Label("Pad size range:", 14, 103, 140).Edit(IDC_ITEM_PAD_MIN, 14, 114, 64).Edit(IDC_ITEM_PAD_MAX, 86, 114, 64);
  d.Label("Shape:", 14, 136, 44).DropList(IDC_ITEM_SHAPE, 60, 134, 95);
  d.Add("GROUPBOX", "Position", -1, 168, 5, 155, 150);
  d.Check("On part pin", IDC_ITEM_ON_PART_PIN, 176, 18, 140)
      .Check("Select net for SMD pin", IDC_ITEM_SMD_PIN_NET, 176, 32, 140);
  // WS_GROUP opens the group of the four radio buttons; the next three must stay directly behind
  // it and without the style, so that checking one clears the others.
  d.Add("AUTORADIOBUTTON", "All component", IDC_ITEM_ALL_PARTS, 186, 48, 120, 10, "WS_GROUP | WS_TABSTOP");
  d.Add("AUTORADIOBUTTON", "By class:", IDC_ITEM_BY_CLASS, 186, 64, 58, 10);
  d.Add("AUTORADIOBUTTON", "the one:", IDC_ITEM_THE_ONE, 186, 82, 58, 10);
  d.Add("AUTORADIOBUTTON", "By package:", IDC_ITEM_BY_PACKAGE, 186, 100, 58, 10);
  // The radios stay one group: their lists follow them.
  d.DropList(IDC_ITEM_CLASS_LIST, 246, 62, 72, "CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP");
  d.DropList(IDC_ITEM_PART_LIST, 246, 80, 72, kSortedList).DropList(IDC_ITEM_PACKAGE_LIST, 246, 98, 72, kSortedList);
  // WS_GROUP ends the group of the three lists, so the arrow keys do not run from them into this
  // check box.
  d.Check("TP attribute", IDC_ITEM_TP_ATTRIBUTE, 176, 124, 140, "WS_GROUP | WS_TABSTOP");
  d.Check("Set as Backup TP for this item", IDC_ITEM_BACKUP, 7, 162, 155)
      .Check("Not set as first TP", IDC_ITEM_NOT_FIRST, 17, 176, 145);
  d.Check("Set nail type for this item", IDC_ITEM_SET_NAIL_TYPE, 168, 162, 155).Edit(IDC_ITEM_NAIL_TYPES, 178, 175, 70);
  // Cancel ends at 273 + 50 = 323, which leaves the same margin of 7 units to the dialog's width
  // of 330 as on the left side.
  d.Add("DEFPUSHBUTTON", "OK", IDOK, 218, 186, 50, 14).Add("PUSHBUTTON", "Cancel", IDCANCEL, 273, 186, 50, 14);
  return d.End();
}

std::string AdvancedOption(int n) {
  CDialogText d(n, 400, 252, "Advanced option", kModal);
  d.Add("GROUPBOX", "Normal", -1, 7, 5, 185, 70);
  d.Check("Refer to solder mask", IDC_ADV_SOLDER_MASK, 14, 18, 170);
  d.Label("Select count per net:", 14, 36, 110).Edit(IDC_ADV_COUNT_PER_NET, 130, 34, 50);
  d.Check("Limit backup-tp num per net:", IDC_ADV_LIMIT_BACKUP, 14, 54, 140).Edit(IDC_ADV_BACKUP_LIMIT, 156, 52, 28);
  d.Add("GROUPBOX", "Optimize", -1, 198, 5, 195, 70);
  d.Label("Optimize:", 206, 18, 45);
  // Starts the group of the two optimize radios; "By level" belongs to it because it carries no
  // WS_GROUP.
  d.Add("AUTORADIOBUTTON", "By size", IDC_ADV_BY_SIZE, 252, 17, 55, 10, "WS_GROUP | WS_TABSTOP");
  d.Add("AUTORADIOBUTTON", "By level", IDC_ADV_BY_LEVEL, 312, 17, 60, 10);
  d.Label("Level upper than:", 206, 33, 100).Edit(IDC_ADV_LEVEL, 320, 31, 60);
  // The new group keeps this and the following check boxes apart from the radio buttons above.
  d.Check("Check nail access [ probe -- Component]", IDC_ADV_NAIL_ACCESS, 206, 47, 185, "WS_GROUP | WS_TABSTOP");
  d.Check("Optimize Backup-Probe size on DIP pin", IDC_ADV_BACKUP_DIP, 206, 60, 185);
  d.Add("GROUPBOX", "Select/No select", -1, 7, 80, 386, 76);
  d.Check("Select all TP attribute", IDC_ADV_ALL_TP_ATTRIBUTE, 14, 92, 190)
      .Check("NC pin/PAD need to select", IDC_ADV_NC_PIN, 210, 92, 180);
  d.Check("Select 2 nail for net that SMD be selected", IDC_ADV_TWO_NAILS_SMD, 14, 106, 190)
      .Check("selected on the same side", IDC_ADV_SAME_SIDE, 210, 106, 180);
  d.Check("Select nail for net that no connects to component", IDC_ADV_NET_WITHOUT_PART, 14, 120, 370);
  d.Check("Not select via that it's mask less than:", IDC_ADV_VIA_MASK, 14, 136, 200)
      .Edit(IDC_ADV_VIA_MASK_MIN, 220, 134, 60);
  d.Add("GROUPBOX", "Probe", -1, 7, 161, 386, 66);
  d.Check("Check DIP Assemble By Bom", IDC_ADV_DIP_BY_BOM, 14, 173, 200);
  d.Check("Not use some probes (type):", IDC_ADV_NOT_USE_PROBES, 14, 189, 150).Edit(IDC_ADV_PROBE_TYPES, 170, 187, 215);
  // The brackets and the percent sign reach the template unchanged, because the text is joined by
  // concatenation and not used as a format string. The key has to match its row in kTranslations
  // down to the last dot.
  d.Check("SMD pin TP center offset [out-to-in], ..[.].%[.]..", IDC_ADV_SMD_OFFSET, 14, 207, 212)
      .Edit(IDC_ADV_SMD_OFFSET_TEXT, 230, 205, 155);
  d.Add("DEFPUSHBUTTON", "OK", IDOK, 288, 233, 50, 14).Add("PUSHBUTTON", "Cancel", IDCANCEL, 343, 233, 50, 14);
  return d.End();
}

// Uses its own frame style in place of kModal: WS_THICKFRAME and WS_MAXIMIZEBOX let the user
// resize and maximize this dialog. The positions below are those of the initial size of 500 by
// 256.
std::string SelectTestPt(int n) {
  CDialogText d(n, 500, 256, "Select Test-Point",
                "WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX");
  d.Label("Title:", 7, 9, 30).Edit(IDC_STP_TITLE, 38, 7, 162);
  d.Check("Not select D-code", IDC_STP_NO_DCODE, 7, 25, 150);
  d.Label("Top:", 14, 40, 30).Edit(IDC_STP_TOP_DCODES, 45, 38, 155);
  d.Label("Bottom:", 14, 56, 30).Edit(IDC_STP_BOT_DCODES, 45, 54, 155);
  d.Check("Select second time.", IDC_STP_SECOND_TIME, 7, 72, 150);
  d.Check("Force select Pin:", IDC_STP_FORCE_PIN, 7, 88, 150);
  // The tab control covers 7 to 200 across and 100 to 162 down. The three edit fields below lie
  // inside it with 6 units left at both sides and at the bottom, and the space above them is for
  // the tabs.
  d.Custom("SysTabControl32", IDC_STP_FORCE_TAB, 7, 100, 193, 62, "WS_TABSTOP");
  // ES_WANTRETURN makes Enter start a new line in these fields instead of pressing the default
  // button OK. Without ES_AUTOHSCROLL, which this style replaces, long lines wrap.
  constexpr const char* kMultiLine = "ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL";
  // This pair and the next field share one rectangle, so only one of the three can be usefully
  // visible at a time. The template hides none of them. A change of the size has to be made in all
  // three.
  d.Edit(IDC_STP_FORCE_OTHER, 13, 118, 181, 38, kMultiLine).Edit(IDC_STP_FORCE_SAME, 13, 118, 181, 38, kMultiLine);
  d.Edit(IDC_STP_FORCE_BOTH, 13, 118, 181, 38, kMultiLine);
  d.Check("Pins net select 2 Probe:", IDC_STP_FOUR_WIRE, 7, 168, 150)
      .Edit(IDC_STP_FOUR_WIRE_PINS, 7, 180, 193, 30, kMultiLine);
  d.Add("PUSHBUTTON", "Advanced...", IDC_STP_ADVANCED, 7, 216, 60, 14);
  d.Add("PUSHBUTTON", "Save", IDC_STP_SAVE, 72, 216, 60, 14).Add("PUSHBUTTON", "Load", IDC_STP_LOAD, 137, 216, 60, 14);
  d.Add("DEFPUSHBUTTON", "OK", IDOK, 7, 236, 60, 14).Add("PUSHBUTTON", "Cancel", IDCANCEL, 72, 236, 60, 14);
  d.Label("Nets need many TP:", 207, 9, 90);
  d.Add("PUSHBUTTON", "", IDC_STP_GRID_INSERT, 299, 5, 14, 12, "BS_BITMAP")
      .Add("PUSHBUTTON", "", IDC_STP_GRID_DELETE, 315, 5, 14, 12, "BS_BITMAP");
  // The class must be registered before the dialog is created; Windows fails to create a dialog
  // with a control of an unknown class, unless it has the style DS_NOFAILCREATE.
  d.Custom("MFCGridCtrl", IDC_STP_NET_GRID, 207, 19, 122, 227, "WS_BORDER | WS_TABSTOP");
  // Goes through Add and not Label because it needs an id and a rectangle of 157 by 239. That
  // covers the whole right column and ends at 246, level with the grid beside it.
  d.Add("LTEXT", "Select item:", IDC_STP_RULE_LIST, 336, 7, 157, 239);
  return d.End();
}

std::string Report(int n) {
  CDialogText d(n, 470, 252, "Select report", kModal);
  // This label and the one of the nets have ids, unlike those made by Label, so their texts can be
  // changed at run time.
  d.Add("LTEXT", "Test points:", IDC_REPORT_TP_LABEL, 7, 7, 200, 8);
  d.Custom("MFCGridCtrl", IDC_REPORT_TP_GRID, 7, 18, 456, 58, "WS_BORDER | WS_TABSTOP");
  d.Add("LTEXT", "Nets:", IDC_REPORT_NET_LABEL, 7, 82, 200, 8);
  d.Custom("MFCGridCtrl", IDC_REPORT_NET_GRID, 7, 93, 330, 152, "WS_BORDER | WS_TABSTOP");
  d.Check("All unit", IDC_REPORT_ALL_UNIT, 350, 93, 100);
  d.Add("PUSHBUTTON", "Browse", IDC_REPORT_BROWSE, 350, 111, 60, 14);
  d.Add("PUSHBUTTON", "Save as...", IDC_REPORT_SAVE_AS, 350, 131, 60, 14);
  // The only closing button has the id IDOK. Escape and the caption's close box still send
  // IDCANCEL, though no button here carries it.
  d.Add("DEFPUSHBUTTON", "Close", IDOK, 350, 231, 60, 14);
  return d.End();
}

std::string AssignProbe(int n) {
  CDialogText d(n, 250, 150, "Assign Probe", kModal);
  d.Add("GROUPBOX", "Layer", -1, 7, 5, 236, 28);
  d.Check("Top", IDC_AP_TOP, 16, 17, 80).Check("Bottom", IDC_AP_BOTTOM, 120, 17, 80);
  d.Check("Check DIP Assemble By Bom", IDC_AP_DIP_BY_BOM, 7, 40, 236);
  // Differs from the text in AdvancedOption by its small "n" and capital "T", and is therefore
  // found through its own row in kTranslations.
  d.Check("not use some probes (Type):", IDC_AP_NOT_USE_PROBES, 7, 56, 130).Edit(IDC_AP_PROBE_TYPES, 140, 54, 103);
  d.Check("Check nail access [ probe -- Component]", IDC_AP_NAIL_ACCESS, 7, 72, 236);
  d.Check("Optimize Backup-Probe size on DIP pin", IDC_AP_BACKUP_DIP, 7, 88, 236);
  d.Add("DEFPUSHBUTTON", "OK", IDOK, 138, 129, 50, 14).Add("PUSHBUTTON", "Cancel", IDCANCEL, 193, 129, 50, 14);
  return d.End();
}

// The old and the new type offer the same three texts in two columns, 97 units apart. They stay
// independent because each column is a radio group with ids of its own.
std::string ChangeTestType(int n) {
  CDialogText d(n, 200, 110, "Change TestPoint Type", kModal);
  d.Label("Old Type:", 7, 7, 90).Label("New Type:", 104, 7, 90);
  d.Add("AUTORADIOBUTTON", "Second-TestPoint", IDC_CTT_OLD_SECOND, 12, 22, 85, 10, "WS_GROUP | WS_TABSTOP");
  d.Add("AUTORADIOBUTTON", "Assistant-TestPoint", IDC_CTT_OLD_ASSISTANT, 12, 38, 85, 10);
  d.Add("AUTORADIOBUTTON", "Backup-TestPoint", IDC_CTT_OLD_BACKUP, 12, 54, 85, 10);
  // The second WS_GROUP separates the columns; without it all six buttons would be one group and a
  // choice on the right would clear the one on the left.
  d.Add("AUTORADIOBUTTON", "Second-TestPoint", IDC_CTT_NEW_SECOND, 109, 22, 85, 10, "WS_GROUP | WS_TABSTOP");
  d.Add("AUTORADIOBUTTON", "Assistant-TestPoint", IDC_CTT_NEW_ASSISTANT, 109, 38, 85, 10);
  d.Add("AUTORADIOBUTTON", "Backup-TestPoint", IDC_CTT_NEW_BACKUP, 109, 54, 85, 10);
  // WS_GROUP on OK ends the group of the new types, so the arrow keys stay within the radio
  // buttons.
  d.Add("DEFPUSHBUTTON", "OK", IDOK, 88, 89, 50, 14, "WS_GROUP").Add("PUSHBUTTON", "Cancel", IDCANCEL, 143, 89, 50, 14);
  return d.End();
}

std::string AddTests(int n) {
  CDialogText d(n, 250, 62, "Add Tests", kModal);
  d.Label("Parts:", 7, 9, 40).Edit(IDC_ADD_TESTS_PARTS, 48, 7, 195);
  d.Add("DEFPUSHBUTTON", "OK", IDOK, 138, 41, 50, 14).Add("PUSHBUTTON", "Cancel", IDCANCEL, 193, 41, 50, 14);
  return d.End();
}

// 16 x 15 button images on the light grey that buttons show as transparent.
constexpr int kImageWidth = 16;
// The shape functions below use fixed coordinates for columns 0 to 15 and rows 0 to 14; changing
// the size does not scale them.
constexpr int kImageHeight = 15;

// Draws a shape by asking the function on for each pixel, and returns the picture as encoded
// bytes. The colour is stored as the raw 32-bit pixel value.
std::vector<BYTE> Image(DWORD colour, const std::function<bool(int x, int y)>& on) {
  // Starts with 16 * 15 = 240 grey pixels, so only those of the shape need to be set. They are
  // stored row by row from the top: x = 7, y = 2 is at index 2 * 16 + 7 = 39.
  std::vector<DWORD> bits(kImageWidth * kImageHeight, 0x00C0C0C0u);
  for (int y = 0; y < kImageHeight; ++y)
    for (int x = 0; x < kImageWidth; ++x)
      if (on(x, y)) bits[static_cast<size_t>(y * kImageWidth + x)] = colour;
  HBITMAP hBitmap = ::CreateBitmap(kImageWidth, kImageHeight, 1, 32, bits.data());
  std::vector<BYTE> data;
  // The bitmap has to exist until its pixels are encoded; after that it is deleted here, since the
  // handle from CreateBitmap belongs to the caller.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// An upright bar in columns 7 and 8 crosses a level bar in rows 6 and 7, both two pixels thick.
bool Plus(int x, int y) {
  return (x >= 7 && x <= 8 && y >= 2 && y <= 12) || (y >= 6 && y <= 7 && x >= 2 && x <= 13);
}
// The same bar as the level one in Plus, so the two button images match in size and position.
bool Minus(int x, int y) {
  return y >= 6 && y <= 7 && x >= 2 && x <= 13;
}
// A diagonal stroke, three pixels high in a column, from the lower left to the upper right: column
// 13 has rows 2 to 4. At column 2 it would reach row 15, which Image does not scan. The second
// part is a short line at the foot.
bool Pen(int x, int y) {
  return (x + y >= 15 && x + y <= 17 && x >= 2 && x <= 13) || (y == 13 && x >= 1 && x <= 4);
}
bool Folder(int x, int y) {
  // True along the whole row or column; the ranges in the return cut these lines down to the frame
  // of the folder. The extra piece in row 3 is its tab.
  const bool bEdge = y == 4 || y == 12 || x == 1 || x == 14;
  return (y == 3 && x >= 2 && x <= 6) || (y >= 4 && y <= 12 && x >= 1 && x <= 14 && bEdge);
}
bool Disk(int x, int y) {
  const bool bEdge = y == 1 || y == 13 || x == 1 || x == 14;
  // The filled block under the upper edge. At x = 5 the pixel in row 3 is set by it, while the one
  // in row 8 is neither edge nor shutter and stays grey.
  const bool bShutter = y >= 2 && y <= 5 && x >= 4 && x <= 11;
  return y >= 1 && y <= 13 && x >= 1 && x <= 14 && (bEdge || bShutter);
}

}  // namespace

// The tables are static and built on the first call, in the order of their declaration, as later
// ones use earlier ones. The span returned points into entries and remains valid after the call.
std::span<const vx::ResourceEntry> TestPtDialogResources() {
  // Pairs a dialog id with the function that builds its text. A new dialog needs a row here and a
  // higher array size; its Chinese texts need rows in kTranslations.
  static const std::array<DIALOG_MAKER, 7> dialogs = {{{IDD_SELECT_ITEM, SelectItem},
                                                       {IDD_ADVANCED_OPTION, AdvancedOption},
                                                       {IDD_SELECT_TEST_PT, SelectTestPt},
                                                       {IDD_TEST_PT_REPORT, Report},
                                                       {IDD_ASSIGN_PROBE, AssignProbe},
                                                       {IDD_CHANGE_TEST_TYPE, ChangeTestType},
                                                       {IDD_ADD_TESTS, AddTests}}};
  static const std::vector<std::string> texts = MakeDialogTexts(dialogs);
  // Holds the encoded bytes for as long as the entries point to them. The add and insert buttons
  // get equal pictures, each encoded separately under its own id.
  static const std::array<std::pair<UINT, std::vector<BYTE>>, 6> images = {
      {{IDB_RULE_ADD, Image(0x00208020u, Plus)},
       {IDB_RULE_EDIT, Image(0x00204080u, Pen)},
       {IDB_RULE_LOAD, Image(0x00B07820u, Folder)},
       {IDB_RULE_SAVE, Image(0x00304080u, Disk)},
       {IDB_GRID_INSERT, Image(0x00208020u, Plus)},
       {IDB_GRID_DELETE, Image(0x002020C0u, Minus)}}};
  static const std::vector<vx::ResourceEntry> entries = [] {
    std::vector<vx::ResourceEntry> all;
    // Gets the same dialogs table from which texts was made, so ids and texts fit together.
    AppendDialogEntries(dialogs, texts, all);
    // Must be a reference: the entry stores the address of the bytes, and with a copy that address
    // would dangle after each round. The language is 0, neutral, because the images contain no
    // text and one serves all three languages.
    for (const auto& image : images)
      all.push_back({RT_BITMAP, image.first, 0, image.second.data(), image.second.size()});
    return all;
  }();
  return entries;
}

// The template of "Component class setting" in English, simplified and traditional Chinese.
#include <string>
#include <vector>

#include "res/DecalworkResource.h"
#include "res/TemplateText.h"

namespace {

using namespace decalres;

// Builds the dialog script of the class setting window once per language and hands the three texts
// out as resource entries. SettingDialog writes the frame, and FieldColumnTemplate and Lists
// append the controls. Their captions come from one SettingTexts while positions and ids are
// shared, so a layout change reaches all three languages. The finished scripts sit in kSetting,
// filled at start-up, and ClassDialogResources registers them under a single dialog id.
struct SettingTexts {
  const char* pszCaption;
  const char* pszNameHeader;
  const char* pszValue;
  const char* pszTolerances;
  const char* pszType;
  const char* pszUpdate;
  const char* pszStatistics;
  const char* pszByName;
  const char* pszByClass;
  const char* pszSaveToFile;
  const char* pszClassSetting;
  const char* pszButtons[2];
};

// pszStyle is pasted between two bars, so it must name at least one style; an empty text would
// leave a bar without an operand.
std::string ListView(int nId, int x, int y, int cx, int cy, const char* pszStyle) {
  return "  CONTROL \"\", " + std::to_string(nId) + ", \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | " +
         pszStyle + " | WS_BORDER | WS_TABSTOP, " + Rect(x, y, cx, cy) + "\n";
}

// The fields of the selected class, the file and classing buttons, OK and Cancel.
std::string FieldColumnTemplate(const SettingTexts& t) {
  std::string s = Label(t.pszNameHeader, 7, 7, 120);
  // ES_WANTRETURN makes Enter start a new line here instead of pressing the default OK button.
  s += Bare("EDITTEXT", IDC_DECALWORK_CLASS_HEADERS, 7, 18, 130, 50,
            "ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL");
  s += Label(t.pszValue, 145, 9, 44);
  s += Bare("EDITTEXT", IDC_DECALWORK_CLASS_VALUE, 190, 7, 52, 14, "ES_AUTOHSCROLL");
  s += Label(t.pszTolerances, 145, 27, 44);
  s += Bare("EDITTEXT", IDC_DECALWORK_CLASS_TOL_PLUS, 190, 25, 25, 14, "ES_AUTOHSCROLL");
  // The two tolerance boxes fill the width of the value field: 190 + 25, a gap of 2, then 217 + 25
  // = 242, the same right edge as 190 + 52.
  s += Bare("EDITTEXT", IDC_DECALWORK_CLASS_TOL_MINUS, 217, 25, 25, 14, "ES_AUTOHSCROLL");
  s += Label(t.pszType, 145, 45, 44);
  s += Bare("EDITTEXT", IDC_DECALWORK_CLASS_TYPE, 190, 43, 52, 14, "ES_AUTOHSCROLL");
  s += Item("PUSHBUTTON", "", IDC_DECALWORK_CLASS_LOAD, 7, 76, 22, 16, "BS_BITMAP");
  s += Item("PUSHBUTTON", "", IDC_DECALWORK_CLASS_SAVE, 31, 76, 22, 16, "BS_BITMAP");
  s += Item("PUSHBUTTON", t.pszUpdate, IDC_DECALWORK_CLASS_UPDATE, 57, 77, 80, 14);
  s += Item("DEFPUSHBUTTON", t.pszButtons[0], IDOK, 145, 77, 46, 14);
  s += Item("PUSHBUTTON", t.pszButtons[1], IDCANCEL, 196, 77, 46, 14);
  return s;
}

// The statistics beside the fields, the class list beneath everything.
std::string Lists(const SettingTexts& t) {
  std::string s = Label(t.pszStatistics, 250, 7, 120);
  s += ListView(IDC_DECALWORK_CLASS_STAT_LIST, 250, 18, 213, 74, "LVS_SINGLESEL");
  // WS_GROUP opens the radio group and the next button joins it, so choosing one clears the other.
  s += Item("AUTORADIOBUTTON", t.pszByName, IDC_DECALWORK_CLASS_BY_NAME, 250, 99, 60, 10, "WS_GROUP");
  s += Item("AUTORADIOBUTTON", t.pszByClass, IDC_DECALWORK_CLASS_BY_CLASS, 315, 99, 60, 10);
  s += Item("PUSHBUTTON", t.pszSaveToFile, IDC_DECALWORK_CLASS_SAVE_STAT, 393, 96, 70, 14);
  s += Label(t.pszClassSetting, 7, 104, 120);
  // Both lists end at 463 (7 + 456 and 250 + 213), which leaves a margin of 7 in the width of 470;
  // 115 + 183 = 298 leaves 7 of the height 305.
  s += ListView(IDC_DECALWORK_CLASS_LIST, 7, 115, 456, 183, "LVS_SINGLESEL");
  return s;
}

// Controls are tabbed through in script order, so the field column comes before the lists.
std::string SettingDialog(const SettingTexts& t) {
  return "DIALOG 0, 0, 470, 305\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + FieldColumnTemplate(t) + Lists(t) + "END\n";
}

// The initialisers are positional and all plain text: a swapped line still compiles and puts its
// caption on the wrong control.
const std::string kSetting[3] = {
    SettingDialog({"Component class setting",
                   "Name header:",
                   "Value:",
                   "Tol+/Tol-:",
                   "Type:",
                   "Update class",
                   "Component stat.:",
                   "By name",
                   "By class",
                   "Save to file",
                   "Class setting:",
                   {"OK", "Cancel"}}),
    SettingDialog({"元件类型设置",
                   "名称前缀：",
                   "值：",
                   "正/负公差：",
                   "型号：",
                   "更新分类",
                   "元件统计：",
                   "按名称",
                   "按类型",
                   "保存到文件",
                   "类型设置：",
                   {"确定", "取消"}}),
    SettingDialog({"元件類型設定",
                   "名稱前綴：",
                   "值：",
                   "正/負公差：",
                   "型號：",
                   "更新分類",
                   "元件統計：",
                   "按名稱",
                   "按類型",
                   "儲存到檔案",
                   "類型設定：",
                   {"確定", "取消"}}),
};

}  // namespace

std::vector<vx::ResourceEntry> ClassDialogResources() {
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_CLASS_SETTING, kSetting);
  return entries;
}

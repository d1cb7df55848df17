// The special BOM library's string table and its dialog in the three languages.
#include "ListwiseResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <string>

namespace {

// Two traditional Chinese texts end in a blank, as the table has them.
constexpr vx::StringEntry kStrings[] = {
    {IDS_LISTWISE_OPEN_FAIL, "Fail to open file!", "无法打开文件！", "無法打開文件！"},
    {IDS_LISTWISE_NO_VALUE, "Found no value", "找不到值", "找不到值"},
    {IDS_LISTWISE_END, "End", "操作完成", "操作完成"},
    {IDS_LISTWISE_ROW_ERROR, "Row error,can't continue:", "错误行，无法继续读：", "錯誤行，無法繼續讀： "},
    {IDS_LISTWISE_NO_COMPONENT, "BOM exist, no component", "有BOM值，而元件不存在", "有BOM值，而元件不存在"},
    {IDS_LISTWISE_NO_BOM, "Component exist, no BOM", "元件无BOM值", "元件無BOM值 "},
    {IDS_LISTWISE_MIXED_CLASSES, "Component classes are different in one group:", "组内元件类型不相同：",
     "組內元件類型不相同："},
    {IDS_LISTWISE_UNIT_INCORRECT, "Unit incorrect", "单位不对", "單位不對"},
};

std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

std::string Line(const char* pszKind, const char* pszText, const char* pszRest) {
  return std::string("  ") + pszKind + " " + Quoted(pszText) + ", " + pszRest + "\n";
}

// The labels of "Input custom BOM" in one language.
struct SpecialBomTexts {
  const char* pszCaption;
  const char* pszPath;
  const char* pszBrowse;
  const char* pszFormat;
  const char* pszOk;
  const char* pszCancel;
};

// From top to bottom: the path with its Browse button below its right end, the second path
// (no label) with its own Browse button, and the layout list beside OK and Cancel.
std::string SpecialBomDialog(const SpecialBomTexts& t) {
  return "DIALOG 0, 0, 240, 134\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszPath, "IDC_STATIC, 7, 7, 150, 8") +
         "  EDITTEXT 14019, 7, 18, 226, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "14020, 183, 33, 50, 14") +
         "  EDITTEXT 14021, 7, 52, 226, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "14022, 183, 67, 50, 14") +
         Line("LTEXT", t.pszFormat, "IDC_STATIC, 7, 90, 100, 8") +
         "  COMBOBOX 10305, 7, 102, 110, 160, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
         "  DEFPUSHBUTTON " +
         Quoted(t.pszOk) + ", IDOK, 126, 113, 50, 14\n  PUSHBUTTON " + Quoted(t.pszCancel) +
         ", IDCANCEL, 183, 113, 50, 14\nEND\n";
}

const std::string kEnglish =
    SpecialBomDialog({"Input custom BOM", "File path:", "Browse...", "File format:", "OK", "Cancel"});
const std::string kSimplified =
    SpecialBomDialog({"输入特殊BOM", "文件路径：", "浏览...", "文件格式：", "确定", "取消"});
const std::string kTraditional = SpecialBomDialog({"輸入特殊BOM", "檔路徑：", "流覽...", "檔格式：", "確定", "取消"});

const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_SPECIAL_BOM, vx::kLangEnglish, kEnglish.data(), kEnglish.size()},
    {RT_DIALOG, IDD_SPECIAL_BOM, vx::kLangSimplifiedChinese, kSimplified.data(), kSimplified.size()},
    {RT_DIALOG, IDD_SPECIAL_BOM, vx::kLangTraditionalChinese, kTraditional.data(), kTraditional.size()},
};

}  // namespace

const CResourceModule& ListwiseResources() {
  static const CResourceModule module("Listwise", kStrings, kResources);
  return module;
}

CString ListwiseString(UINT nId) {
  CResourceScope scope(ListwiseResources());
  CString s;
  s.LoadString(nId);
  return s;
}

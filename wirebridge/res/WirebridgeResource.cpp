// The fixture converter library's string table and its converter dialogs in the three
// languages.
#include "WirebridgeResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

#include <string>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_WIREBRIDGE_OPEN_FAIL, "Fail to open file!", "无法打开文件！", "無法打開文件！"},
    {IDS_WIREBRIDGE_NO_RECORD, "Read no record!", "读不到记录！", "讀不到記錄！"},
    {IDS_WIREBRIDGE_SUCCESS, "Success.", "操作成功。", "操作成功。"},
    {IDS_WIREBRIDGE_GR_FIXTURE_TITLE, "Genrad fixture To Nails", "Genrad fixture转Nails", "Genrad fixture轉Nails"},
    {IDS_WIREBRIDGE_DONE, "Done", "操作完成", "操作完成"},
    {IDS_WIREBRIDGE_HP_FIXTURE_TITLE, "HP3070 fixture To Nails", "HP3070 fixture转Nails", "HP3070 fixture轉Nails"},
    {IDS_WIREBRIDGE_NAR_MISSING, "Can't found nail on NAR file:", "在NAR文件找不到下列流水号：",
     "在NAR檔找不到下列流水號："},
    {IDS_WIREBRIDGE_FAIL, "Fail", "操作失败", "操作失敗"},
    {IDS_WIREBRIDGE_HP_GROUND_TITLE, "HP3070 Wires -> Ground", "HP3070 Wires提取地线", "HP3070 Wires提取地線"},
    {IDS_WIREBRIDGE_REPLACE_FILE, "Replace exist file?", "覆盖原文件？", "覆蓋原文件？"},
    {IDS_WIREBRIDGE_HP_WIRE_TITLE, "HP3070 Wire->Wire", "HP3070 Wires转接针修改", "HP3070 Wires轉接針修改"},
    // The IC-ground grid's column titles exist in simplified Chinese only.
    {IDS_WIREBRIDGE_COL_NAME, nullptr, "名称", nullptr},
    {IDS_WIREBRIDGE_COL_PINS, nullptr, "脚数", nullptr},
    {IDS_WIREBRIDGE_COL_GROUND, nullptr, "地脚", nullptr},
    {IDS_WIREBRIDGE_SPN_TITLE, "Genrad SPN->Drl", "Genrad SPN转钻孔", "Genrad SPN轉鑽孔"},
};

std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

std::string Line(const char* pszKind, const char* pszText, const char* pszRest) {
  return std::string("  ") + pszKind + " " + Quoted(pszText) + ", " + pszRest + "\n";
}

// The labels of the SPN to drill dialog in one language.
struct SpnTexts {
  const char* pszCaption;
  const char* pszPath;
  const char* pszBrowse;
  const char* pszFormatLabel;
  const char* pszFormat;
  const char* pszOk;
  const char* pszCancel;
};

std::string SpnDialog(const SpnTexts& t) {
  return "DIALOG 0, 0, 290, 92\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszPath, "IDC_STATIC, 7, 9, 200, 8") +
         "  EDITTEXT 3036, 7, 21, 216, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "3037, 230, 20, 53, 14") +
         Line("LTEXT", t.pszFormatLabel, "IDC_STATIC, 7, 45, 140, 8") +
         Line("PUSHBUTTON", t.pszFormat, "3039, 150, 42, 73, 14") + "  DEFPUSHBUTTON " + Quoted(t.pszOk) +
         ", IDOK, 176, 71, 50, 14\n  PUSHBUTTON " + Quoted(t.pszCancel) + ", IDCANCEL, 233, 71, 50, 14\nEND\n";
}

const std::string kSpnEnglish =
    SpnDialog({"Genrad SPN->Drl", "SPN file path:", "Browse...", "Drill file format:", "Data format", "OK", "Cancel"});
const std::string kSpnSimplified =
    SpnDialog({"Genrad SPN转钻孔", "SPN文件路径：", "浏览...", "钻孔文件参数：", "数据格式", "确定", "取消"});
const std::string kSpnTraditional =
    SpnDialog({"Genrad SPN轉鑽孔", "SPN檔路徑：", "流覽...", "鑽孔文件參數：", "資料格式", "確定", "取消"});

// The labels of the fixture to nails dialog in one language.
struct FixtureTexts {
  const char* pszCaption;
  const char* pszFixture;
  const char* pszBrowse;
  const char* pszOutput;
  const char* pszBrowse2;
  const char* pszUnits;
  const char* pszInch;
  const char* pszMm;
  const char* pszOk;
  const char* pszCancel;
};

std::string FixtureDialog(const FixtureTexts& t) {
  return "DIALOG 0, 0, 290, 128\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszFixture, "IDC_STATIC, 7, 9, 200, 8") +
         "  EDITTEXT 1000, 7, 21, 216, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "1001, 230, 20, 53, 14") + Line("LTEXT", t.pszOutput, "3006, 7, 41, 200, 8") +
         "  EDITTEXT 1002, 7, 53, 216, 12, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse2, "1003, 230, 52, 53, 14") +
         Line("LTEXT", t.pszUnits, "IDC_STATIC, 7, 77, 70, 8") +
         Line("AUTORADIOBUTTON", t.pszInch, "3002, 80, 76, 60, 10, WS_GROUP | WS_TABSTOP") +
         Line("AUTORADIOBUTTON", t.pszMm, "3003, 145, 76, 60, 10") + "  DEFPUSHBUTTON " + Quoted(t.pszOk) +
         ", IDOK, 176, 107, 50, 14\n  PUSHBUTTON " + Quoted(t.pszCancel) + ", IDCANCEL, 233, 107, 50, 14\nEND\n";
}

const std::string kFixtureEnglish =
    FixtureDialog({"HP3070 Fixture to Nails", "Fixture fle path:", "Browse...", "Output directory:", "Browse...",
                   "Nails units:", "Inch", "mm", "OK", "Cancel"});
const std::string kFixtureSimplified =
    FixtureDialog({"HP3070 Fixture转Nails", "Fixture 文件路径：", "浏览...", "输出目录：", "浏览...", "Nails单位：",
                   "英寸", "毫米", "确定", "取消"});
const std::string kFixtureTraditional =
    FixtureDialog({"HP3070 Fixture轉Nails", "Fixture 檔路徑：", "流覽...", "輸出目錄：", "流覽...", "Nails單位：",
                   "英寸", "毫米", "確定", "取消"});

const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_GR_SPN_TO_DRL, vx::kLangEnglish, kSpnEnglish.data(), kSpnEnglish.size()},
    {RT_DIALOG, IDD_GR_SPN_TO_DRL, vx::kLangSimplifiedChinese, kSpnSimplified.data(), kSpnSimplified.size()},
    {RT_DIALOG, IDD_GR_SPN_TO_DRL, vx::kLangTraditionalChinese, kSpnTraditional.data(), kSpnTraditional.size()},
    {RT_DIALOG, IDD_HP_FIXTURE_TO_NAILS, vx::kLangEnglish, kFixtureEnglish.data(), kFixtureEnglish.size()},
    {RT_DIALOG, IDD_HP_FIXTURE_TO_NAILS, vx::kLangSimplifiedChinese, kFixtureSimplified.data(),
     kFixtureSimplified.size()},
    {RT_DIALOG, IDD_HP_FIXTURE_TO_NAILS, vx::kLangTraditionalChinese, kFixtureTraditional.data(),
     kFixtureTraditional.size()},
};

}  // namespace

const CResourceModule& WirebridgeResources() {
  static const CResourceModule module("Wirebridge", kStrings, kResources);
  return module;
}

CString WirebridgeString(UINT nId) {
  CResourceScope scope(WirebridgeResources());
  CString s;
  s.LoadString(nId);
  return s;
}

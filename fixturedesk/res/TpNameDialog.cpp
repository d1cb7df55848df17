// The dialog template of the test-point name import ("Input TestPoint Name"), in English,
// simplified and traditional Chinese.
#include <base/Language.h>
#include <base/PromptRequests.h>

#include <array>
#include <string>

#include "FixturedeskResource.h"

namespace {

// Builds the text of one dialog template per language from a single layout, so the language
// versions differ only in their strings. TpNameDialog joins the strings with fixed positions in
// resource-script form, and TpNameDialogResources wraps the results as entries under one dialog
// id, told apart by language.
struct TpNameTexts {
  const char* pszCaption;
  const char* pszGroup;
  const char* pszRadius;
  const char* pszOffsetX;
  const char* pszOffsetY;
  const char* pszTipSetting;
  const char* pszOk;
  const char* pszCancel;
};

// The text goes in unescaped, so it must not contain a double quote itself.
std::string Quote(const char* psz) {
  return std::string("\"") + psz + "\"";
}

// An empty text is left out together with its comma, because EDITTEXT takes no text and its id
// must come first.
std::string Control(const char* pszKind, const std::string& sText, int nId, const char* pszPlace) {
  return std::string("  ") + pszKind + " " + (sText.empty() ? "" : sText + ", ") + std::to_string(nId) + ", " +
         pszPlace + "\n";
}

// Windows takes the tab order from the order of the controls: radius, offset x, offset y, then the
// three buttons. Labels share the id -1 since no code looks them up, and each must fit 60 units in
// every language.
std::string TpNameDialog(const TpNameTexts& t) {
  return "DIALOG 0, 0, 200, 110\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " +
         Quote(t.pszCaption) + "\nFONT 8, \"MS Shell Dlg\"\nBEGIN\n" + "  GROUPBOX " + Quote(t.pszGroup) +
         ", -1, 7, 5, 186, 70\n" + "  LTEXT " + Quote(t.pszRadius) + ", -1, 15, 20, 60, 8\n" +
         Control("EDITTEXT", "", IDC_TPNAME_RADIUS, "80, 18, 100, 14, ES_AUTOHSCROLL") + "  LTEXT " +
         Quote(t.pszOffsetX) + ", -1, 15, 38, 60, 8\n" +
         Control("EDITTEXT", "", IDC_TPNAME_OFFSET_X, "80, 36, 100, 14, ES_AUTOHSCROLL") + "  LTEXT " +
         Quote(t.pszOffsetY) + ", -1, 15, 56, 60, 8\n" +
         Control("EDITTEXT", "", IDC_TPNAME_OFFSET_Y, "80, 54, 100, 14, ES_AUTOHSCROLL") +
         Control("PUSHBUTTON", Quote(t.pszTipSetting), IDC_TPNAME_TIP_SETTING, "7, 88, 60, 14") +
         Control("DEFPUSHBUTTON", Quote(t.pszOk), IDOK, "88, 88, 50, 14") +
         Control("PUSHBUTTON", Quote(t.pszCancel), IDCANCEL, "143, 88, 50, 14") + "END\n";
}

constexpr TpNameTexts kEnglish = {
    "Input TestPoint Name", "Parameter", "TP Radio:", "Offset x:", "Offset y:", "Tip setting", "OK", "Cancel"};
constexpr TpNameTexts kSimplified = {"输入测试点名称", "参数",     "测试点半径：", "偏移 x：",
                                     "偏移 y：",       "标签设置", "确定",         "取消"};
constexpr TpNameTexts kTraditional = {"輸入測試點名稱", "參數",     "測試點半徑：", "偏移 x：",
                                      "偏移 y：",       "標籤設定", "確定",         "取消"};

}  // namespace

std::span<const vx::ResourceEntry> TpNameDialogResources() {
  // The entries below point into these strings, so they are static and must stay unchanged.
  // Position i must mean the same language here and in the next array.
  static const std::array<std::string, 3> texts = {TpNameDialog(kEnglish), TpNameDialog(kSimplified),
                                                   TpNameDialog(kTraditional)};
  static const std::array<LANGID, 3> languages = {vx::kLangEnglish, vx::kLangSimplifiedChinese,
                                                  vx::kLangTraditionalChinese};
  static const std::array<vx::ResourceEntry, 3> entries = [] {
    std::array<vx::ResourceEntry, 3> all{};
    for (size_t i = 0; i < texts.size(); ++i)
      all[i] = {RT_DIALOG, IDD_INPUT_TP_NAME, languages[i], texts[i].data(), texts[i].size()};
    return all;
  }();
  return entries;
}

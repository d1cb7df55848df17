// The dialog templates of the test-file import ("Input Test File") and of the CAD XY import's
// text height ("Font"), in English, simplified and traditional Chinese.
#include <base/Language.h>
#include <base/PromptRequests.h>

#include <array>
#include <string>

#include "FixturedeskResource.h"

namespace {

/// The texts of one language of the two dialogs.
struct ImportTexts {
  // The three constants below fill these fields by position, so a new field needs its text at the
  // same place in kEnglish, kSimplified and kTraditional. A text left out at the end would leave a
  // null pointer, which Quoted cannot take.
  const char* pszInputCaption;
  const char* pszNails;
  const char* pszParts;
  const char* pszPins;
  const char* pszTestPoints;
  const char* pszComponents;
  const char* pszUnit;
  const char* pszBrowse;
  const char* pszFontCaption;
  const char* pszFontGroup;
  const char* pszSize;
  const char* pszOk;
  const char* pszCancel;
};

constexpr ImportTexts kEnglish = {"Input Test File",
                                  "Nails File:",
                                  "Parts File:",
                                  "Pins File:",
                                  "Test Point information",
                                  "Component Information",
                                  "Unit:",
                                  "Browse...",
                                  "Font",
                                  "Font size",
                                  "Size:",
                                  "OK",
                                  "Cancel"};
constexpr ImportTexts kSimplified = {"输入测试文件", "针文件:", "元件文件:", "元件脚文件:", "测试点信息",
                                     "元件信息",     "单位:",   "浏览...",   "字体",        "字体大小",
                                     "大小:",        "确定",    "取消"};
constexpr ImportTexts kTraditional = {"輸入測試檔案", "針檔案:", "元件檔案:", "元件腳檔案:", "測試點資訊",
                                      "元件資訊",     "單位:",   "瀏覽...",   "字型",        "字型大小",
                                      "大小:",        "確定",    "取消"};

// Does not double quotes found inside the text, so the texts of ImportTexts must not contain a
// double quote; one would end the string early in the template.
std::string Quoted(const char* psz) {
  return std::string("\"") + psz + "\"";
}

// Writes one control statement. sText has to arrive already quoted, and an empty sText drops its
// comma too, since EDITTEXT takes no text. The OK button of the import dialog becomes:
// DEFPUSHBUTTON "OK", 1, 185, 129, 50, 14.
std::string Line(const std::string& sKind, const std::string& sText, const std::string& sId, int x, int y, int cx,
                 int cy, const char* pszStyle = nullptr) {
  std::string s = "  " + sKind + " " + (sText.empty() ? "" : sText + ", ") + sId + ", " + std::to_string(x) + ", " +
                  std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy);
  if (pszStyle != nullptr) s += std::string(", ") + pszStyle;
  return s + "\n";
}

// Leaves the block open after BEGIN; Buttons writes the matching END. A template is therefore
// Head, then its Line calls, then Buttons.
std::string Head(int cx, int cy, const char* pszCaption) {
  return "DIALOG 0, 0, " + std::to_string(cx) + ", " + std::to_string(cy) +
         "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Quoted(pszCaption) +
         "\nFONT 8, \"MS Shell Dlg\"\nBEGIN\n";
}

// Cancel starts 55 units right of OK, a gap of 5 after the 50 wide button. With x = 185 it covers
// 240 to 290 of a dialog 300 wide. Nothing may be appended after this call, as END closes the
// template.
std::string Buttons(const ImportTexts& t, int x, int y) {
  return Line("DEFPUSHBUTTON", Quoted(t.pszOk), std::to_string(IDOK), x, y, 50, 14) +
         Line("PUSHBUTTON", Quoted(t.pszCancel), std::to_string(IDCANCEL), x + 55, y, 50, 14) + "END\n";
}

std::string InputTest(const ImportTexts& t) {
  std::string s = Head(300, 150, t.pszInputCaption);
  // The order of these calls is also the tab order of the controls, so a moved line changes how
  // the keyboard walks through the dialog.
  s += Line("AUTOCHECKBOX", Quoted(t.pszTestPoints), std::to_string(IDC_INPUT_READ_NAILS), 7, 7, 200, 10);
  s += Line("LTEXT", Quoted(t.pszNails), "IDC_STATIC", 17, 23, 55, 8);
  s += Line("EDITTEXT", "", std::to_string(IDC_INPUT_NAILS_PATH), 75, 21, 160, 14, "ES_AUTOHSCROLL");
  s += Line("PUSHBUTTON", Quoted(t.pszBrowse), std::to_string(IDC_INPUT_NAILS_BROWSE), 240, 21, 50, 14);
  s += Line("AUTOCHECKBOX", Quoted(t.pszComponents), std::to_string(IDC_INPUT_READ_PARTS), 7, 43, 200, 10);
  s += Line("LTEXT", Quoted(t.pszParts), "IDC_STATIC", 17, 59, 55, 8);
  s += Line("EDITTEXT", "", std::to_string(IDC_INPUT_PARTS_PATH), 75, 57, 160, 14, "ES_AUTOHSCROLL");
  s += Line("PUSHBUTTON", Quoted(t.pszBrowse), std::to_string(IDC_INPUT_PARTS_BROWSE), 240, 57, 50, 14);
  s += Line("LTEXT", Quoted(t.pszPins), "IDC_STATIC", 17, 77, 55, 8);
  s += Line("EDITTEXT", "", std::to_string(IDC_INPUT_PINS_PATH), 75, 75, 160, 14, "ES_AUTOHSCROLL");
  s += Line("PUSHBUTTON", Quoted(t.pszBrowse), std::to_string(IDC_INPUT_PINS_BROWSE), 240, 75, 50, 14);
  s += Line("LTEXT", Quoted(t.pszUnit), "IDC_STATIC", 7, 100, 40, 8);
  // WS_GROUP starts the radio group here and "mm" joins it by not having the style. With WS_GROUP
  // on both, checking one would no longer clear the other.
  s += Line("AUTORADIOBUTTON", Quoted("Inch"), std::to_string(IDC_INPUT_INCH), 50, 99, 50, 10, "WS_GROUP");
  s += Line("AUTORADIOBUTTON", Quoted("mm"), std::to_string(IDC_INPUT_MM), 105, 99, 50, 10);
  return s + Buttons(t, 185, 129);
}

std::string FontSize(const ImportTexts& t) {
  std::string s = Head(170, 80, t.pszFontCaption);
  s += Line("GROUPBOX", Quoted(t.pszFontGroup), "IDC_STATIC", 7, 5, 156, 40);
  s += Line("LTEXT", Quoted(t.pszSize), "IDC_STATIC", 15, 22, 40, 8);
  s += Line("EDITTEXT", "", std::to_string(IDC_FONT_SIZE), 60, 20, 95, 14, "ES_AUTOHSCROLL");
  return s + Buttons(t, 53, 59);
}

}  // namespace

// The entries hold raw pointers into texts, so both are static: the returned span stays valid
// after the call, and the templates are built just once, on the first call.
std::span<const vx::ResourceEntry> TestImportDialogResources() {
  // The loop below relies on this order: first the three import dialogs, then the three font
  // dialogs, both in the order of languages.
  static const std::array<std::string, 6> texts = {InputTest(kEnglish), InputTest(kSimplified), InputTest(kTraditional),
                                                   FontSize(kEnglish),  FontSize(kSimplified),  FontSize(kTraditional)};
  static const std::array<LANGID, 3> languages = {vx::kLangEnglish, vx::kLangSimplifiedChinese,
                                                  vx::kLangTraditionalChinese};
  static const std::array<vx::ResourceEntry, 6> entries = [] {
    std::array<vx::ResourceEntry, 6> all{};
    for (size_t i = 0; i < texts.size(); ++i) {
      // For i = 4 the id is IDD_FONT_SIZE and 4 % 3 = 1 picks simplified Chinese, which matches
      // FontSize(kSimplified) at texts[4].
      const UINT nId = i < 3 ? IDD_INPUT_TEST : IDD_FONT_SIZE;
      all[i] = {RT_DIALOG, nId, languages[i % 3], texts[i].data(), texts[i].size()};
    }
    return all;
  }();
  return entries;
}

// The pieces of the dialog templates of the outline and package dialogs: quoted captions,
// controls with and without a caption, labels, the header and the OK and Cancel row, and the
// three languages a template is made in.
#pragma once

#include <base/Language.h>
#include <base/ResourceModule.h>
#include <ui/WinDefs.h>

#include <string>
#include <vector>

namespace decalres {

inline std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

inline std::string Rect(int x, int y, int cx, int cy) {
  return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy);
}

// One control with a caption: "KIND "text", id, x, y, cx, cy[, style]".
inline std::string Item(const char* pszKind, const char* pszText, int nId, int x, int y, int cx, int cy,
                        const char* pszStyle = nullptr) {
  std::string s =
      std::string("  ") + pszKind + " " + Quoted(pszText) + ", " + std::to_string(nId) + ", " + Rect(x, y, cx, cy);
  if (pszStyle != nullptr) s += std::string(", ") + pszStyle;
  return s + "\n";
}

// One control without a caption: "KIND id, x, y, cx, cy[, style]".
inline std::string Bare(const char* pszKind, int nId, int x, int y, int cx, int cy, const char* pszStyle = nullptr) {
  std::string s = std::string("  ") + pszKind + " " + std::to_string(nId) + ", " + Rect(x, y, cx, cy);
  if (pszStyle != nullptr) s += std::string(", ") + pszStyle;
  return s + "\n";
}

inline std::string Label(const char* pszText, int x, int y, int cx) {
  return std::string("  LTEXT ") + Quoted(pszText) + ", IDC_STATIC, " + Rect(x, y, cx, 10) + "\n";
}

inline std::string Header(int cx, int cy, const char* pszCaption) {
  return "DIALOG 0, 0, " + std::to_string(cx) + ", " + std::to_string(cy) +
         "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Quoted(pszCaption) + "\nBEGIN\n";
}

// OK and Cancel at the bottom right of a dialog cx wide, then the end of the template.
inline std::string OkCancel(const char* const (&pszButtons)[2], int cx, int y) {
  return Item("DEFPUSHBUTTON", pszButtons[0], IDOK, cx - 111, y, 50, 14) +
         Item("PUSHBUTTON", pszButtons[1], IDCANCEL, cx - 57, y, 50, 14) + "END\n";
}

constexpr const char* kDropList = "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP";
constexpr const char* kSortedDropList = "CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP";

constexpr LANGID kLanguages[3] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};

inline void AddDialog(std::vector<vx::ResourceEntry>* pEntries, UINT nId, const std::string (&templates)[3]) {
  for (int i = 0; i < 3; ++i)
    pEntries->push_back({RT_DIALOG, nId, kLanguages[i], templates[i].data(), templates[i].size()});
}

}  // namespace decalres

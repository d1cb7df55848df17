// The templates of the wire report dialogs in the three languages: wires to AT6, wires to
// ground and wire to wire.
#include <string>

#include "res/WirebridgeResource.h"

namespace {

// Composes dialog templates as resource script text. The small helpers each give one piece, the
// dialog functions join the pieces between the BEGIN of Head and a closing END, and the three
// functions at the end hand out the finished strings by language. Those strings are function-local
// statics, built on the first call, so the resource table of WirebridgeResource.cpp can fetch them
// while globals are still being initialised and keep pointers into them. The text tables hold only
// literals and are therefore ready before that. Texts are quoted without escaping, so they must
// not contain a double quote.
std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

std::string At(int x, int y, int w, int h) {
  return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h);
}

// The id is text because it may be a symbol such as IDOK as well as a number. Further styles can
// be appended to sPlace, as GroundDialog does for its first radio button.
std::string Control(const char* pszKind, const char* pszText, const std::string& sId, const std::string& sPlace) {
  return std::string("  ") + pszKind + " " + Quoted(pszText) + ", " + sId + ", " + sPlace + "\n";
}

std::string Edit(int nId, const std::string& sPlace) {
  return "  EDITTEXT " + std::to_string(nId) + ", " + sPlace + ", ES_AUTOHSCROLL\n";
}

std::string Head(int nWidth, int nHeight, const char* pszCaption) {
  // Leaves the block open after BEGIN; the caller has to add "END\n".
  return "DIALOG 0, 0, " + std::to_string(nWidth) + ", " + std::to_string(nHeight) +
         "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Quoted(pszCaption) + "\nBEGIN\n";
}

// The texts of the wire report dialogs in one language.
struct WireTexts {
  const char* pszAT6Caption;
  const char* pszGroundCaption;
  const char* pszWires;
  const char* pszBrowse;
  const char* pszOutput;
  const char* pszUnit;
  const char* pszInch;
  const char* pszMm;
  const char* pszOk;
  const char* pszCancel;
};

// The order is English, Simplified Chinese, Traditional Chinese; the language index of the
// template functions counts in it.
const WireTexts kWireTexts[] = {
    {"HP3070 Wires -> AT6", "HP3070 Wires -> Ground", "Wires file path:", "Browse...",
     "Output directory:", "Nail file unit:", "Inch", "mm", "OK", "Cancel"},
    {"HP3070 Wires转AT6", "HP3070 Wires提取地线", "Wires文件路径：", "浏览...", "输出目录：", "Nails文件单位：", "英寸",
     "毫米", "确定", "取消"},
    {"HP3070 Wires轉AT6", "HP3070 Wires提取地線", "Wires檔路徑：", "流覽...", "輸出目錄：", "Nails檔單位：", "英寸",
     "毫米", "確定", "取消"},
};

// The rows the two wire report dialogs share: the report, the folder, and OK and Cancel on the
// bottom line.
std::string WireRows(const WireTexts& t, int nBottom) {
  // Both dialogs get the same ids for these rows. The callers choose nBottom so that 7 units stay
  // below the buttons: 75 + 14 = 89 of 96, and 101 + 14 = 115 of 122.
  return Control("LTEXT", t.pszWires, "IDC_STATIC", At(7, 9, 200, 8)) + Edit(1000, At(7, 21, 216, 12)) +
         Control("PUSHBUTTON", t.pszBrowse, "1001", At(230, 20, 53, 14)) +
         Control("LTEXT", t.pszOutput, "3006", At(7, 41, 200, 8)) + Edit(1002, At(7, 53, 216, 12)) +
         Control("PUSHBUTTON", t.pszBrowse, "1003", At(230, 52, 53, 14)) +
         Control("DEFPUSHBUTTON", t.pszOk, "IDOK", At(176, nBottom, 50, 14)) +
         Control("PUSHBUTTON", t.pszCancel, "IDCANCEL", At(233, nBottom, 50, 14));
}

std::string AT6Dialog(const WireTexts& t) {
  return Head(290, 96, t.pszAT6Caption) + WireRows(t, 75) + "END\n";
}

std::string GroundDialog(const WireTexts& t) {
  // The dialog is 26 units taller than the AT6 one, which makes room for the unit row above the
  // buttons. WS_GROUP on the first radio button starts the group in which the two exclude each
  // other; as the second is the last control, nothing has to end it.
  return Head(290, 122, t.pszGroundCaption) + WireRows(t, 101) +
         Control("LTEXT", t.pszUnit, "IDC_STATIC", At(7, 77, 70, 8)) +
         Control("AUTORADIOBUTTON", t.pszInch, "3040", At(80, 76, 60, 10) + ", WS_GROUP | WS_TABSTOP") +
         Control("AUTORADIOBUTTON", t.pszMm, "3041", At(145, 76, 60, 10)) + "END\n";
}

// The texts of the wire-to-wire dialog in one language; no explanation in English.
struct WireToWireTexts {
  const char* pszCaption;
  const char* pszExplanation;
  const char* pszDir;
  const char* pszNails;
  const char* pszOffset;
  const char* pszSave;
  const char* pszBrowse;
  const char* pszOk;
  const char* pszCancel;
};

const WireToWireTexts kWireToWireTexts[] = {
    {"HP3070 Wire->Wire", nullptr, "wires input Directory:", "Transfer nails file path:", "Offset [TOP transfer nail]:",
     "Save wire file path:", "Browse...", "OK", "Cancel"},
    {"HP3070 Wires转接针修改", "参照文件Fixture.o、Trace，修改Wires转接针信息后，另存Wires文件", "wires等资料目录：",
     "转接针Nails文件路径：", "TOP的坐标替换时的偏移量：", "另存wire文件路径：", "浏览...", "确定", "取消"},
    {"HP3070 Wires轉接針修改", "參照文件Fixture.o、Trace，修改Wires轉接針資訊後，另存Wires檔", "wires等資料目錄：",
     "轉接針Nails檔路徑：", "TOP的座標替換時的偏移量：", "另存wire檔路徑：", "流覽...", "確定", "取消"},
};

std::string WireToWireDialog(const WireToWireTexts& t) {
  // A null explanation leaves out the label and moves the rows up.
  const bool bExplained = t.pszExplanation != nullptr;
  const int y = bExplained ? 31 : 7;  // the explanation takes two lines at the top
  // The rows end at y + 132, that is 139 without the explanation and 163 with it, so both heights
  // hold them although they differ by only 7 while y differs by 24.
  std::string s = Head(244, bExplained ? 215 : 208, t.pszCaption);
  if (bExplained) s += Control("LTEXT", t.pszExplanation, "IDC_STATIC", At(7, 7, 170, 20));
  // The rows are placed relative to y, while OK and Cancel keep a fixed place in the right column.
  // This label has a number instead of IDC_STATIC and can so be found by its id.
  return s + Control("LTEXT", t.pszDir, "3006", At(7, y, 170, 8)) + Edit(3015, At(7, y + 11, 118, 12)) +
         Control("PUSHBUTTON", t.pszBrowse, "3016", At(130, y + 10, 50, 14)) +
         Control("LTEXT", t.pszNails, "IDC_STATIC", At(7, y + 36, 170, 8)) + Edit(3018, At(7, y + 47, 118, 12)) +
         Control("PUSHBUTTON", t.pszBrowse, "1003", At(130, y + 46, 50, 14)) +
         Control("LTEXT", t.pszOffset, "IDC_STATIC", At(7, y + 72, 170, 8)) + Edit(3020, At(7, y + 83, 55, 12)) +
         Edit(3021, At(70, y + 83, 55, 12)) + Control("LTEXT", t.pszSave, "IDC_STATIC", At(7, y + 108, 170, 8)) +
         Edit(3017, At(7, y + 119, 118, 12)) + Control("PUSHBUTTON", t.pszBrowse, "3019", At(130, y + 118, 50, 14)) +
         Control("DEFPUSHBUTTON", t.pszOk, "IDOK", At(187, 7, 50, 14)) +
         Control("PUSHBUTTON", t.pszCancel, "IDCANCEL", At(187, 25, 50, 14)) + "END\n";
}

}  // namespace

// nLanguage is used as an index unchecked and must be 0, 1 or 2; the same holds for the two
// functions below. The reference stays valid until the program ends.
const std::string& WireToAT6Template(int nLanguage) {
  static const std::string templates[] = {AT6Dialog(kWireTexts[0]), AT6Dialog(kWireTexts[1]), AT6Dialog(kWireTexts[2])};
  return templates[nLanguage];
}

const std::string& WireToGroundTemplate(int nLanguage) {
  static const std::string templates[] = {GroundDialog(kWireTexts[0]), GroundDialog(kWireTexts[1]),
                                          GroundDialog(kWireTexts[2])};
  return templates[nLanguage];
}

const std::string& WireToWireTemplate(int nLanguage) {
  static const std::string templates[] = {WireToWireDialog(kWireToWireTexts[0]), WireToWireDialog(kWireToWireTexts[1]),
                                          WireToWireDialog(kWireToWireTexts[2])};
  return templates[nLanguage];
}

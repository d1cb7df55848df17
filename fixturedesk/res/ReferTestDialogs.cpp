// The dialog templates of the reference test ("Test Referance and Compare") and of the import of
// test files as a board ("Input Test File as PCB"), in English, simplified and traditional
// Chinese, each written as a table of controls. Check boxes are as wide as their group allows, so
// that the captions show whole in the platform's dialog font; the longest breaks into two lines.
#include <base/PromptRequests.h>

#include <array>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "DialogEntries.h"
#include "FixturedeskResource.h"

namespace {

/// One control of a template; a null text makes a control without caption, id -1 a static one.
struct CONTROL_ROW {
  // Written into the template unquoted as the statement's keyword, so it has to be a
  // resource-script control word such as GROUPBOX or AUTOCHECKBOX.
  const char* pszKind;
  // Also the search key into kTexts: the spelling must match an entry there letter for letter, or
  // the Chinese dialogs show the English text.
  const char* pszText;
  int nId;
  // Dialog units, not pixels: they scale with the font the template names. For a combo box cy
  // includes the dropped list, hence heights such as 118.
  int x, y, cx, cy;
  // Null leaves the style field out, so the control gets just the defaults of its keyword.
  const char* pszStyle;
};

/// The English text and its two Chinese texts.
struct TEXT_ROW {
  const char* pszEnglish;
  const char* pszSimplified;
  const char* pszTraditional;
};

// One table serves both dialogs, so "Tip setting", "OK" and "Cancel" stand here once. The English
// column is compared exactly: spellings like "Referance" and "informaton" are keys, and changing
// one means changing the control rows or captions that use it too.
constexpr TEXT_ROW kTexts[] = {
    {"Test Referance and Compare", "测试参照与比较", "測試參照與比較"},
    {"Test Layer", "测试层", "測試層"},
    {"Top:", "顶层:", "頂層:"},
    {"Bottom:", "底层:", "底層:"},
    {"Test Job:", "测试程序:", "測試程式:"},
    {"Referance", "参照", "參照"},
    {"Component informaton", "元件信息", "元件資訊"},
    {"Test Point information", "测试点信息", "測試點資訊"},
    {"Probe information", "探针信息", "探針資訊"},
    {"Nail information", "针号信息", "針號資訊"},
    {"Set tips", "设置标注", "設定標註"},
    {"Text step:", "文字间隔:", "文字間隔:"},
    {"Tip setting", "标注设置", "標註設定"},
    {"Assistant hole", "辅助孔", "輔助孔"},
    {"Compare", "比较", "比較"},
    {"Compare Test Point position", "比较测试点位置", "比較測試點位置"},
    {"Compare TP net", "比较测试点网络", "比較測試點網路"},
    {"Compare nail no.", "比较针号", "比較針號"},
    {"Output Nail-Nail report", "输出针号对照报告", "輸出針號對照報告"},
    {"Compare Component", "比较元件", "比較元件"},
    {"Compare Pin", "比较元件脚", "比較元件腳"},
    {"Compare Bom", "比较 BOM", "比較 BOM"},
    {"Compare VIA", "比较过孔", "比較過孔"},
    {"Compare net", "比较网络", "比較網路"},
    {"Refer net name", "参照网络名", "參照網路名"},
    {"Tolerance:", "公差:", "公差:"},
    {"Compare report save to file:", "比较报告存入文件:", "比較報告存入檔案:"},
    {"Browse...", "浏览...", "瀏覽..."},
    {"Check component Overlap and MASK after TP referance", "测试点参照后检查元件覆盖与防焊",
     "測試點參照後檢查元件覆蓋與防焊"},
    {"Check nail access after TP referance", "测试点参照后检查针可达性", "測試點參照後檢查針可達性"},
    {"Input Test File as PCB", "输入测试文件为 PCB", "輸入測試檔案為 PCB"},
    {"DIP pin hole size:", "DIP 脚孔径:", "DIP 腳孔徑:"},
    {"Map Parameter", "布线图参数", "佈線圖參數"},
    {"No. step:", "针号间隔:", "針號間隔:"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

constexpr const char* kDropList = "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP";
// LBS_SORT places entries by their text, so an entry's index need not be the order in which it was
// added.
constexpr const char* kCheckList = "LBS_SORT | LBS_HASSTRINGS | WS_BORDER | WS_VSCROLL | WS_TABSTOP";

// The order of the rows is the tab order of the dialog. The layout keeps a margin of 7 units to
// the size given in ReferTest: the OK button ends at 311 + 50 = 361 of 368, and the Compare group
// at 85 + 189 = 274 of 281. A row moved past these edges needs a larger size there.
constexpr CONTROL_ROW kReferTest[] = {
    {"GROUPBOX", "Test Layer", -1, 7, 7, 149, 71, nullptr},
    {"RTEXT", "Top:", -1, 14, 26, 48, 8, nullptr},
    {"COMBOBOX", nullptr, IDC_REFER_TOP_LAYER, 65, 22, 71, 118, kDropList},
    {"RTEXT", "Bottom:", -1, 14, 39, 48, 8, nullptr},
    {"COMBOBOX", nullptr, IDC_REFER_BOT_LAYER, 65, 37, 71, 107, kDropList},
    {"RTEXT", "Test Job:", -1, 14, 53, 48, 8, nullptr},
    {"EDITTEXT", nullptr, IDC_REFER_TEST_JOB, 65, 52, 70, 14, "ES_AUTOHSCROLL"},
    {"GROUPBOX", "Referance", -1, 171, 7, 128, 193, nullptr},
    {"AUTOCHECKBOX", "Component informaton", IDC_REFER_PART, 184, 25, 112, 10, nullptr},
    {"AUTOCHECKBOX", "Test Point information", IDC_REFER_TEST_PT, 184, 39, 104, 10, nullptr},
    {"AUTOCHECKBOX", "Probe information", IDC_REFER_PROBE, 195, 53, 84, 10, nullptr},
    {"AUTOCHECKBOX", "Nail information", IDC_REFER_MAP_NO, 195, 67, 80, 10, nullptr},
    {"AUTOCHECKBOX", "Set tips", IDC_REFER_TIDY_TIPS, 207, 81, 48, 10, nullptr},
    {"LTEXT", "Text step:", -1, 205, 95, 41, 8, nullptr},
    {"EDITTEXT", nullptr, IDC_REFER_STEP_TEXT, 247, 92, 36, 14, "ES_AUTOHSCROLL"},
    {"PUSHBUTTON", "Tip setting", IDC_TIP_SETTING, 219, 110, 62, 14, nullptr},
    {"AUTOCHECKBOX", "Assistant hole", IDC_REFER_ASSIST_HOLE, 184, 128, 72, 10, nullptr},
    {"LISTBOX", nullptr, IDC_REFER_ASSIST_LIST, 196, 140, 87, 51, kCheckList},
    {"GROUPBOX", "Compare", -1, 7, 85, 149, 189, nullptr},
    {"AUTOCHECKBOX", "Compare Test Point position", IDC_REFER_COMPARE_POS, 23, 105, 124, 10, nullptr},
    {"AUTOCHECKBOX", "Compare TP net", IDC_REFER_COMPARE_TP_NET, 33, 121, 115, 10, nullptr},
    {"AUTOCHECKBOX", "Compare nail no.", IDC_REFER_COMPARE_NAIL, 33, 137, 115, 10, nullptr},
    {"AUTOCHECKBOX", "Output Nail-Nail report", IDC_REFER_NAIL_TO_NAIL, 33, 153, 108, 10, nullptr},
    {"AUTOCHECKBOX", "Compare Component", IDC_REFER_COMPARE_PART, 23, 169, 125, 10, nullptr},
    {"AUTOCHECKBOX", "Compare Pin", IDC_REFER_COMPARE_FOOT, 33, 185, 115, 10, nullptr},
    {"AUTOCHECKBOX", "Compare Bom", IDC_REFER_COMPARE_BOM, 33, 201, 115, 10, nullptr},
    {"AUTOCHECKBOX", "Compare VIA", IDC_REFER_COMPARE_VIA, 23, 217, 125, 10, nullptr},
    {"AUTOCHECKBOX", "Compare net", IDC_REFER_COMPARE_NET, 23, 233, 125, 10, nullptr},
    {"AUTOCHECKBOX", "Refer net name", IDC_REFER_NET_NAME, 33, 249, 80, 10, nullptr},
    {"EDITTEXT", nullptr, IDC_REFER_NET_PREFIX, 114, 248, 36, 14, "ES_AUTOHSCROLL"},
    {"LTEXT", "Tolerance:", -1, 308, 168, 41, 8, nullptr},
    {"EDITTEXT", nullptr, IDC_REFER_TOLERANCE, 308, 185, 52, 14, "ES_AUTOHSCROLL"},
    {"AUTOCHECKBOX", "Compare report save to file:", IDC_REFER_SAVE_REPORT, 172, 211, 128, 10, nullptr},
    {"EDITTEXT", nullptr, IDC_REFER_REPORT_FILE, 181, 224, 127, 14, "ES_AUTOHSCROLL"},
    {"PUSHBUTTON", "Browse...", IDC_REFER_BROWSE, 310, 224, 50, 14, nullptr},
    {"AUTOCHECKBOX", "Check component Overlap and MASK after TP referance", IDC_REFER_MASK_OVERLAP, 172, 243, 189, 17,
     "BS_MULTILINE"},
    {"AUTOCHECKBOX", "Check nail access after TP referance", IDC_REFER_COLLISION, 172, 264, 160, 10, nullptr},
    {"DEFPUSHBUTTON", "OK", IDOK, 311, 7, 50, 14, nullptr},
    {"PUSHBUTTON", "Cancel", IDCANCEL, 311, 26, 50, 14, nullptr},
};

// IDC_TIP_SETTING occurs in kReferTest as well; ids have to be unique only within one dialog. The
// margin of 7 holds here too: 156 + 50 = 206 of 213 across, 32 + 56 = 88 of 95 down.
constexpr CONTROL_ROW kInputAsPcb[] = {
    {"LTEXT", "DIP pin hole size:", -1, 10, 12, 70, 8, nullptr},
    {"EDITTEXT", nullptr, IDC_AS_PCB_HOLE_SIZE, 82, 10, 60, 14, "ES_AUTOHSCROLL"},
    {"GROUPBOX", "Map Parameter", -1, 7, 32, 140, 56, nullptr},
    {"LTEXT", "No. step:", -1, 15, 49, 60, 8, nullptr},
    {"EDITTEXT", nullptr, IDC_AS_PCB_STEP, 82, 47, 40, 14, "ES_AUTOHSCROLL"},
    {"PUSHBUTTON", "Tip setting", IDC_TIP_SETTING, 82, 67, 60, 14, nullptr},
    {"DEFPUSHBUTTON", "OK", IDOK, 156, 10, 50, 14, nullptr},
    {"PUSHBUTTON", "Cancel", IDCANCEL, 156, 28, 50, 14, nullptr},
};

/// The text in the language (0 English, 1 simplified, 2 traditional).
std::string Text(int nLanguage, const char* pszEnglish) {
  // A linear search is enough, as the dialog texts are built once and kept by
  // ReferTestDialogResources.
  for (const TEXT_ROW& row : kTexts) {
    if (std::strcmp(row.pszEnglish, pszEnglish) != 0) continue;
    // Any language other than 0 and 1 yields the traditional text.
    return nLanguage == 0 ? row.pszEnglish : nLanguage == 1 ? row.pszSimplified : row.pszTraditional;
  }
  // A caption without an entry is shown in English in every language rather than left empty.
  return pszEnglish;
}

// Builds the resource-script text of one dialog: header, one line per row, END. Captions go
// between the quotes unchanged, so no text in the tables may contain a double quote. The row
// "Top:" in English becomes: RTEXT "Top:", IDC_STATIC, 14, 26, 48, 8.
std::string Template(int nLanguage, const char* pszCaption, int cx, int cy, const char* pszFont,
                     std::span<const CONTROL_ROW> rows) {
  // The size is in units of the font named in the FONT line, so changing the font changes the real
  // size of the dialog and of its controls.
  std::string s = "DIALOG 0, 0, " + std::to_string(cx) + ", " + std::to_string(cy) +
                  "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION \"" +
                  Text(nLanguage, pszCaption) + "\"\nFONT 8, \"" + pszFont + "\"\nBEGIN\n";
  for (const CONTROL_ROW& row : rows) {
    s += std::string("  ") + row.pszKind;
    // Edit fields, combo boxes and list boxes have no text field in their statements, so the comma
    // belongs to the caption and goes with it; an empty caption in its place would shift the
    // fields after it.
    if (row.pszText != nullptr) s += " \"" + Text(nLanguage, row.pszText) + "\",";
    // Ids are written as plain numbers, OK and Cancel included; IDC_STATIC is the one id written
    // by name.
    s += " " + (row.nId == -1 ? std::string("IDC_STATIC") : std::to_string(row.nId));
    for (int n : {row.x, row.y, row.cx, row.cy}) s += ", " + std::to_string(n);
    if (row.pszStyle != nullptr) s += std::string(", ") + row.pszStyle;
    s += "\n";
  }
  return s + "END\n";
}

// Has the signature DIALOG_MAKER expects, taking just the language; size, font and rows are fixed
// here and must be kept in step with kReferTest.
std::string ReferTest(int nLanguage) {
  return Template(nLanguage, "Test Referance and Compare", 368, 281, "MS Sans Serif", kReferTest);
}

// Uses another font than ReferTest, so equal unit values in the two tables need not give equal
// sizes on screen.
std::string InputAsPcb(int nLanguage) {
  return Template(nLanguage, "Input Test File as PCB", 213, 95, "MS Shell Dlg", kInputAsPcb);
}

}  // namespace

std::span<const vx::ResourceEntry> ReferTestDialogResources() {
  // The array pairs each dialog id with the function that writes its text. It is handed to both
  // helpers below, so its order is the same when texts are made and when entries are appended.
  static const std::array<DIALOG_MAKER, 2> dialogs = {{{IDD_REFER_TEST, ReferTest}, {IDD_INPUT_AS_PCB, InputAsPcb}}};
  static const std::vector<std::string> texts = MakeDialogTexts(dialogs);
  // Static locals are initialised once, in the order they are reached: dialogs, then texts, then
  // entries, each built from those before it. The lambda needs no capture because dialogs and
  // texts have static storage.
  static const std::vector<vx::ResourceEntry> entries = [] {
    std::vector<vx::ResourceEntry> all;
    AppendDialogEntries(dialogs, texts, all);
    return all;
  }();
  // The span views the static vector, so it stays valid after the return, and later calls give the
  // same entries without building them again.
  return entries;
}

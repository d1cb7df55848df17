// The fixture converter library's string table and its converter dialogs in the three
// languages.
#include "WirebridgeResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <string>
#include <vector>

namespace {

// Builds the library's resources in memory and serves them through one CResourceModule: texts in
// three languages, dialog templates as resource script text, and two button images encoded from
// character drawings. The dialog strings and images are namespace constants, built at start-up in
// the order they stand here. kResources has to come after them, because it stores pointers and
// sizes taken from them and from the template functions of WireDialogs.cpp. WirebridgeResources
// wraps both tables on its first call, and WirebridgeString uses that module to fetch a single
// text. In this table each id is followed by English, Simplified and Traditional Chinese.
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
    {IDS_WIREBRIDGE_COL_NAME, "Name", "名称", "名稱"},
    {IDS_WIREBRIDGE_COL_PINS, "Pins", "脚数", "腳數"},
    {IDS_WIREBRIDGE_COL_GROUND, "Ground pin", "地脚", "地腳"},
    {IDS_WIREBRIDGE_SPN_TITLE, "Genrad SPN->Drl", "Genrad SPN转钻孔", "Genrad SPN轉鑽孔"},
};

// The text goes in unescaped, so it must not contain a double quote, and it must not be null. The
// unnamed namespace keeps this helper apart from the one of the same name in WireDialogs.cpp.
std::string Quoted(const char* s) {
  return std::string("\"") + s + "\"";
}

// sRest holds the id, the place and any styles, already joined by commas. The line ends with a
// newline, so calls can simply be added together.
std::string Line(const char* pszKind, const char* pszText, const std::string& sRest) {
  return std::string("  ") + pszKind + " " + Quoted(pszText) + ", " + sRest + "\n";
}

// The labels of the SPN to drill dialog in one language.
struct SpnTexts {
  // The tables below fill this struct by position, and since the members are all of one type, a
  // swapped pair would compile and show the wrong labels. A text left out at the end would be
  // null, which Quoted cannot take. The same goes for the other text structs in this file.
  const char* pszCaption;
  const char* pszPath;
  const char* pszBrowse;
  const char* pszFormatLabel;
  const char* pszFormat;
  const char* pszOk;
  const char* pszCancel;
};

// Only the texts vary between the languages; ids and places are fixed here, so the dialog's code
// needs no knowledge of the language. The buttons end at 71 + 14 = 85 of 92 units, which leaves a
// margin of 7.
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

// Kept as a named constant because kResources stores a pointer into it; a temporary string would
// be gone by the time the dialog is opened.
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
  // The second button has a text of its own, though all three languages give it the same one as
  // the first.
  const char* pszBrowse2;
  const char* pszUnits;
  const char* pszInch;
  const char* pszMm;
  const char* pszOk;
  const char* pszCancel;
};

// Same scheme as SpnDialog, with two path rows. WS_GROUP on the "Inch" button starts the group in
// which it and "mm" exclude each other. The output label has the id 3006 instead of IDC_STATIC, so
// it can be found by its id.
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

// The labels of the GenRad fixture to nails dialog in one language, and its size.
struct GRFixtureTexts {
  const char* pszCaption;
  const char* pszFixture;
  const char* pszBrowse;
  const char* pszOutput;
  const char* pszByNar;
  const char* pszByNet;
  const char* pszNar;
  const char* pszContent;
  const char* pszUnits;
  const char* pszInch;
  const char* pszMm;
  const char* pszFormat;
  const char* pszOk;
  const char* pszCancel;
  // The size belongs to the language here: 176 x 292 in English, 185 x 297 and 185 x 302 in
  // Chinese. GRFixtureDialog derives the places that depend on it.
  int nWidth;
  int nHeight;
};

std::string At(int x, int y, int w, int h) {
  return std::to_string(x) + ", " + std::to_string(y) + ", " + std::to_string(w) + ", " + std::to_string(h);
}

// Unlike the other dialogs, this one is laid out from the size in its texts: the rows at the top
// keep their heights and stretch in width, and the list takes up what height is left. The path
// rows share one "Browse..." text. The label of the power injection box is written out here and so
// is the same in all languages.
std::string GRFixtureDialog(const GRFixtureTexts& t) {
  // For a width of 176 the edits are 120 wide and run from 7 to 127. The buttons start at 131 and,
  // being 38 wide, end at 169, which leaves a margin of 7 on the right.
  const int nEdit = t.nWidth - 56;  // the edits end beside their "Browse..." buttons
  const int nButton = t.nWidth - 45;
  // Integer division: a width of 176 gives 88 + 26 = 114, and 185 gives 92 + 26 = 118. The list is
  // nRight - 14 wide from 7 on, so it ends 7 units before this column.
  const int nRight = t.nWidth / 2 + 26;  // the lower right column
  // The lower edge from which the list and the buttons are placed. At a height of 292 it is 271:
  // the list runs from 147 to 265, and OK and Cancel from 273 to 287.
  const int nBottom = t.nHeight - 21;
  // A change of height affects only the list and the two buttons below it: the list is 118 units
  // high in English, 123 in Simplified and 128 in Traditional Chinese. The right column does not
  // move down with it; its last button ends at 194 + 14 = 208. The template order is also the tab
  // order, so a new control belongs where the user should reach it, not just at the end.
  return "DIALOG 0, 0, " + std::to_string(t.nWidth) + ", " + std::to_string(t.nHeight) +
         "\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Quoted(t.pszCaption) + "\nBEGIN\n" +
         Line("LTEXT", t.pszFixture, "IDC_STATIC, " + At(7, 7, nEdit, 8)) + "  EDITTEXT 1004, " + At(7, 18, nEdit, 12) +
         ", ES_AUTOHSCROLL\n" + Line("PUSHBUTTON", t.pszBrowse, "3001, " + At(nButton, 17, 38, 14)) +
         Line("LTEXT", t.pszOutput, "3006, " + At(7, 37, nEdit, 8)) + "  EDITTEXT 3004, " + At(7, 48, nEdit, 12) +
         ", ES_AUTOHSCROLL\n" + Line("PUSHBUTTON", t.pszBrowse, "3005, " + At(nButton, 47, 38, 14)) +
         Line("AUTOCHECKBOX", t.pszByNar, "3012, " + At(7, 69, t.nWidth - 14, 10)) +
         Line("LTEXT", t.pszNar, "IDC_STATIC, " + At(7, 86, 70, 8)) +
         Line("AUTOCHECKBOX", t.pszByNet, "3042, " + At(80, 85, t.nWidth - 87, 10)) + "  EDITTEXT 3013, " +
         At(7, 97, nEdit, 12) + ", ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", t.pszBrowse, "3014, " + At(nButton, 96, 38, 14)) +
         Line("AUTOCHECKBOX", "Nails POWER INJECTION: TAN-->G1", "3043, " + At(7, 117, t.nWidth - 14, 10)) +
         Line("LTEXT", t.pszContent, "IDC_STATIC, " + At(7, 136, 90, 8)) + "  LISTBOX 3009, " +
         At(7, 147, nRight - 14, nBottom - 153) +
         ", LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n" +
         Line("LTEXT", t.pszUnits, "IDC_STATIC, " + At(nRight, 147, t.nWidth - nRight - 7, 8)) +
         Line("AUTORADIOBUTTON", t.pszInch, "3002, " + At(nRight + 4, 160, 50, 10) + ", WS_GROUP | WS_TABSTOP") +
         Line("AUTORADIOBUTTON", t.pszMm, "3003, " + At(nRight + 4, 174, 50, 10)) +
         Line("PUSHBUTTON", t.pszFormat, "3007, " + At(nRight, 194, t.nWidth - nRight - 7, 14)) + "  DEFPUSHBUTTON " +
         Quoted(t.pszOk) + ", IDOK, " + At(t.nWidth - 114, nBottom + 2, 50, 14) + "\n  PUSHBUTTON " +
         Quoted(t.pszCancel) + ", IDCANCEL, " + At(t.nWidth - 57, nBottom + 2, 50, 14) + "\nEND\n";
}

// The two numbers at the end are the width and the height. A change to them has to leave room for
// the right column and the list, whose places GRFixtureDialog works out from them without any
// check.
const std::string kGRFixtureEnglish = GRFixtureDialog({"Genrad Fixture to Nails", "Fixture File path:", "Browse...",
                                                       "Output directory:", "Convert nail by NAR file", "Refer netname",
                                                       "NAR File path:", "Output content:", "Nails units:", "Inch",
                                                       "mm", "Data Format", "OK", "Cancel", 176, 292});
const std::string kGRFixtureSimplified = GRFixtureDialog(
    {"Genrad Fixture转Nails", "Fixture文件路径：", "浏览...", "输出目录：", "用NAR文件转换针号", "参考网络名",
     "NAR文件路径：", "输出内容：", "Nails单位：", "英寸", "毫米", "数据格式", "确定", "取消", 185, 297});
const std::string kGRFixtureTraditional = GRFixtureDialog(
    {"Genrad Fixture轉Nails", "Fixture檔路徑：", "流覽...", "輸出目錄：", "用NAR檔轉換針號", "參考網路名",
     "NAR檔路徑：", "輸出內容：", "Nails單位：", "英寸", "毫米", "資料格式", "確定", "取消", 185, 302});

// The labels of the normal test convert dialog in one language.
struct ConvertTexts {
  // "TRI:", "MTS" and "IP5800" are missing here because they read the same in all languages;
  // ConvertDialog writes them itself.
  const char* pszCaption;
  const char* pszFrom;
  const char* pszJet;
  const char* pszBrowse;
  const char* pszTo;
  const char* pszOption;
  const char* pszGround;
  const char* pszNotNc;
  const char* pszOk;
  const char* pszCancel;
};

// One "label, edit, Browse..." row of the convert dialog.
std::string PathRow(int nEdit, int nBrowse, int y, const char* pszBrowse) {
  // Writes only the edit and its button. The radio button or check box that heads the row comes
  // from the caller, 13 units higher: 24 for the row at 37, 120 for the row at 133. The edit ends
  // at 19 + 115 = 134, 4 units before the button.
  return "  EDITTEXT " + std::to_string(nEdit) + ", 19, " + std::to_string(y) + ", 115, 14, ES_AUTOHSCROLL\n" +
         Line("PUSHBUTTON", pszBrowse, std::to_string(nBrowse) + ", 138, " + std::to_string(y) + ", 44, 14");
}

std::string ConvertDialog(const ConvertTexts& t) {
  // WS_GROUP on the JET button starts a group that runs on over the edits and buttons to the MTS
  // box, whose own WS_GROUP ends it. JET and TRI are therefore in one group and exclude each
  // other, although a path row stands between them. Without the second WS_GROUP the group would
  // run on through the rest of the dialog. Ids need to be unique only within one dialog: 3028 is
  // an edit here and the list in SelectIcDialog.
  return "DIALOG 0, 0, 246, 305\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszFrom, "IDC_STATIC, 7, 9, 120, 8") +
         Line("AUTORADIOBUTTON", t.pszJet, "3021, 12, 24, 60, 10, WS_GROUP | WS_TABSTOP") +
         PathRow(3022, 3023, 37, t.pszBrowse) + Line("AUTORADIOBUTTON", "TRI:", "3024, 12, 60, 60, 10") +
         PathRow(3025, 3026, 73, t.pszBrowse) + Line("LTEXT", t.pszTo, "IDC_STATIC, 7, 105, 120, 8") +
         Line("AUTOCHECKBOX", "MTS", "3030, 12, 120, 60, 10, WS_GROUP") + PathRow(3028, 3029, 133, t.pszBrowse) +
         Line("AUTOCHECKBOX", "IP5800", "3031, 12, 156, 60, 10") + PathRow(3032, 3033, 169, t.pszBrowse) +
         Line("LTEXT", t.pszOption, "IDC_STATIC, 7, 201, 120, 8") +
         Line("AUTOCHECKBOX", t.pszGround, "3034, 12, 216, 170, 10") +
         Line("AUTOCHECKBOX", t.pszNotNc, "3035, 12, 232, 170, 10") + "  DEFPUSHBUTTON " + Quoted(t.pszOk) +
         ", IDOK, 189, 7, 50, 14\n  PUSHBUTTON " + Quoted(t.pszCancel) + ", IDCANCEL, 189, 25, 50, 14\nEND\n";
}

const std::string kConvertEnglish =
    ConvertDialog({"Normal test data convert", "From files:", "JET:", "Browse...",
                   "To files:", "Option:", "Add IC-Ground step", "Not output step with 'NC'", "OK", "Cancel"});
const std::string kConvertSimplified =
    ConvertDialog({"普通测试资料转换", "需要转换文件：", "JET：", "浏览...", "转换为：", "选项：", "添加IC对地测试步骤",
                   "不需要输出零件名带NC的元件", "确定", "取消"});
const std::string kConvertTraditional =
    ConvertDialog({"普通測試資料轉換", "需要轉換檔：", "JET：", "流覽...", "轉換為：", "選項：", "添加IC對地測試步驟",
                   "不需要輸出零件名帶NC的元件", "確定", "取消"});

// The labels of the IC selection and IC-ground dialogs in one language.
struct IcTexts {
  // One set of texts serves two dialogs, which share OK and Cancel.
  const char* pszSelectCaption;
  const char* pszSelectLabel;
  const char* pszGroundCaption;
  const char* pszGroundLabel;
  const char* pszOk;
  const char* pszCancel;
};

// Also writes the closing END, so it must be the last piece of a template. The callers pass x so
// that the 50 unit wide buttons end 7 before the right edge: 124 + 50 = 174 of 181, and 186 + 50 =
// 236 of 243.
std::string OkCancel(const IcTexts& t, int x) {
  return "  DEFPUSHBUTTON " + Quoted(t.pszOk) + ", IDOK, " + std::to_string(x) + ", 7, 50, 14\n  PUSHBUTTON " +
         Quoted(t.pszCancel) + ", IDCANCEL, " + std::to_string(x) + ", 25, 50, 14\nEND\n";
}

std::string SelectIcDialog(const IcTexts& t) {
  // LBS_SORT orders the rows by name, which is why CSelectIcDlg ties each IC to its row and not to
  // its place in the vector. The two small buttons have no text because the dialog gives them
  // images and tips when it opens. They end at 91 + 13 = 104, flush with the list above them.
  return "DIALOG 0, 0, 181, 152\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszSelectCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszSelectLabel, "IDC_STATIC, 7, 7, 110, 8") +
         // The platform's check list draws its own check boxes: it needs no owner drawing.
         "  LISTBOX 3028, 7, 18, 97, 112, LBS_HASSTRINGS | LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | "
         "WS_TABSTOP\n"
         "  PUSHBUTTON \"\", 14061, 77, 132, 13, 12\n"
         "  PUSHBUTTON \"\", 14062, 91, 132, 13, 12\n" +
         OkCancel(t, 124);
}

std::string IcGroundDialog(const IcTexts& t) {
  // The grid is no standard control with a keyword of its own, so it is written as CONTROL with
  // the name of its window class. It starts empty at 7, 18; the columns and rows are not part of
  // the template.
  return "DIALOG 0, 0, 243, 192\n"
         "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
         "CAPTION " +
         Quoted(t.pszGroundCaption) + "\nBEGIN\n" + Line("LTEXT", t.pszGroundLabel, "IDC_STATIC, 7, 7, 163, 8") +
         "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 18, 163, 160\n" + OkCancel(t, 186);
}

const IcTexts kIcEnglish = {"Select IC", "IC that Need to output:", "IC-Ground", "IC ground's pin:", "OK", "Cancel"};
const IcTexts kIcSimplified = {"选择IC", "选择需要输出的IC：", "IC对地测试", "下面IC需要输入哪个脚为地：", "确定",
                               "取消"};
const IcTexts kIcTraditional = {"選擇IC", "選擇需要輸出的IC：", "IC對地測試", "下面IC需要輸入哪個腳為地：", "確定",
                                "取消"};
// Both builders read the same IcTexts, so a change to the OK or Cancel text of a language shows in
// both its dialogs.
const std::string kSelectIcEnglish = SelectIcDialog(kIcEnglish);
const std::string kSelectIcSimplified = SelectIcDialog(kIcSimplified);
const std::string kSelectIcTraditional = SelectIcDialog(kIcTraditional);
const std::string kIcGroundEnglish = IcGroundDialog(kIcEnglish);
const std::string kIcGroundSimplified = IcGroundDialog(kIcSimplified);
const std::string kIcGroundTraditional = IcGroundDialog(kIcTraditional);

// A 16 x 15 button image drawn from rows of text: "#" frame, "v" tick, "-" bar, "." white,
// anything else the transparent grey.
std::vector<BYTE> PatternImage(const char* const (&rows)[15]) {
  // Takes the pixels row by row from the top, 16 x 15 = 240 values. The type fixes the number of
  // rows at 15 but not their length: each string must have 16 characters, or the loop reads past
  // its end.
  std::vector<DWORD> bits;
  for (const char* pszRow : rows) {
    for (int x = 0; x < 16; ++x) {
      switch (pszRow[x]) {
        // The values are 0x00RRGGBB, the layout of a 32 bit bitmap, with blue in the lowest byte.
        // A COLORREF has red there, so RGB() would swap the two: the bar's 0x00A00000 is a dark
        // red.
        case '#': bits.push_back(0x00303030u); break;
        case 'v': bits.push_back(0x00008000u); break;
        case '-': bits.push_back(0x00A00000u); break;
        case '.': bits.push_back(0x00FFFFFFu); break;
        // Blanks in the drawings land here.
        default: bits.push_back(0x00C0C0C0u); break;
      }
    }
  }
  // CreateBitmap copies the pixels, so the vector is not needed by the bitmap afterwards. At 32
  // bits a row takes 64 bytes and needs no padding.
  HBITMAP hBitmap = ::CreateBitmap(16, 15, 1, 32, bits.data());
  std::vector<BYTE> data;
  // The table needs the bytes of an image file, not a handle; the bitmap serves only as input to
  // the encoder and is deleted right after it.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

// Two stacked ticked boxes, and the same boxes empty.
constexpr const char* kAllOnRows[15] = {"                ", " ######         ", " #...v#  ------ ", " #..v.#         ",
                                        " #vv..#         ", " ######         ", "                ", "                ",
                                        " ######         ", " #...v#  ------ ", " #..v.#         ", " #vv..#         ",
                                        " ######         ", "                ", "                "};
// Differs from kAllOnRows only in the tick pixels, which are white here. A change to the frame or
// the bar has to be made in both drawings, or the two buttons no longer match.
constexpr const char* kAllOffRows[15] = {"                ", " ######         ", " #....#  ------ ", " #....#         ",
                                         " #....#         ", " ######         ", "                ", "                ",
                                         " ######         ", " #....#  ------ ", " #....#         ", " #....#         ",
                                         " ######         ", "                ", "                "};
// The images live as long as the program, as kResources points into them.
const std::vector<BYTE> kAllOnImage = PatternImage(kAllOnRows);
const std::vector<BYTE> kAllOffImage = PatternImage(kAllOffRows);

// Each entry gives type, id, language, and the address and size of the data; the size counts
// bytes, not characters, which matters for the Chinese texts. A dialog needs one entry per
// language, all under the same id. The bitmaps show no text and are entered once, with language 0.
// The strings pointed to must not be changed or moved after this table is built.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_NORMAL_TEST_CONVERT, vx::kLangEnglish, kConvertEnglish.data(), kConvertEnglish.size()},
    {RT_DIALOG, IDD_NORMAL_TEST_CONVERT, vx::kLangSimplifiedChinese, kConvertSimplified.data(),
     kConvertSimplified.size()},
    {RT_DIALOG, IDD_NORMAL_TEST_CONVERT, vx::kLangTraditionalChinese, kConvertTraditional.data(),
     kConvertTraditional.size()},
    {RT_DIALOG, IDD_SELECT_IC, vx::kLangEnglish, kSelectIcEnglish.data(), kSelectIcEnglish.size()},
    {RT_DIALOG, IDD_SELECT_IC, vx::kLangSimplifiedChinese, kSelectIcSimplified.data(), kSelectIcSimplified.size()},
    {RT_DIALOG, IDD_SELECT_IC, vx::kLangTraditionalChinese, kSelectIcTraditional.data(), kSelectIcTraditional.size()},
    {RT_DIALOG, IDD_IC_GROUND, vx::kLangEnglish, kIcGroundEnglish.data(), kIcGroundEnglish.size()},
    {RT_DIALOG, IDD_IC_GROUND, vx::kLangSimplifiedChinese, kIcGroundSimplified.data(), kIcGroundSimplified.size()},
    {RT_DIALOG, IDD_IC_GROUND, vx::kLangTraditionalChinese, kIcGroundTraditional.data(), kIcGroundTraditional.size()},
    {RT_BITMAP, IDB_WIREBRIDGE_ALL_ON, 0, kAllOnImage.data(), kAllOnImage.size()},
    {RT_BITMAP, IDB_WIREBRIDGE_ALL_OFF, 0, kAllOffImage.data(), kAllOffImage.size()},
    {RT_DIALOG, IDD_GR_SPN_TO_DRL, vx::kLangEnglish, kSpnEnglish.data(), kSpnEnglish.size()},
    {RT_DIALOG, IDD_GR_SPN_TO_DRL, vx::kLangSimplifiedChinese, kSpnSimplified.data(), kSpnSimplified.size()},
    {RT_DIALOG, IDD_GR_SPN_TO_DRL, vx::kLangTraditionalChinese, kSpnTraditional.data(), kSpnTraditional.size()},
    {RT_DIALOG, IDD_HP_FIXTURE_TO_NAILS, vx::kLangEnglish, kFixtureEnglish.data(), kFixtureEnglish.size()},
    {RT_DIALOG, IDD_HP_FIXTURE_TO_NAILS, vx::kLangSimplifiedChinese, kFixtureSimplified.data(),
     kFixtureSimplified.size()},
    {RT_DIALOG, IDD_HP_FIXTURE_TO_NAILS, vx::kLangTraditionalChinese, kFixtureTraditional.data(),
     kFixtureTraditional.size()},
    {RT_DIALOG, IDD_GR_FIXTURE_TO_NAILS, vx::kLangEnglish, kGRFixtureEnglish.data(), kGRFixtureEnglish.size()},
    {RT_DIALOG, IDD_GR_FIXTURE_TO_NAILS, vx::kLangSimplifiedChinese, kGRFixtureSimplified.data(),
     kGRFixtureSimplified.size()},
    {RT_DIALOG, IDD_GR_FIXTURE_TO_NAILS, vx::kLangTraditionalChinese, kGRFixtureTraditional.data(),
     kGRFixtureTraditional.size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_AT6, vx::kLangEnglish, WireToAT6Template(0).data(), WireToAT6Template(0).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_AT6, vx::kLangSimplifiedChinese, WireToAT6Template(1).data(),
     WireToAT6Template(1).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_AT6, vx::kLangTraditionalChinese, WireToAT6Template(2).data(),
     WireToAT6Template(2).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_GROUND, vx::kLangEnglish, WireToGroundTemplate(0).data(),
     WireToGroundTemplate(0).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_GROUND, vx::kLangSimplifiedChinese, WireToGroundTemplate(1).data(),
     WireToGroundTemplate(1).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_GROUND, vx::kLangTraditionalChinese, WireToGroundTemplate(2).data(),
     WireToGroundTemplate(2).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_WIRE, vx::kLangEnglish, WireToWireTemplate(0).data(), WireToWireTemplate(0).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_WIRE, vx::kLangSimplifiedChinese, WireToWireTemplate(1).data(),
     WireToWireTemplate(1).size()},
    {RT_DIALOG, IDD_HP_WIRE_TO_WIRE, vx::kLangTraditionalChinese, WireToWireTemplate(2).data(),
     WireToWireTemplate(2).size()},
};

}  // namespace

// The module is made on the first call and lives until the program ends, so callers may keep the
// reference. That first call has to come after this file's constants are built: the constructor of
// a global in another file may run earlier and would find kResources not yet filled.
const CResourceModule& WirebridgeResources() {
  static const CResourceModule module("Wirebridge", kStrings, kResources);
  return module;
}

CString WirebridgeString(UINT nId) {
  // LoadString takes no module, so the scope puts this library's resources in place for the
  // lookup. It has to stand before the call and ends with the function, so the caller's own
  // resource lookup is not affected afterwards.
  CResourceScope scope(WirebridgeResources());
  CString s;
  s.LoadString(nId);
  return s;
}

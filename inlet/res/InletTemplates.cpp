// The import library's dialog templates and menu, one text per dialog with its words filled in
// for each language, and the two bitmaps of the import dialog's tick buttons.
#include "InletTemplates.h"

#include <base/Language.h>

#include <array>
#include <string>
#include <vector>

namespace {

using Words = std::array<const char*, 3>;  // English, simplified, traditional

// The template with every "{n}" replaced by word n in the language.
std::string Fill(const char* text, std::initializer_list<Words> words, int nLang) {
  // Picks each word's text for the one language first, so a placeholder number is then a plain
  // index into w. nLang must be 0, 1 or 2, because this lookup has no range check.
  std::vector<const char*> w;
  for (const Words& word : words) w.push_back(word[nLang]);
  std::string out;
  // Characters outside placeholders are copied unchanged. There is no escape for a brace, so a
  // template can't show a literal "{".
  for (const char* p = text; *p != '\0'; ++p) {
    if (*p != '{') {
      out += *p;
      continue;
    }
    // Reads the number digit by digit: "{12}" gives 1, then 1 * 10 + 2 = 12. The loop ends only at
    // "}", so each "{" in a template must be followed by digits and a closing brace.
    size_t n = 0;
    while (*++p != '}') n = n * 10 + static_cast<size_t>(*p - '0');
    // at() throws std::out_of_range when a template uses a number its word list lacks, so a
    // mismatch stops the table from being built instead of giving a wrong label.
    out += w.at(n);
  }
  return out;
}

// Control ids stand here as plain digits and must match the IDC_ constants in the header by hand.
// This dialog alone has WS_THICKFRAME, so the user can resize it. Buttons 1026 and 1027 have
// BS_BITMAP and no text, as they show pictures. The layout keeps a margin of 7: the list ends at 7
// + 386 = 393 of 400 across and at 58 + 165 = 223 of 230 down.
const char kDataInput[] =
    "DIALOG 0, 0, 400, 230\n"
    "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  LTEXT \"{1}\", 1431, 7, 8, 54, 8\n"
    "  EDITTEXT 1087, 64, 5, 206, 14, ES_AUTOHSCROLL\n"
    "  PUSHBUTTON \"{2}\", 1088, 276, 5, 55, 14\n"
    "  LTEXT \"{3}\", IDC_STATIC, 7, 25, 54, 8\n"
    "  EDITTEXT 1427, 64, 22, 84, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"{4}\", IDC_STATIC, 154, 25, 36, 8\n"
    "  EDITTEXT 1428, 192, 22, 78, 14, ES_AUTOHSCROLL\n"
    "  PUSHBUTTON \"{5}\", 1430, 276, 22, 55, 14\n"
    "  LTEXT \"{6}\", IDC_STATIC, 7, 42, 54, 8\n"
    "  COMBOBOX 13007, 64, 39, 46, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  LTEXT \"{7}\", IDC_STATIC, 114, 42, 40, 8\n"
    "  COMBOBOX 13008, 156, 39, 50, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  CONTROL \"\", 1026, \"Button\", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 222, 38, 20, 16\n"
    "  CONTROL \"\", 1027, \"Button\", BS_PUSHBUTTON | BS_BITMAP | WS_TABSTOP, 246, 38, 20, 16\n"
    "  PUSHBUTTON \"{8}\", 13004, 276, 39, 55, 14\n"
    "  DEFPUSHBUTTON \"{9}\", IDOK, 338, 5, 55, 14\n"
    "  PUSHBUTTON \"{10}\", IDCANCEL, 338, 22, 55, 14\n"
    "  CONTROL \"\", 1424, \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 58, 386, "
    "165\n"
    "END\n";

// A word's position is its placeholder number, counted from 0, so {0} is the caption and {10} is
// Cancel. Inserting a row in the middle shifts the later numbers; append new words at the end or
// renumber the template.
const std::initializer_list<Words> kDataInputWords = {
    {"Import Gerber/Drl", "导入 Gerber/钻孔", "匯入 Gerber/鑽孔"},
    {"File Path:", "文件路径:", "檔案路徑:"},
    {"Browse...", "浏览...", "瀏覽..."},
    {"Include:", "包含:", "包含:"},
    {"Exclude:", "排除:", "排除:"},
    {"Apply", "应用", "套用"},
    {"Gerber Unit:", "Gerber 单位:", "Gerber 單位:"},
    {"Drill Unit:", "钻孔单位:", "鑽孔單位:"},
    {"Identify", "识别", "識別"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

// WS_GROUP on the first radio button of a set, and on the control after its last one, bounds the
// set in which a click clears the others. Moving a line or dropping the style would join two sets.
// {5} is used twice, for the data unit and the tool unit, so changing that word changes both.
const char kDataFormat[] =
    "DIALOG 0, 0, 250, 250\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  GROUPBOX \"{1}\", IDC_STATIC, 7, 5, 112, 40\n"
    "  AUTORADIOBUTTON \"{2}\", 1090, 14, 17, 90, 10, WS_GROUP | WS_TABSTOP\n"
    "  AUTORADIOBUTTON \"{3}\", 1091, 14, 30, 90, 10\n"
    "  GROUPBOX \"{4}\", IDC_STATIC, 127, 5, 116, 40, WS_GROUP\n"
    "  AUTORADIOBUTTON \"{5}\", 1029, 134, 17, 90, 10, WS_GROUP | WS_TABSTOP\n"
    "  AUTORADIOBUTTON \"{6}\", 1030, 134, 30, 90, 10\n"
    "  GROUPBOX \"{7}\", IDC_STATIC, 7, 49, 112, 66, WS_GROUP\n"
    "  AUTORADIOBUTTON \"{8}\", 1092, 14, 61, 90, 10, WS_GROUP | WS_TABSTOP\n"
    "  AUTORADIOBUTTON \"{9}\", 1093, 14, 74, 90, 10\n"
    "  AUTORADIOBUTTON \"{10}\", 1033, 14, 87, 90, 10\n"
    "  AUTORADIOBUTTON \"{11}\", 1035, 14, 100, 90, 10\n"
    "  GROUPBOX \"{12}\", IDC_STATIC, 127, 49, 116, 66, WS_GROUP\n"
    "  LTEXT \"{13}\", IDC_STATIC, 134, 63, 50, 8\n"
    "  COMBOBOX 1094, 188, 60, 48, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  LTEXT \"{14}\", IDC_STATIC, 134, 84, 50, 8\n"
    "  COMBOBOX 1095, 188, 81, 48, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  LTEXT \"{15}\", IDC_STATIC, 7, 122, 70, 8\n"
    "  AUTORADIOBUTTON \"{16}\", 1003, 80, 121, 50, 10, WS_GROUP | WS_TABSTOP\n"
    "  AUTORADIOBUTTON \"{17}\", 1004, 134, 121, 50, 10\n"
    "  LTEXT \"{18}\", 1024, 7, 138, 70, 8, WS_GROUP\n"
    "  AUTORADIOBUTTON \"{5}\", 1031, 80, 137, 45, 10, WS_GROUP | WS_TABSTOP\n"
    "  AUTORADIOBUTTON \"{19}\", 1032, 134, 137, 45, 10\n"
    "  AUTORADIOBUTTON \"{20}\", 1027, 188, 137, 45, 10\n"
    "  LTEXT \"{21}\", IDC_STATIC, 7, 154, 70, 8, WS_GROUP\n"
    "  COMBOBOX 13009, 80, 151, 80, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  AUTOCHECKBOX \"{22}\", 1006, 7, 170, 120, 10\n"
    "  LTEXT \"-----------------------------------------------------------------------------\", IDC_STATIC, "
    "7, 183, 236, 8\n"
    "  LTEXT \"{23}\", 1002, 7, 197, 80, 8\n"
    "  COMBOBOX 1001, 90, 194, 100, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  AUTOCHECKBOX \"{24}\", 1007, 7, 212, 120, 10\n"
    "  DEFPUSHBUTTON \"{25}\", IDOK, 130, 229, 50, 14\n"
    "  PUSHBUTTON \"{26}\", IDCANCEL, 193, 229, 50, 14\n"
    "END\n";

// "Decimal" stands here twice on purpose: word 10 is the zero suppression choice and word 14 the
// count of decimal digits. The Chinese texts differ, so the two rows can't be merged.
const std::initializer_list<Words> kDataFormatWords = {
    {"Data Format", "数据格式", "資料格式"},
    {"Coordinate", "坐标", "座標"},
    {"Absolute", "绝对", "絕對"},
    {"Incremental", "增量", "增量"},
    {"Units", "单位", "單位"},
    {"Inch", "英寸", "英吋"},
    {"Metric", "公制", "公制"},
    {"Zero suppression", "省零", "省零"},
    {"Leading", "前导", "前導"},
    {"Trailing", "后缀", "後綴"},
    {"Decimal", "小数点", "小數點"},
    {"None", "不省略", "不省略"},
    {"Digits", "位数", "位數"},
    {"Integer", "整数", "整數"},
    {"Decimal", "小数", "小數"},
    {"Interpolated arc:", "圆弧插补:", "圓弧插補:"},
    {"90°", "90°", "90°"},
    {"360°", "360°", "360°"},
    {"Tool units:", "刀具单位:", "刀具單位:"},
    {"mm", "毫米", "毫米"},
    {"mil", "密尔", "密爾"},
    {"Charset:", "字符集:", "字元集:"},
    {"Apply to all", "应用到全部", "套用到全部"},
    {"Associate D-code:", "关联 D 码:", "關聯 D 碼:"},
    {"Wheel apply to all", "D 码表应用到全部", "D 碼表套用到全部"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

// The combo box 1001 and the check box 1006 have the same ids as the wheel list and "Apply to all"
// in the Data Format dialog.
const char kWheel[] =
    "DIALOG 0, 0, 200, 80\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  GROUPBOX \"{1}\", IDC_STATIC, 7, 5, 186, 48\n"
    "  LTEXT \"{2}\", IDC_STATIC, 14, 20, 40, 8\n"
    "  COMBOBOX 1001, 56, 17, 130, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  AUTOCHECKBOX \"{3}\", 1006, 14, 36, 120, 10\n"
    "  DEFPUSHBUTTON \"{4}\", IDOK, 80, 59, 50, 14\n"
    "  PUSHBUTTON \"{5}\", IDCANCEL, 143, 59, 50, 14\n"
    "END\n";

// Two words share a line here, so count across before down: {2} is "Wheel:" and {3} is "Apply to
// all".
const std::initializer_list<Words> kWheelWords = {
    {"Wheel", "D 码表", "D 碼表"},    {"Option", "选项", "選項"},
    {"Wheel:", "D 码表:", "D 碼表:"}, {"Apply to all", "应用到全部", "套用到全部"},
    {"OK", "确定", "確定"},           {"Cancel", "取消", "取消"},
};

// Ids are unique only within one dialog: 1029 and 1030 are mm and mil here, but inch and metric in
// the Data Format dialog. Use the IDC_UNITS_ constants for this one. WS_GROUP on the check box
// ends the radio set.
const char kUnits[] =
    "DIALOG 0, 0, 170, 90\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  GROUPBOX \"{1}\", IDC_STATIC, 7, 5, 90, 54\n"
    "  AUTORADIOBUTTON \"{2}\", 1028, 14, 17, 70, 10, WS_GROUP | WS_TABSTOP\n"
    "  AUTORADIOBUTTON \"{3}\", 1029, 14, 30, 70, 10\n"
    "  AUTORADIOBUTTON \"{4}\", 1030, 14, 43, 70, 10\n"
    "  AUTOCHECKBOX \"{5}\", 1006, 7, 68, 90, 10, WS_GROUP\n"
    "  DEFPUSHBUTTON \"{6}\", IDOK, 113, 7, 50, 14\n"
    "  PUSHBUTTON \"{7}\", IDCANCEL, 113, 25, 50, 14\n"
    "END\n";

// Three words to a line, counted across: {3} is mm and {5} is "Apply to all". Words 0 and 1 differ
// by the colon, one being the caption and the other the box title.
const std::initializer_list<Words> kUnitsWords = {
    {"Units", "单位", "單位"}, {"Units:", "单位:", "單位:"}, {"Inch", "英寸", "英吋"},
    {"mm", "毫米", "毫米"},    {"mil", "密尔", "密爾"},      {"Apply to all", "应用到全部", "套用到全部"},
    {"OK", "确定", "確定"},    {"Cancel", "取消", "取消"},
};

// LBS_NOTIFY makes the list report selection changes and double clicks to the dialog; without it
// the parent gets neither.
const char kSelectStep[] =
    "DIALOG 0, 0, 240, 130\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  LTEXT \"{1}\", IDC_STATIC, 7, 7, 226, 8\n"
    "  LISTBOX 14006, 7, 20, 226, 82, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP\n"
    "  DEFPUSHBUTTON \"{2}\", IDOK, 120, 109, 50, 14\n"
    "  PUSHBUTTON \"{3}\", IDCANCEL, 183, 109, 50, 14\n"
    "END\n";

// The second row is a single word broken over two lines, so OK is still {2}.
const std::initializer_list<Words> kSelectStepWords = {
    {"steps", "步骤", "步驟"},
    {"Job have more than one step, Please select one:", "料号中有多个步骤，请选择一个:",
     "料號中有多個步驟，請選擇一個:"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

// The list 1424 is owner-drawn but keeps its strings: the dialog must paint the rows, and can
// still read their text back. The static frame 1016 only marks the place where the property grid
// is made at run time. The placeholders don't run in order here ({8} follows {10}), which is
// harmless because words are found by number.
const char kDCodeStudy[] =
    "DIALOG 0, 0, 420, 328\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  LISTBOX 1424, 7, 7, 406, 140, LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | "
    "WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP\n"
    "  PUSHBUTTON \"{1}\", 1018, 7, 152, 70, 14\n"
    "  PUSHBUTTON \"{2}\", 1019, 82, 152, 70, 14\n"
    "  LTEXT \"{3}\", IDC_STATIC, 160, 155, 62, 8\n"
    "  EDITTEXT 1023, 224, 152, 100, 14, ES_READONLY | ES_AUTOHSCROLL\n"
    "  CONTROL \"\", 1016, \"Static\", SS_ETCHEDFRAME, 7, 172, 196, 128\n"
    "  PUSHBUTTON \"{4}\", 1014, 208, 172, 62, 14\n"
    "  PUSHBUTTON \"{5}\", 1013, 208, 190, 62, 14\n"
    "  LISTBOX 1009, 276, 172, 137, 86, LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_HSCROLL | WS_BORDER | WS_TABSTOP\n"
    "  PUSHBUTTON \"{6}\", 1017, 276, 262, 66, 14\n"
    "  PUSHBUTTON \"{7}\", 1020, 347, 262, 66, 14\n"
    "  LTEXT \"{9}\", IDC_STATIC, 208, 286, 62, 8\n"
    "  COMBOBOX 1021, 272, 283, 50, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
    "  LTEXT \"{10}\", IDC_STATIC, 328, 286, 30, 8\n"
    "  EDITTEXT 1025, 360, 283, 53, 14, ES_AUTOHSCROLL\n"
    "  LTEXT \"{8}\", IDC_STATIC, 7, 310, 80, 8\n"
    "  EDITTEXT 1015, 90, 307, 130, 14, ES_AUTOHSCROLL\n"
    "  DEFPUSHBUTTON \"{11}\", IDOK, 316, 307, 46, 14\n"
    "  PUSHBUTTON \"{12}\", IDCANCEL, 367, 307, 46, 14\n"
    "END\n";

// Word 8, the template name label, is used near the end of the template, after 9 and 10. Keep this
// order even though it differs from the layout.
const std::initializer_list<Words> kDCodeStudyWords = {
    {"D-code Study", "D 码学习", "D 碼學習"},
    {"Analyze Record", "分析记录", "分析記錄"},
    {"Load Template", "载入模板", "載入範本"},
    {"Record type:", "记录类型:", "記錄類型:"},
    {"Add record", "添加记录", "新增記錄"},
    {"Check", "检查", "檢查"},
    {"Remove", "删除", "刪除"},
    {"Remove all", "全部删除", "全部刪除"},
    {"Template name:", "模板名称:", "範本名稱:"},
    {"Default unit:", "默认单位:", "預設單位:"},
    {"Scale:", "比例:", "比例:"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

// 1020 is the list here, while in the D-code Study dialog the same id is the "Remove all" button.
const char kRecordKind[] =
    "DIALOG 0, 0, 160, 170\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  LISTBOX 1020, 7, 7, 146, 136, LBS_NOTIFY | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | WS_TABSTOP\n"
    "  DEFPUSHBUTTON \"{1}\", IDOK, 40, 149, 50, 14\n"
    "  PUSHBUTTON \"{2}\", IDCANCEL, 103, 149, 50, 14\n"
    "END\n";

const std::initializer_list<Words> kRecordKindWords = {
    {"Record", "记录", "記錄"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

// LBS_SORT orders the names as they are added, so a row's index says nothing about the order of
// adding; find an entry by its text or item data.
const char kLoadTemplate[] =
    "DIALOG 0, 0, 180, 170\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"{0}\"\n"
    "BEGIN\n"
    "  LISTBOX 1022, 7, 7, 166, 136, LBS_NOTIFY | LBS_SORT | LBS_NOINTEGRALHEIGHT | WS_VSCROLL | WS_BORDER | "
    "WS_TABSTOP\n"
    "  DEFPUSHBUTTON \"{1}\", IDOK, 60, 149, 50, 14\n"
    "  PUSHBUTTON \"{2}\", IDCANCEL, 123, 149, 50, 14\n"
    "END\n";

// The caption repeats the text of the button labelled by word 2 of the D-code Study dialog. The
// two are separate entries, so a new wording has to go into both.
const std::initializer_list<Words> kLoadTemplateWords = {
    {"Load Template", "载入模板", "載入範本"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

// A format's command is ID_FORMAT_BASE (32772) plus its kind: Rs274x is 32773, kind 1, and
// Fire9XXX is 32780, kind 8. The display order is free, but the ids are not. Kind 0 would collide
// with D-code study, which is 32772 itself. The outer "File" popup is needed because a context
// menu is shown from a submenu, not from the menu bar.
const char kFileMenu[] =
    "MENU\n"
    "BEGIN\n"
    "  POPUP \"File\"\n"
    "  BEGIN\n"
    "    POPUP \"{0}\"\n"
    "    BEGIN\n"
    "      MENUITEM \"Rs274x\", 32773\n"
    "      MENUITEM \"Rs274D\", 32774\n"
    "      MENUITEM \"DPF\", 32777\n"
    "      MENUITEM \"Fire9XXX\", 32780\n"
    "      MENUITEM SEPARATOR\n"
    "      MENUITEM \"Excellon2\", 32775\n"
    "      MENUITEM \"HPGL\", 32778\n"
    "      MENUITEM \"DXF\", 32779\n"
    "      MENUITEM SEPARATOR\n"
    "      MENUITEM \"Wheel\", 32776\n"
    "    END\n"
    "    MENUITEM \"{1}\", 32771\n"
    "    MENUITEM SEPARATOR\n"
    "    MENUITEM \"{2}\", 32772\n"
    "  END\n"
    "END\n";

// Only these three entries are translated; the format names are the same in each language and
// stand directly in the menu text.
const std::initializer_list<Words> kFileMenuWords = {
    {"Format", "格式", "格式"},
    {"Parameter", "参数", "參數"},
    {"D-code study", "D 码学习", "D 碼學習"},
};

// A 16 x 16 bitmap file, 24 bits: a check box drawn on the light grey that button images leave
// transparent, ticked or empty.
std::vector<BYTE> TickBitmap(bool bTicked) {
  std::vector<BYTE> v;
  // Writes the lowest byte first, as the bitmap format requires: put(822, 4) gives 54, 3, 0, 0.
  auto put = [&v](UINT n, int nBytes) {
    for (int i = 0; i < nBytes; ++i) v.push_back(static_cast<BYTE>(n >> (8 * i)));
  };
  // Bitmap rows must fill a multiple of 4 bytes. 16 * 3 = 48 does so without padding, but a side
  // of 15 would give 45 and need 3 more bytes per row.
  constexpr int kSide = 16, kStride = kSide * 3, kSize = kStride * kSide;
  v.insert(v.end(), {'B', 'M'});
  // File size 14 + 40 + 768 = 822, a reserved zero and the pixel offset 54 complete the file
  // header; then the info header starts with its own size 40, the width and the height.
  for (UINT n : {14u + 40u + kSize, 0u, 14u + 40u, 40u, UINT(kSide), UINT(kSide)}) put(n, 4);
  // One colour plane, then 24 bits per pixel; both fields are two bytes wide, unlike their
  // neighbours.
  put(1, 2);
  put(24, 2);
  // No compression, 768 bytes of pixels, and zeros for resolution and palette, which 24-bit pixels
  // don't need.
  for (UINT n : {0u, UINT(kSize), 0u, 0u, 0u, 0u}) put(n, 4);
  // A positive height means the bottom row comes first, so y runs down to 0, the top row. Running
  // it upwards would turn the tick upside down.
  for (int y = kSide - 1; y >= 0; --y) {
    for (int x = 0; x < kSide; ++x) {
      const bool border = (x == 2 || x == 13) && y >= 2 && y <= 13 ? true : (y == 2 || y == 13) && x >= 2 && x <= 13;
      // The short stroke runs from (4,8) down to (6,10), the long one from there up to (11,5);
      // both meet at x = 6.
      const bool tick = bTicked && ((x >= 4 && x <= 6 && y == x + 4) || (x >= 6 && x <= 11 && y == 16 - x));
      // Black for the lines, white for the inside from 3 to 12, and 192 outside the box.
      const BYTE c = border || tick ? 0 : (x > 2 && x < 13 && y > 2 && y < 13 ? 255 : 192);
      v.insert(v.end(), {c, c, c});
    }
  }
  return v;
}

// Owns the texts and pictures that entries points into. A copy would have entries pointing into
// the first object, and a string changed after Add could leave its entry dangling, so the object
// is built once and then left alone.
struct Texts {
  std::array<std::string, 3> dataInput, dataFormat, wheel, units, selectStep, fileMenu;
  std::array<std::string, 3> dcodeStudy, recordKind, loadTemplate;
  // These are filled before the constructor body runs, so it can already take their addresses.
  std::vector<BYTE> allOn = TickBitmap(true), allOff = TickBitmap(false);
  std::vector<vx::ResourceEntry> entries;

  Texts() {
    // Must keep the column order of Words, since n picks both the word and the language id.
    static constexpr LANGID kLangs[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
    for (int n = 0; n < 3; ++n) {
      // Each text must be filled before its Add below, which stores the address and length the
      // string has at that moment.
      dataInput[n] = Fill(kDataInput, kDataInputWords, n);
      dataFormat[n] = Fill(kDataFormat, kDataFormatWords, n);
      wheel[n] = Fill(kWheel, kWheelWords, n);
      units[n] = Fill(kUnits, kUnitsWords, n);
      selectStep[n] = Fill(kSelectStep, kSelectStepWords, n);
      fileMenu[n] = Fill(kFileMenu, kFileMenuWords, n);
      Add(RT_DIALOG, IDD_DATA_INPUT, kLangs[n], dataInput[n]);
      Add(RT_DIALOG, IDD_DATA_FORMAT, kLangs[n], dataFormat[n]);
      Add(RT_DIALOG, IDD_WHEEL, kLangs[n], wheel[n]);
      Add(RT_DIALOG, IDD_UNITS, kLangs[n], units[n]);
      Add(RT_DIALOG, IDD_SELECT_STEP, kLangs[n], selectStep[n]);
      Add(RT_MENU, IDR_FILE_MENU, kLangs[n], fileMenu[n]);
      dcodeStudy[n] = Fill(kDCodeStudy, kDCodeStudyWords, n);
      recordKind[n] = Fill(kRecordKind, kRecordKindWords, n);
      loadTemplate[n] = Fill(kLoadTemplate, kLoadTemplateWords, n);
      Add(RT_DIALOG, IDD_DCODE_STUDY, kLangs[n], dcodeStudy[n]);
      Add(RT_DIALOG, IDD_RECORD_KIND, kLangs[n], recordKind[n]);
      Add(RT_DIALOG, IDD_LOAD_TEMPLATE, kLangs[n], loadTemplate[n]);
    }
    // Pictures hold no words, so one entry with the neutral language 0 serves all three. The table
    // ends up with 9 * 3 + 2 = 29 entries.
    entries.push_back({RT_BITMAP, IDB_ALL_ON, 0, allOn.data(), allOn.size()});
    entries.push_back({RT_BITMAP, IDB_ALL_OFF, 0, allOff.data(), allOff.size()});
  }

  // Stores a pointer, not a copy, and a size without the closing zero. Pass only strings that live
  // as long as entries; a temporary would dangle.
  void Add(UINT nType, UINT nId, LANGID lang, const std::string& text) {
    entries.push_back({nType, nId, lang, text.data(), text.size()});
  }
};

}  // namespace

std::span<const vx::ResourceEntry> InletTemplates() {
  // Built on the first call and kept until the program or library ends, so the returned span stays
  // valid between calls. Initialization of a local static is thread-safe.
  static const Texts texts;
  return texts.entries;
}

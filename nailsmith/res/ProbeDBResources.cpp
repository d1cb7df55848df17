// The strings, dialog templates and button bitmaps of the probe database and fixture setting
// editors and of the around-hole and special-hole dialogs, in three languages.
#include <iterator>
#include <string>
#include <vector>

#include "Glyph.h"
#include "NailsmithResource.h"
#include "res/DialogText.h"

namespace {

using nailsmith::CGlyph;

// Each row is an ID followed by its English, Simplified Chinese and Traditional Chinese text, in
// that order. Rows that serve as format strings must keep the same placeholders in the same order
// in all three texts: IDS_NAILSMITH_BAD_CELL takes a %d and then two %s, and a translation that
// swapped them would read the wrong arguments. The drill filter keeps its pairs split by a bar and
// ends in two bars, the form that MFC file dialogs parse. Two IDs read "Usage" in English but
// differ in Chinese, so they can't be merged.
const vx::StringEntry kProbeDBStrings[] = {
    {IDS_NAILSMITH_COL_SIZE, "Size", "尺寸", "尺寸"},
    {IDS_NAILSMITH_COL_SHOW_SIZE, "show's size", "显示尺寸", "顯示尺寸"},
    {IDS_NAILSMITH_COL_PROBE_PROBE, "Probe-probe", "针-针", "針-針"},
    {IDS_NAILSMITH_COL_PROBE_BOARD, "Probe-board", "针-板边", "針-板邊"},
    {IDS_NAILSMITH_COL_PART_LOW, "Probe-Component[L]", "针-元件[低]", "針-元件[低]"},
    {IDS_NAILSMITH_COL_PART_HIGH, "Probe-component [H]", "针-元件[高]", "針-元件[高]"},
    {IDS_NAILSMITH_COL_COLOR, "Color", "颜色", "顏色"},
    {IDS_NAILSMITH_COL_MADE_IN, "Made in", "厂家", "廠家"},
    {IDS_NAILSMITH_COL_PAD_USAGE, "Usage", "用途", "用途"},
    {IDS_NAILSMITH_COL_IN_USE, "Usage", "使用", "使用"},
    {IDS_NAILSMITH_COL_MIN_PAD, "minimal PAD", "最小焊盘", "最小焊墊"},
    {IDS_NAILSMITH_COL_MAX_PAD, "maximal PAD", "最大焊盘", "最大焊墊"},
    {IDS_NAILSMITH_COL_MIN_HOLE, "minimal hole", "最小孔", "最小孔"},
    {IDS_NAILSMITH_COL_MAX_HOLE, "maximal hole", "最大孔", "最大孔"},
    {IDS_NAILSMITH_COL_SPECIAL, "Special hole", "特殊孔", "特殊孔"},
    {IDS_NAILSMITH_COL_JOIN_MAP, "Join map", "参与布线", "參與佈線"},
    {IDS_NAILSMITH_COL_CONNECT, "Connected component", "关联元件", "關聯元件"},
    {IDS_NAILSMITH_COL_TOP_SIZE, "Top size", "顶部尺寸", "頂部尺寸"},
    {IDS_NAILSMITH_COL_PRESS, "Press", "压力", "壓力"},
    {IDS_NAILSMITH_COL_CANNULA, "Cannula height", "针套高度", "針套高度"},
    {IDS_NAILSMITH_COL_TOP_PREFIX, "T-", "T-", "T-"},
    {IDS_NAILSMITH_COL_BOT_PREFIX, "B-", "B-", "B-"},
    {IDS_NAILSMITH_COL_TOOL, "Tool", "刀具", "刀具"},
    {IDS_NAILSMITH_NO, "No", "否", "否"},
    {IDS_NAILSMITH_YES, "Yes", "是", "是"},
    {IDS_NAILSMITH_TIP_NEW, "New", "新建", "新建"},
    {IDS_NAILSMITH_TIP_DELETE, "Delete", "删除", "刪除"},
    {IDS_NAILSMITH_TIP_LOAD, "Load", "载入", "載入"},
    {IDS_NAILSMITH_TIP_SAVE, "Save", "保存", "儲存"},
    {IDS_NAILSMITH_PROBE_FILES, "Probe Setting Files", "测试针设置文件", "測試針設定檔案"},
    {IDS_NAILSMITH_FIXTURE_FILES, "Fixture Setting Files", "治具设置文件", "治具設定檔案"},
    {IDS_NAILSMITH_FAIL_LOAD_SETTING, "Fail to load setting!", "载入设置失败！", "載入設定失敗！"},
    {IDS_NAILSMITH_FAIL_SAVE_SETTING, "Fail to save current setting!", "保存当前设置失败！", "儲存目前設定失敗！"},
    {IDS_NAILSMITH_FAIL_CREATE_DIR, "Fail to create directory!", "创建目录失败！", "建立目錄失敗！"},
    {IDS_NAILSMITH_SAVE_TO_SYSTEM, "Save to system?", "保存为系统设置吗？", "儲存為系統設定嗎？"},
    {IDS_NAILSMITH_LOAD_FROM_SYSTEM, "Load from system?", "载入系统设置吗？", "載入系統設定嗎？"},
    {IDS_NAILSMITH_FAIL_TO_SAVE, "Fail to save!", "保存失败！", "儲存失敗！"},
    {IDS_NAILSMITH_COL_SUFFIX, "Suffix name", "后缀名", "後綴名"},
    {IDS_NAILSMITH_COL_AROUND, "Around holes", "外围孔", "週邊孔"},
    {IDS_NAILSMITH_BAD_CELL, "Row %d, column \"%s\": \"%s\" is out of range.", "第 %d 行，列 \"%s\"：\"%s\" 超出范围。",
     "第 %d 行，列 \"%s\"：\"%s\" 超出範圍。"},
    {IDS_NAILSMITH_PROBE_DB_CMD, "Probe DB setting", "测试针库设置", "測試針庫設定"},
    {IDS_NAILSMITH_TOOL_NO_BAD, "Tool no. in probe DB is incorrectly set!", "测试针库中的刀具号设置不正确！",
     "測試針庫中的刀具號設定不正確！"},
    {IDS_NAILSMITH_NO_FIXTURE_AROUND, "No fixture around holes.", "没有治具外围孔。", "沒有治具週邊孔。"},
    {IDS_NAILSMITH_UNKNOWN_ERROR, "Unknown Error", "未知错误", "未知錯誤"},
    {IDS_NAILSMITH_DRILL_FILTER, "Drill Files(*.drl)|*.drl|All files (*.*)|*.*||",
     "钻孔文件(*.drl)|*.drl|所有文件 (*.*)|*.*||", "鑽孔檔案(*.drl)|*.drl|所有檔案 (*.*)|*.*||"},
    {IDS_NAILSMITH_COL_DRL_COUNT, "DrlCount", "孔数", "孔數"},
    {IDS_NAILSMITH_ADJUST_AROUND_CMD, "Adjust fixture around holes", "调整治具外围孔", "調整治具週邊孔"},
    {IDS_NAILSMITH_AUTOMATIC, "Automatic", "自动", "自動"},
    {IDS_NAILSMITH_OTHER_COLOR, "Other...", "其它...", "其它..."},
    {IDS_NAILSMITH_FIX_AROUND_NEXT_CMD, "Next fixture around holes", "下一组治具外围孔", "下一組治具週邊孔"},
};

// Builds a row of empty-captioned push buttons with consecutive IDs from nFirstId. Each is 16
// units wide on a pitch of 18, which leaves a gap of 2. With x = 145, as the fixture dialog
// passes, the last one starts at 145 + 5 * 18 = 235 and ends at 251, inside that dialog's width of
// 260.
std::string SmallButtons(int nFirstId, int x, int y) {
  std::string s;
  for (int i = 0; i < 6; ++i)
    s += "  PUSHBUTTON \"\", " + std::to_string(nFirstId + i) + ", " + std::to_string(x + i * 18) + ", " +
         std::to_string(y) + ", 16, 14\n";
  return s;
}

// Filled by position from the braced lists in kProbeDB, so a field moved or inserted here needs
// the same change in all the lists there. The compiler can't notice two swapped texts, as all
// fields have one type.
struct ProbeDBTexts {
  const char* pszCaption;
  const char* pszKind;
  const char* pszThreshold;
  const char* pszMadeIn;
  const char* pszNailType;
  const char* pszLoadDefaults;
  const char* pszSaveDefaults;
  const char* pszTop;
  const char* pszBottom;
  const char* pszOk;
  const char* pszCancel;
};

// Puts the template together as text: a header, one statement per control and a closing END.
// Captions go through Q or Ctl, while the numeric IDs and coordinates are written in place. Unlike
// the other dialogs here it has a sizing frame and a maximize box.
std::string ProbeDBDialog(const ProbeDBTexts& t) {
  std::string s =
      "DIALOG 0, 0, 500, 280\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX\n"
      "CAPTION " +
      Q(t.pszCaption) + "\nBEGIN\n" + Ctl("LTEXT", t.pszKind, "IDC_STATIC, 7, 9, 50, 8") +
      "  COMBOBOX 31810, 60, 7, 90, 80, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
      Ctl("LTEXT", t.pszThreshold, "IDC_STATIC, 160, 9, 125, 8") +
      "  EDITTEXT 31811, 288, 7, 50, 12, ES_AUTOHSCROLL\n" + Ctl("PUSHBUTTON", t.pszMadeIn, "31812, 350, 6, 60, 14") +
      Ctl("PUSHBUTTON", t.pszNailType, "31813, 414, 6, 60, 14") + SmallButtons(IDC_PDB_NEW, 7, 24);
  // The four grids have consecutive IDs and share one rectangle, so they lie on top of each other
  // and only one can usefully be shown at a time. They end at y = 42 + 210 = 252, just above the
  // button row at 259.
  for (int i = 0; i < 4; ++i)
    s += "  CONTROL \"\", " + std::to_string(IDC_PDB_GRID_FIRST + i) +
         ", \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 42, 486, 210\n";
  // The bottom row falls into pairs: buttons within a pair are 4 units apart and the pairs 16
  // apart, as from 61 + 50 = 111 to 127. A wider button means shifting those to its right.
  return s + Ctl("DEFPUSHBUTTON", t.pszOk, "IDOK, 7, 259, 50, 14") +
         Ctl("PUSHBUTTON", t.pszCancel, "IDCANCEL, 61, 259, 50, 14") +
         Ctl("PUSHBUTTON", t.pszLoadDefaults, "31824, 127, 259, 64, 14") +
         Ctl("PUSHBUTTON", t.pszSaveDefaults, "31825, 195, 259, 64, 14") +
         Ctl("PUSHBUTTON", t.pszTop, "31826, 275, 259, 64, 14") +
         Ctl("PUSHBUTTON", t.pszBottom, "31827, 343, 259, 64, 14") + "END\n";
}

// Same positional rule as for ProbeDBTexts: the field order is the order of the lists in kFixture.
struct FixtureTexts {
  const char* pszCaption;
  const char* pszLayers;
  const char* pszShown;
  const char* pszWidth;
  const char* pszHeight;
  const char* pszOk;
  const char* pszCancel;
};

// The small buttons share the top line with the layer label, and the grid below starts at y = 22,
// clear of their lower edge at 5 + 14 = 19. Window class MFCGridCtrl has to be registered before
// the dialog is created, because Windows fails a dialog that has a control of an unknown class.
std::string FixtureDialog(const FixtureTexts& t) {
  return "DIALOG 0, 0, 260, 200\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Q(t.pszCaption) +
         "\nBEGIN\n" + Ctl("LTEXT", t.pszLayers, "IDC_STATIC, 7, 9, 100, 8") + SmallButtons(IDC_FIX_NEW, 145, 5) +
         "  CONTROL \"\", 31830, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 22, 246, 100\n" +
         Ctl("LTEXT", t.pszShown, "IDC_STATIC, 7, 131, 120, 8") +
         "  EDITTEXT 31831, 130, 129, 90, 12, ES_AUTOHSCROLL\n" +
         Ctl("LTEXT", t.pszWidth, "IDC_STATIC, 7, 149, 120, 8") +
         "  EDITTEXT 31832, 130, 147, 60, 12, ES_AUTOHSCROLL\n" +
         Ctl("LTEXT", t.pszHeight, "IDC_STATIC, 7, 165, 120, 8") +
         "  EDITTEXT 31833, 130, 163, 60, 12, ES_AUTOHSCROLL\n" +
         Ctl("DEFPUSHBUTTON", t.pszOk, "IDOK, 149, 181, 50, 14") +
         Ctl("PUSHBUTTON", t.pszCancel, "IDCANCEL, 203, 181, 50, 14") + "END\n";
}

// The label is a static control with an ID of its own, 31840, instead of IDC_STATIC, so that code
// can address it. It also gets the whole area above the buttons, 166 by 134 units, far more than
// the short text given here takes.
std::string MadeInDialog(const char* pszCaption, const char* pszLabel, const char* pszOk, const char* pszCancel) {
  return "DIALOG 0, 0, 180, 170\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Q(pszCaption) +
         "\nBEGIN\n  CONTROL " + Q(pszLabel) + ", 31840, \"Static\", SS_LEFT, 7, 7, 166, 134\n" +
         Ctl("DEFPUSHBUTTON", pszOk, "IDOK, 69, 149, 50, 14") +
         Ctl("PUSHBUTTON", pszCancel, "IDCANCEL, 123, 149, 50, 14") + "END\n";
}

// The Cancel button ends at 93 + 50 = 143, the grid's right edge at 7 + 136, so a change of the
// grid's width should move both buttons along.
std::string NailTypeDialog(const char* pszCaption, const char* pszOk, const char* pszCancel) {
  return "DIALOG 0, 0, 150, 150\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Q(pszCaption) +
         "\nBEGIN\n  CONTROL \"\", 31841, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 7, 136, 118\n" +
         Ctl("DEFPUSHBUTTON", pszOk, "IDOK, 39, 130, 50, 14") +
         Ctl("PUSHBUTTON", pszCancel, "IDCANCEL, 93, 130, 50, 14") + "END\n";
}

// Filled by position from the lists in kAround.
struct AroundTexts {
  const char* pszCaption;
  const char* pszName;
  const char* pszInput;
  const char* pszClear;
  const char* pszList;
  const char* pszColor;
  const char* pszOk;
  const char* pszCancel;
};

// Control 31844 is an empty static drawn as a black rectangle; SS_NOTIFY makes it report mouse
// clicks to the dialog, which a plain static does not. The list allows label editing and one
// selected row, and keeps the selection visible when the focus is elsewhere. Button 31847 has no
// caption in the template. IDs 31843, 31844 and 31846 recur in SpecialDialog, which is allowed
// because a control ID has to be unique only within its dialog.
std::string AroundDialog(const AroundTexts& t) {
  return "DIALOG 0, 0, 320, 210\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Q(t.pszCaption) +
         "\nBEGIN\n" + Ctl("LTEXT", t.pszName, "IDC_STATIC, 7, 9, 30, 8") +
         "  EDITTEXT 31842, 40, 7, 120, 12, ES_AUTOHSCROLL\n" + Ctl("PUSHBUTTON", t.pszInput, "31843, 170, 6, 50, 14") +
         Ctl("PUSHBUTTON", t.pszClear, "31846, 224, 6, 50, 14") +
         "  LTEXT \"\", 31844, 7, 26, 190, 157, SS_BLACKRECT | SS_NOTIFY\n" +
         Ctl("LTEXT", t.pszList, "IDC_STATIC, 205, 26, 108, 8") +
         "  CONTROL \"\", 31845, \"SysListView32\", LVS_REPORT | LVS_EDITLABELS | LVS_SINGLESEL | LVS_SHOWSELALWAYS | "
         "WS_BORDER | WS_TABSTOP, 205, 37, 108, 120\n" +
         Ctl("LTEXT", t.pszColor, "IDC_STATIC, 205, 167, 30, 8") + "  PUSHBUTTON \"\", 31847, 240, 165, 50, 14\n" +
         Ctl("DEFPUSHBUTTON", t.pszOk, "IDOK, 209, 189, 50, 14") +
         Ctl("PUSHBUTTON", t.pszCancel, "IDCANCEL, 263, 189, 50, 14") + "END\n";
}

// Element i must be in the language of kLanguages[i], since ProbeDBResources pairs them by index;
// here that means English, Simplified and then Traditional Chinese. The strings stay at namespace
// scope because the resource entries are made from pointers into their text. They are built during
// static initialization, so ProbeDBResources must not be called from an initializer that may run
// earlier.
const std::string kAround[] = {
    AroundDialog({"Around holes", "Name:", "Input...", "Clear", "Click to change Tool no.:", "Color:", "OK", "Cancel"}),
    AroundDialog({"外围孔", "名称:", "输入...", "清除", "点击修改刀具号:", "颜色:", "确定", "取消"}),
    AroundDialog({"週邊孔", "名稱:", "輸入...", "清除", "點擊修改刀具號:", "顏色:", "確定", "取消"}),
};

// The frame texts stand in the order left, right, top, bottom, and need their own inner braces in
// the lists of kSpecial.
struct SpecialTexts {
  const char* pszCaption;
  const char* pszInput;
  const char* pszClear;
  const char* apszFrame[4];
  const char* pszOk;
  const char* pszCancel;
};

// Reuses the input, clear and black rectangle IDs of AroundDialog, adds four frame fields to the
// right of the rectangle and a grid across the full width below.
std::string SpecialDialog(const SpecialTexts& t) {
  std::string s = "DIALOG 0, 0, 360, 290\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " +
                  Q(t.pszCaption) + "\nBEGIN\n" + Ctl("PUSHBUTTON", t.pszInput, "31843, 7, 7, 50, 14") +
                  Ctl("PUSHBUTTON", t.pszClear, "31846, 61, 7, 50, 14") +
                  "  LTEXT \"\", 31844, 7, 26, 200, 120, SS_BLACKRECT | SS_NOTIFY\n";
  // Text i belongs to the edit field IDC_DRL_FRAME_LEFT + i, so the order of apszFrame and the
  // order of those IDs must agree.
  for (int i = 0; i < 4; ++i) {
    // Labels sit 2 units lower than their edit boxes to line up with the text inside. For i = 3
    // the label is at 28 + 54 = 82 and the box at 80, ending at 92, well above the grid at 152.
    const std::string y = std::to_string(28 + 18 * i);
    s += Ctl("LTEXT", t.apszFrame[i], "IDC_STATIC, 215, " + y + ", 70, 8") + "  EDITTEXT " +
         std::to_string(IDC_DRL_FRAME_LEFT + i) + ", 288, " + std::to_string(26 + 18 * i) +
         ", 65, 12, ES_AUTOHSCROLL\n";
  }
  return s + "  CONTROL \"\", 31838, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 152, 346, 112\n" +
         Ctl("DEFPUSHBUTTON", t.pszOk, "IDOK, 249, 269, 50, 14") +
         Ctl("PUSHBUTTON", t.pszCancel, "IDCANCEL, 303, 269, 50, 14") + "END\n";
}

// Same order of languages as kAround, as the same index selects from both.
const std::string kSpecial[] = {
    SpecialDialog({"Special holes",
                   "Input...",
                   "Clear",
                   {"Frame left:", "Frame right:", "Frame top:", "Frame bottom:"},
                   "OK",
                   "Cancel"}),
    SpecialDialog({"特殊孔", "输入...", "清除", {"边框左:", "边框右:", "边框上:", "边框下:"}, "确定", "取消"}),
    SpecialDialog({"特殊孔", "輸入...", "清除", {"邊框左:", "邊框右:", "邊框上:", "邊框下:"}, "確定", "取消"}),
};

// The English "Made in " ends in a space that the Chinese texts lack; it is part of the button's
// caption.
const std::string kProbeDB[] = {
    ProbeDBDialog({"Probe DB setting", "Probe type:", "Component height threshold:", "Made in ", "Nail type",
                   "Load defaults", "Save defaults", "Top fixture", "Bottom fixture", "OK", "Cancel"}),
    ProbeDBDialog({"测试针库设置", "测试针类型:", "元件高度阈值:", "厂家", "针型", "载入默认", "保存默认", "顶层治具",
                   "底层治具", "确定", "取消"}),
    ProbeDBDialog({"測試針庫設定", "測試針類型:", "元件高度閾值:", "廠家", "針型", "載入預設", "儲存預設", "頂層治具",
                   "底層治具", "確定", "取消"}),
};

const std::string kFixture[] = {
    FixtureDialog(
        {"Fixture setting", "Layers:", "Show layer in probe window:", "Plate width:", "Plate height:", "OK", "Cancel"}),
    FixtureDialog({"治具设置", "层:", "在测试针窗口显示的层:", "板宽:", "板高:", "确定", "取消"}),
    FixtureDialog({"治具設定", "層:", "在測試針視窗顯示的層:", "板寬:", "板高:", "確定", "取消"}),
};

const std::string kMadeIn[] = {
    MadeInDialog("Made in", "Made in:", "OK", "Cancel"),
    MadeInDialog("厂家", "厂家:", "确定", "取消"),
    MadeInDialog("廠家", "廠家:", "確定", "取消"),
};

const std::string kNailType[] = {
    NailTypeDialog("Nail type", "OK", "Cancel"),
    NailTypeDialog("针型", "确定", "取消"),
    NailTypeDialog("針型", "確定", "取消"),
};

// New: a page with a plus; Delete: a cross; Load: an arrow into a tray; Save: a disk.
std::vector<BYTE> NewImage() {
  CGlyph g;
  // The page's right edge stops at row 6, which leaves the lower right corner free for the plus.
  g.Bar(2, 1, 10, 1), g.Bar(2, 1, 2, 13), g.Bar(2, 13, 10, 13), g.Bar(10, 1, 10, 6);
  // The two strokes of the plus cross at column 12, row 10.
  g.Bar(12, 7, 12, 13), g.Bar(9, 10, 15, 10);
  return g.Encode();
}

std::vector<BYTE> DeleteImage() {
  CGlyph g;
  // Every pass draws one row of both strokes, each two pixels wide. Row 2 gets columns 3-4 and
  // 12-13, and row 11 gets the same two pairs with the strokes exchanged; they cross between rows
  // 6 and 7.
  for (int i = 0; i < 10; ++i) g.Bar(3 + i, 2 + i, 4 + i, 2 + i), g.Bar(12 - i, 2 + i, 13 - i, 2 + i);
  return g.Encode();
}

std::vector<BYTE> LoadImage() {
  CGlyph g;
  // The tray is a base two rows high with a side at each end.
  g.Bar(1, 12, 14, 13), g.Bar(1, 9, 1, 13), g.Bar(14, 9, 14, 13);
  // The arrow's shaft stops at row 6 where the head takes over; its tip at row 10 stays clear of
  // the tray's base at row 12.
  g.Bar(7, 1, 8, 6), g.Head(7, 10, 0, 1, 4);
  return g.Encode();
}

std::vector<BYTE> SaveImage() {
  CGlyph g;
  g.Bar(1, 1, 14, 1), g.Bar(1, 1, 1, 13), g.Bar(14, 1, 14, 13), g.Bar(1, 13, 14, 13);
  // A filled block at the top, and below it a box of three sides that the disk's lower edge closes
  // at row 13.
  g.Bar(4, 2, 11, 5), g.Bar(4, 8, 11, 8), g.Bar(4, 8, 4, 12), g.Bar(11, 8, 11, 12);
  return g.Encode();
}

// The images are encoded at the first call and then kept for the rest of the run, because the
// resource entries carry pointers to their bytes. Their order must follow the bitmap IDs that
// start at IDB_NAILSMITH_NEW.
const std::vector<std::vector<BYTE>>& ButtonImages() {
  static const std::vector<std::vector<BYTE>> images = {NewImage(), DeleteImage(), LoadImage(), SaveImage()};
  return images;
}

}  // namespace

// Returns 22 entries: six dialogs in each of three languages, then four bitmaps. A dialog's size
// is the byte length of its text without the terminating zero, so a Chinese character counts for
// several bytes.
std::vector<vx::ResourceEntry> ProbeDBResources() {
  std::vector<vx::ResourceEntry> all;
  // The bound of 3 must match the length of all six template arrays and of kLanguages; a further
  // language means extending each of them.
  for (int i = 0; i < 3; ++i) {
    all.push_back({RT_DIALOG, IDD_PROBE_DB, kLanguages[i], kProbeDB[i].data(), kProbeDB[i].size()});
    all.push_back({RT_DIALOG, IDD_FIXTURE_SETTING, kLanguages[i], kFixture[i].data(), kFixture[i].size()});
    all.push_back({RT_DIALOG, IDD_MADE_IN, kLanguages[i], kMadeIn[i].data(), kMadeIn[i].size()});
    all.push_back({RT_DIALOG, IDD_NAIL_TYPE, kLanguages[i], kNailType[i].data(), kNailType[i].size()});
    all.push_back({RT_DIALOG, IDD_AROUND_DRL, kLanguages[i], kAround[i].data(), kAround[i].size()});
    all.push_back({RT_DIALOG, IDD_SPECIAL_DRL, kLanguages[i], kSpecial[i].data(), kSpecial[i].size()});
  }
  const std::vector<std::vector<BYTE>>& images = ButtonImages();
  // The images hold no text, so one entry each under language 0, the neutral language of Windows,
  // serves every user.
  for (UINT i = 0; i < images.size(); ++i)
    all.push_back({RT_BITMAP, IDB_NAILSMITH_NEW + i, 0, images[i].data(), images[i].size()});
  return all;
}

// The range comes from the array itself, so a row added to the table is picked up without a count
// to update.
std::vector<vx::StringEntry> ProbeDBStrings() {
  return std::vector<vx::StringEntry>(std::begin(kProbeDBStrings), std::end(kProbeDBStrings));
}

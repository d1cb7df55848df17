// The strings, dialog templates and button bitmaps of the probe edit tools, in three languages.
#include <iterator>
#include <string>
#include <vector>

#include "Glyph.h"
#include "NailsmithResource.h"
#include "res/DialogText.h"

namespace {

using nailsmith::CGlyph;

// The columns are ID, English, Simplified and Traditional Chinese. IDS_NAILSMITH_NO_CORRESPONDING
// takes a %s, a %d and a %s, in that order in every language. The nine tips counted from
// IDS_NAILSMITH_MOVE_TIP_FIRST use the same numbering as the button positions and DirectionImage,
// so 0 is left and 5 is the stagger along X in all of them; a reordering has to touch all three.
const vx::StringEntry kProbeEditStrings[] = {
    {IDS_NAILSMITH_CHANGE_PROBE_CMD, "Change probe", "修改测试针", "修改測試針"},
    {IDS_NAILSMITH_FAIL_TO_CHANGE, "Fail to change! Found no corresponding probe.", "修改失败！找不到对应的测试针。",
     "修改失敗！找不到對應的測試針。"},
    {IDS_NAILSMITH_NO_CORRESPONDING, "Found no corresponding probe (%s): Type[%d]-Shape[%s]",
     "找不到对应的测试针 (%s)：类型[%d]-形状[%s]", "找不到對應的測試針 (%s)：類型[%d]-形狀[%s]"},
    {IDS_NAILSMITH_SMALL_SPACING, "Small spacing, continue?", "间距过小，继续吗？", "間距過小，繼續嗎？"},
    {IDS_NAILSMITH_UNPROBED, "unprobed", "未植针", "未植針"},
    {IDS_NAILSMITH_MOVE_PROBE_CMD, "Move probe", "移动测试针", "移動測試針"},
    {IDS_NAILSMITH_MOVE_PROBE_KEYS, "A--left, D--right, W--up, X--down, S--center.",
     "A--左，D--右，W--上，X--下，S--居中。", "A--左，D--右，W--上，X--下，S--居中。"},
    {IDS_NAILSMITH_BAK_SIGN_CMD, "Change special hole's backup sign", "修改特殊孔的备份标记", "修改特殊孔的備份標記"},
    {IDS_NAILSMITH_DELETE_SIGN_CMD, "Change special hole's delete sign", "修改特殊孔的删除标记",
     "修改特殊孔的刪除標記"},
    {IDS_NAILSMITH_DELETE_PROBE_CMD, "Delete probe", "删除测试针", "刪除測試針"},
    {IDS_NAILSMITH_FAIL_TO_MOVE, "Fail to move!", "移动失败！", "移動失敗！"},
    {IDS_NAILSMITH_COL_NAME, "Name", "名称", "名稱"},
    {IDS_NAILSMITH_COL_COUNT, "Count", "数量", "數量"},
    {IDS_NAILSMITH_COL_TYPE, "Type", "类型", "類型"},
    {IDS_NAILSMITH_COL_SHAPE, "Shape", "形状", "形狀"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 0, "Left", "向左", "向左"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 1, "Right", "向右", "向右"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 2, "Up", "向上", "向上"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 3, "Down", "向下", "向下"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 4, "Pad center", "焊盘中心", "焊墊中心"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 5, "Stagger along X", "沿 X 错开", "沿 X 錯開"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 6, "Unstagger along X", "沿 X 取消错开", "沿 X 取消錯開"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 7, "Stagger along Y", "沿 Y 错开", "沿 Y 錯開"},
    {IDS_NAILSMITH_MOVE_TIP_FIRST + 8, "Unstagger along Y", "沿 Y 取消错开", "沿 Y 取消錯開"},
};

// Filled by position from the lists in kChange, so fields and list items must stay in the same
// order.
struct ChangeTexts {
  const char* pszCaption;
  const char* pszCurrent;
  const char* pszChangeTo;
  const char* pszProbe;
  const char* pszShape;
  const char* pszSize;
  const char* pszDifferent;
  const char* pszOk;
  const char* pszCancel;
};

// Only the first radio button carries WS_GROUP, which joins the following two to it so that
// choosing one clears the others; the WS_GROUP on the checkbox ends that group. Radio buttons
// 31061 to 31063 stand beside combo boxes 31064 to 31066 in the same order. The height of 120
// given to the combo boxes includes the dropped-down list, not just the closed box, which is why
// the rows can be 18 units apart.
std::string ChangeDialog(const ChangeTexts& t) {
  return "DIALOG 0, 0, 234, 222\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Q(t.pszCaption) +
         "\nBEGIN\n  LTEXT " + Q(t.pszCurrent) +
         ", IDC_STATIC, 7, 7, 150, 8\n"
         "  CONTROL \"\", 31060, \"SysListView32\", LVS_REPORT | LVS_SHOWSELALWAYS | WS_BORDER | WS_TABSTOP, 7, 18, "
         "220, 90\n  LTEXT " +
         Q(t.pszChangeTo) + ", IDC_STATIC, 7, 114, 150, 8\n  AUTORADIOBUTTON " + Q(t.pszProbe) +
         ", 31061, 14, 128, 52, 10, WS_GROUP | WS_TABSTOP\n"
         "  COMBOBOX 31064, 70, 126, 157, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n  AUTORADIOBUTTON " +
         Q(t.pszShape) +
         ", 31062, 14, 146, 52, 10\n"
         "  COMBOBOX 31065, 70, 144, 157, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n  AUTORADIOBUTTON " +
         Q(t.pszSize) +
         ", 31063, 14, 164, 52, 10\n"
         "  COMBOBOX 31066, 70, 162, 157, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n  AUTOCHECKBOX " +
         Q(t.pszDifferent) + ", 31067, 70, 182, 150, 10, WS_GROUP\n  DEFPUSHBUTTON " + Q(t.pszOk) +
         ", IDOK, 123, 201, 50, 14\n  PUSHBUTTON " + Q(t.pszCancel) + ", IDCANCEL, 177, 201, 50, 14\nEND\n";
}

// The nine buttons on a 3 x 3 grid: the arrows and the centre in a cross, the staggers in the
// corners.
constexpr int kButtonX[] = {12, 62, 37, 37, 37, 12, 62, 12, 62};
// Pairs with kButtonX by index: 0 gives (12, 48), the middle of the left column, 4 gives (37, 48),
// the centre, and 8 gives (62, 68), the lower right corner. Columns are 25 units apart and rows
// 20, so buttons of 22 by 18 leave gaps of 3 and 2.
constexpr int kButtonY[] = {48, 48, 28, 68, 48, 28, 28, 68, 68};

// Places the step field on top and the button grid below it. The lowest row ends at 68 + 18 = 86,
// within the dialog's height of 92.
std::string MoveDialog(const char* pszCaption, const char* pszStep) {
  std::string s = "DIALOG 0, 0, 96, 92\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Q(pszCaption) +
                  "\nBEGIN\n  LTEXT " + Q(pszStep) +
                  ", IDC_STATIC, 7, 9, 30, 8\n  EDITTEXT 31070, 38, 7, 51, 14, ES_AUTOHSCROLL\n";
  // Button i gets the ID IDC_MOVE_FIRST + i and an empty caption, so its meaning rests entirely on
  // the shared numbering of directions.
  for (int i = 0; i < 9; ++i)
    s += "  PUSHBUTTON \"\", " + std::to_string(IDC_MOVE_FIRST + i) + ", " + std::to_string(kButtonX[i]) + ", " +
         std::to_string(kButtonY[i]) + ", 22, 18\n";
  return s + "END\n";
}

// Element i goes with kLanguages[i] in ProbeEditResources. The strings live at namespace scope
// because the entries point into them.
const std::string kChange[] = {
    ChangeDialog({"Change probes", "Current probes:", "Change to:", "Probe:", "Shape:", "Size:", "Different type", "OK",
                  "Cancel"}),
    ChangeDialog({"修改测试针", "当前测试针:", "修改为:", "测试针:", "形状:", "尺寸:", "不同类型", "确定", "取消"}),
    ChangeDialog({"修改測試針", "當前測試針:", "修改為:", "測試針:", "形狀:", "尺寸:", "不同類型", "確定", "取消"}),
};

// Ordered by language like kChange and read with the same index.
const std::string kMove[] = {
    MoveDialog("Move probe", "Step:"),
    MoveDialog("移动测试针", "步长:"),
    MoveDialog("移動測試針", "步長:"),
};

// The images of the nine directions; y grows downward in a bitmap.
std::vector<BYTE> DirectionImage(int nDirection) {
  CGlyph g;
  switch (nDirection) {
    // In the four plain arrows the shaft is three pixels thick and starts at the base of the head:
    // here the tip is at column 1, the head is 5 long and the shaft begins at column 5.
    case 0: g.Head(1, 7, -1, 0, 5), g.Bar(5, 6, 14, 8); break;
    case 1: g.Head(14, 7, 1, 0, 5), g.Bar(1, 6, 10, 8); break;
    case 2: g.Head(7, 1, 0, -1, 5), g.Bar(6, 5, 8, 13); break;
    case 3: g.Head(7, 13, 0, 1, 5), g.Bar(6, 1, 8, 9); break;
    case 4:
      // Draws four stripes of two rows with one row between them, at rows 2-3, 5-6, 8-9 and 11-12.
      for (int y = 2; y <= 11; y += 3) g.Bar(3, y, 12, y + 1);
      break;
    // Two separate lines with the heads pointing away from each other.
    case 5: g.Bar(6, 3, 6, 11), g.Bar(9, 3, 9, 11), g.Head(0, 7, -1, 0, 4), g.Head(15, 7, 1, 0, 4); break;
    // The reverse of case 5: the lines touch at columns 7 and 8, and the heads point inward.
    case 6: g.Bar(7, 3, 7, 11), g.Bar(8, 3, 8, 11), g.Head(5, 7, 1, 0, 4), g.Head(10, 7, -1, 0, 4); break;
    case 7: g.Bar(3, 6, 12, 6), g.Bar(3, 8, 12, 8), g.Head(7, 0, 0, -1, 4), g.Head(7, 14, 0, 1, 4); break;
    // Direction 8, with the lines of case 7 but the heads turned inward. Any number outside 0 to 7
    // would get this image too.
    default: g.Bar(3, 6, 12, 6), g.Bar(3, 8, 12, 8), g.Head(7, 4, 0, 1, 4), g.Head(7, 10, 0, -1, 4); break;
  }
  return g.Encode();
}

const std::vector<std::vector<BYTE>>& DirectionImages() {
  // The lambda runs once, at the first call, and the static vector then keeps the bytes at a fixed
  // place for the entries that point to them.
  static const std::vector<std::vector<BYTE>> images = [] {
    std::vector<std::vector<BYTE>> all;
    for (int i = 0; i < 9; ++i) all.push_back(DirectionImage(i));
    return all;
  }();
  return images;
}

}  // namespace

// Returns six dialog entries, two for each language, and then nine bitmaps under the neutral
// language 0.
std::vector<vx::ResourceEntry> ProbeEditResources() {
  std::vector<vx::ResourceEntry> all;
  for (int i = 0; i < 3; ++i) {
    all.push_back({RT_DIALOG, IDD_CHANGE_PROBES, kLanguages[i], kChange[i].data(), kChange[i].size()});
    all.push_back({RT_DIALOG, IDD_MOVE_PROBE, kLanguages[i], kMove[i].data(), kMove[i].size()});
  }
  const std::vector<std::vector<BYTE>>& images = DirectionImages();
  // Image i is filed as IDB_NAILSMITH_MOVE_FIRST + i, so the bitmap IDs must be consecutive in the
  // order of the directions.
  for (UINT i = 0; i < images.size(); ++i)
    all.push_back({RT_BITMAP, IDB_NAILSMITH_MOVE_FIRST + i, 0, images[i].data(), images[i].size()});
  return all;
}

// Copies the whole table, whose length is taken from the array.
std::vector<vx::StringEntry> ProbeEditStrings() {
  return std::vector<vx::StringEntry>(std::begin(kProbeEditStrings), std::end(kProbeEditStrings));
}

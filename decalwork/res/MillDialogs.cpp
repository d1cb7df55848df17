// The templates of "DIP pin mill", "Create component outline mill" and "Part-mill overlap
// checking" in English, simplified and traditional Chinese.
#include <string>
#include <vector>

#include "res/MillResource.h"
#include "res/TemplateText.h"

namespace {

using namespace decalres;

// The members are filled by position from the brace lists of kDip, so their order here is the
// order of the texts there. Two swapped strings of one array still compile and only show up as
// wrong captions, and a string left out at the end of an array becomes a null pointer.
struct DipTexts {
  const char* pszCaption;
  const char* pszModes[2];
  const char* pszGroups[4];
  const char* pszNames[2];
  const char* pszLengths[6];
  const char* pszCircle;
  const char* pszIgnoreTested;
  const char* pszUnusedHoles;
  const char* pszButtons[2];
};

// A label and its edit in one row of a column that starts at x.
std::string Field(const char* pszLabel, int nId, int x, int y, int cxLabel, int cxEdit) {
  // The label sits 2 units lower than the edit so that its text lines up with the text inside the
  // 14-unit edit, and the edit starts 3 units after the label. Field(.., 14, 64, 70, 60) puts the
  // label at 14, 66 and the edit at 87, 64, ending at x 147.
  return Label(pszLabel, x, y + 2, cxLabel) + Bare("EDITTEXT", nId, x + cxLabel + 3, y, cxEdit, 14, "ES_AUTOHSCROLL");
}

// Builds the template text for one language. The positions are fixed numbers shared by the three
// languages, so a label must be wide enough for its longest translation.
std::string DipDialog(const DipTexts& t) {
  std::string s = Header(330, 236, t.pszCaption);
  // Both radios are written before any other control with WS_GROUP, so they form one group and
  // exclude each other although they are drawn in two different group boxes. A control with
  // WS_GROUP placed between them would let both be checked at once.
  s += Item("AUTORADIOBUTTON", t.pszModes[0], IDC_DECALWORK_DIP_DRILL_MODE, 14, 16, 140, 10, "WS_GROUP | WS_TABSTOP");
  s += Item("AUTORADIOBUTTON", t.pszModes[1], IDC_DECALWORK_DIP_MILL_MODE, 14, 50, 140, 10);
  // Group boxes carry the id -1 because they are only decoration that no code needs to address.
  s += Item("GROUPBOX", t.pszGroups[0], -1, 7, 4, 316, 30);
  s +=
      Item("AUTOCHECKBOX", t.pszUnusedHoles, IDC_DECALWORK_DIP_UNUSED_HOLES, 160, 16, 158, 10, "WS_GROUP | WS_TABSTOP");
  s += Item("GROUPBOX", t.pszGroups[1], -1, 7, 38, 316, 94);
  // The ids run parallel to pszLengths: index i of both arrays describes the same row. A new entry
  // has to go into both at the same index, and the split of the loop below has to follow.
  const int nLengthIds[6] = {IDC_DECALWORK_DIP_INFLATE,   IDC_DECALWORK_DIP_Z,         IDC_DECALWORK_DIP_TOOL,
                             IDC_DECALWORK_DIP_TOOL_SIZE, IDC_DECALWORK_DIP_THICKNESS, IDC_DECALWORK_DIP_DISTANCE};
  for (int i = 0; i < 6; ++i) {
    // Three rows to a column, so i = 1 and i = 4 both land on y = 82. The last row, at 100, ends
    // at 114, just above the check box at 118.
    const int y = 64 + 18 * (i % 3);
    // Indexes 0 to 2 go to the left column, 3 to 5 to the right one. The right labels get 112
    // units to hold the long distance threshold text; their edits then run from 275 to 318, inside
    // the box that ends at 323.
    s += i < 3 ? Field(t.pszLengths[i], nLengthIds[i], 14, y, 70, 60)
               : Field(t.pszLengths[i], nLengthIds[i], 160, y, 112, 43);
  }
  s += Item("AUTOCHECKBOX", t.pszCircle, IDC_DECALWORK_DIP_CIRCLE, 14, 118, 300, 10);
  s += Item("GROUPBOX", t.pszGroups[2], -1, 7, 136, 316, 26);
  s += Item("AUTOCHECKBOX", t.pszIgnoreTested, IDC_DECALWORK_DIP_IGNORE_TESTED, 14, 147, 300, 10);
  s += Item("GROUPBOX", t.pszGroups[3], -1, 7, 166, 316, 46);
  s += Field(t.pszNames[0], IDC_DECALWORK_DIP_TOP_NAME, 14, 176, 110, 150);
  s += Field(t.pszNames[1], IDC_DECALWORK_DIP_BOTTOM_NAME, 14, 194, 110, 150);
  // The first number repeats the width given to Header, the second is the row of the buttons.
  // Change them together with the header when the dialog is resized.
  return s + OkCancel(t.pszButtons, 330, 216);
}

// The entries are English, simplified and traditional Chinese, the same order as in the other
// arrays handed to AddDialog. They are built during static initialization, so another file's
// static initializer must not rely on them being filled yet.
const std::string kDip[3] = {
    DipDialog({"DIP pin mill",
               {"Drill mode", "Mill mode"},
               {"Refer to DIP pin hole", "Refer to DIP pin boundary rectangle", "Option", "Create new layer"},
               {"TOP side layer name:", "BOTTOM side layer name:"},
               {"Inflate:", "z-value:", "Tool no.:", "Tool size:", "Board thickness:", "DIP pin distance threshold:"},
               "only one pin in group of DIP pin: use cirlce",
               "Ignore tested pins",
               "Include connector unused holes",
               {"OK", "Cancel"}}),
    DipDialog({"DIP 引脚铣削",
               {"钻孔模式", "铣削模式"},
               {"参照 DIP 引脚孔", "参照 DIP 引脚边界矩形", "选项", "创建新层"},
               {"顶面层名：", "底面层名："},
               {"扩大：", "Z 值：", "刀具号：", "刀具尺寸：", "板厚：", "DIP 引脚距离阈值："},
               "DIP 引脚组只有一个引脚时：使用圆形",
               "忽略已测试引脚",
               "包括连接器未用孔",
               {"确定", "取消"}}),
    DipDialog({"DIP 接腳銑削",
               {"鑽孔模式", "銑削模式"},
               {"參照 DIP 接腳孔", "參照 DIP 接腳邊界矩形", "選項", "建立新層"},
               {"頂面層名稱：", "底面層名稱："},
               {"擴大：", "Z 值：", "刀具號：", "刀具尺寸：", "板厚：", "DIP 接腳距離閾值："},
               "DIP 接腳組只有一個接腳時：使用圓形",
               "忽略已測試接腳",
               "包含連接器未用孔",
               {"確定", "取消"}}),
};

struct OutlineTexts {
  const char* pszCaption;
  const char* pszSides[2];
  const char* pszName;
  // Parallel to nIds in OutlineDialog: the first four texts go to the left column, the last three
  // to the right.
  const char* pszLengths[7];
  const char* pszZeroHeight;
  const char* pszNotInflate;
  const char* pszButtons[2];
};

std::string OutlineDialog(const OutlineTexts& t) {
  std::string s = Header(322, 196, t.pszCaption);
  s += Item("AUTOCHECKBOX", t.pszSides[0], IDC_DECALWORK_MILL_TOP, 7, 9, 80, 10);
  // The same "Layer name:" text serves the top and the bottom row; only the edit ids differ. The
  // edit at y 7 is 14 high and the check box at y 9 is 10 high, so both are centred on y 14.
  s += Field(t.pszName, IDC_DECALWORK_MILL_TOP_NAME, 90, 7, 60, 153);
  s += Item("AUTOCHECKBOX", t.pszSides[1], IDC_DECALWORK_MILL_BOTTOM, 7, 27, 80, 10);
  s += Field(t.pszName, IDC_DECALWORK_MILL_BOTTOM_NAME, 90, 25, 60, 153);
  const int nIds[7] = {IDC_DECALWORK_MILL_THICKNESS,   IDC_DECALWORK_MILL_TOOL_SIZE, IDC_DECALWORK_MILL_DEPTH_SPACING,
                       IDC_DECALWORK_MILL_PRECISION,   IDC_DECALWORK_MILL_TOOL,      IDC_DECALWORK_MILL_TOP_PRESS,
                       IDC_DECALWORK_MILL_BOTTOM_PRESS};
  for (int i = 0; i < 7; ++i) {
    // Four rows to a column: i = 5 gives 48 + 18 * 1 = 66, beside i = 1. The lowest row ends at
    // 116, above the check box at 124.
    const int y = 48 + 18 * (i % 4);
    // Here the split is at 4, not 3 as in DipDialog, and has to agree with the modulus above;
    // otherwise two fields would share one place.
    s += i < 4 ? Field(t.pszLengths[i], nIds[i], 7, y, 80, 52) : Field(t.pszLengths[i], nIds[i], 147, y, 112, 54);
  }
  s += Item("AUTOCHECKBOX", t.pszZeroHeight, IDC_DECALWORK_MILL_ZERO_HEIGHT, 7, 124, 296, 10);
  s += Item("AUTOCHECKBOX", t.pszNotInflate, IDC_DECALWORK_MILL_NOT_INFLATE, 7, 140, 296, 10);
  return s + OkCancel(t.pszButtons, 322, 175);
}

const std::string kOutline[3] = {
    OutlineDialog({"Create component outline mill",
                   {"Top side", "Bottom side"},
                   "Layer name:",
                   {"Board thickness:", "Tool size:", "Depth spacing",
                    "Z-value precision:", "Tool no.:", "Top press-bar length:", "Bottom press-bar length:"},
                   "Include component that height is zero.",
                   "Not inflate outline",
                   {"OK", "Cancel"}}),
    OutlineDialog({"创建元件外形铣削",
                   {"顶面", "底面"},
                   "层名：",
                   {"板厚：", "刀具尺寸：", "深度间距", "Z 值精度：", "刀具号：", "顶面压棒长度：", "底面压棒长度："},
                   "包括高度为零的元件。",
                   "不扩大外形",
                   {"确定", "取消"}}),
    OutlineDialog({"建立元件外形銑削",
                   {"頂面", "底面"},
                   "層名稱：",
                   {"板厚：", "刀具尺寸：", "深度間距", "Z 值精度：", "刀具號：", "頂面壓棒長度：", "底面壓棒長度："},
                   "包含高度為零的元件。",
                   "不擴大外形",
                   {"確定", "取消"}}),
};

struct OverlapTexts {
  const char* pszCaption;
  const char* pszSides[2];
  const char* pszMillLayer;
  const char* pszZeroHeight;
  const char* pszButtons[2];
};

// Each side is a row of check box, label and layer list, and both rows share the one pszMillLayer
// text.
std::string OverlapDialog(const OverlapTexts& t) {
  std::string s = Header(250, 92, t.pszCaption);
  s += Item("AUTOCHECKBOX", t.pszSides[0], IDC_DECALWORK_OVERLAP_TOP, 7, 9, 60, 10);
  s += Label(t.pszMillLayer, 70, 9, 50);
  // For a drop-down list the height of 120 is that of the opened list, not of the closed box, so
  // it may reach past the next row and the dialog's bottom edge.
  s += Bare("COMBOBOX", IDC_DECALWORK_OVERLAP_TOP_LAYER, 123, 7, 120, 120, kDropList);
  s += Item("AUTOCHECKBOX", t.pszSides[1], IDC_DECALWORK_OVERLAP_BOTTOM, 7, 29, 60, 10);
  s += Label(t.pszMillLayer, 70, 29, 50);
  s += Bare("COMBOBOX", IDC_DECALWORK_OVERLAP_BOTTOM_LAYER, 123, 27, 120, 120, kDropList);
  s += Item("AUTOCHECKBOX", t.pszZeroHeight, IDC_DECALWORK_OVERLAP_ZERO_HEIGHT, 7, 51, 236, 10);
  return s + OkCancel(t.pszButtons, 250, 71);
}

const std::string kOverlap[3] = {
    OverlapDialog({"Part-mill overlap checking",
                   {"Top:", "Bottom:"},
                   "Mill-layer:",
                   "Include component that height is zero.",
                   {"OK", "Cancel"}}),
    OverlapDialog({"元件-铣削重叠检查", {"顶面：", "底面："}, "铣削层：", "包括高度为零的元件。", {"确定", "取消"}}),
    OverlapDialog({"元件-銑削重疊檢查", {"頂面：", "底面："}, "銑削層：", "包含高度為零的元件。", {"確定", "取消"}}),
};

}  // namespace

// Makes one AddDialog call for each dialog, passing its id with the array of its three language
// versions. A template that gets no call here does not reach the caller.
std::vector<vx::ResourceEntry> MillDialogResources() {
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_DIP_PIN_MILL, kDip);
  AddDialog(&entries, IDD_DECALWORK_OUTLINE_MILL, kOutline);
  AddDialog(&entries, IDD_DECALWORK_PART_MILL_OVERLAP, kOverlap);
  return entries;
}

// The templates of the find sheet's pages, of the display settings and net information sheets'
// pages, of "Delete Jumper Line" and of "Character scan", in English, simplified and traditional
// Chinese, and the find pages' icons.
#include <base/Language.h>
#include <base/PromptRequests.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "DialogEntries.h"
#include "FixturedeskResource.h"

namespace {

struct Words {
  // The lookup key, compared exactly; the builders below pass the same spelling.
  const char* pszEnglish;
  const char* pszSimplified;
  const char* pszTraditional;
};

// A trailing colon makes a different key: "Map-Line" titles a group while "Map-Line:" labels a
// field, and "Probe" and "Probe:" are likewise separate entries. Texts used in several places,
// such as "From", "To" or "Backup TP:", need just one entry. A new caption in a builder needs its
// entry here to appear in Chinese.
constexpr Words kWords[] = {
    {"Find component/pin", "查找元件/脚", "查找元件/腳"},
    {"By name", "按名称", "按名稱"},
    {"By outline", "按外形", "按外形"},
    {"By BOM value", "按 BOM 值", "按 BOM 值"},
    {"By d-code of pin", "按元件脚 D 码", "按元件腳 D 碼"},
    {"By class", "按类别", "按類別"},
    {"By net", "按网络", "按網路"},
    {"By pin count", "按脚数", "按腳數"},
    {"By nail", "按针号", "按針號"},
    {"From", "从", "從"},
    {"To", "到", "到"},
    {"Find Net", "查找网络", "查找網路"},
    {"By Net name", "按网络名", "按網路名"},
    {"By part count on net", "按网络上的元件数", "按網路上的元件數"},
    {"By test point count on net", "按网络上的测试点数", "按網路上的測試點數"},
    {"Find Probe/PAD", "查找探针/焊盘", "查找探針/焊墊"},
    {"Find Object:", "查找对象:", "查找對象:"},
    {"PAD", "焊盘", "焊墊"},
    {"Probe", "探针", "探針"},
    {"Nail", "针", "針"},
    {"By nails", "按针号", "按針號"},
    {"By below", "按以下条件", "按以下條件"},
    {"By PAD size", "按焊盘大小", "按焊墊大小"},
    {"Test point's type:", "测试点类型:", "測試點類型:"},
    {"Probe:", "探针:", "探針:"},
    {"Size", "大小", "大小"},
    {"Probe name", "探针名", "探針名"},
    {"D-code:", "D 码:", "D 碼:"},
    {"Net:", "网络:", "網路:"},
    {"Color", "颜色", "顏色"},
    {"Normal", "一般", "一般"},
    {"Background:", "背景:", "背景:"},
    {"High-Light:", "高亮:", "高亮:"},
    {"Test Point", "测试点", "測試點"},
    {"First TP[100]:", "主测点[100]:", "主測點[100]:"},
    {"First TP[75]:", "主测点[75]:", "主測點[75]:"},
    {"First TP[50]:", "主测点[50]:", "主測點[50]:"},
    {"First TP[35]:", "主测点[35]:", "主測點[35]:"},
    {"Second TP:", "次测点:", "次測點:"},
    {"Assistant TP:", "辅测点:", "輔測點:"},
    {"Backup TP:", "备用点:", "備用點:"},
    {"Component", "元件", "元件"},
    {"Inner:", "内部:", "內部:"},
    {"Frame:", "边框:", "邊框:"},
    {"Name:", "名称:", "名稱:"},
    {"Map-Line", "布线", "佈線"},
    {"Region Frame:", "区域边框:", "區域邊框:"},
    {"Test-Line:", "测试线:", "測試線:"},
    {"EC-Line:", "EC 线:", "EC 線:"},
    {"Press-Line:", "压棒线:", "壓棒線:"},
    {"Trans-Line:", "转接线:", "轉接線:"},
    {"SW-Line:", "开关线:", "開關線:"},
    {"Text:", "文字:", "文字:"},
    {"Assist TP Text:", "辅测点文字:", "輔測點文字:"},
    {"Text Line:", "文字线:", "文字線:"},
    {"Assist TP Line:", "辅测点线:", "輔測點線:"},
    {"Second TP Line:", "次测点线:", "次測點線:"},
    {"Line Width", "线宽", "線寬"},
    {"Map-Line:", "布线:", "佈線:"},
    {"Text-Line:", "文字线:", "文字線:"},
    {"Nail Shape:", "针形状:", "針形狀:"},
    {"Cursor snap", "光标捕捉", "游標捕捉"},
    {"Press check region", "压棒检查区域", "壓棒檢查區域"},
    {"Grid step:", "网格步距:", "網格步距:"},
    {"Bakup TP '+' sign size:", "备用点 '+' 标记大小:", "備用點 '+' 標記大小:"},
    {"Color print", "彩色打印", "彩色列印"},
    {"Single key for select(not use 'Ctrl' key)", "单键选择(不使用 'Ctrl' 键)", "單鍵選擇(不使用 'Ctrl' 鍵)"},
    {"Font name:", "字体名:", "字型名:"},
    {"Query for map Line orient", "询问布线方向", "詢問佈線方向"},
    {"NC pin add to untestable net:", "空脚加入不可测网络:", "空腳加入不可測網路:"},
    {"TP via: TP on both side.", "测试过孔: 两面都有测试点。", "測試過孔: 兩面都有測試點。"},
    {"Section Color", "分段颜色", "分段顏色"},
    {"Text Diff color Per section", "每段文字不同颜色", "每段文字不同顏色"},
    {"Section Length:", "分段长度:", "分段長度:"},
    {"Special net", "特殊网络", "特殊網路"},
    {"GND net", "地网络", "地網路"},
    {"VCC/POWER net", "电源网络", "電源網路"},
    {"Net Name Editor", "网络名编辑", "網路名編輯"},
    {"Sort:", "排序:", "排序:"},
    {"Net No.", "网络号", "網路號"},
    {"Component Count", "元件数", "元件數"},
    {"Delete Jumper Line", "删除跳线连线", "刪除跳線連線"},
    {"Jumper:", "跳线:", "跳線:"},
    {"Character scan", "字符扫描", "字元掃描"},
    {"Input", "输入", "輸入"},
    {"Character:", "字符:", "字元:"},
    {"Angle:", "角度:", "角度:"},
    {"OK", "确定", "確定"},
    {"Cancel", "取消", "取消"},
};

// Returns a pointer into the table or the argument itself, never a copy, so a result that falls
// through lives no longer than the caller's string. English skips the search.
const char* Say(int nLanguage, const char* pszEnglish) {
  if (nLanguage == 0) return pszEnglish;
  // Entries are tried in order and the first match wins; 1 picks the simplified text and any other
  // language that gets this far the traditional one.
  for (const Words& w : kWords)
    if (std::strcmp(w.pszEnglish, pszEnglish) == 0) return nLanguage == 1 ? w.pszSimplified : w.pszTraditional;
  // Builders rely on this fallback for texts that are alike in every language, such as "-", ">>",
  // "<<" and the empty caption, and for the section labels, which arrive already translated.
  return pszEnglish;
}

// Puts a text in quotes for the resource script, where a quote inside a string is written twice:
// a"b becomes "a""b". An empty text gives a bare pair of quotes.
std::string Quoted(const char* psz) {
  std::string s = "\"";
  for (; *psz != '\0'; ++psz) s += *psz == '"' ? std::string("\"\"") : std::string(1, *psz);
  return s + "\"";
}

// Pages are child windows that a sheet embeds, so they have no frame or system menu of their own;
// in a Win32 property sheet the caption serves as the tab's title.
constexpr const char* kPageStyle = "WS_CHILD | WS_CAPTION";
constexpr const char* kModalStyle = "DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU";
constexpr const char* kDropList = "CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP";
// Unlike kDropList, this also lets the user type a text that is not in the list; the net name
// boxes use it.
constexpr const char* kDropDown = "CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP";
// WS_GROUP opens a radio group that runs until the next control with WS_GROUP, and checking one
// button clears the others in it. The first button of each set therefore gets this style, and a
// following set needs it again to stay independent.
constexpr const char* kFirstRadio = "WS_GROUP | WS_TABSTOP";

/// One template in one language, control by control.
class CSheetTemplate {
public:
  // Writes the header at once and leaves the block open. The calls that follow append controls in
  // tab order, and End or OkCancel must come last to close it.
  CSheetTemplate(int nLanguage, int cx, int cy, const char* pszCaption, const char* pszStyle) : m_nLanguage(nLanguage) {
    m_s = "DIALOG 0, 0, " + std::to_string(cx) + ", " + std::to_string(cy) + "\nSTYLE " + pszStyle + "\nCAPTION " +
          Quoted(Say(nLanguage, pszCaption)) + "\nFONT 8, \"MS Shell Dlg\"\nBEGIN\n";
  }
  // The common writer behind the helpers below, apart from Control. It appends one statement,
  // translating the caption, and returns the object so that calls can be chained.
  CSheetTemplate& Item(const char* pszKind, const char* pszText, int nId, int x, int y, int cx, int cy,
                       const char* pszStyle = nullptr) {
    m_s += std::string("  ") + pszKind;
    // Null and "" differ: null omits the field, as edit fields and lists require, while "" writes
    // an empty caption, as the colour buttons need because their statement has a text field.
    if (pszText != nullptr) m_s += " " + Quoted(Say(m_nLanguage, pszText)) + ",";
    // A negative id marks a control that code does not address; it is written as IDC_STATIC, so
    // many of them can share a dialog.
    m_s += " " + (nId < 0 ? std::string("IDC_STATIC") : std::to_string(nId)) + ", " + std::to_string(x) + ", " +
           std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy);
    if (pszStyle != nullptr) m_s += std::string(", ") + pszStyle;
    m_s += "\n";
    return *this;
  }
  // A label is 8 units high and an Edit 12, so a label placed 2 units lower than its field is
  // centred on it, as with "From" at 126 beside the field at 124.
  CSheetTemplate& Text(const char* pszText, int x, int y, int cx) { return Item("LTEXT", pszText, -1, x, y, cx, 8); }
  CSheetTemplate& Group(const char* pszText, int x, int y, int cx, int cy) {
    return Item("GROUPBOX", pszText, -1, x, y, cx, cy);
  }
  // The style is meant for the first button of a set, which passes kFirstRadio; the others leave
  // it null and join the group already open.
  CSheetTemplate& Radio(const char* pszText, int nId, int x, int y, int cx, const char* pszStyle = nullptr) {
    return Item("AUTORADIOBUTTON", pszText, nId, x, y, cx, 10, pszStyle);
  }
  CSheetTemplate& Check(const char* pszText, int nId, int x, int y, int cx, const char* pszStyle = nullptr) {
    return Item("AUTOCHECKBOX", pszText, nId, x, y, cx, 10, pszStyle);
  }
  // A given style replaces the default instead of adding to it, so callers asking for ES_NUMBER
  // have to repeat WS_TABSTOP, or the field drops out of the tab order.
  CSheetTemplate& Edit(int nId, int x, int y, int cx, const char* pszStyle = "ES_AUTOHSCROLL | WS_TABSTOP") {
    return Item("EDITTEXT", nullptr, nId, x, y, cx, 12, pszStyle);
  }
  // The 120 units include the dropped list; the closed box takes its height from the font. This is
  // why combo boxes can sit 19 units apart without colliding.
  CSheetTemplate& Combo(int nId, int x, int y, int cx, const char* pszStyle = kDropList) {
    return Item("COMBOBOX", nullptr, nId, x, y, cx, 120, pszStyle);
  }
  CSheetTemplate& Button(const char* pszText, int nId, int x, int y, int cx = 50, int cy = 14) {
    return Item("PUSHBUTTON", pszText, nId, x, y, cx, cy);
  }
  // The CONTROL statement orders its fields differently, with class and style before the position,
  // so it cannot go through Item. The caption is always empty and the style is required.
  CSheetTemplate& Control(const char* pszClass, int nId, const char* pszStyle, int x, int y, int cx, int cy) {
    m_s += "  CONTROL \"\", " + std::to_string(nId) + ", \"" + pszClass + "\", " + pszStyle + ", " + std::to_string(x) +
           ", " + std::to_string(y) + ", " + std::to_string(cx) + ", " + std::to_string(cy) + "\n";
    return *this;
  }
  // Adds the two buttons and closes the template, so it replaces End. Together they are 105 units
  // wide: with x = 68 Cancel ends at 68 + 55 + 50 = 173, leaving 7 units in a dialog 180 wide.
  std::string OkCancel(int x, int y) {
    Item("DEFPUSHBUTTON", "OK", IDOK, x, y, 50, 14);
    Item("PUSHBUTTON", "Cancel", IDCANCEL, x + 55, y, 50, 14);
    return End();
  }
  // Returns a closed copy and leaves m_s open; controls added afterwards do not reach the string
  // already returned.
  std::string End() { return m_s + "END\n"; }

private:
  int m_nLanguage;
  // The script so far, without its END.
  std::string m_s;
};

// Eight search methods on the left, each with its input on the same row to the right. Radio
// buttons stand at 12 + 19 * i and the inputs at 10 + 19 * i, so moving a row means changing both
// sides.
std::string FindPart(int n) {
  CSheetTemplate t(n, 270, 170, "Find component/pin", kPageStyle);
  const char* methods[] = {"By name",  "By outline", "By BOM value", "By d-code of pin",
                           "By class", "By net",     "By pin count", "By nail"};
  const int ids[] = {IDC_FIND_BY_NAME,  IDC_FIND_BY_OUTLINE, IDC_FIND_BY_BOM,       IDC_FIND_BY_DCODE,
                     IDC_FIND_BY_CLASS, IDC_FIND_BY_NET,     IDC_FIND_BY_PIN_COUNT, IDC_FIND_BY_NAIL};
  // The two arrays run in parallel, and the 8 must match their lengths. The buttons are written in
  // one run so that the group is not broken; just the first carries WS_GROUP.
  for (int i = 0; i < 8; ++i) t.Radio(methods[i], ids[i], 10, 12 + 19 * i, 90, i == 0 ? kFirstRadio : nullptr);
  // WS_GROUP here ends the radio group begun by "By name". This box shares the first row with the
  // name field, ending at 150 where the field starts at 155.
  t.Combo(IDC_FIND_MOUNT, 105, 10, 45, "CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP");
  t.Edit(IDC_FIND_NAME, 155, 10, 105);
  t.Combo(IDC_FIND_OUTLINE, 105, 29, 155);
  t.Edit(IDC_FIND_BOM, 105, 48, 155);
  t.Combo(IDC_FIND_DCODE, 105, 67, 155);
  t.Combo(IDC_FIND_CLASS, 105, 86, 155);
  t.Combo(IDC_FIND_NET, 105, 105, 155, kDropDown);
  t.Text("From", 105, 126, 25).Edit(IDC_FIND_PIN_FROM, 130, 124, 45, "ES_NUMBER | WS_TABSTOP");
  t.Text("To", 185, 126, 20).Edit(IDC_FIND_PIN_TO, 205, 124, 55, "ES_NUMBER | WS_TABSTOP");
  // The same id is used on the net page; that works because each page is a dialog of its own.
  t.Edit(IDC_FIND_NAIL, 105, 143, 70, "ES_NUMBER | WS_TABSTOP");
  return t.End();
}

// The four radio buttons come first as one group, and the inputs follow. The two count methods
// have their From and To fields on a row of their own below the button, hence the wider steps from
// 60 to 98.
std::string FindNet(int n) {
  CSheetTemplate t(n, 270, 170, "Find Net", kPageStyle);
  t.Radio("By Net name", IDC_FIND_NET_BY_NAME, 10, 12, 120, kFirstRadio);
  t.Radio("By nail", IDC_FIND_NET_BY_NAIL, 10, 36, 120);
  t.Radio("By part count on net", IDC_FIND_NET_BY_PARTS, 10, 60, 120);
  t.Radio("By test point count on net", IDC_FIND_NET_BY_TPS, 10, 98, 120);
  // Carries WS_GROUP for the same reason as the first box of FindPart: it closes the radio group.
  t.Combo(IDC_FIND_NET_NAME, 135, 10, 125, "CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_GROUP | WS_TABSTOP");
  t.Edit(IDC_FIND_NAIL, 135, 34, 70, "ES_NUMBER | WS_TABSTOP");
  t.Text("From", 20, 78, 25).Edit(IDC_FIND_PARTS_FROM, 45, 76, 50);
  t.Text("To", 105, 78, 20).Edit(IDC_FIND_PARTS_TO, 125, 76, 50);
  t.Text("From", 20, 116, 25).Edit(IDC_FIND_TPS_FROM, 45, 114, 50);
  t.Text("To", 105, 116, 20).Edit(IDC_FIND_TPS_TO, 125, 114, 50);
  return t.End();
}

// Holds three independent radio groups: the object to find, by nails or by conditions, and the
// probe by size or by name. Each begins with kFirstRadio; without it a choice in one set would
// clear the choice in another. The page is 20 units taller than the other find pages, since its
// last check box ends at 188.
std::string FindProbe(int n) {
  CSheetTemplate t(n, 270, 190, "Find Probe/PAD", kPageStyle);
  t.Group("Find Object:", 7, 4, 256, 26);
  t.Radio("PAD", IDC_FIND_OBJ_PAD, 15, 15, 60, kFirstRadio);
  t.Radio("Probe", IDC_FIND_OBJ_PROBE, 90, 15, 60);
  t.Radio("Nail", IDC_FIND_OBJ_NAIL, 165, 15, 60);
  t.Radio("By nails", IDC_FIND_BY_NAILS, 10, 38, 60, kFirstRadio);
  t.Radio("By below", IDC_FIND_BY_BELOW, 10, 58, 60);
  // WS_GROUP closes the "By nails" and "By below" pair, so the check boxes that follow are outside
  // it.
  t.Edit(IDC_FIND_NAIL_LIST, 75, 36, 188, "ES_AUTOHSCROLL | WS_GROUP | WS_TABSTOP");
  t.Check("By PAD size", IDC_FIND_USE_SIZE, 20, 76, 90);
  // The dash has no entry in kWords and is written as it is in all languages.
  t.Edit(IDC_FIND_SIZE_MIN, 115, 74, 60).Text("-", 180, 76, 8).Edit(IDC_FIND_SIZE_MAX, 190, 74, 60);
  t.Check("Test point's type:", IDC_FIND_USE_KIND, 20, 94, 90);
  t.Combo(IDC_FIND_KIND, 115, 92, 80);
  t.Check("Probe:", IDC_FIND_USE_PROBE, 20, 112, 90);
  // Opens a new group nested under the "Probe:" check box; the size box below closes it again.
  t.Radio("Size", IDC_FIND_PROBE_BY_SIZE, 30, 128, 50, kFirstRadio);
  t.Radio("Probe name", IDC_FIND_PROBE_BY_NAME, 30, 146, 70);
  t.Combo(IDC_FIND_SIZE_CLASS, 115, 126, 50, "CBS_DROPDOWNLIST | WS_VSCROLL | WS_GROUP | WS_TABSTOP");
  t.Combo(IDC_FIND_PROBE_NAME, 115, 144, 140);
  t.Check("D-code:", IDC_FIND_USE_DCODE, 20, 162, 90);
  t.Combo(IDC_FIND_DCODE, 115, 160, 140);
  t.Check("Net:", IDC_FIND_USE_NET, 20, 178, 90);
  t.Combo(IDC_FIND_NET, 115, 176, 140, kDropDown);
  return t.End();
}

// One colour button with its label. Rows are counted down the whole column, across the group
// frames, starting at 0.
struct ColorRow {
  const char* pszLabel;
  int nId;
  int nColumn;
  int nRow;
};

std::string ColorSetting(int n) {
  CSheetTemplate t(n, 330, 250, "Color", kPageStyle);
  // The left column's rows in three groups, the right column's in one.
  t.Group("Normal", 5, 3, 155, 46).Group("Test Point", 5, 52, 155, 128).Group("Component", 5, 183, 155, 62);
  t.Group("Map-Line", 165, 3, 160, 210);
  // The ids do not follow the order on screen, so they are listed one by one instead of being
  // computed. Some of them, such as 3031, are also returned by SectionColorId, which does no harm
  // as those buttons are on another page.
  const ColorRow rows[] = {
      {"Background:", 3017, 0, 0},     {"High-Light:", 3018, 0, 1},      {"First TP[100]:", 3019, 0, 2},
      {"First TP[75]:", 3036, 0, 3},   {"First TP[50]:", 3039, 0, 4},    {"First TP[35]:", 3040, 0, 5},
      {"Second TP:", 3020, 0, 6},      {"Assistant TP:", 3021, 0, 7},    {"Backup TP:", 3022, 0, 8},
      {"Inner:", 3023, 0, 9},          {"Frame:", 3024, 0, 10},          {"Name:", 3025, 0, 11},
      {"Region Frame:", 3026, 1, 0},   {"Test-Line:", 3035, 1, 1},       {"EC-Line:", 10359, 1, 2},
      {"Press-Line:", 3037, 1, 3},     {"Trans-Line:", 3029, 1, 4},      {"SW-Line:", 3038, 1, 5},
      {"Text:", 3030, 1, 6},           {"Assist TP Text:", 3031, 1, 7},  {"Text Line:", 3032, 1, 8},
      {"Assist TP Line:", 3033, 1, 9}, {"Second TP Line:", 3041, 1, 10}, {"Backup TP:", 3034, 1, 11},
  };
  for (const ColorRow& r : rows) {
    const int x = r.nColumn == 0 ? 12 : 172;
    // The left column crosses two frame borders, and each adds 18 units before the rows of the
    // next group. Row 2 lands at 14 + 32 + 18 = 64 in the frame that starts at 52, and row 9 at 14
    // + 144 + 36 = 194 in the one that starts at 183. Moving a row to another group means changing
    // these limits and the frames together.
    const int nGroupGap = r.nRow >= 9 ? 2 : (r.nRow >= 2 ? 1 : 0);
    const int y = r.nColumn == 0 ? 14 + 16 * r.nRow + 18 * nGroupGap : 14 + 16 * r.nRow;
    // The label is 3 units lower than its button of height 13, which centres its 8 units closely
    // enough.
    t.Text(r.pszLabel, x, y + 3, 80).Button("", r.nId, x + 85, y, 55, 13);
  }
  return t.End();
}

// General display settings: line widths and grid steps in frames at the top, the remaining options
// in full-width rows 16 to 18 units apart below them.
std::string NormalSetting(int n) {
  CSheetTemplate t(n, 330, 215, "Normal", kPageStyle);
  t.Group("Line Width", 5, 3, 155, 80);
  const char* widths[] = {"Map-Line:", "Text-Line:", "Nail Shape:", "Frame:"};
  // The field ids are counted up from IDC_LINE_WIDTH_MAP, so the four width ids must be
  // consecutive and in the order of the labels: "Frame:" gets IDC_LINE_WIDTH_MAP + 3.
  for (int i = 0; i < 4; ++i) t.Text(widths[i], 12, 18 + 16 * i, 70).Edit(IDC_LINE_WIDTH_MAP + i, 85, 16 + 16 * i, 65);
  t.Group("Cursor snap", 165, 3, 160, 30).Text("Grid step:", 172, 17, 70).Edit(IDC_GRID_STEP, 245, 15, 70);
  t.Group("Press check region", 165, 36, 160, 30)
      .Text("Grid step:", 172, 50, 70)
      .Edit(IDC_PRESS_GRID_STEP, 245, 48, 70);
  t.Text("Bakup TP '+' sign size:", 12, 92, 120).Edit(IDC_BACKUP_SIGN_SIZE, 135, 90, 60);
  t.Check("Color print", IDC_COLOR_PRINT, 12, 110, 150);
  t.Check("Single key for select(not use 'Ctrl' key)", IDC_SINGLE_KEY, 12, 126, 250);
  t.Text("Font name:", 12, 144, 60)
      .Combo(IDC_FONT_NAME, 75, 142, 150, "CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP");
  t.Check("Query for map Line orient", IDC_MAP_LINE_ORIENT, 12, 162, 200);
  t.Text("NC pin add to untestable net:", 12, 180, 120).Combo(IDC_NC_PIN, 135, 178, 150);
  t.Check("TP via: TP on both side.", IDC_TP_VIA, 12, 198, 200);
  return t.End();
}

// Twenty sections in two columns of ten, each with a label, a colour button and a length field.
// The ids come from SectionColorId and from IDC_SECTION_FIRST_LENGTH, both taking the section
// counted from 0.
std::string SectionColor(int n) {
  CSheetTemplate t(n, 330, 215, "Section Color", kPageStyle);
  t.Check("Text Diff color Per section", IDC_SECTION_PER_COLOR, 7, 5, 150);
  t.Check("Section Length:", IDC_SECTION_EQUAL, 170, 5, 80).Edit(IDC_SECTION_LENGTH, 255, 3, 60);
  // Translated here and not through kWords, because the number is joined to it and the finished
  // label would match no entry. The Chinese word is written alike in simplified and traditional,
  // so one text serves both.
  const char* pszSection = n == 0 ? "Section" : "分段";
  for (int i = 0; i < 20; ++i) {
    // Section 13, for example, goes to the right column at x = 170 and y = 22 + 19 * 3 = 79. The
    // last row starts at 193 and its button ends at 206, within the page's 215.
    const int x = i < 10 ? 7 : 170;
    const int y = 22 + 19 * (i % 10);
    CString sLabel;
    // Labels count from 1 while the ids count from 0, so "Section 1:" belongs to index 0.
    sLabel.Format("%s %d:", pszSection, i + 1);
    // Text copies the label into the template at once, so sLabel may go out of scope at the end of
    // the round.
    t.Text(sLabel.GetString(), x, y + 3, 45).Button("", SectionColorId(i), x + 48, y, 50, 13);
    // Needs twenty consecutive ids from IDC_SECTION_FIRST_LENGTH onwards.
    t.Edit(IDC_SECTION_FIRST_LENGTH + i, x + 103, y, 50);
  }
  return t.End();
}

// Two equal halves, one for each kind of net, drawn by the same loop. Only title, ids and left
// edge differ; everything else is an offset from x, so the halves cannot drift apart. The frames
// cover 5 to 163 and 167 to 325 of the 330 units.
std::string SpecialNet(int n) {
  CSheetTemplate t(n, 330, 215, "Special net", kPageStyle);
  const struct {
    const char* pszTitle;
    int nCombo, nAdd, nRemove, nList, x;
  } sides[] = {{"GND net", IDC_GND_COMBO, IDC_GND_ADD, IDC_GND_REMOVE, IDC_GND_LIST, 5},
               {"VCC/POWER net", IDC_VCC_COMBO, IDC_VCC_ADD, IDC_VCC_REMOVE, IDC_VCC_LIST, 167}};
  for (const auto& side : sides) {
    t.Group(side.pszTitle, side.x, 3, 158, 209);
    t.Combo(side.nCombo, side.x + 7, 16, 100, kDropDown);
    t.Button(">>", side.nAdd, side.x + 112, 15, 38, 14).Button("<<", side.nRemove, side.x + 112, 33, 38, 14);
    // LBS_NOTIFY makes the list box tell the page about selections and double clicks.
    t.Item("LISTBOX", nullptr, side.nList, side.x + 7, 52, 144, 155,
           "LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP");
  }
  return t.End();
}

std::string NetName(int n) {
  CSheetTemplate t(n, 330, 215, "Net Name Editor", kPageStyle);
  t.Text("Sort:", 7, 7, 30);
  t.Radio("Net No.", IDC_SORT_BY_NUMBER, 40, 6, 70, kFirstRadio)
      .Radio("Component Count", IDC_SORT_BY_COUNT, 115, 6, 100);
  // A control of a window class of its own: under Win32 the class must be registered before the
  // page is created, otherwise creating the dialog fails.
  t.Control("MFCGridCtrl", IDC_NET_NAME_GRID, "WS_BORDER | WS_TABSTOP", 7, 22, 316, 188);
  return t.End();
}

// A modal dialog of its own rather than a page of a sheet, hence kModalStyle and the OkCancel
// ending.
std::string DisjoinJumper(int n) {
  CSheetTemplate t(n, 180, 190, "Delete Jumper Line", kModalStyle);
  t.Text("Jumper:", 7, 7, 100);
  // The list is sorted by text, so code that ties data to an entry cannot count on the order of
  // adding.
  t.Item("LISTBOX", nullptr, IDC_JUMPER_LIST, 7, 18, 166, 145,
         "LBS_SORT | LBS_HASSTRINGS | WS_VSCROLL | WS_BORDER | WS_TABSTOP");
  return t.OkCancel(68, 170);
}

// Also modal; the buttons start at 58, so that Cancel ends at 163 and leaves 7 of the 170 units.
std::string CharScan(int n) {
  CSheetTemplate t(n, 170, 80, "Character scan", kModalStyle);
  t.Group("Input", 7, 4, 156, 50);
  t.Text("Character:", 15, 19, 55).Edit(IDC_SCAN_CHARACTER, 75, 17, 80);
  t.Text("Angle:", 15, 37, 55).Combo(IDC_SCAN_ANGLE, 75, 35, 80);
  return t.OkCancel(58, 60);
}

constexpr int kIcon = 48;
// Fills each pixel that no shape covers. Red and blue are equal, so the value reads the same in
// either byte order.
constexpr DWORD kMagenta = 0x00FF00FFu;

/// The three page icons side by side: a component, a net, a probe over its pad.
std::vector<BYTE> PageIcons() {
  // One strip of 144 by 48 pixels, row by row from the top, so a row holds a line of each of the
  // three icons.
  std::vector<DWORD> bits(3 * kIcon * kIcon, kMagenta);
  // Sets a pixel in the icon's own coordinates. The range check keeps a shape from spilling into
  // its neighbour, since x = 48 of one icon would be x = 0 of the next. Icon 1 at x = 5, y = 2 has
  // index 2 * 144 + 48 + 5 = 341.
  auto put = [&](int nIcon, int x, int y, DWORD c) {
    if (x >= 0 && x < kIcon && y >= 0 && y < kIcon) bits[static_cast<size_t>(y * 3 * kIcon + nIcon * kIcon + x)] = c;
  };
  for (int y = 0; y < kIcon; ++y)
    for (int x = 0; x < kIcon; ++x) {
      const bool bBody = x >= 12 && x < 36 && y >= 8 && y < 40;
      // Gives four legs, at rows 10-12, 18-20, 26-28 and 34-36. The bars run across the whole
      // width, but the body is tested first and covers the middle, leaving 6 pixels on either
      // side.
      const bool bLeg = (x >= 6 && x < 42) && (y % 8 >= 2 && y % 8 < 5) && y >= 10 && y < 38;
      if (bBody)
        put(0, x, y, 0x00303030u);
      else if (bLeg)
        put(0, x, y, 0x00C0C0C0u);
      const int dx = x - 24, dy = y - 24;
      // Three discs, each with a squared distance below 25 from its centre: (8, 8), (40, 12) and
      // (14, 40).
      const bool bDot = (x - 8) * (x - 8) + (y - 8) * (y - 8) < 25 || (x - 40) * (x - 40) + (y - 12) * (y - 12) < 25 ||
                        (x - 14) * (x - 14) + (y - 40) * (y - 40) < 25;
      // Both traces start at the first disc, and the integer divisions give the slope that leads
      // to the others: at x = 40 the first is at 8 + 32 / 8 = 12, at y = 40 the second is at 8 +
      // 32 / 5 = 14. Moving a disc means changing the matching divisor. The discs are tested first
      // and so lie on top.
      const bool bTrace = (std::abs(y - 8 - (x - 8) / 8) < 2 && x >= 8 && x <= 40) ||
                          (std::abs(x - 8 - (y - 8) / 5) < 2 && y >= 8 && y <= 40);
      if (bDot)
        put(1, x, y, 0x00D0A000u);
      else if (bTrace)
        put(1, x, y, 0x0000A000u);
      // The tip covers rows 4 to 33 and the pad rows 36 to 41, which leaves two rows of background
      // between them.
      const bool bTip = std::abs(dx) < 4 && y >= 4 && y < 34;
      const bool bPad = dy >= 12 && dy < 18 && std::abs(dx) < 16;
      if (bTip)
        put(2, x, y, 0x00C02020u);
      else if (bPad)
        put(2, x, y, 0x00D0A000u);
    }
  // CreateBitmap copies the pixels, so the bitmap does not depend on bits afterwards. At 32 bits
  // per pixel the rows need no padding.
  HBITMAP hBitmap = ::CreateBitmap(3 * kIcon, kIcon, 1, 32, bits.data());
  std::vector<BYTE> data;
  // The encoder works from the handle, so the bitmap may be deleted only after this call.
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

}  // namespace

// Maps a section counted from 0 to the id of its colour button: section 0 has its own constant,
// and sections 1 to 19 get 3031 to 3049. It is outside the unnamed namespace, so other files can
// find the same buttons. The argument is not checked.
int SectionColorId(int nSection) {
  return nSection == 0 ? IDC_SECTION_FIRST_COLOR : 3030 + nSection;
}

std::span<const vx::ResourceEntry> SheetDialogResources() {
  // The size has to grow with the list: too many rows do not compile, but too few would leave
  // empty makers at the end.
  static const std::array<DIALOG_MAKER, 10> dialogs = {{{IDD_FIND_PART, FindPart},
                                                        {IDD_FIND_NET, FindNet},
                                                        {IDD_FIND_PROBE, FindProbe},
                                                        {IDD_COLOR_SETTING, ColorSetting},
                                                        {IDD_NORMAL_SETTING, NormalSetting},
                                                        {IDD_SECTION_COLOR, SectionColor},
                                                        {IDD_SPECIAL_NET, SpecialNet},
                                                        {IDD_NET_NAME, NetName},
                                                        {IDD_DISJOIN_JUMPER, DisjoinJumper},
                                                        {IDD_CHAR_SCAN, CharScan}}};
  static const std::vector<std::string> texts = MakeDialogTexts(dialogs);
  // Static because the entry below keeps a bare pointer to these bytes and their size; they must
  // outlive the entries and stay unchanged.
  static const std::vector<BYTE> icons = PageIcons();
  static const std::vector<vx::ResourceEntry> entries = [] {
    std::vector<vx::ResourceEntry> all;
    AppendDialogEntries(dialogs, texts, all);
    // Added once, after the dialogs: the strip holds no text and so needs no version for each
    // language.
    all.push_back({RT_BITMAP, IDB_FIND_PAGES, 0, icons.data(), icons.size()});
    return all;
  }();
  // A view of the static vector, built on the first call and valid from then on.
  return entries;
}

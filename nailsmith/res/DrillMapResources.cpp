// The strings and dialog templates of the map style and probes-to-drills dialogs, in three
// languages.
#include <iterator>
#include <string>
#include <vector>

#include "NailsmithResource.h"
#include "res/DialogText.h"

namespace {

// Supplies the strings and the templates of two dialogs to the library's resource module. Each
// string row is an id followed by the English, Simplified and Traditional Chinese text; the %d
// conversions must agree in number and order across the three, since the caller's arguments do not
// depend on the language. The templates are put together from label structs during static
// initialisation, and DrillMapResources makes its entries from their data pointers, so it has to
// be called after that.
const vx::StringEntry kDrillMapStrings[] = {
    {IDS_NAILSMITH_CHECK_PROBE, "Check Probe...", "检查测试针...", "檢查測試針..."},
    {IDS_NAILSMITH_PROBE_LINE, "   Probe%d", "   测试针%d", "   測試針%d"},
    {IDS_NAILSMITH_SIDES_NOT_PROBED, "Top side %d not probed, bottom side %d not probed.",
     "顶面 %d 个未指定针型，底面 %d 个未指定针型。", "頂面 %d 個未指定針型，底面 %d 個未指定針型。"},
    {IDS_NAILSMITH_MISSING_TOOLS, "Tool sizes missing from the NC tool table: %d", "NC 刀具表中缺少的刀具尺寸：%d",
     "NC 刀具表中缺少的刀具尺寸：%d"},
};

struct MapStyleTexts {
  const char* pszCaption;
  const char* pszShape;
  const char* pszColor;
  const char* pszOk;
  const char* pszCancel;
};

// The list ends at 7 + 190 = 197 and the column beside it starts at 205, so a label there has 88
// units before the right margin. Button 33403 has an empty text in each language, which is why the
// struct has no label for it.
std::string MapStyleDialog(const MapStyleTexts& t) {
  return "DIALOG 0, 0, 300, 170\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " + Q(t.pszCaption) +
         "\nBEGIN\n"
         "  CONTROL \"\", 33401, \"SysListView32\", LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | WS_BORDER | "
         "WS_TABSTOP, 7, 7, 190, 156\n" +
         Ctl("LTEXT", t.pszShape, "IDC_STATIC, 205, 9, 88, 8") +
         "  COMBOBOX 33402, 205, 20, 88, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         Ctl("LTEXT", t.pszColor, "IDC_STATIC, 205, 42, 88, 8") + "  PUSHBUTTON \"\", 33403, 205, 53, 50, 14\n" +
         Ctl("DEFPUSHBUTTON", t.pszOk, "IDOK, 243, 131, 50, 14") +
         Ctl("PUSHBUTTON", t.pszCancel, "IDCANCEL, 243, 149, 50, 14") + "END\n";
}

const std::string kMapStyle[] = {
    MapStyleDialog({"Change shape/color by size", "Shape:", "Color:", "OK", "Cancel"}),
    MapStyleDialog({"按尺寸修改形状/颜色", "形状:", "颜色:", "确定", "取消"}),
    MapStyleDialog({"按尺寸修改形狀/顏色", "形狀:", "顏色:", "確定", "取消"}),
};

struct DrillTexts {
  const char* pszCaption;
  const char* pszTop;
  const char* pszBottom;
  // Indexed together with ids, ys and xs in DrillDialog: element 5, "Tool no. same as table",
  // becomes check box 33418 at x 130, y 132. Moving a text means moving the other three values
  // too.
  const char* apszChecks[8];
  const char* pszSmallTool;
  const char* pszToolTable;
  const char* pszOk;
  const char* pszCancel;
};

// Writes the check box in the general CONTROL form, with the class and style spelled out; the
// height is fixed at 10.
std::string Check(int nId, const char* pszText, int x, int y, int cx) {
  return Ctl("CONTROL", pszText,
             std::to_string(nId) + ", \"Button\", BS_AUTOCHECKBOX | WS_TABSTOP, " + std::to_string(x) + ", " +
                 std::to_string(y) + ", " + std::to_string(cx) + ", 10");
}

// The order of the lines is also the tab order: both lists, the eight check boxes, the edit boxes,
// then the buttons.
std::string DrillDialog(const DrillTexts& t) {
  std::string s = "DIALOG 0, 0, 330, 250\nSTYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\nCAPTION " +
                  Q(t.pszCaption) + "\nBEGIN\n" + Ctl("LTEXT", t.pszTop, "IDC_STATIC, 7, 7, 100, 8") +
                  "  LISTBOX 33411, 7, 18, 100, 90, LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | "
                  "WS_BORDER | WS_TABSTOP\n" +
                  Ctl("LTEXT", t.pszBottom, "IDC_STATIC, 7, 114, 100, 8") +
                  "  LISTBOX 33412, 7, 125, 100, 90, LBS_HASSTRINGS | LBS_NOTIFY | WS_VSCROLL | "
                  "WS_BORDER | WS_TABSTOP\n";
  // Combine backup tools, Output around holes, Combine tools, Tool that size bigger than, Refer to
  // tool table, Tool no. same as table, Put backup to other layer, SMD and DIP probes apart.
  const int ids[8] = {33413, 33414, 33415, 33416, 33417, 33418, 33419, 33420};
  const int ys[8] = {18, 36, 50, 72, 118, 132, 154, 172};
  // The boxes at 130 are indented by 10 against those at 120.
  const int xs[8] = {130, 120, 130, 120, 120, 130, 120, 120};
  // Box 3 is narrower because edit box 33421 stands on its row at x 245: 120 + 120 = 240 stops
  // short of it, while 120 + 190 = 310 would run beneath it.
  for (int i = 0; i < 8; ++i) s += Check(ids[i], t.apszChecks[i], xs[i], ys[i], i == 3 ? 120 : 190);
  return s + "  EDITTEXT 33421, 245, 71, 60, 12, ES_AUTOHSCROLL\n" +
         Ctl("LTEXT", t.pszSmallTool, "IDC_STATIC, 130, 90, 110, 8") +
         "  EDITTEXT 33422, 245, 88, 60, 12, ES_AUTOHSCROLL\n" +
         Ctl("PUSHBUTTON", t.pszToolTable, "33423, 245, 116, 60, 14") +
         Ctl("DEFPUSHBUTTON", t.pszOk, "IDOK, 211, 229, 50, 14") +
         Ctl("PUSHBUTTON", t.pszCancel, "IDCANCEL, 273, 229, 50, 14") + "END\n";
}

// One element per language, in the order of langs in DrillMapResources. The inner braces fill the
// eight check box texts; a text missing there would leave a null pointer, which Q cannot take.
const std::string kDrill[] = {
    DrillDialog({"Probes -> drills",
                 "Top side layers:",
                 "Bottom side layers:",
                 {"Combine backup tools", "Output around holes", "Combine tools", "Tool that size bigger than",
                  "Refer to tool table", "Tool no. same as table", "Put backup to other layer",
                  "SMD and DIP probe's tool be different"},
                 "use small tool that size:",
                 "Tool Table",
                 "OK",
                 "Cancel"}),
    DrillDialog({"测试针 -> 钻孔",
                 "顶面层:",
                 "底面层:",
                 {"合并备份刀具", "输出外围孔", "合并刀具", "刀具尺寸大于", "参考刀具表", "刀具号与刀具表相同",
                  "备份针放到其它层", "SMD 与 DIP 针刀具不同"},
                 "使用小刀具尺寸:",
                 "刀具表",
                 "确定",
                 "取消"}),
    DrillDialog({"測試針 -> 鑽孔",
                 "頂面層:",
                 "底面層:",
                 {"合併備份刀具", "輸出週邊孔", "合併刀具", "刀具尺寸大於", "參考刀具表", "刀具號與刀具表相同",
                  "備份針放到其它層", "SMD 與 DIP 針刀具不同"},
                 "使用小刀具尺寸:",
                 "刀具表",
                 "確定",
                 "取消"}),
};

}  // namespace

std::vector<vx::ResourceEntry> DrillMapResources() {
  const LANGID langs[] = {vx::kLangEnglish, vx::kLangSimplifiedChinese, vx::kLangTraditionalChinese};
  std::vector<vx::ResourceEntry> all;
  // One index picks the language and both texts, so langs, kMapStyle and kDrill must keep the same
  // order. The result has six entries, two for each language.
  for (int i = 0; i < 3; ++i) {
    all.push_back({RT_DIALOG, IDD_MAP_SHAPE_COLOR, langs[i], kMapStyle[i].data(), kMapStyle[i].size()});
    all.push_back({RT_DIALOG, IDD_CREATE_DRL_FROM_PROBE, langs[i], kDrill[i].data(), kDrill[i].size()});
  }
  return all;
}

std::vector<vx::StringEntry> DrillMapStrings() {
  return std::vector<vx::StringEntry>(std::begin(kDrillMapStrings), std::end(kDrillMapStrings));
}

// The templates of the package database dialogs in English, simplified and traditional Chinese:
// "Package database", "Confirm package replace" and "Refer to package database".
#include <string>
#include <vector>

#include "res/DecalworkResource.h"
#include "res/TemplateText.h"

namespace {

using namespace decalres;

// One set of texts for the whole dialog, read by both DatabaseColumn and BoardColumn. The members
// run in the order of the brace lists in kDatabase, where a shifted entry still compiles and
// mislabels the controls after it.
struct DatabaseTexts {
  const char* pszCaption;
  const char* pszDbName;
  const char* pszType;
  const char* pszMillInflate;
  const char* pszHeight;
  const char* pszReference;
  const char* pszSaveToSys;
  const char* pszLoadFromSys;
  const char* pszNewDatabase;
  const char* pszOutline;
  const char* pszNotInDatabase;
  const char* pszGoToPart;
  const char* pszComponent;
  const char* pszPackageName;
  const char* pszAdd;
  const char* pszAddAll;
  const char* pszButtons[2];
};

// A picture button in the row at y 20; the callers space them 24 units apart. The picture is not
// part of the template and has to be set at run time; PackageButtonBitmap draws one for a given
// bitmap id.
std::string IconButton(int nId, int x) {
  return Item("PUSHBUTTON", "", nId, x, 20, 22, 16, "BS_BITMAP");
}

// The left column: the list with its icon buttons, the selected package's properties and the
// system buttons.
std::string DatabaseColumn(const DatabaseTexts& t) {
  // Returns only control lines, without header or END, so the result is usable only between the
  // two parts that DatabaseDialog adds. The column keeps to x 7 to 167.
  std::string s = Label(t.pszDbName, 7, 9, 45);
  // The "0" is a starting value; the text has an id of its own so that the count can be updated.
  s += Item("LTEXT", "0", IDC_DECALWORK_PKG_COUNT, 55, 9, 60, 10);
  s += IconButton(IDC_DECALWORK_PKG_LOAD, 7);
  s += IconButton(IDC_DECALWORK_PKG_SAVE, 31);
  s += IconButton(IDC_DECALWORK_PKG_DELETE, 55);
  s += IconButton(IDC_DECALWORK_PKG_ROTATE, 79);
  // Sorted by text, so the position of an entry can change when another one is added; do not keep
  // an index across changes. LBS_NOTIFY lets the dialog follow the selection.
  s += Bare("LISTBOX", IDC_DECALWORK_PKG_LIST, 7, 40, 160, 100, "LBS_SORT | LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP");
  s += Label(t.pszType, 7, 148, 80);
  s += Bare("COMBOBOX", IDC_DECALWORK_PKG_TYPE, 89, 146, 78, 100, kDropList);
  s += Label(t.pszMillInflate, 7, 166, 80);
  s += Bare("EDITTEXT", IDC_DECALWORK_PKG_MILL_INFLATE, 89, 164, 78, 14, "ES_AUTOHSCROLL");
  s += Label(t.pszHeight, 7, 184, 80);
  s += Bare("EDITTEXT", IDC_DECALWORK_PKG_HEIGHT, 89, 182, 78, 14, "ES_AUTOHSCROLL");
  // The check box and the X and Y edits below it are not linked by the template: the edits are
  // enabled from the start.
  s += Item("AUTOCHECKBOX", t.pszReference, IDC_DECALWORK_PKG_REF_SET, 7, 201, 160, 10);
  s += Label("X:", 7, 216, 10);
  s += Bare("EDITTEXT", IDC_DECALWORK_PKG_REF_X, 18, 214, 64, 14, "ES_AUTOHSCROLL");
  s += Label("Y:", 89, 216, 10);
  s += Bare("EDITTEXT", IDC_DECALWORK_PKG_REF_Y, 101, 214, 66, 14, "ES_AUTOHSCROLL");
  // Two buttons of 79 units with a gap of 2 fill the width of the list above, 7 to 167.
  s += Item("PUSHBUTTON", t.pszSaveToSys, IDC_DECALWORK_PKG_SAVE_TO_SYS, 7, 234, 79, 14);
  s += Item("PUSHBUTTON", t.pszLoadFromSys, IDC_DECALWORK_PKG_LOAD_FROM_SYS, 88, 234, 79, 14);
  s += Item("PUSHBUTTON", t.pszNewDatabase, IDC_DECALWORK_PKG_NEW_DB, 7, 250, 79, 14);
  // The closing buttons stand at the bottom of the left column, so they are written here and not
  // by OkCancel. As the default button has IDOK, Enter pressed in one of the edits also arrives as
  // IDOK; a handler that wants Enter to mean something else has to check the focus.
  s += Item("DEFPUSHBUTTON", t.pszButtons[0], IDOK, 7, 271, 52, 14);
  s += Item("PUSHBUTTON", t.pszButtons[1], IDCANCEL, 61, 271, 52, 14);
  return s;
}

// The right side: the board's outlines and components, "Add", the measuring status and the
// preview.
std::string BoardColumn(const DatabaseTexts& t) {
  // Starts at x 175, 8 units right of the other column, and reaches to 433. Like DatabaseColumn it
  // returns bare control lines.
  std::string s = Label(t.pszOutline, 175, 9, 70);
  s += Bare("COMBOBOX", IDC_DECALWORK_PKG_OUTLINES, 248, 7, 122, 200, kSortedDropList);
  s += Item("LTEXT", "0", IDC_DECALWORK_PKG_OUTLINE_COUNT, 375, 9, 58, 10);
  s += Item("AUTOCHECKBOX", t.pszNotInDatabase, IDC_DECALWORK_PKG_NOT_IN_DB, 175, 24, 125, 10);
  s += Item("AUTOCHECKBOX", t.pszGoToPart, IDC_DECALWORK_PKG_GO_TO_PART, 305, 24, 128, 10);
  s += Label(t.pszComponent, 175, 40, 70);
  s += Bare("COMBOBOX", IDC_DECALWORK_PKG_PARTS, 248, 38, 122, 200, kSortedDropList);
  s += Label(t.pszPackageName, 175, 58, 70);
  s += Bare("EDITTEXT", IDC_DECALWORK_PKG_NAME, 248, 56, 102, 14, "ES_AUTOHSCROLL");
  s += Item("PUSHBUTTON", t.pszAdd, IDC_DECALWORK_PKG_ADD, 354, 56, 38, 14);
  s += Item("PUSHBUTTON", t.pszAddAll, IDC_DECALWORK_PKG_ADD_ALL, 395, 56, 38, 14);
  // A multi-line edit serves as the status area so that long text can be scrolled and copied. Line
  // breaks in such a control have to be "\r\n"; a lone "\n" does not start a new line.
  s += Bare("EDITTEXT", IDC_DECALWORK_PKG_STATUS, 175, 74, 258, 22, "ES_MULTILINE | ES_READONLY | WS_VSCROLL");
  // SS_NOTIFY lets the preview take part in mouse handling. It ends at y 283, near the lower edge
  // of the closing buttons at 285.
  s += "  CONTROL \"\", " + std::to_string(IDC_DECALWORK_PKG_PREVIEW) + ", \"Static\", SS_BLACKFRAME | SS_NOTIFY, " +
       Rect(175, 100, 258, 183) + "\n";
  return s;
}

// Joins the frame and the two columns into one template.
std::string DatabaseDialog(const DatabaseTexts& t) {
  // A sizing frame and a maximize box, as in the outline editor; the positions in the two columns
  // hold for the initial size of 440 by 290.
  std::string s =
      "DIALOG 0, 0, 440, 290\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MAXIMIZEBOX\n"
      "CAPTION " +
      Quoted(t.pszCaption) + "\nBEGIN\n";
  // The left column comes first, so the Tab key passes through all of it, including OK and Cancel,
  // before it reaches the board's controls.
  return s + DatabaseColumn(t) + BoardColumn(t) + "END\n";
}

// English, simplified and traditional Chinese, in the order that the arrays of this program's
// other dialogs use.
const std::string kDatabase[3] = {
    DatabaseDialog({"Package database",
                    "DB Name:",
                    "Package type:",
                    "Mill inflate:",
                    "Component height:",
                    "Sw-probe reference",
                    "Save to sys",
                    "Load from sys",
                    "New database",
                    "Exist outline:",
                    "Not in Database only",
                    "Go to the component",
                    "Exist component:",
                    "Package name:",
                    "Add",
                    "Add all",
                    {"OK", "Cancel"}}),
    DatabaseDialog({"封装数据库",
                    "库名：",
                    "封装类型：",
                    "铣外扩：",
                    "元件高度：",
                    "开关探针参考",
                    "存入系统",
                    "从系统加载",
                    "新建数据库",
                    "已有外形：",
                    "只显示库中没有的",
                    "定位到元件",
                    "已有元件：",
                    "封装名：",
                    "添加",
                    "全部添加",
                    {"确定", "取消"}}),
    DatabaseDialog({"封裝資料庫",
                    "庫名：",
                    "封裝類型：",
                    "銑外擴：",
                    "元件高度：",
                    "開關探針參考",
                    "存入系統",
                    "從系統載入",
                    "新建資料庫",
                    "已有外形：",
                    "只顯示庫中沒有的",
                    "定位到元件",
                    "已有元件：",
                    "封裝名稱：",
                    "新增",
                    "全部新增",
                    {"確定", "取消"}}),
};

struct ReplaceTexts {
  const char* pszCaption;
  const char* pszYes;
  const char* pszYesToAll;
  const char* pszNo;
  const char* pszCancel;
};

// A question with four answers, which is why it does not use OkCancel and writes its own button
// row and END line.
std::string ReplaceDialog(const ReplaceTexts& t) {
  std::string s = Header(260, 64, t.pszCaption);
  // Left empty because the question is filled in at run time. A left-aligned static wraps its
  // text, and 30 units leave room for about three lines.
  s += Item("LTEXT", "", IDC_DECALWORK_REPLACE_TEXT, 7, 7, 246, 30);
  // Four distinct ids tell the answers apart: IDOK, yes to all, no and IDCANCEL. Escape and the
  // close box also give IDCANCEL, so they count as Cancel and not as No. The buttons start at 43,
  // 97, 151 and 205, and the last is 48 wide to end at the margin, 253.
  s += Item("DEFPUSHBUTTON", t.pszYes, IDOK, 43, 43, 50, 14);
  s += Item("PUSHBUTTON", t.pszYesToAll, IDC_DECALWORK_REPLACE_YES_ALL, 97, 43, 50, 14);
  s += Item("PUSHBUTTON", t.pszNo, IDC_DECALWORK_REPLACE_NO, 151, 43, 50, 14);
  s += Item("PUSHBUTTON", t.pszCancel, IDCANCEL, 205, 43, 48, 14);
  return s + "END\n";
}

const std::string kReplace[3] = {
    ReplaceDialog({"Confirm package replace", "Yes", "Yes to all", "No", "Cancel"}),
    ReplaceDialog({"确认替换封装", "是", "全部是", "否", "取消"}),
    ReplaceDialog({"確認取代封裝", "是", "全部是", "否", "取消"}),
};

struct ReferTexts {
  const char* pszCaption;
  const char* pszTake;
  const char* pszOutline;
  const char* pszHeight;
  const char* pszMillInflate;
  const char* pszProbePos;
  const char* pszByName;
  const char* pszRename;
  const char* pszButtons[2];
};

// Four check boxes in the frame choose what to take and can be combined freely, including none at
// all. The two below the frame concern the names.
std::string ReferDialog(const ReferTexts& t) {
  std::string s = Header(210, 138, t.pszCaption);
  s += Item("GROUPBOX", t.pszTake, -1, 7, 4, 196, 72);
  s += Item("AUTOCHECKBOX", t.pszOutline, IDC_DECALWORK_REFER_OUTLINE, 15, 17, 180, 10);
  s += Item("AUTOCHECKBOX", t.pszHeight, IDC_DECALWORK_REFER_HEIGHT, 15, 31, 180, 10);
  s += Item("AUTOCHECKBOX", t.pszMillInflate, IDC_DECALWORK_REFER_INFLATE, 15, 45, 180, 10);
  s += Item("AUTOCHECKBOX", t.pszProbePos, IDC_DECALWORK_REFER_PROBE_POS, 15, 59, 180, 10);
  s += Item("AUTOCHECKBOX", t.pszByName, IDC_DECALWORK_REFER_BY_NAME, 7, 84, 196, 10);
  // The indent of 10 units shows this option as belonging to the one above. That is only visual:
  // the template does not disable it when the other is unticked.
  s += Item("AUTOCHECKBOX", t.pszRename, IDC_DECALWORK_REFER_RENAME, 17, 98, 186, 10);
  return s + OkCancel(t.pszButtons, 210, 117);
}

const std::string kRefer[3] = {
    ReferDialog({"Refer to package database",
                 "Take from the package",
                 "outline",
                 "height",
                 "mill inflate",
                 "Switch-probe reference position",
                 "Refer by name ( commended )",
                 "outline name",
                 {"OK", "Cancel"}}),
    ReferDialog({"参照封装数据库",
                 "从封装取用",
                 "外形",
                 "高度",
                 "铣外扩",
                 "开关探针参考位置",
                 "按名称参照（推荐）",
                 "外形名",
                 {"确定", "取消"}}),
    ReferDialog({"參照封裝資料庫",
                 "從封裝取用",
                 "外形",
                 "高度",
                 "銑外擴",
                 "開關探針參考位置",
                 "依名稱參照（推薦）",
                 "外形名稱",
                 {"確定", "取消"}}),
};

}  // namespace

// Collects the three dialogs into a list returned by value. The string arrays behind it are filled
// during static initialization, so call this only after that has finished.
std::vector<vx::ResourceEntry> PackageDialogResources() {
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_PACKAGE_DB, kDatabase);
  AddDialog(&entries, IDD_DECALWORK_PACKAGE_REPLACE, kReplace);
  AddDialog(&entries, IDD_DECALWORK_REFER_PACKAGE, kRefer);
  return entries;
}

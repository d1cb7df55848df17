// The templates of the add-probe tool's dialogs and of the probe kind and connected component
// choices, each in three languages.
#include "NailsmithResource.h"

#include <string>

#include "res/DialogText.h"

namespace {

// Builds seven dialog templates as resource script text and returns them as resource entries,
// three per dialog. Each builder joins Head, its own control lines and, except in AddDialog,
// OkCancel. The labels are filled into the arrays below in the order English, Simplified Chinese,
// Traditional Chinese, which is the order of kLanguages, and AddThree pairs the two by index. The
// arrays are built during static initialisation and the entries are made from their data pointers,
// so AddProbeDialogResources has to be called after that.
std::string Head(const char* pszSize, const char* pszStyle, const char* pszCaption) {
  return std::string("DIALOG 0, 0, ") + pszSize + "\nSTYLE " + pszStyle + "\nCAPTION " + Q(pszCaption) + "\nBEGIN\n";
}

// Shared by the dialogs that end with OK and Cancel; AddDialog passes its own styles, without
// DS_MODALFRAME.
constexpr char kModal[] = "DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU";

// x and y place the OK button; Cancel starts 54 units further right, 50 for the width of OK and 4
// for the gap. KindDialog is 200 wide and passes 89, so Cancel ends at 89 + 54 + 50 = 193, 7 short
// of the edge. The text closes with END, so this must be the last piece of a template.
std::string OkCancel(int x, int y, const char* pszOk, const char* pszCancel) {
  return "  DEFPUSHBUTTON " + Q(pszOk) + ", IDOK, " + std::to_string(x) + ", " + std::to_string(y) +
         ", 50, 14\n  PUSHBUTTON " + Q(pszCancel) + ", IDCANCEL, " + std::to_string(x + 54) + ", " + std::to_string(y) +
         ", 50, 14\nEND\n";
}

// Filled by position from the lists in kKind. The fields are all const char*, so two swapped texts
// still compile and just label the wrong controls.
struct KindTexts {
  const char* pszText;
  const char* pszSmd;
  const char* pszHole;
  const char* pszGuide;
  const char* pszAssist;
  const char* pszOk;
  const char* pszCancel;
};

// Four radio buttons stand 16 units apart, each with a read-only box 2 units higher on its row:
// 12130 goes with 12134, 12133 with 12137. WS_GROUP on 12130 opens the radio group and WS_GROUP on
// 12134 ends it; without the first the buttons would not form a group of their own.
std::string KindDialog(const KindTexts& t) {
  return Head("200, 120", kModal, "???") + "  LTEXT " + Q(t.pszText) +
         ", IDC_STATIC, 7, 7, 186, 18\n"
         "  AUTORADIOBUTTON " +
         Q(t.pszSmd) + ", 12130, 14, 30, 100, 10, WS_GROUP | WS_TABSTOP\n  AUTORADIOBUTTON " + Q(t.pszHole) +
         ", 12131, 14, 46, 100, 10\n  AUTORADIOBUTTON " + Q(t.pszGuide) +
         ", 12132, 14, 62, 100, 10\n  AUTORADIOBUTTON " + Q(t.pszAssist) +
         ", 12133, 14, 78, 100, 10\n"
         "  EDITTEXT 12134, 120, 28, 60, 13, ES_READONLY | WS_GROUP\n"
         "  EDITTEXT 12135, 120, 44, 60, 13, ES_READONLY\n"
         "  EDITTEXT 12136, 120, 60, 60, 13, ES_READONLY\n"
         "  EDITTEXT 12137, 120, 76, 60, 13, ES_READONLY\n" +
         OkCancel(89, 99, t.pszOk, t.pszCancel);
}

// ES_AUTOHSCROLL lets a name grow past the 150 units of the box; without it typing would stop at
// the right edge.
std::string ConnectDialog(const char* pszCaption, const char* pszGroup, const char* pszOk, const char* pszCancel) {
  return Head("180, 70", kModal, pszCaption) + "  GROUPBOX " + Q(pszGroup) +
         ", IDC_STATIC, 7, 7, 166, 34\n  EDITTEXT 12138, 15, 20, 150, 14, ES_AUTOHSCROLL\n" +
         OkCancel(65, 49, pszOk, pszCancel);
}

// The fields run in the order of the control ids, not in the order the template writes them:
// pszProbe labels combo box 12140, pszInUnit is 12141, and so on up to pszByDrill, 12149.
struct AddTexts {
  const char* pszCaption;
  const char* pszProbe;
  const char* pszInUnit;
  const char* pszBoth;
  const char* pszMatrixCheck;
  const char* pszBackup;
  const char* pszRefresh;
  const char* pszMatrix;
  const char* pszByPart;
  const char* pszSetting;
  const char* pszByDrill;
};

// Has no OK or Cancel, so it writes END itself in place of OkCancel. The height of 120 given to
// combo box 12140 includes its drop-down list; a height near that of the closed box would leave
// the list no room.
std::string AddDialog(const AddTexts& t) {
  return Head("230, 104", "WS_POPUP | WS_CAPTION | WS_SYSMENU", t.pszCaption) + "  LTEXT " + Q(t.pszProbe) +
         ", IDC_STATIC, 7, 9, 30, 8\n"
         "  COMBOBOX 12140, 40, 7, 126, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n"
         "  PUSHBUTTON " +
         Q(t.pszRefresh) + ", 12145, 172, 6, 51, 14\n  AUTOCHECKBOX " + Q(t.pszInUnit) +
         ", 12141, 7, 28, 70, 10\n  AUTOCHECKBOX " + Q(t.pszBoth) + ", 12142, 80, 28, 86, 10\n  AUTOCHECKBOX " +
         Q(t.pszMatrixCheck) + ", 12143, 7, 44, 70, 10\n  PUSHBUTTON " + Q(t.pszMatrix) +
         ", 12146, 80, 42, 51, 14\n  AUTOCHECKBOX " + Q(t.pszBackup) + ", 12144, 7, 60, 70, 10\n  PUSHBUTTON " +
         Q(t.pszSetting) + ", 12148, 172, 42, 51, 14\n  PUSHBUTTON " + Q(t.pszByPart) +
         ", 12147, 7, 80, 105, 14\n  PUSHBUTTON " + Q(t.pszByDrill) + ", 12149, 118, 80, 105, 14\nEND\n";
}

struct MatrixTexts {
  const char* pszCaption;
  const char* pszCountX;
  const char* pszCountY;
  const char* pszStepX;
  const char* pszStepY;
  const char* pszOk;
  const char* pszCancel;
};

// Four rows 18 units apart, each label 2 units below the top of its edit box so that the texts
// line up: the boxes start at 7, 25, 43 and 61, the labels at 9, 27, 45 and 63.
std::string MatrixDialog(const MatrixTexts& t) {
  return Head("190, 100", kModal, t.pszCaption) + "  LTEXT " + Q(t.pszCountX) +
         ", IDC_STATIC, 7, 9, 90, 8\n  EDITTEXT 12150, 100, 7, 83, 14, ES_AUTOHSCROLL\n  LTEXT " + Q(t.pszCountY) +
         ", IDC_STATIC, 7, 27, 90, 8\n  EDITTEXT 12151, 100, 25, 83, 14, ES_AUTOHSCROLL\n  LTEXT " + Q(t.pszStepX) +
         ", IDC_STATIC, 7, 45, 90, 8\n  EDITTEXT 12152, 100, 43, 83, 14, ES_AUTOHSCROLL\n  LTEXT " + Q(t.pszStepY) +
         ", IDC_STATIC, 7, 63, 90, 8\n  EDITTEXT 12153, 100, 61, 83, 14, ES_AUTOHSCROLL\n" +
         OkCancel(79, 80, t.pszOk, t.pszCancel);
}

std::string SettingDialog(const char* pszCaption, const char* pszHeading, const char* pszLabel, const char* pszOk,
                          const char* pszCancel) {
  return Head("250, 66", kModal, pszCaption) + "  LTEXT " + Q(pszHeading) + ", IDC_STATIC, 7, 7, 236, 8\n  LTEXT " +
         Q(pszLabel) + ", IDC_STATIC, 7, 25, 150, 8\n  EDITTEXT 12154, 160, 23, 83, 14, ES_AUTOHSCROLL\n" +
         OkCancel(139, 46, pszOk, pszCancel);
}

// ES_WANTRETURN makes Enter start a new line in box 12155; without it Enter would press the
// default button, OK. Combo box 12157 shares the row of check box 12156, which ends at 7 + 130 =
// 137, just before the combo box at 140.
std::string ToPartDialog(const char* pszCaption, const char* pszLabel, const char* pszDifferent, const char* pszOk,
                         const char* pszCancel) {
  return Head("260, 170", kModal, pszCaption) + "  LTEXT " + Q(pszLabel) +
         ", IDC_STATIC, 7, 7, 246, 18\n"
         "  EDITTEXT 12155, 7, 27, 246, 90, ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_VSCROLL\n"
         "  AUTOCHECKBOX " +
         Q(pszDifferent) +
         ", 12156, 7, 125, 130, 10\n"
         "  COMBOBOX 12157, 140, 123, 113, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         OkCancel(149, 149, pszOk, pszCancel);
}

std::string ByDrillDialog(const char* pszCaption, const char* pszLayer, const char* pszOk, const char* pszCancel) {
  return Head("190, 56", kModal, pszCaption) + "  LTEXT " + Q(pszLayer) +
         ", IDC_STATIC, 7, 9, 50, 8\n"
         "  COMBOBOX 12158, 60, 7, 123, 120, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP\n" +
         OkCancel(79, 35, pszOk, pszCancel);
}

// The position in the array selects the language, here and in the arrays that follow. Their length
// comes from the initialiser, and AddThree accepts exactly three elements, so a language left out
// stops the build.
const std::string kKind[] = {
    KindDialog({"Can not change multi-type probes at one time, please select one type.", "SMD probe", "Hole probe",
                "Guide pin", "Assistant holes", "OK", "Cancel"}),
    KindDialog({"不能同时修改多种类型的测试针，请选择一种类型。", "SMD 测试针", "孔测试针", "定位针", "辅助孔", "确定",
                "取消"}),
    KindDialog({"不能同時修改多種類型的測試針，請選擇一種類型。", "SMD 測試針", "孔測試針", "定位針", "輔助孔", "確定",
                "取消"}),
};

const std::string kConnect[] = {
    ConnectDialog("Connected component", "connected component name", "OK", "Cancel"),
    ConnectDialog("相连元件", "相连元件名", "确定", "取消"),
    ConnectDialog("相連元件", "相連元件名", "確定", "取消"),
};

const std::string kAdd[] = {
    AddDialog({"Add probe", "Probe:", "In unit", "Add both side", "Add matrix", "Backup Sign", "Refresh", "Matrix",
               "Add refer to component", "Setting...", "Add refer to drl-layer"}),
    AddDialog({"添加测试针", "测试针:", "拼板内", "两面添加", "矩阵添加", "备份标记", "刷新", "矩阵", "按元件添加",
               "设置...", "按钻孔层添加"}),
    AddDialog({"添加測試針", "測試針:", "拼板內", "兩面添加", "矩陣添加", "備份標記", "刷新", "矩陣", "按元件添加",
               "設定...", "按鑽孔層添加"}),
};

const std::string kMatrix[] = {
    MatrixDialog(
        {"Matrix", "Horizontal count:", "Vertical count:", "Horizontal spacing:", "Vertical spacing:", "OK", "Cancel"}),
    MatrixDialog({"矩阵", "水平数量:", "垂直数量:", "水平间距:", "垂直间距:", "确定", "取消"}),
    MatrixDialog({"矩陣", "水平數量:", "垂直數量:", "水平間距:", "垂直間距:", "確定", "取消"}),
};

const std::string kSetting[] = {
    SettingDialog("Add probe setting", "Setting--------------------", "Probe's egde -- part pin's PAD:", "OK",
                  "Cancel"),
    SettingDialog("添加测试针设置", "设置--------------------", "测试针边缘 -- 元件脚焊盘:", "确定", "取消"),
    SettingDialog("添加測試針設定", "設定--------------------", "測試針邊緣 -- 元件腳焊墊:", "確定", "取消"),
};

const std::string kToPart[] = {
    ToPartDialog("Add to component",
                 "Component name: (partition by space/comma, can use */?. can add /S or /D, can use && for 2 "
                 "component)",
                 "Use different probe on bottom side:", "OK", "Cancel"),
    ToPartDialog("按元件添加", "元件名：(以空格/逗号分隔，可用 */?，可加 /S 或 /D，可用 && 连接两个元件)",
                 "底面使用不同的测试针:", "确定", "取消"),
    ToPartDialog("按元件添加", "元件名：(以空格/逗號分隔，可用 */?，可加 /S 或 /D，可用 && 連接兩個元件)",
                 "底面使用不同的測試針:", "確定", "取消"),
};

const std::string kByDrill[] = {
    ByDrillDialog("Add probe by drill", "Drill layer:", "OK", "Cancel"),
    ByDrillDialog("按钻孔添加测试针", "钻孔层:", "确定", "取消"),
    ByDrillDialog("按鑽孔添加測試針", "鑽孔層:", "確定", "取消"),
};

// An entry is made from the address and length of a text, so the texts must outlive the entries;
// pass arrays of static lifetime, as the ones above, and never a local one.
void AddThree(std::vector<vx::ResourceEntry>& all, UINT nId, const std::string (&texts)[3]) {
  for (int i = 0; i < 3; ++i) all.push_back({RT_DIALOG, nId, kLanguages[i], texts[i].data(), texts[i].size()});
}

}  // namespace

std::vector<vx::ResourceEntry> AddProbeDialogResources() {
  std::vector<vx::ResourceEntry> all;
  AddThree(all, IDD_PROBE_KIND, kKind);
  AddThree(all, IDD_CONNECT_PART, kConnect);
  AddThree(all, IDD_ADD_PROBE, kAdd);
  AddThree(all, IDD_PROBE_MATRIX, kMatrix);
  AddThree(all, IDD_ADD_PROBE_SETTING, kSetting);
  AddThree(all, IDD_ADD_TO_PART, kToPart);
  AddThree(all, IDD_ADD_BY_DRILL, kByDrill);
  return all;
}

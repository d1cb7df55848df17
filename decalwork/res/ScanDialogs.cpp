// The templates of "Scan edge" and "Sensor setting" in English, simplified and traditional
// Chinese, and the arrows of the sensor order buttons.
#include <base/ResourceModule.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>

#include <string>
#include <utility>
#include <vector>

#include "res/ScanResource.h"
#include "res/TemplateText.h"

namespace {

using namespace decalres;

// pszKinds is indexed by middle kind, 0 resistor, 1 capacitor, 2 inductance, the order in which
// the control ids and the value error strings run. A language listing them otherwise would label
// the wrong check box.
struct ScanTexts {
  const char* pszCaption;
  const char* pszLinks;
  const char* pszMiddle;
  const char* pszKinds[3];
  const char* pszScan;
  const char* pszButtons[2];
};

// The middle components down the left, the links text filling the rest: it is the control that
// follows the dialog's size.
std::string ScanDialog(const ScanTexts& t) {
  std::string s = "DIALOG 0, 0, 330, 170\nSTYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME\nCAPTION " +
                  Quoted(t.pszCaption) + "\nBEGIN\n";
  s += Label(t.pszMiddle, 7, 7, 100);
  for (int k = 0; k < 3; ++k) {
    // Each kind takes 30 units: kind 2 has its check box at 80 and its edit at 92, ending at 106,
    // above the Scan button at 113. For kind 1 the two ids come out as 12104 and 12105.
    const int y = 20 + k * 30;
    s += Item("AUTOCHECKBOX", t.pszKinds[k], IDC_DECALWORK_SCAN_RESISTOR + 2 * k, 7, y, 100, 10, "WS_TABSTOP");
    s += Bare("EDITTEXT", IDC_DECALWORK_SCAN_RESISTOR + 2 * k + 1, 17, y + 12, 90, 14, "ES_AUTOHSCROLL");
  }
  s += Item("PUSHBUTTON", t.pszScan, IDC_DECALWORK_SCAN_SCAN, 7, 113, 100, 14);
  s += Item("DEFPUSHBUTTON", t.pszButtons[0], IDOK, 7, 131, 100, 14);
  s += Item("PUSHBUTTON", t.pszButtons[1], IDCANCEL, 7, 149, 100, 14);
  s += Label(t.pszLinks, 117, 7, 206);
  // The RichEdit20A class exists only once Riched20.dll is loaded; before that, creating a dialog
  // with this control fails. ES_WANTRETURN lets Enter start a new line here instead of pressing
  // the default OK button.
  s += "  CONTROL \"\", " + std::to_string(IDC_DECALWORK_SCAN_LINKS) +
       ", \"RichEdit20A\", ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | WS_BORDER | WS_VSCROLL | WS_TABSTOP, " +
       Rect(117, 20, 206, 143) + "\n";
  return s + "END\n";
}

const std::string kScan[3] = {
    ScanDialog({"Scan edge",
                "Scan links( begin with '*', block off net by space):",
                "Middle component:",
                {"Resistor", "Capacitor", "Inductance"},
                "Scan",
                {"OK", "Cancel"}}),
    ScanDialog({"扫描边界",
                "扫描链（以“*”开头，元件以空格分隔）：",
                "中间元件：",
                {"电阻", "电容", "电感"},
                "扫描",
                {"确定", "取消"}}),
    ScanDialog({"掃描邊界",
                "掃描鏈（以「*」開頭，元件以空白分隔）：",
                "中間元件：",
                {"電阻", "電容", "電感"},
                "掃描",
                {"確定", "取消"}}),
};

struct SensorTexts {
  const char* pszCaption;
  const char* pszSort;
  const char* pszButtons[2];
};

std::string SensorDialog(const SensorTexts& t) {
  std::string s = Header(250, 168, t.pszCaption);
  // Not a window class of the system: it has to be registered before the dialog is created.
  s += "  CONTROL \"\", " + std::to_string(IDC_DECALWORK_SENSOR_GRID) + ", \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, " +
       Rect(7, 7, 180, 154) + "\n";
  // With BS_BITMAP and no text the button stays blank until a picture is set on it.
  s += Item("PUSHBUTTON", "", IDC_DECALWORK_SENSOR_UP, 194, 7, 22, 16, "BS_BITMAP");
  s += Item("PUSHBUTTON", "", IDC_DECALWORK_SENSOR_DOWN, 194, 27, 22, 16, "BS_BITMAP");
  s += Item("PUSHBUTTON", t.pszSort, IDC_DECALWORK_SENSOR_SORT, 194, 52, 50, 14);
  s += Item("DEFPUSHBUTTON", t.pszButtons[0], IDOK, 194, 129, 50, 14);
  s += Item("PUSHBUTTON", t.pszButtons[1], IDCANCEL, 194, 147, 50, 14);
  return s + "END\n";
}

const std::string kSensor[3] = {
    SensorDialog({"Sensor setting", "Sort", {"OK", "Cancel"}}),
    SensorDialog({"传感器设置", "排序", {"确定", "取消"}}),
    SensorDialog({"感測器設定", "排序", {"確定", "取消"}}),
};

// A dark triangle on the button grey (shown as transparent), pointing up or down.
std::vector<BYTE> ArrowPicture(bool bUp) {
  constexpr int kSize = 16;
  constexpr DWORD kGround = 0x00C0C0C0u;
  constexpr DWORD kArrow = 0x00303030u;
  std::vector<DWORD> bits(kSize * kSize, kGround);
  for (int row = 0; row < 6; ++row) {
    // row counts from the tip, 2 pixels wide at x 7 to 8, to the base, 12 wide at x 2 to 13.
    // Pointing up, the tip is at y 5 and the base at 10; pointing down they trade places, as y 0
    // is the top line.
    const int y = bUp ? 5 + row : 10 - row;
    for (int x = 7 - row; x <= 8 + row; ++x) bits[static_cast<size_t>(y * kSize + x)] = kArrow;
  }
  HBITMAP hBitmap = ::CreateBitmap(kSize, kSize, 1, 32, bits.data());
  std::vector<BYTE> data;
  Bmp_Encode(hBitmap, data);
  ::DeleteObject(hBitmap);
  return data;
}

}  // namespace

std::vector<vx::ResourceEntry> ScanDialogResources() {
  // Static, so the arrows are drawn once, on the first call, and their bytes outlive it; the
  // entries are given pointers into them.
  static const std::pair<UINT, std::vector<BYTE>> pictures[] = {{IDB_DECALWORK_SENSOR_UP, ArrowPicture(true)},
                                                                {IDB_DECALWORK_SENSOR_DOWN, ArrowPicture(false)}};
  std::vector<vx::ResourceEntry> entries;
  AddDialog(&entries, IDD_DECALWORK_SCAN_EDGE, kScan);
  AddDialog(&entries, IDD_DECALWORK_SENSOR_SETTING, kSensor);
  // Language 0 is neutral: one arrow serves every language. The binding has to be a reference,
  // since a copy would be gone after each turn while the entry still pointed into it.
  for (const auto& [nId, data] : pictures) entries.push_back({RT_BITMAP, nId, 0, data.data(), data.size()});
  return entries;
}

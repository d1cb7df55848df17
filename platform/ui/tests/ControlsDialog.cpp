// The controls dialog's template and code.
#include "ControlsDialog.h"

#include <functional>
#include <vector>

namespace controls {

namespace {

// Builds a dialog's resources in memory, as template text and generated bitmap files, and fills
// the dialog with a grid and a property list. Resources() hands out the module that holds them,
// which must be in scope before the dialog is created by its ID. OnInitDialog then sets up both
// controls, and the message map sends their notifications to handlers that record them in public
// members, where a test can read them.
const char kControls[] =
    "DIALOG 0, 0, 390, 170\n"
    "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"
    "CAPTION \"Tool editor\"\n"
    "FONT 8, \"MS Shell Dlg\"\n"
    "BEGIN\n"
    "  LTEXT \"Tools:\", IDC_STATIC, 7, 7, 60, 8\n"
    "  CONTROL \"\", 3001, \"MFCGridCtrl\", WS_BORDER | WS_TABSTOP, 7, 18, 205, 104\n"
    "  LTEXT \"Properties:\", IDC_STATIC, 218, 7, 60, 8\n"
    "  LTEXT \"\", 3002, 218, 18, 165, 124\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 273, 149, 50, 14\n"
    "  PUSHBUTTON \"Cancel\", IDCANCEL, 333, 149, 50, 14\n"
    "END\n";

// A 24-bit bitmap file of the given size and pixels.
std::vector<BYTE> BitmapFile(int cx, int cy, const std::function<COLORREF(int, int)>& pixel) {
  // Each bitmap row takes a multiple of four bytes: 5 pixels need 15 bytes and get 16, while 16
  // pixels need 48 and get no padding.
  const int stride = (cx * 3 + 3) & ~3, size = stride * cy;
  std::vector<BYTE> v = {'B', 'M'};
  // The format stores numbers with the lowest byte first, so the bytes are written one by one,
  // whatever the machine's own order.
  auto put32 = [&v](UINT n) {
    for (int i = 0; i < 4; ++i) v.push_back(BYTE(n >> (8 * i)));
  };
  auto put16 = [&v](UINT n) {
    v.push_back(BYTE(n));
    v.push_back(BYTE(n >> 8));
  };
  // File header, info header and pixels together: a 16 x 16 image has 768 bytes of pixels and so a
  // file size of 822.
  put32(14 + 40 + size);
  put32(0);
  // The pixels start right after the two headers, at byte 54.
  put32(14 + 40);
  put32(40);
  put32(cx);
  put32(cy);
  put16(1);
  put16(24);
  put32(0);
  put32(size);
  put32(0);
  put32(0);
  put32(0);
  put32(0);
  // A positive height in the header means the bottom row comes first, so y runs downwards to 0.
  for (int y = cy - 1; y >= 0; --y) {
    for (int x = 0; x < cx; ++x) {
      const COLORREF c = pixel(x, y);
      v.insert(v.end(), {GetBValue(c), GetGValue(c), GetRValue(c)});
    }
    v.resize(v.size() + size_t(stride - cx * 3), 0);
  }
  return v;
}

// A blue square on the light grey that button images leave transparent.
const std::vector<BYTE> kNewBitmap = BitmapFile(
    16, 16, [](int x, int y) { return x >= 4 && x < 12 && y >= 4 && y < 12 ? RGB(0, 0, 255) : RGB(192, 192, 192); });
// Two 48 x 48 page icons on magenta: a red square, then a green one.
const std::vector<BYTE> kPageIcons = BitmapFile(96, 48, [](int x, int y) {
  // x % 48 gives both icons the same 32 x 32 square with an 8 pixel margin: x = 60 becomes 12,
  // inside the square, and is green because 60 is past the first icon.
  if (y < 8 || y >= 40 || x % 48 < 8 || x % 48 >= 40) return RGB(255, 0, 255);
  return x < 48 ? RGB(220, 0, 0) : RGB(0, 200, 0);
});

const char kPagePart[] =
    "DIALOG 0, 0, 160, 80\n"
    "STYLE WS_CHILD | WS_CAPTION\n"
    "CAPTION \"Component\"\n"
    "BEGIN\n"
    "  LTEXT \"Name:\", IDC_STATIC, 7, 9, 30, 8\n"
    "  EDITTEXT 1501, 40, 7, 80, 14\n"
    "END\n";

const char kPageNet[] =
    "DIALOG 0, 0, 160, 80\n"
    "STYLE WS_CHILD | WS_CAPTION\n"
    "CAPTION \"Net\"\n"
    "BEGIN\n"
    "  AUTOCHECKBOX \"Whole net\", 1601, 7, 7, 80, 10\n"
    "END\n";

const char kBroken[] = "not a bitmap";

// The entries point into the two bitmap vectors, which must therefore be defined above and never
// change size. For texts, sizeof - 1 leaves out the closing zero.
const vx::ResourceEntry kControlsResources[] = {{RT_DIALOG, IDD_CONTROLS, 0, kControls, sizeof(kControls) - 1},
                                                {RT_BITMAP, IDB_NEW, 0, kNewBitmap.data(), kNewBitmap.size()},
                                                {RT_BITMAP, IDB_BROKEN, 0, kBroken, sizeof(kBroken) - 1},
                                                {RT_BITMAP, IDB_PAGE_ICONS, 0, kPageIcons.data(), kPageIcons.size()},
                                                {RT_DIALOG, IDD_PAGE_PART, 0, kPagePart, sizeof(kPagePart) - 1},
                                                {RT_DIALOG, IDD_PAGE_NET, 0, kPageNet, sizeof(kPageNet) - 1}};
const vx::StringEntry kControlsStrings[] = {{1, "Tool", "刀具", "刀具"}};

}  // namespace

// The module is built on the first call and the same one is returned afterwards.
const CResourceModule& Resources() {
  static const CResourceModule module("controls", kControlsStrings, kControlsResources);
  return module;
}

BEGIN_MESSAGE_MAP(CControlsDialog, CDialog)
ON_NOTIFY(GVN_ENDLABELEDIT, IDC_GRID, OnGridEvent)
ON_NOTIFY(GVN_SELCHANGED, IDC_GRID, OnGridEvent)
ON_NOTIFY(NM_DBLCLK, IDC_GRID, OnGridEvent)
ON_NOTIFY(GVN_BUTTONCLICK, IDC_GRID, OnGridButton)
ON_REGISTERED_MESSAGE(BCGM_PROPERTY_CHANGED, OnPropertyChanged)
END_MESSAGE_MAP()

BOOL CControlsDialog::OnInitDialog() {
  // The base class runs DoDataExchange, which ties m_grid to its control, so this comes before any
  // use of the grid.
  CDialog::OnInitDialog();
  const CString titles[] = {"", "Name", "Shape", "Holes", "Color"};
  const int widths[] = {24, 80, 70, 50, 50};
  m_grid.EnableFixedRowIsNo();
  // Row 0 holds the titles and column 0 the row numbers. If the grid can't be set up, the dialog
  // still opens, but without its property list.
  if (!m_grid.InitGrid(4, 5, nullptr, titles, 20, widths, 1, 1)) return TRUE;
  m_grid.SetFixedBkColor(RGB(213, 229, 255));
  m_grid.SetGridColor(RGB(236, 233, 216));
  m_grid.SetColType(kColShape, GVCT_COMBO);
  CStringArray shapes;
  for (const char* s : {"Round", "Square", "Oblong"}) shapes.Add(s);
  m_grid.SetColComoboItems(kColShape, shapes);
  m_grid.SetColType(kColHoles, GVCT_BUTTON);
  m_grid.SetColType(kColColor, GVCT_COLOR);
  const char* names[] = {"T1", "T2", "T3"};
  const COLORREF colours[] = {RGB(255, 0, 0), RGB(0, 160, 0), RGB(0, 0, 255)};
  // Data rows start at 1 and the arrays at 0, so row 2 gets "T2" and green.
  for (int r = 1; r <= 3; ++r) {
    m_grid.SetItemText(r, kColName, names[r - 1]);
    m_grid.SetItemText(r, kColShape, "Round");
    m_grid.SetItemBkColour(r, kColColor, colours[r - 1]);
    m_grid.SetItemFormat(r, kColName, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
  }
  CRect rc;
  // The empty label in the template only marks the place of the property list: its screen
  // rectangle, turned into client coordinates, becomes the list's, and the label is hidden.
  GetDlgItem(IDC_PROPS_FRAME)->GetWindowRect(&rc);
  ScreenToClient(&rc);
  GetDlgItem(IDC_PROPS_FRAME)->ShowWindow(SW_HIDE);
  m_props.Create(WS_VISIBLE | WS_CHILD | WS_BORDER, rc, this, IDC_PROPS);
  m_props.EnableHeaderCtrl(TRUE, "Property", "Value");
  m_props.SetVSDotNetLook();
  auto* pad = new CBCGPProp("Pad");
  pad->AddSubItem(new CBCGPProp("Plated", _variant_t(true), "Plated through", 1));
  pad->AddSubItem(new CBCGPProp("DCode No.", _variant_t(12), "DCode No.", 2));
  pad->AddSubItem(new CBCGPProp("Net", _variant_t("GND"), "Net name", 3));
  auto* shape = new CBCGPProp("Shape", _variant_t("Round"), "Shape", 4);
  for (const char* s : {"Round", "Square", "Oblong"}) shape->AddOption(s);
  // Without free editing, the value can only be picked from the options added above.
  shape->AllowEdit(FALSE);
  pad->AddSubItem(shape);
  auto* colour = new CBCGPColorProp("Color", RGB(255, 128, 0), nullptr, "Color", 5);
  colour->EnableOtherButton("Other...");
  colour->EnableAutomaticButton("Automatic", ::GetSysColor(COLOR_BTNFACE));
  pad->AddSubItem(colour);
  m_props.AddProperty(pad);
  // Sub-items count from 0, so this selects "DCode No.".
  m_props.SetCurSel(pad->GetSubItem(1));
  return TRUE;
}

void CControlsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_GridControl(pDX, IDC_GRID, m_grid);
}

// Keeps the code and cell of each event in order of arrival, so a test can check the sequence as
// well as the content.
void CControlsDialog::OnGridEvent(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<NM_GRIDVIEW*>(pNMHDR);
  m_gridEvents.push_back({nm->hdr.code, nm->iRow, nm->iColumn});
  *pResult = 0;
}

// One counter serves all rows: a click in row 1 and then one in row 3 write "drl1" and "drl2".
void CControlsDialog::OnGridButton(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* nm = reinterpret_cast<NM_GRIDVIEW*>(pNMHDR);
  CString s;
  s.Format("drl%d", ++m_nButtonClicks);
  m_grid.SetItemText(nm->iRow, nm->iColumn, s);
  *pResult = 0;
}

// wParam is the control's ID and lParam the changed property. Only the pointer is kept, so an
// entry is valid no longer than its property.
LRESULT CControlsDialog::OnPropertyChanged(WPARAM wParam, LPARAM lParam) {
  if (static_cast<int>(wParam) == IDC_PROPS) m_changed.push_back(reinterpret_cast<CBCGPProp*>(lParam));
  return 0;
}

}  // namespace controls

// The sample dialog's templates and code.
#include "SampleDialog.h"

#include <vector>

namespace sample {

namespace {

// The caption has to be a string literal, because the compiler joins it with its neighbours into
// one array that sizeof can measure. The three language versions differ in the caption alone.
// Control numbers 1001 to 1018 must match the IDC_ constants in the header, by which OnInitDialog
// and DoDataExchange find the controls.
#define SAMPLE_BODY(caption)                                                                   \
  "DIALOG 0, 0, 330, 200\n"                                                                    \
  "STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU\n"                                 \
  "CAPTION \"" caption "\"\n"                                                                  \
  "FONT 8, \"MS Shell Dlg\"\n"                                                                 \
  "BEGIN\n"                                                                                    \
  "  LTEXT \"Count:\", IDC_STATIC, 7, 9, 40, 8\n"                                              \
  "  EDITTEXT 1001, 50, 7, 50, 14, ES_AUTOHSCROLL | ES_NUMBER\n"                               \
  "  LTEXT \"Width:\", IDC_STATIC, 7, 27, 40, 8\n"                                             \
  "  EDITTEXT 1002, 50, 25, 50, 14\n"                                                          \
  "  LTEXT \"Angle:\", IDC_STATIC, 7, 45, 40, 8\n"                                             \
  "  EDITTEXT 1003, 50, 43, 50, 14\n"                                                          \
  "  LTEXT \"Name:\", IDC_STATIC, 7, 63, 40, 8\n"                                              \
  "  EDITTEXT 1004, 50, 61, 50, 14\n"                                                          \
  "  AUTOCHECKBOX \"Snap to grid\", 1005, 7, 80, 90, 10\n"                                     \
  "  GROUPBOX \"Apply layer:\", IDC_STATIC, 7, 93, 95, 38\n"                                   \
  "  AUTORADIOBUTTON \"Current\", 1006, 14, 104, 80, 10, WS_GROUP | WS_TABSTOP\n"              \
  "  AUTORADIOBUTTON \"Multi-Layer\", 1007, 14, 116, 80, 10\n"                                 \
  "  COMBOBOX 1008, 7, 136, 95, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP | WS_GROUP\n"   \
  "  LISTBOX 1009, 110, 7, 70, 50, LBS_NOTIFY | WS_VSCROLL | WS_TABSTOP\n"                     \
  "  CONTROL \"\", 1010, \"SysListView32\", LVS_REPORT | WS_BORDER | WS_TABSTOP, 110, 62, 100, 50\n" \
  "  CONTROL \"\", 1011, \"SysTreeView32\", TVS_HASBUTTONS | TVS_LINESATROOT | WS_BORDER, 215, 62, 108, 50\n" \
  "  CONTROL \"\", 1012, \"SysTabControl32\", 0, 185, 7, 138, 14\n"                            \
  "  CONTROL \"\", 1013, \"msctls_updown32\", UDS_SETBUDDYINT | UDS_ALIGNRIGHT, 100, 7, 10, 14\n" \
  "  CONTROL \"\", 1014, \"msctls_progress32\", WS_BORDER, 185, 25, 138, 10\n"                 \
  "  CONTROL \"\", 1015, \"msctls_trackbar32\", TBS_AUTOTICKS, 185, 38, 138, 18\n"             \
  "  SCROLLBAR 1016, 110, 116, 213, 10\n"                                                      \
  "  CONTROL \"\", 1017, \"RichEdit20A\", ES_MULTILINE | WS_BORDER | WS_VSCROLL, 110, 130, 120, 40\n" \
  "  LISTBOX 1018, 235, 130, 88, 40, LBS_NOTIFY | LBS_SORT | WS_VSCROLL\n"                     \
  "  DEFPUSHBUTTON \"OK\", IDOK, 213, 179, 50, 14\n"                                           \
  "  PUSHBUTTON \"Cancel\", IDCANCEL, 273, 179, 50, 14\n"                                      \
  "END\n"

const char kSampleEnglish[] = SAMPLE_BODY("Sample");
const char kSampleSimplified[] = SAMPLE_BODY("样例");
const char kSampleTraditional[] = SAMPLE_BODY("樣例");

// FancyGridCtrl is no standard Windows class, unlike SysListView32 and its like in the sample
// body.
const char kBadControl[] =
    "DIALOG 0, 0, 100, 50\n"
    "CAPTION \"Bad\"\n"
    "BEGIN\n"
    "  CONTROL \"\", 100, \"FancyGridCtrl\", WS_BORDER, 7, 7, 50, 14\n"
    "END\n";

const char kContextMenu[] =
    "MENU\n"
    "BEGIN\n"
    "  POPUP \"Board\"\n"
    "  BEGIN\n"
    "    MENUITEM \"&Delete\", 32771\n"
    "    MENUITEM SEPARATOR\n"
    "    MENUITEM \"&Snap\", 32772, CHECKED\n"
    "    MENUITEM \"&Mirror\", 32773, GRAYED\n"
    "  END\n"
    "END\n";

const char kPageGrid[] =
    "DIALOG 0, 0, 160, 80\n"
    "STYLE WS_CHILD | WS_CAPTION\n"
    "CAPTION \"Grid\"\n"
    "BEGIN\n"
    "  LTEXT \"Step:\", IDC_STATIC, 7, 9, 30, 8\n"
    "  EDITTEXT 1101, 40, 7, 40, 14\n"
    "END\n";

const char kPageView[] =
    "DIALOG 0, 0, 160, 60\n"
    "STYLE WS_CHILD | WS_CAPTION\n"
    "CAPTION \"View\"\n"
    "BEGIN\n"
    "  AUTOCHECKBOX \"Show origin\", 1201, 7, 7, 80, 10\n"
    "END\n";

const char kSizable[] =
    "DIALOG 0, 0, 200, 120\n"
    "STYLE WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME\n"
    "CAPTION \"Rules\"\n"
    "BEGIN\n"
    "  LISTBOX 1301, 7, 7, 186, 80, LBS_NOTIFY | WS_VSCROLL\n"
    "  DEFPUSHBUTTON \"OK\", IDOK, 143, 99, 50, 14\n"
    "END\n";

const char kAbout[] =
    "DIALOG 0, 0, 100, 40\n"
    "CAPTION \"About\"\n"
    "BEGIN\n"
    "  ICON 700, 1401, 7, 7, 21, 20\n"
    "END\n";

// Both boxes share caption and size; only BS_MULTILINE differs. A text line is 8 dialog units
// high, so a height of 20 has room for two.
const char kLongChecks[] =
    "DIALOG 0, 0, 120, 60\n"
    "BEGIN\n"
    "  AUTOCHECKBOX \"Check every part and mask after the reference\", 1501, 7, 7, 100, 20\n"
    "  AUTOCHECKBOX \"Check every part and mask after the reference\", 1502, 7, 32, 100, 20, BS_MULTILINE\n"
    "END\n";

void Put16(std::vector<BYTE>& v, UINT n) { v.insert(v.end(), {static_cast<BYTE>(n), static_cast<BYTE>(n >> 8)}); }
void Put32(std::vector<BYTE>& v, UINT n) { Put16(v, n & 0xFFFF); Put16(v, n >> 16); }

// An 8 x 8 icon (type 1) or cursor (type 2) file whose left half is opaque: red at 32 bits with
// alpha, white at 1 bit with the AND mask.
std::vector<BYTE> IconFile(UINT type, UINT depth) {
  // The image is a 40-byte header, the palette, 8 pixel rows and 8 mask rows of 4 bytes. At 32
  // bits that is 40 + 0 + 256 + 32 = 328 bytes; at 1 bit, 40 + 8 + 32 + 32 = 112, since each
  // one-byte row is padded to 4.
  const UINT colours = depth == 1 ? 2 : 0, stride = depth == 1 ? 4 : 32, image = 40 + colours * 4 + stride * 8 + 4 * 8;
  std::vector<BYTE> v;
  Put16(v, 0); Put16(v, type); Put16(v, 1);
  v.insert(v.end(), {8, 8, 0, 0});
  // These two fields change meaning with the type: a cursor keeps its hot spot here, an icon its
  // plane count and bit depth.
  Put16(v, type == 2 ? 3 : 1); Put16(v, type == 2 ? 4 : depth);
  // The image starts at 22, after the 6-byte file header and one 16-byte directory entry.
  Put32(v, image); Put32(v, 22);
  // The height is 16 for an 8-pixel image because it counts the colour rows and the mask rows
  // together.
  Put32(v, 40); Put32(v, 8); Put32(v, 16); Put16(v, 1); Put16(v, depth);
  for (int i = 0; i < 6; ++i) Put32(v, 0);
  if (depth == 1) { Put32(v, 0x00000000); Put32(v, 0x00FFFFFF); }
  for (int y = 0; y < 8; ++y) {
    if (depth == 1) { Put32(v, 0xFF); continue; }
    // Stored low byte first, 0xFFFF0000 becomes blue 0, green 0, red 255, alpha 255. Rows run
    // bottom-up in the file, which makes no difference here because they are all alike.
    for (int x = 0; x < 8; ++x) Put32(v, x < 4 ? 0xFFFF0000u : 0x00000000u);
  }
  // The highest bit is the leftmost pixel, so 0x0F, binary 00001111, leaves the left four opaque.
  for (int y = 0; y < 8; ++y) Put32(v, 0x0F);  // the right four pixels are transparent
  return v;
}

// Both vectors must be defined above kResources, which stores their data pointers and sizes during
// start-up, and they must not be resized afterwards.
const std::vector<BYTE> kPadIcon = IconFile(1, 32);
const std::vector<BYTE> kPickCursor = IconFile(2, 1);

// Text entries pass sizeof - 1 to leave out the terminating zero. IDD_SAMPLE appears once per
// language. IDI_TRUNCATED reuses the pad icon but stops at byte 100 of 350: the 62 bytes of
// headers are whole, and only 38 of the 256 pixel bytes follow.
const vx::ResourceEntry kResources[] = {
    {RT_DIALOG, IDD_ABOUT, 0, kAbout, sizeof(kAbout) - 1},
    {RT_DIALOG, IDD_LONG_CHECKS, 0, kLongChecks, sizeof(kLongChecks) - 1},
    {RT_ICON, IDI_PAD, 0, kPadIcon.data(), kPadIcon.size()},
    {RT_CURSOR, IDC_PICK, 0, kPickCursor.data(), kPickCursor.size()},
    {RT_ICON, IDI_TRUNCATED, 0, kPadIcon.data(), 100},
    {RT_DIALOG, IDD_SIZABLE, 0, kSizable, sizeof(kSizable) - 1},
    {RT_DIALOG, IDD_PAGE_GRID, 0, kPageGrid, sizeof(kPageGrid) - 1},
    {RT_DIALOG, IDD_PAGE_VIEW, 0, kPageView, sizeof(kPageView) - 1},
    {RT_MENU, IDR_CONTEXT, 0, kContextMenu, sizeof(kContextMenu) - 1},
    {RT_DIALOG, IDD_SAMPLE, vx::kLangEnglish, kSampleEnglish, sizeof(kSampleEnglish) - 1},
    {RT_DIALOG, IDD_SAMPLE, vx::kLangSimplifiedChinese, kSampleSimplified, sizeof(kSampleSimplified) - 1},
    {RT_DIALOG, IDD_SAMPLE, vx::kLangTraditionalChinese, kSampleTraditional, sizeof(kSampleTraditional) - 1},
    {RT_DIALOG, IDD_BAD_CONTROL, vx::kLangEnglish, kBadControl, sizeof(kBadControl) - 1},
};

// OnInitDialog loads ids 1 and 2 into the shape list. The English "Round" has to equal the initial
// m_sShape, or the exchange finds no row to select.
const vx::StringEntry kStrings[] = {{1, "Round", "圆", "圓"}, {2, "Rectangle", "长方形", "長方形"}};

}  // namespace

const CResourceModule& Resources() {
  static const CResourceModule module("sample", kStrings, kResources);
  return module;
}

// The combo and shape list are filled before the base call because that call runs DoDataExchange,
// which selects rows in them. The base call also attaches m_list and m_checks, so these can be
// used only after it.
BOOL CSampleDialog::OnInitDialog() {
  m_initThread = std::this_thread::get_id();
  ++m_nInits;
  auto* unit = static_cast<CComboBox*>(GetDlgItem(IDC_UNIT));
  for (const char* s : {"inch", "mm", "mil"}) unit->AddString(s);
  auto* shape = static_cast<CListBox*>(GetDlgItem(IDC_SHAPE));
  for (UINT id : {1u, 2u}) {
    CString s;
    s.LoadString(id);
    shape->AddString(s);
  }
  CDialog::OnInitDialog();
  m_checks.SetCheckStyle(BS_AUTOCHECKBOX);
  // The template gives this list LBS_SORT, so the rows stand as Bottom, Drill, Top and not in the
  // order added.
  for (const char* s : {"Top", "Bottom", "Drill"}) m_checks.AddString(s);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
  m_list.InsertColumn(0, "Net", LVCFMT_LEFT, 60);
  m_list.InsertColumn(1, "Pins", LVCFMT_RIGHT, 40);
  // Gives the rows NET1/2, NET2/4 and NET3/6. Each row must be inserted before its second column
  // can be set.
  for (int i = 0; i < 3; ++i) {
    CString s;
    s.Format("NET%d", i + 1);
    m_list.InsertItem(i, s);
    s.Format("%d", (i + 1) * 2);
    m_list.SetItemText(i, 1, s);
  }
  auto* tree = static_cast<CTreeCtrl*>(GetDlgItem(IDC_TREE));
  HTREEITEM top = tree->InsertItem("Layers");
  tree->InsertItem("Top", top);
  tree->InsertItem("Bottom", top);
  // Expanding comes last, since an item without children has nothing to expand.
  tree->Expand(top, TVE_EXPAND);
  auto* tab = static_cast<CTabCtrl*>(GetDlgItem(IDC_TAB));
  tab->InsertItem(0, "General");
  tab->InsertItem(1, "Advanced");
  auto* spin = static_cast<CSpinButtonCtrl*>(GetDlgItem(IDC_SPIN));
  // The template has UDS_SETBUDDYINT but not UDS_AUTOBUDDY, so the edit must be named here. The
  // range repeats the limits that DoDataExchange checks.
  spin->SetBuddy(GetDlgItem(IDC_COUNT));
  spin->SetRange32(10, 999);
  static_cast<CProgressCtrl*>(GetDlgItem(IDC_PROGRESS))->SetPos(60);
  static_cast<CSliderCtrl*>(GetDlgItem(IDC_SLIDER))->SetPos(30);
  return TRUE;
}

// Runs in both directions: members to controls when the dialog opens, controls to members when it
// is saved. Each DDV check directly follows the DDX call for its field, because a failed check
// returns the focus to the control exchanged last.
void CSampleDialog::DoDataExchange(CDataExchange* pDX) {
  DDX_Control(pDX, IDC_LIST, m_list);
  DDX_Control(pDX, IDC_CHECKLIST, m_checks);
  DDX_Text(pDX, IDC_COUNT, m_nCount);
  DDV_MinMaxInt(pDX, m_nCount, 10, 999);
  DDX_Text(pDX, IDC_WIDTH, m_dWidth);
  DDV_MinMaxDouble(pDX, m_dWidth, 0.0, 100.0);
  DDX_Text(pDX, IDC_ANGLE, m_fAngle);
  DDX_Text(pDX, IDC_NAME, m_sName);
  DDV_MaxChars(pDX, m_sName, 8);
  DDX_Check(pDX, IDC_CHECK, m_bCheck);
  // The index counts from the button with WS_GROUP: 0 is "Current", 1 is "Multi-Layer". The group
  // ends at the combo box, which carries WS_GROUP too.
  DDX_Radio(pDX, IDC_RADIO_A, m_nRadio);
  // The combo is unsorted, so the initial index 1 selects "mm", the second string added.
  DDX_CBIndex(pDX, IDC_UNIT, m_nUnit);
  DDX_LBString(pDX, IDC_SHAPE, m_sShape);
  DDX_Text(pDX, IDC_DESC, m_sDesc);
}

}  // namespace sample

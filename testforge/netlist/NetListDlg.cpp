// The "Output Teradyne", "Output Spectrum" and "Output Genrad" dialogs.
#include "netlist/NetListDlg.h"

#include <testforge/OutputIctTest.h>
#include <ui/DataExchange.h>

#include "res/NetListResource.h"
#include "res/TestforgeResource.h"

namespace {

// A list entry is a fixed text or a string of the library.
struct ITEM_NAME {
  // Null marks an entry whose text is looked up through nString instead.
  const char* pszText;
  UINT nString;
};

// The position in this table is the bit number in the item mask. The same order stands in
// kDescription of OutputSpectrum.cpp, where bit 2 is again the grid cell, so the two tables have
// to change together.
const ITEM_NAME kSpectrumItems[] = {{"Device FIL", 0},
                                    {"Device NAM", 0},
                                    {"Grid", 0},
                                    {nullptr, IDS_TESTFORGE_VALUE},
                                    {nullptr, IDS_TESTFORGE_HEIGHT},
                                    {nullptr, IDS_TESTFORGE_SIDE},
                                    {"XY", 0},
                                    {nullptr, IDS_TESTFORGE_UNLOAD}};
// Bits again follow the position: a mask of 0x12 has bits 1 and 4 set and stands for the value and
// XY.
const ITEM_NAME kGenradItems[] = {
    {"Grid", 0}, {nullptr, IDS_TESTFORGE_VALUE}, {nullptr, IDS_TESTFORGE_HEIGHT}, {nullptr, IDS_TESTFORGE_SIDE},
    {"XY", 0},   {nullptr, IDS_TESTFORGE_UNLOAD}};

// N comes from the array itself, so a longer table needs no change here. The list must already be
// attached to its control, and the rows must keep the table's order, because TickedItems turns row
// numbers back into bits.
template <size_t N>
void FillItems(CCheckListBox& list, const ITEM_NAME (&items)[N], DWORD dwMask) {
  list.SetCheckStyle(BS_AUTOCHECKBOX);
  for (size_t i = 0; i < N; ++i) {
    const CString sText = items[i].pszText != nullptr ? CString(items[i].pszText) : TestforgeString(items[i].nString);
    // AddString returns the row it filled, and the tick goes to that row. With a mask of 0x05 the
    // first and third rows are ticked.
    list.SetCheck(list.AddString(sText), (dwMask & (1UL << i)) != 0 ? BST_CHECKED : BST_UNCHECKED);
  }
}

// Reverse of FillItems: ticked rows 0 and 3 give 0x09. The result is 0 when nothing is ticked,
// which both OnOK handlers refuse.
DWORD TickedItems(CCheckListBox& list) {
  DWORD dwMask = 0;
  // The loop ends at 32 rows because the DWORD mask has no bit for a later one.
  for (int i = 0; i < list.GetCount() && i < 32; ++i)
    if (list.GetCheck(i) == BST_CHECKED) dwMask |= 1UL << i;
  return dwMask;
}

// The text is taken by value, so trimming leaves the caller's string as typed. Trimming the right
// side is enough, since a text of blanks alone disappears completely.
bool IsBlank(CString sText) {
  return sText.TrimRight().IsEmpty();
}

}  // namespace

COutputTeradyneDlg::COutputTeradyneDlg() : CDialog(IDD_OUTPUT_TERADYNE) {}

// Has to run before DoModal, because the first data exchange shows what the members hold at that
// time.
void COutputTeradyneDlg::FromOptions(const COutputIctOptions& o) {
  m_bTeradyneQMX = o.m_bTeradyneQMX;
  m_bTeradyneCont = o.m_bTeradyneCont;
}

// Meant for the time after IDOK; RunDialog skips it on a cancel, which leaves the options as they
// were.
void COutputTeradyneDlg::ToOptions(COutputIctOptions& o) const {
  o.m_bTeradyneQMX = m_bTeradyneQMX;
  o.m_bTeradyneCont = m_bTeradyneCont;
}

// The same lines serve both directions: pDX decides whether members go to the controls or controls
// to the members.
void COutputTeradyneDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_TERADYNE_QMX, m_bTeradyneQMX);
  DDX_Check(pDX, IDC_TERADYNE_CONT, m_bTeradyneCont);
}

COutputSpectrumDlg::COutputSpectrumDlg() : CDialog(IDD_OUTPUT_SPECTRUM) {}

void COutputSpectrumDlg::FromOptions(const COutputIctOptions& o) {
  m_dwItems = o.m_dwSpectrumDesItems;
  m_sValR = o.m_sSpectrumValR;
  // The lower-case form is also what ToOptions hands back, so "10K" returns to the options as
  // "10k". The COutputSpectrum constructor puts it in upper case again for the file.
  m_sValR.MakeLower();
  m_sTolR = o.m_sSpectrumTolR;
}

void COutputSpectrumDlg::ToOptions(COutputIctOptions& o) const {
  o.m_dwSpectrumDesItems = m_dwItems;
  o.m_sSpectrumValR = m_sValR;
  o.m_sSpectrumTolR = m_sTolR;
}

BOOL COutputSpectrumDlg::OnInitDialog() {
  // The base call runs the first data exchange, which attaches m_items to its control. FillItems
  // before it would work on a list without a window.
  CDialog::OnInitDialog();
  FillItems(m_items, kSpectrumItems, m_dwItems);
  return TRUE;
}

void COutputSpectrumDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPECTRUM_ITEMS, m_items);
  DDX_Text(pDX, IDC_SPECTRUM_VAL_R, m_sValR);
  DDX_Text(pDX, IDC_SPECTRUM_TOL_R, m_sTolR);
}

// Leaving without EndDialog is what keeps the dialog open. The ticks are read into a local first,
// so m_dwItems changes only when the input is accepted.
void COutputSpectrumDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const DWORD dwItems = TickedItems(m_items);
  if (IsBlank(m_sValR) || IsBlank(m_sTolR) || dwItems == 0) return;
  m_dwItems = dwItems;
  // The controls have been read above, so the dialog is closed directly instead of through the
  // base handler.
  EndDialog(IDOK);
}

COutputGenradDlg::COutputGenradDlg() : CDialog(IDD_OUTPUT_GENRAD) {}

void COutputGenradDlg::FromOptions(const COutputIctOptions& o) {
  // Keeps the radio index to the two choices, 0 for net names and 1 for nail numbers; a stored 2,
  // for instance, becomes 0.
  m_nOutputGenradUse = o.m_nOutputGenradUse == 1 ? 1 : 0;
  // The options keep a single number in which 0 means no limit was set; the dialog splits it into
  // a tick and a length. ToOptions joins them again.
  m_bNetLengthOn = o.m_nNetNameLengthMax != 0;
  m_nNetNameLengthMax = o.m_nNetNameLengthMax;
  m_bPartLengthOn = o.m_nPartNameLengthMax != 0;
  m_nPartNameLengthMax = o.m_nPartNameLengthMax;
  m_bOutputInaccessNet = o.m_bGenrad_OutputInaccessNet;
  m_bSignInaccessNet = o.m_bGenradSignInaccessNet;
  m_bVBE = o.m_bGenrad_VBE;
  m_sVBE = o.m_sGenrad_VBE;
  m_bDCR = o.m_bGenrad_DCR;
  m_sDCR = o.m_sGenrad_DCR;
  m_dwItems = o.m_dwGenradDesItems;
  m_bOutputKv = o.m_bOutputKv;
  m_fKVRes1 = o.m_fKVRes1;
  m_fKVRes2 = o.m_fKVRes2;
  m_nKvFStart = o.m_nKvFStart;
  m_bAddN = o.m_bGenradAddN;
  m_bAddNP = o.m_bGenradAddNP;
}

// An unticked length is stored as 0, so a typed 16 is not kept once its box is cleared. The VBE
// and DCR texts are different: they are stored even when their boxes are off.
void COutputGenradDlg::ToOptions(COutputIctOptions& o) const {
  o.m_nOutputGenradUse = m_nOutputGenradUse;
  o.m_nNetNameLengthMax = m_bNetLengthOn ? m_nNetNameLengthMax : 0;
  o.m_nPartNameLengthMax = m_bPartLengthOn ? m_nPartNameLengthMax : 0;
  o.m_bGenrad_OutputInaccessNet = m_bOutputInaccessNet;
  o.m_bGenradSignInaccessNet = m_bSignInaccessNet;
  o.m_bGenrad_VBE = m_bVBE;
  o.m_sGenrad_VBE = m_sVBE;
  o.m_bGenrad_DCR = m_bDCR;
  o.m_sGenrad_DCR = m_sDCR;
  o.m_dwGenradDesItems = m_dwItems;
  o.m_bOutputKv = m_bOutputKv;
  o.m_fKVRes1 = m_fKVRes1;
  o.m_fKVRes2 = m_fKVRes2;
  o.m_nKvFStart = m_nKvFStart;
  o.m_bGenradAddN = m_bAddN;
  o.m_bGenradAddNP = m_bAddNP;
}

BOOL COutputGenradDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  FillItems(m_items, kGenradItems, m_dwItems);
  // Comes last because it reads the ticks from the controls, which the base call has set by then,
  // and not from the members.
  UpdateEnabling();
  return TRUE;
}

void COutputGenradDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GENRAD_ITEMS, m_items);
  // The number exchanged is the position within the radio group that starts at this button.
  DDX_Radio(pDX, IDC_GENRAD_NET_NAME, m_nOutputGenradUse);
  DDX_Check(pDX, IDC_GENRAD_NET_LENGTH_ON, m_bNetLengthOn);
  // A text that is not a number makes UpdateData fail, and OnOK then leaves the dialog open.
  DDX_Text(pDX, IDC_GENRAD_NET_LENGTH, m_nNetNameLengthMax);
  DDX_Check(pDX, IDC_GENRAD_PART_LENGTH_ON, m_bPartLengthOn);
  DDX_Text(pDX, IDC_GENRAD_PART_LENGTH, m_nPartNameLengthMax);
  DDX_Check(pDX, IDC_GENRAD_INACCESS_PINS, m_bOutputInaccessNet);
  DDX_Check(pDX, IDC_GENRAD_SIGN_INACCESS, m_bSignInaccessNet);
  DDX_Check(pDX, IDC_GENRAD_VBE_ON, m_bVBE);
  DDX_Text(pDX, IDC_GENRAD_VBE, m_sVBE);
  DDX_Check(pDX, IDC_GENRAD_DCR_ON, m_bDCR);
  DDX_Text(pDX, IDC_GENRAD_DCR, m_sDCR);
  DDX_Check(pDX, IDC_GENRAD_KELVIN, m_bOutputKv);
  DDX_Text(pDX, IDC_GENRAD_KV_LOW, m_fKVRes1);
  DDX_Text(pDX, IDC_GENRAD_KV_HIGH, m_fKVRes2);
  DDX_Text(pDX, IDC_GENRAD_KV_START, m_nKvFStart);
  DDX_Check(pDX, IDC_GENRAD_ADD_N, m_bAddN);
  DDX_Check(pDX, IDC_GENRAD_ADD_NP, m_bAddNP);
}

// A click on a control that governs others refreshes the enabling at once; the members stay
// untouched until OnOK reads the controls.
BOOL COutputGenradDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  switch (LOWORD(wParam)) {
    case IDC_GENRAD_NET_NAME:
    case IDC_GENRAD_NAIL_NO:
    case IDC_GENRAD_NET_LENGTH_ON:
    case IDC_GENRAD_PART_LENGTH_ON:
    case IDC_GENRAD_INACCESS_PINS:
    case IDC_GENRAD_VBE_ON:
    case IDC_GENRAD_DCR_ON:
    case IDC_GENRAD_KELVIN:
      // Other notifications of these controls go on to the base class.
      if (HIWORD(wParam) != BN_CLICKED) break;
      UpdateEnabling();
      return TRUE;
    default: break;
  }
  return CDialog::OnCommand(wParam, lParam);
}

bool COutputGenradDlg::IsChecked(int nId) {
  return IsDlgButtonChecked(nId) == BST_CHECKED;
}

// The id must belong to a control of this dialog.
void COutputGenradDlg::Enable(int nId, bool bEnable) {
  GetDlgItem(nId)->EnableWindow(bEnable ? TRUE : FALSE);
}

// Works out each state afresh from the current ticks, so it can be called at any time and in any
// order after the controls exist. The net length belongs to net names and the two N options to
// nail numbers, which is also how the COutputGenrad constructor treats the N options.
void COutputGenradDlg::UpdateEnabling() {
  const bool bNames = IsChecked(IDC_GENRAD_NET_NAME);
  Enable(IDC_GENRAD_NET_LENGTH_ON, bNames);
  // Needs both conditions: with nail numbers chosen the length is grey even if its own box is
  // still ticked.
  Enable(IDC_GENRAD_NET_LENGTH, bNames && IsChecked(IDC_GENRAD_NET_LENGTH_ON));
  Enable(IDC_GENRAD_ADD_N, !bNames);
  Enable(IDC_GENRAD_ADD_NP, !bNames);
  Enable(IDC_GENRAD_PART_LENGTH, IsChecked(IDC_GENRAD_PART_LENGTH_ON));
  Enable(IDC_GENRAD_SIGN_INACCESS, IsChecked(IDC_GENRAD_INACCESS_PINS));
  Enable(IDC_GENRAD_VBE, IsChecked(IDC_GENRAD_VBE_ON));
  Enable(IDC_GENRAD_DCR, IsChecked(IDC_GENRAD_DCR_ON));
  const bool bKelvin = IsChecked(IDC_GENRAD_KELVIN);
  for (int nId : {IDC_GENRAD_KV_LOW, IDC_GENRAD_KV_HIGH, IDC_GENRAD_KV_START}) Enable(nId, bKelvin);
}

void COutputGenradDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  const DWORD dwItems = TickedItems(m_items);
  // A text counts only while its box is ticked. For a ticked net length 4 is refused and 5 passes.
  if ((m_bVBE && IsBlank(m_sVBE)) || (m_bDCR && IsBlank(m_sDCR)) || (m_bNetLengthOn && m_nNetNameLengthMax < 5) ||
      dwItems == 0)
    return;
  m_dwItems = dwItems;
  EndDialog(IDOK);
}

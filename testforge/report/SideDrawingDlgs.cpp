// The "Output component outline" and "Assistant holes checking" dialogs.
#include "SideDrawingDlgs.h"

#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <testforge/OutputPartOutline.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <set>

#include "res/ReportResource.h"

namespace {

// Carries the settings of two drawing dialogs between a CFunction_OutputPartOutline, the controls
// and the members. The base class handles the two sides, their paths, the line width and the unit;
// the derived dialogs add outline options or a list of probe types. Lengths are held in display
// units here and in board units in the module, so m_pUnitInfo must be set before settings are
// taken and stay the same until they are given back. The type list packs a probe kind above this
// shift and a type index below it, and OnOK unpacks them into flag arrays.
constexpr int kKindShift = 16;

double ToUnit(IUnitInfo* pUnit, long nValue) {
  // Without unit info the number passes unscaled, which matches the fallback of BoardUnits on the
  // way back.
  return pUnit != nullptr ? nValue / pUnit->GetUnitScale(static_cast<UINT>(-1)) : nValue;
}

void SetFlag(CByteArray& flags, int nIndex) {
  // Grows the array just far enough, with the new bytes zero: flag 3 in an empty array gives 0, 0,
  // 0, 1. Readers must therefore check the size before indexing.
  if (nIndex >= flags.GetSize()) flags.SetSize(nIndex + 1);
  flags[nIndex] = 1;
}

}  // namespace

void CSideDrawingDlg::TakeSettings(const CFunction_OutputPartOutline& module) {
  m_bTop = module.m_bTop;
  m_bBottom = module.m_bBottom;
  m_fLineWidth = ToUnit(m_pUnitInfo, module.m_nDefaultLineWidth);
  // Folds any nonzero unit to 1, the "mm" row of the unit box; 0 is "Inch".
  m_nUnit = module.m_nUnit != 0 ? 1 : 0;
}

void CSideDrawingDlg::GiveSettings(CFunction_OutputPartOutline& module) const {
  module.m_nDefaultLineWidth = BoardUnits(m_fLineWidth);
  module.m_bTop = m_bTop;
  module.m_bBottom = m_bBottom;
  module.m_nUnit = m_nUnit != 0 ? 1 : 0;
}

BOOL CSideDrawingDlg::OnInitDialog() {
  // The rows must exist before the base call below, whose data exchange selects row m_nUnit. The
  // count test avoids doubling rows that the box already has.
  auto* pUnits = static_cast<CComboBox*>(GetDlgItem(IDC_SIDE_UNITS));
  if (pUnits != nullptr && pUnits->GetCount() == 0) {
    pUnits->AddString("Inch");
    pUnits->AddString("mm");
  }
  CDialog::OnInitDialog();
  // Follows the base call because that writes the plain number into the edit.
  FormatLength(IDC_SIDE_LINE_WIDTH, m_fLineWidth);
  EnableSides();
  return TRUE;
}

void CSideDrawingDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Check(pDX, IDC_SIDE_TOP, m_bTop);
  DDX_Check(pDX, IDC_SIDE_BOTTOM, m_bBottom);
  DDX_Text(pDX, IDC_SIDE_TOP_PATH, m_sTopPath);
  DDX_Text(pDX, IDC_SIDE_BOTTOM_PATH, m_sBottomPath);
  DDX_Text(pDX, IDC_SIDE_LINE_WIDTH, m_fLineWidth);
  DDX_CBIndex(pDX, IDC_SIDE_UNITS, m_nUnit);
}

BOOL CSideDrawingDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (LOWORD(wParam)) {
    case IDC_SIDE_TOP:
    case IDC_SIDE_BOTTOM: EnableSides(); return TRUE;
    case IDC_SIDE_TOP_BROWSE:
      if (Browse(m_sTopPath, IDS_REPORT_DXF_FILTER, "dxf")) m_sTopBrowsed = m_sTopPath;
      return TRUE;
    case IDC_SIDE_BOTTOM_BROWSE:
      if (Browse(m_sBottomPath, IDS_REPORT_DXF_FILTER, "dxf")) m_sBottomBrowsed = m_sBottomPath;
      return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Looks at the check boxes rather than m_bTop and m_bBottom, which still hold the old state when a
// click arrives.
void CSideDrawingDlg::EnableSides() {
  EnableControls({IDC_SIDE_TOP_PATH, IDC_SIDE_TOP_BROWSE}, IsDlgButtonChecked(IDC_SIDE_TOP) == BST_CHECKED);
  EnableControls({IDC_SIDE_BOTTOM_PATH, IDC_SIDE_BOTTOM_BROWSE}, IsDlgButtonChecked(IDC_SIDE_BOTTOM) == BST_CHECKED);
}

// Judges the members, so UpdateData(TRUE) has to come first. A path may be empty when its side is
// off, while the line width must be above zero.
BOOL CSideDrawingDlg::SidesAccepted() {
  if (!m_bTop && !m_bBottom) return FALSE;
  if ((m_bTop && m_sTopPath.IsEmpty()) || (m_bBottom && m_sBottomPath.IsEmpty())) return FALSE;
  return m_fLineWidth > 0;
}

BOOL CSideDrawingDlg::MayOverwriteSides() {
  // A side that is off is neither checked nor asked about. When the top side is refused, the
  // bottom one is not asked about at all.
  if (m_bTop && !(CanWriteAt(IDC_SIDE_TOP_PATH, m_sTopPath) && MayOverwrite(m_sTopPath, m_sTopBrowsed))) return FALSE;
  return !m_bBottom ||
         (CanWriteAt(IDC_SIDE_BOTTOM_PATH, m_sBottomPath) && MayOverwrite(m_sBottomPath, m_sBottomBrowsed));
}

COutputPartOutlineDlg::COutputPartOutlineDlg() : CSideDrawingDlg(IDD_PART_OUTLINE) {}

void COutputPartOutlineDlg::TakeOptions(const CFunction_OutputPartOutline& module) {
  TakeSettings(module);
  // Relies on m_pUnitInfo just as TakeSettings does.
  m_fTolerance = ToUnit(m_pUnitInfo, module.m_nTol);
  m_bOutputTP = module.m_bOutputTP;
  m_bOutputAssist = module.m_bOutputAssistProbe;
  m_bOutputVia = module.m_bOutputVia;
  m_bOutputPad = module.m_bOutputPad;
}

void COutputPartOutlineDlg::GiveOptions(CFunction_OutputPartOutline& module) const {
  module.m_nTol = BoardUnits(m_fTolerance);
  GiveSettings(module);
  module.m_bOutputTP = m_bOutputTP;
  module.m_bOutputAssistProbe = m_bOutputAssist;
  module.m_bOutputVia = m_bOutputVia;
  module.m_bOutputPad = m_bOutputPad;
}

BOOL COutputPartOutlineDlg::OnInitDialog() {
  CSideDrawingDlg::OnInitDialog();
  // The base class formats the line width but does not know this edit.
  FormatLength(IDC_OUTLINE_TOLERANCE, m_fTolerance);
  return TRUE;
}

void COutputPartOutlineDlg::DoDataExchange(CDataExchange* pDX) {
  CSideDrawingDlg::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_OUTLINE_TOLERANCE, m_fTolerance);
  DDX_Check(pDX, IDC_OUTLINE_TP, m_bOutputTP);
  DDX_Check(pDX, IDC_OUTLINE_ASSIST, m_bOutputAssist);
  DDX_Check(pDX, IDC_OUTLINE_VIA, m_bOutputVia);
  DDX_Check(pDX, IDC_OUTLINE_VIA_PAD, m_bOutputPad);
}

void COutputPartOutlineDlg::OnOK() {
  // A tolerance of zero is accepted, unlike a line width of zero.
  if (!UpdateData(TRUE) || !SidesAccepted() || m_fTolerance < 0) return;
  if (MayOverwriteSides()) EndDialog(IDOK);
}

COutputAssistHoleCheckDlg::COutputAssistHoleCheckDlg() : CSideDrawingDlg(IDD_ASSIST_HOLE_CHECK) {}

void COutputAssistHoleCheckDlg::DoDataExchange(CDataExchange* pDX) {
  CSideDrawingDlg::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ASSIST_TYPES, m_types);
}

BOOL COutputAssistHoleCheckDlg::OnInitDialog() {
  CSideDrawingDlg::OnInitDialog();
  // m_types has a window only after the base call has run DDX_Control.
  m_types.SetCheckStyle(BS_AUTOCHECKBOX);
  FillTypes();
  return TRUE;
}

// Lists the probe types in use on the top and bottom layers. The sets drop duplicates and sort by
// type index, so a type used on both sides gets one row. Guides are added before assists.
void COutputAssistHoleCheckDlg::FillTypes() {
  std::set<int> guides;
  std::set<int> assists;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    // A missing list or layer leads to a null pProbes, and that side adds nothing.
    const int nIndex = m_pLayerList != nullptr ? m_pLayerList->FindLayerByType(nType) : -1;
    auto* pLayer = nIndex != -1 ? dynamic_cast<IIctPhysicLayer*>(m_pLayerList->GetLayer(nIndex)) : nullptr;
    IProbeList* pProbes = pLayer != nullptr ? pLayer->GetProbeList() : nullptr;
    for (int i = 0; pProbes != nullptr && i < pProbes->GetProbe2Count(); ++i) {
      IProbe* pProbe = pProbes->GetProbe2(i);
      // Negative type indexes are left out; they would also spill into the kind bits when packed
      // below. Live probes of any kind other than guide count as assists.
      if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetTypeIndex() < 0) continue;
      (pProbe->GetType() == PROBE_KIND_GUIDE ? guides : assists).insert(pProbe->GetTypeIndex());
    }
  }
  auto add = [&](const std::set<int>& columns, int nKind) {
    for (int nColumn : columns) {
      CString sName;
      if (m_pProbeDB != nullptr) m_pProbeDB->GetProbeTypeName(&sName, nKind, nColumn);
      const int nItem = m_types.AddString(sName);
      // The index takes the low 16 bits and the kind the bits above: kind 1 with index 5 would
      // give 0x10005. OnOK reads back 8 bits of kind, so larger kinds or indexes above 0xFFFF
      // would not survive.
      m_types.SetItemData(nItem, static_cast<DWORD_PTR>(nKind << kKindShift | nColumn));
      m_types.SetCheck(nItem, BST_CHECKED);
    }
  };
  add(guides, PROBE_KIND_GUIDE);
  add(assists, PROBE_KIND_ASSIST);
}

void COutputAssistHoleCheckDlg::OnOK() {
  if (!UpdateData(TRUE) || !SidesAccepted()) return;
  // Cleared because OnOK runs again when the user declines to overwrite; old flags would otherwise
  // remain.
  m_guideTypes.RemoveAll();
  m_assistTypes.RemoveAll();
  for (int i = 0; i < m_types.GetCount(); ++i) {
    if (m_types.GetCheck(i) != BST_CHECKED) continue;
    const auto nData = static_cast<unsigned>(m_types.GetItemData(i));
    const int nColumn = static_cast<int>(nData & 0xFFFF);
    // The flag position is the type index, not the row. With no row ticked both arrays stay empty,
    // and the dialog can still close.
    SetFlag((nData >> kKindShift & 0xFF) == PROBE_KIND_GUIDE ? m_guideTypes : m_assistTypes, nColumn);
  }
  if (MayOverwriteSides()) EndDialog(IDOK);
}

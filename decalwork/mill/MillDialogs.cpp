// The dialogs of the mill commands.
#include "mill/MillDialogs.h"

#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <ui/ComboBox.h>
#include <ui/DataExchange.h>

#include <decalwork/MillCommands.h>

#include "mill/MillSupport.h"
#include "outline/PartHeightDlg.h"
#include "res/MillResource.h"

namespace {

/// The least depth spacing: 1 mm less 100 units.
const LONG kMinDepthSpacing = IMath::Long(UNITS_PER_MM) - 100;

// Ties an edit control to the LONG it shows or fills. The table does not own the LONG, which sits
// in the command or in a local array and must outlive the table.
struct LengthField {
  int nId;
  LONG* pValue;
};

// Reads each value through its pointer at the moment of the call, so the table can point straight
// into a command.
void ShowLengths(CDialog* pDlg, IUnitInfo* pUnitInfo, const LengthField* pFields, int nCount) {
  for (int i = 0; i < nCount; ++i) pDlg->SetDlgItemText(pFields[i].nId, LengthText(pUnitInfo, *pFields[i].pValue));
}

// Every field's value, or FALSE and nothing stored when one is not a length.
BOOL ReadLengths(CDialog* pDlg, IUnitInfo* pUnitInfo, const LengthField* pFields, int nCount) {
  // Typed values wait here until every field has parsed. There is room for 16, so nCount must not
  // exceed that; the callers pass 5 and 6.
  LONG values[16];
  for (int i = 0; i < nCount; ++i) {
    CString sText;
    pDlg->GetDlgItemText(pFields[i].nId, sText);
    // The first field that does not parse ends the read, before any target has been written.
    if (!LengthFromText(pUnitInfo, sText, &values[i], pDlg->GetDlgItem(pFields[i].nId))) return FALSE;
  }
  // Reached only when all fields parsed, so the targets change together or not at all.
  for (int i = 0; i < nCount; ++i) *pFields[i].pValue = values[i];
  return TRUE;
}

BOOL Checked(CDialog* pDlg, int nId) {
  return pDlg->IsDlgButtonChecked(nId) == BST_CHECKED;
}

}  // namespace

// Without unit information the raw board units are printed as a plain integer, so 2500 shows as
// "2500" with no conversion.
CString LengthText(IUnitInfo* pUnitInfo, LONG nValue) {
  if (pUnitInfo == nullptr) {
    CString s;
    s.Format("%ld", static_cast<long>(nValue));
    return s;
  }
  return pUnitInfo->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
}

// The accepted range runs from kMinMillTool to kMaxMillTool, 1 to 10000. The control goes along
// with the text so that the exchange routine knows which field it is judging.
BOOL ToolFromField(CDialog* pDlg, int nId, int* pValue) {
  CString sText;
  pDlg->GetDlgItemText(nId, sText);
  return AfxReadTypedInt(sText, *pValue, pDlg->GetDlgItem(nId), kMinMillTool, kMaxMillTool);
}

// ---- "DIP pin mill"

CDipPinMillDlg::CDipPinMillDlg(IUnitInfo* pUnitInfo, CFunction_CreateFootDrl* pCommand)
    : CDialog(IDD_DECALWORK_DIP_PIN_MILL), m_pUnitInfo(pUnitInfo), m_pCommand(pCommand) {}

namespace {

// The mill-mode lengths of the command with their fields.
void DipLengths(CFunction_CreateFootDrl* p, LengthField (&fields)[5]) {
  // The order is fixed: ReadMillFields picks values by index, with 0 the inflate, 2 the tool size,
  // 3 the thickness and 4 the distance. A field moved or inserted here must be moved there too.
  fields[0] = {IDC_DECALWORK_DIP_INFLATE, &p->m_nInflate};
  fields[1] = {IDC_DECALWORK_DIP_Z, &p->m_nZ};
  fields[2] = {IDC_DECALWORK_DIP_TOOL_SIZE, &p->m_nToolSize};
  fields[3] = {IDC_DECALWORK_DIP_THICKNESS, &p->m_nThickness};
  fields[4] = {IDC_DECALWORK_DIP_DISTANCE, &p->m_nFootDist};
}

void Check(CDialog* pDlg, int nId, BOOL bChecked) {
  pDlg->CheckDlgButton(nId, bChecked ? BST_CHECKED : BST_UNCHECKED);
}

}  // namespace

BOOL CDipPinMillDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  const CFunction_CreateFootDrl& c = *m_pCommand;
  // Mode 0 ticks drill and mode 1 ticks mill. With another value neither is ticked, and
  // ReadControls refuses OK until one is chosen.
  Check(this, IDC_DECALWORK_DIP_DRILL_MODE, c.m_iMode == 0);
  Check(this, IDC_DECALWORK_DIP_MILL_MODE, c.m_iMode == 1);
  SetDlgItemText(IDC_DECALWORK_DIP_TOP_NAME, c.m_sTName);
  SetDlgItemText(IDC_DECALWORK_DIP_BOTTOM_NAME, c.m_sBName);
  LengthField lengths[5];
  // The table points into the command itself, which is fine for showing. Reading goes through a
  // copy, in ReadMillFields.
  DipLengths(m_pCommand, lengths);
  ShowLengths(this, m_pUnitInfo, lengths, 5);
  SetDlgItemInt(IDC_DECALWORK_DIP_TOOL, static_cast<UINT>(c.m_iTool), TRUE);
  Check(this, IDC_DECALWORK_DIP_CIRCLE, c.m_bSingleToCircle);
  Check(this, IDC_DECALWORK_DIP_IGNORE_TESTED, c.m_bIgnoreTPFoot);
  Check(this, IDC_DECALWORK_DIP_UNUSED_HOLES, c.m_bCreateUnusePadsInPart);
  // Comes after the mode buttons are set, because it takes the enabled state from them and not
  // from the command.
  ApplyRules();
  return TRUE;
}

// Enables the mill fields in mill mode and the unused-holes box in drill mode. With neither button
// ticked, all of them are disabled.
void CDipPinMillDlg::ApplyRules() {
  const BOOL bMill = Checked(this, IDC_DECALWORK_DIP_MILL_MODE);
  const BOOL bDrill = Checked(this, IDC_DECALWORK_DIP_DRILL_MODE);
  for (int nId : {IDC_DECALWORK_DIP_INFLATE, IDC_DECALWORK_DIP_Z, IDC_DECALWORK_DIP_TOOL, IDC_DECALWORK_DIP_TOOL_SIZE,
                  IDC_DECALWORK_DIP_THICKNESS, IDC_DECALWORK_DIP_DISTANCE, IDC_DECALWORK_DIP_CIRCLE})
    GetDlgItem(nId)->EnableWindow(bMill);
  GetDlgItem(IDC_DECALWORK_DIP_UNUSED_HOLES)->EnableWindow(bDrill);
}

BOOL CDipPinMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  // Only a click on one of the two mode buttons can change what is enabled. Every message still
  // goes on to the base class, which handles the rest of the dialog's commands.
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_DECALWORK_DIP_DRILL_MODE || nId == IDC_DECALWORK_DIP_MILL_MODE))
    ApplyRules();
  return CDialog::OnCommand(wParam, lParam);
}

// Gathers and checks first, then stores. Every refusal comes before the first write, so a FALSE
// leaves the command unchanged.
BOOL CDipPinMillDlg::ReadControls() {
  // -1 stands for no mode chosen and is refused below.
  const int nMode = Checked(this, IDC_DECALWORK_DIP_DRILL_MODE)  ? 0
                    : Checked(this, IDC_DECALWORK_DIP_MILL_MODE) ? 1
                                                                 : -1;
  CString sTName;
  CString sBName;
  GetDlgItemText(IDC_DECALWORK_DIP_TOP_NAME, sTName);
  GetDlgItemText(IDC_DECALWORK_DIP_BOTTOM_NAME, sBName);
  if (nMode < 0 || sTName.IsEmpty() || sBName.IsEmpty()) return FALSE;
  // This must stay the last check: on success ReadMillFields already writes the lengths and the
  // tool into the command, so a later refusal would leave it half changed. In drill mode the call
  // is skipped, and the command keeps its earlier mill lengths and tool number.
  if (nMode == 1 && !ReadMillFields()) return FALSE;
  m_pCommand->m_iMode = nMode;
  m_pCommand->m_sTName = sTName;
  m_pCommand->m_sBName = sBName;
  m_pCommand->m_bSingleToCircle = Checked(this, IDC_DECALWORK_DIP_CIRCLE);
  m_pCommand->m_bIgnoreTPFoot = Checked(this, IDC_DECALWORK_DIP_IGNORE_TESTED);
  m_pCommand->m_bCreateUnusePadsInPart = Checked(this, IDC_DECALWORK_DIP_UNUSED_HOLES);
  return TRUE;
}

// The mill fields count only in mill mode; what a pocket needs must make sense there.
BOOL CDipPinMillDlg::ReadMillFields() {
  // Two tables over the same controls: target points into the command, fields into the local
  // values. ReadLengths alone would store lengths that parse but fail the range check below, so it
  // fills the local array instead.
  LengthField target[5];
  DipLengths(m_pCommand, target);
  LONG values[5];
  LengthField fields[5];
  for (int i = 0; i < 5; ++i) fields[i] = {target[i].nId, &values[i]};
  int nTool = 0;
  if (!ToolFromField(this, IDC_DECALWORK_DIP_TOOL, &nTool) || !ReadLengths(this, m_pUnitInfo, fields, 5)) return FALSE;
  const LONG nInflate = values[0], nToolSize = values[2], nThickness = values[3], nFootDist = values[4];
  // Tool size and thickness must be above zero, while inflate and distance may be zero. A
  // thickness of 0 is therefore refused and an inflate of 0 passes. The Z in values[1] gets no
  // range check here.
  if (nToolSize <= 0 || nThickness <= 0 || nInflate < 0 || nFootDist < 0) return FALSE;
  for (int i = 0; i < 5; ++i) *target[i].pValue = values[i];
  m_pCommand->m_iTool = nTool;
  return TRUE;
}

// The dialog closes only after the command has taken the values; on a refusal it stays open with
// what was typed.
void CDipPinMillDlg::OnOK() {
  if (ReadControls()) EndDialog(IDOK);
}

// ---- "Create component outline mill"

COutlineMillDlg::COutlineMillDlg(IUnitInfo* pUnitInfo, CFunction_CreatePartOutlineMill* pCommand, const CString& sTitle)
    : CDialog(IDD_DECALWORK_OUTLINE_MILL), m_pUnitInfo(pUnitInfo), m_pCommand(pCommand), m_sTitle(sTitle) {}

namespace {

// ReadControls relies on this order: v[0] to v[5] there are thickness, tool size, depth spacing,
// precision, top press and bottom press.
void OutlineLengths(CFunction_CreatePartOutlineMill* p, LengthField (&fields)[6]) {
  fields[0] = {IDC_DECALWORK_MILL_THICKNESS, &p->m_nThickness};
  fields[1] = {IDC_DECALWORK_MILL_TOOL_SIZE, &p->m_nToolSize};
  fields[2] = {IDC_DECALWORK_MILL_DEPTH_SPACING, &p->m_nExtraZ};
  fields[3] = {IDC_DECALWORK_MILL_PRECISION, &p->m_nZPrecision};
  fields[4] = {IDC_DECALWORK_MILL_TOP_PRESS, &p->m_nTopPressLength};
  fields[5] = {IDC_DECALWORK_MILL_BOTTOM_PRESS, &p->m_nBotPressLength};
}

}  // namespace

BOOL COutlineMillDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Both sides and "Not inflate outline" start unticked at every run.
  SetDlgItemText(IDC_DECALWORK_MILL_TOP_NAME, m_sTitle + "_T");
  // A title of "Main" gives the names "Main_T" and "Main_B".
  SetDlgItemText(IDC_DECALWORK_MILL_BOTTOM_NAME, m_sTitle + "_B");
  LengthField lengths[6];
  OutlineLengths(m_pCommand, lengths);
  ShowLengths(this, m_pUnitInfo, lengths, 6);
  SetDlgItemInt(IDC_DECALWORK_MILL_TOOL, static_cast<UINT>(m_pCommand->m_iToolNo), TRUE);
  Check(this, IDC_DECALWORK_MILL_ZERO_HEIGHT, m_pCommand->m_bIncludeZeroHeight);
  // Runs at the end because the two name fields follow the state of their side's tick box.
  ApplyRules();
  return TRUE;
}

void COutlineMillDlg::ApplyRules() {
  GetDlgItem(IDC_DECALWORK_MILL_TOP_NAME)->EnableWindow(Checked(this, IDC_DECALWORK_MILL_TOP));
  GetDlgItem(IDC_DECALWORK_MILL_BOTTOM_NAME)->EnableWindow(Checked(this, IDC_DECALWORK_MILL_BOTTOM));
}

BOOL COutlineMillDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_DECALWORK_MILL_TOP || nId == IDC_DECALWORK_MILL_BOTTOM)) ApplyRules();
  return CDialog::OnCommand(wParam, lParam);
}

// Works in locals until every check has passed, then writes the two names and the command
// together. A FALSE therefore leaves both as they were.
BOOL COutlineMillDlg::ReadControls() {
  CString sTop;
  CString sBottom;
  // The name is read only for a ticked side. An unticked side keeps an empty string, even though
  // its disabled field still shows the suggested name.
  if (Checked(this, IDC_DECALWORK_MILL_TOP)) GetDlgItemText(IDC_DECALWORK_MILL_TOP_NAME, sTop);
  if (Checked(this, IDC_DECALWORK_MILL_BOTTOM)) GetDlgItemText(IDC_DECALWORK_MILL_BOTTOM_NAME, sBottom);
  // An empty name is an error only where the side is ticked, since empty otherwise means that the
  // side was not asked for.
  if ((Checked(this, IDC_DECALWORK_MILL_TOP) && sTop.IsEmpty()) ||
      (Checked(this, IDC_DECALWORK_MILL_BOTTOM) && sBottom.IsEmpty()))
    return FALSE;
  int nTool = 0;
  if (!ToolFromField(this, IDC_DECALWORK_MILL_TOOL, &nTool)) return FALSE;
  LengthField target[6];
  OutlineLengths(m_pCommand, target);
  LONG v[6];
  LengthField fields[6];
  // The same controls as target, but aimed at v, so that lengths which parse but fail the range
  // check never reach the command.
  for (int i = 0; i < 6; ++i) fields[i] = {target[i].nId, &v[i]};
  if (!ReadLengths(this, m_pUnitInfo, fields, 6)) return FALSE;
  // Thickness, tool size, depth spacing, precision, top and bottom press. A precision whose step
  // is below one micrometre would leave the depth rounding no divisor.
  if (v[0] <= 0 || v[1] <= 0 || v[2] < kMinDepthSpacing || IMath::Long(v[3] * MICRONS_PER_UNIT) <= 0 || v[4] < 0 ||
      v[5] < 0)
    return FALSE;
  // From here on nothing can fail, which keeps the names, lengths, tool and flags consistent with
  // each other.
  m_sTopName = sTop;
  m_sBottomName = sBottom;
  for (int i = 0; i < 6; ++i) *target[i].pValue = v[i];
  m_pCommand->m_iToolNo = nTool;
  m_pCommand->m_bIncludeZeroHeight = Checked(this, IDC_DECALWORK_MILL_ZERO_HEIGHT);
  m_pCommand->m_bNotInflate = Checked(this, IDC_DECALWORK_MILL_NOT_INFLATE);
  return TRUE;
}

void COutlineMillDlg::OnOK() {
  if (ReadControls()) EndDialog(IDOK);
}

// ---- "Part-mill overlap checking"

CPartMillOverlapDlg::CPartMillOverlapDlg(ILayerList* pList)
    : CDialog(IDD_DECALWORK_PART_MILL_OVERLAP), m_pList(pList) {}

BOOL CPartMillOverlapDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  for (int nId : {IDC_DECALWORK_OVERLAP_TOP_LAYER, IDC_DECALWORK_OVERLAP_BOTTOM_LAYER}) {
    auto* pCombo = static_cast<CComboBox*>(GetDlgItem(nId));
    // A null list leaves both boxes empty. OK then refuses any ticked side, because nothing can be
    // selected.
    for (int i = 0; m_pList != nullptr && i < m_pList->GetLayerCount(); ++i) {
      ILayer* pLayer = m_pList->GetLayer(i);
      if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_MILL) continue;
      CString sName;
      pLayer->GetName(&sName);
      // The row number differs from the layer index, as layers of other kinds are skipped. With
      // mill layers at indexes 2 and 5 the box has two rows, whose item data are 2 and 5; OnOK
      // reads the index back from there.
      pCombo->SetItemData(pCombo->AddString(sName), static_cast<DWORD_PTR>(i));
    }
  }
  ApplyRules();
  return TRUE;
}

void CPartMillOverlapDlg::ApplyRules() {
  GetDlgItem(IDC_DECALWORK_OVERLAP_TOP_LAYER)->EnableWindow(Checked(this, IDC_DECALWORK_OVERLAP_TOP));
  GetDlgItem(IDC_DECALWORK_OVERLAP_BOTTOM_LAYER)->EnableWindow(Checked(this, IDC_DECALWORK_OVERLAP_BOTTOM));
}

BOOL CPartMillOverlapDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  if (HIWORD(wParam) == BN_CLICKED && (nId == IDC_DECALWORK_OVERLAP_TOP || nId == IDC_DECALWORK_OVERLAP_BOTTOM))
    ApplyRules();
  return CDialog::OnCommand(wParam, lParam);
}

// At least one side must be ticked, and each ticked side needs a selected layer; otherwise the
// dialog stays open and the members keep their values.
void CPartMillOverlapDlg::OnOK() {
  const BOOL bTop = Checked(this, IDC_DECALWORK_OVERLAP_TOP);
  const BOOL bBottom = Checked(this, IDC_DECALWORK_OVERLAP_BOTTOM);
  auto* pTop = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_OVERLAP_TOP_LAYER));
  auto* pBottom = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_OVERLAP_BOTTOM_LAYER));
  if (!bTop && !bBottom) return;
  if ((bTop && pTop->GetCurSel() < 0) || (bBottom && pBottom->GetCurSel() < 0)) return;
  // GetCurSel is known to be 0 or more for a ticked side at this point. An unticked side yields -1
  // even if a layer is still selected in its disabled box.
  m_nTopLayer = bTop ? static_cast<int>(pTop->GetItemData(pTop->GetCurSel())) : -1;
  m_nBottomLayer = bBottom ? static_cast<int>(pBottom->GetItemData(pBottom->GetCurSel())) : -1;
  m_bZeroHeight = Checked(this, IDC_DECALWORK_OVERLAP_ZERO_HEIGHT);
  EndDialog(IDOK);
}

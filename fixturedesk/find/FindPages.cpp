// The find sheet's pages.
#include "find/FindPages.h"

#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/ICorekit.h>
#include <ui/DataExchange.h>
#include <ui/PropertySheet.h>

#include <set>

#include "common/SideLayer.h"
#include "res/FixturedeskResource.h"

namespace {

// Fills, enables and checks the controls of three search pages that share one base class. A page's
// setup loads its lists from the board first, then lets the base dialog write the criteria in m_c
// into the controls, and last enables the fields of the chosen method. Clicks repeat that last
// step. On apply, the base class reads the controls back into m_c and calls the page's own check,
// which also fetches list choices that the data exchange does not carry. A failed check stops the
// apply only on the active page, with a message if a field was noted as refused.
constexpr UINT kDroppedWidth = 200;
constexpr int kFirstDCode = 10;
constexpr int kProbeRows = 4;
constexpr int kSizeClasses = 8;

/// The test-point kinds, in the same words in every language.
constexpr const char* kKindNames[] = {"主测点", "辅测点", "次测点", "备用点"};

// The order must match FIND_PART_CRITERIA::METHOD, because CheckedRadio returns a position in this
// array that is compared with the enum. IDC_FIND_BY_DCODE, for example, stands at position 3, the
// value of BY_DCODE.
constexpr int kPartRadios[] = {IDC_FIND_BY_NAME,  IDC_FIND_BY_OUTLINE, IDC_FIND_BY_BOM,       IDC_FIND_BY_DCODE,
                               IDC_FIND_BY_CLASS, IDC_FIND_BY_NET,     IDC_FIND_BY_PIN_COUNT, IDC_FIND_BY_NAIL};
// Same rule as above, here with the order of FIND_NET_CRITERIA::METHOD.
constexpr int kNetRadios[] = {IDC_FIND_NET_BY_NAME, IDC_FIND_NET_BY_NAIL, IDC_FIND_NET_BY_PARTS, IDC_FIND_NET_BY_TPS};

// Null when there is no board, no layer list or no current layer (a negative index), so callers
// need just one test.
ILayer* CurrentLayer(IIctGraphicData* pRoot) {
  ILayerList* pList = pRoot != nullptr ? pRoot->GetLayerList() : nullptr;
  const int n = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
  return n < 0 ? nullptr : pList->GetLayer(n);
}

// Reads the live buttons, not m_c, which is refreshed only by a data exchange. N is deduced from
// the array, so a new radio button needs no separate count.
template <size_t N>
int CheckedRadio(const CWnd* pPage, const int (&ids)[N]) {
  for (size_t i = 0; i < N; ++i)
    if (pPage->IsDlgButtonChecked(ids[i]) == BST_CHECKED) return static_cast<int>(i);
  // With no button checked the first method counts as chosen.
  return 0;
}

// The high word of a control's WM_COMMAND is its notification code. Testing it keeps edit and list
// notifications, such as a keystroke in a text field, from re-running the enabling.
BOOL IsClick(WPARAM wParam) {
  return HIWORD(wParam) == BN_CLICKED;
}

/// The item data of the selected entry, or -1 when none is selected.
int SelectedData(CComboBox* pCombo) {
  const int nSel = pCombo->GetCurSel();
  return nSel < 0 ? -1 : static_cast<int>(pCombo->GetItemData(nSel));
}

// Selects by item data rather than position, so it works whatever order the list shows. If nothing
// matches, the selection stays as it was; a remembered -1 therefore leaves a fresh list
// unselected.
void SelectData(CComboBox* pCombo, DWORD_PTR nData) {
  for (int i = 0; i < pCombo->GetCount(); ++i)
    if (pCombo->GetItemData(i) == nData) pCombo->SetCurSel(i);
}

}  // namespace

// What the pages share.

CComboBox* CFindPageBase::Combo(int nId) const {
  // The cast is unchecked and the fill methods use the result directly, so nId must be a combo box
  // on this page.
  return static_cast<CComboBox*>(GetDlgItem(nId));
}

// The first field can be disabled because another search method is chosen; the focus is then left
// alone.
BOOL CFindPageBase::OnSetActive() {
  CWnd* pField = GetDlgItem(FirstFieldId());
  if (pField != nullptr && pField->IsWindowEnabled()) pField->SetFocus();
  return CPropertyPage::OnSetActive();
}

void CFindPageBase::Enable(int nId, BOOL bEnable) {
  if (CWnd* p = GetDlgItem(nId); p != nullptr) p->EnableWindow(bEnable);
}

// Unnamed nets are skipped, so a list position is not a net number. The pages therefore keep the
// net as text.
void CFindPageBase::FillNets(int nId) {
  CComboBox* pCombo = Combo(nId);
  pCombo->SetDroppedWidth(kDroppedWidth);
  if (m_pRoot == nullptr) return;
  for (int n = 0; n < m_pRoot->GetNetCount(); ++n) {
    CString sName;
    m_pRoot->GetNetName(&sName, n);
    if (!sName.IsEmpty()) pCombo->AddString(sName);
  }
  // Leaves no entry selected; the data exchange that follows in OnInitDialog puts the remembered
  // net text in.
  pCombo->SetCurSel(-1);
}

// Entries read "number(size)", the form DCodeFromText takes apart again. A current layer that is
// neither graphic nor drill gives an empty list but still TRUE.
BOOL CFindPageBase::FillDCodes(int nId, int nSelectorId, int nDCode) {
  ILayer* pLayer = CurrentLayer(m_pRoot);
  // Leaves before redraw is switched off, so there is nothing to restore on this path.
  if (pLayer == nullptr) return FALSE;
  CComboBox* pCombo = Combo(nId);
  pCombo->SetRedraw(FALSE);
  const UINT nUnit = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnit() : 0;
  auto add = [&](int nNumber, const CString& sSize) {
    CString sEntry;
    sEntry.Format("%d(%s)", nNumber, sSize.GetString());
    const int i = pCombo->AddString(sEntry);
    // The remembered number is selected only if it is listed. The default of 0 matches nothing, as
    // D-codes are listed from 10 and tools from 1.
    if (nNumber == nDCode) pCombo->SetCurSel(i);
  };
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    // The cast relies on the layer kind tested just above. The count serves as an exclusive upper
    // limit for the D-code number, not as the number of entries shown.
    IDCodeManager* pTable = static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager();
    for (int d = kFirstDCode; pTable != nullptr && d < pTable->GetDCodeCount(); ++d) {
      CString sName;
      if (pTable->GetSymbolName(d, static_cast<int>(nUnit), &sName) && !sName.IsEmpty()) add(d, sName);
    }
  } else if (auto* pDrill = dynamic_cast<IDrlLayer*>(pLayer); pDrill != nullptr) {
    SetDlgItemText(nSelectorId, FixturedeskString(IDS_TOOL));
    for (int t = 1; t < pDrill->GetToolCount(); ++t) {
      DRL_TOOL tool;
      if (!pDrill->GetTool(t, &tool)) continue;
      const long nSize = pDrill->GetToolSize(t);
      CString sSize;
      if (m_pUnitInfo != nullptr)
        sSize = m_pUnitInfo->ValueToString(nSize, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
      else
        sSize.Format("%ld", nSize);
      add(t, sSize);
    }
  }
  pCombo->SetRedraw(TRUE);
  return TRUE;
}

// Works on the text, so a typed number does as well as a listed entry. "12(0.5)" has its
// parenthesis at 2, and Left(2) gives 12; plain "12" also gives 12. Empty or non-numeric text
// gives -1, which the callers refuse.
int CFindPageBase::DCodeFromText(int nId) const {
  CString sText;
  GetDlgItemText(nId, sText);
  const int nParen = sText.Find('(');
  return FindTextToInt(nParen < 0 ? sText : sText.Left(nParen));
}

BOOL CFindPageBase::OnApply() {
  // Must come before CheckAndStore, which judges the values in m_c. Text that the exchange cannot
  // convert ends the apply here.
  if (!UpdateData(TRUE)) return FALSE;
  // Only the page in front is searched: the others keep what they hold, complete or not.
  m_nRefusedId = 0;
  // The noted field is cleared first, so a silent refusal cannot show the message of an earlier
  // attempt. The check also runs on pages behind the active one, where its result does not block.
  const BOOL bValid = CheckAndStore();
  if (bValid || (GetSheet() != nullptr && GetSheet()->GetActivePage() != this)) return CPropertyPage::OnApply();
  // A number that cannot be searched for is named; an empty choice is left as it is.
  if (m_nRefusedId != 0) {
    AfxMessageBox(FixturedeskString(m_nRefusedMessage), MB_OK | MB_ICONEXCLAMATION);
    if (CWnd* pField = GetDlgItem(m_nRefusedId)) pField->SetFocus();
  }
  return FALSE;
}

// Returns FALSE so that a check can note the field and fail in one expression, as in "valid ||
// RefuseField(...)". The message itself is left to OnApply, which shows it just for the active
// page.
BOOL CFindPageBase::RefuseField(int nId, UINT nMessage) {
  m_nRefusedId = nId;
  m_nRefusedMessage = nMessage;
  return FALSE;
}

// A negative upper bound needs no test of its own: once nFrom is 0 or more, it falls below nFrom.
// 5 to 3 refuses the second field, -1 to 3 the first, and 0 to 0 passes.
BOOL CFindPageBase::CheckCountRange(int nFromId, int nToId, int nFrom, int nTo) {
  if (nFrom < 0) return RefuseField(nFromId, IDS_FIND_NEGATIVE);
  if (nTo < nFrom) return RefuseField(nToId, IDS_FIND_FROM_ABOVE_TO);
  return TRUE;
}

BOOL CFindPageBase::IsNetText(const CString& sNet) const {
  if (sNet.IsEmpty()) return FALSE;
  // A whole number passes even when no net bears it as a name, and it is the one form accepted
  // without a board.
  return (m_pRoot != nullptr && m_pRoot->FindNet(sNet) >= 0) || ICorekit::IsIntText(sNet);
}

// Components and pins.

CProppageFindPart::CProppageFindPart() : CFindPageBase(IDD_FIND_PART) {
  // Index 0 is a real decal and a real class, so the defaults of the criteria would preselect an
  // entry. -1 matches none.
  m_c.nOutline = -1;
  m_c.nClass = -1;
}

// Outline, D-code and class are missing here because their values are item data or part of an
// entry's text; the fill methods select them and CheckAndStore reads them back. The radio index
// follows the button order of the group, which must agree with METHOD.
void CProppageFindPart::DoDataExchange(CDataExchange* pDX) {
  DDX_Radio(pDX, IDC_FIND_BY_NAME, m_c.nMethod);
  DDX_CBIndex(pDX, IDC_FIND_MOUNT, m_c.nMount);
  DDX_Text(pDX, IDC_FIND_NAME, m_c.sName);
  DDX_Text(pDX, IDC_FIND_BOM, m_c.sBom);
  DDX_CBString(pDX, IDC_FIND_NET, m_c.sNet);
  DDX_Text(pDX, IDC_FIND_PIN_FROM, m_c.nPinFrom);
  DDX_Text(pDX, IDC_FIND_PIN_TO, m_c.nPinTo);
  DDX_Text(pDX, IDC_FIND_NAIL, m_c.nNail);
}

BOOL CProppageFindPart::OnInitDialog() {
  // The position in the list is the stored value, so the order must be that of MOUNT: all 0, SMD
  // 1, DIP 2.
  for (const CString& s : {FixturedeskString(IDS_MOUNT_ALL), CString("SMD"), CString("DIP")})
    Combo(IDC_FIND_MOUNT)->AddString(s);
  FillOutlines();
  // Without a current layer the D-code method cannot be used. The fallback to the name method has
  // to happen before the base class shows nMethod, or a disabled button would appear checked.
  if (!FillDCodes(IDC_FIND_DCODE, IDC_FIND_BY_DCODE, m_c.nDCode)) {
    Enable(IDC_FIND_BY_DCODE, FALSE);
    if (m_c.nMethod == FIND_PART_CRITERIA::BY_DCODE) m_c.nMethod = FIND_PART_CRITERIA::BY_NAME;
  }
  FillClasses();
  FillNets(IDC_FIND_NET);
  // Writes m_c into the controls, so the lists must be filled by now. UpdateControls comes after
  // it because it reads the radio buttons.
  CFindPageBase::OnInitDialog();
  UpdateControls();
  return TRUE;
}

int CProppageFindPart::FirstFieldId() const {
  return IDC_FIND_NAME;
}

void CProppageFindPart::FillOutlines() {
  CComboBox* pCombo = Combo(IDC_FIND_OUTLINE);
  pCombo->SetDroppedWidth(kDroppedWidth);
  IDecalTable* pDecals = m_pRoot != nullptr ? m_pRoot->GetDecalTable() : nullptr;
  for (int i = 0; pDecals != nullptr && i < pDecals->GetDecalCount(); ++i) {
    CString sName;
    pDecals->GetDecalName(i, &sName);
    // The decal index travels as item data, so the choice survives any reordering of the list by
    // name.
    pCombo->SetItemData(pCombo->AddString(sName), static_cast<DWORD_PTR>(i));
  }
  SelectData(pCombo, static_cast<DWORD_PTR>(m_c.nOutline));
}

// Offers just the classes that undeleted parts use, once each. Parts of classes 4, 4 and 40 give
// two entries: class 4 and the shared "other" entry, whose data is CLASS_OTHER (31).
void CProppageFindPart::FillClasses() {
  IPartManager* pParts = m_pRoot != nullptr ? m_pRoot->GetPartManager() : nullptr;
  std::set<int> used;
  BOOL bOther = FALSE;
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    const int n = pPart->GetPartClass();
    // Anything outside the built-in range, negative values included, falls under the one "other"
    // entry.
    if (n >= 0 && n < PART_CLASS_BUILTIN_COUNT)
      used.insert(n);
    else
      bOther = TRUE;
  }
  CComboBox* pCombo = Combo(IDC_FIND_CLASS);
  IPartClassTable* pTable = m_pRoot != nullptr ? m_pRoot->GetPartClassTable() : nullptr;
  for (int n : used) {
    CString sName;
    if (pTable != nullptr) pTable->GetDefaultClassName(&sName, n, FALSE);
    // A class without a name is listed by its number, so it can still be chosen.
    if (sName.IsEmpty()) sName.Format("%d", n);
    pCombo->SetItemData(pCombo->AddString(sName), static_cast<DWORD_PTR>(n));
  }
  if (bOther)
    pCombo->SetItemData(pCombo->AddString(FixturedeskString(IDS_CLASS_OTHER)), FIND_PART_CRITERIA::CLASS_OTHER);
  SelectData(pCombo, static_cast<DWORD_PTR>(m_c.nClass));
}

// Fields of the other methods are disabled, not cleared, so their contents return when the user
// switches back.
void CProppageFindPart::UpdateControls() {
  const int nMethod = CheckedRadio(this, kPartRadios);
  Enable(IDC_FIND_MOUNT, nMethod == FIND_PART_CRITERIA::BY_NAME);
  Enable(IDC_FIND_NAME, nMethod == FIND_PART_CRITERIA::BY_NAME);
  Enable(IDC_FIND_OUTLINE, nMethod == FIND_PART_CRITERIA::BY_OUTLINE);
  Enable(IDC_FIND_BOM, nMethod == FIND_PART_CRITERIA::BY_BOM);
  Enable(IDC_FIND_DCODE, nMethod == FIND_PART_CRITERIA::BY_DCODE);
  Enable(IDC_FIND_CLASS, nMethod == FIND_PART_CRITERIA::BY_CLASS);
  Enable(IDC_FIND_NET, nMethod == FIND_PART_CRITERIA::BY_NET);
  Enable(IDC_FIND_PIN_FROM, nMethod == FIND_PART_CRITERIA::BY_PIN_COUNT);
  Enable(IDC_FIND_PIN_TO, nMethod == FIND_PART_CRITERIA::BY_PIN_COUNT);
  Enable(IDC_FIND_NAIL, nMethod == FIND_PART_CRITERIA::BY_NAIL);
}

BOOL CProppageFindPart::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam)) UpdateControls();
  return CFindPageBase::OnCommand(wParam, lParam);
}

// Tests just the chosen method; leftovers in other fields do not matter. Missing text or an
// unselected entry fails silently, while the count range and the nail number note a field for a
// message.
BOOL CProppageFindPart::CheckAndStore() {
  switch (m_c.nMethod) {
    case FIND_PART_CRITERIA::BY_NAME: return !m_c.sName.IsEmpty();
    case FIND_PART_CRITERIA::BY_OUTLINE: m_c.nOutline = SelectedData(Combo(IDC_FIND_OUTLINE)); return m_c.nOutline >= 0;
    case FIND_PART_CRITERIA::BY_BOM: return !m_c.sBom.IsEmpty();
    // Refuses both -1 for unreadable text and 0, since listed numbers start at 1.
    case FIND_PART_CRITERIA::BY_DCODE: m_c.nDCode = DCodeFromText(IDC_FIND_DCODE); return m_c.nDCode >= 1;
    case FIND_PART_CRITERIA::BY_CLASS: m_c.nClass = SelectedData(Combo(IDC_FIND_CLASS)); return m_c.nClass >= 0;
    case FIND_PART_CRITERIA::BY_NET: return IsNetText(m_c.sNet);
    case FIND_PART_CRITERIA::BY_PIN_COUNT:
      return CheckCountRange(IDC_FIND_PIN_FROM, IDC_FIND_PIN_TO, m_c.nPinFrom, m_c.nPinTo);
    default: return m_c.nNail >= 0 || RefuseField(IDC_FIND_NAIL, IDS_FIND_NEGATIVE);
  }
}

// Nets.

CProppageFindNet::CProppageFindNet() : CFindPageBase(IDD_FIND_NET) {}

// Every criterion of this page passes through the exchange, so CheckAndStore has no list choice to
// fetch. The radio order must agree with FIND_NET_CRITERIA::METHOD.
void CProppageFindNet::DoDataExchange(CDataExchange* pDX) {
  DDX_Radio(pDX, IDC_FIND_NET_BY_NAME, m_c.nMethod);
  DDX_CBString(pDX, IDC_FIND_NET_NAME, m_c.sNet);
  DDX_Text(pDX, IDC_FIND_NAIL, m_c.nNail);
  DDX_Text(pDX, IDC_FIND_PARTS_FROM, m_c.nPartFrom);
  DDX_Text(pDX, IDC_FIND_PARTS_TO, m_c.nPartTo);
  DDX_Text(pDX, IDC_FIND_TPS_FROM, m_c.nTpFrom);
  DDX_Text(pDX, IDC_FIND_TPS_TO, m_c.nTpTo);
}

BOOL CProppageFindNet::OnInitDialog() {
  // Filled before the base class runs, because FillNets ends by clearing the selection and would
  // otherwise wipe the remembered net.
  FillNets(IDC_FIND_NET_NAME);
  CFindPageBase::OnInitDialog();
  UpdateControls();
  return TRUE;
}

int CProppageFindNet::FirstFieldId() const {
  return IDC_FIND_NET_NAME;
}

void CProppageFindNet::UpdateControls() {
  const int nMethod = CheckedRadio(this, kNetRadios);
  Enable(IDC_FIND_NET_NAME, nMethod == FIND_NET_CRITERIA::BY_NAME);
  Enable(IDC_FIND_NAIL, nMethod == FIND_NET_CRITERIA::BY_NAIL);
  Enable(IDC_FIND_PARTS_FROM, nMethod == FIND_NET_CRITERIA::BY_PART_COUNT);
  Enable(IDC_FIND_PARTS_TO, nMethod == FIND_NET_CRITERIA::BY_PART_COUNT);
  Enable(IDC_FIND_TPS_FROM, nMethod == FIND_NET_CRITERIA::BY_TP_COUNT);
  Enable(IDC_FIND_TPS_TO, nMethod == FIND_NET_CRITERIA::BY_TP_COUNT);
}

BOOL CProppageFindNet::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam)) UpdateControls();
  return CFindPageBase::OnCommand(wParam, lParam);
}

// The default branch is the test-point count, the last of the four methods.
BOOL CProppageFindNet::CheckAndStore() {
  switch (m_c.nMethod) {
    case FIND_NET_CRITERIA::BY_NAME: return IsNetText(m_c.sNet);
    case FIND_NET_CRITERIA::BY_NAIL: return m_c.nNail >= 0 || RefuseField(IDC_FIND_NAIL, IDS_FIND_NEGATIVE);
    case FIND_NET_CRITERIA::BY_PART_COUNT:
      return CheckCountRange(IDC_FIND_PARTS_FROM, IDC_FIND_PARTS_TO, m_c.nPartFrom, m_c.nPartTo);
    default: return CheckCountRange(IDC_FIND_TPS_FROM, IDC_FIND_TPS_TO, m_c.nTpFrom, m_c.nTpTo);
  }
}

// Pads, probes and nails.

CProppageFindProbe::CProppageFindProbe() : CFindPageBase(IDD_FIND_PROBE) {}

// Sizes go to m_dMinSize and m_dMaxSize as typed, in the display unit; m_c.nMinSize and
// m_c.nMaxSize are not written by this page. D-code and probe name are left to CheckAndStore.
void CProppageFindProbe::DoDataExchange(CDataExchange* pDX) {
  DDX_Radio(pDX, IDC_FIND_OBJ_PAD, m_c.nObject);
  DDX_Radio(pDX, IDC_FIND_BY_NAILS, m_c.nMode);
  DDX_Text(pDX, IDC_FIND_NAIL_LIST, m_c.sNails);
  DDX_Check(pDX, IDC_FIND_USE_SIZE, m_c.bSize);
  DDX_Text(pDX, IDC_FIND_SIZE_MIN, m_dMinSize);
  DDX_Text(pDX, IDC_FIND_SIZE_MAX, m_dMaxSize);
  DDX_Check(pDX, IDC_FIND_USE_KIND, m_c.bKind);
  DDX_CBIndex(pDX, IDC_FIND_KIND, m_c.nKind);
  DDX_Check(pDX, IDC_FIND_USE_PROBE, m_c.bProbe);
  DDX_Radio(pDX, IDC_FIND_PROBE_BY_SIZE, m_c.nProbeBy);
  DDX_CBIndex(pDX, IDC_FIND_SIZE_CLASS, m_c.nSizeIndex);
  DDX_Check(pDX, IDC_FIND_USE_DCODE, m_c.bDCode);
  DDX_Check(pDX, IDC_FIND_USE_NET, m_c.bNet);
  DDX_CBString(pDX, IDC_FIND_NET, m_c.sNet);
}

BOOL CProppageFindProbe::OnInitDialog() {
  for (const char* psz : kKindNames) Combo(IDC_FIND_KIND)->AddString(psz);
  // The labels run from 1 to 8 while the exchange stores the position, so label "3" is kept as
  // nSizeIndex 2.
  for (int i = 1; i <= kSizeClasses; ++i) {
    CString s;
    s.Format("%d", i);
    Combo(IDC_FIND_SIZE_CLASS)->AddString(s);
  }
  // The result is kept because UpdateControls runs again on each click and must not re-enable the
  // D-code box without a layer.
  m_bDCodeList = FillDCodes(IDC_FIND_DCODE, IDC_FIND_USE_DCODE, m_c.nDCode);
  // A remembered tick would otherwise stay in a disabled box, and CheckAndStore would go on
  // demanding a D-code.
  if (!m_bDCodeList) m_c.bDCode = FALSE;
  FillNets(IDC_FIND_NET);
  FillProbeNames();
  CFindPageBase::OnInitDialog();
  UpdateControls();
  // Comes after the base class, whose exchange writes the sizes as plain numbers that this call
  // replaces.
  RewriteSizes();
  return TRUE;
}

int CProppageFindProbe::FirstFieldId() const {
  return IDC_FIND_NAIL_LIST;
}

// Lists database entries that at least one undeleted probe on the top or bottom side uses. The
// probes are collected first, then the database is walked, so a type used many times appears once.
void CProppageFindProbe::FillProbeNames() {
  CComboBox* pCombo = Combo(IDC_FIND_PROBE_NAME);
  pCombo->SetDroppedWidth(kDroppedWidth);
  IProbeDB* pDB = m_pRoot != nullptr ? m_pRoot->GetProbeDB() : nullptr;
  if (pDB == nullptr) return;
  std::set<std::pair<int, int>> used;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    IIctPhysicLayer* pSide = SideLayer(m_pRoot->GetLayerList(), nType);
    IProbeList* pProbes = pSide != nullptr ? pSide->GetProbeList() : nullptr;
    for (int i = 0; pProbes != nullptr && i < pProbes->GetCount(); ++i) {
      IProbe* pProbe = pProbes->GetAt(i);
      if (pProbe != nullptr && !pProbe->IsDeleted()) used.insert({pProbe->GetType(), pProbe->GetTypeIndex()});
    }
  }
  for (int nRow = 0; nRow < kProbeRows; ++nRow)
    for (int nColumn = 0; nColumn < pDB->GetProbeCount(nRow); ++nColumn) {
      if (used.count({nRow, nColumn}) == 0) continue;
      CString sName;
      pDB->GetProbeTypeName(&sName, nRow, nColumn);
      // Packs row and column into one number: row 2, column 5 gives 0x20005. CheckAndStore splits
      // it with >> 16 and & 0xFFFF, so a column must fit in 16 bits. With four rows the value
      // stays positive and cannot be mistaken for the -1 of no selection.
      pCombo->SetItemData(pCombo->AddString(sName), static_cast<DWORD_PTR>((nRow << 16) | nColumn));
    }
  // The mask keeps a negative probe number from overwriting the row bits.
  SelectData(pCombo, static_cast<DWORD_PTR>((m_c.nProbeType << 16) | (m_c.nProbeNumber & 0xFFFF)));
}

// Takes the sizes to whole board units and back to text, so the fields show the unit's usual
// decimals. Only the text changes, not the members. Without unit information the plain numbers
// stay.
void CProppageFindProbe::RewriteSizes() {
  if (m_pUnitInfo == nullptr) return;
  for (int nId : {IDC_FIND_SIZE_MIN, IDC_FIND_SIZE_MAX}) {
    const double d = nId == IDC_FIND_SIZE_MIN ? m_dMinSize : m_dMaxSize;
    const long n = m_pUnitInfo->ValueFromUnit(d, kCurrentUnit);
    SetDlgItemText(nId, m_pUnitInfo->ValueToString(n, kCurrentUnit, kUnitDecimals, FALSE, FALSE));
  }
}

void CProppageFindProbe::UpdateControls() {
  const BOOL bBelow = IsDlgButtonChecked(IDC_FIND_BY_BELOW) == BST_CHECKED;
  // A criterion's fields open only when the page is in "below" mode and its own box is ticked;
  // switching to the nail list closes them without losing the ticks.
  auto ticked = [&](int nId) { return bBelow && IsDlgButtonChecked(nId) == BST_CHECKED; };
  Enable(IDC_FIND_NAIL_LIST, !bBelow);
  for (int nId : {IDC_FIND_USE_SIZE, IDC_FIND_USE_KIND, IDC_FIND_USE_PROBE, IDC_FIND_USE_NET}) Enable(nId, bBelow);
  Enable(IDC_FIND_USE_DCODE, bBelow && m_bDCodeList);
  Enable(IDC_FIND_SIZE_MIN, ticked(IDC_FIND_USE_SIZE));
  Enable(IDC_FIND_SIZE_MAX, ticked(IDC_FIND_USE_SIZE));
  Enable(IDC_FIND_KIND, ticked(IDC_FIND_USE_KIND));
  // A third level applies to probes: with the box ticked, the size or name button decides which of
  // the two lists opens.
  const BOOL bProbe = ticked(IDC_FIND_USE_PROBE);
  const BOOL bByName = IsDlgButtonChecked(IDC_FIND_PROBE_BY_NAME) == BST_CHECKED;
  Enable(IDC_FIND_PROBE_BY_SIZE, bProbe);
  Enable(IDC_FIND_PROBE_BY_NAME, bProbe);
  Enable(IDC_FIND_SIZE_CLASS, bProbe && !bByName);
  Enable(IDC_FIND_PROBE_NAME, bProbe && bByName);
  Enable(IDC_FIND_DCODE, ticked(IDC_FIND_USE_DCODE));
  Enable(IDC_FIND_NET, ticked(IDC_FIND_USE_NET));
}

BOOL CProppageFindProbe::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (IsClick(wParam)) UpdateControls();
  return CFindPageBase::OnCommand(wParam, lParam);
}

// In nail mode the list text alone decides. Otherwise at least one criterion must be ticked, and
// all ticked ones must be complete; unticked ones are ignored.
BOOL CProppageFindProbe::CheckAndStore() {
  if (m_c.nMode == FIND_PROBE_CRITERIA::BY_NAILS) return !m_c.sNails.IsEmpty();
  if (!m_c.bKind && !m_c.bProbe && !m_c.bDCode && !m_c.bNet && !m_c.bSize) return FALSE;
  // A list index is -1 when nothing is selected.
  if (m_c.bKind && m_c.nKind < 0) return FALSE;
  if (m_c.bProbe && m_c.nProbeBy == FIND_PROBE_CRITERIA::PROBE_BY_SIZE && m_c.nSizeIndex < 0) return FALSE;
  if (m_c.bProbe && m_c.nProbeBy == FIND_PROBE_CRITERIA::PROBE_BY_NAME) {
    const int nEntry = SelectedData(Combo(IDC_FIND_PROBE_NAME));
    if (nEntry < 0) return FALSE;
    m_c.nProbeType = nEntry >> 16;
    m_c.nProbeNumber = nEntry & 0xFFFF;
  }
  if (m_c.bDCode) {
    m_c.nDCode = DCodeFromText(IDC_FIND_DCODE);
    if (m_c.nDCode < 1) return FALSE;
  }
  if (m_c.bNet && !IsNetText(m_c.sNet)) return FALSE;
  if (!m_c.bSize) return TRUE;
  // Sizes are tested last, so a message about them appears only when the other ticked criteria are
  // complete. Equal bounds are accepted, including 0 to 0.
  if (m_dMinSize < 0.0) return RefuseField(IDC_FIND_SIZE_MIN, IDS_FIND_NEGATIVE);
  return m_dMinSize <= m_dMaxSize || RefuseField(IDC_FIND_SIZE_MAX, IDS_FIND_FROM_ABOVE_TO);
}

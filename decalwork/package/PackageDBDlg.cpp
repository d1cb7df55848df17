// The package database dialog: its start and end, the working list, the board's outlines and
// components, the selected package's properties and the preview.
#include "package/PackageDBDlg.h"

#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <ui/BCGPButton.h>
#include <ui/ComboBox.h>
#include <ui/ListBox.h>

#include <algorithm>

#include "outline/PartHeightDlg.h"
#include "res/DecalworkResource.h"

namespace {

// Edits copies of a library's packages behind a list box whose item data holds raw pointers, while
// m_owned holds the references that keep those packages alive. FillFromLib copies a library into
// the list and BuildLib copies the list out again. The board side cascades: FillOutlines calls
// FillParts, which calls OnPartChange, which previews a package made from the chosen component.
// OnListSelect shows a list entry instead, and edits in the property fields go straight into that
// entry's package. The preview control calls back into the dialog for the extent, the drawing and
// the measuring module.
constexpr COLORREF kPadColour = 255;
constexpr COLORREF kOutlineColour = 0xff0000;
constexpr COLORREF kTextColour = 0xffffff;
// A COLORREF keeps red in its low byte, so 255 is pure red, 0xff0000 is blue, and 32768, which is
// 0x8000, is green at level 128.
constexpr COLORREF kCrossColour = 32768;
constexpr int kCrossPixels = 20;
constexpr int kPackageDlgMargin = 10;
// The position in this table is what a package stores as its kind, through OnTypeChange and
// OnListSelect, so reordering the names changes the meaning of kinds already stored.
const char* const kPackageTypes[] = {"SOT23", "SOIC", "QFP", "PLCC", "BGA", "Custom"};

struct ICON_BUTTON {
  int nId;
  UINT nBitmap;
};

// SetUpButtons adds the row index to IDS_DECALWORK_PACKAGE_LOAD to find the tooltip, so the rows
// must stay in the order of those string ids.
const ICON_BUTTON kIconButtons[] = {
    {IDC_DECALWORK_PKG_LOAD, IDB_DECALWORK_PKG_LOAD},
    {IDC_DECALWORK_PKG_SAVE, IDB_DECALWORK_PKG_SAVE},
    {IDC_DECALWORK_PKG_DELETE, IDB_DECALWORK_PKG_DELETE},
    {IDC_DECALWORK_PKG_ROTATE, IDB_DECALWORK_PKG_ROTATE},
};

CComboBox* DlgCombo(CWnd* pDlg, int nId) {
  return static_cast<CComboBox*>(pDlg->GetDlgItem(nId));
}

// A position counts as unset when both coordinates hold BOARD_UNSET; one such coordinate alone
// still makes a set position.
bool IsPositionSet(const POINT& pt) {
  return !(pt.x == BOARD_UNSET && pt.y == BOARD_UNSET);
}

}  // namespace

CPackageDBDlg::CPackageDBDlg(IPackageLib* pLib, IPartManager* pParts, ICreateGraphicObj* pFactory, IDecalTable* pTable,
                             IFunctionModuleInfo* pInfo)
    : CDialog(IDD_DECALWORK_PACKAGE_DB),
      m_pLib(pLib),
      m_pParts(pParts),
      m_pFactory(pFactory),
      m_pTable(pTable),
      m_pInfo(pInfo),
      m_pUnitInfo(pInfo != nullptr ? pInfo->GetUnitInfo() : nullptr),
      m_ruler(new CPackageRuler) {}

// Defined here because the header merely forward-declares CBCGPButton, and destroying the
// unique_ptr elements of m_imageButtons needs the complete type.
CPackageDBDlg::~CPackageDBDlg() = default;

CListBox* CPackageDBDlg::List() {
  return static_cast<CListBox*>(GetDlgItem(IDC_DECALWORK_PKG_LIST));
}

// The order matters. The list is filled before FillOutlines, whose "not in database" filter looks
// names up in it, and the preview control is attached and given its callback first, because
// FillOutlines ends in ShowPreview when a component is chosen.
BOOL CPackageDBDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_previewCtrl.SubclassDlgItem(IDC_DECALWORK_PKG_PREVIEW, this);
  SetUpButtons();
  for (const char* pszType : kPackageTypes) DlgCombo(this, IDC_DECALWORK_PKG_TYPE)->AddString(pszType);
  FillFromLib(m_pLib);
  m_previewCtrl.SetCallBack(this);
  m_previewCtrl.SetFunctionInfo(m_pInfo);
  m_previewCtrl.SetLayer(nullptr, nullptr, m_pFactory);
  ShowReferenceRule();
  FillOutlines();
  return TRUE;
}

void CPackageDBDlg::SetUpButtons() {
  for (int i = 0; i < 4; ++i) {
    auto pButton = std::make_unique<CBCGPButton>();
    // A control that cannot be subclassed is skipped and its wrapper freed; the wrappers that
    // succeed are kept in m_imageButtons, since they must live as long as their windows.
    if (!pButton->SubclassDlgItem(static_cast<UINT>(kIconButtons[i].nId), this)) continue;
    pButton->SetImage(PackageButtonBitmap(kIconButtons[i].nBitmap), TRUE);
    pButton->SetTooltip(DecalworkString(IDS_DECALWORK_PACKAGE_LOAD + static_cast<UINT>(i)));
    m_imageButtons.push_back(std::move(pButton));
  }
}

// Accepts the -1 that GetCurSel gives for no selection and answers null, so callers can pass the
// selection straight in.
IPackage* CPackageDBDlg::PackageAt(int nEntry) {
  if (nEntry < 0 || nEntry >= List()->GetCount()) return nullptr;
  return static_cast<IPackage*>(List()->GetItemDataPtr(nEntry));
}

// The list is emptied before the references go, so no entry is left pointing at a released
// package.
void CPackageDBDlg::ReleaseEntries() {
  List()->ResetContent();
  m_owned.clear();
}

// The raw pointer is read before the reference is moved into the map, where it serves as the key
// that Drop uses later. An empty reference is not stored and gives null.
IPackage* CPackageDBDlg::Own(CQvRef<IPackage> package) {
  IPackage* pPackage = package.Get();
  if (pPackage != nullptr) m_owned.emplace(pPackage, std::move(package));
  return pPackage;
}

void CPackageDBDlg::Drop(IPackage* pPackage) {
  m_owned.erase(pPackage);
}

void CPackageDBDlg::FillFromLib(IPackageLib* pLib) {
  ReleaseEntries();
  for (int i = 0; pLib != nullptr && i < pLib->GetPackageCount(); ++i) {
    CQvRef<IPackage> copy(m_pFactory->CreatePackage());
    if (!copy) continue;
    // The list works on its own copy, so editing or deleting an entry leaves the source library
    // alone.
    copy->CopyFrom(pLib->GetPackage(i));
    CString sName;
    copy->GetName(&sName);
    StoreEntry(-1, sName, Own(std::move(copy)));
  }
  ShowCount();
  CString sName;
  if (pLib != nullptr) pLib->GetName(&sName);
  SetCaption(sName);
}

// Replaces the library's contents with a second set of copies, so the working list stays valid and
// independent afterwards. Detach hands each copy's reference over to the library.
void CPackageDBDlg::BuildLib(IPackageLib* pLib) {
  pLib->RemoveAll();
  pLib->SetName(m_sDbName);
  for (int i = 0; i < List()->GetCount(); ++i) {
    CQvRef<IPackage> copy(m_pFactory->CreatePackage());
    if (!copy) continue;
    copy->CopyFrom(PackageAt(i));
    pLib->AddPackage(copy.Detach());
  }
}

// With an entry index of 0 or more, just the package pointer is replaced and the entry's text
// stays. Otherwise the position comes from AddString, which in a sorted list need not be the end.
int CPackageDBDlg::StoreEntry(int nEntry, const CString& sName, IPackage* pPackage) {
  const int nAt = nEntry >= 0 ? nEntry : List()->AddString(sName);
  List()->SetItemDataPtr(nAt, pPackage);
  return nAt;
}

void CPackageDBDlg::ShowCount() {
  CString sCount;
  sCount.Format("%d", List()->GetCount());
  SetDlgItemText(IDC_DECALWORK_PKG_COUNT, sCount);
}

// Cuts the caption at its first dash before adding the new name, so names don't pile up: "Package
// database -- A" is cut to 17 characters, trimmed to "Package database" and becomes "Package
// database -- B". The base title itself must therefore contain no dash.
void CPackageDBDlg::SetCaption(const CString& sName) {
  CString sCaption;
  GetWindowText(sCaption);
  const int nDash = sCaption.Find('-');
  if (nDash >= 0) sCaption = sCaption.Left(nDash);
  sCaption.TrimRight();
  m_sDbName = sName;
  if (!sName.IsEmpty()) sCaption += " -- " + sName;
  SetWindowText(sCaption);
}

// Without unit information the raw board value is shown as a plain integer.
CString CPackageDBDlg::Length(long nValue) {
  if (m_pUnitInfo == nullptr) {
    CString s;
    s.Format("%ld", nValue);
    return s;
  }
  return m_pUnitInfo->ValueToString(nValue, kCurrentUnit, kUnitDecimals, FALSE, FALSE);
}

// A package that CreateFromPart cannot complete is released here, so callers see either a finished
// package or an empty reference.
CQvRef<IPackage> CPackageDBDlg::FromPart(IPart* pPart) {
  CQvRef<IPackage> package(m_pFactory->CreatePackage());
  if (package && !package->CreateFromPart(pPart)) package.Reset();
  return package;
}

// The name alone is not enough: the listed package must also compare equal to one freshly made
// from the component. If none can be made, the outline counts as not in the database.
bool CPackageDBDlg::InDatabase(const CString& sName, IPart* pPart) {
  const int nEntry = List()->FindStringExact(-1, sName);
  if (nEntry < 0) return false;
  CQvRef<IPackage> made = FromPart(pPart);
  return made && PackageAt(nEntry)->IsSamePackage(made.Get());
}

void CPackageDBDlg::FillOutlines() {
  CComboBox* pOutlines = DlgCombo(this, IDC_DECALWORK_PKG_OUTLINES);
  pOutlines->ResetContent();
  const BOOL bNotInDb = IsDlgButtonChecked(IDC_DECALWORK_PKG_NOT_IN_DB);
  // One flag per decal index, so an outline used by many components is listed once. Without a
  // table the vector is empty, the range check below rejects every part, and m_pTable is not
  // touched in the loop.
  std::vector<char> seen(static_cast<size_t>(std::max(m_pTable != nullptr ? m_pTable->GetDecalCount() : 0, 0)), 0);
  int nPreselect = -1;
  for (int i = 0; m_pParts != nullptr && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    const int nDecal = pPart != nullptr && !pPart->IsDeleted() ? pPart->GetDecal() : -1;
    if (nDecal < 0 || static_cast<size_t>(nDecal) >= seen.size()) continue;
    // Noted before the duplicate check, so a selected component counts even when its outline is
    // already listed. With decals 2, 0, 2 and the third part selected, outlines 2 and 0 are listed
    // and 2 is preselected. With several selected parts the last one wins.
    if (pPart->IsSelected()) nPreselect = nDecal;
    if (seen[static_cast<size_t>(nDecal)]) continue;
    // Marked before the name and database checks, so the first component found with an outline
    // decides for that outline.
    seen[static_cast<size_t>(nDecal)] = 1;
    CString sName;
    if (!m_pTable->GetDecalName(nDecal, &sName)) continue;
    if (bNotInDb) {
      sName.MakeUpper();
      if (InDatabase(sName, pPart)) continue;
    }
    const int nEntry = pOutlines->AddString(sName);
    pOutlines->SetItemData(nEntry, static_cast<DWORD_PTR>(nDecal));
  }
  int nSelect = pOutlines->GetCount() > 0 ? 0 : -1;
  // The preselected decal is searched by item data once the box is complete, because positions
  // returned by AddString can shift in a sorted box.
  for (int i = 0; nPreselect >= 0 && i < pOutlines->GetCount(); ++i) {
    if (static_cast<int>(pOutlines->GetItemData(i)) == nPreselect) nSelect = i;
  }
  pOutlines->SetCurSel(nSelect);
  CString sCount;
  sCount.Format("%d", pOutlines->GetCount());
  SetDlgItemText(IDC_DECALWORK_PKG_OUTLINE_COUNT, sCount);
  // SetCurSel sends no CBN_SELCHANGE, so the component box has to be refreshed by hand.
  FillParts();
}

int CPackageDBDlg::ChosenOutline() {
  CComboBox* pOutlines = DlgCombo(this, IDC_DECALWORK_PKG_OUTLINES);
  const int nPos = pOutlines->GetCurSel();
  return nPos < 0 ? -1 : static_cast<int>(pOutlines->GetItemData(nPos));
}

// The item data is the part's index in the part manager, not its position in the box.
IPart* CPackageDBDlg::ChosenPart() {
  CComboBox* pParts = DlgCombo(this, IDC_DECALWORK_PKG_PARTS);
  const int nPos = pParts->GetCurSel();
  if (nPos < 0 || m_pParts == nullptr) return nullptr;
  return m_pParts->GetPart(static_cast<int>(pParts->GetItemData(nPos)));
}

void CPackageDBDlg::FillParts() {
  CComboBox* pParts = DlgCombo(this, IDC_DECALWORK_PKG_PARTS);
  pParts->ResetContent();
  const int nDecal = ChosenOutline();
  int nPreselect = -1;
  // m_pParts needs no null check here: without it FillOutlines adds no entries, so the chosen
  // outline is -1 and the loop does not start.
  for (int i = 0; nDecal >= 0 && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted() || pPart->GetDecal() != nDecal) continue;
    CString sName;
    pPart->GetName(&sName);
    const int nEntry = pParts->AddString(sName);
    pParts->SetItemData(nEntry, static_cast<DWORD_PTR>(i));
    if (pPart->IsSelected()) nPreselect = i;
  }
  int nSelect = pParts->GetCount() > 0 ? 0 : -1;
  for (int i = 0; nPreselect >= 0 && i < pParts->GetCount(); ++i) {
    if (static_cast<int>(pParts->GetItemData(i)) == nPreselect) nSelect = i;
  }
  pParts->SetCurSel(nSelect);
  OnPartChange();
}

// With no component chosen the preview and the name field keep what they showed.
void CPackageDBDlg::OnPartChange() {
  IPart* pPart = ChosenPart();
  if (pPart == nullptr) return;
  IOutputWnd* pOutput = m_pInfo != nullptr ? m_pInfo->GetOutputWnd() : nullptr;
  if (IsDlgButtonChecked(IDC_DECALWORK_PKG_GO_TO_PART) && pOutput != nullptr) {
    auto* pRoot = dynamic_cast<IIctGraphicData*>(m_pInfo->GetGraphicData());
    pOutput->MoveToFeature(pRoot != nullptr ? pRoot->GetLayerList() : nullptr, 1, m_pInfo->GetGraphicWnd(),
                           pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr, pPart, -1, -1);
  }
  // The made package is a temporary that lasts until the end of this statement; ShowPreview takes
  // its own reference, which keeps it alive for drawing.
  ShowPreview(FromPart(pPart).Get());
  CString sName;
  if (m_pTable != nullptr) m_pTable->GetDecalName(pPart->GetDecal(), &sName);
  SetDlgItemText(IDC_DECALWORK_PKG_NAME, sName);
}

// The package must be in place before the zoom and the repaint, since GetDrawRect and OnDraw read
// m_preview. The ruler gets the same package, so it snaps to what is on show. Null empties the
// preview.
void CPackageDBDlg::ShowPreview(IPackage* pPackage) {
  m_preview = CQvRef<IPackage>::Share(pPackage);
  m_ruler->SetPackage(pPackage);
  m_previewCtrl.ZoomHome();
  m_previewCtrl.Invalidate(nullptr, TRUE);
}

void CPackageDBDlg::OnListSelect() {
  IPackage* pPackage = PackageAt(List()->GetCurSel());
  if (pPackage == nullptr) return;
  // SetDlgItemText raises EN_CHANGE, which would run OnLengthChange and OnReferenceChange on
  // half-filled fields and write rounded text back into the package. The flag holds them off until
  // the fields are complete.
  m_bFilling = true;
  DlgCombo(this, IDC_DECALWORK_PKG_TYPE)->SetCurSel(pPackage->GetKind());
  SetDlgItemText(IDC_DECALWORK_PKG_MILL_INFLATE, Length(pPackage->GetMillInflate()));
  SetDlgItemText(IDC_DECALWORK_PKG_HEIGHT, Length(pPackage->GetHeight()));
  POINT pt;
  pPackage->GetOrigin(&pt);
  const bool bSet = IsPositionSet(pt);
  CheckDlgButton(IDC_DECALWORK_PKG_REF_SET, bSet ? BST_CHECKED : BST_UNCHECKED);
  // An unset position shows as 0 in both fields rather than as the BOARD_UNSET value.
  SetDlgItemText(IDC_DECALWORK_PKG_REF_X, Length(bSet ? pt.x : 0));
  SetDlgItemText(IDC_DECALWORK_PKG_REF_Y, Length(bSet ? pt.y : 0));
  m_bFilling = false;
  // CheckDlgButton sends no click, so the X and Y fields must be enabled or disabled here.
  ShowReferenceRule();
  ShowPreview(pPackage);
}

void CPackageDBDlg::ShowReferenceRule() {
  const BOOL bSet = IsDlgButtonChecked(IDC_DECALWORK_PKG_REF_SET);
  GetDlgItem(IDC_DECALWORK_PKG_REF_X)->EnableWindow(bSet);
  GetDlgItem(IDC_DECALWORK_PKG_REF_Y)->EnableWindow(bSet);
}

void CPackageDBDlg::OnTypeChange() {
  IPackage* pPackage = PackageAt(List()->GetCurSel());
  const int nType = DlgCombo(this, IDC_DECALWORK_PKG_TYPE)->GetCurSel();
  if (pPackage != nullptr && nType >= 0) pPackage->SetKind(nType);
}

// Runs on each keystroke. Text that does not parse as a length leaves the package's last good
// value in place. A new height returns without a repaint; a new mill inflate redraws the preview.
void CPackageDBDlg::OnLengthChange(int nId) {
  IPackage* pPackage = PackageAt(List()->GetCurSel());
  if (m_bFilling || pPackage == nullptr) return;
  CString sText;
  GetDlgItemText(nId, sText);
  LONG nValue = 0;
  if (!LengthFromText(m_pUnitInfo, sText, &nValue)) return;
  if (nId == IDC_DECALWORK_PKG_HEIGHT) {
    pPackage->SetHeight(nValue);
    return;
  }
  pPackage->SetMillInflate(nValue);
  m_previewCtrl.Invalidate(nullptr, TRUE);
}

void CPackageDBDlg::OnReferenceChange() {
  // Placed before the guards so the X and Y fields follow the check box even when no package is
  // selected.
  ShowReferenceRule();
  IPackage* pPackage = PackageAt(List()->GetCurSel());
  if (m_bFilling || pPackage == nullptr) return;
  POINT pt = {BOARD_UNSET, BOARD_UNSET};
  if (IsDlgButtonChecked(IDC_DECALWORK_PKG_REF_SET)) {
    CString sX;
    CString sY;
    GetDlgItemText(IDC_DECALWORK_PKG_REF_X, sX);
    GetDlgItemText(IDC_DECALWORK_PKG_REF_Y, sY);
    // Both coordinates must parse before SetOrigin runs, so the package does not receive a
    // half-typed position. With the box unchecked, pt keeps BOARD_UNSET twice, which clears the
    // position.
    if (!LengthFromText(m_pUnitInfo, sX, &pt.x) || !LengthFromText(m_pUnitInfo, sY, &pt.y)) return;
  }
  pPackage->SetOrigin(pt);
  m_previewCtrl.Invalidate(nullptr, TRUE);
}

BOOL CPackageDBDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nCode == EN_CHANGE) {
    if (nId == IDC_DECALWORK_PKG_HEIGHT || nId == IDC_DECALWORK_PKG_MILL_INFLATE) OnLengthChange(nId);
    if (nId == IDC_DECALWORK_PKG_REF_X || nId == IDC_DECALWORK_PKG_REF_Y) OnReferenceChange();
    return TRUE;
  }
  // LBN_SELCHANGE and CBN_SELCHANGE share the value 1, so the list is told apart by its control id
  // and has to be tested before the combo box branch, which returns for every control.
  if (nCode == LBN_SELCHANGE && nId == IDC_DECALWORK_PKG_LIST) {
    OnListSelect();
    return TRUE;
  }
  if (nCode == CBN_SELCHANGE) {
    if (nId == IDC_DECALWORK_PKG_OUTLINES) FillParts();
    if (nId == IDC_DECALWORK_PKG_PARTS) OnPartChange();
    if (nId == IDC_DECALWORK_PKG_TYPE) OnTypeChange();
    return TRUE;
  }
  if (nCode != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  switch (nId) {
    case IDC_DECALWORK_PKG_REF_SET: OnReferenceChange(); return TRUE;
    case IDC_DECALWORK_PKG_NOT_IN_DB: FillOutlines(); return TRUE;
    case IDC_DECALWORK_PKG_ADD: OnAdd(); return TRUE;
    case IDC_DECALWORK_PKG_ADD_ALL: OnAddAll(); return TRUE;
    case IDC_DECALWORK_PKG_DELETE: OnDelete(); return TRUE;
    case IDC_DECALWORK_PKG_ROTATE: OnRotate(); return TRUE;
    case IDC_DECALWORK_PKG_LOAD: OnLoad(); return TRUE;
    case IDC_DECALWORK_PKG_SAVE: OnSave(); return TRUE;
    case IDC_DECALWORK_PKG_LOAD_FROM_SYS: OnLoadFromSystem(); return TRUE;
    case IDC_DECALWORK_PKG_SAVE_TO_SYS: OnSaveToSystem(); return TRUE;
    case IDC_DECALWORK_PKG_NEW_DB: OnNewDatabase(); return TRUE;
    default: return CDialog::OnCommand(wParam, lParam);
  }
}

// Keeps the preview's top left corner and stretches it to 10 pixels from the right and bottom
// edges: with cx 500 and left 200 the width is 290. A window too small for that still gives a size
// of 1.
void CPackageDBDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  // WM_SIZE can arrive before OnInitDialog has attached the preview control.
  if (m_previewCtrl.GetSafeHwnd() == nullptr) return;
  CRect rc;
  m_previewCtrl.GetWindowRect(&rc);
  ScreenToClient(&rc);
  m_previewCtrl.MoveWindow(rc.left, rc.top, std::max(cx - kPackageDlgMargin - rc.left, 1),
                           std::max(cy - kPackageDlgMargin - rc.top, 1));
}

void CPackageDBDlg::OnOK() {
  // Must come before the base call, while the list and its packages still exist.
  BuildLib(m_pLib);
  CDialog::OnOK();
}

// Entries are released before the base call because ReleaseEntries still talks to the list box.
// The ruler lets go of its package too, and m_bClosed makes the release happen once.
void CPackageDBDlg::OnDestroy() {
  if (!m_bClosed) {
    m_bClosed = true;
    ReleaseEntries();
    m_ruler->SetPackage(nullptr);
    m_preview.Reset();
  }
  CDialog::OnDestroy();
}

IFunctionModule* CPackageDBDlg::GetFunctionModule() {
  return m_ruler.Get();
}

// Draws in the pass after the control's own drawing and skips the earlier one.
void CPackageDBDlg::OnDraw(CDC* pDC, IZoom* pZoom, IDraw* pDraw, BOOL bBefore) {
  if (bBefore || !m_preview || pDraw == nullptr) return;
  pDraw->DrawFootprint(pDC, pZoom, m_preview.Get(), kPadColour, kOutlineColour, kTextColour);
  CPen green(PS_SOLID, 1, kCrossColour);
  CPen* pOldPen = pDC->SelectObject(&green);
  // The cross marks the package's zero point. It is converted to device pixels first and the arms
  // are added afterwards, so they stay 20 pixels long at any zoom.
  POINT pt = {0, 0};
  pZoom->LPtoDP(&pt);
  pDC->MoveTo(pt.x - kCrossPixels, pt.y);
  pDC->LineTo(pt.x + kCrossPixels, pt.y);
  pDC->MoveTo(pt.x, pt.y - kCrossPixels);
  pDC->LineTo(pt.x, pt.y + kCrossPixels);
  // The old pen goes back before the green one is destroyed, as GDI requires of a selected object.
  pDC->SelectObject(pOldPen);
}

// On FALSE the caller's rectangle is left untouched, because the extent is worked out in a local
// one first.
BOOL CPackageDBDlg::GetDrawRect(RECT* pRect) {
  if (!m_preview) return FALSE;
  RECT rc;
  m_preview->CalcRect(&rc);
  // The empty extent is turned inside out.
  if (rc.left > rc.right || rc.top > rc.bottom) return FALSE;
  *pRect = rc;
  return TRUE;
}

void CPackageDBDlg::SetStatusText(const char* pszText) {
  SetDlgItemText(IDC_DECALWORK_PKG_STATUS, pszText);
}

// The output layer list: its rows, the Mirror and Rotation popups and reading the choices back.
#include <base/ResourceScope.h>
#include <boardkeep/ILayer.h>
#include <corekit/LenientNumber.h>
#include <corekit/NumberScan.h>
#include <strakel/OutputLayerListCtrl.h>
#include <ui/CmdTarget.h>
#include <ui/Menu.h>

#include "../res/StrakelResource.h"

namespace {

// Shows one checkable row per layer and keeps its mirror and rotation as the cell text itself,
// with no separate copy. A click on a Mirror or Rotation cell stores the row and opens a popup;
// the menu commands then rewrite that row's cell, or the cells of all rows, and the update
// handlers read the text back to tick the current choice. GetListCheck finally turns the cells
// into codes and angles for the dialog. Create has to run first, since it adds the columns that
// the rest addresses by index.
constexpr int kColMirror = 1;
constexpr int kColRotation = 2;
// These are bits of one code, so both can be set at once: 1 | 2 = 3 is shown as "X,Y".
constexpr int kMirrorX = 1;
constexpr int kMirrorY = 2;

int AngleOf(UINT nId) {
  switch (nId) {
    case ID_ROTATE_90:
    case ID_ROTATE_ALL_90: return 90;
    case ID_ROTATE_180:
    case ID_ROTATE_ALL_180: return 180;
    case ID_ROTATE_270:
    case ID_ROTATE_ALL_270: return 270;
    // ID_ROTATE_0 and ID_ROTATE_ALL_0 end up here along with unknown ids.
    default: return 0;
  }
}

}  // namespace

BEGIN_MESSAGE_MAP(COutputLayerListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CLICK, OnClick)
ON_COMMAND(ID_MIRROR_X, OnMirrorX)
ON_COMMAND(ID_MIRROR_Y, OnMirrorY)
ON_COMMAND(ID_MIRROR_X_ALL, OnMirrorXAll)
ON_COMMAND(ID_MIRROR_Y_ALL, OnMirrorYAll)
ON_COMMAND_RANGE(ID_ROTATE_90, ID_ROTATE_0, OnRotate)
ON_COMMAND_RANGE(ID_ROTATE_ALL_0, ID_ROTATE_ALL_270, OnRotate)
ON_UPDATE_COMMAND_UI_RANGE(ID_MIRROR_X, ID_MIRROR_Y, OnUpdateMirror)
ON_UPDATE_COMMAND_UI_RANGE(ID_ROTATE_90, ID_ROTATE_0, OnUpdateRotate)
END_MESSAGE_MAP()

void COutputLayerListCtrl::Create(CPtrArray& layers) {
  SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  InsertColumn(0, StrakelString(IDS_COL_LAYER), LVCFMT_LEFT, 200);
  InsertColumn(1, StrakelString(IDS_COL_MIRROR), LVCFMT_LEFT, 60);
  InsertColumn(2, StrakelString(IDS_COL_ROTATION), LVCFMT_LEFT, 70);
  for (int i = 0; i < layers.GetSize(); ++i) {
    CString sName;
    static_cast<ILayer*>(layers[i])->GetName(&sName);
    const int nRow = InsertItem(i, sName);
    SetCheck(nRow, FALSE);
  }
}

void COutputLayerListCtrl::AllCheck(bool bCheck) {
  for (int i = 0; i < GetItemCount(); ++i) SetCheck(i, bCheck);
}

int COutputLayerListCtrl::MirrorCode(const CString& sText) {
  if (sText == "X") return kMirrorX;
  if (sText == "Y") return kMirrorY;
  if (sText == "X,Y") return kMirrorX | kMirrorY;
  return 0;
}

CString COutputLayerListCtrl::MirrorText(int nCode) {
  if ((nCode & kMirrorX) && (nCode & kMirrorY)) return "X,Y";
  if (nCode & kMirrorX) return "X";
  if (nCode & kMirrorY) return "Y";
  return "";
}

// Rows and array entries pair by index. An unchecked row gets check 0 but keeps the mirror and
// rotation the caller's arrays already held for it. The result is FALSE when no row is checked,
// which includes an empty list.
BOOL COutputLayerListCtrl::GetListCheck(CByteArray& checks, CArray<int, int>& mirrors, CArray<int, int>& rotations) {
  const int nRows = GetItemCount();
  checks.RemoveAll();
  checks.SetSize(nRows);
  const int nOldMirrors = static_cast<int>(mirrors.GetSize());
  const int nOldRotations = static_cast<int>(rotations.GetSize());
  mirrors.SetSize(nRows);
  rotations.SetSize(nRows);
  // Clears just the entries that SetSize added: with 2 old entries and 5 rows, these are 2, 3 and
  // 4.
  for (int i = nOldMirrors; i < nRows; ++i) mirrors[i] = 0;
  for (int i = nOldRotations; i < nRows; ++i) rotations[i] = 0;
  BOOL bAny = FALSE;
  for (int i = 0; i < nRows; ++i) {
    checks[i] = 0;
    if (!GetCheck(i)) continue;
    checks[i] = 1;
    mirrors[i] = MirrorCode(GetItemText(i, kColMirror));
    // The rotation column holds what SetRotation wrote: empty for 0, else the angle.
    rotations[i] = CLenientNumber::IntOr(GetItemText(i, kColRotation).GetString(), 0);  // lenient: our column
    bAny = TRUE;
  }
  return bAny;
}

void COutputLayerListCtrl::OnClick(NMHDR* pHdr, LRESULT* pResult) {
  *pResult = 0;
  const auto* pClick = reinterpret_cast<const NMITEMACTIVATE*>(pHdr);
  LVHITTESTINFO info{};
  info.pt = pClick->ptAction;
  if (SubItemHitTest(&info) < 0 || (info.iSubItem != kColMirror && info.iSubItem != kColRotation)) return;
  // The menu commands carry no row, so they take it from here. It has to be set before the popup
  // opens, because the update handlers read it to place the ticks.
  m_nCurrentRow = info.iItem;
  CResourceScope scope(StrakelResources());
  CMenu menu;
  if (!menu.LoadMenu(IDR_OUTPUT_LAYER_MENU)) return;
  CMenu* pPopup = menu.GetSubMenu(info.iSubItem == kColMirror ? 0 : 1);
  if (pPopup == nullptr) return;
  POINT pt = pClick->ptAction;
  ClientToScreen(&pt);
  pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, pt.x, pt.y, this);
}

// XOR flips one axis and leaves the other: "X,Y" is 3, and 3 ^ 1 = 2 leaves "Y". The same command
// again brings back "X,Y".
void COutputLayerListCtrl::ToggleMirror(int nRow, int nBit) {
  SetItemText(nRow, kColMirror, MirrorText(MirrorCode(GetItemText(nRow, kColMirror)) ^ nBit));
}

void COutputLayerListCtrl::SetRotation(int nRow, int nAngle) {
  CString sText;
  if (nAngle != 0) sText.Format("%d", nAngle);
  SetItemText(nRow, kColRotation, sText);
}

void COutputLayerListCtrl::OnMirrorX() {
  if (m_nCurrentRow >= 0 && m_nCurrentRow < GetItemCount()) ToggleMirror(m_nCurrentRow, kMirrorX);
}

void COutputLayerListCtrl::OnMirrorY() {
  if (m_nCurrentRow >= 0 && m_nCurrentRow < GetItemCount()) ToggleMirror(m_nCurrentRow, kMirrorY);
}

void COutputLayerListCtrl::OnMirrorXAll() {
  // Each row is toggled from its own state, so rows that differed before still differ afterwards.
  for (int i = 0; i < GetItemCount(); ++i) ToggleMirror(i, kMirrorX);
}

void COutputLayerListCtrl::OnMirrorYAll() {
  for (int i = 0; i < GetItemCount(); ++i) ToggleMirror(i, kMirrorY);
}

void COutputLayerListCtrl::OnRotate(UINT nId) {
  // One handler serves both id ranges, so the "all rows" ids must be numbered above the single-row
  // ones in the resource header.
  if (nId >= ID_ROTATE_ALL_0) {
    for (int i = 0; i < GetItemCount(); ++i) SetRotation(i, AngleOf(nId));
    return;
  }
  if (m_nCurrentRow >= 0 && m_nCurrentRow < GetItemCount()) SetRotation(m_nCurrentRow, AngleOf(nId));
}

void COutputLayerListCtrl::OnUpdateMirror(CCmdUI* pCmdUI) {
  if (m_nCurrentRow < 0 || m_nCurrentRow >= GetItemCount()) return;
  const int nCode = MirrorCode(GetItemText(m_nCurrentRow, kColMirror));
  pCmdUI->SetCheck((nCode & (pCmdUI->m_nID == ID_MIRROR_X ? kMirrorX : kMirrorY)) != 0);
}

void COutputLayerListCtrl::OnUpdateRotate(CCmdUI* pCmdUI) {
  const bool bRow = m_nCurrentRow >= 0 && m_nCurrentRow < GetItemCount();
  const int nRotation =
      bRow ? CLenientNumber::IntOr(GetItemText(m_nCurrentRow, kColRotation).GetString(), 0) : 0;  // lenient: our column
  pCmdUI->SetCheck(nRotation == AngleOf(pCmdUI->m_nID));
}

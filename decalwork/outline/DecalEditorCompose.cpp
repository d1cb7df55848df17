// Moving components between outlines in the editor: "Compose" takes every component of another
// outline into the current one, "Discompose" moves chosen components to a new copy of it.
#include <base/Prompt.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <ui/ComboBox.h>

#include "outline/DecalDialogs.h"
#include "outline/DecalEditorDlg.h"
#include "res/DecalworkResource.h"

// Keeps three things in step for each component that changes outline: the outline index stored in
// the part, the edit records, and the outline list. Both handlers leave the data alone until their
// dialog returns OK. They end by selecting the current outline again and calling OnSelChangeDecal,
// which reloads the component list, heights and preview from that list entry, so the selection has
// to be right before the call.
void CDecalEditorDlg::OnCompose() {
  const int nCurrent = CurrentDecal();
  if (nCurrent < 0 || m_pTable == nullptr) return;
  CComposeDecalDlg dlg(m_pTable, nCurrent);
  dlg.m_bDelete = m_bDeleteAfterComposed;
  if (dlg.DoModal() != IDOK) return;
  m_bDeleteAfterComposed = dlg.m_bDelete;
  const int nSource = m_pTable->FindDecal(dlg.m_sName);
  // Source and target must differ: the loop below would otherwise append to the array it is
  // walking and never reach its end.
  if (nSource == -1 || nSource == nCurrent) return;
  if (!m_pTable->CompareDecalPads(nSource, nCurrent)) {
    AfxMessageBox(DecalworkString(IDS_DECALWORK_PINS_DIFFERENT), MB_OK | MB_ICONSTOP);
    return;
  }
  // The second Record call may resize m_records, yet pTarget stays valid because the vector holds
  // unique_ptrs and the records themselves do not move.
  DECAL_EDIT_RECORD* pTarget = Record(nCurrent);
  DECAL_EDIT_RECORD* pSource = Record(nSource);
  for (INT_PTR i = 0; i < pSource->parts.GetSize(); ++i) {
    IPart* pPart = m_pParts->GetPart(pSource->parts[i]);
    if (pPart != nullptr) pPart->SetDecal(nCurrent);
    pTarget->Add(pSource->parts[i], pSource->sides[i]);
  }
  pSource->parts.RemoveAll();
  pSource->sides.RemoveAll();
  CString sName;
  if (m_bDeleteAfterComposed && m_pTable->GetDecalName(nSource, &sName)) {
    m_pTable->RemoveDecal(nSource);
    const int nEntry = FindListEntry(nSource);
    if (nEntry >= 0)
      static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_EDITOR_OUTLINES))->DeleteString(static_cast<UINT>(nEntry));
  }
  // The deleted entry may have stood before the current one.
  static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_EDITOR_OUTLINES))->SetCurSel(FindListEntry(nCurrent));
  MarkModified();
  OnSelChangeDecal();
}

void CDecalEditorDlg::OnDiscompose() {
  const int nCurrent = CurrentDecal();
  if (nCurrent < 0 || m_pTable == nullptr) return;
  DECAL_EDIT_RECORD* pRecord = Record(nCurrent);
  // With fewer than two components there is nothing to split off.
  if (pRecord->parts.GetSize() < 2) return;
  CDiscomposeDecalDlg dlg(m_pTable, m_pParts);
  dlg.m_parts.Copy(pRecord->parts);
  dlg.m_sides.Copy(pRecord->sides);
  if (dlg.DoModal() != IDOK) return;
  CString sName = dlg.m_sName;
  sName.Trim();
  sName.MakeUpper();
  const int nNew = m_pTable->AddDecal(sName);
  m_pTable->CopyDecal(nNew, nCurrent);
  DECAL_EDIT_RECORD* pNew = Record(nNew);
  pRecord = Record(nCurrent);
  for (INT_PTR i = 0; i < dlg.m_checkedParts.GetSize(); ++i) {
    const int nPart = dlg.m_checkedParts[i];
    IPart* pPart = m_pParts->GetPart(nPart);
    if (pPart != nullptr) pPart->SetDecal(nNew);
    // Removes the same index from both parallel arrays. With parts {4, 7, 9} and 7 checked, k = 1
    // goes and {4, 9} stays; the break matters because later indices have shifted.
    for (INT_PTR k = 0; k < pRecord->parts.GetSize(); ++k) {
      if (pRecord->parts[k] != nPart) continue;
      pRecord->parts.RemoveAt(k);
      pRecord->sides.RemoveAt(k);
      break;
    }
    pNew->Add(nPart, dlg.m_checkedSides[i]);
  }
  CString sText;
  if (pNew->bHasTop) sText += "[T]";
  if (pNew->bHasBottom) sText += "[B]";
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_EDITOR_OUTLINES));
  const int nEntry = pList->AddString(sText + sName);
  pList->SetItemData(nEntry, static_cast<DWORD_PTR>(nNew));
  // AddString may insert before the current entry when a combo sorts, so the position is looked up
  // again.
  pList->SetCurSel(FindListEntry(nCurrent));
  MarkModified();
  OnSelChangeDecal();
}

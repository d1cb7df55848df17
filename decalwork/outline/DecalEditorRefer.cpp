// The outline editor's "Output" and "Refer database": the component device report of the list's
// outlines, and the reference of every listed outline to the package library with the list of
// those that found no package.
#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/IIctGraphicData.h>
#include <ui/ComboBox.h>
#include <ui/FileDialog.h>

#include <vector>

#include "outline/DecalEditorDlg.h"
#include "outline/PackageReference.h"
#include "package/PackageDialogs.h"
#include "res/DecalworkResource.h"
#include "study/StudySupport.h"

namespace {

constexpr const char* kTextFilter = "Text Files(*.txt)|*.txt|All files (*.*)|*.*||";
constexpr const char* kUnreferredMark = "[*]";

/// Asks for a text file to write and saves the text there; "Fail to open file!" when it cannot.
void SaveTextAs(const COutputText& text) {
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, kTextFilter);
  if (dlg.DoModal() != IDOK) return;
  if (!SaveFileReplacing(dlg.GetPathName(), text))
    AfxMessageBox(DecalworkString(IDS_DECALWORK_FAIL_OPEN_FILE), MB_OK | MB_ICONERROR);
}

}  // namespace

std::vector<DECAL_LIST_ENTRY> CDecalEditorDlg::ListEntries() {
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_EDITOR_OUTLINES));
  std::vector<DECAL_LIST_ENTRY> entries;
  for (int i = 0; i < pList->GetCount(); ++i) {
    DECAL_LIST_ENTRY entry;
    pList->GetLBText(i, entry.sText);
    entry.nDecal = static_cast<int>(pList->GetItemData(i));
    const size_t nDecal = static_cast<size_t>(entry.nDecal);
    if (nDecal < m_records.size() && m_records[nDecal]) entry.pParts = &m_records[nDecal]->parts;
    entries.push_back(entry);
  }
  return entries;
}

void CDecalEditorDlg::OnOutput() {
  COutputText text;
  WriteDeviceReport(text, ListEntries(), m_pTable, m_pParts, m_pUnitInfo);
  SaveTextAs(text);
}

void CDecalEditorDlg::OnReferDatabase() {
  CReferPackageDlg dlg;
  if (dlg.DoModal() != IDOK || m_pTable == nullptr) return;
  IIctGraphicData* pRoot = IctRoot(m_pInfo);
  CPackageReference reference(pRoot != nullptr ? pRoot->GetPackageLib() : nullptr, m_pTable, m_pParts);
  auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_DECALWORK_EDITOR_OUTLINES));
  const int nCurrent = pList->GetCurSel();
  const std::vector<DECAL_LIST_ENTRY> entries = ListEntries();
  std::vector<int> failed;
  int nReferred = 0;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (!reference.Refer(entries[i].nDecal, entries[i].pParts, dlg.m_options)) {
      failed.push_back(entries[i].nDecal);
      continue;
    }
    ++nReferred;
    if (static_cast<int>(i) == nCurrent) OnSelChangeDecal();
  }
  if (nReferred > 0) MarkModified();
  if (nReferred > 0 && dlg.m_options.bRename) FillList();
  CString sCount;
  sCount.Format(DecalworkString(IDS_DECALWORK_REFER_COUNT), nReferred, static_cast<int>(failed.size()));
  AfxMessageBox(sCount, MB_OK | MB_ICONINFORMATION);
  if (failed.empty()) return;
  if (AfxMessageBox(DecalworkString(IDS_DECALWORK_SORT_UNREFERRED), MB_YESNO | MB_ICONQUESTION) == IDYES) {
    // The entries are found by their outline, as renaming may have sorted the list anew.
    for (auto it = failed.rbegin(); it != failed.rend(); ++it) {
      const int nEntry = FindListEntry(*it);
      if (nEntry < 0) continue;
      CString sText;
      pList->GetLBText(nEntry, sText);
      pList->DeleteString(static_cast<UINT>(nEntry));
      pList->SetItemData(pList->AddString(kUnreferredMark + sText), static_cast<DWORD_PTR>(*it));
    }
    pList->SetCurSel(0);
    OnSelChangeDecal();
  }
  COutputText text;
  WriteReferFailures(text, m_pTable, failed);
  SaveTextAs(text);
}

// The job information dialog: the type list counted over both sides' assistant pins, the layer
// list, and OK's refusals.
#include "OutputDocInfoDlg.h"

#include <base/Path.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <ui/DataExchange.h>
#include <ui/FileDialog.h>

#include "res/BoardReportResource.h"
#include "res/TestforgeResource.h"

// Lets the user pick the content and path of the output and keeps the answers in members that the
// caller reads after DoModal. The caller must set the layer list and probe database first, because
// OnInitDialog fills both lists from them. Each list entry carries its type or layer index as item
// data, and OnOK turns the checked entries back into indexes. OK with incomplete input simply
// leaves the dialog open.
COutputDocInfoDlg::COutputDocInfoDlg() : CDialog(IDD_OUTPUT_DOC_INFO) {}

BOOL COutputDocInfoDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_types.SetCheckStyle(BS_AUTOCHECKBOX);
  m_layers.SetCheckStyle(BS_AUTOCHECKBOX);
  // Reads the check box itself, so it has to follow the base class call that puts m_bAssist into
  // the control.
  EnableTypes();
  FillTypes();
  FillLayers();
  return TRUE;
}

void COutputDocInfoDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_DOC_INFO_LAYERS, m_layers);
  DDX_Control(pDX, IDC_DOC_INFO_TYPES, m_types);
  DDX_Check(pDX, IDC_DOC_INFO_ASSIST, m_bAssist);
  DDX_Check(pDX, IDC_DOC_INFO_PART, m_bPart);
  DDX_Check(pDX, IDC_DOC_INFO_VIA, m_bVia);
  DDX_Text(pDX, IDC_DOC_INFO_PATH, m_sPath);
}

// Counts the live assistant probes of both sides by type and lists only the types in use. Counts
// of 0, 2, 0, 1 give two entries, for types 1 and 3.
void COutputDocInfoDlg::FillTypes() {
  if (m_pLayerList == nullptr || m_pProbeDB == nullptr) return;
  CArray<int, int> counts;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM}) {
    const int nIndex = m_pLayerList->FindLayerByType(nType);
    auto* pSide = nIndex >= 0 ? dynamic_cast<IIctPhysicLayer*>(m_pLayerList->GetLayer(nIndex)) : nullptr;
    IProbeList* pProbes = pSide != nullptr ? pSide->GetProbeList() : nullptr;
    for (int i = 0; pProbes != nullptr && i < pProbes->GetProbe2Count(); ++i) {
      IProbe* pProbe = pProbes->GetProbe2(i);
      if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetType() != PROBE_KIND_ASSIST) continue;
      const int nColumn = pProbe->GetTypeIndex();
      if (nColumn < 0) continue;
      if (counts.GetSize() <= nColumn) {
        const INT_PTR nOld = counts.GetSize();
        counts.SetSize(nColumn + 1);
        // A first probe of type 3 grows the array to four entries, all set to 0 before the count
        // is raised.
        for (INT_PTR k = nOld; k <= nColumn; ++k) counts[k] = 0;
      }
      ++counts[nColumn];
    }
  }
  for (int nColumn = 0; nColumn < counts.GetSize(); ++nColumn) {
    if (counts[nColumn] == 0) continue;
    CString sName;
    m_pProbeDB->GetProbeTypeName(&sName, PROBE_KIND_ASSIST, nColumn);
    CString sItem;
    sItem.Format("%s [%d]", sName.GetString(), counts[nColumn]);
    // The entry's position differs from the type index once unused types are left out, so the
    // index is stored with the entry.
    m_types.SetItemData(m_types.AddString(sItem), static_cast<DWORD_PTR>(nColumn));
  }
}

void COutputDocInfoDlg::FillLayers() {
  for (int i = 0; m_pLayerList != nullptr && i < m_pLayerList->GetLayerCount(); ++i) {
    CString sName;
    m_pLayerList->GetLayer(i)->GetName(&sName);
    m_layers.SetItemData(m_layers.AddString(sName), static_cast<DWORD_PTR>(i));
  }
}

void COutputDocInfoDlg::EnableTypes() {
  m_types.EnableWindow(IsDlgButtonChecked(IDC_DOC_INFO_ASSIST) == BST_CHECKED);
}

BOOL COutputDocInfoDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) != BN_CLICKED) return CDialog::OnCommand(wParam, lParam);
  if (LOWORD(wParam) == IDC_DOC_INFO_ASSIST) {
    CDialog::OnCommand(wParam, lParam);
    UpdateData(TRUE);
    EnableTypes();
    return TRUE;
  }
  if (LOWORD(wParam) != IDC_DOC_INFO_BROWSE) return CDialog::OnCommand(wParam, lParam);
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, TestforgeString(IDS_BOARD_VDI_FILTER),
                  this);
  if (dlg.DoModal() != IDOK) return TRUE;
  // Reads the other controls first; otherwise the UpdateData(FALSE) below would put old values
  // over what the user has just entered.
  UpdateData(TRUE);
  m_sPath = dlg.GetPathName();
  m_sBrowsed = m_sPath;
  UpdateData(FALSE);
  return TRUE;
}

void COutputDocInfoDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  m_sPath.Trim();
  // Rebuilt on each OK, since a refused attempt leaves the dialog open and its choices may change.
  m_chosenLayers.RemoveAll();
  for (int i = 0; i < m_layers.GetCount(); ++i)
    if (m_layers.GetCheck(i) == BST_CHECKED) m_chosenLayers.Add(static_cast<int>(m_layers.GetItemData(i)));
  if (!m_bAssist && !m_bPart && !m_bVia && m_chosenLayers.GetSize() == 0) return;
  if (m_sPath.IsEmpty()) return;
  m_assistTypes.RemoveAll();
  if (m_bAssist) {
    for (int i = 0; i < m_types.GetCount(); ++i) {
      if (m_types.GetCheck(i) != BST_CHECKED) continue;
      const auto nColumn = static_cast<INT_PTR>(m_types.GetItemData(i));
      // The array reaches only as far as the highest checked type: checking type 3 alone gives
      // four entries with a 1 at index 3.
      if (m_assistTypes.GetSize() <= nColumn) m_assistTypes.SetSize(nColumn + 1);
      m_assistTypes[nColumn] = 1;
    }
    // Assistant probes with no type checked would add nothing, so OK is refused even if other
    // content is chosen.
    if (m_assistTypes.GetSize() == 0) return;
  }
  const bool bAsk = m_sBrowsed.IsEmpty() || m_sPath != m_sBrowsed;
  if (bAsk && PathFileExists(vx::NormalizePath(m_sPath)) &&
      AfxMessageBox(TestforgeString(IDS_TESTFORGE_FILE_EXISTS) + "--" + m_sPath, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Closes directly because CDialog::OnOK would read the controls again and replace the trimmed
  // path.
  EndDialog(IDOK);
}

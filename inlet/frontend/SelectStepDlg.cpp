// CSelectStepDlg and the step choice of the job reader.
#include "SelectStepDlg.h"

#include <base/ResourceScope.h>
#include <ui/DataExchange.h>

#include "OdbJobReader.h"
#include "res/InletResource.h"
#include "res/InletTemplates.h"

namespace {

// Initialized with a constant, so it is null before any dynamic initializer runs; an installer in
// another source file can therefore set it at load time in any order.
OdbJobReaderFn g_fnOdbJobReader = nullptr;

}  // namespace

OdbJobReaderFn SetOdbJobReader(OdbJobReaderFn fnReader) {
  const OdbJobReaderFn fnPrevious = g_fnOdbJobReader;
  g_fnOdbJobReader = fnReader;
  return fnPrevious;
}

OdbJobReaderFn GetOdbJobReader() {
  return g_fnOdbJobReader;
}

int SelectOdbStep(const CStringArray& names, int nPreselect) {
  CResourceScope scope(InletResources());
  CSelectStepDlg dlg(&names, nPreselect);
  // On Cancel m_nSelect may still hold the preselection, so it is not returned.
  return dlg.DoModal() == IDOK ? dlg.m_nSelect : -1;
}

CSelectStepDlg::CSelectStepDlg(const CStringArray* pNames, int nPreselect)
    : CDialog(IDD_SELECT_STEP), m_nSelect(nPreselect), m_pNames(pNames) {}

BOOL CSelectStepDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_list.SubclassDlgItem(IDC_STEP_LIST, this);
  for (INT_PTR i = 0; i < m_pNames->GetSize(); ++i) m_list.AddString(m_pNames->GetAt(i));
  // With three steps, a preselection of -1 or 3 becomes 0.
  if (m_nSelect < 0 || m_nSelect >= m_list.GetCount()) m_nSelect = 0;
  m_list.SetCurSel(m_nSelect);
  return TRUE;
}

void CSelectStepDlg::OnOK() {
  // Read while the list box still exists; the caller sees only the member.
  m_nSelect = m_list.GetCurSel();
  CDialog::OnOK();
}

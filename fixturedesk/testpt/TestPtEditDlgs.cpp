// "Change TestPoint Type" and "Add Tests".
#include "testpt/TestPtEditDlgs.h"

#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <ui/DataExchange.h>

#include "res/FixturedeskResource.h"

CChangeTestTypeDlg::CChangeTestTypeDlg(CWnd* pParent) : CDialog(IDD_CHANGE_TEST_TYPE, pParent) {}

// The scope lasts until the modal run returns, so the module's resources stay selected while the
// template is loaded and while OnOK runs.
INT_PTR CChangeTestTypeDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

void CChangeTestTypeDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // DDX_Radio stores the zero-based position in the group that starts at this button, or -1 with
  // no button checked. CFunctionE_ChangeTestType::KindOfChoice turns that position into a kind, so
  // the button order and its table must match.
  DDX_Radio(pDX, IDC_CTT_OLD_SECOND, m_nOld);
  DDX_Radio(pDX, IDC_CTT_NEW_SECOND, m_nNew);
}

CAddTestsDlg::CAddTestsDlg(CWnd* pParent) : CDialog(IDD_ADD_TESTS, pParent) {}

INT_PTR CAddTestsDlg::DoModal() {
  CResourceScope scope(FixturedeskResources());
  return CDialog::DoModal();
}

void CAddTestsDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_ADD_TESTS_PARTS, m_sParts);
}

// A name ends at the first blank or comma; a text that starts with one of them, or has a blank
// right before a comma, so names the empty part.
BOOL CAddTestsDlg::ParsePartNames(const CString& sText, IPartManager* pParts, CArray<int, int>& indices,
                                  CString* pMissing) {
  indices.RemoveAll();
  CString sRest = sText;
  while (!sRest.IsEmpty()) {
    const int nSeparator = sRest.FindOneOf(" ,");
    CString sName = nSeparator < 0 ? sRest : sRest.Left(nSeparator);
    sName.Trim();
    sName.MakeUpper();
    // With a null part manager the index stays -1, which also keeps GetPart from being called, and
    // the first name is reported as missing.
    const int nPart = pParts != nullptr ? pParts->FindPart(sName) : -1;
    IPart* pPart = nPart >= 0 && nPart < pParts->GetPartCount() ? pParts->GetPart(nPart) : nullptr;
    // A deleted part counts as missing. pMissing is written without a test, so it must not be
    // null, and indices still holds the parts found before the failure.
    if (pPart == nullptr || pPart->IsDeleted()) {
      *pMissing = sName;
      return FALSE;
    }
    indices.Add(nPart);
    // Ends the loop at a trailing separator, so "r1," yields one part and no empty name. For "r1,
    // c2" the cut is at 2, the rest " c2" is trimmed to "c2", and the next pass takes it. A name
    // given twice adds its index twice.
    if (nSeparator < 0 || nSeparator == sRest.GetLength() - 1) break;
    sRest = sRest.Mid(nSeparator + 1);
    sRest.TrimLeft();
  }
  return TRUE;
}

void CAddTestsDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  CString sMissing;
  if (!ParsePartNames(m_sParts, m_pParts, m_aIndices, &sMissing)) {
    m_aIndices.RemoveAll();
    AfxMessageBox(FixturedeskString(IDS_FOUND_NO_COMPONENT) + "--" + sMissing, MB_OK);
    return;
  }
  // An empty text parses successfully with no index, so this test is what keeps the dialog open.
  if (m_aIndices.IsEmpty()) return;
  EndDialog(IDOK);
}

// The test position offset dialog.
#include "OffsetTestPtDlg.h"

#include <testforge/OffsetTestPt.h>
#include <testforge/SmdOffset.h>
#include <ui/DataExchange.h>

#include "res/TestforgeResource.h"

namespace {

struct PACKAGE_ITEM {
  const char* pszName;
  DWORD nCode;
};

// These are the kinds for which CPartFrame::GetPinSide can name a side. A kind added here without
// a case there would have its test points put on the pad centres.
constexpr PACKAGE_ITEM kPackages[] = {
    {"SOT23", SMD_PACKAGE_SOT23},
    {"SOIC", SMD_PACKAGE_SOIC},
    {"QFP", SMD_PACKAGE_QFP},
    {"PLCC", SMD_PACKAGE_PLCC},
};

}  // namespace

COffsetTestPtDlg::COffsetTestPtDlg() : CDialog(IDD_OFFSET_TEST_PT) {}

BOOL COffsetTestPtDlg::OnInitDialog() {
  // The text must be ready before the base class call, which runs the data exchange that shows it
  // and attaches m_packages for the loop below.
  m_sSmdOffset = FormatSmdOffsetText(m_aSmdOffset, m_aSmdOffsetThreshold, m_pUnitInfo);
  CDialog::OnInitDialog();
  m_packages.SetCheckStyle(BS_AUTOCHECKBOX);
  for (const PACKAGE_ITEM& item : kPackages) {
    const int nIndex = m_packages.AddString(item.pszName);
    m_packages.SetItemData(nIndex, item.nCode);
    m_packages.SetCheck(nIndex, BST_UNCHECKED);
  }
  return TRUE;
}

void COffsetTestPtDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_OFFSET_PACKAGES, m_packages);
  DDX_Text(pDX, IDC_OFFSET_TABLE, m_sSmdOffset);
}

void COffsetTestPtDlg::OnOK() {
  if (!UpdateData(TRUE)) return;
  // Parsing empties its output arrays first, so it works on locals and a rejected text leaves the
  // member table intact.
  CArray<int, int> offsets;
  CArray<int, int> thresholds;
  if (!ParseSmdOffsetText(m_sSmdOffset, offsets, thresholds, m_pUnitInfo)) return;
  m_packageTypes.RemoveAll();
  for (int i = 0; i < m_packages.GetCount(); ++i) {
    if (m_packages.GetCheck(i) == BST_CHECKED) m_packageTypes.Add(static_cast<DWORD>(m_packages.GetItemData(i)));
  }
  // Returning without EndDialog keeps the dialog open, both here and after a text that does not
  // parse.
  if (m_packageTypes.IsEmpty()) return;
  m_aSmdOffset.Copy(offsets);
  m_aSmdOffsetThreshold.Copy(thresholds);
  EndDialog(IDOK);
}

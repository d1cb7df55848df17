// The board checks' dialogs and their report line.
#include "boardcheck/BoardCheckDlgs.h"

#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <common/Saturate.h>
#include <ui/DataExchange.h>

#include <cmath>

#include "res/StrakelResource.h"

namespace {

constexpr UINT kCurrent = static_cast<UINT>(-1);
// The two arrays run in parallel and share their index with the combo box entries. PrecisionOf and
// OnInitDialog both use the literal count 3, which must change together with the arrays.
constexpr int kPrecisions[] = {100, 50, 20};
const char* const kPrecisionNames[] = {"1mil", "0.5mil", "0.2mil"};

}  // namespace

// Without unit information the plain number of board units is printed, so 2540 becomes "2540".
CString CoordinateText(IUnitInfo* pUnit, LONG nValue) {
  if (pUnit != nullptr) return pUnit->ValueToString(nValue, kCurrent, kCurrent, FALSE, FALSE);
  CString s;
  s.Format("%ld", static_cast<long>(nValue));
  return s;
}

CString XYText(IUnitInfo* pUnit, POINT pt) {
  return "X" + CoordinateText(pUnit, pt.x) + " Y" + CoordinateText(pUnit, pt.y);
}

void OutputPositionLine(IOutputWnd* pOutput, IUnitInfo* pUnit, ILayer* pLayer, POINT pt) {
  if (pOutput == nullptr) return;
  CString sLine;
  // The temporary strings live until the end of this statement, which keeps both char pointers
  // valid while Format reads them.
  sLine.Format("    [%s, %s]", (const char*)CoordinateText(pUnit, pt.x), (const char*)CoordinateText(pUnit, pt.y));
  pOutput->OutputPos(sLine, pLayer, &pt);
}

void CSpacingDlg::ShowDistance() {
  if (m_pUnitInfo == nullptr) return;
  const UINT nUnit = m_pUnitInfo->GetUnit();
  // The distance goes through whole board units and back before it is shown, so the edit displays
  // the value as the board can hold it. Without unit information the edit keeps its text.
  const long nValue = m_pUnitInfo->ValueFromUnit(m_dStandardDist, nUnit);
  SetDlgItemText(IDC_CHECK_SPACING,
                 m_pUnitInfo->ValueToString(nValue, nUnit, m_pUnitInfo->GetUnitDecimal(nullptr, nUnit), FALSE, FALSE));
}

BOOL CSpacingDlg::ReadDistance() {
  CString sText;
  GetDlgItemText(IDC_CHECK_SPACING, sText);
  double d = 0;
  if (!AfxReadTypedReal(sText, d, GetDlgItem(IDC_CHECK_SPACING)) || d <= 0) return FALSE;
  // The distance in board units must fit a board coordinate.
  const double fScale = m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(m_pUnitInfo->GetUnit()) : 1.0;
  // In a unit of 100000 board units, an entry of 30000 would be 3000000000, more than a 32-bit
  // LONG holds, and is refused. The member is set after the last test, so a refused entry leaves
  // the earlier distance in place.
  if (!FitsLong(d * fScale)) return FALSE;
  m_dStandardDist = d;
  return TRUE;
}

CCheckNetSpaceDlg::CCheckNetSpaceDlg() : CSpacingDlg(IDD_CHECK_NET_SPACE, nullptr) {}

int CCheckNetSpaceDlg::PrecisionOf(int nIndex) {
  // An index outside the list, such as the -1 that GetCurSel returns without a selection, falls
  // back to 100.
  return nIndex >= 0 && nIndex < 3 ? kPrecisions[nIndex] : kPrecisions[0];
}

BOOL CCheckNetSpaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  m_precisions.SubclassDlgItem(IDC_CHECK_PRECISION, this);
  m_nPrecisionIndex = 0;
  for (int i = 0; i < 3; ++i) {
    m_precisions.AddString(kPrecisionNames[i]);
    // A precision that is not in the list, say 30, leaves the first entry selected, and OK then
    // returns 100.
    if (kPrecisions[i] == m_nPrecision) m_nPrecisionIndex = i;
  }
  m_precisions.SetCurSel(m_nPrecisionIndex);
  ShowDistance();
  return TRUE;
}

void CCheckNetSpaceDlg::OnOK() {
  // Read first, so that a refused distance leaves the precision members untouched as well.
  if (!ReadDistance()) return;
  m_nPrecisionIndex = m_precisions.GetCurSel();
  m_nPrecision = PrecisionOf(m_nPrecisionIndex);
  EndDialog(IDOK);
}

CCheckMillSpaceDlg::CCheckMillSpaceDlg() : CSpacingDlg(IDD_CHECK_MILL_SPACE, nullptr) {}

BOOL CCheckMillSpaceDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CheckDlgButton(IDC_CHECK_DIFF_Z, m_bCheckDiffZ ? BST_CHECKED : BST_UNCHECKED);
  ShowDistance();
  return TRUE;
}

void CCheckMillSpaceDlg::OnOK() {
  if (!ReadDistance()) return;
  m_bCheckDiffZ = IsDlgButtonChecked(IDC_CHECK_DIFF_Z) == BST_CHECKED ? TRUE : FALSE;
  EndDialog(IDOK);
}

CCheckSoldermaskDlg::CCheckSoldermaskDlg() : CDialog(IDD_CHECK_SOLDERMASK, nullptr) {}

void CCheckSoldermaskDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // The exchange works on the whole radio group starting at this control: m_nSide is the
  // zero-based position of the chosen button within it.
  DDX_Radio(pDX, IDC_CHECK_SIDE_TOP, m_nSide);
}

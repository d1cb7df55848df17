// The "Move probe" dialog.
#include "probeedit/MoveProbeDlg.h"

#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <nailsmith/ProbeEditTools.h>
#include <ui/DataExchange.h>

#include <climits>
#include <cmath>
#include <cstdlib>

#include "res/NailsmithResource.h"

namespace {

// Board units per display unit when there is no unit info. It agrees with the defaults in the
// header: a step of 3.0 times 100 is the 300 of kDefaultMoveStep.
constexpr double kNoUnitScale = 100.0;
constexpr double kSmallestStep = 0.5;

// A step in board units when it is a positive length of the board's range, else 0.
int StepInRange(double fUnits) {
  // The range is tested on the double, because converting a value that does not fit an int is
  // undefined. 250.7 gives 250, while 0.9 gives 0, which callers take as no step.
  if (!std::isfinite(fUnits) || fUnits < 1.0 || fUnits > static_cast<double>(INT_MAX)) return 0;
  return static_cast<int>(fUnits);
}

}  // namespace

CMoveProbeDlg::CMoveProbeDlg(CFunctionE_MoveProbe* pTool) : CDialog(IDD_MOVE_PROBE), m_pTool(pTool) {
  if (HKEY hKey = IReg::GetRegLoadKey(kMoveProbeKey); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_nMoveStep", m_nMoveStep);
    RegCloseKey(hKey);
  }
  // A snapshot of the values as loaded, which the later stores are given to compare with.
  m_startOptions = Options(m_nMoveStep);
}

CMoveProbeDlg::~CMoveProbeDlg() {
  int nStep = 0;
  // Works from m_fStep, as the tool has destroyed the window by now and the field can no longer be
  // read.
  if (StoredStep(nStep)) Options(nStep).StoreChanged(m_startOptions);
}

BOOL CMoveProbeDlg::StoredStep(int& nStep) const {
  const double fUnits = std::trunc(m_fStep * UnitScale());
  if (!std::isfinite(fUnits) || fUnits < static_cast<double>(INT_MIN) || fUnits > static_cast<double>(INT_MAX))
    return FALSE;
  nStep = static_cast<int>(fUnits);
  return TRUE;
}

COptionValues CMoveProbeDlg::Options(int nMoveStep) {
  COptionValues options(kMoveProbeKey);
  options.DWord("m_nMoveStep", static_cast<DWORD>(nMoveStep));
  return options;
}

BOOL CMoveProbeDlg::CreateModeless() {
  CResourceScope scope(NailsmithResources());
  return Create(IDD_MOVE_PROBE, nullptr);
}

double CMoveProbeDlg::UnitScale() const {
  return m_pUnitInfo != nullptr ? m_pUnitInfo->GetUnitScale(kCurrentUnit) : kNoUnitScale;
}

BOOL CMoveProbeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CResourceScope scope(NailsmithResources());
  // Control ids, bitmaps and tips run in parallel, and OnCommand passes the same index on as the
  // direction. All three must stay consecutive and in the order of the MOVE_ constants.
  for (int i = 0; i < 9; ++i) {
    m_buttons[i].SubclassDlgItem(static_cast<UINT>(IDC_MOVE_FIRST + i), this);
    m_buttons[i].m_nFlatStyle = CBCGPButton::BUTTONSTYLE_SEMIFLAT;
    m_buttons[i].SetImage(IDB_NAILSMITH_MOVE_FIRST + static_cast<UINT>(i));
    m_buttons[i].SetTooltip(NailsmithString(IDS_NAILSMITH_MOVE_TIP_FIRST + static_cast<UINT>(i)));
  }
  m_fStep = m_nMoveStep / UnitScale();
  CString sStep;
  if (m_pUnitInfo != nullptr)
    sStep = m_pUnitInfo->ValueToString(m_nMoveStep, kCurrentUnit, kCurrentUnit, FALSE, FALSE);
  else
    sStep.Format("%g", m_fStep);
  SetDlgItemText(IDC_MOVE_STEP, sStep);
  CenterWindow();
  return TRUE;
}

void CMoveProbeDlg::OnCancel() {
  ShowWindow(SW_HIDE);
}

int CMoveProbeDlg::ButtonStep() {
  CString sText;
  GetDlgItemText(IDC_MOVE_STEP, sText);
  double fStep = 0;
  // Text that cannot be read leaves m_fStep at its former value, so the keys go on with the last
  // good step.
  if (!AfxReadTypedReal(sText, fStep, GetDlgItem(IDC_MOVE_STEP))) return 0;
  m_fStep = fStep > 0.0 ? fStep : kSmallestStep;
  // With a scale of 100, a field of 2.5 gives 250, and a field of 0 becomes 0.5 and gives 50.
  return StepInRange(std::trunc(m_fStep * UnitScale()));
}

int CMoveProbeDlg::KeyStep() const {
  const double fUnits = m_fStep * UnitScale();
  // The range check comes before the conversions to int below. A product of 0.4 rounds to 0 and is
  // refused.
  if (StepInRange(std::round(fUnits)) == 0) return 0;
  if (m_pUnitInfo == nullptr) return static_cast<int>(std::lround(fUnits));
  return static_cast<int>(m_pUnitInfo->ValueFromUnit(m_fStep, kCurrentUnit));
}

BOOL CMoveProbeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int nId = LOWORD(wParam);
  const UINT nCode = HIWORD(wParam);
  if (nId < IDC_MOVE_FIRST || nId >= IDC_MOVE_FIRST + 9) return CDialog::OnCommand(wParam, lParam);
  // A fast second click arrives as a double click; it counts as a press of its own, so no move is
  // lost.
  if (nCode == BN_CLICKED || nCode == BN_DOUBLECLICKED) {
    // Has to run before StoredStep, which reads the m_fStep that is refreshed here.
    const int nStep = ButtonStep();
    // A move button confirms the typed step.
    if (int nStored = 0; StoredStep(nStored)) Options(nStored).StoreConfirmed(m_startOptions);
    if (nStep > 0) m_pTool->MoveSelected(nId - IDC_MOVE_FIRST, nStep);
  }
  return TRUE;
}

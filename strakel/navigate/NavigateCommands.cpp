// "GoToXY", "FindNext" and the display-unit commands.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <common/Saturate.h>
#include <strakel/NavigateCommands.h>
#include <ui/CmdTarget.h>
#include <common/BoardUnits.h>
#include <corekit/LenientNumber.h>

#include <cmath>
#include <string>
#include <string_view>

#include "JumpXYDlg.h"

namespace {

// One coordinate of the display unit as board units; false when no board coordinate holds it.
// Both ends of the range count, the smallest coordinate too.
bool BoardValue(IUnitInfo* pUnitInfo, double fValue, LONG& nBoard) {
  const double fScale = pUnitInfo != nullptr ? pUnitInfo->GetUnitScale(kCurrentUnit) : 1.0;
  if (!RoundsIntoLong(fValue * fScale)) return false;
  nBoard = pUnitInfo != nullptr ? pUnitInfo->ValueFromUnit(fValue, kCurrentUnit) : std::lround(fValue);
  return true;
}

// One side of the pair in board units (0 where no number starts); false, with the side as typed
// in sRefused, when its number does not fit a double or the board.
bool ReadSide(std::string_view side, IUnitInfo* pUnitInfo, LONG& nBoard, CString& sRefused) {
  nBoard = 0;
  // The number that starts the side after its blanks, read in the C locale whatever the user's.
  if (CLenientNumber::RealLength(side) == 0) return true;  // lenient: no number starts the side
  const double fValue = CLenientNumber::Real(side);        // lenient: a typed side may end in its unit ("12.5mm")
  if (std::isfinite(fValue) && BoardValue(pUnitInfo, fValue, nBoard)) return true;
  CString sSide(std::string(side).c_str());
  sSide.Trim();
  sRefused = sSide;
  return false;
}

}  // namespace

// "GoToXY"

CFunction_GoToXY::~CFunction_GoToXY() {
  if (m_pDlg == nullptr) return;
  if (m_pDlg->GetSafeHwnd() != nullptr) m_pDlg->DestroyWindow();
  delete m_pDlg;
}

void CFunction_GoToXY::OnCommand(IFunctionModuleInfo* pInfo) {
  if (m_pDlg != nullptr && m_pDlg->GetSafeHwnd() != nullptr) {
    m_pDlg->ShowForTyping();
    return;
  }
  delete m_pDlg;
  m_pDlg = new CJumpXYDlg(pInfo);
  if (m_pDlg->CreateModeless()) m_pDlg->ShowForTyping();
}

BOOL CFunction_GoToXY::ReadXY(const char* pszText, IUnitInfo* pUnitInfo, POINT* pPt, CString* psRefused) {
  const std::string_view text = pszText != nullptr ? pszText : "";
  const size_t nSeparator = text.find_first_of(", \t");
  if (nSeparator == std::string_view::npos) return FALSE;
  LONG nX = 0;
  LONG nY = 0;
  CString sRefused;
  if (!ReadSide(text.substr(0, nSeparator), pUnitInfo, nX, sRefused) ||
      !ReadSide(text.substr(nSeparator + 1), pUnitInfo, nY, sRefused)) {
    if (psRefused != nullptr) *psRefused = sRefused;
    return FALSE;
  }
  pPt->x = nX;
  pPt->y = nY;
  return TRUE;
}

// "FindNext"

void CFunction_FindNext::OnCommand(IFunctionModuleInfo* pInfo) {
  if (IOutputWnd* pOutput = pInfo->GetOutputWnd()) pOutput->NextSel(TRUE);
}

// "UnitMIL", "UnitMM", "UnitINCH"

UINT CFunction_Unit::GetUnit() const {
  if (m_nType == 0) return kUnitMil;
  return m_nType == 1 ? kUnitMm : kUnitInch;
}

void CFunction_Unit::OnCommand(IFunctionModuleInfo* pInfo) {
  if (IUnitInfo* pUnitInfo = pInfo->GetUnitInfo()) pUnitInfo->SetUnit(GetUnit());
}

void CFunction_Unit::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  pCmdUI->SetCheck(pUnitInfo != nullptr && pUnitInfo->GetUnit() == GetUnit() ? 1 : 0);
}

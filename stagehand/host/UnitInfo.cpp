// The display unit and the texts of board values in it.
#include <IGraphicWnd.h>
#include <boardkeep/IGraphicData.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <stagehand/SystemManager.h>
#include <stagehand/UnitInfo.h>

// Turns board values into text in the display unit and back, and shifts points between absolute
// and user coordinates. The methods that take a unit pass it through Resolve, so kCurrentUnit
// follows the unit last set. A change of unit goes through SetUnit, which has the owner keep it
// and the unit window refresh. The view and the origin are fetched from the owner at each
// conversion.
CUnitInfo::CUnitInfo(CSystemManager* pOwner) : m_pOwner(pOwner) {}

void CUnitInfo::SetUnit(UINT nUnit) {
  // Set before KeepUnit, which reads the unit back through GetUnit.
  m_nUnit = nUnit;
  if (m_pOwner != nullptr) m_pOwner->KeepUnit();
  if (m_pUnitInfoWnd != nullptr) m_pUnitInfoWnd->UpdateUnitStr();
}

UINT CUnitInfo::GetUnit() {
  return m_nUnit;
}

UINT CUnitInfo::Resolve(UINT nUnit) const {
  return nUnit == kCurrentUnit ? m_nUnit : nUnit;
}

double CUnitInfo::GetUnitScale(UINT nUnit) {
  switch (Resolve(nUnit)) {
    case UNIT_INCH: return UNITS_PER_INCH;
    case UNIT_MM: return UNITS_PER_MM;
    case UNIT_MIL: return UNITS_PER_MIL;
    // An unknown unit leaves the value in board units.
    default: return 1.0;
  }
}

UINT CUnitInfo::GetUnitDecimal(UINT* pMultiplier, UINT nUnit) {
  const UINT nResolved = Resolve(nUnit);
  if (pMultiplier != nullptr) {
    // Inch reports a millionth although it shows three decimals; modules rely on the values.
    *pMultiplier = nResolved == UNIT_INCH ? 1000000 : nResolved == UNIT_MM ? 1000 : 100;
  }
  return nResolved == UNIT_INCH || nResolved == UNIT_MM ? 3 : 2;
}

CString CUnitInfo::ValueToString(long nValue, UINT nUnit, UINT nDecimal, BOOL bUnitName, BOOL bTrimZero) {
  const UINT nResolved = Resolve(nUnit);
  // For nDecimal, kCurrentUnit means the unit's usual number of decimals.
  const UINT nDecimals = nDecimal == kCurrentUnit ? GetUnitDecimal(nullptr, nResolved) : nDecimal;
  CString sFormat;
  // Three decimals give the format "%2.3f".
  sFormat.Format("%%2.%df", static_cast<int>(nDecimals));
  CString sText;
  sText.Format(sFormat, static_cast<double>(nValue) / GetUnitScale(nResolved));
  // Only text with a point is trimmed: "1.500" becomes "1.5", while "100" would otherwise shrink
  // to "1".
  if (bTrimZero && sText.Find('.') >= 0) sText.TrimRight('0');
  if (bUnitName) {
    CString sName;
    GetUnitName(sName, nResolved);
    sText += sName;
  }
  return sText;
}

long CUnitInfo::ValueFromUnit(double dValue, UINT nUnit) {
  return IMath::Long(dValue * GetUnitScale(nUnit));
}

void CUnitInfo::SetUnitInfoWnd(IUnitInfoWnd* pWnd) {
  m_pUnitInfoWnd = pWnd;
}

// On FALSE ptOrigin is left unset, so callers must return without using it.
BOOL CUnitInfo::GetUserOrigin(POINT& ptOrigin) {
  IGraphicWnd* pGraphicWnd = m_pOwner->GetGraphicWnd();
  IGraphicData* pGraphicData = m_pOwner->GetGraphicData();
  if (pGraphicWnd == nullptr || pGraphicData == nullptr || pGraphicWnd->GetAbsUserXY() != 1) return FALSE;
  pGraphicData->GetOrigin(&ptOrigin);
  return TRUE;
}

void CUnitInfo::AbsToUserXY(POINT* pPt) {
  POINT ptOrigin;
  if (!GetUserOrigin(ptOrigin)) return;
  // With the origin at (100, 50), the absolute point (130, 40) becomes (30, -10).
  pPt->x = SatSub(pPt->x, ptOrigin.x);
  pPt->y = SatSub(pPt->y, ptOrigin.y);
}

void CUnitInfo::UserToAbsXY(POINT* pPt) {
  POINT ptOrigin;
  if (!GetUserOrigin(ptOrigin)) return;
  // A typed point near the board's edge stays at the edge instead of wrapping to the far side.
  pPt->x = SatAdd(pPt->x, ptOrigin.x);
  pPt->y = SatAdd(pPt->y, ptOrigin.y);
}

void CUnitInfo::GetUnitName(CString& sName, UINT nUnit) {
  static const char* const kNames[] = {"Inch", "mm", "mil"};
  const UINT nResolved = Resolve(nUnit);
  // The names stand in the order of the unit numbers; a number past UNIT_MIL gives an empty name.
  sName = nResolved <= UNIT_MIL ? kNames[nResolved] : "";
}

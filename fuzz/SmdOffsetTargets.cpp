// The SMD offset text target. A table that reads must be one the offset lookup accepts, and in
// mil, whose two decimals hold every board unit, it must read back the same after formatting.
#include "SmdOffsetTargets.h"

#include <IUnitInfo.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <testforge/SmdOffset.h>

#include <string>

namespace vxfuzz {
namespace {

// The display units as the host's unit information converts them, without a host.
class CFuzzUnit : public IUnitInfo {
public:
  explicit CFuzzUnit(UINT nUnit) : m_nUnit(nUnit) {}
  void SetUnit(UINT nUnit) override { m_nUnit = nUnit; }
  UINT GetUnit() override { return m_nUnit; }
  double GetUnitScale(UINT) override {
    return m_nUnit == 0 ? UNITS_PER_INCH : m_nUnit == 1 ? UNITS_PER_MM : UNITS_PER_MIL;
  }
  UINT GetUnitDecimal(UINT* pMultiplier, UINT) override {
    if (pMultiplier != nullptr) *pMultiplier = 100;
    return m_nUnit == 2 ? 2 : 3;
  }
  CString ValueToString(long nValue, UINT, UINT nDecimal, BOOL, BOOL) override {
    CString s;
    s.Format("%.*f", static_cast<int>(nDecimal), static_cast<double>(nValue) / GetUnitScale(m_nUnit));
    return s;
  }
  long ValueFromUnit(double dValue, UINT) override {
    const double d = dValue * GetUnitScale(m_nUnit);
    return TruncTo<long>(d < 0 ? d - 0.5 : d + 0.5);
  }
  void SetUnitInfoWnd(IUnitInfoWnd*) override {}
  void AbsToUserXY(POINT*) override {}
  void UserToAbsXY(POINT*) override {}

private:
  UINT m_nUnit;
};

bool Same(const CArray<int, int>& a, const CArray<int, int>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (INT_PTR i = 0; i < a.GetSize(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

}  // namespace

LoadResult RunSmdOffsetText(const BYTE* pData, size_t nSize) {
  if (nSize == 0) return LoadResult::Refused;
  CFuzzUnit unit(pData[0] % 3);
  CString sText(std::string(reinterpret_cast<const char*>(pData + 1), nSize - 1).c_str());
  CArray<int, int> offsets;
  CArray<int, int> thresholds;
  if (!SmdOffset_FromString(sText, offsets, thresholds, &unit)) return LoadResult::Refused;
  if (!IsSmdOffsetTableValid(offsets, thresholds)) return LoadResult::ContractBroken;
  CString sBack = SmdOffset_ToString(offsets, thresholds, &unit);
  CArray<int, int> offsetsBack;
  CArray<int, int> thresholdsBack;
  const BOOL bBack = SmdOffset_FromString(sBack, offsetsBack, thresholdsBack, &unit);
  if (unit.GetUnit() == 2 && (!bBack || !Same(offsets, offsetsBack) || !Same(thresholds, thresholdsBack)))
    return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

}  // namespace vxfuzz

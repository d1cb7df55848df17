// CProbeToolCheck: whether the tool numbers of the probe database fit every fixture plate: within
// one plate a tool number stands for one size only, also against the plate's around holes, and
// every entry of a database that numbers its tools has a number from 1 to the drill layer's limit.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <boardkeep/IProbeDB.h>

#include <map>

class IDrlLayer;
class IFixtureSetting;
struct FIXTURE_ITEM;

namespace nailsmith {

/// The item of the pattern for the pattern's tool number, or null.
const PROBE_SPECIAL_ITEM* FindPatternItem(const PROBE_SPECIAL_HOLE& pattern, int nTool);

class CProbeToolCheck {
public:
  CProbeToolCheck(BOOL bBigHole, long nThreshold, long nCircleToolSize);

  /// TRUE when any fixture tool of the database has a number.
  static BOOL HasAnyTool(IProbeDB* pDB);
  /// Checks both settings when the database numbers its tools; bDbTools tells whether it does.
  BOOL Check(IProbeDB* pDB, IFixtureSetting* pTop, IFixtureSetting* pBottom, BOOL& bDbTools);
  /// The detail of the first failure: "P1:T-Plate1" or "T-Plate1:Around holes[3]".
  CString GetErrorText() const;

private:
  BOOL CheckSide(IProbeDB* pDB, IFixtureSetting* pSetting, const char* pszSide);
  BOOL CheckItem(IProbeDB* pDB, const FIXTURE_ITEM& item, int nItem);
  BOOL CheckKind(IProbeDB* pDB, int nKind, int nItem);
  BOOL CheckType(const PROBE_TYPE_ENTRY& entry, int nItem);
  BOOL CheckFixtureTool(const CProbeToolList& tools, int nItem);
  BOOL CheckAroundTools(IDrlLayer* pLayer);
  /// Claims the tool number for the size on the current plate; FALSE when it stands for another
  /// size there or lies outside the drill layer's numbers.
  BOOL ClaimTool(int nTool, int nSize);

  BOOL m_bBigHole;
  long m_nThreshold;
  long m_nCircleToolSize;
  bool m_bTop = true;
  CString m_sPlate;
  CString m_sType;
  BOOL m_bAround = FALSE;
  int m_nTool = 0;
  /// The sizes claimed on the current plate, by tool number.
  std::map<int, int> m_claimed;
};

}  // namespace nailsmith

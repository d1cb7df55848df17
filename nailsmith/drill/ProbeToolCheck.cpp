// The tool-number check of the probe database against the fixture plates.
#include "drill/ProbeToolCheck.h"

#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>

#include "res/NailsmithResource.h"
#include "drill/ToolNumbers.h"

namespace nailsmith {

namespace {

// Checks that the tool numbers in the probe database can be used on the plates of both sides.
// Check first asks HasAnyTool whether the database numbers its tools at all and passes at once if
// not. Otherwise it goes through side, plate, probe kind and type down to ClaimTool, which ties
// each number to one size per plate. The first failure ends the walk, and the members set on the
// way down then hold what GetErrorText needs.
bool AnyNumber(const CProbeToolList& tools) {
  for (INT_PTR i = 0; i < tools.GetSize(); ++i)
    if (tools[i].nNumber != 0) return true;
  return false;
}

}  // namespace

// If two items carry the same number, the first one counts. The pointer leads into the pattern and
// is valid only as long as its items are unchanged.
const PROBE_SPECIAL_ITEM* FindPatternItem(const PROBE_SPECIAL_HOLE& pattern, int nTool) {
  for (INT_PTR i = 0; i < pattern.items.GetSize(); ++i)
    if (pattern.items[i].nNumber == nTool) return &pattern.items[i];
  return nullptr;
}

CProbeToolCheck::CProbeToolCheck(BOOL bBigHole, long nThreshold, long nCircleToolSize)
    : m_bBigHole(bBigHole), m_nThreshold(nThreshold), m_nCircleToolSize(nCircleToolSize) {}

// A single nonzero number anywhere makes the whole database count as numbered, and from then on an
// entry left at 0 fails the check.
BOOL CProbeToolCheck::HasAnyTool(IProbeDB* pDB) {
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    for (int i = 0; i < pDB->GetProbeCount(nKind); ++i) {
      PROBE_TYPE_ENTRY entry;
      if (!pDB->GetProbeType(nKind, i, &entry)) continue;
      if (!entry.pSpecialHole) {
        if (AnyNumber(entry.topTools) || AnyNumber(entry.bottomTools)) return TRUE;
        continue;
      }
      for (INT_PTR n = 0; n < entry.pSpecialHole->items.GetSize(); ++n) {
        const PROBE_SPECIAL_ITEM& item = entry.pSpecialHole->items[n];
        if (AnyNumber(item.topTools) || AnyNumber(item.bottomTools)) return TRUE;
      }
    }
  }
  return FALSE;
}

BOOL CProbeToolCheck::Check(IProbeDB* pDB, IFixtureSetting* pTop, IFixtureSetting* pBottom, BOOL& bDbTools) {
  bDbTools = HasAnyTool(pDB);
  if (!bDbTools) return TRUE;
  m_bTop = true;
  if (pTop != nullptr && !CheckSide(pDB, pTop, "T-")) return FALSE;
  m_bTop = false;
  return pBottom == nullptr || CheckSide(pDB, pBottom, "B-");
}

CString CProbeToolCheck::GetErrorText() const {
  CString sText;
  // After an around failure m_sType still names the last probe type, which passed, so the text
  // gives the plate and tool number instead.
  if (m_bAround)
    sText.Format("%s:%s[%d]", m_sPlate.GetString(), NailsmithString(IDS_NAILSMITH_COL_AROUND).GetString(), m_nTool);
  else
    sText.Format("%s:%s", m_sType.GetString(), m_sPlate.GetString());
  return sText;
}

BOOL CProbeToolCheck::CheckSide(IProbeDB* pDB, IFixtureSetting* pSetting, const char* pszSide) {
  for (int i = 0; i < pSetting->GetItemCount(); ++i) {
    FIXTURE_ITEM item;
    pSetting->GetItem(i, &item);
    // Set before the check, so that a failure leaves the name of its plate behind.
    m_sPlate = CString(pszSide) + item.sText1;
    if (!CheckItem(pDB, item, i)) return FALSE;
  }
  return TRUE;
}

BOOL CProbeToolCheck::CheckItem(IProbeDB* pDB, const FIXTURE_ITEM& item, int nItem) {
  // Claims hold for one plate only; another plate may use the same number for another size.
  m_claimed.clear();
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind)
    if (!CheckKind(pDB, nKind, nItem)) return FALSE;
  // The around tools come last, so they are compared with the claims of all probe types.
  return item.pLayer == nullptr || CheckAroundTools(item.pLayer);
}

BOOL CProbeToolCheck::CheckKind(IProbeDB* pDB, int nKind, int nItem) {
  for (int i = 0; i < pDB->GetProbeCount(nKind); ++i) {
    PROBE_TYPE_ENTRY entry;
    if (!pDB->GetProbeType(nKind, i, &entry)) continue;
    m_sType = entry.sName;
    if (!CheckType(entry, nItem)) return FALSE;
  }
  return TRUE;
}

BOOL CProbeToolCheck::CheckType(const PROBE_TYPE_ENTRY& entry, int nItem) {
  if (!entry.pSpecialHole) return CheckFixtureTool(m_bTop ? entry.topTools : entry.bottomTools, nItem);
  auto* pPattern = dynamic_cast<IDrlLayer*>(entry.pSpecialHole->pDrlLayer.Get());
  // A pattern without a drill layer has no tools to check and passes.
  const int nTools = pPattern != nullptr ? pPattern->GetToolCount() : 0;
  for (int t = 1; t < nTools; ++t) {
    if (!pPattern->GetTool(t, nullptr)) continue;
    const PROBE_SPECIAL_ITEM* pItem = FindPatternItem(*entry.pSpecialHole, t);
    // A pattern tool that is in the layer but has no item fails, as no number is known for it.
    if (pItem == nullptr || !CheckFixtureTool(m_bTop ? pItem->topTools : pItem->bottomTools, nItem)) return FALSE;
  }
  return TRUE;
}

BOOL CProbeToolCheck::CheckFixtureTool(const CProbeToolList& tools, int nItem) {
  if (nItem >= tools.GetSize()) return TRUE;
  const PROBE_TOOL_PAIR& tool = tools[nItem];
  // The number is tested before the size, so even an entry of size 0 needs a positive number. Size
  // 0 means no hole, so it claims nothing.
  if (tool.nNumber <= 0) return FALSE;
  if (tool.nLength == 0) return TRUE;
  const bool bBig = m_bBigHole && tool.nLength > m_nThreshold;
  return ClaimTool(tool.nNumber, bBig ? static_cast<int>(m_nCircleToolSize) : tool.nLength);
}

BOOL CProbeToolCheck::CheckAroundTools(IDrlLayer* pLayer) {
  for (int t = 1; t < pLayer->GetToolCount(); ++t) {
    if (!pLayer->GetTool(t, nullptr)) continue;
    if (ClaimTool(t, pLayer->GetToolSize(t))) continue;
    m_bAround = TRUE;
    m_nTool = t;
    return FALSE;
  }
  return TRUE;
}

BOOL CProbeToolCheck::ClaimTool(int nTool, int nSize) {
  if (nTool < 1 || nTool > kMaxToolNumber) return FALSE;
  // emplace leaves an existing claim alone. If number 5 is claimed for 1000, a second claim with
  // 1000 passes and one with 1200 fails.
  const auto [it, bNew] = m_claimed.emplace(nTool, nSize);
  return bNew || it->second == nSize;
}

}  // namespace nailsmith

// The flying-probe writer base: the test position and side of every net.
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <testforge/OutputFlyingTest.h>

COutputFlyingTest::COutputFlyingTest() : COutputIctTest(0) {
  m_bReversePair = FALSE;
}

COutputFlyingTest::~COutputFlyingTest() = default;

// The top layer is scanned before the bottom one into the same two arrays, so a net with an
// accepted pad on both sides ends up with its bottom point and side.
BOOL COutputFlyingTest::PrepareOutput(IFunctionModuleInfo* pInfo) {
  if (!COutputIctTest::PrepareOutput(pInfo)) return FALSE;
  if (m_pTopLayer != nullptr) CollectTestPoints(dynamic_cast<IPhysicLayer*>(m_pTopLayer), m_aNetTestPt, m_aNetTestSide);
  if (m_pBottomLayer != nullptr)
    CollectTestPoints(dynamic_cast<IPhysicLayer*>(m_pBottomLayer), m_aNetTestPt, m_aNetTestSide);
  return TRUE;
}

void COutputFlyingTest::ClearData() {
  COutputIctTest::ClearData();
  m_aNetTestPt.RemoveAll();
  m_aNetTestSide.RemoveAll();
}

// The net number is the index into both arrays. Each accepted pad overwrites what its net had, so
// the last one visited wins.
void COutputFlyingTest::CollectTestPoints(IPhysicLayer* pLayer, CPointArray& points, CByteArray& sides) {
  if (pLayer == nullptr) return;
  const BYTE nSide = pLayer->GetLayerType() == LAYER_TYPE_TOP ? NET_TEST_TOP : NET_TEST_BOTTOM;
  for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(l);
    if (pLogic == nullptr || pLogic->GetPolarity() == 0) continue;
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      IPad* pPad = pLogic->GetPad(i);
      POINT pt{};
      // A live pad counts only if it yields a test point and its GetExtInt value is 0.
      if (pPad == nullptr || pPad->IsDeleted() || !pPad->GetTestPoint(&pt) || pPad->GetExtInt() != 0) continue;
      const int nNet = pPad->GetNet();
      if (nNet < 0) continue;
      // Both arrays grow together on demand: net 7 on arrays of size 3 makes them 8 long.
      if (nNet >= points.GetSize()) points.SetSize(nNet + 1);
      if (nNet >= sides.GetSize()) sides.SetSize(nNet + 1);
      points[nNet] = pt;
      sides[nNet] = nSide;
    }
  }
}

BOOL COutputFlyingTest::GetNetTestPoint(int nNet, POINT& pt, BOOL& bTop) const {
  // Checking the side array covers the point array too. On FALSE, pt and bTop stay untouched.
  if (nNet < 0 || nNet >= m_aNetTestSide.GetSize() || m_aNetTestSide[nNet] == NET_TEST_NONE) return FALSE;
  pt = m_aNetTestPt[nNet];
  bTop = m_aNetTestSide[nNet] == NET_TEST_TOP;
  return TRUE;
}

// The generated board of the test-point selection's benchmarks: N nets (the key's tenth) with
// about 5 N pads: N / 5 parts of 10 pins (every fifth part through-hole, with a pad under each pin
// on the other side), two free SMD test pads per net, one on each side, and a via in every fifth
// net; a rout outline of 2 000 edges, and 8 probe types per row. A key ending in 1 spreads the
// board out (see the selection's benchmarks).
#pragma once

#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>

#include <algorithm>
#include <cmath>

namespace selectbench {

// Lays a synthetic board out in cells, 50 to a row, each holding one part and the free pads of
// several nets. The constructor fixes the order: the net count and both sides come first because
// the pads need them, and the board size is set before the outline that is drawn from it. AddPart
// and AddFreePads use the same cell formula, so changes to it must be made in both. In a cell the
// pins span x 10000 to 30000 and the free pads 50000 to 62000 before scaling.
constexpr int kPins = 10;
constexpr LONG kPitch = 5000;
constexpr LONG kCellX = 60000;
constexpr LONG kCellY = 40000;
constexpr int kColumns = 50;
constexpr int kHole = 3000;
constexpr int kRoutEdges = 2000;

// The rules of the shipped setting file's kind: test pads, vias, pins; nail access checked.
inline CQvRef<ISelectTestPtRules> BenchRules() {
  // Every call builds a new list, so a benchmark can change its rules without affecting another.
  CQvRef<ISelectTestPtRules> rules(GetICreateGraphicObj()->CreateRecordList());
  // The columns go to nNumber, nDrill and nOnPartPin; side and shape are the same for all three
  // rules.
  const int levels[][3] = {{8, 2, 0}, {5, 1, 1}, {3, 0, 1}};
  for (const auto& r : levels) {
    auto* pRule = new SELECT_TP_RULE;
    pRule->nNumber = r[0];
    pRule->nSide = 2;
    pRule->nDrill = r[1];
    pRule->nOnPartPin = r[2];
    pRule->nShape = 2;
    rules->m_aRules.Add(pRule);
  }
  rules->m_nNailAccess = 1;
  rules->m_nUnconnectedNets = 1;
  return rules;
}

class CSelectBenchBoard {
public:
  // The last digit selects the scale and the rest the net count: 100000 gives 10000 nets at scale
  // 1, 100001 the same nets at scale 2.
  explicit CSelectBenchBoard(int nKey) : m_nScale(nKey % 10 == 1 ? 2 : 1) {
    const int nNets = nKey / 10;
    m_pRoot.Reset(static_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData()));
    m_pRoot->SetNetCount(nNets);
    m_pSides[0] = AddSide(LAYER_TYPE_TOP);
    m_pSides[1] = AddSide(LAYER_TYPE_BOTTOM);
    for (int nRow = 0; nRow < 2; ++nRow)
      for (int c = 0; c < 8; ++c) AddProbeType(nRow, c);
    // Integer division: fewer than five nets give no parts at all.
    const int nParts = nNets / 5;
    for (int k = 0; k < nParts; ++k) AddPart(k, nNets);
    // Rounds up, so 2000 parts take 40 rows and 2001 take 41.
    const int nRows = (nParts + kColumns - 1) / kColumns;
    m_size = {Scaled(kColumns * kCellX), Scaled(nRows * kCellY + kCellY)};
    for (int n = 0; n < nNets; ++n) AddFreePads(n);
    AddRout();
  }
  // A copy would share the board and its layers with the original, so copying is ruled out.
  CSelectBenchBoard(const CSelectBenchBoard&) = delete;
  CSelectBenchBoard& operator=(const CSelectBenchBoard&) = delete;

  IIctGraphicData* Root() const { return m_pRoot.Get(); }
  IIctPhysicLayer* Side(int i) const { return m_pSides[i]; }

private:
  // Applied to positions only. Apertures, holes and probe spacings keep their size, so the scale
  // widens the gaps between pads.
  LONG Scaled(LONG nValue) const { return nValue * m_nScale; }
  IIctPhysicLayer* AddSide(int nType) {
    auto* pLayer = static_cast<IIctPhysicLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pLayer->SetLayerType(nType);
    // Codes 10 and 11 are the ones passed to AddPad later, so both sides must define them alike.
    pLayer->GetDCodeManager()->AddCircle(6000, 10, 0);
    pLayer->GetDCodeManager()->AddRect(6000, 4000, 0.0f, 11, 0);
    // AddPad writes into logic layer 0, which has to exist before the first pad.
    pLayer->AddLogicLayer()->SetPolarity(1);
    return pLayer;
  }
  void AddProbeType(int nRow, int c) {
    PROBE_TYPE_ENTRY entry;
    entry.sName.Format("P%d", c);
    entry.nTypeNo = c + 1;
    // Probe size and smallest pad fall together: type 0 has size 6000 and needs a pad of 3800,
    // type 7 has 2500 and needs 1000.
    entry.nSize = 6000 - 500 * c;
    entry.nMinPad = 1000 + 400 * (7 - c);
    entry.nMaxPad = 100000;
    entry.nUsage = 2;
    entry.nComponentSpacingLow = 1500;
    entry.nComponentSpacingHigh = 4000;
    entry.nBoardSpacing = 3000;
    m_pRoot->GetProbeDB()->SetProbeType(nRow, c, &entry);
  }
  IPad* AddPad(int nSide, POINT pt, int nNet, int nDCode, bool bHole) {
    IPad* pPad = m_pSides[nSide]->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(pt, nDCode);
    pPad->SetNet(nNet);
    pPad->SetMask(TRUE);
    if (bHole) pPad->SetHole(&pt, kHole, kHole);
    return pPad;
  }
  void AddPart(int k, int nNets) {
    // Parts alternate between the sides, and so do the through-hole ones: part 0 is on top, part 5
    // on the bottom.
    const int nSide = k % 2;
    const bool bHoled = k % 5 == 0;
    const POINT cell = {Scaled((k % kColumns) * kCellX + 10000), Scaled((k / kColumns) * kCellY + 20000)};
    IPart* pPart = m_pRoot->GetPartManager()->CreatePart(nullptr);
    CString sName;
    sName.Format("U%d", k);
    pPart->SetName(sName);
    pPart->SetPartClass(1);
    pPart->SetHeight(k % 3 == 0 ? 50000 : 1000);
    for (int j = 0; j < kPins; ++j) {
      // Two rows of five pins: pin index 7 sits two pitches along in the second row, at +10000,
      // +10000 before scaling.
      const POINT pt = {cell.x + Scaled((j % 5) * kPitch), cell.y + Scaled((j / 5) * 10000)};
      // Neighbouring pins share a net: part 3 gets nets 15, 15, 16, 16 and so on up to 19. The
      // modulo keeps the number within the net count.
      const int nNet = (k * 5 + j / 2) % nNets;
      pPart->AddPin(AddPad(nSide, pt, nNet, bHoled ? 10 : 11, bHoled), j + 1, m_pSides[nSide]);
      // The pad on the other side has the same place, net and hole but is not added to the part as
      // a pin.
      if (bHoled) AddPad(1 - nSide, pt, nNet, 10, true);
    }
  }
  void AddFreePads(int n) {
    const int nParts = static_cast<int>(m_pRoot->GetNetCount()) / 5;
    // Spreads the nets over all cells, away from their own part: with 2000 parts, net 7 has its
    // pins on part 1 but its free pads in cell 7, next to those of net 2007. The max keeps the
    // divisor above zero on a board without parts.
    const int k = n % std::max(nParts, 1);
    const POINT cell = {Scaled((k % kColumns) * kCellX + 10000), Scaled((k / kColumns) * kCellY + 20000)};
    // On the spread board only, some pads move closer to their left neighbour. For net 2003 with
    // 2000 parts, dx is 86000 - 2000 = 84000, which leaves 4000 to the pad at 80000 instead of
    // 6000.
    const bool bNudged = m_nScale > 1 && (n / std::max(nParts, 1)) % 2 == 1 && k % 8 == 3;
    const LONG nNudge = bNudged ? 2000 : 0;
    const LONG dx = Scaled(40000 + (n / std::max(nParts, 1)) * 3000) - nNudge;
    AddPad(0, {cell.x + dx, cell.y}, n, 10, false);
    AddPad(1, {cell.x + dx, cell.y + Scaled(10000)}, n, 10, false);
    if (n % 5 == 0) {
      AddPad(0, {cell.x + dx, cell.y + Scaled(5000)}, n, 10, true);
      AddPad(1, {cell.x + dx, cell.y + Scaled(5000)}, n, 10, true);
    }
  }
  // A closed polygon of kRoutEdges edges: the board rectangle with its corners rounded off.
  void AddRout() {
    auto* pRout = static_cast<IDrlLayer*>(m_pRoot->GetLayerList()->CreateLayer(LAYER_KIND_DRILL));
    const double cx = m_size.x / 2.0;
    const double cy = m_size.y / 2.0;
    POINT last = {};
    for (int i = 0; i <= kRoutEdges; ++i) {
      // The modulo brings the last step back to angle zero, so the end point equals the first
      // exactly and the polygon closes.
      const double a = 2.0 * PI_DOUBLE * (i % kRoutEdges) / kRoutEdges;
      const double c = std::cos(a);
      const double s = std::sin(a);
      // A superellipse hugs the rectangle.
      const double x = cx + cx * 1.02 * std::copysign(std::pow(std::fabs(c), 0.2), c);
      // The power is taken of the absolute value, as a negative base with a fractional exponent
      // gives NaN, and the sign is put back after. At 45 degrees the factor is about 0.93, which
      // rounds the corner; 1.05 moves the edge beyond the board size.
      const double y = cy + cy * 1.05 * std::copysign(std::pow(std::fabs(s), 0.2), s);
      const POINT pt = {static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
      // The first point only sets the start, so 2001 points give 2000 edges.
      if (i > 0) pRout->AddDrlSlot()->Set(last, pt, 0, 1);
      last = pt;
    }
    pRout->SetLayerType(LAYER_TYPE_ROUL);
  }

  CQvRef<IIctGraphicData> m_pRoot;
  // Plain pointers to layers created through the layer list of m_pRoot, which must stay alive
  // while they are used.
  IIctPhysicLayer* m_pSides[2] = {nullptr, nullptr};
  POINT m_size = {0, 0};
  LONG m_nScale = 1;
};

}  // namespace selectbench

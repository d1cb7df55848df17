// The CA9 step lines: where the two ends of a step are probed (the nets' own test points, a
// role test point that brings both ends to one side, or the part's own pin), their node
// numbers, the lines held back for merging, the GND-VCC lines and the IC open blocks.
#include <IOutputWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <testforge/OutputTakayaCA9.h>

#include "res/FlyingResource.h"
#include "vendor/StepText.h"
#include "common/TestPointKinds.h"

namespace {

// Turns pairs of pins or nets into step lines for the side being written, choosing where both ends
// are probed and giving each place a node number. The nets' own test points come first, and
// MoveToOneSide tries to bring ends on opposite sides together. WritePinPairStep then numbers the
// ends and lets PlaceLine write the line, hold it for merging or send it to the short list. IC
// open blocks choose their places in GetIcOpenProbe and go straight to the file. Sides are
// compared by truth value, since two nonzero BOOLs may differ.
bool SameSide(BOOL a, BOOL b) {
  return (a != FALSE) == (b != FALSE);
}

bool IsResistorStep(int nClass) {
  return nClass == 3 || nClass == 4 || (nClass >= 22 && nClass <= 24);
}

bool IsCapacitorStep(int nClass) {
  return nClass == 5 || nClass == 6 || (nClass >= 25 && nClass <= 27);
}

// For an SMD part GetHole is not asked at all, so ptHole keeps the value the caller gave it.
bool HasPartHole(IPart* pPart, IPad* pPad, POINT& ptHole) {
  int cx = 0;
  int cy = 0;
  return !pPart->IsSMD() && pPad->GetHole(&ptHole, &cx, &cy);
}

// The smaller node goes into the upper 32 bits, so the pair has one key in either order: 3 and 7
// give the same key as 7 and 3. Callers reject negative nodes beforehand.
unsigned long long NodePairKey(int nNode1, int nNode2) {
  const auto lo = static_cast<unsigned long long>(static_cast<unsigned>(nNode1 < nNode2 ? nNode1 : nNode2));
  const auto hi = static_cast<unsigned long long>(static_cast<unsigned>(nNode1 < nNode2 ? nNode2 : nNode1));
  return lo << 32 | hi;
}

}  // namespace

// Changes at most one end, and none if neither net has a fitting role point; callers must check
// the sides again. The choice does not depend on m_bTopSide, so both side files reach the same
// result and a pair brought together belongs to just one of them.
void COutputTakayaCA9::MoveToOneSide(int nNet1, int nNet2, POINT pts[2], BOOL bTops[2], BOOL bMoved[2]) const {
  if (SameSide(bTops[0], bTops[1])) return;
  // The first choice moves the end that is on the top to the bottom, or brings the bottom end's
  // partner down; the second brings the other end up.
  const int nFirst = bTops[0] ? 0 : 1;
  // With the first end on the bottom and the second on the top, nFirst is 1: net 2 is tried on the
  // bottom, then net 1 on the top.
  const int nSecond = 1 - nFirst;
  const int anNets[2] = {nNet1, nNet2};
  POINT pt{};
  if (GetRoleTestPoint(anNets[nFirst], FALSE, pt)) {
    pts[nFirst] = pt;
    bTops[nFirst] = FALSE;
    bMoved[nFirst] = TRUE;
  } else if (GetRoleTestPoint(anNets[nSecond], TRUE, pt)) {
    pts[nSecond] = pt;
    bTops[nSecond] = TRUE;
    bMoved[nSecond] = TRUE;
  }
}

// Finds a place for one end at the part itself, on the side of the current file. FALSE means that
// the pin cannot be reached from this side, and the step is dropped.
BOOL COutputTakayaCA9::PlaceOwnPin(IPart* pPart, int nPos, int nNet, POINT& pt) {
  auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr));
  if (pPad == nullptr) return FALSE;
  ILayer* pPinLayer = pPart->GetPinLayer(nPos);
  ILayer* pFileLayer = m_bTopSide ? m_pTopLayer : m_pBottomLayer;
  ILayer* pOtherLayer = m_bTopSide ? m_pBottomLayer : m_pTopLayer;
  POINT ptHole{};
  if (HasPartHole(pPart, pPad, ptHole)) {
    // A pin in a hole is probed from the side opposite its pin layer, so that layer must be the
    // other one. The null test keeps a missing pin layer from matching a missing board layer.
    if (pPinLayer == nullptr || pPinLayer != pOtherLayer) return FALSE;
    pt = ptHole;
    return TRUE;
  }
  if (pPinLayer == nullptr || pPinLayer != pFileLayer) return FALSE;
  // A BGA pin's own position is not used; another place on the same net takes over.
  if (pPart->GetKind() == kBgaKind) return FindFreeProbePoint(nNet, pt, nullptr);
  return GetPositionEntry(pPart, nPos, pt);
}

// Takes the first fitting place on the file's side, in collection order and not by nearness: SMD
// pins first, then free pads. With pSensor null the distance to a sensor plays no part.
BOOL COutputTakayaCA9::FindFreeProbePoint(int nNet, POINT& pt, const POINT* pSensor) {
  if (nNet < 0) return FALSE;
  const size_t n = static_cast<size_t>(nNet);
  auto fits = [&](const POINT& p) { return pSensor == nullptr || !IsSensorTooClose(p, *pSensor); };
  if (n < m_aNetSmdPins.size()) {
    for (const SMD_PIN& pin : m_aNetSmdPins[n]) {
      POINT p{};
      if (!SameSide(pin.bTop, m_bTopSide) || !GetPositionEntry(pin.pPart, pin.nPos, p) || !fits(p)) continue;
      pt = p;
      return TRUE;
    }
  }
  if (n < m_aNetFreePads.size()) {
    for (const FREE_PAD& pad : m_aNetFreePads[n]) {
      if (!SameSide(pad.bTop, m_bTopSide) || !fits(pad.pt)) continue;
      pt = pad.pt;
      return TRUE;
    }
  }
  return FALSE;
}

// Fills the step's texts and the place and preferred number of both ends, or returns FALSE if this
// side's file cannot hold the step.
BOOL COutputTakayaCA9::GetNodeStepFields(IPart* pPart, int nNet1, int nNet2, int nPos1, int nPos2, int nValue,
                                         BOOL bIcGround, STEP_FIELDS& f, NODE_END ends[2]) {
  if (nNet1 == -1 || nNet2 == -1 || nPos1 == -1 || nPos2 == -1) return FALSE;
  int nPin1 = -1;
  int nPin2 = -1;
  if (pPart->GetPin(nPos1, &nPin1) == nullptr || pPart->GetPin(nPos2, &nPin2) == nullptr) return FALSE;
  if (nPin1 == -1 || nPin2 == -1) return FALSE;
  POINT pts[2]{};
  BOOL bTops[2]{};
  if (!GetNetTestPoint(nNet1, pts[0], bTops[0]) || !GetNetTestPoint(nNet2, pts[1], bTops[1])) return FALSE;
  BOOL bMoved[2] = {FALSE, FALSE};
  MoveToOneSide(nNet1, nNet2, pts, bTops, bMoved);
  if (SameSide(bTops[0], bTops[1])) {
    if (!SameSide(bTops[0], m_bTopSide)) return FALSE;
  } else {
    // The ends are still on opposite sides, so the one away from this file's side moves to the
    // part's own pin. With net 1 on top and net 2 on the bottom, the top file replaces the second
    // end (e = 1) and the bottom file the first.
    const int e = SameSide(bTops[0], m_bTopSide) ? 1 : 0;
    if (!PlaceOwnPin(pPart, e == 0 ? nPos1 : nPos2, e == 0 ? nNet1 : nNet2, pts[e])) return FALSE;
    bMoved[e] = TRUE;
  }
  GetStepCommand(pPart, nPin1, nPin2, nValue, bIcGround, f);
  // Must follow GetStepCommand, which fills the fields this replaces for two pins of one net.
  if (nNet1 == nNet2) f.sElement = "JP";
  pPart->GetName(&f.sName);
  const int anNets[2] = {nNet1, nNet2};
  for (int i = 0; i < 2; ++i) {
    ends[i].sXY = FormatXY(pts[i]);
    // The nail number belongs to the net's own point. A moved end passes -1, so that it does not
    // claim that number for another position.
    ends[i].nPreferred = bMoved[i] ? -1 : GetNetNode(anNets[i]);
  }
  return TRUE;
}

void COutputTakayaCA9::WritePinPairStep(COutputText& file, IPart* pPart, int, int nNet1, int nNet2, int nPos1,
                                        int nPos2, int nValue, BOOL bIcGround) {
  STEP_FIELDS f;
  NODE_END ends[2];
  if (!GetNodeStepFields(pPart, nNet1, nNet2, nPos1, nPos2, nValue, bIcGround, f, ends)) return;
  // The repeat tests stand before the numbering, so a step dropped here adds no entry to the node
  // list.
  if (f.sCommand == "@K OP" && !IsNewOpenPair(pPart, nNet1, nNet2)) return;
  if (bIcGround && !IsNewGndPair(pPart, nNet1, nNet2)) return;
  const BOOL bSameNet = nNet1 == nNet2;
  const int nNode1 = GetNodeNumber(NodeText(ends[0].sXY, nNet1), bSameNet, ends[0].nPreferred);
  const int nNode2 = GetNodeNumber(NodeText(ends[1].sXY, nNet2), bSameNet, ends[1].nPreferred);
  if (nNode1 < 0 || nNode2 < 0) return;
  PENDING_LINE line;
  line.bStep = true;
  line.sName = vendor::OneLine(f.sName).Trim();
  line.sValue = vendor::OneLine(f.sValue).Trim();
  if (m_bTakayaAddNC && HasNoValue(pPart)) line.sValue += "/NC";
  line.sRest.Format(" %s * %s N%d N%d %s", f.sColumn3.GetString(), f.sElement.GetString(), nNode1, nNode2,
                    f.sCommand.GetString());
  if (m_bOutputBT) {
    POINT ptCentre{};
    pPart->GetCenter(&ptCentre);
    line.sRest += " @BT " + FormatXY(ptCentre);
  }
  PlaceLine(file, pPart, line, f.bHasValue, nNet1, nNet2, nNode1, nNode2);
}

// Same-net steps go to the short report and not to the step file. With merging off, a line is
// written at once; with either merge option on, even lines that cannot merge are held, so that the
// steps keep their order.
void COutputTakayaCA9::PlaceLine(COutputText& file, IPart* pPart, const PENDING_LINE& line, BOOL bHasValue, int nNet1,
                                 int nNet2, int nNode1, int nNode2) {
  if (nNet1 == nNet2) {
    m_saShortLines.Add(line.Text());
    return;
  }
  if (!m_bMergeByBomR && !m_bMergeByBomC) {
    file.Line(line.Text());
    return;
  }
  const int nClass = pPart->GetPartClass();
  int nGroup = -1;
  if (bHasValue && m_bMergeByBomR && IsResistorStep(nClass))
    nGroup = 0;
  else if (bHasValue && m_bMergeByBomC && IsCapacitorStep(nClass))
    nGroup = 1;
  if (nGroup < 0) {
    m_pendingLines.push_back(line);
    return;
  }
  const unsigned long long nKey = NodePairKey(nNode1, nNode2);
  const auto it = m_mergeGroups[nGroup].find(nKey);
  if (it == m_mergeGroups[nGroup].end()) {
    // The size before push_back is the index the new line will get. An index stays valid when the
    // vector grows, where a pointer to the line would not.
    m_mergeGroups[nGroup].emplace(nKey, m_pendingLines.size());
    m_pendingLines.push_back(line);
    return;
  }
  // If R1 and R2 lie between the same two nodes, R1's held line becomes "R1*" with the combined
  // value, R2 gets no line of its own, and the report names R1 as its equivalent under the key "R1
  // R2".
  const CString sReference = MergeStep(m_pendingLines[it->second], line.sValue, line.sName);
  CString sReport;
  sReport.Format("%s (value = %s) is skipped. Equivalent Part ref %s", line.sName.GetString(), line.sValue.GetString(),
                 sReference.GetString());
  m_saMergeReport.Add(sReport);
  m_saMergeKeys.Add(sReference + " " + line.sName);
}

// Changes the kept line in place and returns its name without the star, for the report.
CString COutputTakayaCA9::MergeStep(PENDING_LINE& kept, const CString& sValue, const CString& sName) {
  CString sCombined;
  if (!CombineValues(kept.sValue, sValue, sCombined)) {
    if (m_pOutputWnd != nullptr) {
      CString sText;
      sText.Format(FlyingString(IDS_FLYING_CANT_ADD_VALUE), kept.sName.GetString(), kept.sValue.GetString(),
                   sName.GetString(), sValue.GetString());
      m_pOutputWnd->OutputText(sText, nullptr, nullptr);
    }
    // Values that cannot be combined leave the kept value as it was, with a message; the second
    // part is still merged away and the star still added.
    sCombined = kept.sValue;
  }
  // One star is enough however many parts merge: "R1*" stays as it is for a third. The empty test
  // protects the index of the last character.
  if (kept.sName.IsEmpty() || kept.sName[kept.sName.GetLength() - 1] != '*') kept.sName += "*";
  kept.sValue = sCombined;
  return kept.sName.Left(kept.sName.GetLength() - 1);
}

// There is no part here whose pin could stand in, so a pair still on opposite sides after
// MoveToOneSide gets no line.
BOOL COutputTakayaCA9::GetNetPairNodes(int nNet1, int nNet2, NODE_END ends[2]) {
  POINT pts[2]{};
  BOOL bTops[2]{};
  if (nNet1 == -1 || nNet2 == -1) return FALSE;
  if (!GetNetTestPoint(nNet1, pts[0], bTops[0]) || !GetNetTestPoint(nNet2, pts[1], bTops[1])) return FALSE;
  BOOL bMoved[2] = {FALSE, FALSE};
  MoveToOneSide(nNet1, nNet2, pts, bTops, bMoved);
  if (!SameSide(bTops[0], bTops[1]) || !SameSide(bTops[0], m_bTopSide)) return FALSE;
  const int anNets[2] = {nNet1, nNet2};
  for (int i = 0; i < 2; ++i) {
    ends[i].sXY = FormatXY(pts[i]);
    ends[i].nPreferred = bMoved[i] ? -1 : GetNetNode(anNets[i]);
  }
  return TRUE;
}

void COutputTakayaCA9::WriteNetPairStep(COutputText& file, int nNet1, int nNet2) {
  NODE_END ends[2];
  if (!GetNetPairNodes(nNet1, nNet2, ends)) return;
  const BOOL bSameNet = nNet1 == nNet2;
  const int nNode1 = GetNodeNumber(NodeText(ends[0].sXY, nNet1), bSameNet, ends[0].nPreferred);
  const int nNode2 = GetNodeNumber(NodeText(ends[1].sXY, nNet2), bSameNet, ends[1].nPreferred);
  if (nNode1 < 0 || nNode2 < 0) return;
  CString sName1, sName2;
  GetOutNetName(sName1, nNet1);
  GetOutNetName(sName2, nNet2);
  PENDING_LINE line;
  line.sRest.Format(" P-%s P0-0 %s * * N%d N%d", vendor::OneLine(sName1).GetString(),
                    vendor::OneLine(sName2).GetString(), nNode1, nNode2);
  // Held along with the other lines when merging is on, to keep its place among them, but not
  // entered in a merge group.
  if (!m_bMergeByBomR && !m_bMergeByBomC)
    file.Line(line.sRest);
  else
    m_pendingLines.push_back(line);
}

// Picks the probe place for one pin in falling order: the net's own point on this side, its role
// point on this side, then the pin's position, or a free place on the net if that is too near the
// sensor. A BGA pin goes from the role point directly to a free place.
BOOL COutputTakayaCA9::GetIcOpenProbe(IPart* pPart, int nPos, const CPointArray& sensors, CString& sPin,
                                      CString& sSensor, int& nPreferred) {
  IPhysicLayer* pLayer = pPart->GetPinLayer(nPos);
  const BOOL bPinTop = pLayer != nullptr && pLayer->GetLayerType() == LAYER_TYPE_TOP;
  if (!SameSide(bPinTop, m_bTopSide) || nPos >= sensors.GetSize()) return FALSE;
  auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr));
  POINT pt{};
  if (pPad == nullptr || HasPartHole(pPart, pPad, pt)) return FALSE;
  const int nNet = pPad->GetNet();
  BOOL bTop = FALSE;
  if (!GetNetTestPoint(nNet, pt, bTop)) return FALSE;
  const POINT& ptSensor = sensors[nPos];
  const bool bOwn = SameSide(bTop, m_bTopSide);
  if (!bOwn && !GetRoleTestPoint(nNet, m_bTopSide, pt)) {
    if (pPart->GetKind() == kBgaKind) {
      if (!FindFreeProbePoint(nNet, pt, &ptSensor)) return FALSE;
    } else if (!GetPositionEntry(pPart, nPos, pt)) {
      return FALSE;
    } else if (IsSensorTooClose(pt, ptSensor) && !FindFreeProbePoint(nNet, pt, &ptSensor)) {
      return FALSE;
    }
  }
  // The own and role points have not yet been measured against the sensor, so this test must cover
  // all the ways to get here.
  if (IsSensorTooClose(pt, ptSensor)) return FALSE;
  sPin = FormatXY(pt);
  sSensor = FormatXY(ptSensor);
  nPreferred = bOwn ? GetNetNode(nNet) : -1;
  return TRUE;
}

void COutputTakayaCA9::WriteIcOpenPins(COutputText& file, IPart* pPart, const CString& sValue,
                                       const CPointArray& sensors) {
  const int nSide = m_bTopSide ? 0 : 1;
  CString sName;
  pPart->GetName(&sName);
  sName = vendor::OneLine(sName);
  const CString sOneValue = vendor::OneLine(sValue);
  bool bOpened = false;
  for (int k = 0; k < pPart->GetPinCount(); ++k) {
    CString sPin, sSensor;
    int nPreferred = -1;
    if (!GetIcOpenProbe(pPart, k, sensors, sPin, sSensor, nPreferred)) continue;
    // The block is opened at the first usable pin, so a part without one leaves no empty block.
    // The ground nodes are asked for again with each part but keep their numbers, because their
    // texts are the same.
    if (!bOpened) {
      const int nG1 = GetNodeNumber(NodeText(FormatXY(m_ptIcOpenG1[nSide]), m_nIcOpenGndNet), FALSE, -1);
      const int nG2 = GetNodeNumber(NodeText(FormatXY(m_ptIcOpenG2[nSide]), m_nIcOpenGndNet), FALSE, -1);
      if (nG1 < 0 || nG2 < 0) return;
      file.FormatLine("@A  G1:N%d   G2:N%d", nG1, nG2);
      bOpened = true;
    }
    int nPin = -1;
    auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(k, &nPin));
    // GetIcOpenProbe has already refused a position whose pin is not a pad, so pPad is not null
    // here.
    const int nNet = pPad->GetNet();
    const int nPinNode = GetNodeNumber(NodeText(sPin, nNet), FALSE, nPreferred);
    const int nSensorNode = GetNodeNumber(NodeText(sSensor, nNet), FALSE, -1);
    if (nPinNode < 0 || nSensorNode < 0) continue;
    file.FormatLine("%s %dPin %s %s N%d N%d @PL H 0 0 1 0", sName.GetString(), nPin, sOneValue.GetString(), "1A",
                    nPinNode, nSensorNode);
  }
  if (bOpened) file.Line("@CE");
}

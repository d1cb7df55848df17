// The CA8 step lines: which side probes a step, the element, value and command of each part
// class, the extra pairs of resistor and capacitor networks, the one-line-per-net-pair rule and
// the short tests between ground and supply nets.
#include <corekit/LenientNumber.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>
#include <testforge/OutputTakayaCA8.h>

#include <cstdint>

#include "res/FlyingResource.h"
#include "common/TestPointKinds.h"

namespace {

// Turns pin pairs of parts and pairs of nets into CA8 step lines for the board side given by
// m_bTopSide. For a part, WritePinPairStep has GetStepFields find both probe points and drop pairs
// of the wrong side, GetStepCommand choose element, value and command, and IsNewPair hold back
// repeated net pairs. For nets, WriteGndVccTests takes its points from m_pinsByNet, so
// IndexPinsByNet must have run before it. Both paths read the points of undrilled pins from
// m_positions, which must be filled beforehand. kPairNetLimit is the largest net number that fits
// into half of the 32-bit key in IsNewPair.
constexpr unsigned kPairNetLimit = 65535;

// Classes listed here get element R in GetStepCommand. A class that neither these helpers nor its
// own cases know also ends in the open test, but keeps the element "*".
bool IsOpenTestClass(int nClass) {
  switch (nClass) {
    case 0:
    case 9:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 19: return true;
    default: return false;
  }
}

bool IsResistorNetwork(int nClass) {
  return nClass == 4 || (nClass >= 22 && nClass <= 24);
}

bool IsCapacitorNetwork(int nClass) {
  return nClass == 6 || (nClass >= 25 && nClass <= 27);
}

bool IsDiodeLike(int nClass) {
  return nClass == 1 || nClass == 2 || nClass == 7;
}

IPad* PinPad(IPart* pPart, int nPos) {
  return dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr));
}

bool IsTopLayer(IPhysicLayer* pLayer) {
  return pLayer != nullptr && pLayer->GetLayerType() == LAYER_TYPE_TOP;
}

// Micrometres of a coordinate in board units, in 64 bits so that no coordinate overflows.
long long Micrometres(long long n) {
  return IMath::Long(static_cast<double>(n) * MICRONS_PER_UNIT);
}

// Pins 5 and 12 give the value "5-12". WritePinPairStep compares the command with this same text
// to apply the one-line-per-net-pair rule, so both must change together.
void OpenTest(IPart*, int nPin1, int nPin2, COutputTakayaCA8::STEP_FIELDS& f) {
  f.sCommand = "@K OP";
  if (nPin1 == -1 || nPin2 == -1)
    f.sValue = "*";
  else
    f.sValue.Format("%d-%d", nPin1, nPin2);
}

}  // namespace

BOOL COutputTakayaCA8::GetPinProbe(IPart* pPart, int nPos, POINT& pt, BOOL& bTop) {
  IPad* pPad = PinPad(pPart, nPos);
  if (pPad == nullptr) return FALSE;
  bTop = IsTopLayer(pPart->GetPinLayer(nPos));
  POINT ptHole{};
  int cx = 0;
  int cy = 0;
  // A drilled pin is probed at its hole from the side opposite its pad layer, hence the flip: a
  // pad on top gives bTop FALSE. SMD parts and pins without a hole take the stored position and
  // keep the side of their layer.
  if (!pPart->IsSMD() && pPad->GetHole(&ptHole, &cx, &cy)) {
    pt = ptHole;
    bTop = !bTop;
    return TRUE;
  }
  return GetPositionEntry(pPart, nPos, pt);
}

BOOL COutputTakayaCA8::GetPositionEntry(IPart* pPart, int nPos, POINT& pt) {
  const auto it = m_positions.find(pPart);
  if (it == m_positions.end() || nPos < 0 || nPos >= it->second.GetSize()) {
    ReportNoProbe(pPart);
    return FALSE;
  }
  pt = it->second[nPos];
  return TRUE;
}

void COutputTakayaCA8::ReportNoProbe(IPart* pPart) {
  // The window is tested first, so a part is not marked as reported while there is no pane to
  // write to. The insert fails for a part already in the set, which limits the message to one per
  // part however many pins lack a position.
  if (m_pOutputWnd == nullptr || !m_reportedNoProbe.insert(pPart).second) return;
  CString sName;
  pPart->GetName(&sName);
  ILayer* pLayer = pPart->GetPinCount() > 0 ? static_cast<ILayer*>(pPart->GetPinLayer(0)) : nullptr;
  m_pOutputWnd->OutputText(FlyingString(IDS_FLYING_NO_PROBE_POSITION) + sName, pLayer, pPart);
}

// The point is a copy, so the conversion to user coordinates does not reach the caller. For the
// bottom side x changes sign, after widening to 64 bits so that the smallest 32-bit value does not
// overflow. Two fields of seven characters and a space fill the 15 characters of a position
// column; longer numbers widen it.
CString COutputTakayaCA8::FormatXY(POINT pt) const {
  if (m_pUnitInfo != nullptr) m_pUnitInfo->AbsToUserXY(&pt);
  const long long x = m_bTopSide ? pt.x : -static_cast<long long>(pt.x);
  CString sText;
  sText.Format("%7lld %7lld", Micrometres(x), Micrometres(pt.y));
  return sText;
}

BOOL COutputTakayaCA8::GetStepFields(IPart* pPart, int nNet1, int nNet2, int nPos1, int nPos2, int nValue,
                                     BOOL bIcGround, STEP_FIELDS& f) {
  if (nPos1 == -1 || nPos2 == -1) return FALSE;
  int nPin1 = -1;
  int nPin2 = -1;
  pPart->GetPin(nPos1, &nPin1);
  pPart->GetPin(nPos2, &nPin2);
  if (nPin1 == -1 || nPin2 == -1) return FALSE;
  POINT pt1{};
  POINT pt2{};
  BOOL bTop1 = FALSE;
  BOOL bTop2 = FALSE;
  if (!GetPinProbe(pPart, nPos1, pt1, bTop1) || !GetPinProbe(pPart, nPos2, pt2, bTop2)) return FALSE;
  // Both pins must be reachable from one side, and that side must be the one being written. A pair
  // with one pin probed from the top and one from the bottom gives no line for either side.
  if (bTop1 != bTop2 || bTop1 != m_bTopSide) return FALSE;
  GetStepCommand(pPart, nPin1, nPin2, nValue, bIcGround, f);
  // Two pins on one net get the short test whatever the class. This has to follow GetStepCommand,
  // which sets element and command itself; the value text chosen there stays.
  if (nNet1 == nNet2) {
    f.sElement = "R";
    f.sCommand = "@K SH";
  }
  pPart->GetName(&f.sName);
  f.sPos1 = FormatXY(pt1);
  f.sPos2 = FormatXY(pt2);
  return TRUE;
}

void COutputTakayaCA8::GetStepCommand(IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround, STEP_FIELDS& f) {
  f.sCommand.Empty();
  f.sColumn3 = "*";
  f.bHasValue = FALSE;
  f.sElement = "*";
  if (bIcGround) {
    f.sValue.Format("%d-%dGP", nPin1, nPin2);
    f.sElement = m_bIcCapMode ? "C" : "D";
    f.sCommand = "@T 40 40";
    return;
  }
  const int nClass = pPart->GetPartClass();
  bool bValueTest = false;
  bool bDouble = false;
  if (IsOpenTestClass(nClass)) {
    f.sElement = "R";
  } else if (nClass == 3 || nClass == 5 || nClass == 14) {
    f.sElement = nClass == 3 ? "R" : (nClass == 5 ? "C" : "L");
    bValueTest = true;
  } else if (IsResistorNetwork(nClass) || IsCapacitorNetwork(nClass)) {
    f.sElement = IsResistorNetwork(nClass) ? "R" : "C";
    // On networks nValue selects the test: 0 measures against the part's value, 1 against twice
    // that value, and other codes, such as the 2 that GetTestPinPairs adds, go to the open test
    // with element R, even on a capacitor network.
    bValueTest = nValue == 0 || nValue == 1;
    bDouble = nValue == 1;
    if (!bValueTest) f.sElement = "R";
  } else if (IsDiodeLike(nClass)) {
    const int n = pPart->GetPinCount();
    if (n == 2) {
      f.sValue = "DIODE";
      f.sElement = "D";
      f.sCommand = "@T 30 30";
      return;
    }
    // Pin numbers 2 and 3, in that order, get the open test; other pairs get the diode test. If no
    // pin text can be made, the open test at the end of the method takes over.
    if (n == 3 && GetTransistorPinText(f.sValue, pPart, nPin1, nPin2, "%c-%c")) {
      const bool bCollectorEmitter = nPin1 == 2 && nPin2 == 3;
      f.sElement = bCollectorEmitter ? "R" : "D";
      f.sCommand = bCollectorEmitter ? "@K OP" : "@T 30 30";
      return;
    }
    if (n % 2 == 0) f.sElement = "R";
  }
  if (!bValueTest) {
    OpenTest(pPart, nPin1, nPin2, f);
    return;
  }
  CString sNumber, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sNumber, sUnit, sTolPlus, sTolMinus);
  if (sNumber.IsEmpty()) {
    f.sValue = "*";
  } else {
    f.sValue = (bDouble ? DoubleValue(sNumber) : sNumber) + sUnit;
    f.bHasValue = TRUE;
  }
  // Plus and minus fall back separately: a plus of "5" without a minus gives "@T 5 10".
  if (sTolPlus.IsEmpty()) sTolPlus = "10";
  if (sTolMinus.IsEmpty()) sTolMinus = "10";
  f.sCommand.Format("@T %s %s", sTolPlus.GetString(), sTolMinus.GetString());
}

// Keeps the number of decimals of the text, so "2.25" becomes "4.50" and "47" becomes "94". A text
// that reads as zero is returned as it stands.
CString COutputTakayaCA8::DoubleValue(const CString& sValue) {
  const double d = CLenientNumber::Real(sValue.GetString());  // lenient: a value text is its number, then its unit
  if (d == 0) return sValue;
  const int nDot = sValue.Find('.');
  const int nDecimals = nDot < 0 ? 0 : sValue.GetLength() - nDot - 1;
  CString sText;
  sText.Format("%.*f", nDecimals, d * 2);
  return sText;
}

void COutputTakayaCA8::WritePinPairStep(COutputText& file, IPart* pPart, int, int nNet1, int nNet2, int nPos1,
                                        int nPos2, int nValue, BOOL bIcGround) {
  STEP_FIELDS f;
  if (!GetStepFields(pPart, nNet1, nNet2, nPos1, nPos2, nValue, bIcGround, f)) return;
  // The fields come first because the rule depends on the command and because asking IsNewOpenPair
  // also records the pair. A pin pair without usable probes thus does not use up its nets, and a
  // later pin pair on the same nets can still give the line.
  if (f.sCommand == "@K OP" && !IsNewOpenPair(pPart, nNet1, nNet2)) return;
  if (bIcGround && !IsNewGndPair(pPart, nNet1, nNet2)) return;
  f.sName.Trim();
  f.sValue.Trim();
  if (m_bTakayaAddNC && HasNoValue(pPart)) f.sValue += "/NC";
  file.FormatLine(" %-8s %6s %10s * %s %15s %15s %s", f.sName.GetString(), f.sValue.GetString(), f.sColumn3.GetString(),
                  f.sElement.GetString(), f.sPos1.GetString(), f.sPos2.GetString(), f.sCommand.GetString());
}

BOOL COutputTakayaCA8::IsNewPair(std::unordered_set<unsigned>& pairs, IPart*& pLast, IPart* pPart, int nNet1,
                                 int nNet2) {
  // The set covers one part at a time. The pairs of a part must therefore arrive in one run: if
  // another part comes between, the earlier pairs are forgotten and may be written again.
  if (pPart != pLast) {
    pLast = pPart;
    pairs.clear();
  }
  if (nNet1 == nNet2) return FALSE;
  // Ordering the nets makes the key independent of pin order: nets 7 and 3, like nets 3 and 7,
  // give 3 * 65536 + 7 = 196615.
  const unsigned a = static_cast<unsigned>(nNet1 < nNet2 ? nNet1 : nNet2);
  const unsigned b = static_cast<unsigned>(nNet1 < nNet2 ? nNet2 : nNet1);
  // Larger numbers would make different pairs share a key, so they pass unrecorded. A negative net
  // turns into a huge unsigned number and takes this way too.
  if (a > kPairNetLimit || b > kPairNetLimit) return TRUE;
  return pairs.insert(a * 65536u + b).second ? TRUE : FALSE;
}

BOOL COutputTakayaCA8::IsNewOpenPair(IPart* pPart, int nNet1, int nNet2) {
  return IsNewPair(m_openPairs, m_pOpenPairsPart, pPart, nNet1, nNet2);
}

BOOL COutputTakayaCA8::IsNewGndPair(IPart* pPart, int nNet1, int nNet2) {
  return IsNewPair(m_gndPairs, m_pGndPairsPart, pPart, nNet1, nNet2);
}

BOOL COutputTakayaCA8::GetTestPinPairs(IPart* pPart, CPinPairArray& pairs, CIntArray& values, BOOL* pbByNumber) {
  if (!COutputIctTest::GetTestPinPairs(pPart, pairs, values, pbByNumber)) return FALSE;
  const int n = pPart->GetPinCount();
  if (!*pbByNumber || n < 2 || n % 2 != 0) return TRUE;
  const INT_PTR s = pairs.GetSize();
  // The two arrays run in parallel. Filling up the codes first keeps the ones appended below
  // beside their own pairs.
  if (values.GetSize() < s) values.SetSize(s);
  auto add = [&](int nFirst, int nLast, int nValue) {
    for (int i = nFirst; i < nLast; ++i) {
      pairs.Add(PIN_PAIR{i, i + 1});
      values.Add(nValue);
    }
  };
  switch (pPart->GetPartClass()) {
    case 4:
    case 6:
      // With eight pins this adds (1,2), (3,4) and (5,6), the neighbours that lie between the
      // pairs (0,1), (2,3), (4,5) and (6,7). Code 2 stands for the open test in GetStepCommand.
      for (int i = 1; i + 1 <= n - 2; i += 2) {
        pairs.Add(PIN_PAIR{i, i + 1});
        values.Add(2);
      }
      break;
    // With eight pins these classes add (0,1) to (2,3) with code 2, the next two add (1,2) to
    // (6,7) with code 1, and the last two add (0,1) to (5,6) with code 1. With two pins the ranges
    // are empty.
    case 22:
    case 25: add(0, n / 2 - 1, 2); break;
    case 23:
    case 26: add(1, n - 1, 1); break;
    case 24:
    case 27: add(0, n - 2, 1); break;
    default: break;
  }
  return TRUE;
}

void COutputTakayaCA8::AddIcPinSteps(COutputText& file, IPart* pPart, int nIndex, int nGroundNet, int nGroundPos) {
  if (IsTestedPart(pPart)) COutputIctTest::AddIcPinSteps(file, pPart, nIndex, nGroundNet, nGroundPos);
}

void COutputTakayaCA8::WriteGndVccTests(COutputText& file) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr) return;
  CIntArray nets, supply;
  pBoard->GetSideArray(FALSE, &nets);
  pBoard->GetSideArray(TRUE, &supply);
  nets.Append(supply);
  // Starting j after i takes each pair of entries once, including ground against ground and supply
  // against supply: four nets give six candidates.
  for (INT_PTR i = 0; i < nets.GetSize(); ++i)
    for (INT_PTR j = i + 1; j < nets.GetSize(); ++j) WriteNetPairStep(file, nets[i], nets[j]);
}

void COutputTakayaCA8::WriteNetPairStep(COutputText& file, int nNet1, int nNet2) {
  CString sPos1, sPos2;
  if (!FindNetPairPoints(nNet1, nNet2, sPos1, sPos2)) return;
  CString sName1, sName2;
  GetOutNetName(sName1, nNet1);
  GetOutNetName(sName2, nNet2);
  file.FormatLine(" P-%-7s %6s %10s * * %15s %s", sName1.GetString(), "P0-0", sName2.GetString(), sPos1.GetString(),
                  sPos2.GetString());
}

// The bottom is tried first, and the first side that reaches both nets owns the pair. If that is
// not the side being written the search stops, so a pair reachable from both sides is written for
// the bottom alone.
BOOL COutputTakayaCA8::FindNetPairPoints(int nNet1, int nNet2, CString& sPos1, CString& sPos2) {
  POINT pt1{};
  POINT pt2{};
  for (const BOOL bTop : {FALSE, TRUE}) {
    if (!FindNetProbePoint(nNet1, bTop, pt1) || !FindNetProbePoint(nNet2, bTop, pt2)) continue;
    if (bTop != m_bTopSide) return FALSE;
    sPos1 = FormatXY(pt1);
    sPos2 = FormatXY(pt2);
    return TRUE;
  }
  return FALSE;
}

void COutputTakayaCA8::IndexPinsByNet() {
  m_pinsByNet.clear();
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  if (nNets <= 0) return;
  m_pinsByNet.resize(static_cast<size_t>(nNets));
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    if (pPart->GetKind() == kBgaKind || pPart->GetPinCount() == 1) continue;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      IPad* pPad = PinPad(pPart, k);
      // A pin that is not a pad gets net -1 and stays out of the index. FindNetProbePoint relies
      // on this when it uses the result of PinPad without a null test.
      const int nNet = pPad == nullptr ? -1 : pPad->GetNet();
      if (nNet >= 0 && nNet < nNets) m_pinsByNet[static_cast<size_t>(nNet)].push_back({pPart, k});
    }
  }
}

// A drilled pin whose pad lies on the other side answers at once with its hole; otherwise the
// last pin of the wanted side that has an SMD position is taken. Pins of other parts without a
// drilled hole have no position to give and are left out.
BOOL COutputTakayaCA8::FindNetProbePoint(int nNet, BOOL bTop, POINT& pt) {
  if (nNet < 0 || static_cast<size_t>(nNet) >= m_pinsByNet.size()) return FALSE;
  const POINT* pCandidate = nullptr;
  for (const PIN_ON_NET& pin : m_pinsByNet[static_cast<size_t>(nNet)]) {
    const bool bOnWantedSide = (pin.pPart->GetPinLayer(pin.nPos) == m_pTopLayer) == (bTop != FALSE);
    POINT ptHole{};
    int cx = 0;
    int cy = 0;
    if (!pin.pPart->IsSMD() && PinPad(pin.pPart, pin.nPos)->GetHole(&ptHole, &cx, &cy)) {
      if (bOnWantedSide) continue;
      pt = ptHole;
      return TRUE;
    }
    // The side is tested before the lookup, so a pin of the other side without a stored position
    // is passed over without a message.
    if (!bOnWantedSide) continue;
    const auto it = m_positions.find(pin.pPart);
    if (it == m_positions.end() || pin.nPos >= it->second.GetSize())
      ReportNoProbe(pin.pPart);
    else
      pCandidate = &it->second[pin.nPos];
  }
  if (pCandidate == nullptr) return FALSE;
  pt = *pCandidate;
  return TRUE;
}

// The BOARD_XY file of the HP 3070 writer: outline, tooling, the probe positions of every node,
// the component pins with their probing preference, the bottom-side and sensor devices, and for
// a panel the placement of every board.
#include <IFunctionModuleInfo.h>
#include <IUnitInfo.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <testbench/ISignFootPad.h>
#include <testforge/OutputHP3070.h>

#include <algorithm>
#include <cstdlib>
#include <unordered_set>

#include "basic/FootSigns.h"
#include "hp/HPUnits.h"
#include "vendor/StepText.h"

namespace {

using vendor::WriteLines;

// Composes the BOARD_XY text from the board data and the net information. ComposeBoardXY writes
// the head and the scale, then either one board body or a panel outline, a placement table and the
// bodies the table refers to. A body is written in a fixed order, since WriteNodes leaves
// m_reliablePairs for the labels of WriteOtherAlternates. Coordinates inside a body go through
// ToUserXY, which reads the mirror flags set for that body, and then through Coordinate. The item
// data of pads and pins is scratch space for the bit sets below, so its meaning lasts for one step
// only.
constexpr int kMaxOutlinePoints = 100;
constexpr LONG kGuidePinDiameter = 20000;  // 0.2 inch
constexpr int kGuidePinType = 2;
constexpr int kUnreliableAccess = 3;
constexpr LONG kRepeatShift = 10;
constexpr int kSignSteps = 100;
constexpr UINT kAnyTestPointType = static_cast<UINT>(-1);

// The bits of a component pin's probing.
constexpr int kProbeable = 1;
// Set where the access value of the pad to be probed is 0.
constexpr int kPrimaryAccess = 2;
constexpr int kFacingSide = 4;
constexpr int kSingleHole = 8;

// The bits of a test pad.
constexpr int kComponentFoot = 1;
// Set for the pads that the first GetTestPads call of WriteNodes returned.
constexpr int kTopPad = 2;

// A pin with its point already in user coordinates; nPart indexes m_aParts and nPin the pins of
// that part, so both hold only while m_aParts is unchanged.
struct PIN_PLACE {
  POINT pt;
  int nPart;
  int nPin;
  IPad* pPin;
};

// Returns false and leaves rc untouched for a null surface or one without points. The smaller y
// goes to top, so (5,9) and (2,4) give left 2, top 4, right 5, bottom 9.
bool BoundsOf(ISurface* pSurface, RECT& rc) {
  const int nCount = pSurface == nullptr ? 0 : pSurface->GetPointCount();
  const POINT* pPoints = nCount > 0 ? pSurface->GetPoints() : nullptr;
  if (pPoints == nullptr) return false;
  rc = RECT{pPoints[0].x, pPoints[0].y, pPoints[0].x, pPoints[0].y};
  for (int i = 1; i < nCount; ++i) {
    rc.left = std::min(rc.left, pPoints[i].x);
    rc.right = std::max(rc.right, pPoints[i].x);
    rc.top = std::min(rc.top, pPoints[i].y);
    rc.bottom = std::max(rc.bottom, pPoints[i].y);
  }
  return true;
}

// Goes round the rectangle from the corner of least x and least y, the same start that LowestPoint
// picks for a listed outline.
void Corners(const RECT& rc, POINT pts[4]) {
  pts[0] = {rc.left, rc.top};
  pts[1] = {rc.right, rc.top};
  pts[2] = {rc.right, rc.bottom};
  pts[3] = {rc.left, rc.bottom};
}

// The first point of the least x, and of those the least y.
int LowestPoint(const POINT* pPoints, int nCount) {
  // The strict comparison below keeps the earliest of several equal points.
  int nFirst = 0;
  for (int i = 1; i < nCount; ++i) {
    const POINT& p = pPoints[i];
    const POINT& q = pPoints[nFirst];
    if (p.x < q.x || (p.x == q.x && p.y < q.y)) nFirst = i;
  }
  return nFirst;
}

}  // namespace

// Both mirrors are a half turn; one mirror with a turn is found again from where it carries the
// point (6, 3).
void NormalizeHPPlacement(int& nAngle, BOOL& bMirrorX, BOOL& bMirrorY) {
  if (bMirrorX && bMirrorY) {
    // The modulo keeps the angle below a full turn: 270 + 180 = 450 becomes 90.
    nAngle = (nAngle + 180) % 360;
    bMirrorX = bMirrorY = FALSE;
    return;
  }
  // Two set mirrors were handled above, so equal flags mean no mirror here, and a plain turn keeps
  // its angle.
  if (bMirrorX == bMirrorY || nAngle == 0) return;
  POINT v{6, 3};
  IMath::RotateInt(&v, nAngle);
  if (bMirrorX) v.x = -v.x;
  if (bMirrorY) v.y = -v.y;
  if (v.x == 6 && v.y == 3) {
    nAngle = 0;
    bMirrorX = bMirrorY = FALSE;
  } else if (std::abs(v.x) == 6) {
    nAngle = 0;
    bMirrorX = v.x < 0;
    bMirrorY = v.y < 0;
  } else {
    // The axes are swapped here. The tests take (3,-6) as the unmirrored image at 90 degrees, so a
    // negative x means a mirror in X and a positive y a mirror in Y.
    nAngle = 90;
    bMirrorX = v.x < 0;
    bMirrorY = v.y > 0;
  }
}

// Divides board units by the scale of the chosen unit. The guide pin's 20000 units print as
// 0.20000 in inches and as 2000.0 in tenths of a mil.
CString COutputHP3070::Coordinate(LONG nValue) const {
  CString s;
  s.Format("%.*f", m_nDecimals, nValue / m_dScale);
  return s;
}

// The layer of the first pin decides for the whole part; a part without pins, or whose first pin
// has no layer, counts as not on the bottom.
BOOL COutputHP3070::IsOnBottom(IPart* pPart) const {
  IPhysicLayer* pLayer = pPart->GetPinCount() > 0 ? pPart->GetPinLayer(0) : nullptr;
  return pLayer != nullptr && pLayer->GetLayerType() == LAYER_TYPE_BOTTOM;
}

void COutputHP3070::ComposeBoardXY(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo) {
  // WriteDeviceSides looks the sensors up in this set, so it has to be filled before a body is
  // written.
  if (m_sensorNames.empty()) CollectSensorNames();
  WriteFileHead(file);
  // The number of decimals also tells the unit: the constructor gives 1 decimal to tenths of a mil
  // and 5 to inches.
  file.TextLines(m_nDecimals == 1 ? "scale 0.1;\nunits mils;\n" : "scale 1;\nunits inches;\n");
  // ToUserXY applies these flags, so they are cleared before the first coordinate and again after
  // the last body, or a mirror would carry over into later coordinates.
  m_bMirrorX = m_bMirrorY = FALSE;
  if (m_bAllUnits)
    WritePanelXY(file, pNetInfo, pInfo);
  else
    WriteBoardXYBody(file, pNetInfo, pInfo);
  m_bMirrorX = m_bMirrorY = FALSE;
  file.TextLines("\nEND\n");
}

void COutputHP3070::WritePanelXY(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo) {
  const CQvRef<ISurface> outline(pInfo->GetCreateGraphicObj()->CreateSurface());
  if (FillPanelOutline(outline.Get())) WriteOutline(file, outline.Get());
  file.TextLines("\n");
  const std::vector<IUnit*> units = hp::LiveUnits(m_pGraphicData);
  const bool bMirrored = hp::AnyMirrored(units);
  CString sRow;
  // The row format is built in two passes: doubled percent signs survive this one. With five
  // decimals and a mirrored unit it becomes "  %d  b%d  %8.5f  %8.5f  %.2f;". Without a mirrored
  // unit the name is a plain "b" and takes no number, hence the two different argument lists
  // below.
  sRow.Format("  %%d  b%s  %%8.%df  %%8.%df  %%.2f;\n", bMirrored ? "%d" : "", m_nDecimals, m_nDecimals);
  file.TextLines("\nBOARDS\n");
  struct PLACEMENT {
    int nAngle;
    BOOL bMirrorX;
    BOOL bMirrorY;
  };
  // Entry 0 is the base board itself, unturned and at offset zero; the live units follow. boards
  // and offsets run in parallel and must grow together.
  std::vector<PLACEMENT> boards = {{0, FALSE, FALSE}};
  std::vector<POINT> offsets = {{0, 0}};
  POINT origin{0, 0};
  if (m_pUnitInfo != nullptr) m_pUnitInfo->UserToAbsXY(&origin);
  for (IUnit* pUnit : units) {
    POINT image = origin;
    pUnit->TransformPoint(&image);
    // The offset is how far the unit carries the user origin. An origin of (1000,2000) that lands
    // on (51000,2000) gives (50000,0), which is 0.5 inch.
    offsets.push_back({SatSub(image.x, origin.x), SatSub(image.y, origin.y)});
    PLACEMENT place{pUnit->GetAngle(), pUnit->GetMirrorX(), pUnit->GetMirrorY()};
    NormalizeHPPlacement(place.nAngle, place.bMirrorX, place.bMirrorY);
    boards.push_back(place);
  }
  for (size_t i = 0; i < boards.size(); ++i) {
    const int nBoard = static_cast<int>(i) + 1;
    const double x = offsets[i].x / m_dScale;
    const double y = offsets[i].y / m_dScale;
    const double dAngle = boards[i].nAngle;
    if (bMirrored)
      WriteLines(file, sRow, nBoard, nBoard, x, y, dAngle);
    else
      WriteLines(file, sRow, nBoard, x, y, dAngle);
  }
  // Without mirrored units one body serves the whole table, as the rows differ only in offset and
  // angle. A mirror changes the coordinates inside a body, so one mirrored unit is enough to give
  // every board its own.
  const size_t nBodies = bMirrored ? boards.size() : 1;
  for (size_t i = 0; i < nBodies; ++i) {
    if (bMirrored)
      WriteLines(file, "\nBOARD b%d\n\n", static_cast<int>(i) + 1);
    else
      file.TextLines("\nBOARD b\n\n");
    // Only the mirrors enter the coordinates of the body; the angle stays in the placement row.
    m_bMirrorX = boards[i].bMirrorX;
    m_bMirrorY = boards[i].bMirrorY;
    WriteBoardXYBody(file, pNetInfo, pInfo);
    file.TextLines("\nEND BOARD\n");
  }
}

// Leaves a rectangle in pOutline: the extent of the map region layer if there is one, otherwise
// the box around the board outline and the unit outlines. FALSE means that no panel outline is to
// be written, though pOutline may already have been filled.
BOOL COutputHP3070::FillPanelOutline(ISurface* pOutline) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  ILayerList* pLayers = pBoard == nullptr ? nullptr : pBoard->GetLayerList();
  if (pLayers == nullptr || pOutline == nullptr) return FALSE;
  RECT rc{0, 0, 0, 0};
  const int nRegion = pBoard->FindMapRegionLayer();
  if (nRegion >= 0) {
    if (!pLayers->GetLayer(nRegion)->GetRect(&rc, TRUE, nullptr, TRUE, TRUE)) return FALSE;
  } else {
    // pOutline first receives the board's own outline for measuring; SetOutline replaces it with
    // the rectangle further down.
    if (!pLayers->GetBoardOutline(pOutline) || !BoundsOf(pOutline, rc)) return FALSE;
    for (IUnit* pUnit : hp::LiveUnits(m_pGraphicData)) {
      RECT rcUnit;
      if (!BoundsOf(pUnit->GetOutline(), rcUnit)) continue;
      const RECT rcBoth = rc;
      CRect united;
      united.UnionRect(&rcBoth, &rcUnit);
      rc = united;
    }
  }
  // A rectangle without width or height is no usable outline.
  if (CRect(rc).IsRectEmpty()) return FALSE;
  POINT pts[4];
  Corners(rc, pts);
  pOutline->SetOutline(pts, 4, 0);
  return TRUE;
}

// Writes the points in their stored order, starting at the lowest one; the last point ends with
// the semicolon that closes the list.
void COutputHP3070::WriteOutline(COutputText& file, ISurface* pOutline) {
  const int nCount = pOutline->GetPointCount();
  const POINT* pPoints = pOutline->GetPoints();
  if (nCount <= 0 || pPoints == nullptr) return;
  file.TextLines("\nOUTLINE\n");
  std::vector<POINT> points;
  const char* pszFormat = "   %s,  %s%s\n";
  // An outline of more than 100 points is replaced by the four corners of its bounding box.
  if (nCount <= kMaxOutlinePoints) {
    const int nFirst = LowestPoint(pPoints, nCount);
    // The modulo wraps round the end: with four points and nFirst 2 the order is 2, 3, 0, 1.
    for (int i = 0; i < nCount; ++i) points.push_back(pPoints[(nFirst + i) % nCount]);
  } else {
    RECT rc;
    // The result needs no check, as the count and the point array were tested above.
    BoundsOf(pOutline, rc);
    points.resize(4);
    Corners(rc, points.data());
    pszFormat = "   %s, %s%s\n";
  }
  // The run-time widths (2 and 3) are below any number's own width with its decimals.
  for (size_t i = 0; i < points.size(); ++i) {
    POINT pt = points[i];
    ToUserXY(pt);
    WriteLines(file, vx::RuntimeFormat(pszFormat), Coordinate(pt.x), Coordinate(pt.y),
               i + 1 == points.size() ? ";" : "");
  }
}

// Takes the guide pins from the top copper layer, or from the bottom one if the board has no top
// layer. The heading waits for the first pin that qualifies, so a board without guide pins gets
// only a blank line.
void COutputHP3070::WriteTooling(COutputText& file) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  ILayerList* pLayers = pBoard == nullptr ? nullptr : pBoard->GetLayerList();
  if (pLayers == nullptr) return;
  int nLayer = pLayers->FindLayerByType(LAYER_TYPE_TOP);
  if (nLayer < 0) nLayer = pLayers->FindLayerByType(LAYER_TYPE_BOTTOM);
  auto* pCopper = nLayer < 0 ? nullptr : dynamic_cast<IIctPhysicLayer*>(pLayers->GetLayer(nLayer));
  IProbeList* pProbes = pCopper == nullptr ? nullptr : pCopper->GetProbeList();
  if (pProbes == nullptr) return;
  bool bFirst = true;
  for (int i = 0; i < pProbes->GetProbe2Count(); ++i) {
    IProbe* pProbe = pProbes->GetProbe2(i);
    if (pProbe == nullptr || pProbe->IsDeleted() || pProbe->GetType() != kGuidePinType) continue;
    if (bFirst) file.TextLines("TOOLING\n");
    bFirst = false;
    POINT pt{0, 0};
    pProbe->GetPosition(&pt);
    ToUserXY(pt);
    WriteLines(file, "   %s  %s,  %s;\n", Coordinate(kGuidePinDiameter), Coordinate(pt.x), Coordinate(pt.y));
  }
  file.TextLines("\n");
}

void COutputHP3070::WriteBoardXYBody(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo) {
  const CQvRef<ISurface> outline(pInfo->GetCreateGraphicObj()->CreateSurface());
  ILayerList* pLayers = m_pGraphicData == nullptr ? nullptr : m_pGraphicData->GetLayerList();
  if (outline && pLayers != nullptr && pLayers->GetBoardOutline(outline.Get())) WriteOutline(file, outline.Get());
  file.TextLines("\n");
  WriteTooling(file);
  // Must run before WriteOtherAlternates, which reads the m_reliablePairs computed here and reuses
  // the item data of the pins.
  WriteNodes(file, pNetInfo, pInfo);
  WriteOtherAlternates(file, pInfo);
  WriteDeviceSides(file);
}

// Writes a NODE for each net that has foot names. A net without test pads gets NO_ACCESS. One
// whose pads are all component feet gets an empty NODE, and otherwise its free pads are listed as
// alternates.
void COutputHP3070::WriteNodes(COutputText& file, IIctNetInfo* pNetInfo, IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  const int nNets = m_pGraphicData->GetNetCount();
  CPtrArray pads;
  pNetInfo->GetTestPads(&pads, TRUE, IIctNetInfo::TEST_PADS_ALL, kAnyTestPointType, nullptr);
  // Marks the border between the two lists: pads below this index came from the first call. This
  // relies on the second call adding behind them.
  const INT_PTR nTop = pads.GetSize();
  pNetInfo->GetTestPads(&pads, FALSE, IIctNetInfo::TEST_PADS_ALL, kAnyTestPointType, nullptr);
  std::vector<std::vector<IPad*>> netPads(static_cast<size_t>(std::max(nNets, 0)));
  // One flag per net, set below when the net has at least two pads with reliable access. It is
  // rebuilt for each body.
  m_reliablePairs.assign(netPads.size(), 0);
  // Test-point parts are passed over, so that a pad under one still counts as a free pad.
  std::unordered_set<IPart*> testPointParts;
  IPartManager* pParts = pBoard->GetPartManager();
  for (int i = 0; pParts != nullptr && i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    const bool bTestPoint =
        m_bOutputTestPoint ? pPart->IsTestPointPart() != FALSE : pPart->GetPartClass() == PART_CLASS_TEST_POINT;
    if (bTestPoint) testPointParts.insert(pPart);
  }
  CFootSigns signs;
  signs.Mark(pBoard, pInfo->GetCreateGraphicObj(), 2, FALSE, &testPointParts);
  std::vector<int> padBits(static_cast<size_t>(pads.GetSize()));
  for (INT_PTR i = 0; i < pads.GetSize(); ++i) {
    auto* pPad = static_cast<IPad*>(pads[i]);
    FOOT_SIGN foot;
    // A pad that is both a component foot and below nTop gets 1 | 2 = 3.
    padBits[static_cast<size_t>(i)] = (signs.Find(pPad, foot) ? kComponentFoot : 0) | (i < nTop ? kTopPad : 0);
    const int nNet = pPad->GetNet();
    if (nNet >= 0 && nNet < nNets) netPads[static_cast<size_t>(nNet)].push_back(pPad);
    pPad->SetItemData(padBits[static_cast<size_t>(i)]);
  }
  file.TextLines("\n");
  for (int n = 0; n < nNets; ++n) {
    const CStringArray* pFeet = pNetInfo->GetNetFootNames(n);
    if (pFeet == nullptr || pFeet->GetSize() == 0) continue;
    CString sNet;
    GetOutNetName(sNet, n);
    sNet = vendor::OneLine(sNet);
    const std::vector<IPad*>& aPads = netPads[static_cast<size_t>(n)];
    if (aPads.empty()) {
      WriteLines(file, "NODE %-10s NO_ACCESS;\n", sNet);
      continue;
    }
    const auto nReliable =
        std::count_if(aPads.begin(), aPads.end(), [](IPad* p) { return p->GetExtInt() != kUnreliableAccess; });
    // Component feet count here too, although they are not listed as candidates. Access values 0,
    // 3 and 1 make two reliable pads, so the flag is set.
    m_reliablePairs[static_cast<size_t>(n)] = nReliable >= 2 ? 1 : 0;
    std::vector<IPad*> candidates;
    for (IPad* pPad : aPads) {
      if ((pPad->GetItemData() & kComponentFoot) == 0) candidates.push_back(pPad);
    }
    if (candidates.empty()) {
      WriteLines(file, "NODE %-10s ;\n", sNet);
      continue;
    }
    WriteLines(file, "NODE %-10s \n   ALTERNATES\n", sNet);
    for (IPad* pPad : candidates) {
      POINT pt{0, 0};
      pPad->GetTestPoint(&pt);
      ToUserXY(pt);
      // The inequality works as an exclusive or: a turned side swaps top and bottom.
      const bool bTop = ((pPad->GetItemData() & kTopPad) != 0) != (IsSideTurned() != FALSE);
      const char* pszLabel = "MANDATORY";
      // Unreliable access outranks the other labels. PREFERRED needs both a hole and a second
      // reliable pad on the net; the remaining pads stay MANDATORY.
      if (pPad->GetExtInt() == kUnreliableAccess)
        pszLabel = "unreliable";
      else if (m_reliablePairs[static_cast<size_t>(n)] && pPad->GetHole(nullptr, nullptr, nullptr))
        pszLabel = "PREFERRED";
      WriteLines(file, "         %10s, %10s  %s  %s ;!VIA          .     \n", Coordinate(pt.x), Coordinate(pt.y),
                 bTop ? "TOP" : "   ", pszLabel);
    }
  }
}

// Works in passes over the same pins: collect the places, find the facing pads, replace the item
// data by probing bits, then sort and write. The item data first serves the marker as a key and
// only later carries the bits, so the passes cannot be swapped.
void COutputHP3070::WriteOtherAlternates(COutputText& file, IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  const CQvRef<ISignFootPad> marker(CreateISignFootPad());
  std::vector<PIN_PLACE> pins;
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    for (int j = 0; j < m_aParts[i]->GetPinCount(); ++j) {
      auto* pPin = dynamic_cast<IPad*>(m_aParts[i]->GetPin(j, nullptr));
      if (pPin == nullptr) continue;
      // Clears the bits that WriteNodes may have left on this pad before the marker uses the item
      // data.
      pPin->SetItemData(0);
      POINT pt{0, 0};
      pPin->GetCenter(&pt);
      ToUserXY(pt);
      pins.push_back({pt, static_cast<int>(i), j, pPin});
    }
  }
  if (marker) {
    marker->Create(pBoard, pInfo->GetCreateGraphicObj());
    marker->AssignFootPads(nullptr, kSignSteps);
  }
  for (const PIN_PLACE& place : pins) {
    const FOOT_PAD_PAIR* pPair = marker ? marker->GetFootPadPair(place.pPin->GetItemData()) : nullptr;
    IPad* pFacing = pPair == nullptr ? nullptr : pPair->pPad;
    int nBits = 0;
    int nAccess = -1;
    // A reliable pad facing the pin is taken before the pin itself. A facing pad with access 0
    // gives 1 | 4 | 2 = 7.
    if (pFacing != nullptr && pFacing->GetTestPoint(nullptr) && pFacing->GetExtInt() != kUnreliableAccess) {
      nAccess = pFacing->GetExtInt();
      nBits = kProbeable | kFacingSide;
    } else if (place.pPin->GetTestPoint(nullptr) && place.pPin->GetExtInt() != kUnreliableAccess) {
      nAccess = place.pPin->GetExtInt();
      nBits = kProbeable;
    } else if (pFacing != nullptr) {
      nBits = kFacingSide;
    }
    // nAccess stays -1 for a pin that cannot be probed, so such a pin never gets this bit.
    if (nAccess == 0) nBits |= kPrimaryAccess;
    // Overwrites the key that GetFootPadPair has just used; each pin is looked up before its own
    // bits are stored.
    place.pPin->SetItemData(nBits);
  }
  // Comes after the loop, because SetItemData there replaces the whole value and would wipe out
  // the kSingleHole bit.
  if (marker) marker->SignThroughHolePads(TRUE, TRUE, kSingleHole, kSingleHole, nullptr, TRUE);
  // Brings pins at the same point next to each other, as the repeat test below needs. Part and pin
  // index break ties, so the order does not depend on the sort.
  std::sort(pins.begin(), pins.end(), [](const PIN_PLACE& a, const PIN_PLACE& b) {
    if (a.pt.x != b.pt.x) return a.pt.x < b.pt.x;
    if (a.pt.y != b.pt.y) return a.pt.y < b.pt.y;
    if (a.nPart != b.nPart) return a.nPart < b.nPart;
    return a.nPin < b.nPin;
  });
  file.TextLines("OTHER\n  ALTERNATES\n");
  const int nNets = m_pGraphicData->GetNetCount();
  LONG nRepeat = 1;
  for (size_t i = 0; i < pins.size(); ++i) {
    const PIN_PLACE& place = pins[i];
    POINT pt = place.pt;
    if (i > 0 && pins[i - 1].pt.x == pt.x && pins[i - 1].pt.y == pt.y) {
      // Pins on one point are spread along x so that their coordinates differ: the second moves by
      // 10 units, the third by 20. The test compares the stored, unshifted points, so a run of
      // repeats is not broken by the shift.
      pt.x = SatAdd(pt.x, kRepeatShift * nRepeat);
      ++nRepeat;
    } else {
      nRepeat = 1;
    }
    IPart* pPart = m_aParts[place.nPart];
    bool bTop = pPart->GetPinLayer(place.nPin) == m_pTopLayer;
    const int nBits = place.pPin->GetItemData();
    const bool bHole = place.pPin->GetHole(nullptr, nullptr, nullptr) != FALSE;
    const char* pszLabel = "NO_PROBE";
    if ((nBits & kProbeable) != 0) {
      // This label holds for a net without two reliable pads; the test below replaces it when the
      // net has them, and then only the hole decides.
      pszLabel = (nBits & kSingleHole) == 0 && (nBits & kPrimaryAccess) != 0 ? "MANDATORY" : "PREFERRED";
      const int nNet = place.pPin->GetNet();
      if (nNet >= 0 && nNet < nNets && static_cast<size_t>(nNet) < m_reliablePairs.size() &&
          m_reliablePairs[static_cast<size_t>(nNet)])
        pszLabel = bHole ? "normal" : "MANDATORY";
      // The probe reaches the pad on the other side, so the side of the pin's own layer is
      // reversed.
      if ((nBits & kFacingSide) != 0) bTop = !bTop;
    } else if (bHole) {
      bTop = !bTop;
    }
    if (IsSideTurned()) bTop = !bTop;
    WriteLines(file, "         %10s, %10s %10s.%-4s %4s   %-s  ;\n", Coordinate(pt.x), Coordinate(pt.y),
               vendor::PartName(pPart), PinLabel(pPart, place.nPin), bTop ? "TOP" : "", pszLabel);
  }
}

// Lists the parts on the bottom, and in addition the sensors on either side with the two opposite
// corners of their outline. Other parts on the top are left out.
void COutputHP3070::WriteDeviceSides(COutputText& file) {
  file.TextLines("\nDEVICES\n");
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    CString sName;
    pPart->GetName(&sName);
    // The lookup takes the name as the part gives it; the one-line form is for writing only.
    const bool bSensor = m_sensorNames.count(sName.GetString()) != 0;
    const CString sLine = vendor::OneLine(sName);
    const BOOL bBottom = IsOnBottom(pPart);
    ISurface* pOutline = bSensor ? pPart->UpdateOutline() : nullptr;
    RECT rc{0, 0, 0, 0};
    if (pOutline != nullptr && pOutline->GetRectByDCode(&rc, nullptr) != nullptr) {
      POINT first{rc.left, rc.bottom};
      POINT second{rc.right, rc.top};
      ToUserXY(first);
      ToUserXY(second);
      WriteLines(file, "    %-10s %s\n      %8s,%8s\n      %8s,%8s;\n", sLine, bBottom ? "BOTTOM" : "TOP",
                 Coordinate(first.x), Coordinate(first.y), Coordinate(second.x), Coordinate(second.y));
    } else if (bBottom) {
      // A bottom sensor without a usable outline rectangle also ends here, listed by its side
      // alone.
      WriteLines(file, "    %-10s BOTTOM;\n", sLine);
    }
  }
}

// Where the CA8 writer's probes touch down: the SMD probe positions of every collected part, the
// two ground probes of each side for the IC open test, that test's sensor blocks, and the look
// layers that show the positions on the board.
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/SaveFile.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/PhysicLayerEditor.h>
#include <testforge/OffsetTestPt.h>
#include <testforge/OutputTakayaCA8.h>
#include <ui/WinApp.h>

#include <array>
#include <optional>

#include "flying/Hundredths.h"
#include "res/FlyingResource.h"
#include "common/TestPointKinds.h"

namespace {

// Works out where the probes land and, if m_bOffsetLayers is set, draws the positions as round
// pads on look layers. PrepareProbePositions fills a table of pin positions for the collected SMD
// parts, and PrepareIcOpenGround picks two ground points for each side from the pins nearest the
// board's corners. WriteIcOpenTests then goes through the class 0 parts, and WriteIcOpenPart needs
// those ground points to write a sensor block. The ground preparation must therefore come before
// the tests, and the sensor editors must live until the tests are written.
constexpr COLORREF kLookColor = 0x00FFFF;
constexpr LONG kLookPadSize = 500;
constexpr int kTopSide = 0;
constexpr int kBottomSide = 1;

// A look layer's editor: only its destructor is its own.
class CLookLayerEditor : public CPhysicLayerEditor {
public:
  using CPhysicLayerEditor::CPhysicLayerEditor;
  ~CLookLayerEditor() override = default;
};

IProgressBar* ProgressBarOf(IFunctionModuleInfo* pInfo) {
  return pInfo == nullptr ? nullptr : pInfo->GetProgressBar();
}

bool IsUnsetPosition(const POINT& pt) {
  return pt.x == BOARD_UNSET && pt.y == BOARD_UNSET;
}

double Distance(const POINT& a, const POINT& b) {
  return IMath::CalDispDouble(static_cast<double>(a.x), static_cast<double>(a.y), static_cast<double>(b.x),
                              static_cast<double>(b.y));
}

// The nearest ground pin found for one corner.
struct CORNER_HIT {
  POINT pt{};
  double dDistance = 0;
  bool bFound = false;
  // The first offer is taken whatever its distance; after that a pin must be strictly nearer, so
  // on a tie the earlier one stays.
  void Offer(const POINT& p, double d) {
    if (bFound && d >= dDistance) return;
    pt = p;
    dDistance = d;
    bFound = true;
  }
};

// hits[side][group][corner]: group 0 the pad surface, 1 the drilled hole.
using CornerHits = std::array<std::array<std::array<CORNER_HIT, 4>, 2>, 2>;

// The hole wins unless the surface pad is at least 5 mm nearer to the corner. With the pad at 10
// mm, a hole at 14 mm is chosen, but with the hole at 16 mm the pad is. No value comes back when
// neither was found.
std::optional<POINT> ChooseCorner(const CORNER_HIT& surface, const CORNER_HIT& hole) {
  static const double kHoleMargin = 5 * UNITS_PER_MM;
  if (!surface.bFound && !hole.bFound) return std::nullopt;
  if (!hole.bFound) return surface.pt;
  if (!surface.bFound) return hole.pt;
  return hole.dDistance - surface.dDistance >= IMath::Long(kHoleMargin) ? surface.pt : hole.pt;
}

}  // namespace

// Returns null if there is no layer list or no layer can be made; the callers then create no
// editor and draw nothing. An existing layer is matched by its exact name, case included.
IPhysicLayer* COutputTakayaCA8::LookLayer(IFunctionModuleInfo* pInfo, const char* pszName) {
  IGraphicData* pBoard = pInfo->GetGraphicData();
  ILayerList* pList = pBoard == nullptr ? nullptr : pBoard->GetLayerList();
  if (pList == nullptr) return nullptr;
  m_bLookLayersMade = true;
  // A look layer of an earlier run is emptied and used again, so a job keeps one of each.
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    auto* pLayer = dynamic_cast<IPhysicLayer*>(pList->GetLayer(i));
    CString sName;
    if (pLayer == nullptr || pLayer->GetName(&sName)->Compare(pszName) != 0) continue;
    for (int l = 0; l < pLayer->GetLogicLayerCount(); ++l) pLayer->GetLogicLayer(l)->RemoveAll();
    return pLayer;
  }
  auto* pLayer = dynamic_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
  if (pLayer == nullptr) return nullptr;
  pLayer->SetName(pszName);
  pLayer->SetPadColor(kLookColor);
  return pLayer;
}

void COutputTakayaCA8::TellLayerListeners(IFunctionModuleInfo* pInfo) {
  IGraphicData* pBoard = pInfo->GetGraphicData();
  ILayerList* pList = pBoard == nullptr ? nullptr : pBoard->GetLayerList();
  // The lambda holds the bare list pointer, so the list must still exist when the call runs.
  if (pList != nullptr) AfxRunOnUiThread([pList] { pList->NotifyCallBacks(nullptr); });
}

// Builds the position tables anew on each call. A table has one entry per pin, so its index is the
// pin's position in the part; parts that are not SMD get no table.
void COutputTakayaCA8::PrepareProbePositions(IFunctionModuleInfo* pInfo) {
  std::unique_ptr<CPhysicLayerEditor> editors[2];
  if (m_bOffsetLayers) {
    const char* apszNames[2] = {"ca8_top", "ca8_bot"};
    for (int s = 0; s < 2; ++s) {
      IPhysicLayer* pLayer = LookLayer(pInfo, apszNames[s]);
      if (pLayer != nullptr) editors[s] = std::make_unique<CLookLayerEditor>(pLayer, m_pCreateObj);
    }
  }
  m_positions.clear();
  CHundredths progress(ProgressBarOf(pInfo), m_aParts.GetSize());
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    if (pPart->IsSMD()) {
      CPointArray& table = m_positions[pPart];
      table.SetSize(pPart->GetPinCount());
      CFunction_OffsetTestPt::OffsetPart(pPart, m_aSmdOffset, m_aSmdOffsetThreshold, m_pCreateObj, &table);
      CPhysicLayerEditor* pEditor = editors[pPart->IsOnBottom() ? kBottomSide : kTopSide].get();
      for (INT_PTR k = 0; pEditor != nullptr && k < table.GetSize(); ++k)
        pEditor->AddPad_Circle(&table[k], kLookPadSize);
    }
    // Counted for all parts, SMD or not, because the total given to the progress is the size of
    // the whole list.
    progress.Step();
  }
}

void COutputTakayaCA8::ReleasePositionTables() {
  m_positions.clear();
}

void COutputTakayaCA8::ReleaseSensorEditors() {
  for (auto& pEditor : m_pSensorEditor) pEditor.reset();
}

// Chooses G1 and G2 for each side among the pins of the first ground net, as far apart as the
// corners allow.
void COutputTakayaCA8::PrepareIcOpenGround(IFunctionModuleInfo* pInfo) {
  for (int s = 0; s < 2; ++s) {
    // Reset before any early return, so that a side without a result stays unset; WriteIcOpenPart
    // checks for that value.
    m_ptIcOpenG1[s] = m_ptIcOpenG2[s] = POINT{BOARD_UNSET, BOARD_UNSET};
    m_bG1Reported[s] = FALSE;
    m_pSensorEditor[s].reset();
  }
  if (m_bOffsetLayers) {
    const char* apszNames[2] = {"ca8_top_sensor", "ca8_bot_sensor"};
    for (int s = 0; s < 2; ++s) {
      IPhysicLayer* pLayer = LookLayer(pInfo, apszNames[s]);
      if (pLayer != nullptr) m_pSensorEditor[s] = std::make_unique<CLookLayerEditor>(pLayer, m_pCreateObj);
    }
  }
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  if (pBoard == nullptr || m_pCreateObj == nullptr) return;
  CQvRef<ISurface> outline(m_pCreateObj->CreateSurface());
  if (!outline || !pBoard->GetLayerList()->GetBoardOutline(outline.Get())) return;
  RECT rc{};
  outline->GetRectByDCode(&rc, nullptr);
  // The corners run round the outline, so indexes two apart are diagonal opposites: 0 with 2, and
  // 1 with 3.
  const POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
  CIntArray groundNets;
  pBoard->GetSideArray(FALSE, &groundNets);
  if (groundNets.IsEmpty()) return;
  m_nIcOpenGndNet = groundNets[0];
  CornerHits hits;
  IPartManager* pParts = pBoard->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(k, nullptr));
      if (pPad == nullptr || pPad->GetNet() != m_nIcOpenGndNet) continue;
      IPhysicLayer* pLayer = pPart->GetPinLayer(k);
      int nSide = pLayer != nullptr && pLayer->GetLayerType() == LAYER_TYPE_TOP ? kTopSide : kBottomSide;
      POINT pt{};
      int cx = 0;
      int cy = 0;
      int nGroup = 0;
      if (!pPart->IsSMD() && pPad->GetHole(&pt, &cx, &cy)) {
        nGroup = 1;
        // A drilled pin is touched from the side opposite its pin layer, so it counts for that
        // side.
        nSide = 1 - nSide;
      } else {
        pPad->GetCenter(&pt);
      }
      // Each pin is offered to all four corners, so a side and group has either a hit for every
      // corner or none.
      for (int c = 0; c < 4; ++c) hits[nSide][nGroup][c].Offer(pt, Distance(pt, corners[c]));
    }
  }
  bool bTopSurface = false;
  for (const CORNER_HIT& hit : hits[kTopSide][0]) bTopSurface = bTopSurface || hit.bFound;
  // Without a surface ground pin on the top, both sides stay unset, the bottom one too.
  if (!bTopSurface) return;
  for (int s = 0; s < 2; ++s) {
    std::optional<POINT> c[4];
    for (int k = 0; k < 4; ++k) c[k] = ChooseCorner(hits[s][0][k], hits[s][1][k]);
    const bool bFirst = c[0] && c[2];
    const bool bSecond = c[1] && c[3];
    // The longer diagonal wins: 120 mm between corners 0 and 2 beats 100 mm between 1 and 3. On a
    // tie the second diagonal is taken.
    if (bFirst && (!bSecond || Distance(*c[0], *c[2]) > Distance(*c[1], *c[3]))) {
      m_ptIcOpenG1[s] = *c[0];
      m_ptIcOpenG2[s] = *c[2];
    } else if (bSecond) {
      m_ptIcOpenG1[s] = *c[1];
      m_ptIcOpenG2[s] = *c[3];
    }
  }
}

// Method 0 writes class 0 parts as ordinary steps. Any other method writes sensor blocks, limited
// to the chosen parts; an empty choice means all of them.
void COutputTakayaCA8::WriteIcOpenTests(COutputText& file, IFunctionModuleInfo* pInfo) {
  auto* pBoard = dynamic_cast<IIctGraphicData*>(m_pGraphicData);
  IPartManager* pParts = pBoard == nullptr ? nullptr : pBoard->GetPartManager();
  CByteArray chosen;
  chosen.SetSize(pParts == nullptr ? 0 : pParts->GetPartCount());
  // The choice becomes one flag per part index, and indexes outside the part list are ignored.
  for (INT_PTR i = 0; i < m_aIcOpenParts.GetSize(); ++i)
    if (m_aIcOpenParts[i] >= 0 && m_aIcOpenParts[i] < chosen.GetSize()) chosen[m_aIcOpenParts[i]] = 1;
  CHundredths progress(ProgressBarOf(pInfo), m_aParts.GetSize());
  for (INT_PTR i = 0; i < m_aParts.GetSize(); ++i) {
    IPart* pPart = m_aParts[i];
    if (IsTestedPart(pPart) && pPart->GetPartClass() == 0) {
      if (m_iICOpenMethod == 0) {
        AddPartSteps(file, pPart, static_cast<int>(i));
      } else {
        const int nIndex = pParts == nullptr ? -1 : pParts->FindPartIndex(pPart);
        if (m_aIcOpenParts.IsEmpty() || (nIndex >= 0 && nIndex < chosen.GetSize() && chosen[nIndex] != 0))
          WriteIcOpenPart(file, pPart);
      }
    }
    progress.Step();
  }
}

void COutputTakayaCA8::WriteIcOpenPart(COutputText& file, IPart* pPart) {
  // Equal values mean the wrong side: for a bottom part in the top file both are true, and the
  // part is left out.
  if ((pPart->IsOnBottom() != FALSE) == (m_bTopSide != FALSE)) return;
  const int nSide = m_bTopSide ? kTopSide : kBottomSide;
  CPointArray sensors;
  if (!GetPartSensorPoints(pPart, m_nSensorOffset, m_pCreateObj, &sensors)) return;
  // Sensors are drawn before the remaining checks, so the look layer also shows parts that then
  // get no test.
  if (m_pSensorEditor[nSide])
    for (INT_PTR k = 0; k < sensors.GetSize(); ++k) m_pSensorEditor[nSide]->AddPad_Circle(&sensors[k], kLookPadSize);
  if (!IsIcOpenPart(pPart)) return;
  if (IsUnsetPosition(m_ptIcOpenG1[nSide])) {
    // The missing ground points are reported once per side, not for each part; PrepareIcOpenGround
    // resets the flag.
    if (m_bG1Reported[nSide] || m_pOutputWnd == nullptr) return;
    m_bG1Reported[nSide] = TRUE;
    CString sText;
    sText.Format(FlyingString(IDS_FLYING_NO_G1G2), m_bTopSide ? "Top" : "Bottom");
    m_pOutputWnd->OutputText(sText, nullptr, nullptr);
    return;
  }
  CString sValue = "*";
  CString asTexts[PART_TEXT_COUNT];
  if (pPart->GetValues(asTexts) && !asTexts[PART_TEXT_VALUE].IsEmpty()) {
    sValue = asTexts[PART_TEXT_VALUE];
    FormatName(sValue, -1);
  }
  WriteIcOpenPins(file, pPart, sValue, sensors);
}

BOOL COutputTakayaCA8::IsIcOpenPart(IPart* pPart) {
  return pPart->GetKind() != kBgaKind;
}

// Writes coordinates directly into the lines. The opening line waits for the first usable pin, and
// the closing one is written just if the block was opened.
void COutputTakayaCA8::WriteIcOpenPins(COutputText& file, IPart* pPart, const CString& sValue,
                                       const CPointArray& sensors) {
  const int nSide = m_bTopSide ? kTopSide : kBottomSide;
  CString sName;
  pPart->GetName(&sName);
  bool bOpened = false;
  for (int k = 0; k < pPart->GetPinCount(); ++k) {
    CString sProbe, sSensor;
    if (!GetIcOpenPinFields(pPart, k, sensors, sProbe, sSensor)) continue;
    if (!bOpened) {
      file.FormatLine("@A  G1:%s   G2:%s", FormatXY(m_ptIcOpenG1[nSide]).GetString(),
                      FormatXY(m_ptIcOpenG2[nSide]).GetString());
      bOpened = true;
    }
    int nPin = -1;
    pPart->GetPin(k, &nPin);
    file.FormatLine("%s %dPin %s %s %s %s @PL H 0 0 1 0", sName.GetString(), nPin, sValue.GetString(), "1A",
                    sProbe.GetString(), sSensor.GetString());
  }
  if (bOpened) file.Line("@CE");
}

// Refuses pins on the other side, pins in a hole, pins beyond the end of the sensor list and
// probes too near their sensor. The two texts are set just on success.
BOOL COutputTakayaCA8::GetIcOpenPinFields(IPart* pPart, int nPos, const CPointArray& sensors, CString& sProbe,
                                          CString& sSensor) {
  IPhysicLayer* pLayer = pPart->GetPinLayer(nPos);
  const BOOL bPinTop = pLayer != nullptr && pLayer->GetLayerType() == LAYER_TYPE_TOP;
  if (bPinTop != m_bTopSide || nPos >= sensors.GetSize()) return FALSE;
  auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPos, nullptr));
  POINT ptHole{};
  int cx = 0;
  int cy = 0;
  if (pPad == nullptr || (!pPart->IsSMD() && pPad->GetHole(&ptHole, &cx, &cy))) return FALSE;
  POINT ptProbe{};
  BOOL bTop = FALSE;
  if (!GetPinProbe(pPart, nPos, ptProbe, bTop)) return FALSE;
  const POINT ptSensor = sensors[nPos];
  if (IsSensorTooClose(ptProbe, ptSensor)) return FALSE;
  sProbe = FormatXY(ptProbe);
  sSensor = FormatXY(ptSensor);
  return TRUE;
}

// The straight distance must reach the sum of both settings: with 200 and 300, a probe 499 away is
// too close and one at 500 is accepted.
BOOL COutputTakayaCA8::IsSensorTooClose(const POINT& ptProbe, const POINT& ptSensor) const {
  return Distance(ptProbe, ptSensor) < static_cast<double>(m_nICOpenMinDist) + static_cast<double>(m_nSensorOffset);
}

// The ICT callback object of the photoplot and ODB++ imports: parts on the copper pads, BOM texts,
// packages, test points, the end step and the net step.
#include "cadimport/IctImageInputPara.h"

#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IPartWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <strakel/ConvertLayerObjType.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/QuickSearchPos.h>
#include <strakel/SearchPadByPos.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/LayerName.h>

#include <algorithm>
#include <set>

#include "cadimport/ImportFinish.h"
#include "cadimport/ImportValues.h"
#include "res/FixturedeskResource.h"

namespace {

// Cell width and height of the pad position indexes. At the scale of the sizes below, 100 units to
// the mil, a cell is 100 mil square.
constexpr int kIndexCell = 10000;
constexpr LONG kOwnPadSize = 1000;     // 10 mil
constexpr LONG kDrillPadMargin = 400;  // 4 mil
constexpr LONG kPinlessPadSize = 100;  // 1 mil
constexpr LONG kOutlineWidth = 1000;   // 10 mil
constexpr LONG kPackageLineWidth = 100;
// The values matter: the opposite side is computed as 1 - side, and AddTestPoints passes a side
// straight on as AddPart's bTop. Arrays do not all follow them: m_indexes holds top at 0, bottom
// at 1 and drill at 2.
constexpr int kTop = 1;
constexpr int kBottom = 0;

IIctGraphicData* RootOf(IFunctionModuleInfo* pHost) {
  // Null for a missing host and also for graphic data of another type, so callers have a single
  // null test for both.
  return pHost != nullptr ? dynamic_cast<IIctGraphicData*>(pHost->GetGraphicData()) : nullptr;
}

CString PartNameOf(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

POINT PinCentre(IPart* pPart, int nPin) {
  POINT centre = {0, 0};
  // A pin that is not a pad leaves the centre at (0, 0).
  if (auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(nPin, nullptr))) pPad->GetCenter(&centre);
  return centre;
}

/// Whether the pin has a name of its own: an unnamed pin reads as its number.
bool HasOwnName(IPart* pPart, int nPin) {
  // Compares the name with the pin's value printed as a number. A pin of value 3 named "3" has no
  // name of its own, while "A1", or "3" on a pin of value 5, counts as one.
  CString sName;
  pPart->GetPinName(&sName, nPin);
  int nValue = 0;
  pPart->GetPin(nPin, &nValue);
  CString sValue;
  sValue.Format("%d", nValue);
  return !sName.IsEmpty() && sName != sValue;
}

}  // namespace

// Parts, part window, decals and factory may each end up null when the host or its ICT data is
// missing; the methods test for the ones they use.
CIctImageInputPara::CIctImageInputPara(IFunctionModuleInfo* pHost, int bKeepFeatures, int bDefaultLayout)
    : CDataInputPara(pHost, bKeepFeatures, bDefaultLayout),
      m_pParts(RootOf(pHost) != nullptr ? RootOf(pHost)->GetPartManager() : nullptr),
      m_pPartWnd(pHost != nullptr ? pHost->GetPartWnd() : nullptr),
      m_pDecals(RootOf(pHost) != nullptr ? RootOf(pHost)->GetDecalTable() : nullptr),
      m_pFactory(pHost != nullptr ? pHost->GetCreateGraphicObj() : nullptr) {}

CIctImageInputPara::~CIctImageInputPara() = default;

// Gives the copper layer only when it is a graphic one, which makes the cast valid. Any side other
// than kTop is read as the bottom.
IPhysicLayer* CIctImageInputPara::SideLayer(int nSide) const {
  ILayer* pLayer = nSide == kTop ? GetFirstCopper() : GetLastCopper();
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IPhysicLayer*>(pLayer);
}

CSearchPadByPos* CIctImageInputPara::SideIndex(int nSide) const {
  return m_indexes[nSide == kTop ? 0 : 1].get();
}

IPart* CIctImageInputPara::PartAt(int nPart) const {
  // Part indices come from the reader, so an index outside the part list gives null and the
  // setters below then do nothing.
  if (m_pParts == nullptr || nPart < 0 || nPart >= m_pParts->GetPartCount()) return nullptr;
  return m_pParts->GetPart(nPart);
}

void CIctImageInputPara::OutputLine(const CString& sText, ILayer* pLayer, IFeature* pFeature) const {
  IOutputWnd* pOutput = GetHost() != nullptr ? GetHost()->GetOutputWnd() : nullptr;
  if (pOutput != nullptr) pOutput->OutputText(sText, pLayer, pFeature);
}

CString CIctImageInputPara::Coordinate(LONG nValue) const {
  IUnitInfo* pUnits = GetHost() != nullptr ? GetHost()->GetUnitInfo() : nullptr;
  // Without unit information the raw internal number is printed, so report lines still carry a
  // position.
  if (pUnits == nullptr) {
    CString s;
    s.Format("%ld", static_cast<long>(nValue));
    return s;
  }
  return pUnits->ValueToString(nValue, kCurrentUnit, kUnitDecimals, 0, 0);
}

// Makes sure that a part's side has copper. The top is never created here, but a missing last
// copper is, as an empty layer "Bottom", provided a first copper exists.
bool CIctImageInputPara::ReadySideLayer(int nSide) {
  if (nSide == kTop) return GetFirstCopper() != nullptr;
  if (GetLastCopper() != nullptr) return true;
  if (GetFirstCopper() == nullptr || m_pFactory == nullptr) return false;
  IPhysicLayer* pBottom = m_pFactory->CreatePhysicLayer();
  if (pBottom == nullptr) return false;
  CString sName = "Bottom";
  CString sPath;
  // Success needs both the adding and a last copper afterwards, because SideLayer will ask
  // GetLastCopper for the new layer.
  return AddLayer(pBottom, sName, sPath, 0, 1, CString(), CString()) && GetLastCopper() != nullptr;
}

void CIctImageInputPara::BuildIndexes() {
  // A side's index is built once its copper layer exists; a layer made after the first part
  // (the "Bottom" one) gets its index at the next part.
  for (int nSide : {kTop, kBottom}) {
    std::unique_ptr<CSearchPadByPos>& index = m_indexes[nSide == kTop ? 0 : 1];
    IPhysicLayer* pLayer = SideLayer(nSide);
    // Skips a side already indexed or still without a graphic layer, so calling this for each new
    // part builds each side's index at most once.
    if (index || pLayer == nullptr) continue;
    index = std::make_unique<CSearchPadByPos>(m_pFactory, 0);
    index->Create(pLayer, kIndexCell, kIndexCell);
  }
  if (m_bIndexesBuilt != 0) return;
  // Set before the drill layer is looked at, so the drill part is tried once only, even when there
  // is no usable drill layer.
  m_bIndexesBuilt = 1;
  ILayer* pDrill = GetFirstDrillLayer();
  if (pDrill == nullptr || m_pFactory == nullptr) return;
  if (pDrill->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    // A graphic drill layer is shared with its owner, while a layer of drill kind is converted and
    // the holder keeps the converted copy. Either way m_indexes[2] searches graphic pads.
    m_drillLayer = CQvRef<IPhysicLayer>::Share(static_cast<IPhysicLayer*>(pDrill));
  } else if (pDrill->GetLayerKind() == LAYER_KIND_DRILL) {
    m_drillLayer.Reset(
        CFunction_ConvertLayerObjType(false).DoConvertToGraphic(m_pFactory, static_cast<IDrlLayer*>(pDrill)));
  }
  if (!m_drillLayer) return;
  m_indexes[2] = std::make_unique<CSearchPadByPos>(m_pFactory, 0);
  m_indexes[2]->Create(m_drillLayer.Get(), kIndexCell, kIndexCell);
}

// Starts a part and makes it current; the AddPart_Foot calls that follow add to it until the next
// AddPart. Returns the part index, or -1 on failure. The side layer is readied before CreatePart,
// so a refused side leaves no empty part behind.
int CIctImageInputPara::AddPart(CString& sName, POINT* pPos, int nAngle, int bTop) {
  // Cleared first, so that after a failed AddPart the following feet are refused instead of
  // landing on the previous part.
  m_pPart = nullptr;
  const int nSide = bTop != 0 ? kTop : kBottom;
  if (m_pParts == nullptr || pPos == nullptr || !ReadySideLayer(nSide)) return -1;
  int nIndex = -1;
  IPart* pPart = m_pParts->CreatePart(&nIndex);
  if (pPart == nullptr || nIndex < 0) return -1;
  m_pPart = pPart;
  pPart->SetName(sName);
  pPart->Offset(*pPos);
  pPart->SetAngle(nAngle);
  m_nSide = nSide;
  // m_sides is indexed by part, and gaps are filled with top: index 4 on an empty vector gives
  // five entries, of which the first four read as top. GivePinlessPartsAPad uses it, as a part
  // without pins has no pin layer to tell its side.
  if (m_sides.size() <= static_cast<size_t>(nIndex)) m_sides.resize(static_cast<size_t>(nIndex) + 1, kTop);
  m_sides[static_cast<size_t>(nIndex)] = static_cast<unsigned char>(nSide);
  BuildIndexes();
  // These pointers borrow from m_indexes, so they are taken after BuildIndexes. Either may be null
  // when its side has no index.
  m_pThisIndex = SideIndex(m_nSide);
  m_pOtherIndex = SideIndex(1 - m_nSide);
  return nIndex;
}

// Decides whether a pad found at the foot's position can be the pin; -1 means no net. For a foot
// on net 5, a pad on net 7 is refused and a pad without a net is given net 5 and used. When the
// nets agree, or the foot has none, the pad is usable unless it is already a pin of the current
// part.
CIctImageInputPara::PadUse CIctImageInputPara::UsePad(IPad* pPad, int nNet) const {
  if (nNet != -1 && nNet != pPad->GetNet()) {
    if (pPad->GetNet() != -1) return PAD_NOT_USED;
    pPad->SetNet(nNet);
    return PAD_USED;
  }
  return m_pPart->FindPin(pPad) >= 0 ? PAD_ALREADY_PIN : PAD_USED;
}

// Makes a round pad for a foot that found none. Its size follows the drill at that position, or is
// 10 mil where there is none: a drill of 3000 units gives 3000 + 400 = 3400, a margin of 4 mil
// over the hole.
IPad* CIctImageInputPara::AddOwnPad(const CString& sPinName, POINT pos, int nNet, IPhysicLayer* pLayer) {
  LONG nSize = kOwnPadSize;
  IPad* pDrill = m_indexes[2] ? m_indexes[2]->SearchPad(pos) : nullptr;
  LONG nDrill = 0;
  // m_drillLayer is used without a test because m_indexes[2] exists only when that layer does.
  if (pDrill != nullptr && m_drillLayer->GetDCodeManager()->GetDCodeInfo(pDrill->GetDCode(), &nDrill, nullptr, nullptr,
                                                                         nullptr, nullptr, nullptr)) {
    nSize = nDrill + kDrillPadMargin;
  }
  IPad* pPad = CPhysicLayerEditor(pLayer, m_pFactory).AddPad_Circle(&pos, nSize);
  if (pPad == nullptr) return nullptr;
  pPad->SetNet(nNet);
  // The counter runs across all parts and goes on past the limit, so at most MAX_REPORTED - 1 of
  // these lines are written.
  if (++m_nOwnPads < MAX_REPORTED) {
    CString sLine;
    sLine.Format("%s[%s:(%s,%s)]", static_cast<const char*>(PartNameOf(m_pPart)), static_cast<const char*>(sPinName),
                 static_cast<const char*>(Coordinate(pos.x)), static_cast<const char*>(Coordinate(pos.y)));
    OutputLine(FixturedeskString(IDS_PIN_NO_PAD_ADDED) + ":" + sLine, pLayer, pPad);
  }
  return pPad;
}

// Adds one pin to the current part and returns 1, or 0 when none was added. It tries the pad on
// the part's own side, then one on the other side if that is allowed, and at last makes a pad.
int CIctImageInputPara::AddPart_Foot(CString& sPinName, POINT* pPos, int nNet) {
  if (m_pPart == nullptr || pPos == nullptr) return 0;
  nNet = importvalues::CleanNet(nNet);
  IPad* pPin = nullptr;
  IPhysicLayer* pLayer = SideLayer(m_nSide);
  if (m_pThisIndex != nullptr) {
    if (IPad* pPad = m_pThisIndex->SearchPad(*pPos)) {
      const PadUse use = UsePad(pPad, nNet);
      // The same pad cannot serve two feet of one part, so the second foot is dropped. A pad
      // refused because of its net falls through to the other side instead.
      if (use == PAD_ALREADY_PIN) return 0;
      if (use == PAD_USED) pPin = pPad;
    }
  }
  IPad* pOther =
      pPin == nullptr && m_pOtherIndex != nullptr && m_bOtherSideAllowed ? m_pOtherIndex->SearchPad(*pPos) : nullptr;
  // The question comes up at the first foot that finds a pad only on the other side, and once per
  // object. A No clears m_bOtherSideAllowed, which also ends the searches of that side for later
  // feet.
  if (pOther != nullptr && m_bOtherSideAsked == 0) {
    m_bOtherSideAsked = 1;
    m_bOtherSideAllowed = AfxMessageBox(FixturedeskString(IDS_DOUBLE_SIDE_PARTS), MB_YESNO) == IDYES ? 1 : 0;
  }
  if (pOther != nullptr && m_bOtherSideAllowed) {
    const PadUse use = UsePad(pOther, nNet);
    if (use == PAD_ALREADY_PIN) return 0;
    if (use == PAD_USED) {
      pPin = pOther;
      // The part changes sides with this pin. Side, both indexes and layer must change together,
      // so that the next feet are searched on the new side first and AddPin below gets the layer
      // the pad lies on.
      m_nSide = 1 - m_nSide;
      std::swap(m_pThisIndex, m_pOtherIndex);
      pLayer = SideLayer(m_nSide);
    }
  }
  CString sName = sPinName;
  sName.MakeUpper();
  if (pLayer == nullptr) {
    OutputLine(FixturedeskString(IDS_PIN_NO_LAYER) + ":" + PartNameOf(m_pPart) + "." + sName, nullptr, nullptr);
    return 0;
  }
  if (pPin == nullptr) pPin = AddOwnPad(sPinName, *pPos, nNet, pLayer);
  if (pPin == nullptr) return 0;
  const CString sPrefix = PartNameOf(m_pPart) + "-";
  // Takes the part's name off the front of the pin's name: for part "U1", a pin "u1-3" becomes
  // "U1-3" in capitals and then "3".
  if (sName.Find(sPrefix) == 0) sName = sName.Mid(sPrefix.GetLength());
  const int nPin = m_pPart->AddPin(pPin, 0, pLayer);
  if (nPin < 0) return 0;
  m_pPart->SetPinName(nPin, sName);
  return 1;
}

// Shared path of the BOM setters. They fill a full array of PART_TEXT_COUNT texts, leave the
// others empty, and mark the filled ones in nMask.
void CIctImageInputPara::SetTexts(int nPart, const CString* pTexts, int nMask) {
  if (IPart* pPart = PartAt(nPart)) pPart->SetValues(pTexts, nMask);
}

void CIctImageInputPara::SetBomValue(int nPart, CString& sText) {
  CString texts[PART_TEXT_COUNT];
  texts[PART_TEXT_VALUE] = sText;
  SetTexts(nPart, texts, 1);
}

void CIctImageInputPara::SetBomTol(int nPart, CString& sPlus, CString& sMinus) {
  CString texts[PART_TEXT_COUNT];
  texts[PART_TEXT_TOL_PLUS] = sPlus;
  texts[PART_TEXT_TOL_MINUS] = sMinus;
  // 0x12 sets bits 1 and 4, two bits for the two tolerance texts, where the value and description
  // calls set one bit each.
  SetTexts(nPart, texts, 0x12);
}

void CIctImageInputPara::SetBomDescription(int nPart, CString& sText) {
  CString texts[PART_TEXT_COUNT];
  texts[PART_TEXT_DESCRIPTION] = sText;
  SetTexts(nPart, texts, 4);
}

void CIctImageInputPara::SetPartPackage(int nPart, int nPackage) {
  if (IPart* pPart = PartAt(nPart)) pPart->SetDecal(nPackage);
}

void CIctImageInputPara::SetPartHeight(int nPart, LONG nHeight) {
  if (IPart* pPart = PartAt(nPart)) pPart->SetHeight(static_cast<int>(nHeight));
}

// Builds a decal's shape from its outline and from the pins of a placed part. The pins are found
// by decal index, so a part must have had SetPartPackage with this index before the call;
// otherwise the decal gets no pin layer.
void CIctImageInputPara::AddPackage(CString& sName, POINT* pOutline, int nCount) {
  if (m_pDecals == nullptr || m_pFactory == nullptr) return;
  const int nDecal = m_pDecals->AddDecal(sName);
  CQvRef<IPhysicLayer> body(m_pFactory->CreatePhysicLayer());
  if (body && pOutline != nullptr && nCount > 1) {
    CPhysicLayerEditor(body.Get(), m_pFactory).AddPolyLine(pOutline, nCount, kPackageLineWidth);
  }
  CQvRef<IPhysicLayer> pins;
  for (int i = 0; m_pParts != nullptr && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    // The first live part with this decal stands for them all, and the loop ends after it.
    if (pPart->IsDeleted() || pPart->GetDecal() != nDecal) continue;
    pins.Reset(m_pFactory->CreatePhysicLayer());
    if (!pins) break;
    importfinish::AddPinsAroundOrigin(pPart, pins.Get(), m_pFactory);
    // The first pin's layer tells the side. Together with the part's angle it lets the pins be
    // turned back from their placement, so that the decal does not depend on how this one part
    // lies.
    const bool bBottom = pPart->GetPinCount() > 0 && pPart->GetPinLayer(0) == GetLastCopper();
    importfinish::UndoPlacement(GetHost(), pins.Get(), pPart->GetAngle(), bBottom);
    break;
  }
  DECAL_SHAPES shapes;
  shapes.pLayers[0] = body.Get();
  shapes.pLayers[2] = pins.Get();
  m_pDecals->SetDecalShapes(nDecal, &shapes);
  m_pDecals->BuildDecalSurface(nDecal, FALSE);
}

void CIctImageInputPara::SetPadTP(CString& sLayerName, POINT* pPos) {
  // Only recorded here. AddTestPoints turns the records into parts at the end, when the parts read
  // from the data are known and can be compared.
  if (pPos != nullptr) m_testPoints.push_back({sLayerName, *pPos});
}

// The order matters. Test points and pads for pinless parts come first, so that every part left
// has pins to number. Numbers are set before they are checked, and outlines are drawn after the
// last step that adds or removes parts.
void CIctImageInputPara::DoEnd() {
  if (IsDefaultLayout() == 0 || m_pParts == nullptr) return;
  AddTestPoints();
  GivePinlessPartsAPad();
  NumberPins();
  CheckPinNumbers();
  IIctGraphicData* pRoot = RootOf(GetHost());
  m_pParts->AssignClassesByName(pRoot != nullptr ? pRoot->GetPartClassTable() : nullptr);
  importfinish::CentrePackages(m_pParts, m_pDecals, m_pFactory);
  importfinish::PackageTestPoints(m_pParts, m_pDecals, m_pFactory);
  DrawOutlines();
  if (m_pPartWnd != nullptr) m_pPartWnd->Update(nullptr);
}

void CIctImageInputPara::AddTestPoints() {
  // Collects the pin centres of the one-pin parts already present, by side. A record at exactly
  // the same coordinates on the same side is taken as already covered and gets no second part.
  std::set<std::pair<LONG, LONG>> single[2];  // [0] bottom, [1] top
  for (int i = m_pParts->GetPartCount() - 1; i >= 0; --i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart->GetPinCount() != 1) continue;
    const POINT centre = PinCentre(pPart, 0);
    single[pPart->IsOnBottom() ? kBottom : kTop].insert({centre.x, centre.y});
  }
  const CString sTop = LayerNameOf(GetFirstCopper());
  const CString sBottom = LayerNameOf(GetLastCopper());
  int nCount = 0;
  for (TestPointRecord& record : m_testPoints) {
    // The side follows from the layer's name; a record on any layer other than the two outer
    // coppers keeps -1 and is skipped.
    int nSide = -1;
    if (record.sLayerName == sTop) {
      nSide = kTop;
    } else if (record.sLayerName == sBottom) {
      nSide = kBottom;
    }
    if (nSide < 0 || single[nSide].count({record.pos.x, record.pos.y}) != 0) continue;
    CString sName;
    sName.Format("VX_TP%d", ++nCount);
    if (AddPart(sName, &record.pos, 0, nSide) < 0) continue;
    CString sPin = "1";
    // The foot is given with -1 for its net. If it fails, the part stays without pins and
    // GivePinlessPartsAPad deals with it next.
    AddPart_Foot(sPin, &record.pos, -1);
  }
}

void CIctImageInputPara::GivePinlessPartsAPad() {
  int nCount = 0;
  // Runs downwards because RemovePart shifts the parts behind it: with part 5 removed, parts 4 to
  // 0 keep their indices, and their entries in m_sides still match.
  for (int i = m_pParts->GetPartCount() - 1; i >= 0; --i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart->GetPinCount() != 0) continue;
    // Parts beyond the end of m_sides did not come through AddPart and are taken as top parts.
    const int nSide = static_cast<size_t>(i) < m_sides.size() ? m_sides[static_cast<size_t>(i)] : kTop;
    IPhysicLayer* pLayer = SideLayer(nSide);
    POINT centre = {0, 0};
    pPart->GetCenter(&centre);
    IPad* pPad =
        pLayer != nullptr ? CPhysicLayerEditor(pLayer, m_pFactory).AddPad_Circle(&centre, kPinlessPadSize) : nullptr;
    CString sLine;
    sLine.Format("%s: %s[%c(%s,%s)]", static_cast<const char*>(FixturedeskString(IDS_PART_NO_PIN_ADDED)),
                 static_cast<const char*>(PartNameOf(pPart)), nSide == kTop ? 'T' : 'B',
                 static_cast<const char*>(Coordinate(centre.x)), static_cast<const char*>(Coordinate(centre.y)));
    if (++nCount < MAX_REPORTED) OutputLine(sLine, pPad != nullptr ? pLayer : nullptr, pPad);
    if (pPad != nullptr) {
      pPart->AddPin(pPad, 1, pLayer);
    } else {
      // Without a side layer or a pad, the part cannot get a pin and is removed, so no pinless
      // part reaches the numbering.
      m_pParts->RemovePart(i);
    }
  }
  // The loop writes at most MAX_REPORTED - 1 lines; the dots show that further parts were left
  // out.
  if (nCount >= MAX_REPORTED) OutputLine("... ...", nullptr, nullptr);
}

// Gives each pin a number as its value. Only names that differ from the pin's number go through
// SortPinNames, and named[n] remembers which pin the nth name and number belong to.
void CIctImageInputPara::NumberPins() {
  CQvRef<IBoardfeed> import(CreateIBoardfeed());
  for (int i = 0; import && i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    const int nPins = pPart->GetPinCount();
    std::vector<int> named;
    CStringArray names;
    for (int k = 0; k < nPins; ++k) {
      if (!HasOwnName(pPart, k)) continue;
      CString sName;
      names.Add(*pPart->GetPinName(&sName, k));
      named.push_back(k);
    }
    std::vector<int> numbers(named.size() + 1, 0);
    // When the names cannot be numbered, the part is reported and its pins keep the values they
    // had.
    if (!named.empty() && !import->SortPinNames(&names, numbers.data())) {
      OutputLine(FixturedeskString(IDS_PIN_NO_ERR) + ":" + PartNameOf(pPart), pPart->GetPinLayer(0), pPart);
      continue;
    }
    // Named pins take their numbers; pins without a name follow them in pin order, so that a
    // part whose pins have no names is numbered 1 to n instead of losing them.
    int nNext = named.empty() ? 0 : *std::max_element(numbers.begin(), numbers.begin() + named.size());
    std::vector<int> values(static_cast<size_t>(nPins), 0);
    for (size_t n = 0; n < named.size(); ++n) values[static_cast<size_t>(named[n])] = numbers[n];
    for (int& nValue : values) {
      // Zero marks a pin that has no number yet.
      if (nValue == 0) nValue = ++nNext;
    }
    for (int k = 0; k < nPins; ++k) pPart->SetPinValue(k, values[static_cast<size_t>(k)]);
    if (pPart->GetAngle() % 90 != 0) pPart->CalcRects();
  }
}

void CIctImageInputPara::CheckPinNumbers() {
  int nWrong = 0;
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    std::set<int> seen;
    bool bWrong = false;
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      int nValue = 0;
      pPart->GetPin(k, &nValue);
      // A number must be above zero and unique within its part; gaps are allowed. Values 1, 3
      // pass, while 1, 2, 2 fail at the second 2.
      bWrong = bWrong || nValue <= 0 || !seen.insert(nValue).second;
    }
    if (!bWrong) continue;
    // Counts parts, not pins: a part with several bad numbers gives one line and adds one to the
    // total in the log.
    ++nWrong;
    OutputLine(FixturedeskString(IDS_PIN_NO_INVALID) + ":" + PartNameOf(pPart), pPart->GetPinLayer(0), pPart);
  }
  if (nWrong == 0) return;
  CString sCount;
  sCount.Format("(%d)", nWrong);
  InputErrorLog(FixturedeskString(IDS_PIN_NO_INVALID) + sCount);
}

// Draws each part's outline on the silkscreen of its side. A silkscreen layer is looked up by type
// and created when missing, and only a created one has its type and names set.
void CIctImageInputPara::DrawOutlines() {
  IGraphicData* pData = GetHost() != nullptr ? GetHost()->GetGraphicData() : nullptr;
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return;
  std::array<IPhysicLayer*, 2> silk = {nullptr, nullptr};  // bottom, top
  const std::pair<int, const char*> kinds[] = {{LAYER_TYPE_SILKSCREEN_BOTTOM, "Silk_B"},
                                               {LAYER_TYPE_SILKSCREEN_TOP, "Silk_T"}};
  for (size_t n = 0; n < silk.size(); ++n) {
    const int nIndex = pList->FindLayerByType(kinds[n].first);
    ILayer* pLayer = nIndex >= 0 ? pList->GetLayer(nIndex) : pList->CreateLayer(LAYER_KIND_GRAPHIC);
    // If the layer found is not a graphic one, its slot stays null and the parts of that side are
    // passed over below.
    if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    if (nIndex < 0) {
      pLayer->SetLayerType(kinds[n].first);
      pLayer->SetName(kinds[n].second);
      pLayer->SetInitName(kinds[n].second);
    }
    silk[n] = static_cast<IPhysicLayer*>(pLayer);
  }
  for (int i = 0; i < m_pParts->GetPartCount(); ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    ISurface* pOutline = pPart->UpdateOutline();
    IPhysicLayer* pLayer = silk[pPart->IsOnBottom() ? 0 : 1];
    // Two points or fewer make no outline.
    if (pOutline == nullptr || pOutline->GetPointCount() <= 2 || pLayer == nullptr) continue;
    CPhysicLayerEditor(pLayer, m_pFactory).AddPolyLine(pOutline->GetPoints(), pOutline->GetPointCount(), kOutlineWidth);
  }
}

// Gives every pad pin without a net a net of its own, and passes it to the pads at the same hole
// on the other outer layer, so that both ends of the hole carry one net.
void CIctImageInputPara::TidyFootNoneNets() {
  IGraphicData* pData = GetHost() != nullptr ? GetHost()->GetGraphicData() : nullptr;
  if (pData == nullptr || m_pParts == nullptr) return;
  OutputLine(FixturedeskString(IDS_SET_PIN_NET), nullptr, nullptr);
  IProgressBar* pProgress = GetHost()->GetProgressBar();
  if (pProgress != nullptr) pProgress->SetPos(0);
  // The arrays run in parallel: position h in centres, which is what the index returns, is also
  // position h in pads. Both must be filled together.
  struct SideHoles {
    ILayer* pLayer = nullptr;
    CPtrArray pads;
    CArray<POINT, POINT> centres;
    CQuickSearchPos index;
  };
  std::array<SideHoles, 2> sides;  // [0] Top, [1] Bottom
  ILayerList* pList = pData->GetLayerList();
  for (size_t n = 0; n < sides.size(); ++n) {
    const int nIndex = pList->FindLayerByType(n == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    ILayer* pLayer = nIndex >= 0 ? pList->GetLayer(nIndex) : nullptr;
    if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) continue;
    sides[n].pLayer = pLayer;
    CPtrArray all;
    CPhysicLayerEditor::GetAllPads(static_cast<IPhysicLayer*>(pLayer), all);
    for (INT_PTR k = 0; k < all.GetSize(); ++k) {
      POINT hole = {0, 0};
      int nWidth = 0;
      int nHeight = 0;
      // Only pads with a hole can meet a pin from the other side, so the rest are left out of both
      // arrays.
      if (!static_cast<IPad*>(all[k])->GetHole(&hole, &nWidth, &nHeight)) continue;
      sides[n].pads.Add(all[k]);
      sides[n].centres.Add(hole);
    }
    if (sides[n].centres.GetSize() > 0) sides[n].index.Create(&sides[n].centres);
  }
  const int nParts = m_pParts->GetPartCount();
  // Keeps the bar to 100 steps or fewer: 250 parts give a step of 3 and 84 moves. The + 1 avoids a
  // division by zero below 100 parts.
  const int nStep = nParts / 100 + 1;
  int nName = 0;
  for (int i = 0; i < nParts; ++i) {
    if (pProgress != nullptr && i % nStep == 0) pProgress->StepIt();
    IPart* pPart = m_pParts->GetPart(i);
    if (pPart->GetPinCount() == 0) continue;
    // New nets are appended behind the existing ones. With 40 nets the first new one has index 40,
    // and after two pins the count is set to 42, which the next part starts from.
    int nNext = pData->GetNetCount();
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      auto* pPin = dynamic_cast<IPad*>(pPart->GetPin(k, nullptr));
      // Also skips a pin that got its net a moment ago as the far end of another pin's hole.
      if (pPin == nullptr || pPin->GetNet() != -1) continue;
      CString sNet;
      // nName runs across all parts, so the names $none$1, $none$2 and so on do not repeat within
      // a run.
      sNet.Format("$none$%d", ++nName);
      pData->SetNetName(nNext, sNet);
      pPin->SetNet(nNext);
      POINT hole = {0, 0};
      int nWidth = 0;
      int nHeight = 0;
      if (pPin->GetHole(&hole, &nWidth, &nHeight)) {
        // A pin on the top layer looks among the bottom holes; a pin on any other layer looks
        // among the top ones.
        SideHoles& other = sides[pPart->GetPinLayer(k) == sides[0].pLayer ? 1 : 0];
        CDWordArray found;
        if (other.index.IsCreated()) {
          other.index.SearchPos(hole, found);
        } else {
          // Without an index the centres are compared one by one, and they must match exactly.
          for (INT_PTR h = 0; h < other.centres.GetSize(); ++h) {
            if (other.centres[h].x == hole.x && other.centres[h].y == hole.y) found.Add(static_cast<DWORD>(h));
          }
        }
        for (INT_PTR h = 0; h < found.GetSize(); ++h) static_cast<IPad*>(other.pads[found[h]])->SetNet(nNext);
      }
      // Every netless pin gets a net, but only those of test point parts are reported, by part
      // name and pin number.
      if (pPart->GetPartClass() == PART_CLASS_TEST_POINT) {
        int nValue = 0;
        pPart->GetPin(k, &nValue);
        CString sLine;
        sLine.Format("%s.%d", static_cast<const char*>(PartNameOf(pPart)), nValue);
        OutputLine(FixturedeskString(IDS_NO_NET_ON_PIN) + "--" + sLine, pPart->GetPinLayer(k), pPin);
      }
      ++nNext;
    }
    pData->SetNetCount(nNext);
  }
}

CDataInputPara* CFunction_IctImageInput::ReadyPara(IFunctionModuleInfo* pInfo) {
  // Kind 1 switches on both keeping the features and the default layout. DoEnd returns at once
  // without the default layout, so its finishing steps run for this kind only.
  const int bOdb = m_nKind == 1 ? 1 : 0;
  return new CIctImageInputPara(pInfo, bOdb, bOdb);
}

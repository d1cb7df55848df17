// CComponent: pins, rectangles, outline, texts, property rows and the element record of a
// placed part.
#include "model/ict/Component.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/ICorekit.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "res/BoardkeepStrings.h"
#include "model/features/FeatureReference.h"
#include "model/ModuleObjects.h"
#include "model/PropRow.h"
#include "model/features/GraphicEdit.h"

namespace {

// Start value for the min/max unions made with UniteBounds. A result still equal to it means that
// no rectangle was united, which is what IsSentinel tests.
constexpr RECT kSentinel = BOARD_EMPTY_EXTENT;
constexpr RECT kEmpty = {0, 0, 0, 0};
// m_nKind indexes this table and is archived as a number, so existing entries must keep their
// places and kComponentKindCount must follow the length.
const char* const kKindNames[] = {"SOT23", "SOIC", "QFP", "PLCC", "BGA"};
// Indexed by m_nMount, which is archived: 0 lets IsSMD look at the pads, 1 and 2 fix its answer.
const char* const kMountNames[] = {"Auto", "SMD", "DIP"};
constexpr int kComponentKindCount = 5;
constexpr int kMountCount = 3;
enum { COMPONENT_GROUP_NORMAL = 0, COMPONENT_GROUP_BOM = 1, COMPONENT_GROUP_ADVANCED = 2 };
// Smallest stored pin: a feature reference (12 bytes), the value and a name's length byte.
constexpr UINT kPinBytes = 17;

bool IsSentinel(const RECT& rc) {
  return rc.left == kSentinel.left && rc.top == kSentinel.top && rc.right == kSentinel.right &&
         rc.bottom == kSentinel.bottom;
}

// Plain minimum and maximum, so a rectangle of zero width or height still counts, whereas
// ::UnionRect ignores empty ones.
void UniteBounds(RECT& rcTotal, const RECT& rc) {
  rcTotal.left = std::min(rcTotal.left, rc.left);
  rcTotal.top = std::min(rcTotal.top, rc.top);
  rcTotal.right = std::max(rcTotal.right, rc.right);
  rcTotal.bottom = std::max(rcTotal.bottom, rc.bottom);
}

// The cast is unchecked, so pPad must be an IGraphicFeature. The layer supplies the D-code manager
// used for the pad's size; without a layer null is passed instead.
RECT PadRect(IFeature* pPad, IPhysicLayer* pLayer) {
  RECT rc = kEmpty;
  static_cast<IGraphicFeature*>(pPad)->GetRectByDCode(&rc, pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr);
  return rc;
}

RECT SurfaceRect(ISurface* pSurface) {
  RECT rc = kEmpty;
  pSurface->GetRectByDCode(&rc, nullptr);
  return rc;
}

}  // namespace

// Gives back what the part holds: a reference for each pin's pad and each used layer, both through
// RemoveAllPins, and its two surfaces.
CComponent::~CComponent() {
  RemoveAllPins();
  m_pTexts.reset();
  ReleaseSurface(m_pOutline);
  ReleaseSurface(m_pInflated);
}

// Takes the pointer by reference and clears it, so a second call does nothing and BuildOutline can
// tell by null that a surface must be created.
void CComponent::ReleaseSurface(ISurface*& pSurface) {
  if (pSurface != nullptr) pSurface->Release();
  pSurface = nullptr;
}

// ---- property rows ----

void CComponent::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  // The row counts 7, 5 and 3 must agree with the rows that GetPropRow fills for each group.
  if (nGroup == COMPONENT_GROUP_NORMAL) FillPropGroup(pGroup, IDS_NORMAL, 7);
  if (nGroup == COMPONENT_GROUP_BOM) FillPropGroup(pGroup, IDS_BOM_INFORMATION, 5);
  if (nGroup == COMPONENT_GROUP_ADVANCED) FillPropGroup(pGroup, IDS_ADVANCED, 3);
}

void CComponent::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  POINT ptCentre;
  GetCenter(&ptCentre);
  CString sText;
  if (nGroup == COMPONENT_GROUP_NORMAL) {
    switch (nRow) {
      // The only row of this group without the read-only flag, matching SetPropValue. The question
      // mark is for display; m_sName itself stays empty.
      case 0: FillTextRow(pRow, IDS_NAME, "Name", 0, m_sName.IsEmpty() ? CString("?") : m_sName); break;
      case 1: FillIntRow(pRow, IDS_X, "X", PROP_FLAG_READONLY | PROP_FLAG_X, ptCentre.x); break;
      case 2: FillIntRow(pRow, IDS_Y, "Y", PROP_FLAG_READONLY | PROP_FLAG_Y, ptCentre.y); break;
      case 3: FillIntRow(pRow, IDS_ANGLE, "Angle", PROP_FLAG_READONLY, m_nAngle); break;
      case 4: FillTextRow(pRow, IDS_PACKAGE, "Package", PROP_FLAG_READONLY, *GetKindName(&sText, m_nKind)); break;
      case 5: {
        IPartClassTable* pClasses = CModuleObjects::GetPartClassTable();
        if (pClasses != nullptr && m_nClass != -1) pClasses->GetDefaultClassName(&sText, m_nClass, FALSE);
        FillTextRow(pRow, IDS_TYPE, "Type", PROP_FLAG_READONLY, sText);
        break;
      }
      case 6: {
        CString sDecal = "Undefined";
        IDecalTable* pDecals = CModuleObjects::GetDecalTable();
        // Sets the text again on failure, so nothing a failed lookup may have left in sDecal is
        // shown. A failed lookup of -1 reads "Undefined(-1)".
        if (pDecals == nullptr || !pDecals->GetDecalName(m_nDecal, &sDecal)) sDecal = "Undefined";
        sText.Format("%s(%d)", static_cast<const char*>(sDecal), m_nDecal);
        FillTextRow(pRow, IDS_TYPE, "Decal", PROP_FLAG_READONLY, sText);
        // Replaces the caption that came with IDS_TYPE, so it has to follow FillTextRow.
        pRow->sCaption = "Decal";
        break;
      }
      default: break;
    }
    return;
  }
  if (nGroup == COMPONENT_GROUP_BOM) {
    // A 0 marks a row without a caption resource: IDS_VALUE is passed in its place and the key
    // then overwrites the caption. The order is that of the entries in m_pTexts.
    static const UINT kCaptions[] = {IDS_VALUE, 0, 0, IDS_DESCRIPTION, IDS_SERIAL_NO};
    static const char* const kKeys[] = {"Value", "TOL+", "TOL-", "Description", "Serial No."};
    if (nRow < 0 || nRow >= PART_TEXT_COUNT) return;
    if (m_pTexts) sText = (*m_pTexts)[static_cast<size_t>(nRow)];
    FillTextRow(pRow, kCaptions[nRow] != 0 ? kCaptions[nRow] : IDS_VALUE, kKeys[nRow], PROP_FLAG_READONLY, sText);
    if (kCaptions[nRow] == 0) pRow->sCaption = kKeys[nRow];
    return;
  }
  if (nGroup != COMPONENT_GROUP_ADVANCED) return;
  if (nRow == 0) FillIntRow(pRow, IDS_PIN_COUNT, "Pin count", PROP_FLAG_READONLY, GetPinCount());
  if (nRow == 1) FillIntRow(pRow, IDS_HEIGHT, "Height", PROP_FLAG_LENGTH, m_nHeight);
  if (nRow == 2) {
    FillPropRow(pRow, IDS_SMD_AND_DIP, "SMD and DIP", PROP_KIND_LIST, 0);
    for (const char* sMount : kMountNames) pRow->asOptions.Add(sMount);
    // Serialize reads m_nMount without a range test, so it is checked here before it indexes the
    // names.
    if (m_nMount >= 0 && m_nMount < kMountCount) pRow->sValue = kMountNames[m_nMount];
  }
}

// Accepts just the three editable rows, name, height and mounting, and each only with a value of
// the matching kind. The name goes through SetName and so ends up in upper case.
BOOL CComponent::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup == COMPONENT_GROUP_NORMAL && nRow == 0 && value.nKind == PROP_KIND_TEXT) {
    SetName(value.sValue);
    return TRUE;
  }
  if (nGroup != COMPONENT_GROUP_ADVANCED) return FALSE;
  if (nRow == 1 && value.nKind == PROP_KIND_INT) {
    m_nHeight = value.nValue;
    return TRUE;
  }
  if (nRow == 2 && value.nKind == PROP_KIND_LIST) {
    for (int i = 0; i < kMountCount; ++i) {
      if (value.sValue == kMountNames[i]) m_nMount = i;
    }
    return TRUE;
  }
  return FALSE;
}

CString* CComponent::GetTypeName(CString* pName) {
  *pName = "Component";
  return pName;
}

// ---- feature operations ----

RECT* CComponent::GetRect(RECT* pRect, ILayer* pOwner) {
  // May build the outline first. The result starts from the outline's rectangle, or from m_rcPins
  // if there is no surface, and grows by the pads that lie on pOwner; a null pOwner adds none.
  ISurface* pOutline = UpdateOutline();
  RECT rc = pOutline != nullptr ? SurfaceRect(pOutline) : m_rcPins;
  for (int i = 0; i < GetPinCount(); ++i) {
    IPhysicLayer* pLayer = GetPinLayer(i);
    if (pOwner == nullptr || static_cast<ILayer*>(pLayer) != pOwner) continue;
    const RECT rcPin = PadRect(PinAt(i).pPad, pLayer);
    const RECT rcOld = rc;
    ::UnionRect(&rc, &rcOld, &rcPin);
  }
  *pRect = rc;
  return pRect;
}

// A part counts as inside by its centre alone, so the whole-or-partial flag has no effect.
// ::PtInRect leaves out the right and bottom edges: with an area of 0 to 100, a centre at x = 100
// is outside.
BOOL CComponent::IsInRect(const RECT* pArea, BOOL) {
  POINT pt;
  GetCenter(&pt);
  return ::PtInRect(pArea, pt);
}

BOOL CComponent::IsInPolygon(const POINT* pPolygon, int nCount, BOOL) {
  POINT pt;
  GetCenter(&pt);
  return IMath::PtInPolygon(pt, pPolygon, nCount) ? TRUE : FALSE;
}

void CComponent::CopyFrom(IFeature* pSource) {
  auto* pPart = dynamic_cast<CComponent*>(pSource);
  // Copying onto itself has to stop here, because RemoveAllPins would empty the source before it
  // is read.
  if (pPart == nullptr || pPart == this) return;
  CopyHeaderFrom(pPart);
  // Must come before the arrays are overwritten, or the references held by the old pins and layers
  // would never be released.
  RemoveAllPins();
  for (size_t n = 0; n < m_arrays.size(); ++n) {
    // Copies bare pointers, so both parts now share the same pads and layers, and each needs one
    // more reference for this part.
    m_arrays[n] = pPart->m_arrays[n];
    for (Pin& pin : m_arrays[n].pins) pin.pPad->AddRef();
    if (m_arrays[n].pLayer != nullptr) m_arrays[n].pLayer->AddRef();
  }
  m_rcPins = pPart->m_rcPins;
  m_rcFrame = pPart->m_rcFrame;
  m_sName = pPart->m_sName;
  m_nDecal = pPart->m_nDecal;
  m_nKind = pPart->m_nKind;
  m_nAngle = pPart->m_nAngle;
  m_nHeight = pPart->m_nHeight;
  m_nClass = pPart->m_nClass;
  m_ptCenter = pPart->m_ptCenter;
  m_nMount = pPart->m_nMount;
  // The mask -1 copies all texts, and a source without texts removes the ones held here.
  SetValues(pPart->m_pTexts ? pPart->m_pTexts->data() : nullptr, -1);
  // The surfaces are not copied; the next UpdateOutline builds them from the new values.
  m_bOutlineValid = false;
}

IFeature* CComponent::Clone() {
  IPart* pPart = GetICreateGraphicObj()->CreatePart();
  if (pPart != nullptr) pPart->CopyFrom(this);
  return pPart;
}

void CComponent::SetPropContext(ILayer*, IGraphicData*) {}

// ---- pins ----

CComponent::Pin& CComponent::PinAt(int nPin) {
  // Pin numbers run through the first array and on into the second: with 3 pins in the first, pin
  // 4 is entry 1 of the second. nPin must lie within 0 to GetPinCount() - 1.
  const int nFirst = static_cast<int>(m_arrays[0].pins.size());
  if (nPin < nFirst) return m_arrays[0].pins[static_cast<size_t>(nPin)];
  return m_arrays[1].pins[static_cast<size_t>(nPin - nFirst)];
}

int CComponent::AddPin(IFeature* pPad, int nValue, IPhysicLayer* pLayer) {
  size_t nArray = 0;
  // A part spans at most two layers. Both arrays are compared with pLayer before a free one is
  // taken, so a layer never ends up in both; a third layer gives -1. pLayer must not be null,
  // since a newly used array calls AddRef on it.
  if (pLayer == m_arrays[0].pLayer) {
    nArray = 0;
  } else if (pLayer == m_arrays[1].pLayer) {
    nArray = 1;
  } else if (m_arrays[0].pLayer == nullptr) {
    nArray = 0;
  } else if (m_arrays[1].pLayer == nullptr) {
    nArray = 1;
  } else {
    return -1;
  }
  PinArray& array = m_arrays[nArray];
  if (array.pLayer == nullptr) {
    array.pLayer = pLayer;
    pLayer->AddRef();
  }
  pPad->AddRef();
  array.pins.push_back({pPad, nValue, CString()});
  const RECT rcPad = PadRect(pPad, pLayer);
  if (::IsRectEmpty(&m_rcPins)) {
    m_rcPins = rcPad;
  } else {
    const RECT rcOld = m_rcPins;
    ::UnionRect(&m_rcPins, &rcOld, &rcPad);
  }
  const int nIndex = static_cast<int>(array.pins.size()) - 1;
  // Adding to the first array raises the number of each pin in the second by one, so pin numbers
  // kept from earlier calls may no longer fit.
  return nArray == 0 ? nIndex : nIndex + static_cast<int>(m_arrays[0].pins.size());
}

void CComponent::RemoveAllPins() {
  for (PinArray& array : m_arrays) {
    // Each pin owns one reference to its pad and each used array one to its layer, so both are
    // released before the pointers are dropped.
    for (Pin& pin : array.pins) pin.pPad->Release();
    array.pins.clear();
    if (array.pLayer != nullptr) array.pLayer->Release();
    array.pLayer = nullptr;
  }
  m_rcPins = kEmpty;
  m_rcFrame = kEmpty;
}

void CComponent::RemovePin(int nPin) {
  if (nPin < 0 || nPin >= GetPinCount()) return;
  const int nFirst = static_cast<int>(m_arrays[0].pins.size());
  PinArray& array = m_arrays[nPin < nFirst ? 0 : 1];
  const size_t nIndex = static_cast<size_t>(nPin < nFirst ? nPin : nPin - nFirst);
  array.pins[nIndex].pPad->Release();
  array.pins.erase(array.pins.begin() + static_cast<std::ptrdiff_t>(nIndex));
  // An array without pins holds no layer, which leaves it free for AddPin to give to another one.
  // The rectangles are not recalculated here; that takes a call to CalcRects.
  if (array.pins.empty() && array.pLayer != nullptr) {
    array.pLayer->Release();
    array.pLayer = nullptr;
  }
}

int CComponent::GetPinCount() { return static_cast<int>(m_arrays[0].pins.size() + m_arrays[1].pins.size()); }

void CComponent::SetPinValue(int nPin, int nValue) {
  if (nPin >= 0 && nPin < GetPinCount()) PinAt(nPin).nValue = nValue;
}

IFeature* CComponent::GetPin(int nPin, int* pValue) {
  // There is no range test, so nPin must be valid. The pad is returned without an extra reference
  // and still belongs to the part.
  Pin& pin = PinAt(nPin);
  if (pValue != nullptr) *pValue = pin.nValue;
  return pin.pPad;
}

void CComponent::SetPinName(int nPin, const char* sName) {
  if (nPin >= 0 && nPin < GetPinCount()) PinAt(nPin).sName = sName;
}

CString* CComponent::GetPinName(CString* pName, int nPin) {
  const Pin& pin = PinAt(nPin);
  // An unnamed pin answers with its value, so value 7 reads "7". FindPinByName compares stored
  // names only and does not find such a pin by that text.
  if (pin.sName.IsEmpty()) {
    pName->Format("%d", pin.nValue);
  } else {
    *pName = pin.sName;
  }
  return pName;
}

IPhysicLayer* CComponent::GetPinLayer(int nPin) {
  return nPin < static_cast<int>(m_arrays[0].pins.size()) ? m_arrays[0].pLayer : m_arrays[1].pLayer;
}

BOOL CComponent::IsOnLayer(ILayer* pLayer) {
  // The pLayer of an unused array is null, so without this test a null argument would match it.
  if (pLayer == nullptr) return FALSE;
  return pLayer == static_cast<ILayer*>(m_arrays[0].pLayer) || pLayer == static_cast<ILayer*>(m_arrays[1].pLayer);
}

BOOL CComponent::IsOnBottom() {
  const bool bFirst = !m_arrays[0].pins.empty();
  const bool bSecond = !m_arrays[1].pins.empty();
  // Equal flags mean pins in both arrays or in neither, and such a part has no single side, so it
  // does not count as being on the bottom.
  if (bFirst == bSecond) return FALSE;
  IPhysicLayer* pLayer = bFirst ? m_arrays[0].pLayer : m_arrays[1].pLayer;
  return pLayer != nullptr && pLayer->GetLayerType() == LAYER_TYPE_BOTTOM;
}

int CComponent::FindPinByName(const char* sName) {
  for (int i = 0; i < GetPinCount(); ++i) {
    if (PinAt(i).sName == sName) return i;
  }
  return -1;
}

int CComponent::FindPinByValue(int nValue) {
  for (int i = 0; i < GetPinCount(); ++i) {
    if (PinAt(i).nValue == nValue) return i;
  }
  return -1;
}

int CComponent::FindPin(IFeature* pPad) {
  for (int i = 0; i < GetPinCount(); ++i) {
    if (PinAt(i).pPad == pPad) return i;
  }
  return -1;
}

void CComponent::SortPins() {
  // Sorts within each array, so pins stay with their layer and equal values keep their order. Pin
  // numbers change, and values may still fall back where the second array begins.
  for (PinArray& array : m_arrays) {
    std::stable_sort(array.pins.begin(), array.pins.end(),
                     [](const Pin& a, const Pin& b) { return a.nValue < b.nValue; });
  }
}

// ---- rectangles and centre ----

void CComponent::CalcRects() {
  // Without a decal the outline is the pins' rectangle, and a decal's stands at their centre.
  m_bOutlineValid = false;
  m_rcPins = kEmpty;
  m_rcFrame = kEmpty;
  if (GetPinCount() == 0) return;
  RECT rcUnion = kSentinel;
  for (int i = 0; i < GetPinCount(); ++i) UniteBounds(rcUnion, PadRect(PinAt(i).pPad, GetPinLayer(i)));
  if (!IsSentinel(rcUnion)) m_rcPins = rcUnion;
  // At multiples of 90 degrees the upright rectangle is enough. m_rcFrame then stays empty, which
  // CreateRectOutline takes as its cue to use m_rcPins.
  if (m_nAngle % 90 == 0) return;
  RECT rcFrame = kSentinel;
  for (int i = 0; i < GetPinCount(); ++i) {
    auto* pPad = static_cast<IPad*>(PinAt(i).pPad);
    IPhysicLayer* pLayer = GetPinLayer(i);
    RECT rcPad;
    // Measures each pad as if the part were turned back to angle 0: the aperture's extent is taken
    // at the negated angle and set at the pad's centre, rotated the same way. Pads without such an
    // extent are left out.
    if (pLayer == nullptr || !pLayer->GetDCodeManager()->GetRotatedExtent(pPad->GetDCode(), SatNeg(m_nAngle), &rcPad)) continue;
    POINT pt;
    pPad->GetCenter(&pt);
    IMath::Rotate(&pt, SatNeg(m_nAngle));
    ::OffsetRect(&rcPad, pt.x, pt.y);
    UniteBounds(rcFrame, rcPad);
  }
  if (IsSentinel(rcFrame)) return;
  POINT ptCentre = {Midpoint(rcFrame.left, rcFrame.right), Midpoint(rcFrame.top, rcFrame.bottom)};
  // Only the middle is turned to its place on the board; the sizes stay those of the unrotated
  // part. An extent of -10 to 30 by -5 to 5 gives half sizes 20 and 5 around the turned middle.
  IMath::Rotate(&ptCentre, m_nAngle);
  const LONG nHalfWidth = SatSub(rcFrame.right, rcFrame.left) / 2;
  const LONG nHalfHeight = SatSub(rcFrame.bottom, rcFrame.top) / 2;
  m_rcFrame = {SatSub(ptCentre.x, nHalfWidth), SatSub(ptCentre.y, nHalfHeight), SatAdd(ptCentre.x, nHalfWidth),
               SatAdd(ptCentre.y, nHalfHeight)};
}

void CComponent::Offset(const POINT& ptCentre) {
  POINT ptOld;
  GetCenter(&ptOld);
  // ptCentre is the new centre, not a distance. The difference is taken in 64 bits because it can
  // exceed a LONG: from -2000000000 to 2000000000 is 4000000000. The rectangles move along, the
  // pads do not.
  const int64_t dx = static_cast<int64_t>(ptCentre.x) - ptOld.x;
  const int64_t dy = static_cast<int64_t>(ptCentre.y) - ptOld.y;
  SatOffsetRect(m_rcPins, dx, dy);
  SatOffsetRect(m_rcFrame, dx, dy);
  m_ptCenter = ptCentre;
  m_bOutlineValid = false;
}

POINT* CComponent::GetCenter(POINT* pCentre) {
  // Both coordinates at BOARD_UNSET mean that no centre was set, and the middle of the pins'
  // rectangle serves instead.
  if (m_ptCenter.x == BOARD_UNSET && m_ptCenter.y == BOARD_UNSET) {
    *pCentre = {Midpoint(m_rcPins.left, m_rcPins.right), Midpoint(m_rcPins.top, m_rcPins.bottom)};
  } else {
    *pCentre = m_ptCenter;
  }
  return pCentre;
}

// ---- plain values ----

void CComponent::SetName(const char* sName) {
  m_sName = sName;
  // IsTestPointPart compares with an upper-case prefix and relies on this.
  m_sName.MakeUpper();
}

CString* CComponent::GetName(CString* pName) {
  *pName = m_sName;
  return pName;
}

void CComponent::SetAngle(int nAngle) {
  m_nAngle = nAngle;
  m_bOutlineValid = false;
}

void CComponent::SetDecal(int nDecal) {
  m_nDecal = nDecal;
  m_bOutlineValid = false;
}

CString* CComponent::GetKindName(CString* pName, int nKind) {
  *pName = (nKind >= 0 && nKind < kComponentKindCount) ? kKindNames[nKind] : "";
  return pName;
}

int CComponent::FindKindName(const CString& sName) {
  for (int i = 0; i < kComponentKindCount; ++i) {
    if (sName == kKindNames[i]) return i;
  }
  return -1;
}

void CComponent::SetValues(const CString* pTexts, int nMask) {
  if (pTexts == nullptr) {
    // Null drops the texts altogether, whatever the mask says, and GetValues then returns FALSE.
    m_pTexts.reset();
    return;
  }
  if (!m_pTexts) m_pTexts = std::make_unique<std::array<CString, PART_TEXT_COUNT>>();
  // One mask bit per text, not in ascending order: a mask of 0x14 replaces entries 2 and 3. pTexts
  // is indexed by the same i, so it needs an entry at each selected position. Entries not selected
  // keep their text.
  static const int kBits[PART_TEXT_COUNT] = {0x01, 0x02, 0x10, 0x04, 0x08};
  for (int i = 0; i < PART_TEXT_COUNT; ++i) {
    if (nMask == -1 || (nMask & kBits[i]) != 0) (*m_pTexts)[static_cast<size_t>(i)] = pTexts[i];
  }
}

BOOL CComponent::GetValues(CString* pTexts) {
  // Null for pTexts just asks whether texts exist; otherwise it needs room for PART_TEXT_COUNT
  // strings.
  if (!m_pTexts) return FALSE;
  if (pTexts != nullptr) std::copy(m_pTexts->begin(), m_pTexts->end(), pTexts);
  return TRUE;
}

BOOL CComponent::IsTestPointPart() {
  // "VX_TP12" passes and its tail "12" goes on to IsIntText, while a bare "VX_TP" is refused by
  // its length.
  if (m_sName.GetLength() <= 5 || m_sName.Left(5) != "VX_TP") return FALSE;
  return ICorekit::IsIntText(m_sName.Mid(5)) ? TRUE : FALSE;
}

BOOL CComponent::IsSMD() {
  if (m_nMount == 1) return TRUE;
  if (m_nMount == 2) return FALSE;
  // With mounting left at 0, one pad without a hole is enough to make the part SMD. A part without
  // pins gives FALSE.
  for (int i = 0; i < GetPinCount(); ++i) {
    POINT pt;
    int cx = 0;
    int cy = 0;
    if (!static_cast<IPad*>(PinAt(i).pPad)->GetHole(&pt, &cx, &cy)) return TRUE;
  }
  return FALSE;
}

// ---- outline ----

ISurface* CComponent::CreateRectOutline() {
  // The caller owns the new surface; BuildOutline keeps it in m_pOutline.
  ISurface* pSurface = GetICreateGraphicObj()->CreateSurface();
  if (pSurface == nullptr) return nullptr;
  // An empty m_rcFrame at an odd angle means that no pad gave a rotated extent, so the upright
  // rectangle is used there too.
  if (m_nAngle % 90 == 0 || ::IsRectEmpty(&m_rcFrame)) {
    const POINT corners[4] = {{m_rcPins.left, m_rcPins.top}, {m_rcPins.right, m_rcPins.top},
                              {m_rcPins.right, m_rcPins.bottom}, {m_rcPins.left, m_rcPins.bottom}};
    pSurface->SetOutline(corners, 4, 0);
    return pSurface;
  }
  const POINT ptCentre = {Midpoint(m_rcFrame.left, m_rcFrame.right), Midpoint(m_rcFrame.top, m_rcFrame.bottom)};
  const LONG nHalfWidth = SatSub(m_rcFrame.right, m_rcFrame.left) / 2;
  const LONG nHalfHeight = SatSub(m_rcFrame.bottom, m_rcFrame.top) / 2;
  const double fRadians = m_nAngle * IMath::DEG_TO_RAD;
  const double fCos = std::cos(fRadians);
  const double fSin = std::sin(fRadians);
  // The corners are laid out around the origin at the unrotated size, then turned and shifted to
  // the centre. With half sizes 20 and 5 at 45 degrees, corner (20, 5) ends up about (10.6, 17.7)
  // from the centre.
  POINT corners[4] = {{-nHalfWidth, -nHalfHeight}, {nHalfWidth, -nHalfHeight}, {nHalfWidth, nHalfHeight}, {-nHalfWidth, nHalfHeight}};
  for (POINT& pt : corners) {
    const LONG dx = IMath::Long(pt.x * fCos - pt.y * fSin);
    const LONG dy = IMath::Long(pt.x * fSin + pt.y * fCos);
    pt = {SatAdd(ptCentre.x, dx), SatAdd(ptCentre.y, dy)};
  }
  pSurface->SetOutline(corners, 4, 0);
  return pSurface;
}

ISurface* CComponent::UpdateOutline() {
  // The usual path, without the lock. The acquire pairs with the release store in BuildOutline, so
  // a thread that sees true also sees the finished surfaces.
  if (m_bOutlineValid.load(std::memory_order_acquire)) return m_pOutline;
  std::lock_guard<std::mutex> lock(m_outlineLock);
  // Another thread may have built the outline while this one waited. The mutex already orders the
  // memory, so a relaxed read will do.
  if (m_bOutlineValid.load(std::memory_order_relaxed)) return m_pOutline;
  return BuildOutline();
}

ISurface* CComponent::BuildOutline() {
  // Runs with m_outlineLock held. Nothing called from here may go through UpdateOutline, because
  // std::mutex cannot be locked twice by one thread.
  IDecalTable* pDecals = CModuleObjects::GetDecalTable();
  ISurface* pDecalSurface = pDecals != nullptr ? pDecals->GetDecalSurface(m_nDecal) : nullptr;
  if (pDecalSurface == nullptr) {
    ReleaseSurface(m_pOutline);
    m_pOutline = CreateRectOutline();
  } else {
    if (m_pOutline == nullptr) m_pOutline = GetICreateGraphicObj()->CreateSurface();
    // Returning before the flag is set makes the next call try again.
    if (m_pOutline == nullptr) return nullptr;
    // The decal's surface belongs to the table and serves as a template, so the edits below work
    // on the part's own copy.
    m_pOutline->CopyFrom(pDecalSurface);
    const POINT ptOrigin = {0, 0};
    CGraphicEdit edit;
    // Turning and mirroring happen about the origin, where the decal is defined, and the move
    // comes last. Moved first, the shape would swing away from the part's centre.
    if (m_nAngle != 0) edit.RotateSurface(m_pOutline, static_cast<float>(m_nAngle), &ptOrigin);
    if (IsOnBottom()) edit.MirrorSurface(m_pOutline, true, false, &ptOrigin);
    POINT ptCentre;
    GetCenter(&ptCentre);
    edit.MoveSurface(m_pOutline, &ptCentre);
  }
  if (m_pOutline == nullptr) return nullptr;
  if (m_pInflated == nullptr) m_pInflated = GetICreateGraphicObj()->CreateSurface();
  if (m_pInflated != nullptr) {
    // The second surface is the outline grown by the decal's value, and equal to it when that
    // value is 0. It starts from a fresh copy each time, so growth never adds up over rebuilds.
    m_pInflated->CopyFrom(m_pOutline);
    const int nGrow = pDecals != nullptr ? pDecals->GetDecalValue(m_nDecal) : 0;
    if (nGrow != 0) m_pInflated->Inflate(nGrow);
  }
  // Set last, because from here on other threads use both surfaces without the lock.
  m_bOutlineValid.store(true, std::memory_order_release);
  return m_pOutline;
}

ISurface* CComponent::GetOutline() {
  // Called to refresh both surfaces; the one handed out is the inflated one, while GetRect and
  // GetFrameRect measure the plain outline. It remains the part's property.
  UpdateOutline();
  return m_pInflated;
}

RECT* CComponent::GetFrameRect(RECT* pRect) {
  ISurface* pOutline = UpdateOutline();
  if (pOutline == nullptr) {
    *pRect = m_rcFrame;
    return pRect;
  }
  RECT rc = SurfaceRect(pOutline);
  // Turns a copy back to angle 0 about its middle to get the part's own size. A 40 by 10 part at
  // 45 degrees measures about 35 by 35 on the board, but 40 by 10 here. The cached outline must
  // not be turned itself.
  if (m_nAngle != 0) {
    ISurface* pCopy = GetICreateGraphicObj()->CreateSurface();
    if (pCopy != nullptr) {
      pCopy->CopyFrom(pOutline);
      const POINT ptMiddle = {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
      CGraphicEdit().RotateSurface(pCopy, static_cast<float>(-m_nAngle), &ptMiddle);
      rc = SurfaceRect(pCopy);
      pCopy->Release();
    }
  }
  *pRect = rc;
  return pRect;
}

BOOL CComponent::GetDecalPoint(POINT* pPoint) {
  IDecalTable* pDecals = CModuleObjects::GetDecalTable();
  if (pDecals == nullptr) return FALSE;
  POINT pt;
  pDecals->GetDecalPos(&pt, m_nDecal);
  // Both coordinates unset mean that the decal has no such point; pPoint is then left untouched.
  if (pt.x == BOARD_UNSET && pt.y == BOARD_UNSET) return FALSE;
  // Same order as in BuildOutline: turn, mirror, then move. At angle 0 on the bottom, point (30,
  // 5) with the centre at (100, 50) becomes (70, 55).
  if (m_nAngle != 0) IMath::Rotate(&pt, m_nAngle);
  if (IsOnBottom()) pt.x = SatNeg(pt.x);
  POINT ptCentre;
  GetCenter(&ptCentre);
  *pPoint = {SatAdd(pt.x, ptCentre.x), SatAdd(pt.y, ptCentre.y)};
  return TRUE;
}

// ---- archive ----

void CComponent::Reset() {
  // Loading relies on this: LoadPins appends to the arrays, and fields that an older record lacks
  // keep the defaults set here.
  RemoveAllPins();
  m_pTexts.reset();
  m_ptCenter = {BOARD_UNSET, BOARD_UNSET};
  m_sName.Empty();
  m_nAngle = 0;
  m_nMount = 0;
  m_nDecal = -1;
  m_nKind = 0;
  m_nHeight = 0;
  m_nClass = -1;
  m_bOutlineValid = false;
}

void CComponent::PurgeLostPins() {
  bool bRemoved = false;
  for (PinArray& array : m_arrays) {
    // Runs backwards, so erasing an entry does not shift those still to be visited.
    for (size_t n = array.pins.size(); n-- > 0;) {
      // Pads are archived as references into their layer, so a pin whose pad the layer no longer
      // contains could not be written as one.
      if (array.pLayer != nullptr && array.pLayer->FindFeature(array.pins[n].pPad) != -1) continue;
      array.pins[n].pPad->Release();
      array.pins.erase(array.pins.begin() + static_cast<std::ptrdiff_t>(n));
      bRemoved = true;
    }
    if (array.pins.empty() && array.pLayer != nullptr) {
      array.pLayer->Release();
      array.pLayer = nullptr;
    }
  }
  if (bRemoved) CalcRects();
}

void CComponent::SerializeTexts(CArchive& ar, UINT nVersion) {
  if (ar.IsStoring()) {
    // A presence byte comes first, so a part without texts costs one byte and loads without texts
    // again.
    ar << static_cast<BYTE>(m_pTexts ? 1 : 0);
    if (m_pTexts) {
      for (const CString& s : *m_pTexts) ar << s;
    }
    return;
  }
  BYTE bPresent = 0;
  ar >> bPresent;
  if (bPresent == 0) return;
  m_pTexts = std::make_unique<std::array<CString, PART_TEXT_COUNT>>();
  auto& texts = *m_pTexts;
  ar >> texts[PART_TEXT_VALUE] >> texts[PART_TEXT_TOL_PLUS];
  if (nVersion >= 11) {
    ar >> texts[PART_TEXT_TOL_MINUS];
  } else {
    // Records before version 11 hold a single tolerance, which then serves as both plus and minus.
    texts[PART_TEXT_TOL_MINUS] = texts[PART_TEXT_TOL_PLUS];
  }
  ar >> texts[PART_TEXT_DESCRIPTION] >> texts[PART_TEXT_SERIAL];
}

void CComponent::StorePins(CArchive& ar, ILayerList* pLayers) {
  for (PinArray& array : m_arrays) {
    ar << static_cast<int>(array.pins.size());
    // An empty array is stored as its count of 0 alone, without a layer; LoadPinArray returns at
    // the same point.
    if (array.pins.empty()) continue;
    // The layer is stored as its position in pLayers, so loading needs a list in the same order.
    ar << (pLayers != nullptr ? pLayers->IndexOf(array.pLayer) : -1);
    for (Pin& pin : array.pins) {
      SerializePadReference(ar, array.pLayer, pin.pPad);
      ar << pin.nValue << pin.sName;
    }
  }
}

BOOL CComponent::LoadPinArray(CArchive& ar, ILayerList* pLayers, PinArray& array) {
  int nCount = 0;
  ar >> nCount;
  // Tested before the reserve below, so a damaged count cannot ask for a huge allocation. The sign
  // test must come first, as the cast would turn -1 into an enormous number.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kPinBytes)) return FALSE;
  if (nCount == 0) return TRUE;
  int nLayer = -1;
  ar >> nLayer;
  if (pLayers == nullptr || nLayer < 0 || nLayer >= pLayers->GetLayerCount()) return FALSE;
  ILayer* pLayer = pLayers->GetLayer(nLayer);
  // The cast below is valid only for a graphic layer, so other kinds fail the load.
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return FALSE;
  auto* pGraphic = static_cast<IPhysicLayer*>(pLayer);
  array.pins.reserve(array.pins.size() + static_cast<size_t>(nCount));
  for (int i = 0; i < nCount; ++i) {
    CQvRef<IFeature> pad;
    if (!SerializePadReference(ar, pGraphic, *pad.Receive())) return FALSE;
    Pin pin = {nullptr, 0, CString()};
    ar >> pin.nValue >> pin.sName;
    // The reference was read but yields no pad, so the pin is dropped. Its value and name had to
    // be read first, or the next pin would start at the wrong byte.
    if (!pad) continue;
    // The layer is taken with the first pad that exists, which keeps to the rule that an array
    // without pins holds no layer.
    if (array.pLayer == nullptr) {
      array.pLayer = pGraphic;
      pGraphic->AddRef();
    }
    // Detach hands over the reference that pad already holds, so there is no AddRef here as there
    // is in AddPin.
    pin.pPad = pad.Detach();
    array.pins.push_back(std::move(pin));
  }
  return TRUE;
}

BOOL CComponent::LoadPins(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer, UINT nVersion) {
  if (nVersion >= 3) {
    for (PinArray& array : m_arrays) {
      if (!LoadPinArray(ar, pLayers, array)) return FALSE;
    }
    return TRUE;
  }
  int nCount = 0;
  ar >> nCount;
  // The oldest pins consist of the feature reference alone, so 12 bytes is the minimum here, not
  // kPinBytes.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 12)) return FALSE;
  PinArray& array = m_arrays[0];
  for (int i = 0; i < nCount; ++i) {
    CQvRef<IFeature> pad;
    if (!SerializePadReference(ar, pOldFormatLayer, *pad.Receive())) return FALSE;
    // Version 0 has no values, so pins are numbered from 1 by position; a missing pad still uses
    // up its number.
    Pin pin = {nullptr, i + 1, CString()};
    if (nVersion >= 1) ar >> pin.nValue;
    if (nVersion >= 2) ar >> pin.sName;
    if (!pad) continue;
    if (array.pLayer == nullptr) {
      array.pLayer = pOldFormatLayer;
      pOldFormatLayer->AddRef();
    }
    pin.pPad = pad.Detach();
    array.pins.push_back(pin);
  }
  return TRUE;
}

BOOL CComponent::Serialize(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer, UINT nVersion) {
  if (ar.IsStoring()) {
    // Has to come before anything is written, because dropping pins recalculates m_rcPins, which
    // is among the first fields.
    PurgeLostPins();
    ar << m_sName << m_rcPins.left << m_rcPins.top << m_rcPins.right << m_rcPins.bottom;
    ar << m_ptCenter.x << m_ptCenter.y << m_nAngle << m_nDecal << m_nClass << m_nKind << m_nHeight;
    SerializeTexts(ar, kVersion);
    ar << m_nMount;
    StorePins(ar, pLayers);
    return TRUE;
  }
  Reset();
  ar >> m_sName >> m_rcPins.left >> m_rcPins.top >> m_rcPins.right >> m_rcPins.bottom;
  if (nVersion >= 6) {
    ar >> m_ptCenter.x >> m_ptCenter.y;
  } else {
    // Older records have no centre, so the middle of the pins' rectangle is fixed as the centre.
    m_ptCenter = {Midpoint(m_rcPins.left, m_rcPins.right), Midpoint(m_rcPins.top, m_rcPins.bottom)};
  }
  ar >> m_nAngle;
  if (nVersion >= 7) ar >> m_nDecal;
  if (nVersion >= 8) {
    ar >> m_nClass;
  } else {
    IPartClassTable* pClasses = CModuleObjects::GetPartClassTable();
    // Before version 8 the class was not stored, so it is looked up by the part's name, which has
    // been read by now.
    m_nClass = pClasses != nullptr ? pClasses->FindClass(m_sName) : -1;
  }
  ar >> m_nKind;
  // Versions 4 to 9 carry one more integer here; it is not used but must be read to reach the next
  // field.
  if (nVersion >= 4 && nVersion <= 9) {
    int nIgnored = 0;
    ar >> nIgnored;
  }
  if (nVersion >= 5) ar >> m_nHeight;
  if (nVersion >= 9) SerializeTexts(ar, nVersion);
  if (nVersion >= 12) ar >> m_nMount;
  if (!LoadPins(ar, pLayers, pOldFormatLayer, nVersion)) return FALSE;
  // m_rcFrame is not archived, and only parts at odd angles need it. It is worked out from the
  // pads, so the pins must be loaded first.
  if (m_nAngle % 90 != 0) CalcRects();
  return TRUE;
}

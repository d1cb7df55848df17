// CPackage: packages built from placed parts, copied, compared and stored.
#include "model/settings/Package.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/ICorekit.h>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#include "model/features/GraphicEdit.h"

namespace {

// Turns a placed part into a reusable package: copies of its pins and outline are shifted so that
// the part's centre lies at the origin, then mirrored back for a bottom part and turned back by
// its angle. The pins, with kind and height, live in an internal part, m_pTemplate; the outline is
// a separate surface, and either may be absent. CreateFromPart, CopyFrom and loading through
// Serialize first call Drop and then rebuild both. Comparison and extents work from these copies,
// so the pin queries give nothing until one of those calls has made a template.
constexpr int kTolerance = 100;

// Takes the outermost value on each side, so rcTotal can grow but not shrink and the order of
// merging does not matter.
void Unite(RECT& rcTotal, const RECT& rc) {
  rcTotal.left = std::min(rcTotal.left, rc.left);
  rcTotal.top = std::min(rcTotal.top, rc.top);
  rcTotal.right = std::max(rcTotal.right, rc.right);
  rcTotal.bottom = std::max(rcTotal.bottom, rc.bottom);
}

// The template's pins in ascending value order: (value, pad, layer).
struct SortedPin {
  int nValue;
  IPad* pPad;
  IPhysicLayer* pLayer;
};

// Sorting by value lets IsSamePackage match packages whose pins were added in a different order.
// The sort is stable, so pins of equal value keep their index order. No references are added here,
// so the result must not outlive the package's pins.
std::vector<SortedPin> SortedPins(IPackage* pPackage) {
  std::vector<SortedPin> pins;
  for (int i = 0; i < pPackage->GetPinCount(); ++i) {
    int nValue = 0;
    auto* pPad = static_cast<IPad*>(pPackage->GetPin(i, &nValue));
    pins.push_back({nValue, pPad, pPackage->GetPinLayer(i)});
  }
  std::stable_sort(pins.begin(), pins.end(), [](const SortedPin& a, const SortedPin& b) { return a.nValue < b.nValue; });
  return pins;
}

}  // namespace

CPackage::~CPackage() { Drop(); }

// Nulls both pointers after the release, so calling it again, or destroying the package
// afterwards, releases nothing twice.
void CPackage::Drop() {
  if (m_pTemplate != nullptr) m_pTemplate->Release();
  if (m_pOutline != nullptr) m_pOutline->Release();
  m_pTemplate = nullptr;
  m_pOutline = nullptr;
}

CString* CPackage::GetName(CString* pName) {
  *pName = m_sName;
  return pName;
}

BOOL CPackage::CopyPins(IPart* pSource, const POINT& offset, bool bTransformLayers) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  m_pTemplate = pFactory->CreatePart();
  if (m_pTemplate == nullptr) return FALSE;
  std::vector<std::pair<IPhysicLayer*, IPhysicLayer*>> layers;
  BOOL bDone = TRUE;
  for (int i = 0; i < pSource->GetPinCount() && bDone; ++i) {
    int nValue = 0;
    auto* pPad = static_cast<IPad*>(pSource->GetPin(i, &nValue));
    IPhysicLayer* pSourceLayer = pSource->GetPinLayer(i);
    // Each distinct source layer, compared by pointer, gets one new layer. Pins without a source
    // layer share the key null and so end up together on one new layer.
    auto found = std::find_if(layers.begin(), layers.end(), [&](const auto& pair) { return pair.first == pSourceLayer; });
    IPhysicLayer* pLayer = found != layers.end() ? found->second : nullptr;
    if (pLayer == nullptr) {
      pLayer = pFactory->CreatePhysicLayer();
      if (pLayer == nullptr) {
        bDone = FALSE;
        break;
      }
      layers.emplace_back(pSourceLayer, pLayer);
    }
    ILogicLayer* pLogic = pLayer->GetLogicLayerCount() > 0 ? pLayer->GetLogicLayer(0) : pLayer->AddLogicLayer();
    auto* pClone = static_cast<IPad*>(pPad->Clone());
    if (pLogic == nullptr || pClone == nullptr) {
      // The clone has not been handed to a layer yet, so it has to be released here.
      if (pClone != nullptr) pClone->Release();
      bDone = FALSE;
      break;
    }
    pLogic->AddFeature(pClone);
    // A D-code has meaning only within its layer's manager, so the definition must travel with the
    // pad; without it the clone's code would not describe the same shape on the new layer.
    if (pSourceLayer != nullptr) pLayer->GetDCodeManager()->CopyFrom(pSourceLayer->GetDCodeManager(), pPad->GetDCode(), TRUE, 0);
    POINT pt;
    pClone->GetCenter(&pt);
    pClone->SetCenter(POINT{pt.x + offset.x, pt.y + offset.y});
    const int nPin = m_pTemplate->AddPin(pClone, nValue, pLayer);
    CString sName;
    if (nPin >= 0) m_pTemplate->SetPinName(nPin, *pSource->GetPinName(&sName, i));
  }
  CGraphicEdit edit;
  const POINT ptOrigin = {0, 0};
  for (auto& pair : layers) {
    // Mirroring comes before turning, both about the origin, where the shift has already put the
    // part's centre. CreateFromPart treats the outline in the same order; if the two differed,
    // pins and outline would no longer line up.
    if (bDone && bTransformLayers && pSource->IsOnBottom()) edit.MirrorLayer(pair.second, true, false, &ptOrigin);
    if (bDone && bTransformLayers && pSource->GetAngle() != 0) {
      edit.RotateLayer(pair.second, static_cast<float>(-pSource->GetAngle()), &ptOrigin);
    }
    // Gives up this function's own reference on each new layer, after a failure as well, when the
    // edits are skipped.
    pair.second->Release();
  }
  return bDone;
}

BOOL CPackage::CreateFromPart(IPart* pPart) {
  Drop();
  POINT ptCentre;
  pPart->GetCenter(&ptCentre);
  // With a centre of (5000, 3000) the offset is (-5000, -3000), so a pad at (5200, 3000) lands at
  // (200, 0).
  const POINT offset = {-ptCentre.x, -ptCentre.y};
  CopyPins(pPart, offset, true);
  ISurface* pOutline = pPart->UpdateOutline();
  if (pOutline != nullptr) {
    // The edits below work on a clone, so the placed part keeps its own outline unchanged.
    m_pOutline = static_cast<ISurface*>(pOutline->Clone());
    if (m_pOutline != nullptr) {
      const POINT ptOrigin = {0, 0};
      CGraphicEdit edit;
      edit.MoveSurface(m_pOutline, &offset);
      if (pPart->IsOnBottom()) edit.MirrorSurface(m_pOutline, true, false, &ptOrigin);
      if (pPart->GetAngle() != 0) edit.RotateSurface(m_pOutline, static_cast<float>(-pPart->GetAngle()), &ptOrigin);
    }
  }
  return TRUE;
}

int CPackage::GetPinCount() { return m_pTemplate == nullptr ? 0 : m_pTemplate->GetPinCount(); }

IFeature* CPackage::GetPin(int nPin, int* pValue) {
  return m_pTemplate == nullptr ? nullptr : m_pTemplate->GetPin(nPin, pValue);
}

CString* CPackage::GetPinName(CString* pName, int nPin) {
  if (m_pTemplate == nullptr) {
    pName->Empty();
    return pName;
  }
  return m_pTemplate->GetPinName(pName, nPin);
}

IPhysicLayer* CPackage::GetPinLayer(int nPin) {
  return m_pTemplate == nullptr ? nullptr : m_pTemplate->GetPinLayer(nPin);
}

RECT* CPackage::CalcRect(RECT* pRect) {
  // With neither pins nor an outline, this start value is what the caller gets back.
  RECT rc = BOARD_EMPTY_EXTENT;
  for (int i = 0; i < GetPinCount(); ++i) {
    IPhysicLayer* pLayer = GetPinLayer(i);
    RECT rcPin;
    static_cast<IPad*>(GetPin(i, nullptr))->GetRectByDCode(&rcPin, pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr);
    Unite(rc, rcPin);
  }
  if (m_pOutline != nullptr) {
    RECT rcOutline;
    Unite(rc, *m_pOutline->GetRectByDCode(&rcOutline, nullptr));
    // The inflation is done on a temporary clone, so m_pOutline keeps its true size. The plain
    // outline has been merged already, so a negative inflation cannot make the result smaller.
    ISurface* pMilled = m_nMillInflate != 0 ? static_cast<ISurface*>(m_pOutline->Clone()) : nullptr;
    if (pMilled != nullptr) {
      pMilled->Inflate(m_nMillInflate);
      Unite(rc, *pMilled->GetRectByDCode(&rcOutline, nullptr));
      pMilled->Release();
    }
  }
  *pRect = rc;
  return pRect;
}

void CPackage::CopyFrom(IPackage* pSource) {
  auto* pPackage = dynamic_cast<CPackage*>(pSource);
  // A null source or another implementation of IPackage leaves this package as it is. The test for
  // itself must come before Drop, which would otherwise destroy the source.
  if (pPackage == nullptr || pPackage == this) return;
  Drop();
  m_sName = pPackage->m_sName;
  if (pPackage->m_pOutline != nullptr) m_pOutline = static_cast<ISurface*>(pPackage->m_pOutline->Clone());
  // The source template is already centred and turned back, hence the zero offset and no layer
  // transform. CopyPins makes a fresh part with pins alone, so kind and height are set separately.
  if (pPackage->m_pTemplate != nullptr && CopyPins(pPackage->m_pTemplate, POINT{0, 0}, false)) {
    m_pTemplate->SetKind(pPackage->m_pTemplate->GetKind());
    m_pTemplate->SetHeight(pPackage->m_pTemplate->GetHeight());
  }
  m_nMillInflate = pPackage->m_nMillInflate;
  m_ptOrigin = pPackage->m_ptOrigin;
}

// The kind is kept in the template, so without one the value is ignored and GetKind gives 0.
// Height works the same way.
void CPackage::SetKind(int nKind) {
  if (m_pTemplate != nullptr) m_pTemplate->SetKind(nKind);
}

int CPackage::GetKind() { return m_pTemplate == nullptr ? 0 : m_pTemplate->GetKind(); }

void CPackage::SetHeight(int nHeight) {
  if (m_pTemplate != nullptr) m_pTemplate->SetHeight(nHeight);
}

int CPackage::GetHeight() { return m_pTemplate == nullptr ? 0 : m_pTemplate->GetHeight(); }

// Pairs the pins of both packages in value order and asks for equal values, with centres and pad
// definitions alike within kTolerance. Names, outline, kind and height play no part, and two
// packages without pins count as the same.
BOOL CPackage::IsSamePackage(IPackage* pOther) {
  if (pOther == nullptr || GetPinCount() != pOther->GetPinCount()) return FALSE;
  const std::vector<SortedPin> mine = SortedPins(this);
  const std::vector<SortedPin> theirs = SortedPins(pOther);
  for (size_t n = 0; n < mine.size(); ++n) {
    const SortedPin& a = mine[n];
    const SortedPin& b = theirs[n];
    if (a.nValue != b.nValue) return FALSE;
    POINT pa;
    POINT pb;
    a.pPad->GetCenter(&pa);
    b.pPad->GetCenter(&pb);
    // The limit is inclusive and holds for each axis by itself: a difference of 100 in both x and
    // y still matches, 101 in either does not.
    if (std::abs(pa.x - pb.x) > kTolerance || std::abs(pa.y - pb.y) > kTolerance) return FALSE;
    if (a.pLayer == nullptr || b.pLayer == nullptr) return FALSE;
    if (!a.pLayer->GetDCodeManager()->IsSameDCodeAs(a.pPad->GetDCode(), b.pLayer->GetDCodeManager(), b.pPad->GetDCode(), kTolerance)) {
      return FALSE;
    }
  }
  return TRUE;
}

POINT* CPackage::GetOrigin(POINT* pPt) {
  *pPt = m_ptOrigin;
  return pPt;
}

// The distinct pin layers go into the archive ahead of the template, because reading the template
// needs the finished layer list. When loading, m_pTemplate must be null on entry, which Serialize
// ensures through Drop.
BOOL CPackage::SerializeTemplate(CArchive& ar) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<ILayerList> layers(pFactory->CreateLayerList());
  if (!layers) return FALSE;
  ILayerList* pLayers = layers.Get();
  BOOL bDone = FALSE;
  if (ar.IsStoring()) {
    ar << m_pTemplate->GetVersion();
    for (int i = 0; i < m_pTemplate->GetPinCount(); ++i) {
      IPhysicLayer* pLayer = m_pTemplate->GetPinLayer(i);
      // Several pins can lie on one layer, so a layer already listed is passed over and stored
      // once.
      if (pLayer == nullptr || pLayers->IndexOf(pLayer) != -1) continue;
      pLayer->AddRef();
      pLayers->AddLayer(pLayer);
    }
    bDone = pLayers->Serialize(ar, nullptr) && m_pTemplate->Serialize(ar, pLayers, nullptr, static_cast<UINT>(-1));
  } else {
    int nVersion = 0;
    ar >> nVersion;
    m_pTemplate = pFactory->CreatePart();
    // The order of the tests matters: the part must exist before its version can be asked, and a
    // template version above the current one is refused before its data is read.
    bDone = m_pTemplate != nullptr && nVersion >= 0 && nVersion <= m_pTemplate->GetVersion() &&
            pLayers->Serialize(ar, nullptr) && m_pTemplate->Serialize(ar, pLayers, nullptr, static_cast<UINT>(nVersion));
  }
  return bDone;
}

BOOL CPackage::SerializeOutline(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_pOutline->GetVersion();
    return m_pOutline->Serialize(ar, -1);
  }
  int nVersion = 0;
  ar >> nVersion;
  m_pOutline = GetICreateGraphicObj()->CreateSurface();
  if (m_pOutline == nullptr || nVersion < 0 || nVersion > m_pOutline->GetVersion()) return FALSE;
  return m_pOutline->Serialize(ar, nVersion);
}

BOOL CPackage::Serialize(CArchive& ar) {
  UINT nVersion = kVersion;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    ar << static_cast<int>(m_pTemplate != nullptr ? 1 : 0);
    if (m_pTemplate != nullptr && !SerializeTemplate(ar)) return FALSE;
    ar << m_sName << static_cast<int>(m_pOutline != nullptr ? 1 : 0);
    if (m_pOutline != nullptr && !SerializeOutline(ar)) return FALSE;
    ar << m_nMillInflate << m_ptOrigin.x << m_ptOrigin.y;
    return TRUE;
  }
  Drop();
  int nTemplate = 0;
  ar >> nTemplate;
  if (nTemplate != 0 && !SerializeTemplate(ar)) return FALSE;
  int nOutline = 0;
  ar >> m_sName >> nOutline;
  if (nOutline != 0 && !SerializeOutline(ar)) return FALSE;
  // Defaults are set first because older records end early: version 0 stops after the outline, and
  // version 1 adds the inflation but leaves the origin at BOARD_UNSET.
  m_nMillInflate = 0;
  m_ptOrigin = {BOARD_UNSET, BOARD_UNSET};
  if (nVersion >= 1) ar >> m_nMillInflate;
  if (nVersion >= 2) ar >> m_ptOrigin.x >> m_ptOrigin.y;
  return TRUE;
}

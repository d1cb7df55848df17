// CTestLayer: the test layer kind with its test objects, aperture table and record.
#include "model/layers/TestLayer.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <boardkeep/ITestProbe.h>
#include <common/BoardUnits.h>
#include <corekit/ICorekit.h>

#include <algorithm>
#include <new>

#include "model/ict/TestPad.h"
#include "model/ict/TestPart.h"
#include "model/ict/TestProbe.h"
#include "model/StoreHold.h"

namespace {

// The union of no rectangle.
constexpr RECT kUnset = BOARD_EMPTY_EXTENT;
// The smallest stored test pad, test part and test probe of any version read: a pad's fixed
// fields and its name's length byte; a part's name byte, angle, rectangle and foot count; a
// version 0 probe without hole layer, related part or marks.
constexpr UINT kMinPadBytes = 49;
constexpr UINT kMinPartBytes = 25;
constexpr UINT kMinProbeBytes = 43;

// Drops the list's reference to each object, then empties the list so that no released pointer
// stays reachable through it.
template <class T>
void ReleaseAll(std::vector<T*>& objects) {
  for (T* pObject : objects) pObject->Release();
  objects.clear();
}

// Objects marked deleted stay listed until a purge, so they are passed over here even if still
// selected.
template <class T>
bool AnySelected(const std::vector<T*>& objects) {
  return std::any_of(objects.begin(), objects.end(), [](T* p) { return !p->IsDeleted() && p->IsSelected(); });
}

// A clone that is null or not of the list's type is left out, so the target can end up with fewer
// objects than the source has live ones. The reference from Clone becomes the list's own.
template <class T>
void AppendClones(std::vector<T*>& objects, const std::vector<T*>& source) {
  for (T* pObject : source) {
    if (pObject->IsDeleted()) continue;
    if (auto* pClone = dynamic_cast<T*>(pObject->Clone())) objects.push_back(pClone);
  }
}

// The index must be valid, as nothing checks it here. Later objects move down by one: after
// removing 1 from a list of four, the former 2 and 3 answer to 1 and 2.
template <class T>
void RemoveAt(std::vector<T*>& objects, int i) {
  objects[static_cast<size_t>(i)]->Release();
  objects.erase(objects.begin() + i);
}

void Unite(RECT& rcUnion, const RECT& rc) {
  rcUnion.left = std::min(rcUnion.left, rc.left);
  rcUnion.top = std::min(rcUnion.top, rc.top);
  rcUnion.right = std::max(rcUnion.right, rc.right);
  rcUnion.bottom = std::max(rcUnion.bottom, rc.bottom);
}

// Reads a list's count and, when it is not 0, its record version, checked against the current.
BOOL ReadListHead(CArchive& ar, UINT nMinBytes, int nCurrent, int* pCount, int* pVersion) {
  ar >> *pCount;
  // Store writes no version for an empty list, so reading one here would swallow whatever follows
  // the count.
  if (*pCount == 0) return TRUE;
  // Refuses a damaged count before any object is made: 1000 pads need at least 49000 bytes. The
  // sign is tested first because the cast would turn a negative count into a huge one.
  if (*pCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(*pCount), nMinBytes)) return FALSE;
  ar >> *pVersion;
  return *pVersion >= 0 && *pVersion <= nCurrent;
}

}  // namespace

CTestLayer::~CTestLayer() {
  RemoveAllTestObjects();
  if (m_pApertures != nullptr) m_pApertures->Release();
  if (m_pNames != nullptr) m_pNames->Release();
}

// Store and Load return FALSE without this table, so Init has to succeed before the layer is
// serialized.
BOOL CTestLayer::Init() {
  m_pApertures = CreateIDCodeManager();
  return m_pApertures != nullptr;
}

CString* CTestLayer::GetTypeName(CString* pName) {
  *pName = "TestLayer";
  return pName;
}

DWORD CTestLayer::UpdateHasSelection() {
  // A foot is picked on its own, so a selected foot of a live part counts as well.
  auto anyFoot = [this] {
    return std::any_of(m_parts.begin(), m_parts.end(), [](ITestPart* pPart) {
      if (pPart->IsDeleted()) return false;
      for (int i = 0; i < pPart->GetFootCount(); i++) {
        ITestFoot* pFoot = pPart->GetFoot(i);
        if (!pFoot->IsDeleted() && pFoot->IsSelected()) return true;
      }
      return false;
    });
  };
  return SetHasSelection(AnySelected(m_pads) || AnySelected(m_parts) || AnySelected(m_probes) ||
                         anyFoot());
}

BOOL CTestLayer::GetRect(RECT* pRect, BOOL, NET_FILTER pFilter, BOOL, BOOL) {
  // With a net filter the answer is FALSE and pRect stays untouched.
  if (pFilter != nullptr) return FALSE;
  RECT rcUnion = kUnset;
  RECT rc;
  for (ITestPad* pPad : m_pads) {
    if (!pPad->IsDeleted()) Unite(rcUnion, *pPad->GetRectByDCode(&rc, m_pApertures));
  }
  for (ITestPart* pPart : m_parts) {
    if (!pPart->IsDeleted()) Unite(rcUnion, *pPart->GetRect(&rc, this));
  }
  for (ITestProbe* pProbe : m_probes) {
    if (!pProbe->IsDeleted()) Unite(rcUnion, *pProbe->GetRect(&rc, this));
  }
  *pRect = rcUnion;
  // A union still equal to kUnset means that no live object widened it; pRect then holds kUnset,
  // so callers must look at the result first.
  return !::EqualRect(&rcUnion, &kUnset);
}

void CTestLayer::PurgeDeleted() {
  storehold::PurgeDeleted(m_pads);
  storehold::PurgeDeleted(m_parts);
  storehold::PurgeDeleted(m_probes);
}

int CTestLayer::CopyFrom(ILayer* pSource) {
  auto* pTest = dynamic_cast<CTestLayer*>(pSource);
  // The self check matters: clearing this layer below would otherwise empty the source before it
  // is cloned.
  if (pTest == nullptr || pTest == this) return FALSE;
  CopyCommonFrom(pTest);
  RemoveAllTestObjects();
  AppendClones(m_pads, pTest->m_pads);
  // The cloned pads are measured through this layer's table, so the source's apertures have to
  // come along.
  if (m_pApertures != nullptr && pTest->m_pApertures != nullptr) m_pApertures->CopyFrom(pTest->m_pApertures, -1, FALSE, 0);
  AppendClones(m_parts, pTest->m_parts);
  AppendClones(m_probes, pTest->m_probes);
  return TRUE;
}

// The list keeps the creation reference and the caller gets a borrowed pointer, valid while the
// pad stays listed. On failure nothing is listed and null is returned.
ITestPad* CTestLayer::CreateTestPad() {
  ITestPad* pPad = GetICreateGraphicObj()->CreateTestPad();
  if (pPad != nullptr) m_pads.push_back(pPad);
  return pPad;
}

// Takes a reference of its own on the map, held until the next call or the destructor; null
// unlinks the map.
void CTestLayer::SetLinkedObject(INetName* pNames) {
  if (m_pNames != nullptr) m_pNames->Release();
  m_pNames = pNames;
  if (m_pNames != nullptr) m_pNames->AddRef();
}

void CTestLayer::RemoveAllTestObjects() {
  ReleaseAll(m_pads);
  ReleaseAll(m_parts);
  ReleaseAll(m_probes);
}

// Takes over the caller's reference: a pad or part is listed without an AddRef, and another kind
// of object is released at once. The caller must not release the object afterwards.
void CTestLayer::AddTestObject(IFeature* pObject) {
  if (pObject == nullptr) return;
  if (pObject->GetTypeCode() == OBJ_TESTPART) {
    m_parts.push_back(static_cast<ITestPart*>(pObject));
    return;
  }
  if (auto* pPad = dynamic_cast<ITestPad*>(pObject)) {
    m_pads.push_back(pPad);
    return;
  }
  // Only pads and parts belong in these lists; anything else is dropped, not kept half-typed.
  pObject->Release();
}

ITestPart* CTestLayer::CreateTestPart() {
  auto* pPart = new (std::nothrow) CTestPart;
  if (pPart != nullptr) m_parts.push_back(pPart);
  return pPart;
}

void CTestLayer::RemoveTestPart(int i) { RemoveAt(m_parts, i); }

ITestProbe* CTestLayer::CreateTestProbe() {
  auto* pProbe = new (std::nothrow) CTestProbe;
  if (pProbe != nullptr) m_probes.push_back(pProbe);
  return pProbe;
}

void CTestLayer::RemoveTestProbe(int i) { RemoveAt(m_probes, i); }

BOOL CTestLayer::Serialize(CArchive& ar, ILayer**, IValueRecord*) {
  return ar.IsStoring() ? Store(ar) : Load(ar);
}

// Load reads back in this exact order: two version stamps, common layer data, apertures, then
// pads, parts and probes, so a change here needs its twin there.
BOOL CTestLayer::Store(CArchive& ar) {
  storehold::CScope write;
  // Has to come before the first count, since the counts are the list sizes and must match the
  // records that follow.
  PurgeDeleted();
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  UINT nPadPart = PAD_PART_VERSION;
  ICorekit::Serialize_Version(ar, PAD_PART_VERSION, nPadPart);
  if (!SerializeCommon(ar) || m_pApertures == nullptr || !m_pApertures->Serialize(ar)) return FALSE;
  ar << GetTestPadCount();
  // One version, taken from the first pad, covers the whole list; LoadPads hands it to each pad it
  // reads.
  if (!m_pads.empty()) ar << m_pads.front()->GetVersion();
  for (ITestPad* pPad : m_pads) pPad->Serialize(ar, -1);
  ar << GetTestPartCount();
  if (!m_parts.empty()) ar << m_parts.front()->GetVersion();
  for (ITestPart* pPart : m_parts) pPart->Serialize(ar, static_cast<UINT>(-1));
  ar << GetTestProbeCount();
  if (!m_probes.empty()) ar << m_probes.front()->GetVersion();
  for (ITestProbe* pProbe : m_probes) {
    if (!pProbe->Serialize(ar, static_cast<UINT>(-1))) return FALSE;
  }
  return TRUE;
}

BOOL CTestLayer::Load(CArchive& ar) {
  // The old objects go before the first check, so a failed load doesn't bring them back.
  RemoveAllTestObjects();
  UINT nVersion = 0;
  UINT nPadPart = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  if (!ICorekit::Serialize_Version(ar, PAD_PART_VERSION, nPadPart)) return FALSE;
  if (!SerializeCommon(ar) || m_pApertures == nullptr || !m_pApertures->Serialize(ar)) return FALSE;
  if (!LoadPads(ar) || !LoadParts(ar)) return FALSE;
  // Version 0 records end after the parts; asking them for probes would read past the layer's
  // data.
  return nVersion >= 1 ? LoadProbes(ar) : TRUE;
}

BOOL CTestLayer::LoadPads(CArchive& ar) {
  int nCount = 0;
  int nVersion = 0;
  if (!ReadListHead(ar, kMinPadBytes, CTestPad::VERSION, &nCount, &nVersion)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    ITestPad* pPad = CreateTestPad();
    // The pad is already listed when it is read, so the layer still owns and releases it if the
    // read fails.
    if (pPad == nullptr || !pPad->Serialize(ar, nVersion)) return FALSE;
  }
  return TRUE;
}

BOOL CTestLayer::LoadParts(CArchive& ar) {
  int nCount = 0;
  int nVersion = 0;
  if (!ReadListHead(ar, kMinPartBytes, CTestPart::VERSION, &nCount, &nVersion)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    ITestPart* pPart = CreateTestPart();
    if (pPart == nullptr || !pPart->Serialize(ar, static_cast<UINT>(nVersion))) return FALSE;
  }
  return TRUE;
}

BOOL CTestLayer::LoadProbes(CArchive& ar) {
  int nCount = 0;
  int nVersion = 0;
  if (!ReadListHead(ar, kMinProbeBytes, CTestProbe::VERSION, &nCount, &nVersion)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    // CreateTestProbe lists the probe, so leaving early on a failed read loses no reference.
    ITestProbe* pProbe = CreateTestProbe();
    if (pProbe == nullptr || !pProbe->Serialize(ar, static_cast<UINT>(nVersion))) return FALSE;
  }
  return TRUE;
}

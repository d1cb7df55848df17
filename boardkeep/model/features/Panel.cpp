// CPanel: the step-and-repeat entry with its placed copies, record and rows.
#include "model/features/Panel.h"

#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>

#include "res/BoardkeepStrings.h"
#include "model/PropRow.h"

namespace {

// Panel entries may place panel layers that hold entries again; a damaged file must not nest
// them deep enough to exhaust the stack.
constexpr int kMaxLoadNesting = 16;
// Thread-local, so loads running side by side on different threads do not add up to one depth.
thread_local int t_nLoadNesting = 0;

// Counts one level of nested entry loads for its lifetime.
class CNestingGuard {
public:
  CNestingGuard() { ++t_nLoadNesting; }
  ~CNestingGuard() { --t_nLoadNesting; }
  // A copy would count down twice for one count up, so copying is ruled out.
  CNestingGuard(const CNestingGuard&) = delete;
  CNestingGuard& operator=(const CNestingGuard&) = delete;
  // The guard has already counted its own level when this is asked: levels 1 to 16 load, the 17th
  // is refused.
  bool TooDeep() const { return t_nLoadNesting > kMaxLoadNesting; }
};

// Rows whose key is their caption in the current language.
void CaptionKey(PROP_ROW* pRow) { pRow->sKey = pRow->sCaption; }

}  // namespace

// The placed outline is made once and refilled by PlaceOutline for the life of the entry. It may
// be null when the factory fails, which IsMade reports.
CPanel::CPanel() { m_pPlacedOutline = GetICreateGraphicObj()->CreateSurface(); }

// ReleaseAll leaves m_pPlacedOutline alone because Create, CopyFrom and Load go on using it, so it
// is released separately here.
CPanel::~CPanel() {
  ReleaseAll();
  if (m_pPlacedOutline != nullptr) m_pPlacedOutline->Release();
}

void CPanel::GetPropGroupInfo(int nGroup, PROP_GROUP* pGroup) {
  if (nGroup == 0) FillPropGroup(pGroup, IDS_NORMAL, 5);
}

void CPanel::GetPropRow(int nGroup, int nRow, PROP_ROW* pRow) {
  if (nGroup != 0) return;
  switch (nRow) {
    case 0:
      // The question mark is for display; m_sName itself stays empty.
      FillTextRow(pRow, IDS_NAME, "", 0, m_sName.IsEmpty() ? CString("?") : m_sName);
      CaptionKey(pRow);
      break;
    case 1:
      FillIntRow(pRow, IDS_X, "", PROP_FLAG_X, m_ptPosition.x);
      CaptionKey(pRow);
      break;
    case 2:
      FillIntRow(pRow, IDS_Y, "", PROP_FLAG_Y, m_ptPosition.y);
      CaptionKey(pRow);
      break;
    case 3: FillIntRow(pRow, IDS_ANGLE, "Angle", 0, m_nAngle); break;
    case 4: {
      FillPropRow(pRow, IDS_INCLUDE, "", PROP_KIND_LIST, PROP_FLAG_READONLY);
      CaptionKey(pRow);
      // The names come from the unplaced layers, so listing them does not set off a pending
      // rebuild. Numbers count from 1: a first layer named "top" gives "[1]top".
      for (size_t i = 0; i < m_layers.size(); ++i) {
        CString sLayer;
        m_layers[i]->GetName(&sLayer);
        CString sOption;
        sOption.Format("[%d]%s", static_cast<int>(i) + 1, static_cast<const char*>(sLayer));
        pRow->asOptions.Add(sOption);
      }
      pRow->sValue = pRow->asOptions.GetSize() > 0 ? pRow->asOptions[0] : CString();
      break;
    }
    default: break;
  }
}

BOOL CPanel::SetPropValue(int nGroup, int nRow, const PROP_ROW& value) {
  if (nGroup != 0) return FALSE;
  // The name has no bearing on geometry, so this branch neither places the outline again nor marks
  // the layers for rebuilding.
  if (nRow == 0 && value.nKind == PROP_KIND_TEXT) {
    SetName(value.sValue);
    return TRUE;
  }
  if (value.nKind != PROP_KIND_INT) return FALSE;
  switch (nRow) {
    // Each coordinate row keeps the other coordinate and goes through SetPosition, which also
    // brings the placed copies up to date.
    case 1: SetPosition(POINT{value.nValue, m_ptPosition.y}); return TRUE;
    case 2: SetPosition(POINT{m_ptPosition.x, value.nValue}); return TRUE;
    case 3: SetAngle(value.nValue); return TRUE;
    default: return FALSE;
  }
}

CString* CPanel::GetTypeName(CString* pName) {
  *pName = "Panel";
  return pName;
}

RECT* CPanel::GetRect(RECT* pRect, ILayer*) {
  // The test is on m_pOutline because ReleaseAll does not empty the placed surface, which could
  // otherwise answer with the rectangle of an earlier outline.
  if (m_pOutline == nullptr) return pRect;
  if (auto* pSurface = dynamic_cast<ISurface*>(m_pPlacedOutline)) pSurface->GetRectByDCode(pRect, nullptr);
  return pRect;
}

BOOL CPanel::IsInRect(const RECT* pArea, BOOL bWhole) {
  return m_pOutline != nullptr && m_pPlacedOutline->IsInRect(pArea, bWhole);
}

BOOL CPanel::IsInPolygon(const POINT* pPolygon, int nCount, BOOL bWhole) {
  return m_pOutline != nullptr && m_pPlacedOutline->IsInPolygon(pPolygon, nCount, bWhole);
}

void CPanel::CopyFrom(IFeature* pSource) {
  auto* pPanel = dynamic_cast<CPanel*>(pSource);
  // Copying from itself has to stop here, since ReleaseAll below would release the layers about to
  // be copied.
  if (pPanel == nullptr || pPanel == this) return;
  CopyHeaderFrom(pPanel);
  ReleaseAll();
  m_sName = pPanel->m_sName;
  m_ptPosition = pPanel->m_ptPosition;
  m_nAngle = pPanel->m_nAngle;
  if (pPanel->m_pOutline != nullptr) m_pOutline = pPanel->m_pOutline->Clone();
  for (ILayer* pLayer : pPanel->m_layers) {
    ILayer* pCopy = GetICreateGraphicObj()->CreateLayer(pLayer->GetLayerKind());
    // A layer that cannot be made is left out, so the copy may hold fewer layers than the source.
    if (pCopy == nullptr) continue;
    pCopy->CopyFrom(pLayer);
    m_layers.push_back(pCopy);
  }
  // Name, offset, angle and sources must be in place by now, as both calls derive the placed
  // copies from them.
  PlaceOutline();
  RebuildPlacedLayers();
}

IFeature* CPanel::Clone() {
  IPanel* pClone = GetICreateGraphicObj()->CreatePanel();
  if (pClone != nullptr) pClone->CopyFrom(this);
  return pClone;
}

void CPanel::ReleaseAll() {
  if (m_pOutline != nullptr) m_pOutline->Release();
  m_pOutline = nullptr;
  for (ILayer* pLayer : m_layers) pLayer->Release();
  m_layers.clear();
  // Entries may be null where PlaceLayer failed; they are kept so that m_placed has the same
  // indices as m_layers.
  for (ILayer* pLayer : m_placed) {
    if (pLayer != nullptr) pLayer->Release();
  }
  m_placed.clear();
  m_bRebuild = false;
}

// The outline is stored without adding a reference and later released by ReleaseAll, so the caller
// hands over its own. A null outline is allowed; pPosition must not be null.
void CPanel::Create(const CString& sName, const POINT* pPosition, int nAngle, IFeature* pOutline) {
  ReleaseAll();
  m_sName = sName;
  m_ptPosition = *pPosition;
  m_nAngle = nAngle;
  m_pOutline = pOutline;
  PlaceOutline();
}

// Takes over the caller's reference in the same way. The copy is appended even when it is null,
// which keeps both lists the same length.
void CPanel::AddLayer(ILayer* pLayer) {
  m_layers.push_back(pLayer);
  m_placed.push_back(PlaceLayer(pLayer));
}

CString* CPanel::GetName(CString* pName) {
  *pName = m_sName;
  return pName;
}

void CPanel::SetAngle(int nDegrees) {
  m_nAngle = nDegrees;
  // The outline is placed at once because GetOutline, GetRect and the hit tests read it directly.
  // The layers wait for GetLayer, so several changes in a row cost one rebuild.
  PlaceOutline();
  m_bRebuild = true;
}

void CPanel::SetPosition(const POINT& pt) {
  m_ptPosition = pt;
  PlaceOutline();
  m_bRebuild = true;
}

POINT* CPanel::GetPosition(POINT* pPt) {
  *pPt = m_ptPosition;
  return pPt;
}

// i must lie between 0 and GetLayerCount() - 1, and the answer may be null. A rebuild releases the
// earlier placed layers, so do not keep a pointer across a change of angle or position without a
// reference of its own.
ILayer* CPanel::GetLayer(int i) {
  if (m_bRebuild) RebuildPlacedLayers();
  return m_placed[static_cast<size_t>(i)];
}

void CPanel::PlaceOutline() {
  if (m_pOutline == nullptr || m_pPlacedOutline == nullptr) return;
  // Starting again from the unplaced outline keeps changes from adding up: angle 30 followed by 40
  // ends at 40, not 70.
  m_pPlacedOutline->CopyFrom(m_pOutline);
  const CQvRef<IGraphicEdit> edit(GetICreateGraphicObj()->CreateGraphicEdit());
  if (!edit) return;
  const POINT ptOrigin = {0, 0};
  // Turning must come before moving. With angle 180 and offset (100, 50), the point (10, 0) turns
  // to (-10, 0) and lands at (90, 50); moved first, it would end at (-110, -50).
  if (m_nAngle != 0) edit->RotateSurface(m_pPlacedOutline, static_cast<float>(m_nAngle), &ptOrigin);
  if (m_ptPosition.x != 0 || m_ptPosition.y != 0) edit->MoveSurface(m_pPlacedOutline, &m_ptPosition);
}

ILayer* CPanel::PlaceLayer(ILayer* pLayer) {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<ILayer> placed(pFactory->CreateLayer(pLayer->GetLayerKind()));
  // The holder owns the copy until Detach passes its reference to the caller. Without an editor
  // the copy is returned unturned and unmoved.
  if (!placed) return nullptr;
  placed->CopyFrom(pLayer);
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  if (!edit) return placed.Detach();
  const POINT ptOrigin = {0, 0};
  if (m_nAngle != 0) edit->RotateLayer(placed.Get(), static_cast<float>(m_nAngle), &ptOrigin);
  if (m_ptPosition.x != 0 || m_ptPosition.y != 0) edit->MoveLayer(placed.Get(), &m_ptPosition);
  return placed.Detach();
}

void CPanel::RebuildPlacedLayers() {
  for (ILayer* pLayer : m_placed) {
    if (pLayer != nullptr) pLayer->Release();
  }
  m_placed.clear();
  for (ILayer* pLayer : m_layers) m_placed.push_back(PlaceLayer(pLayer));
  m_bRebuild = false;
}

BOOL CPanel::Serialize(CArchive& ar, int) {
  if (!ar.IsStoring()) return Load(ar);
  // Only source geometry is stored; Load derives the placed copies again from offset and angle.
  ar << m_sName << m_ptPosition << m_nAngle;
  // An outline that is no ISurface is written as absent, with a 0 byte, because Load can read back
  // nothing but a surface.
  auto* pOutline = dynamic_cast<ISurface*>(m_pOutline);
  ar << static_cast<BYTE>(pOutline != nullptr ? 1 : 0);
  if (pOutline != nullptr) {
    ar << pOutline->GetVersion();
    pOutline->Serialize(ar, -1);
  }
  ar << GetLayerCount();
  for (ILayer* pLayer : m_layers) {
    ar << pLayer->GetLayerKind();
    if (!pLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
  }
  return TRUE;
}

BOOL CPanel::Load(CArchive& ar) {
  ReleaseAll();
  // The guard lives until Load returns, so it spans the layer reads below, through which nested
  // entries come back here.
  const CNestingGuard nesting;
  if (nesting.TooDeep()) return FALSE;
  ar >> m_sName >> m_ptPosition >> m_nAngle;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  BYTE byOutline = 0;
  ar >> byOutline;
  if (byOutline != 0) {
    int nVersion = 0;
    ar >> nVersion;
    ISurface* pSurface = pFactory->CreateSurface();
    if (pSurface == nullptr) return FALSE;
    // Ownership is taken before reading, so a failed read leaves the surface to the next
    // ReleaseAll. The layers below are handled the same way.
    m_pOutline = pSurface;
    if (nVersion < 0 || nVersion > pSurface->GetVersion() || !pSurface->Serialize(ar, nVersion)) return FALSE;
  }
  int nCount = 0;
  ar >> nCount;
  // A layer takes at least its kind and version word.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 8)) return FALSE;
  for (int i = 0; i < nCount; ++i) {
    int nKind = 0;
    ar >> nKind;
    ILayer* pLayer = pFactory->CreateLayer(nKind);
    if (pLayer == nullptr) return FALSE;
    m_layers.push_back(pLayer);
    // The holder releases a replacement that a failed or broken-off read leaves behind.
    CQvRef<ILayer> replacement;
    if (!pLayer->Serialize(ar, replacement.Receive(), nullptr)) return FALSE;
    if (replacement) {
      // The replacement takes the slot before the old layer is released, so m_layers does not hold
      // a released pointer in between.
      m_layers.back() = replacement.Detach();
      pLayer->Release();
    }
  }
  PlaceOutline();
  RebuildPlacedLayers();
  return TRUE;
}

// CFixtureSetting: one side of the test fixture.
#include "model/settings/FixtureSetting.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <corekit/ICorekit.h>

#include <utility>

#include "model/settings/SettingFile.h"

namespace {

// A stored item takes at least its two text lengths and its presence byte.
constexpr UINT kMinItemBytes = 3;

}  // namespace

CFixtureSetting::~CFixtureSetting() { RemoveAll(); }

// The layer references are given back by hand before the items are destroyed; the name stays as it
// was.
void CFixtureSetting::RemoveAll() {
  for (auto& pItem : m_items) {
    if (pItem->pLayer != nullptr) pItem->pLayer->Release();
  }
  m_items.clear();
  m_nCurrent = 0;
  m_ptOrigin = POINT{0, 0};
}

BOOL CFixtureSetting::Serialize(CArchive& ar) {
  if (ar.IsStoring()) return Store(ar);
  // Read into a scratch setting so that a damaged record leaves this one as it was.
  CFixtureSetting scratch;
  if (!scratch.LoadRecord(ar)) return FALSE;
  // The old items go into scratch and are released by its destructor.
  SwapWith(scratch);
  return TRUE;
}

BOOL CFixtureSetting::Store(CArchive& ar) {
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  ar << m_sName << m_nCurrent << GetItemCount();
  for (auto& pItem : m_items) {
    ar << pItem->sText1 << pItem->sText2 << static_cast<BYTE>(pItem->pLayer != nullptr ? 1 : 0);
    // A presence byte of 0 ends the item: no third text and no layer follow, and LoadRecord stops
    // at the same point.
    if (pItem->pLayer == nullptr) continue;
    ar << pItem->sText3;
    if (!pItem->pLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
  }
  ar << m_ptOrigin;
  return TRUE;
}

// Older records lack later fields: the third text starts at version 1, the current item at 2 and
// the origin at 3. A missing current item or origin keeps the scratch setting's default, 0 or (0,
// 0).
BOOL CFixtureSetting::LoadRecord(CArchive& ar) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  ar >> m_sName;
  if (nVersion >= 2) ar >> m_nCurrent;
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kMinItemBytes)) return FALSE;
  CLoadStep step(ar, "fixture item");
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    auto* pItem = new FIXTURE_ITEM;
    // Listed before it is filled, so a failed read leaves the item and its layer to be freed by
    // the scratch setting's destructor.
    AddItem(pItem);
    BYTE byLayer = 0;
    ar >> pItem->sText1 >> pItem->sText2 >> byLayer;
    if (byLayer == 0) continue;
    if (nVersion >= 1) ar >> pItem->sText3;
    pItem->pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    if (pItem->pLayer == nullptr || !pItem->pLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
  }
  step.Done();
  if (nVersion >= 3) ar >> m_ptOrigin;
  return TRUE;
}

namespace {

CString DefaultFilePath(BOOL bTop) {
  return GetSettingFilePath(bTop ? "TopFixtureSetting.dfs" : "BotFixtureSetting.dfs");
}

}  // namespace

BOOL CFixtureSetting::Load(BOOL bTop) {
  const char* pszName = bTop ? "TopFixtureSetting" : "BotFixtureSetting";
  const CString sPath = DefaultFilePath(bTop);
  if (!LoadSettingFile(sPath, [this](CArchive& ar) { return Serialize(ar); }, SettingErrorReport::MessageBox)) {
    return FALSE;
  }
  // Overrides the name stored in the file, so a default setting carries the fixed name of its
  // side.
  m_sName = pszName;
  return TRUE;
}

int CFixtureSetting::CopyFrom(IFixtureSetting* pSource) {
  // Copying from itself would lose the items in RemoveAll.
  if (pSource == this) return GetItemCount();
  RemoveAll();
  pSource->GetName(&m_sName);
  m_nCurrent = pSource->GetCurrentItem();
  pSource->GetOrigin(&m_ptOrigin);
  for (int i = 0; i < pSource->GetItemCount(); ++i) {
    FIXTURE_ITEM source;
    pSource->GetItem(i, &source);
    auto* pItem = new FIXTURE_ITEM(source);
    // The struct copy still points at the source's layer; it is cleared before listing so that
    // RemoveAll can't release a layer this setting doesn't own. A separate layer is made below.
    pItem->pLayer = nullptr;
    AddItem(pItem);
    if (source.pLayer == nullptr) continue;
    pItem->pLayer = GetICreateGraphicObj()->CreateDrlLayer();
    if (pItem->pLayer != nullptr) pItem->pLayer->CopyFrom(source.pLayer);
  }
  return GetItemCount();
}

BOOL CFixtureSetting::ShowsSomething(int i) const {
  IDrlLayer* pLayer = m_items[static_cast<size_t>(i)]->pLayer;
  RECT rc;
  return pLayer != nullptr && pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE);
}

// Falls back to the first item that shows something when the current one doesn't, without changing
// m_nCurrent; null when none does.
ILayer* CFixtureSetting::GetCurrentLayer() {
  if (m_nCurrent >= 0 && m_nCurrent < GetItemCount() && ShowsSomething(m_nCurrent)) {
    return m_items[static_cast<size_t>(m_nCurrent)]->pLayer;
  }
  for (int i = 0; i < GetItemCount(); ++i) {
    if (ShowsSomething(i)) return m_items[static_cast<size_t>(i)]->pLayer;
  }
  return nullptr;
}

// Searches forward and wraps round: with four items and item 2 current it tries 3, 0, 1. From the
// last item, or an invalid index, it starts at 0. FALSE means that the selection didn't move.
BOOL CFixtureSetting::SelectNextItem() {
  const int n = GetItemCount();
  const int c = (m_nCurrent >= 0 && m_nCurrent < n) ? m_nCurrent : -1;
  const int nStart = c + 1 >= n ? 0 : c + 1;
  int nFound = -1;
  for (int i = nStart; i < n && nFound == -1; ++i) {
    if (ShowsSomething(i)) nFound = i;
  }
  for (int i = 0; i < c && nFound == -1; ++i) {
    if (ShowsSomething(i)) nFound = i;
  }
  if (nFound == -1 || nFound == m_nCurrent) return FALSE;
  m_nCurrent = nFound;
  return TRUE;
}

void CFixtureSetting::SwapWith(CFixtureSetting& other) {
  std::swap(m_items, other.m_items);
  std::swap(m_sName, other.m_sName);
  std::swap(m_nCurrent, other.m_nCurrent);
  std::swap(m_ptOrigin, other.m_ptOrigin);
}

BOOL CFixtureSetting::Save(BOOL bTop) {
  return SaveSettingFile(DefaultFilePath(bTop), [this](CArchive& ar) { return Serialize(ar); });
}

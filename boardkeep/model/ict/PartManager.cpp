// CPartManager: the components of a board in list order, sorted views, class assignment with
// its test-point notice, and the list record (version 0, element version of the components).
#include "model/ict/PartManager.h"

#include <base/Archive.h>
#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <corekit/ICorekit.h>
#include <corekit/ISort.h>
#include <corekit/NumberScan.h>

#include <climits>

#include "res/BoardkeepStrings.h"
#include "model/StoreHold.h"
#include "model/features/FeatureSlab.h"

namespace {

// Owns the board's components as one vector of counted pointers whose order is the list order.
// Deleted components stay in the vector until a store purges them, so lookups, extents and class
// assignment test IsLive first, while the part count and GetPart include them. Sorting builds a
// text key per component and reorders a copy, which Sort writes back and GetSortedParts only hands
// out. Serialize writes a count, one element version for the whole list and then the components,
// and reads them back in that order.
constexpr UINT kIdsMultiPinTestPoint = 142;

CString PartName(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

// Fetches the whole text set to return one entry, so nText must lie below PART_TEXT_COUNT. A part
// that cannot deliver its values gives an empty text.
CString PartText(IPart* pPart, int nText) {
  CString asTexts[PART_TEXT_COUNT];
  return pPart->GetValues(asTexts) ? asTexts[nText] : CString();
}

IPart* NewPart() {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  return pFactory == nullptr ? nullptr : pFactory->CreatePart();
}

}  // namespace

CPartManager::~CPartManager() { RemoveAll(); }

bool CPartManager::IsLive(IPart* pPart) { return pPart != nullptr && !pPart->IsDeleted(); }

int CPartManager::GetPartCount() { return static_cast<int>(m_parts.size()); }

IPart* CPartManager::GetPart(int i) {
  if (i < 0 || static_cast<size_t>(i) >= m_parts.size()) return nullptr;
  return m_parts[static_cast<size_t>(i)];
}

int CPartManager::FindPart(const char* sName) {
  if (sName == nullptr) return -1;
  for (size_t i = 0; i < m_parts.size(); ++i) {
    // Deleted components are passed over, so a live one further down with the same name is still
    // found; among live duplicates the first wins.
    if (IsLive(m_parts[i]) && PartName(m_parts[i]) == sName) return static_cast<int>(i);
  }
  return -1;
}

int CPartManager::FindPartIndex(IPart* pPart) {
  for (size_t i = 0; i < m_parts.size(); ++i) {
    // The search ends at the matching pointer, but a deleted component still reports -1.
    if (m_parts[i] == pPart) return IsLive(pPart) ? static_cast<int>(i) : -1;
  }
  return -1;
}

IPart* CPartManager::CreatePart(int* pIndex) {
  IPart* pPart = NewPart();
  if (pPart == nullptr) return nullptr;
  // Taken before the append, so it is the index the new component is about to get. On failure
  // pIndex is left untouched.
  if (pIndex != nullptr) *pIndex = GetPartCount();
  m_parts.push_back(pPart);
  return pPart;
}

void CPartManager::AddPart(IPart* pPart) {
  if (pPart != nullptr) m_parts.push_back(pPart);
}

void CPartManager::RemovePart(int i) {
  if (i < 0 || i >= GetPartCount()) return;
  IPart* pPart = m_parts[static_cast<size_t>(i)];
  // The entry leaves the list before Release, so the list never holds a pointer to a component
  // that Release has destroyed.
  m_parts.erase(m_parts.begin() + i);
  if (pPart != nullptr) pPart->Release();
}

void CPartManager::RemoveAll() {
  std::vector<IPart*> parts;
  // The swap empties m_parts first, so code reached from a Release sees an empty list and not
  // half-released entries.
  parts.swap(m_parts);
  for (IPart* pPart : parts) {
    if (pPart != nullptr) pPart->Release();
  }
}

void CPartManager::PurgeDeleted() {
  // The first test also matches null entries, which is why the second checks for null before it
  // asks IsHeld.
  std::vector<IPart*> kept = storehold::Split(
      m_parts, [](IPart* p) { return !IsLive(p); }, [](IPart* p) { return p != nullptr && storehold::IsHeld(p); });
  storehold::KeepAside(std::move(kept), [this](const std::vector<IPart*>& whole) { m_parts = whole; });
}

// Pads the number so that a text sort follows numeric order: "R2" gives "R0003" and "R10" gives
// "R0011", which puts R2 first. The prefix ends at the first digit from 1 to 9, so leading zeros
// belong to it: "R007" splits into "R00" and "7" and gives "R000008". A name that starts with such
// a digit is its own key.
CString CPartManager::GetNameKey(const CString& sName) {
  const int nLength = sName.GetLength();
  int nPrefix = 0;
  while (nPrefix < nLength && (sName[nPrefix] < '1' || sName[nPrefix] > '9')) ++nPrefix;
  // Without a digit from 1 to 9 the last character is tried as the number, so "R0" gives "R0001".
  // For an empty or one-character name the prefix drops to 0 or below and the name is returned.
  if (nPrefix == nLength) --nPrefix;
  if (nPrefix <= 0) return sName;
  const CString sNumber = sName.Mid(nPrefix);
  int nNumber = 0;
  // The name's numeric suffix, digits only; one beyond an int keeps the name as its key.
  if (!ICorekit::IsIntText(sNumber) || CNumberScan::Int(sNumber.GetString(), nNumber, 0, INT_MAX - 1) != NUMBER_OK)
    return sName;
  CString sKey;
  sKey.Format("%s%.4d", sName.Left(nPrefix).GetString(), nNumber + 1);
  return sKey;
}

BOOL CPartManager::GetSortKey(IPart* pPart, int nKey, CString* pKey) {
  if (!IsLive(pPart)) return FALSE;
  const CString sName = PartName(pPart);
  // Nameless components are sent to the tail only when sorting by name; the other keys still have
  // a column to sort on.
  if (nKey == PART_SORT_NAME && (sName.IsEmpty() || sName == "?")) return FALSE;
  CString sColumn;
  switch (nKey) {
    // Left-justified padding gives short values a common width, so the name key behind them starts
    // at the same place. Longer values are not cut.
    case PART_SORT_VALUE: sColumn.Format("%-8s", PartText(pPart, PART_TEXT_VALUE).GetString()); break;
    // Right-justified, because a space sorts before a digit: 8 pins give "   8", ahead of "  16".
    case PART_SORT_PINS: sColumn.Format("%4d", pPart->GetPinCount()); break;
    case PART_SORT_DESCRIPTION: sColumn.Format("%-20s", PartText(pPart, PART_TEXT_DESCRIPTION).GetString()); break;
    case PART_SORT_SIDE: sColumn.Format("%d", pPart->IsOnBottom() ? 1 : 0); break;
    default: break;
  }
  *pKey = sColumn + GetNameKey(sName);
  return TRUE;
}

// Components with a key are sorted; those without one, deleted ones included, follow in their old
// order. The result therefore has as many entries as the input.
std::vector<IPart*> CPartManager::SortedCopy(const std::vector<IPart*>& parts, int nKey) {
  std::vector<SORT_KEY_STRING> keyed;
  std::vector<IPart*> tail;
  for (size_t i = 0; i < parts.size(); ++i) {
    CString sKey;
    if (GetSortKey(parts[i], nKey, &sKey)) {
      // The record carries the source index, which leads back to the component once the sorter has
      // moved the records.
      keyed.push_back({static_cast<int>(i), sKey});
    } else {
      tail.push_back(parts[i]);
    }
  }
  if (keyed.size() > 1) {
    ISort* pSort = CreateISort();
    // Without a sorter the keyed components keep their list order.
    if (pSort != nullptr) {
      pSort->SortKeyString(keyed.data(), static_cast<int>(keyed.size()));
      pSort->Release();
    }
  }
  std::vector<IPart*> sorted;
  sorted.reserve(parts.size());
  for (const SORT_KEY_STRING& record : keyed) sorted.push_back(parts[static_cast<size_t>(record.nValue)]);
  sorted.insert(sorted.end(), tail.begin(), tail.end());
  return sorted;
}

// Indexes obtained earlier from FindPart, FindPartIndex or CreatePart may name other components
// afterwards.
void CPartManager::Sort(int nKey) { m_parts = SortedCopy(m_parts, nKey); }

int CPartManager::GetSortedParts(int nKey, CPtrArray* pParts) {
  pParts->RemoveAll();
  // Deleted components are included, at the end. No reference is added, so the pointers are valid
  // only as long as the manager keeps its components.
  for (IPart* pPart : SortedCopy(m_parts, nKey)) pParts->Add(pPart);
  return static_cast<int>(pParts->GetSize());
}

BOOL CPartManager::AnyPartOnLayer(ILayer* pLayer) {
  for (IPart* pPart : m_parts) {
    if (IsLive(pPart) && pPart->IsOnLayer(pLayer)) return TRUE;
  }
  return FALSE;
}

BOOL CPartManager::CalcRect(RECT* pRect, ILayer* pLayer) {
  CRect rcAll(0, 0, 0, 0);
  // Tracks whether a component was met at all: an empty union alone cannot tell, since a component
  // on the layer may itself have an empty rectangle. pRect is written only when one was found.
  BOOL bAny = FALSE;
  for (IPart* pPart : m_parts) {
    if (!IsLive(pPart) || !pPart->IsOnLayer(pLayer)) continue;
    RECT rc = {0, 0, 0, 0};
    pPart->GetRect(&rc, pLayer);
    rcAll.UnionRect(&rcAll, &rc);
    bAny = TRUE;
  }
  if (!bAny) return FALSE;
  *pRect = rcAll;
  return TRUE;
}

void CPartManager::AssignClassesByName(IPartClassTable* pClasses) {
  int nCounted = 0;
  CString sNames;
  for (IPart* pPart : m_parts) {
    if (!IsLive(pPart)) continue;
    const CString sName = PartName(pPart);
    // Without a class table each live component is set to -1.
    const int nClass = pClasses ? pClasses->FindClass(sName) : -1;
    pPart->SetPartClass(nClass);
    // Only test points with a pin count other than 1 go into the notice.
    if (nClass != PART_CLASS_TEST_POINT || pPart->GetPinCount() == 1) continue;
    ++nCounted;
    // Counting goes on past the limit so that the message can show names were left out: 60 such
    // parts list 49 names and then ",...".
    if (nCounted > MAX_REPORTED_TEST_POINTS) continue;
    if (!sNames.IsEmpty()) sNames += ",";
    sNames += sName;
  }
  if (nCounted == 0) return;
  CString sMessage = LoadBoardkeepString(kIdsMultiPinTestPoint) + ":" + sNames;
  if (nCounted > MAX_REPORTED_TEST_POINTS) sMessage += ",...";
  AfxMessageBox(sMessage, MB_OK);
}

BOOL CPartManager::Serialize(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    storehold::CScope write;
    // Must come before the count is written, since the reader expects exactly that many component
    // records.
    PurgeDeleted();
    ar << GetPartCount();
    // An empty list ends after its count, without an element version; the load branch stops at the
    // same place.
    if (m_parts.empty()) return TRUE;
    ar << m_parts.front()->GetVersion();
    for (IPart* pPart : m_parts) pPart->Serialize(ar, pLayers, nullptr, static_cast<UINT>(-1));
    return TRUE;
  }
  int nCount = 0;
  ar >> nCount;
  if (nCount == 0) return TRUE;
  UINT nElementVersion = 0;
  ar >> nElementVersion;
  // Every component record holds at least its name, pin rectangle and two pin counts.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 1 + 16 + 4)) return FALSE;
  // A throwaway component tells the highest element version that can be read here; a record with a
  // higher one is refused before any component is created.
  IPart* pProbe = NewPart();
  if (pProbe == nullptr) return FALSE;
  const UINT nCurrent = static_cast<UINT>(pProbe->GetVersion());
  pProbe->Release();
  if (nElementVersion > nCurrent) return FALSE;
  m_parts.reserve(m_parts.size() + static_cast<size_t>(nCount));
  // The components are cut from shared blocks, as a feature list's features are.
  CFeatureSlab::CScope slab(nCount);
  for (int i = 0; i < nCount; ++i) {
    // The component joins the list before it is read, so after a failed read the list still owns
    // it together with those read before. Loading appends and does not clear the list first.
    IPart* pPart = CreatePart(nullptr);
    if (pPart == nullptr || !pPart->Serialize(ar, pLayers, pOldFormatLayer, nElementVersion)) return FALSE;
  }
  return TRUE;
}

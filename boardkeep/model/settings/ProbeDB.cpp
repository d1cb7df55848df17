// CProbeDB: the probe types of the four kinds, their names and limits, the deep copy, the
// archive record and the default file "ProbeDB.pdb".
#include "model/settings/ProbeDB.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/File.h>
#include <base/Prompt.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILayer.h>
#include <corekit/ICorekit.h>

#include "res/BoardkeepStrings.h"
#include "model/settings/SettingFile.h"

namespace {

// Holds the probe types as one indexed list per kind and answers queries about names, sizes,
// limits and colours from them. Slots may be empty: Find turns a bad kind, a bad index or an empty
// slot into null, and the getters then return a fallback value. Loading fills a scratch database
// and swaps it in once the whole record has been read. The database and each entry carry versions
// of their own, so fields that an older record lacks get defaults one by one.
const char* const kDefaultColumnNames[CProbeDB::SIZE_CLASS_COUNT] = {"100mil", "75mil", "50mil", "35mil",
                                                                      "25mil",  "18mil", "10mil", "5mil"};
// Size classes 1 to 3 keep their names.
constexpr int kFirstEditableColumn = 4;

const UINT kKindNameIds[PROBE_KIND_COUNT] = {55, 65, 56, 57};
const UINT kUsageNameIds[] = {66, 67, 68, 113};
constexpr int kUsageCount = 4;

// Shapes 0-6 have names of their own; 7-11 are shapes 0, 1, 3, 4 and 6 with a cross.
const UINT kPlainShapeIds[] = {58, 59, 60, 61, 62, 76, 79};
const int kCrossedShapeBase[] = {0, 1, 3, 4, 6};
const UINT kMarkShapeIds[] = {175, 176, 177};
// Seven plain shapes, five crossed ones, the two literal names "+" and "*" and three mark shapes:
// 7 + 5 + 2 + 3 = 17.
constexpr int kShapeCount = 17;

const UINT kTestTypeIds[] = {54, 122, 123, 144, 145};
// One more than the string ids above, because the last type takes its name from kTestJetName.
constexpr int kTestTypeCount = 6;
const char kTestJetName[] = "TESTJET";

constexpr int kUnlimitedPad = 100000;
// Smallest stored pair: below entry version 6 a pair consists of its length alone.
constexpr UINT kPairBytes = 4;
// Smallest stored item: its number and the counts of two empty tool lists, 3 * 4 = 12 bytes.
constexpr UINT kSpecialItemBytes = 12;

// Returns the target itself, so that callers can assign and return its address in one statement.
CString& Assign(CString* pText, const CString& sValue) {
  *pText = sValue;
  return *pText;
}

bool IsKind(int nKind) { return nKind >= 0 && nKind < PROBE_KIND_COUNT; }

// Stores or reads one counted list of pairs. The count is checked against the archive before the
// old list is cleared, so a refused count leaves the list as it was.
BOOL SerializeToolList(CArchive& ar, CProbeToolList& tools, int nVersion) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(tools.GetSize());
    for (INT_PTR i = 0; i < tools.GetSize(); ++i) ar << tools[i].nNumber << tools[i].nLength;
    return TRUE;
  }
  int nCount = 0;
  ar >> nCount;
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kPairBytes)) return FALSE;
  tools.RemoveAll();
  for (int i = 0; i < nCount; ++i) {
    PROBE_TOOL_PAIR pair;
    // Pairs from before version 6 have no number in the file and keep the one that PROBE_TOOL_PAIR
    // starts with.
    if (nVersion >= 6) ar >> pair.nNumber;
    ar >> pair.nLength;
    tools.Add(pair);
  }
  return TRUE;
}

// The sides pass through int in both directions, so the record is four ints whatever type the RECT
// members have.
void SerializeRect(CArchive& ar, RECT& rc) {
  if (ar.IsStoring()) {
    ar << static_cast<int>(rc.left) << static_cast<int>(rc.top) << static_cast<int>(rc.right)
       << static_cast<int>(rc.bottom);
    return;
  }
  int n[4] = {};
  ar >> n[0] >> n[1] >> n[2] >> n[3];
  rc = {n[0], n[1], n[2], n[3]};
}

// One routine for both directions. Storing needs an existing drill layer, which StoreEntryFields
// checks; loading creates a new one first.
BOOL SerializeSpecialHole(CArchive& ar, PROBE_SPECIAL_HOLE& hole, int nVersion) {
  if (ar.IsStoring()) {
    hole.pDrlLayer->Serialize(ar, nullptr, nullptr);
  } else {
    hole.pDrlLayer.Reset(CProbeDB::NewDrlLayer());
    if (!hole.pDrlLayer || !hole.pDrlLayer->Serialize(ar, nullptr, nullptr)) return FALSE;
  }
  if (ar.IsStoring() || nVersion >= 12) {
    SerializeRect(ar, hole.rcExtent);
  } else if (nVersion >= 9) {
    int nWidth = 0, nHeight = 0;
    ar >> nWidth >> nHeight;
    // Versions 9 to 11 hold a size instead of a rectangle, which is centred on the origin: 300 by
    // 200 becomes {-150, -100, 150, 100}. Integer halving drops an odd unit, so a width of 301
    // also gives -150 to 150. Before version 9 nothing is stored and the extent stays as
    // constructed.
    hole.rcExtent = {-(nWidth / 2), -(nHeight / 2), nWidth / 2, nHeight / 2};
  }
  // Records before version 11 end here and carry no items; reading on would take the next entry
  // fields for a count.
  if (!ar.IsStoring() && nVersion < 11) return TRUE;
  int nCount = static_cast<int>(hole.items.GetSize());
  ar.IsStoring() ? ar << nCount : ar >> nCount;
  if (!ar.IsStoring()) {
    if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), kSpecialItemBytes)) return FALSE;
    // The items must exist before the shared loop below, which reads into them in place.
    hole.items.SetSize(nCount);
  }
  for (int i = 0; i < nCount; ++i) {
    PROBE_SPECIAL_ITEM& item = hole.items[i];
    ar.IsStoring() ? ar << item.nNumber : ar >> item.nNumber;
    if (!SerializeToolList(ar, item.topTools, nVersion) || !SerializeToolList(ar, item.bottomTools, nVersion)) return FALSE;
  }
  return TRUE;
}

// The fields of entry versions that older files lack get their documented defaults.
void StoreEntryFields(CArchive& ar, PROBE_TYPE_ENTRY& e) {
  // The order has to equal the order in which LoadEntryFields reads when all its version tests
  // pass. A new field needs a higher ENTRY_VERSION and a matching test there.
  ar << e.sName << e.nSize << e.nTopSize << e.nProbeSpacing << e.nBoardSpacing << e.nComponentSpacingLow
     << e.nComponentSpacingHigh << static_cast<int>(e.crColor) << e.nShape << e.nCost << e.nMinPad << e.nMaxPad
     << e.nMinHole << e.nMaxHole << e.nUsage << e.nShownSize;
  // A special hole without a drill layer is stored as absent, because the reader expects a layer
  // after a set flag.
  const bool bSpecial = e.pSpecialHole != nullptr && e.pSpecialHole->pDrlLayer;
  ar << static_cast<BYTE>(bSpecial ? 1 : 0);
  if (bSpecial) SerializeSpecialHole(ar, *e.pSpecialHole, CProbeDB::ENTRY_VERSION);
  ar << e.nTypeNo << e.bInUse << e.bJoinMap << e.bConnectedComponent << e.nAssistTestType << e.nMakerIndex
     << e.fPress << e.nCannulaHeight;
  SerializeToolList(ar, e.topTools, CProbeDB::ENTRY_VERSION);
  SerializeToolList(ar, e.bottomTools, CProbeDB::ENTRY_VERSION);
}

// Reads the fields in file order. Newer fields sit between old ones, so each has its own version
// test, and some take a neighbour's value first: a version 3 entry with a low component spacing of
// 50 also gets 50 as the high one.
BOOL LoadEntryFields(CArchive& ar, PROBE_TYPE_ENTRY& e, int nVersion, int nKind) {
  ar >> e.sName >> e.nSize;
  e.nTopSize = e.nSize;
  if (nVersion >= 14) ar >> e.nTopSize;
  ar >> e.nProbeSpacing >> e.nBoardSpacing >> e.nComponentSpacingLow;
  e.nComponentSpacingHigh = e.nComponentSpacingLow;
  if (nVersion >= 4) ar >> e.nComponentSpacingHigh;
  int nColor = 0;
  ar >> nColor >> e.nShape >> e.nCost >> e.nMinPad >> e.nMaxPad;
  e.crColor = static_cast<COLORREF>(nColor);
  if (nVersion >= 15) {
    ar >> e.nMinHole >> e.nMaxHole;
  } else if (nKind == PROBE_KIND_HOLE || nKind == PROBE_KIND_GUIDE) {
    // Older hole and guide pins kept their hole limits in the pad fields.
    e.nMinHole = e.nMinPad;
    e.nMaxHole = e.nMaxPad;
    // The pad limits may be opened up only after their values have moved. A version 14 hole pin
    // stored with 30 and 60 ends up with hole limits 30 to 60 and pad limits 0 to 100000.
    e.nMinPad = 0;
    e.nMaxPad = kUnlimitedPad;
  }
  ar >> e.nUsage;
  e.nShownSize = e.nSize;
  if (nVersion >= 1) ar >> e.nShownSize;
  // Stays 0 for versions 0 and 1, which have no flag in the file, so no special hole is read for
  // them.
  BYTE bSpecial = 0;
  if (nVersion >= 2) ar >> bSpecial;
  if (bSpecial != 0) {
    e.pSpecialHole = std::make_unique<PROBE_SPECIAL_HOLE>();
    if (!SerializeSpecialHole(ar, *e.pSpecialHole, nVersion)) return FALSE;
  }
  if (nVersion >= 3) ar >> e.nTypeNo;
  if (nVersion >= 5) ar >> e.bInUse;
  if (nVersion >= 7) ar >> e.bJoinMap >> e.bConnectedComponent;
  if (nVersion >= 8) ar >> e.nAssistTestType;
  if (nVersion >= 10) ar >> e.nMakerIndex >> e.fPress;
  if (nVersion >= 13) ar >> e.nCannulaHeight;
  return SerializeToolList(ar, e.topTools, nVersion) && SerializeToolList(ar, e.bottomTools, nVersion);
}

// Reads a list count that must lie in 0..1000 and be backed by at least one byte per element.
BOOL ReadListCount(CArchive& ar, int* pCount) {
  ar >> *pCount;
  return *pCount >= 0 && *pCount <= CProbeDB::MAX_LIST_COUNT && ar.CanHold(static_cast<ULONGLONG>(*pCount), 1);
}

}  // namespace

CProbeDB::CProbeDB() { SetDefaultColumnNames(); }

CProbeDB::~CProbeDB() = default;

ILayer* CProbeDB::NewDrlLayer() {
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  return pFactory == nullptr ? nullptr : pFactory->CreateLayer(1);
}

// The result is null for an empty slot as well as for a bad kind or index, so callers must test it
// even when i is below GetProbeCount. The entry stays owned by the list.
PROBE_TYPE_ENTRY* CProbeDB::Find(int nKind, int i) {
  if (!IsKind(nKind) || i < 0 || i >= static_cast<int>(m_kinds[nKind].size())) return nullptr;
  return m_kinds[nKind][static_cast<size_t>(i)].get();
}

// The join map, connected component and test type queries go through here, so for other kinds they
// give FALSE or 0 whatever the entry holds.
PROBE_TYPE_ENTRY* CProbeDB::FindAssist(int nKind, int i) {
  return nKind == PROBE_KIND_ASSIST ? Find(nKind, i) : nullptr;
}

void CProbeDB::SetProbeType(int nKind, int i, const PROBE_TYPE_ENTRY* pEntry) {
  // A list longer than the file's reader takes would be stored in a form that cannot be read back.
  if (!IsKind(nKind) || i < 0 || i >= MAX_LIST_COUNT || pEntry == nullptr) return;
  // Copy first: the entry given may be the very one that its slot holds now.
  auto pCopy = std::make_unique<PROBE_TYPE_ENTRY>(*pEntry);
  CEntryList& list = m_kinds[nKind];
  // Slots skipped on the way stay empty: setting index 5 in a list of three makes it six long,
  // with 3 and 4 null.
  if (static_cast<int>(list.size()) <= i) list.resize(static_cast<size_t>(i) + 1);
  list[static_cast<size_t>(i)] = std::move(pCopy);
}

// The database name is left alone, so it survives the reset that LoadFile does after a failure.
void CProbeDB::SetDefaults() {
  m_nHeightThreshold = DEFAULT_HEIGHT_THRESHOLD;
  m_nSecondLength = DEFAULT_SECOND_LENGTH;
  m_asMakers.RemoveAll();
  for (CEntryList& list : m_kinds) list.clear();
  SetDefaultColumnNames();
}

void CProbeDB::SetDefaultColumnNames() {
  for (int n = 0; n < SIZE_CLASS_COUNT; ++n) m_asColumnNames[n] = kDefaultColumnNames[n];
}

// Hands out a copy, so changes to pOut reach the database only through SetProbeType. FALSE also
// marks an empty slot, which CopyFrom relies on.
BOOL CProbeDB::GetProbeType(int nKind, int i, PROBE_TYPE_ENTRY* pOut) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  if (pEntry == nullptr || pOut == nullptr) return FALSE;
  *pOut = *pEntry;
  return TRUE;
}

CString* CProbeDB::GetProbeTypeName(CString* pName, int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  Assign(pName, pEntry ? pEntry->sName : CString());
  return pName;
}

// The hole argument has no influence; bShown alone chooses between the two stored sizes.
int CProbeDB::GetProbeSize(int nKind, int i, BOOL bShown, int /*nHole*/) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  if (pEntry == nullptr) return 0;
  return bShown ? pEntry->nShownSize : pEntry->nSize;
}

int CProbeDB::GetProbeProbeSpacing(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  return pEntry ? pEntry->nProbeSpacing : 0;
}

int CProbeDB::GetProbeBoardSpacing(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  return pEntry ? pEntry->nBoardSpacing : 0;
}

int CProbeDB::GetProbeComponentSpacing(int nKind, int i, BOOL bLow) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  if (pEntry == nullptr) return 0;
  return bLow ? pEntry->nComponentSpacingLow : pEntry->nComponentSpacingHigh;
}

COLORREF CProbeDB::GetProbeColor(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  return pEntry ? pEntry->crColor : 0;
}

int CProbeDB::GetProbeShape(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  return pEntry ? pEntry->nShape : 0;
}

int CProbeDB::GetProbeCost(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  return pEntry ? pEntry->nCost : 0;
}

int CProbeDB::GetPadLimit(int nKind, int i, BOOL bMin) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  if (pEntry == nullptr) return 0;
  return bMin ? pEntry->nMinPad : pEntry->nMaxPad;
}

int CProbeDB::GetHoleLimit(int nKind, int i, BOOL bMin) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  if (pEntry == nullptr) return 0;
  return bMin ? pEntry->nMinHole : pEntry->nMaxHole;
}

int CProbeDB::GetProbeUsage(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  return pEntry ? pEntry->nUsage : 0;
}

BOOL CProbeDB::IsProbeInUse(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  return pEntry && pEntry->bInUse ? TRUE : FALSE;
}

BOOL CProbeDB::IsJoinMap(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = FindAssist(nKind, i);
  return pEntry && pEntry->bJoinMap ? TRUE : FALSE;
}

BOOL CProbeDB::IsConnectedComponent(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = FindAssist(nKind, i);
  return pEntry && pEntry->bConnectedComponent ? TRUE : FALSE;
}

int CProbeDB::GetAssistTestType(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = FindAssist(nKind, i);
  return pEntry ? pEntry->nAssistTestType : 0;
}

int CProbeDB::GetProbeTypeNo(int nKind, int i) {
  const PROBE_TYPE_ENTRY* pEntry = Find(nKind, i);
  // A missing entry counts as type number 1, unlike the other numeric getters, which fall back to
  // 0.
  return pEntry ? pEntry->nTypeNo : 1;
}

// Counts empty slots too, as it is the length of the list and not the number of entries present.
int CProbeDB::GetProbeCount(int nKind) { return IsKind(nKind) ? static_cast<int>(m_kinds[nKind].size()) : 0; }

CString* CProbeDB::GetKindName(CString* pName, int nKind) {
  Assign(pName, IsKind(nKind) ? LoadBoardkeepString(kKindNameIds[nKind]) : CString());
  return pName;
}

CString* CProbeDB::GetShapeName(CString* pName, int nShape) {
  pName->Empty();
  if (nShape < 0 || nShape >= kShapeCount) return pName;
  if (nShape < 7) return &Assign(pName, LoadBoardkeepString(kPlainShapeIds[nShape]));
  // Shape 9 shows the two lookups: 9 - 7 = 2 gives base shape 3, whose string id is 61, and the
  // cross is appended to that name.
  if (nShape < 12) return &Assign(pName, LoadBoardkeepString(kPlainShapeIds[kCrossedShapeBase[nShape - 7]]) + "'+'");
  if (nShape == 12) return &Assign(pName, "+");
  if (nShape == 13) return &Assign(pName, "*");
  return &Assign(pName, LoadBoardkeepString(kMarkShapeIds[nShape - 14]));
}

// Appends without clearing, so positions equal shape numbers only if the array comes in empty. The
// returned size includes what was there before.
int CProbeDB::GetShapeNames(CStringArray* pNames) {
  CString sName;
  for (int n = 0; n < kShapeCount; ++n) pNames->Add(*GetShapeName(&sName, n));
  return static_cast<int>(pNames->GetSize());
}

CString* CProbeDB::GetUsageName(CString* pName, int nUsage) {
  Assign(pName, nUsage >= 0 && nUsage < kUsageCount ? LoadBoardkeepString(kUsageNameIds[nUsage]) : CString());
  return pName;
}

void CProbeDB::GetUsageNames(CStringArray* pNames, BOOL bWithDip) {
  CString sName;
  // Leaving out the last usage works only while it stays at the end of kUsageNameIds.
  const int nCount = bWithDip ? kUsageCount : kUsageCount - 1;
  for (int n = 0; n < nCount; ++n) pNames->Add(*GetUsageName(&sName, n));
}

CString* CProbeDB::GetTestTypeName(CString* pName, int nType) {
  pName->Empty();
  if (nType >= 0 && nType < kTestTypeCount - 1) return &Assign(pName, LoadBoardkeepString(kTestTypeIds[nType]));
  if (nType == kTestTypeCount - 1) return &Assign(pName, kTestJetName);
  return pName;
}

int CProbeDB::GetTestTypeNames(CStringArray* pNames) {
  CString sName;
  for (int n = 0; n < kTestTypeCount; ++n) pNames->Add(*GetTestTypeName(&sName, n));
  return static_cast<int>(pNames->GetSize());
}

// Null is taken as an empty name. The returned pointer leads to the member itself, so writing
// through it renames the database.
CString* CProbeDB::SetName(const char* sName) {
  m_sName = sName ? sName : "";
  return &m_sName;
}

CString* CProbeDB::GetName(CString* pName) { return &Assign(pName, m_sName); }

void CProbeDB::SetHeightThreshold(int nHeight) { m_nHeightThreshold = nHeight; }

int CProbeDB::GetHeightThreshold() { return m_nHeightThreshold; }

void CProbeDB::GetMakerList(CStringArray* pMakers) { pMakers->Copy(m_asMakers); }

void CProbeDB::SetMakerList(const CStringArray& makers) {
  m_asMakers.Copy(makers);
  // Cut to the length that ReadListCount accepts; a longer list would be stored but refused on
  // loading.
  if (m_asMakers.GetSize() > MAX_LIST_COUNT) m_asMakers.SetSize(MAX_LIST_COUNT);
}

CString* CProbeDB::GetMakerName(CString* pName, int i) {
  return &Assign(pName, i >= 0 && i < m_asMakers.GetSize() ? m_asMakers[i] : CString());
}

int CProbeDB::GetSecondLength() { return m_nSecondLength; }

void CProbeDB::SetSecondLength(int nLength) { m_nSecondLength = nLength; }

void CProbeDB::SetColumnName(int n, const CString& sName) {
  // Columns are numbered from 1: n = 4 changes index 3, "35mil" by default, and n = 8 the last
  // one. Other numbers are ignored without notice.
  if (n >= kFirstEditableColumn && n <= SIZE_CLASS_COUNT) m_asColumnNames[n - 1] = sName;
}

CString* CProbeDB::GetColumnName(CString* pName, int n) {
  return &Assign(pName, n >= 1 && n <= SIZE_CLASS_COUNT ? m_asColumnNames[n - 1] : CString());
}

void CProbeDB::CopyFrom(IProbeDB* pSource) {
  // Has to come before SetDefaults, which would empty the source if it were this object.
  if (pSource == nullptr || pSource == this) return;
  SetDefaults();
  pSource->GetName(&m_sName);
  m_nHeightThreshold = pSource->GetHeightThreshold();
  pSource->GetMakerList(&m_asMakers);
  m_nSecondLength = pSource->GetSecondLength();
  // Writes straight into the array, since SetColumnName would turn down the first three columns.
  for (int n = 0; n < SIZE_CLASS_COUNT; ++n) pSource->GetColumnName(&m_asColumnNames[n], n + 1);
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    const int nCount = pSource->GetProbeCount(nKind);
    m_kinds[nKind].resize(static_cast<size_t>(nCount));
    for (int i = 0; i < nCount; ++i) {
      auto pEntry = std::make_unique<PROBE_TYPE_ENTRY>();
      // An empty slot in the source stays null here, so all indices keep their meaning.
      if (pSource->GetProbeType(nKind, i, pEntry.get())) m_kinds[nKind][static_cast<size_t>(i)] = std::move(pEntry);
    }
  }
}

// Commits a finished load. A member left out here would be read into the scratch object and then
// lost with it.
void CProbeDB::SwapWith(CProbeDB& other) {
  std::swap(m_sName, other.m_sName);
  std::swap(m_nHeightThreshold, other.m_nHeightThreshold);
  std::swap(m_nSecondLength, other.m_nSecondLength);
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) m_kinds[nKind].swap(other.m_kinds[nKind]);
  std::swap(m_asMakers, other.m_asMakers);
  for (int n = 0; n < SIZE_CLASS_COUNT; ++n) std::swap(m_asColumnNames[n], other.m_asColumnNames[n]);
}

// Each entry has its own version record, apart from that of the database. The kind matters only on
// loading, where it decides how old pad limits are understood.
BOOL CProbeDB::SerializeEntry(CArchive& ar, PROBE_TYPE_ENTRY& entry, int nKind) {
  UINT nVersion = 0;
  if (!ICorekit::Serialize_Version(ar, ENTRY_VERSION, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    StoreEntryFields(ar, entry);
    return TRUE;
  }
  return LoadEntryFields(ar, entry, nVersion, nKind);
}

BOOL CProbeDB::Serialize(CArchive& ar) {
  if (!ar.IsStoring()) {
    // Read into a scratch database so that a refused record leaves this one as it was.
    CProbeDB scratch;
    scratch.m_sName = m_sName;
    UINT nVersion = 0;
    if (!ICorekit::Serialize_Version(ar, VERSION, nVersion)) return FALSE;
    ar >> scratch.m_sName;
    if (nVersion >= 1) ar >> scratch.m_nHeightThreshold;
    if (!scratch.LoadKinds(ar)) return FALSE;
    if (nVersion >= 2) {
      int nMakers = 0;
      if (!ReadListCount(ar, &nMakers)) return FALSE;
      for (int i = 0; i < nMakers; ++i) {
        CString sMaker;
        ar >> sMaker;
        scratch.m_asMakers.Add(sMaker);
      }
    }
    if (nVersion >= 3) ar >> scratch.m_nSecondLength;
    // An older record leaves the scratch object's constructor defaults in place, so a version 3
    // file gets the built-in column names.
    if (nVersion >= 4) {
      for (CString& sName : scratch.m_asColumnNames) ar >> sName;
    }
    // Reached only when everything has been read; each earlier return drops the scratch object and
    // keeps the current contents.
    SwapWith(scratch);
    return TRUE;
  }
  UINT nVersion = VERSION;
  ICorekit::Serialize_Version(ar, VERSION, nVersion);
  ar << m_sName << m_nHeightThreshold << static_cast<int>(PROBE_KIND_COUNT);
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    ar << static_cast<int>(m_kinds[nKind].size());
    for (auto& pEntry : m_kinds[nKind]) {
      // The presence byte keeps empty slots in the file, so the entries come back at the same
      // indices.
      ar << static_cast<BYTE>(pEntry ? 1 : 0);
      if (pEntry) SerializeEntry(ar, *pEntry, nKind);
    }
  }
  ar << static_cast<int>(m_asMakers.GetSize());
  for (INT_PTR i = 0; i < m_asMakers.GetSize(); ++i) ar << m_asMakers[i];
  ar << m_nSecondLength;
  for (const CString& sName : m_asColumnNames) ar << sName;
  return TRUE;
}

// Expects empty lists, as in the scratch object: slots marked absent are skipped, not cleared.
BOOL CProbeDB::LoadKinds(CArchive& ar) {
  int nKinds = 0;
  ar >> nKinds;
  // The number of kinds must match exactly, so a change to PROBE_KIND_COUNT makes existing files
  // unreadable without a conversion here.
  if (nKinds != PROBE_KIND_COUNT) return FALSE;
  for (int nKind = 0; nKind < PROBE_KIND_COUNT; ++nKind) {
    CLoadStep kind(ar, "probe kind", nKind);
    int nCount = 0;
    if (!ReadListCount(ar, &nCount)) return FALSE;
    m_kinds[nKind].resize(static_cast<size_t>(nCount));
    CLoadStep entry(ar, "probe type");
    for (int i = 0; i < nCount; ++i) {
      entry.SetIndex(i);
      BYTE bPresent = 0;
      ar >> bPresent;
      if (bPresent == 0) continue;
      auto pEntry = std::make_unique<PROBE_TYPE_ENTRY>();
      if (!SerializeEntry(ar, *pEntry, nKind)) return FALSE;
      m_kinds[nKind][static_cast<size_t>(i)] = std::move(pEntry);
    }
    entry.Done();
    kind.Done();
  }
  return TRUE;
}

BOOL CProbeDB::LoadDefault() {
  const CString sPath = GetSettingFilePath("ProbeDB.pdb");
  CFile file;
  // Opening the file first tells a missing file from a bad one. A missing file returns FALSE with
  // no message and leaves the contents alone, whereas LoadFile would report it and reset to
  // defaults.
  if (!file.Open(sPath, CFile::modeRead)) return FALSE;
  file.Close();
  if (!LoadFile(sPath)) return FALSE;
  // The default database always bears this name, whatever name the file stores.
  m_sName = "ProbeDB";
  return TRUE;
}

// On failure the user sees a message and the contents are replaced by defaults, although Serialize
// itself leaves them untouched when it refuses a record.
BOOL CProbeDB::LoadFile(const CString& sPath) {
  CString sWhere;
  auto read = [this](CArchive& ar) { return Serialize(ar); };
  // Silent, because the message below is shown instead and includes the place in sWhere; otherwise
  // the user could get two.
  if (LoadSettingFile(sPath, read, SettingErrorReport::Silent, &sWhere)) return TRUE;
  AfxMessageBox(WithLoadWhere(LoadBoardkeepString(143), sWhere), MB_OK);
  SetDefaults();
  return FALSE;
}

// CDCodeManager: numbering, insertion and reuse of apertures, macro building, queries,
// transforms and the archive record of the aperture table.
#include "DCodeManager.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/Exception.h>
#include <common/Saturate.h>

#include <algorithm>
#include <cstdlib>

#include "../dcode/DCode.h"
#include "../dialog/DCodeEditor.h"
#include "../macro/DCodeMacro.h"

namespace {
// The other table's aperture; tables are only ever this library's own class.
const CDCode* FindIn(IDCodeManager* pTable, int nDCode) {
  // A null table and a table of another class both make the cast yield null, so callers see them
  // just like a missing aperture.
  const auto* p = dynamic_cast<const CDCodeManager*>(pTable);
  return p != nullptr ? p->Find(nDCode) : nullptr;
}
}  // namespace

// Yields nullptr instead of throwing when there is no memory for the object, so the caller has to
// test the result.
IDCodeManager* CreateIDCodeManager() { return new (std::nothrow) CDCodeManager; }

CDCodeManager::CDCodeManager() = default;

CDCodeManager::~CDCodeManager() {
  m_pMacro.reset();
  m_dcodes.clear();
}

// The aperture number is the index into m_dcodes. A number out of range and an emptied slot both
// give nullptr. The table keeps ownership, and the pointer is good until that slot is replaced or
// cleared; growing the array moves the owning pointers but not the apertures.
CDCode* CDCodeManager::Find(int nDCode) const {
  if (nDCode < FIRST_DCODE || nDCode >= static_cast<int>(m_dcodes.size())) return nullptr;
  return m_dcodes[nDCode].get();
}

// Gives the caller an aperture of its own to turn, mirror or inflate while the stored one stays
// unchanged.
std::unique_ptr<CDCode> CDCodeManager::CopyOf(const CDCode* pSource) const {
  auto p = std::make_unique<CDCode>();
  p->CopyFrom(pSource);
  return p;
}

// The number picks the mode. A number from FIRST_DCODE to LAST_DCODE stores the aperture there,
// replacing any previous one without looking for duplicates. With -1 an equal aperture is reused,
// or else the lowest free slot is taken. Any other number is refused with -1.
int CDCodeManager::Insert(std::unique_ptr<CDCode> pDCode, int nDCode, int nTolerance) {
  if (!pDCode) return -1;
  if (nDCode >= FIRST_DCODE && nDCode <= LAST_DCODE) {
    if (nDCode >= static_cast<int>(m_dcodes.size())) m_dcodes.resize(nDCode + 1);
    m_dcodes[nDCode] = std::move(pDCode);
    return nDCode;
  }
  if (nDCode != -1) return -1;
  const int nSize = static_cast<int>(m_dcodes.size());
  // Equal apertures are sought through the whole table before a free slot is chosen, otherwise a
  // gap at a low number would be filled with a duplicate of a later entry. On a match the new
  // object is destroyed and the existing number returned, so one number can serve several callers.
  for (int n = FIRST_DCODE; n < nSize; ++n) {
    if (m_dcodes[n] && m_dcodes[n]->IsSame(pDCode.get(), nTolerance)) return n;
  }
  // With no gap the new aperture goes to the end. The maximum matters for an empty table: size 0
  // gives FIRST_DCODE, and the array then grows to FIRST_DCODE + 1 slots.
  int nFree = std::max(nSize, FIRST_DCODE);
  for (int n = FIRST_DCODE; n < nSize; ++n) {
    if (!m_dcodes[n]) {
      nFree = n;
      break;
    }
  }
  if (nFree > LAST_DCODE) return -1;
  if (nFree >= nSize) m_dcodes.resize(nFree + 1);
  m_dcodes[nFree] = std::move(pDCode);
  return nFree;
}

// Common end of the plain Add methods: bSet carries the outcome of their size checks and setter,
// and a failure returns -1 with the table untouched.
int CDCodeManager::AddPlain(std::unique_ptr<CDCode> pDCode, BOOL bSet, int nDCode,
                            int nTolerance) {
  if (!bSet) return -1;
  return Insert(std::move(pDCode), nDCode, nTolerance);
}

int CDCodeManager::AddCircle(LONG nDiameter, int nDCode, int nTolerance) {
  auto p = std::make_unique<CDCode>();
  const BOOL bSet = nDiameter > 0 && p->SetRound(nDiameter);
  return AddPlain(std::move(p), bSet, nDCode, nTolerance);
}

int CDCodeManager::AddDonut(LONG nOuter, LONG nInner, int nDCode, int nTolerance) {
  auto p = std::make_unique<CDCode>();
  // Only the outer diameter is tested here; whether the inner one fits is left to SetDonut.
  const BOOL bSet = nOuter > 0 && p->SetDonut(nOuter, nInner);
  return AddPlain(std::move(p), bSet, nDCode, nTolerance);
}

int CDCodeManager::AddRect(LONG nWidth, LONG nHeight, float fAngle, int nDCode, int nTolerance) {
  auto p = std::make_unique<CDCode>();
  const BOOL bSet = nWidth > 0 && nHeight > 0 && p->SetRect(nWidth, nHeight, fAngle);
  return AddPlain(std::move(p), bSet, nDCode, nTolerance);
}

int CDCodeManager::AddOblong(LONG nWidth, LONG nHeight, float fAngle, int nDCode,
                             int nTolerance) {
  auto p = std::make_unique<CDCode>();
  const BOOL bSet = nWidth > 0 && nHeight > 0 && p->SetOblong(nWidth, nHeight, fAngle);
  return AddPlain(std::move(p), bSet, nDCode, nTolerance);
}

int CDCodeManager::AddRoundRect(LONG nWidth, LONG nHeight, float fAngle, int nDCode,
                                LONG nCorner, int nTolerance) {
  // A corner of 0 asks for the largest rounding, half the shorter side: 60 by 40 gets 20.
  if (nCorner == 0) nCorner = std::min(nWidth, nHeight) / 2;
  auto p = std::make_unique<CDCode>();
  const BOOL bSet =
      nWidth > 0 && nHeight > 0 && p->SetRoundRect(nWidth, nHeight, nCorner, fAngle);
  return AddPlain(std::move(p), bSet, nDCode, nTolerance);
}

// Starts a macro that lives outside the table until EndMacro, with the MacroAdd methods filling it
// in between. A macro still open from an earlier call is discarded.
BOOL CDCodeManager::BeginMacro(LPCSTR pszName) {
  m_pMacro = std::make_unique<CDCode>();
  return m_pMacro->SetMacro(pszName);
}

// A finished macro that is a centred round, rectangle, oblong or rounded rectangle in disguise
// is stored as that plain aperture.
std::unique_ptr<CDCode> CDCodeManager::PlainReplacement(const CDCode* pMacro) const {
  RECT r;
  pMacro->GetExtent(&r);
  // The extent must contain the origin, because a plain aperture is centred on it.
  if (r.left > 0 || r.right < 0 || r.top > 0 || r.bottom < 0) return nullptr;
  // The sum of two opposite edges is twice the offset of the centre: -480 and 520 add up to 40, an
  // offset of 20, which passes. The limit of 50 thus allows the centre to be 25 off in each
  // direction.
  if (std::labs(static_cast<long>(r.left) + r.right) > 50 ||
      std::labs(static_cast<long>(r.top) + r.bottom) > 50)
    return nullptr;
  const LONG w = r.right - r.left, h = r.bottom - r.top;
  auto p = std::make_unique<CDCode>();
  // The candidates are tried from the simplest shape on, and p is reused, each setter giving it
  // the next shape. Width and height must differ by less than 100 for a round, as only the width
  // becomes the diameter. The comparison with the macro uses a fixed tolerance of 50, not the
  // caller's.
  if (std::labs(static_cast<long>(w) - h) < 100 && p->SetRound(w) && pMacro->IsSame(p.get(), 50))
    return p;
  if (p->SetRect(w, h, 0) && pMacro->IsSame(p.get(), 50)) return p;
  if (p->SetOblong(w, h, 0) && pMacro->IsSame(p.get(), 50)) return p;
  if (p->SetRoundRect(w, h, std::min(w, h) / 2, 0) && pMacro->IsSame(p.get(), 50)) return p;
  return nullptr;
}

int CDCodeManager::EndMacro(int nDCode, int nTolerance) {
  // Taking the macro out first closes it whatever happens next: after a failure it is gone, and a
  // second EndMacro returns -1.
  std::unique_ptr<CDCode> pMacro = std::move(m_pMacro);
  if (!pMacro || !pMacro->HasPrimitives()) return -1;
  // A tolerance of 0 keeps the macro as it was built, even if it looks like a plain shape.
  if (nTolerance > 0) {
    if (auto pPlain = PlainReplacement(pMacro.get())) pMacro = std::move(pPlain);
  }
  const int n = Insert(std::move(pMacro), nDCode, nTolerance);
  // This has to follow Insert, since the number is part of a changed name. It does nothing when a
  // plain aperture was stored.
  if (n >= 0) MakeMacroNameUnique(n, GetDCodeCount());
  return n;
}

// Like the other MacroAdd methods, this works on the macro opened by BeginMacro and returns -1
// when none is open.
int CDCodeManager::MacroAddCircle(const POINT* pPos, LONG nDiameter, int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddCircle(pPos, nDiameter, nExposure) : -1;
}

int CDCodeManager::MacroAddRect(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                                int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddRect(pPos, nWidth, nHeight, fAngle, nExposure) : -1;
}

int CDCodeManager::MacroAddRoundRect(const POINT* pPos, LONG nWidth, LONG nHeight, LONG nCorner,
                                     float fAngle, int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddRoundRect(pPos, nWidth, nHeight, nCorner, fAngle, nExposure)
                  : -1;
}

int CDCodeManager::MacroAddOblong(const POINT* pPos, LONG nWidth, LONG nHeight, float fAngle,
                                  int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddOblong(pPos, nWidth, nHeight, fAngle, nExposure) : -1;
}

int CDCodeManager::MacroAddDonut(const POINT* pPos, LONG nOuter, LONG nInner, int nExposure) {
  // A donut becomes a full-circle arc along the middle of the ring. Diameters 100 and 60 give
  // radius 160 / 4 = 40 and width 40 / 2 = 20, which covers the radii 30 to 50.
  if (!m_pMacro) return -1;
  // In 64 bits: the sum and difference of two sizes near the range end leave it.
  const LONG nRadius = SatLong((static_cast<int64_t>(nOuter) + nInner) >> 2);
  const LONG nWidth = SatLong((static_cast<int64_t>(nOuter) - nInner) >> 1);
  return m_pMacro->MacroAddArc(pPos, 0, 360, nRadius, nWidth, nExposure);
}

int CDCodeManager::MacroAddPolygon(const POINT* pPoints, int nCount, int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddPolygon(pPoints, nCount, nExposure) : -1;
}

int CDCodeManager::MacroAddMoire(const POINT* pPos, LONG nDiameter, LONG nRingThickness,
                                 LONG nGap, int nMaxRings, LONG nCrosshairLength,
                                 LONG nCrosshairThickness, double fAngle, int nExposure) {
  if (!m_pMacro) return -1;
  return m_pMacro->MacroAddMoire(pPos, nDiameter, nRingThickness, nGap, nMaxRings,
                                 nCrosshairLength, nCrosshairThickness,
                                 static_cast<float>(fAngle), nExposure);
}

int CDCodeManager::MacroAddThermal(const POINT* pPos, LONG nOuter, LONG nInner, LONG nGap,
                                   double fAngle, int nExposure) {
  if (!m_pMacro) return -1;
  return m_pMacro->MacroAddThermal(pPos, nOuter, nInner, nGap, static_cast<float>(fAngle),
                                   nExposure);
}

int CDCodeManager::MacroAddLine(const POINT* pFrom, const POINT* pTo, LONG nWidth,
                                int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddLine(pFrom, pTo, nWidth, nExposure) : -1;
}

int CDCodeManager::MacroAddArc(const POINT* pCentre, float fStart, float fSweep, LONG nRadius,
                               LONG nWidth, int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddArc(pCentre, fStart, fSweep, nRadius, nWidth, nExposure)
                  : -1;
}

int CDCodeManager::MacroAddArc3(const POINT* pCentre, const POINT* pStart, const POINT* pEnd,
                                LONG nWidth, int nExposure) {
  return m_pMacro ? m_pMacro->MacroAddArc3(pCentre, pStart, pEnd, nWidth, nExposure) : -1;
}

int CDCodeManager::MacroAddDCode(const POINT* pPos, IDCodeManager* pSource, int nSourceDCode,
                                 int nExposure) {
  // The source may be this very table, as the open macro is not yet part of it. A missing source
  // aperture gives -1 before the macro is touched.
  const CDCode* pDCode = FindIn(pSource, nSourceDCode);
  if (!m_pMacro || pDCode == nullptr) return -1;
  return m_pMacro->MacroAddDCode(pPos, pDCode, nExposure);
}

// Each output pointer may be null to skip that value. For a missing aperture none of them is
// written.
BOOL CDCodeManager::GetDCodeInfo(int nDCode, LONG* pWidth, LONG* pHeight, int* pShape,
                                 RECT* pExtent, LONG* pExtra, float* pAngle) {
  const CDCode* p = Find(nDCode);
  if (p == nullptr) return FALSE;
  if (pExtent != nullptr) p->GetExtent(pExtent);
  if (pWidth != nullptr) *pWidth = p->GetExtentWidth();
  if (pHeight != nullptr) *pHeight = p->GetExtentHeight();
  if (pExtra != nullptr) *pExtra = p->GetExtra();
  if (pShape != nullptr) *pShape = p->GetShape();
  if (pAngle != nullptr) *pAngle = p->GetAngle();
  return TRUE;
}

BOOL CDCodeManager::GetDCodeName(int nDCode, CString* pOut) {
  const CDCode* p = Find(nDCode);
  if (p == nullptr) return FALSE;
  p->GetShapeName(pOut);
  return TRUE;
}

BOOL CDCodeManager::GetRotatedExtent(int nDCode, int nAngle, RECT* pOut) {
  const CDCode* p = Find(nDCode);
  if (p == nullptr) return FALSE;
  // The turn is made on a copy, so asking for the extent adds nothing to the table.
  auto pCopy = CopyOf(p);
  pCopy->Rotate(static_cast<float>(nAngle));
  pCopy->GetExtent(pOut);
  return TRUE;
}

void CDCodeManager::GetRs274xText(int nDCode, int nRotation, int nUnit, int* pMacroCounter,
                                  CString* pOut) {
  // Clearing first means that a missing aperture yields an empty text rather than the caller's old
  // content.
  pOut->Empty();
  if (const CDCode* p = Find(nDCode)) p->GetRs274xText(nDCode, nRotation, nUnit, pMacroCounter, pOut);
}

int CDCodeManager::HitTest(const POINT* pPoint, int nDCode) {
  const CDCode* p = Find(nDCode);
  return p != nullptr ? p->HitTest(pPoint) : -1;
}

BOOL CDCodeManager::IsSameDCodeAs(int nDCode, IDCodeManager* pOther, int nOtherDCode,
                                  int nTolerance) {
  const CDCode* a = Find(nDCode);
  const CDCode* b = FindIn(pOther, nOtherDCode);
  // Two missing apertures count as the same, one missing and one present as different.
  if (a == nullptr || b == nullptr) return a == b;
  return a->IsSame(b, nTolerance);
}

BOOL CDCodeManager::IsSameDCode(int nDCode, int nDCode2, int nTolerance) {
  return IsSameDCodeAs(nDCode, this, nDCode2, nTolerance);
}

BOOL CDCodeManager::IsRoundDCode(int nDCode) {
  const CDCode* p = Find(nDCode);
  // A missing aperture counts as round, so TRUE does not prove that the number exists.
  return p == nullptr || p->IsRound();
}

int CDCodeManager::GetRotatedDCode(int nDCode, float fAngle) {
  const CDCode* p = Find(nDCode);
  if (p == nullptr) return -1;
  // Turning does not change a round or a donut, so their own number is returned and the table does
  // not grow.
  if (p->GetKind() == KIND_ROUND || p->GetKind() == KIND_DONUT) return nDCode;
  auto pCopy = CopyOf(p);
  pCopy->Rotate(fAngle);
  // With -1 and tolerance 0 the turned copy reuses an exactly equal aperture if there is one, and
  // otherwise takes a new number. The original keeps its number and shape. The result is -1 when
  // the table is full.
  return Insert(std::move(pCopy), -1, 0);
}

int CDCodeManager::GetMirroredDCode(int nDCode, BOOL bMirrorX, BOOL bMirrorY) {
  const CDCode* p = Find(nDCode);
  if (p == nullptr) return -1;
  if (p->GetKind() == KIND_ROUND || p->GetKind() == KIND_DONUT) return nDCode;
  auto pCopy = CopyOf(p);
  pCopy->Mirror(bMirrorX, bMirrorY);
  return Insert(std::move(pCopy), -1, 0);
}

// With a number, one aperture is copied, either to the same number, replacing what is there, or to
// a reused or free one. With -1 this table is replaced by the whole source, bKeepNumber and
// nTolerance play no part, and the return value is -1 even on success.
int CDCodeManager::CopyFrom(IDCodeManager* pSource, int nDCode, BOOL bKeepNumber,
                            int nTolerance) {
  const auto* pTable = dynamic_cast<const CDCodeManager*>(pSource);
  if (nDCode != -1) {
    const CDCode* p = FindIn(pSource, nDCode);
    if (p == nullptr) return -1;
    return Insert(CopyOf(p), bKeepNumber ? nDCode : -1, nTolerance);
  }
  // Copying a table onto itself must stop here, because the next steps clear the entries that
  // would then be read.
  if (pTable == nullptr || pTable == this) return -1;
  m_pMacro.reset();
  m_dcodes.clear();
  m_dcodes.resize(pTable->m_dcodes.size());
  // Empty slots stay empty, so each aperture keeps its number from the source.
  for (size_t n = FIRST_DCODE; n < m_dcodes.size(); ++n) {
    if (pTable->m_dcodes[n]) m_dcodes[n] = CopyOf(pTable->m_dcodes[n].get());
  }
  return -1;
}

BOOL CDCodeManager::DeleteDCode(int nDCode) {
  if (Find(nDCode) == nullptr) return FALSE;
  // The slot is emptied, not erased, as erasing it would shift the numbers of all later apertures.
  m_dcodes[nDCode].reset();
  return TRUE;
}

int CDCodeManager::ApplyEdit(int nOldDCode, const CDCode* pEdited, int nNewDCode) {
  // The old entry goes first, so that Insert cannot match the edited aperture with its own former
  // state. pEdited must therefore not point to that entry, since it is copied only afterwards.
  if (nOldDCode != -1) DeleteDCode(nOldDCode);
  auto p = CopyOf(pEdited);
  p->SetFlag(0);
  return Insert(std::move(p), nNewDCode, 0);
}

// With -1 every aperture is changed in place, one that cannot be inflated is removed, and -1 is
// returned. With a number the stored aperture stays as it is, and the number of an inflated copy
// is returned.
int CDCodeManager::InflateDCode(LONG nDelta, int nDCode) {
  if (nDCode == -1) {
    for (size_t n = FIRST_DCODE; n < m_dcodes.size(); ++n) {
      if (m_dcodes[n] && !m_dcodes[n]->Inflate(nDelta)) m_dcodes[n].reset();
    }
    return -1;
  }
  const CDCode* p = Find(nDCode);
  if (p == nullptr) return -1;
  auto pCopy = CopyOf(p);
  if (!pCopy->Inflate(nDelta)) return -1;
  return Insert(std::move(pCopy), -1, 0);
}

void CDCodeManager::DCodeToLines(int nDCode, IDCodeToLineInfo* pSink) {
  if (const CDCode* p = Find(nDCode)) p->ToLines(pSink);
}

BOOL CDCodeManager::GetSymbolName(int nDCode, int nUnit, CString* pOut) {
  const CDCode* p = Find(nDCode);
  if (p == nullptr) return FALSE;
  p->GetSymbolName(nUnit, pOut);
  return TRUE;
}

int CDCodeManager::GetDCodeFlag(int nDCode) {
  const CDCode* p = Find(nDCode);
  // A missing aperture reads as 0, the same as a flag that is 0.
  return p != nullptr ? p->GetFlag() : 0;
}

void CDCodeManager::SetDCodeFlag(int nDCode, int nValue) {
  if (CDCode* p = Find(nDCode)) p->SetFlag(nValue);
}

// Compares the name of macro n with those of the other macros numbered below nLimit and renames n
// alone.
void CDCodeManager::MakeMacroNameUnique(int n, int nLimit) {
  CDCode* p = Find(n);
  if (p == nullptr || p->GetKind() != KIND_MACRO || p->GetMacro() == nullptr) return;
  auto isTaken = [&](const CString& sName) {
    for (int m = FIRST_DCODE; m < nLimit; ++m) {
      const CDCode* q = Find(m);
      if (m != n && q != nullptr && q->GetMacro() != nullptr && q->GetMacro()->GetName() == sName)
        return true;
    }
    return false;
  };
  CString sName = p->GetMacro()->GetName();
  // The first clash appends the number, each later one "_2": at number 12, "PAD" becomes "PAD_12",
  // then "PAD_12_2". Each try is longer than the last and the table is finite, so the loop ends.
  for (bool bFirst = true; isTaken(sName); bFirst = false) {
    if (bFirst) sName.AppendFormat("_%d", n);
    else sName += "_2";
  }
  p->SetMacroName(sName);
}

// Each macro is checked against lower numbers only, so of several equal names the lowest number
// keeps its own. Going upwards, a later macro is also compared with names changed earlier in the
// pass. Insert does not look at names, so turned or copied macros are not covered until this runs.
void CDCodeManager::MakeMacroNamesUnique() {
  for (int n = FIRST_DCODE + 1; n < GetDCodeCount(); ++n) MakeMacroNameUnique(n, n);
}

void CDCodeManager::OffsetMacro(int nDCode, const POINT* pDelta) {
  if (CDCode* p = Find(nDCode)) p->Offset(pDelta);
}

BOOL CDCodeManager::Serialize(CArchive& ar) {
  if (ar.IsStoring()) return StoreTable(ar);
  return LoadTable(ar);
}

// Every record is checked before the first byte is written, so that a table that cannot be
// stored whole is not stored at all.
BOOL CDCodeManager::StoreTable(CArchive& ar) {
  for (size_t n = FIRST_DCODE; n < m_dcodes.size(); ++n) {
    const CDCode* p = m_dcodes[n].get();
    if (p != nullptr && p->GetKind() == KIND_MACRO && p->GetMacro() == nullptr) return FALSE;
  }
  const int nCount = GetDCodeCount();
  // The layout is the slot count, then for each number from FIRST_DCODE a flag 0 or 1, followed by
  // the aperture's record when it is 1. The flags keep the gaps, and with them the numbers.
  // LoadTable reads the same order, so both must change together.
  ar << nCount;
  for (int n = FIRST_DCODE; n < nCount; ++n) {
    CDCode* p = m_dcodes[n].get();
    ar << (p != nullptr ? 1 : 0);
    if (p != nullptr && !p->Serialize(ar)) return FALSE;
  }
  return TRUE;
}

// The records are read into a new array that replaces the table's entries only when the whole
// table was read, so a bad record leaves the table as it was.
BOOL CDCodeManager::LoadTable(CArchive& ar) {
  CLoadStep table(ar, "aperture table");
  int nCount = 0;
  ar >> nCount;
  // The largest count is LAST_DCODE + 1, because the slots start at index 0.
  if (nCount < 0 || nCount > LAST_DCODE + 1) return FALSE;
  std::vector<std::unique_ptr<CDCode>> loaded;
  CLoadStep step(ar, "aperture");
  for (int n = FIRST_DCODE; n < nCount; ++n) {
    step.SetIndex(n);
    int nPresent = 0;
    ar >> nPresent;
    if (nPresent == 0) continue;
    if (nPresent != 1) return FALSE;
    auto p = std::make_unique<CDCode>();
    if (!p->Serialize(ar)) return FALSE;
    // The array grows only after a record was read in full, so a large count by itself reserves
    // nothing.
    if (static_cast<int>(loaded.size()) <= n) loaded.resize(n + 1);
    loaded[n] = std::move(p);
  }
  step.Done();
  // The table only grows here. Loaded apertures replace those of the same number, while numbers
  // without a loaded record keep what they held.
  if (m_dcodes.size() < static_cast<size_t>(nCount)) m_dcodes.resize(nCount);
  for (size_t n = FIRST_DCODE; n < loaded.size(); ++n) {
    if (loaded[n]) m_dcodes[n] = std::move(loaded[n]);
  }
  table.Done();
  return TRUE;
}

BOOL CDCodeManager::EditDCode(int nDCode, int nUnit, int* pApplyToSeveralLayers) {
  const CDCode* pOld = nullptr;
  if (nDCode != -1) {
    pOld = Find(nDCode);
    if (pOld == nullptr) return FALSE;
  }
  // The caller's flag is reduced to 0 or 1 before the dialog gets it, and is written back only
  // after the edit was accepted.
  int nApply = (pApplyToSeveralLayers != nullptr && *pApplyToSeveralLayers != 0) ? 1 : 0;
  // The dialog fills this separate object, so the table is unchanged and pOld stays valid until
  // ApplyEdit runs; cancelling returns before that.
  CDCode edited;
  int nNumber = nDCode;
  if (!CDCodeEditor::Run(this, pOld, nDCode, nUnit, &nApply, &edited, &nNumber)) return FALSE;
  ApplyEdit(nDCode, &edited, nNumber);
  if (pApplyToSeveralLayers != nullptr) *pApplyToSeveralLayers = nApply;
  return TRUE;
}

void CDCodeManager::DrawDCode(CDC* pDC, const POINT* pPos, int nDCode,
                              const DCodeDrawContext* pContext, int nAngle, BOOL bMirrorX,
                              BOOL bMirrorY) {
  // A missing aperture draws nothing and is not reported.
  if (const CDCode* p = Find(nDCode)) p->Draw(pDC, pPos, pContext, nAngle, bMirrorX, bMirrorY);
}

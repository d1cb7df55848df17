// CBudgetSink: the read budget between a CAD reader and the host's sink.
#include "framework/BudgetSink.h"

#include <base/LoadError.h>

#include "framework/CadReader.h"
#include "res/BoardfeedResource.h"

#include <algorithm>

// Passes a reader's calls on to the host's sink. A call that makes something first goes through
// Take, which charges the budget and answers false without a target or after a stop; most calls
// that only set or describe something ask Open and cost nothing. Progress, unit scale and source
// path need only a target, so they still pass after a stop. Messages go through PassOrHold, which
// notes each file's first remarks for Cause and CauseFile, then sends or queues the text. Attach
// has to come before the reading: it sets the target and clears what an earlier import left.
void CBudgetSink::Attach(IBoardImportSink* pTarget, size_t nBudget) {
  m_pTarget = pTarget;
  m_budget.Reset(nBudget);
  m_nBudget = nBudget;
  m_bCustomOpen = false;
  m_bKeepPrepaid = false;
  m_bHalted = false;
  m_bHolding = false;
  m_bPlaced = false;
  m_held.clear();
  m_remarks.clear();
  m_nRefusalFile = -1;
}

void CBudgetSink::Halt() {
  // The waiting messages have to go before the flag is set: ReleaseHeld drops them once Open
  // answers false.
  ReleaseHeld();
  m_bHalted = true;
}

// Turning the hold on again keeps what already waits. Turning it off after a stop sends nothing,
// as ReleaseHeld then finds the sink closed.
void CBudgetSink::HoldMessages(bool bHold) {
  if (!bHold) ReleaseHeld();
  m_bHolding = bHold;
}

void CBudgetSink::Refuse(const CString& sLine) {
  // Only the queue is emptied; m_remarks stays, so Cause and CauseFile still answer after a
  // refusal. A second Refuse sends no line, because the first one closed the sink.
  m_held.clear();
  if (Open()) m_pTarget->ReportMessage(sLine, nullptr);
  m_bHalted = true;
}

void CBudgetSink::ReleaseHeld() {
  std::vector<HeldMessage> held;
  // The queue moves to a local list before the Open test, so messages that can no longer be sent
  // are dropped here and m_held is empty before the host is called.
  held.swap(m_held);
  if (!Open()) return;
  for (HeldMessage& message : held) m_pTarget->ReportMessage(message.sText, message.pos ? &*message.pos : nullptr);
}

// Runs as the budget's callback from Prepay or Take. Both have checked m_pTarget by then, so it is
// used here without a test.
void CBudgetSink::ReportSpent() {
  // Earlier messages come out ahead of the error line. ReleaseHeld asks Open, so they go on only
  // while the budget does not yet read as spent during this callback.
  ReleaseHeld();
  CString sText;
  // The casts match the argument types to the format text, since Format cannot convert them
  // itself. The total comes from m_nBudget, the figure given to Attach.
  sText.Format(BoardfeedString(IDS_BUDGET_SPENT), static_cast<unsigned long long>(m_nBudget),
               static_cast<int>(kRecordItems));
  sText = BoardfeedString(IDS_ERROR) + ": " + sText;
  const CString& sFile = m_reader.GetFileName();
  const CString sLine = sFile.IsEmpty() ? sText : CLoadError::AtLine(sFile, m_reader.GetLineNumber(), sText);
  m_pTarget->ReportMessage(sLine, nullptr);
}

// Unlike Take, this does not call NoteTaken: a charge made ahead does not count as something taken
// from the file.
bool CBudgetSink::Prepay(size_t nItems) {
  return m_pTarget != nullptr && !m_bHalted && m_budget.Prepay(nItems, [this] { ReportSpent(); });
}

// With m_bKeepPrepaid on, the amount is first added to the prepaid items and then taken from them.
// If 50 items wait and a line costs 1, the prepaid items rise to 51 and fall back to 50. If the
// added charge fails, nothing is taken.
bool CBudgetSink::Take(long long nItems) {
  if (m_pTarget == nullptr || m_bHalted) return false;
  // Negative counts become 0 before the cast; as a size_t, -1 would turn into a huge charge.
  const size_t nAmount = nItems > 0 ? static_cast<size_t>(nItems) : 0;
  const auto report = [this] { ReportSpent(); };
  // Prepaid and taken at once: charged afresh, with what was prepaid before left as it was.
  const bool bTaken = m_bKeepPrepaid ? m_budget.Prepay(nAmount, report) && m_budget.Take(nAmount, report)
                                     : m_budget.Take(nAmount, report);
  // A call that costs 0 items may still pass, but it does not tell the reader that something was
  // taken.
  if (bTaken && nAmount > 0) m_reader.NoteTaken();
  return bTaken;
}

// Works for the pad and part pointers and for the BOOL of a thermal pad alike: null or FALSE
// leaves m_bPlaced as it was. Once set, the flag stays until the next Attach.
template <class Kept>
Kept CBudgetSink::Placed(Kept kept) {
  if (kept) m_bPlaced = true;
  return kept;
}

void CBudgetSink::AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) {
  // The charge comes before the call, so a refused line never reaches the host. Take also answers
  // false without a target, which is why no null test is needed here.
  if (Take(1)) m_pTarget->AddLine(pFrom, pTo, nWidth, nLayer, nNet);
}

void CBudgetSink::AddArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth, int nLayer,
                          int nNet) {
  if (Take(1)) m_pTarget->AddArc3(pCentre, pStart, pEnd, bClockwise, nWidth, nLayer, nNet);
}

void CBudgetSink::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nLayer, int nNet) {
  if (Take(1)) m_pTarget->AddArc(pCentre, nRadius, fStart, fSweep, nWidth, nLayer, nNet);
}

IPad* CBudgetSink::AddPadCircle(POINT* pPos, LONG nDiameter, int nLayer, int nNet) {
  // Null can mean a refused charge or a pad the host did not keep; only a non-null answer counts
  // as placed.
  return Take(1) ? Placed(m_pTarget->AddPadCircle(pPos, nDiameter, nLayer, nNet)) : nullptr;
}

IPad* CBudgetSink::AddPadSquare(POINT* pPos, LONG nSize, double dAngle, int nLayer, int nNet) {
  return Take(1) ? Placed(m_pTarget->AddPadSquare(pPos, nSize, dAngle, nLayer, nNet)) : nullptr;
}

IPad* CBudgetSink::AddPadRect(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) {
  return Take(1) ? Placed(m_pTarget->AddPadRect(pPos, nWidth, nHeight, dAngle, nLayer, nNet)) : nullptr;
}

IPad* CBudgetSink::AddPadOblong(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) {
  return Take(1) ? Placed(m_pTarget->AddPadOblong(pPos, nWidth, nHeight, dAngle, nLayer, nNet)) : nullptr;
}

IPad* CBudgetSink::AddPadDonut(POINT* pPos, LONG nOuter, LONG nInner, int nLayer, int nNet) {
  return Take(1) ? Placed(m_pTarget->AddPadDonut(pPos, nOuter, nInner, nLayer, nNet)) : nullptr;
}

IPad* CBudgetSink::AddPadDCode(POINT* pPos, float fAngle, BOOL bMirror, int nDCode, int nLayer, int nNet) {
  return Take(1) ? Placed(m_pTarget->AddPadDCode(pPos, fAngle, bMirror, nDCode, nLayer, nNet)) : nullptr;
}

BOOL CBudgetSink::AddPadThermal(POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle, int nLayer, int nNet) {
  return Take(1) ? Placed(m_pTarget->AddPadThermal(pPos, nOuter, nInner, nGap, fAngle, nLayer, nNet)) : FALSE;
}

void CBudgetSink::AddDrlHole(POINT* pPos, LONG nDiameter, int nLayer, int nNet) {
  if (Take(1)) m_pTarget->AddDrlHole(pPos, nDiameter, nLayer, nNet);
}

void CBudgetSink::AddDrlSlot(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) {
  if (Take(1)) m_pTarget->AddDrlSlot(pFrom, pTo, nWidth, nLayer, nNet);
}

void CBudgetSink::AddDrlCircle(POINT* pCentre, LONG nDiameter, LONG nToolSize, int nLayer, int nNet) {
  if (Take(1)) m_pTarget->AddDrlCircle(pCentre, nDiameter, nToolSize, nLayer, nNet);
}

void CBudgetSink::AddSurface(POINT* pPoints, int nCount, LONG nWidth, int nLayer, int nNet) {
  // One item for the surface plus one per point, so 4 points cost 5. The 1LL makes the sum 64-bit,
  // so the largest int count cannot overflow.
  if (Take(1LL + nCount)) m_pTarget->AddSurface(pPoints, nCount, nWidth, nLayer, nNet);
}

BOOL CBudgetSink::AddSurfaceHole(POINT* pPoints, int nCount, int nLayer) {
  // A hole pays for its points only: 4 points cost 4.
  return Take(nCount) ? m_pTarget->AddSurfaceHole(pPoints, nCount, nLayer) : FALSE;
}

void CBudgetSink::AddTextBox(LPCSTR pszText, RECT* pBox, int nAngle, BOOL bMirror, int nLayer) {
  if (Take(1)) m_pTarget->AddTextBox(pszText, pBox, nAngle, bMirror, nLayer);
}

void CBudgetSink::AddText(LPCSTR pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, BOOL bMirror,
                          int nHorzJust, int nVertJust, int nLayer) {
  if (Take(1)) m_pTarget->AddText(pszText, pPos, nHeight, nWeight, nAngle, bMirror, nHorzJust, nVertJust, nLayer);
}

IPart* CBudgetSink::AddPart(LPCSTR pszName, POINT* pPos, IFeature** ppPins, int* pPinLayers, int* pPinNumbers,
                            CStringArray* pPinNames, int nPinCount, int nAngle, int nHeight) {
  // The part and each pin cost kRecordItems apiece, so a part with 2 pins costs three times that.
  // The product is formed in 64 bits, and a negative pin count is charged as no pins.
  if (!Take((1LL + std::max(nPinCount, 0)) * static_cast<long long>(kRecordItems))) return nullptr;
  return Placed(
      m_pTarget->AddPart(pszName, pPos, ppPins, pPinLayers, pPinNumbers, pPinNames, nPinCount, nAngle, nHeight));
}

void CBudgetSink::SetPartPackage(IPart* pPart, int nPackage) {
  if (Open()) m_pTarget->SetPartPackage(pPart, nPackage);
}

BOOL CBudgetSink::BeginCustomPad(int nLayer) {
  if (!Take(1)) return FALSE;
  // Keeps the host's answer, so the shapes that follow are dropped when it refused the pad. A
  // failed charge returns before this line and leaves the flag alone, so a shape already open can
  // still be ended.
  m_bCustomOpen = m_pTarget->BeginCustomPad(nLayer) != FALSE;
  return m_bCustomOpen ? TRUE : FALSE;
}

void CBudgetSink::AddCustomCircle(POINT* pCentre, LONG nDiameter, int nExposure) {
  // The flag is tested before Take, so a circle sent with no shape open costs nothing.
  if (m_bCustomOpen && Take(1)) m_pTarget->AddCustomCircle(pCentre, nDiameter, nExposure);
}

void CBudgetSink::AddCustomRect(POINT* pCentre, LONG nWidth, LONG nHeight, float fAngle, int nExposure) {
  if (m_bCustomOpen && Take(1)) m_pTarget->AddCustomRect(pCentre, nWidth, nHeight, fAngle, nExposure);
}

void CBudgetSink::AddCustomLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) {
  if (m_bCustomOpen && Take(1)) m_pTarget->AddCustomLine(pFrom, pTo, nWidth, nExposure);
}

void CBudgetSink::AddCustomArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, int nIgnored, LONG nWidth, int nExposure) {
  if (m_bCustomOpen && Take(1)) m_pTarget->AddCustomArc3(pCentre, pStart, pEnd, nIgnored, nWidth, nExposure);
}

void CBudgetSink::AddCustomArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nExposure) {
  if (m_bCustomOpen && Take(1)) m_pTarget->AddCustomArc(pCentre, nRadius, fStart, fSweep, nWidth, nExposure);
}

void CBudgetSink::AddCustomPolygon(POINT* pPoints, int nCount, int nExposure) {
  // Charged by points alone, with no extra item for the polygon: 6 points cost 6.
  if (m_bCustomOpen && Take(nCount)) m_pTarget->AddCustomPolygon(pPoints, nCount, nExposure);
}

int CBudgetSink::EndCustomPad() {
  // A shape begun before the budget ran out is closed all the same, so the host keeps no
  // shape open.
  if (m_pTarget == nullptr || !m_bCustomOpen) return -1;
  // Cleared before the host is called, so a second end without a new begin answers -1.
  m_bCustomOpen = false;
  return m_pTarget->EndCustomPad();
}

void CBudgetSink::StepProgress() {
  if (m_pTarget != nullptr) m_pTarget->StepProgress();
}

void CBudgetSink::SetProgressPos(int nPos) {
  if (m_pTarget != nullptr) m_pTarget->SetProgressPos(nPos);
}

void CBudgetSink::SetProgressText(LPCSTR pszText) {
  if (m_pTarget != nullptr) m_pTarget->SetProgressText(pszText);
}

double CBudgetSink::GetUnitScale(int nUnit) {
  // Without a target the factor is 1.0, which leaves values unscaled.
  return m_pTarget != nullptr ? m_pTarget->GetUnitScale(nUnit) : 1.0;
}

void CBudgetSink::SetLayer(int nLayer, LPCSTR pszName, int nType, BOOL bDrill, int nSpanFrom, int nSpanTo) {
  if (Open()) m_pTarget->SetLayer(nLayer, pszName, nType, bDrill, nSpanFrom, nSpanTo);
}

void CBudgetSink::SetNetName(int nNet, LPCSTR pszName) {
  // A net name costs a whole record rather than one item, while SetNetCount is free.
  if (Take(static_cast<long long>(kRecordItems))) m_pTarget->SetNetName(nNet, pszName);
}

void CBudgetSink::SetNetCount(int nCount) {
  if (Open()) m_pTarget->SetNetCount(nCount);
}

void CBudgetSink::SetPadHole(int nLayer, IPad* pPad, POINT* pCentre, LONG nDiameter, BOOL bPlated) {
  if (Open()) m_pTarget->SetPadHole(nLayer, pPad, pCentre, nDiameter, bPlated);
}

void CBudgetSink::SetPadMaskFeature(int nLayer, IPad* pPad, int nMaskLayer, IFeature* pMask) {
  if (Open()) m_pTarget->SetPadMaskFeature(nLayer, pPad, nMaskLayer, pMask);
}

void CBudgetSink::SetPadMaskOpening(int nLayer, IPad* pPad, RECT* pOpening) {
  if (Open()) m_pTarget->SetPadMaskOpening(nLayer, pPad, pOpening);
}

void CBudgetSink::SetJobName(LPCSTR pszName) {
  if (Open()) m_pTarget->SetJobName(pszName);
}

void CBudgetSink::SetPartInfo(IPart* pPart, LPCSTR pszValue, LPCSTR pszDescription, LPCSTR pszTolPlus,
                              LPCSTR pszTolMinus) {
  if (Open()) m_pTarget->SetPartInfo(pPart, pszValue, pszDescription, pszTolPlus, pszTolMinus);
}

void CBudgetSink::BeginPartShape() {
  if (Open()) m_pTarget->BeginPartShape();
}

void CBudgetSink::AddPartShapeLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nShapeLayer) {
  if (Take(1)) m_pTarget->AddPartShapeLine(pFrom, pTo, nWidth, nShapeLayer);
}

void CBudgetSink::AddPartShapeArc(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth,
                                  int nShapeLayer) {
  if (Take(1)) m_pTarget->AddPartShapeArc(pCentre, pStart, pEnd, bClockwise, nWidth, nShapeLayer);
}

void CBudgetSink::AddPartShapeArcSweep(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                                       int nShapeLayer) {
  if (Take(1)) m_pTarget->AddPartShapeArcSweep(pCentre, nRadius, fStart, fSweep, nWidth, nShapeLayer);
}

void CBudgetSink::PlacePartShape(IPart* pPart, int nAngle, BOOL bMirror) {
  if (Open()) m_pTarget->PlacePartShape(pPart, nAngle, bMirror);
}

int CBudgetSink::CreatePackageShape(LPCSTR pszName, int nAngle, BOOL bMirror) {
  // A refused charge answers -1 instead of a shape number.
  return Take(1) ? m_pTarget->CreatePackageShape(pszName, nAngle, bMirror) : -1;
}

void CBudgetSink::SetSourcePath(LPCSTR pszPath) {
  if (m_pTarget != nullptr) m_pTarget->SetSourcePath(pszPath);
}

void CBudgetSink::ReportMessage(LPCSTR pszText, POINT* pPos) {
  PassOrHold(pszText, pPos, Remark::Plain);
}

void CBudgetSink::ReportRefusal(LPCSTR pszText, POINT* pPos) {
  PassOrHold(pszText, pPos, Remark::Refusal);
}

void CBudgetSink::ReportLog(const CString& sText) {
  PassOrHold(sText, nullptr, Remark::None);
}

void CBudgetSink::PassOrHold(LPCSTR pszText, POINT* pPos, Remark eRemark) {
  // After a stop its one line has said why; what the reader says while it unwinds is not news.
  if (!Open()) return;
  // Noted before the hold is looked at, so Cause can quote a message that is still waiting or that
  // Refuse later drops.
  if (eRemark != Remark::None) KeepRemark(pszText, eRemark == Remark::Refusal);
  if (!m_bHolding) {
    m_pTarget->ReportMessage(pszText, pPos);
    return;
  }
  // The text and the position are copied, as the caller's pointers need not outlive this call. A
  // null text is kept as an empty one.
  m_held.push_back(
      {CString(pszText != nullptr ? pszText : ""), pPos != nullptr ? std::optional<POINT>(*pPos) : std::nullopt});
}

void CBudgetSink::KeepRemark(LPCSTR pszText, bool bRefusal) {
  const char* pszSaid = pszText != nullptr ? pszText : "";
  const CString& sFile = m_reader.GetFileName();
  auto file = std::find_if(m_remarks.begin(), m_remarks.end(),
                           [&](const FileRemarks& remarks) { return remarks.sFile == sFile; });
  // insert returns an iterator into the grown vector; the old one may no longer be valid.
  if (file == m_remarks.end()) file = m_remarks.insert(m_remarks.end(), FileRemarks{sFile, CString(), CString()});
  // A refusal fills this too when it is the file's first remark. An empty text leaves the place
  // free for the next remark.
  if (file->sFirst.IsEmpty()) file->sFirst = pszSaid;
  if (!bRefusal || !file->sFirstRefusal.IsEmpty()) return;
  file->sFirstRefusal = pszSaid;
  // Stored as an index, because growth of the vector would invalidate an iterator. Entries are not
  // removed or reordered during an import, so it stays right.
  if (m_nRefusalFile < 0) m_nRefusalFile = static_cast<int>(file - m_remarks.begin());
}

CString CBudgetSink::Cause(const CString& sFile) const {
  const auto file = std::find_if(m_remarks.begin(), m_remarks.end(),
                                 [&](const FileRemarks& remarks) { return remarks.sFile == sFile; });
  if (file == m_remarks.end()) return CString();
  return file->sFirstRefusal.IsEmpty() ? file->sFirst : file->sFirstRefusal;
}

CString CBudgetSink::CauseFile() const {
  // With a plain remark on file A and then a refusal on file B, the index is 1 and B is the
  // answer; without the refusal it is A, the front entry.
  if (m_nRefusalFile >= 0) return m_remarks[static_cast<size_t>(m_nRefusalFile)].sFile;
  return m_remarks.empty() ? CString() : m_remarks.front().sFile;
}

BOOL CBudgetSink::IsCancelled() {
  // The sink's own stop is tested first, so the host is not asked again after it.
  if (IsHalted()) return TRUE;
  return m_pTarget != nullptr && m_pTarget->IsCancelled() ? TRUE : FALSE;
}

// The command "MapNoMap": the correspondence file chosen and read, its pairs checked against the
// nails of both sides' maps, the nails renumbered as one undo step and, for a wire-analysis
// file, the map-text sections set to its nail groups.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <corekit/RegularFile.h>
#include <ui/FileDialog.h>
#include <wireweave/MapNoMap.h>

#include <algorithm>
#include <iterator>
#include <new>

#include "lines/MapToolSupport.h"
#include "map/MapUndo.h"
#include "number/SideMaps.h"
#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"

namespace {

// Takes a list of old and new nail numbers from parsing through to the changed board. ReadFile
// collects the live points, compares the pairs with the numbers in use, and asks whether to go on
// when they disagree; no nail changes before that point. ApplyRenumbering then looks up each
// point's present number in a table, saving it to the undo record first. The checks work on sorted
// copies, so the two lists stay parallel, entry i of one belonging to entry i of the other.
constexpr int kNumbersPerLine = 4;

void Output(IOutputWnd* pOutput, const CString& sText) {
  if (pOutput != nullptr) pOutput->OutputText(sText, nullptr, nullptr);
}

// The list under its heading, four numbers a line, each followed by ","; nothing when empty.
void OutputList(IOutputWnd* pOutput, const CString& sHeading, const std::vector<int>& numbers) {
  if (numbers.empty()) return;
  Output(pOutput, sHeading);
  for (size_t i = 0; i < numbers.size(); i += kNumbersPerLine) {
    CString sLine = "   ";
    for (size_t k = i; k < numbers.size() && k < i + kNumbersPerLine; ++k) {
      CString sNumber;
      sNumber.Format("%d,", numbers[k]);
      sLine += sNumber;
    }
    Output(pOutput, sLine);
  }
}

std::vector<int> Sorted(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

// Every occurrence after the first of a number, ascending.
std::vector<int> Repeats(const std::vector<int>& sorted) {
  std::vector<int> repeats;
  // Starting at 1 keeps the look back in range for empty and one-entry lists. From 3, 5, 5, 5 the
  // result is 5, 5, so a number is listed once for each extra use.
  for (size_t i = 1; i < sorted.size(); ++i)
    if (sorted[i] == sorted[i - 1]) repeats.push_back(sorted[i]);
  return repeats;
}

// The input must be sorted, since std::unique drops only equal neighbours.
std::vector<int> Unique(std::vector<int> sorted) {
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  return sorted;
}

// The numbers of a that are not in b, both sorted without repeats.
std::vector<int> Without(const std::vector<int>& a, const std::vector<int>& b) {
  std::vector<int> rest;
  std::set_difference(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(rest));
  return rest;
}

// A number of -1 means the point has none; leaving it out keeps unnumbered points from being
// reported as lacking a partner. The result is sorted without repeats, as Without requires.
std::vector<int> UsedNumbers(const std::vector<IMapPt*>& points) {
  std::vector<int> used;
  used.reserve(points.size());
  for (IMapPt* pPt : points)
    if (pPt->GetNumber() != -1) used.push_back(pPt->GetNumber());
  return Unique(Sorted(std::move(used)));
}

// Gathers both point lists of each side's map. Deleted points are left out, so they neither count
// as numbers in use nor get renumbered.
std::vector<IMapPt*> CollectPoints(IFunctionModuleInfo* pInfo) {
  std::vector<IMapPt*> points;
  for (IMapManager* pMap : SideMaps(pInfo)) {
    for (int i = 0; i < pMap->GetMapPtCount(); ++i)
      if (!pMap->GetMapPt(i)->IsDeleted()) points.push_back(pMap->GetMapPt(i));
    for (int i = 0; i < pMap->GetMapPt2Count(); ++i)
      if (!pMap->GetMapPt2(i)->IsDeleted()) points.push_back(pMap->GetMapPt2(i));
  }
  return points;
}

void OutputAll(IOutputWnd* pOutput, const CStringArray& lines) {
  for (INT_PTR i = 0; i < lines.GetSize(); ++i) Output(pOutput, lines[i]);
}

}  // namespace

// All four lists are printed before the result is formed, so one run shows every kind of mismatch.
// With nails 1, 2, 3 in use and the pairs 1 to 10, 2 to 10 and 4 to 11, it reports 4 as not in the
// job, 3 as without a partner and 10 as a repeated target, and returns FALSE.
BOOL CFunction_MapNoMap::CheckCorrespondence(const std::vector<IMapPt*>& points, const std::vector<int>& oldNumbers,
                                             const std::vector<int>& newNumbers, IOutputWnd* pOutput) {
  const std::vector<int> used = UsedNumbers(points);
  const std::vector<int> oldSorted = Sorted(oldNumbers);
  const std::vector<int> oldRepeats = Repeats(oldSorted);
  const std::vector<int> oldUnique = Unique(oldSorted);
  const std::vector<int> missing = Without(oldUnique, used);
  const std::vector<int> unpaired = Without(used, oldUnique);
  const std::vector<int> newRepeats = Repeats(Sorted(newNumbers));
  const CString sSame = MapNumberString(IDS_MAPNO_NAIL_SAME);
  OutputList(pOutput, sSame + MapNumberString(IDS_MAPNO_FROM), oldRepeats);
  OutputList(pOutput, MapNumberString(IDS_MAPNO_NOT_IN_JOB), missing);
  OutputList(pOutput, MapNumberString(IDS_MAPNO_NO_PARTNER), unpaired);
  OutputList(pOutput, sSame + MapNumberString(IDS_MAPNO_TO), newRepeats);
  return oldRepeats.empty() && missing.empty() && unpaired.empty() && newRepeats.empty();
}

// Each point is looked up once by the number it has on entry, so exchanges such as 1 to 2 and 2 to
// 1 work without a temporary number. Points whose number has no pair end up with -1, and the
// return value counts only points that really changed.
int CFunction_MapNoMap::ApplyRenumbering(const std::vector<IMapPt*>& points, const std::vector<int>& oldNumbers,
                                         const std::vector<int>& newNumbers, CMapUndo* pUndo) {
  // With no pairs this stays -1, which gives an empty table and makes the range test below fail
  // for every point.
  int nTop = -1;
  for (int nOld : oldNumbers) nTop = std::max(nTop, nOld);
  // Indexed by old number: new number + 1, 0 for none; a later pair overwrites an earlier one.
  std::vector<int> table(static_cast<size_t>(nTop + 1), 0);
  const size_t nPairs = std::min(oldNumbers.size(), newNumbers.size());
  for (size_t i = 0; i < nPairs; ++i)
    if (oldNumbers[i] >= 0) table[static_cast<size_t>(oldNumbers[i])] = newNumbers[i] + 1;
  int nChanged = 0;
  for (IMapPt* pPt : points) {
    const int nNumber = pPt->GetNumber();
    const bool bPaired = nNumber >= 0 && nNumber <= nTop;
    // The pair 3 to 7 stores 8 at index 3, so nail 3 becomes 7; an index without a pair holds 0
    // and yields -1, as does a number above nTop.
    const int nNew = bPaired ? table[static_cast<size_t>(nNumber)] - 1 : -1;
    if (nNew == nNumber) continue;
    // Must come before SetNumber, because the record reads the present number. SaveNumberOf is
    // used since SaveNumber would skip points without an owner.
    if (pUndo != nullptr) pUndo->SaveNumberOf(pPt);
    pPt->SetNumber(nNew);
    ++nChanged;
  }
  return nChanged;
}

void CFunction_MapNoMap::SetSectionsByGroups(IFunctionModuleInfo* pInfo, const std::vector<int>& groupFirst,
                                             const std::vector<int>& groupLast) {
  if (AfxMessageBox(MapNumberString(IDS_MAPNO_SET_SECTIONS), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
  IDraw* pDraw = maptool::DrawOf(pInfo);
  if (pDraw == nullptr) return;
  const int nGroups = static_cast<int>(std::min(groupFirst.size(), groupLast.size()));
  // Only as many sections as exist are set; the surplus groups are counted in the message at the
  // end.
  const int nSet = std::min(nGroups, kMapTextSections);
  pDraw->SetMapTextColorSection(TRUE);
  pDraw->SetMapTextSectionEqual(FALSE);
  for (int i = 0; i < nSet; ++i) {
    // A section's length is the distance between the last numbers of neighbouring groups, so last
    // numbers 40, 100 and 160 give lengths 40, 60 and 60. A last number below the one before it
    // gives 0 instead of a negative length. The first numbers matter only for the group count.
    const int nBefore = i == 0 ? 0 : groupLast[static_cast<size_t>(i - 1)];
    pDraw->SetMapTextSectionLength(i, std::max(0, groupLast[static_cast<size_t>(i)] - nBefore));
  }
  pDraw->BuildMapTextSections();
  if (nGroups <= nSet) return;
  CString sLeft;
  sLeft.Format(MapNumberString(IDS_MAPNO_GROUPS_LEFT_OUT), nGroups - nSet, kMapTextSections);
  Output(pInfo->GetOutputWnd(), sLeft);
}

// Returns FALSE when the file cannot be opened, reading stopped early or the user declines to
// continue, in each case before any nail is touched. Declining the section question still counts
// as success.
BOOL CFunction_MapNoMap::ReadFile(IFunctionModuleInfo* pInfo, const CString& sPath) {
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  if (pOutput != nullptr) pOutput->ResetContent();
  Output(pOutput, MapNumberString(IDS_MAPNO_INPUT));
  Output(pOutput, "");
  CRegularFileStream in(sPath);
  if (!in) {
    AfxMessageBox(in.OpenFailure(MapNumberString(IDS_MAPNO_OPEN_FAIL)));
    return FALSE;
  }
  NAIL_MAP_READ read;
  ReadText(in, sPath, read);
  // Shown before the completeness test so that the reason for an early stop reaches the user.
  // Messages about single bad lines do not end the command; those pairs are merely missing.
  OutputAll(pOutput, read.messages);
  if (!read.bComplete) return FALSE;
  const std::vector<IMapPt*> points = CollectPoints(pInfo);
  if (!CheckCorrespondence(points, read.oldNumbers, read.newNumbers, pOutput) &&
      AfxMessageBox(MapNumberString(IDS_MAPNO_CONTINUE), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return FALSE;
  CQvRef<CMapUndo> undo(new CMapUndo(IDS_MAPNO_UNDO));
  ApplyRenumbering(points, read.oldNumbers, read.newNumbers, undo.Get());
  maptool::Commit(pInfo, std::move(undo), RECT{0, 0, 0, 0});
  // The section lengths are set after the commit and are not part of the undo record.
  if (read.nKind == NAIL_MAP_READ::KIND_WIRE_ANALYSIS) SetSectionsByGroups(pInfo, read.groupFirst, read.groupLast);
  return TRUE;
}

void CFunction_MapNoMap::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(WireweaveResources());
  CFileDialog dlg(TRUE, nullptr, nullptr, OFN_HIDEREADONLY, MapNumberString(IDS_MAPNO_FILTER));
  // Cancelling leaves the output window as it was, since ReadFile is what clears it.
  if (dlg.DoModal() != IDOK) return;
  const BOOL bDone = ReadFile(pInfo, dlg.GetPathName());
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  Output(pOutput, "");
  Output(pOutput, bDone ? WireweaveString(IDS_WIREWEAVE_DONE) : MapNumberString(IDS_MAPNO_FAILURE));
  if (!bDone) return;
  maptool::MarkChanged(pInfo, nullptr);
}

IFunctionModule* CreateFunction_MapNoMap() {
  return new (std::nothrow) CFunction_MapNoMap;
}

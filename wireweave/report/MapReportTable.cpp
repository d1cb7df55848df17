// Counting the map report: the nails of each group and side, their number runs, and with step
// units the unit nails weighed by the plain and mirrored units with their runs shifted per unit.
#include "report/MapReportTable.h"

#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IUnit.h>
#include <common/Saturate.h>
#include <strakel/GraphicTool.h>

#include <algorithm>

#include "number/SideMaps.h"
#include "res/MapNumberResource.h"

namespace {

// Builds the map report in three steps. Each side's map is walked once, sorting its nails by group
// into mapped, unmapped and used numbers; these tallies become cells with number runs; and the
// cells are written out as rows of text. When units are counted, a step in between extends the
// cells by the nails of the step units. Side 0 is the top and side 1 the bottom throughout, which
// lets the mirrored units swap sides with 1 - s.
typedef std::vector<std::pair<int, int>> RUNS;

// The groups the report shows, in block order, with the label appended to the side texts.
constexpr int kBlockGroups[] = {MAP_NUMBER_TEST, MAP_NUMBER_EC, MAP_NUMBER_SWITCH, MAP_NUMBER_PRESS_BAR,
                                MAP_NUMBER_TRANSITION};
// Runs parallel to kBlockGroups; 0 means that the block's headings get no label.
constexpr UINT kBlockLabels[] = {0, IDS_REPORT_EC, IDS_REPORT_SWITCH, IDS_REPORT_PRESS, IDS_REPORT_TRANSITION};
// Group numbers index the tally arrays directly, so this is the highest counted group plus one.
constexpr int kGroups = MAP_NUMBER_TESTJET + 1;

// The numbers are kept as met, unsorted and with repeats, until NumberRuns puts them in order. The
// second list stays empty unless second test points are kept apart.
struct TALLY {
  int nMapped = 0;
  int nUnmapped = 0;
  std::vector<int> numbers;
  std::vector<int> second;
};

// Each nail in unit is also in all; AddUnits relies on this when it takes the single count out
// again.
struct SIDE_COUNT {
  TALLY all[kGroups];
  TALLY unit[kGroups];
};

struct CELL {
  int nMapped = 0;
  int nUnmapped = 0;
  RUNS runs;
  RUNS second;
};

int Sat(long long n) {
  return static_cast<int>(SatLong(n));
}

// A nail whose owner is not a pad never counts as a second test point.
bool IsSecondTest(IMapPt* pPt) {
  auto* pPad = dynamic_cast<IPad*>(pPt->GetOwner());
  return pPad != nullptr && pPad->GetExtInt() == 2;
}

bool InUnits(IMapPt* pPt) {
  IProbe* pProbe = pPt->GetTarget();
  // A nail without a target probe is taken to belong to the units.
  return pProbe == nullptr || pProbe->GetInUnit() != 0;
}

void Count(TALLY& tally, IMapPt* pPt, bool bSeparateSecond) {
  const int nNumber = pPt->GetNumber();
  // The number -1 marks a nail without a number; it is counted but adds nothing to the runs.
  if (nNumber == -1) {
    ++tally.nUnmapped;
    return;
  }
  ++tally.nMapped;
  (bSeparateSecond && IsSecondTest(pPt) ? tally.second : tally.numbers).push_back(nNumber);
}

SIDE_COUNT CountSide(IMapManager* pMap, bool bSeparateSecond) {
  SIDE_COUNT side;
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    // Deleted points, and points with neither owner nor target, are not nails to be reported.
    if (pPt->IsDeleted() || (pPt->GetOwner() == nullptr && pPt->GetTarget() == nullptr)) continue;
    const int nGroup = pPt->GetNumberKind();
    // Keeps groups outside the tally arrays from being used as an index.
    if (nGroup < 0 || nGroup >= kGroups) continue;
    Count(side.all[nGroup], pPt, bSeparateSecond);
    if (InUnits(pPt)) Count(side.unit[nGroup], pPt, bSeparateSecond);
  }
  return side;
}

// An offset of 100 turns the run 1 - 5 into 101 - 105. The sums are made in long long and limited
// to the int range, so large numbers cannot wrap round.
RUNS Shifted(const RUNS& runs, int nOffset) {
  RUNS shifted;
  for (const auto& [nFirst, nLast] : runs)
    shifted.emplace_back(Sat(static_cast<long long>(nFirst) + nOffset), Sat(static_cast<long long>(nLast) + nOffset));
  return shifted;
}

void Append(RUNS& runs, const RUNS& more) {
  runs.insert(runs.end(), more.begin(), more.end());
}

// The unit nails weighed by the units (the board one more plain unit), their single counts
// replaced; the runs of every live unit appended, shifted by the group's span per live unit.
void AddUnits(IIctGraphicData* pData, const SIDE_COUNT sides[2], CELL cells[2][kGroups]) {
  ILayerList* pList = pData->GetLayerList();
  int nPlain = 0;
  int nMirrored = 0;
  IGraphicTool::GetUnitCount(pList, nPlain, nMirrored);
  ++nPlain;
  int spans[MAP_NUMBER_KIND_COUNT] = {};
  pData->GetNumberCounts(spans);
  // EC and switch nails are shifted by the test group's span, so all three move by the same amount
  // in a unit.
  spans[MAP_NUMBER_EC] = spans[MAP_NUMBER_SWITCH] = spans[MAP_NUMBER_TEST];
  for (int s = 0; s < 2; ++s)
    for (int g = 0; g < kGroups; ++g) {
      const TALLY& mine = sides[s].unit[g];
      const TALLY& other = sides[1 - s].unit[g];
      CELL& cell = cells[s][g];
      // The cell already holds the unit nails once, so one count is taken off. With 3 plain and 1
      // mirrored unit, 10 nails here and 4 on the other side, 30 + 4 - 10 = 24 are added; a cell
      // of 12, two of them outside the units, ends at 36.
      cell.nMapped += nPlain * mine.nMapped + nMirrored * other.nMapped - mine.nMapped;
      cell.nUnmapped += nPlain * mine.nUnmapped + nMirrored * other.nUnmapped - mine.nUnmapped;
    }
  int nLive = 0;
  for (int u = 0; u < pList->GetUnitCount(TRUE); ++u) {
    IUnit* pUnit = pList->GetUnit(u);
    if (pUnit == nullptr || pUnit->IsDeleted()) continue;
    // Plain and mirrored units share one running count. It is 1 for the first live unit, as the
    // unshifted numbers are already in the cells; a deleted unit takes no place in it.
    ++nLive;
    const bool bMirrored = pUnit->IsMirrored() != 0;
    for (int s = 0; s < 2; ++s)
      for (int g = 0; g < kGroups; ++g) {
        // A mirrored unit puts its top nails on the bottom and the reverse.
        CELL& target = cells[bMirrored ? 1 - s : s][g];
        const TALLY& unit = sides[s].unit[g];
        // With a span of 100, the second live unit turns the run 1 - 5 into 201 - 205.
        Append(target.runs, Shifted(NumberRuns(unit.numbers), Sat(static_cast<long long>(nLive) * spans[g])));
        Append(target.second,
               Shifted(NumberRuns(unit.second), Sat(static_cast<long long>(nLive) * spans[MAP_NUMBER_SECOND_TEST])));
      }
  }
}

CString Number(int n) {
  CString s;
  s.Format("%d", n);
  return s;
}

// Second test points follow the other runs. Nothing is sorted or joined here, so runs of different
// units stay apart even where their numbers meet.
CString CellRuns(const CELL& cell) {
  RUNS runs = cell.runs;
  Append(runs, cell.second);
  return RunsText(runs);
}

MAP_REPORT_ROW SideRow(const CString& sHeading, const CELL& cell) {
  return {sHeading, Number(cell.nMapped), CellRuns(cell), Number(cell.nUnmapped),
          Number(Sat(static_cast<long long>(cell.nMapped) + cell.nUnmapped))};
}

MAP_REPORT_ROW TotalRow(const CString& sHeading, const CELL& top, const CELL& bottom) {
  const long long nMapped = static_cast<long long>(top.nMapped) + bottom.nMapped;
  const long long nUnmapped = static_cast<long long>(top.nUnmapped) + bottom.nUnmapped;
  return {sHeading, Number(Sat(nMapped)), "---", Number(Sat(nUnmapped)), Number(Sat(nMapped + nUnmapped))};
}

}  // namespace

// Takes its own copy to sort: 5, 1, 2, 2, 3 gives the runs 1 to 3 and 5 to 5, and an empty list
// gives none.
RUNS NumberRuns(std::vector<int> numbers) {
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  RUNS runs;
  for (int n : numbers) {
    // Widened before adding 1, so a run ending at the largest int does not overflow.
    if (!runs.empty() && static_cast<long long>(runs.back().second) + 1 == n)
      runs.back().second = n;
    else
      runs.emplace_back(n, n);
  }
  return runs;
}

CString RunsText(const RUNS& runs) {
  CString sText;
  for (const auto& [nFirst, nLast] : runs) {
    CString sRun;
    if (nFirst == nLast)
      sRun.Format("%d", nFirst);
    else
      sRun.Format("%d - %d", nFirst, nLast);
    if (!sText.IsEmpty()) sText += ", ";
    sText += sRun;
  }
  return sText;
}

std::vector<MAP_REPORT_ROW> BuildMapReport(IIctGraphicData* pData, bool bUnits) {
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  // With this flag set, second test points get runs of their own but still count as mapped nails
  // of their group.
  const bool bSeparateSecond = pData != nullptr && pData->GetIctPara()->bNotForSecondTP != 0;
  // A side without a map gives zero counts, so the report keeps its full shape even when pData is
  // null.
  const SIDE_COUNT sides[2] = {CountSide(FirstSideMap(pList, true), bSeparateSecond),
                               CountSide(FirstSideMap(pList, false), bSeparateSecond)};
  CELL cells[2][kGroups];
  for (int s = 0; s < 2; ++s)
    for (int g = 0; g < kGroups; ++g) {
      const TALLY& tally = sides[s].all[g];
      cells[s][g] = {tally.nMapped, tally.nUnmapped, NumberRuns(tally.numbers), NumberRuns(tally.second)};
    }
  if (bUnits && pList != nullptr) AddUnits(pData, sides, cells);
  std::vector<MAP_REPORT_ROW> rows(kMapReportRows);
  rows[0] = {"", MapNumberString(IDS_REPORT_MAPPED), MapNumberString(IDS_REPORT_RANGE),
             MapNumberString(IDS_REPORT_UNMAPPED), MapNumberString(IDS_REPORT_TOTAL)};
  for (int b = 0; b < 5; ++b) {
    const int g = kBlockGroups[b];
    const CString sLabel = kBlockLabels[b] == 0 ? CString() : "[" + MapNumberString(kBlockLabels[b]) + "]";
    // Each block takes three rows and leaves the fourth blank: block 2 fills rows 9 to 11, and the
    // last block ends at row 19, the last of the table.
    const size_t nRow = static_cast<size_t>(1 + 4 * b);
    rows[nRow] = SideRow(MapNumberString(IDS_REPORT_TOP) + sLabel, cells[0][g]);
    rows[nRow + 1] = SideRow(MapNumberString(IDS_REPORT_BOTTOM) + sLabel, cells[1][g]);
    rows[nRow + 2] = TotalRow(MapNumberString(IDS_REPORT_TOTAL) + sLabel, cells[0][g], cells[1][g]);
  }
  return rows;
}

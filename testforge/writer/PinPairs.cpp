// The pairs of pins each part is tested on: chosen by part class and pin count from six fixed
// patterns, by distinct nets for multi-pin semiconductors, and for a BGA as the neighbours on
// its letter-number grid.
#include <IOutputWnd.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/ICorekit.h>
#include <corekit/ISort.h>
#include <testforge/OutputIctWriter.h>

#include <climits>
#include <map>
#include <unordered_set>
#include <vector>

#include "res/TestforgeResource.h"
#include "common/TestPointKinds.h"

namespace {

// Turns a part into the list of pin pairs its test runs over. GetTestPinPairs tries the ball grid
// first when that option is set, and otherwise lets part class and pin count pick one of the Pairs
// helpers, which fill a list from a bare count. The flag it hands back tells how to read the
// result: FALSE means positions in the part, TRUE means places in the by-number order. CBgaGrid
// works in stages that depend on each other: collect live pins, place their names in cells, pair
// neighbours, sort by pin number, then map indexes back to part positions.
constexpr int kGridRowCodes = 78;

void AddPair(CPinPairArray& pairs, int a, int b) {
  pairs.Add(PIN_PAIR{a, b});
}

bool IsSemiconductor(int nClass) {
  return nClass == 1 || nClass == 2 || nClass == 7;
}

// Zero is even too, so the n > 1 test is what turns away a part without pins.
bool IsEvenCount(int n) {
  return n > 1 && n % 2 == 0;
}

bool IsUpper(char c) {
  return c >= 'A' && c <= 'Z';
}

}  // namespace

// Four pins give (0,1), (1,2), (2,3); a count of 0 or 1 leaves the list empty.
BOOL COutputIctTest::PairsChain(int n, CPinPairArray& pairs) {
  pairs.RemoveAll();
  for (int i = 0; i + 1 < n; ++i) AddPair(pairs, i, i + 1);
  return TRUE;
}

// Six pins give (0,1), (2,3), (4,5). An odd count would leave the last pin unpaired, so
// GetTestPinPairs passes even counts.
BOOL COutputIctTest::PairsAdjacent(int n, CPinPairArray& pairs) {
  pairs.RemoveAll();
  for (int i = 0; i + 1 < n; i += 2) AddPair(pairs, i, i + 1);
  return TRUE;
}

// Works from both ends inwards: six pins give (0,5), (1,4), (2,3).
BOOL COutputIctTest::PairsOpposite(int n, CPinPairArray& pairs) {
  pairs.RemoveAll();
  for (int i = 0; i < n / 2; ++i) AddPair(pairs, i, n - 1 - i);
  return TRUE;
}

// Pin 0 is the shared one: four pins give (0,1), (0,2), (0,3).
BOOL COutputIctTest::PairsCommonFirst(int n, CPinPairArray& pairs) {
  pairs.RemoveAll();
  for (int i = 1; i < n; ++i) AddPair(pairs, 0, i);
  return TRUE;
}

// The highest pin is the shared one: four pins give (0,3), (1,3), (2,3).
BOOL COutputIctTest::PairsCommonLast(int n, CPinPairArray& pairs) {
  pairs.RemoveAll();
  for (int i = 0; i + 1 < n; ++i) AddPair(pairs, i, n - 1);
  return TRUE;
}

// Yields n * (n - 1) / 2 pairs, so the list grows quickly: 4 pins give 6 pairs, 20 pins give 190.
BOOL COutputIctTest::PairsAll(int n, CPinPairArray& pairs) {
  pairs.RemoveAll();
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j) AddPair(pairs, i, j);
  return TRUE;
}

// Without a class table the class name stays empty, and the report still goes out with the part
// name and empty brackets.
void COutputIctTest::PinCountError(IPart* pPart) {
  CString sName, sClass;
  pPart->GetName(&sName);
  if (m_pPartClassTable != nullptr) m_pPartClassTable->GetDefaultClassName(&sClass, pPart->GetPartClass(), FALSE);
  ReportPart(TestforgeString(IDS_TESTFORGE_PIN_COUNT_ERROR) + sName + "(" + sClass + ")", pPart);
}

// A semiconductor of more than three pins is tested between its first pins on distinct nets.
// Those pins are found in the part's own order; each is then named by its place in the
// by-number order the pairs are read in.
void COutputIctTest::DistinctNetPairs(IPart* pPart, CPinPairArray& pairs) {
  const int n = pPart->GetPinCount();
  // Without graphic data the net count is 0, so the range test below rejects each pin and the part
  // ends up with all pairs.
  const int nNets = m_pGraphicData == nullptr ? 0 : m_pGraphicData->GetNetCount();
  std::unordered_set<int> seen;
  std::vector<int> taken;
  // A fourth distinct net ends the search, since four is enough to tell exactly three nets from
  // more.
  for (int nPos = 0; nPos < n && taken.size() < 4; ++nPos) {
    auto* pPin = dynamic_cast<IGraphicFeature*>(pPart->GetPin(nPos, nullptr));
    const int nNet = pPin == nullptr ? -1 : pPin->GetNet();
    // The range test comes before the insert, so an invalid number never counts as a net. The
    // insert fails for a net already seen, which keeps the first pin of each net.
    if (nNet < 0 || nNet >= nNets || !seen.insert(nNet).second) continue;
    taken.push_back(nPos);
  }
  CIntArray order;
  GetPinOrder(pPart, order);
  // Inverts the order list: if order is [2, 0, 1], placeOf becomes [1, 2, 0]. The entries index
  // placeOf directly, so they must lie in 0 to n - 1.
  std::vector<int> placeOf(static_cast<size_t>(n), 0);
  for (INT_PTR i = 0; i < order.GetSize(); ++i) placeOf[static_cast<size_t>(order[i])] = static_cast<int>(i);
  pairs.RemoveAll();
  if (taken.size() == 3) {
    const int d0 = placeOf[static_cast<size_t>(taken[0])];
    const int d1 = placeOf[static_cast<size_t>(taken[1])];
    const int d2 = placeOf[static_cast<size_t>(taken[2])];
    AddPair(pairs, d0, d1);
    AddPair(pairs, d0, d2);
    AddPair(pairs, d1, d2);
  } else if (taken.size() == 2 && m_bReversePair) {
    const int d0 = placeOf[static_cast<size_t>(taken[0])];
    const int d1 = placeOf[static_cast<size_t>(taken[1])];
    AddPair(pairs, d0, d1);
    AddPair(pairs, d1, d0);
  } else {
    // Reached with no net, one net, at least four nets, or two nets without the reverse option.
    // PairsAll takes the whole pin count here, not just the pins taken.
    PairsAll(n, pairs);
  }
}

// Returns TRUE on every path. A pin count that does not suit the class is reported, but the part
// still gets the plain chain.
BOOL COutputIctTest::GetTestPinPairs(IPart* pPart, CPinPairArray& pairs, CIntArray&, BOOL* pbByNumber) {
  if (m_bBgaAdjacent && pPart->GetKind() == kBgaKind) {
    *pbByNumber = FALSE;
    CBgaGrid grid;
    if (grid.GetAdjacentPairs(pPart, pairs)) return TRUE;
    pairs.RemoveAll();
    CString sName;
    pPart->GetName(&sName);
    // A failed grid does not end the search: the class rules below take over, and the flag changes
    // to TRUE because their pairs are places by number.
    ReportPart(TestforgeString(IDS_TESTFORGE_BGA_ADJACENT_FAIL) + sName, pPart);
  }
  *pbByNumber = TRUE;
  const int n = pPart->GetPinCount();
  const int nClass = pPart->GetPartClass();
  bool bCountError = false;
  if (IsSemiconductor(nClass)) {
    if (n == 3) {
      pairs.RemoveAll();
      AddPair(pairs, 0, 1);
      AddPair(pairs, 0, 2);
      AddPair(pairs, 1, 2);
      return TRUE;
    }
    if (n == 2 && m_bReversePair) {
      pairs.RemoveAll();
      AddPair(pairs, 0, 1);
      AddPair(pairs, 1, 0);
      return TRUE;
    }
    if (n > 3) {
      DistinctNetPairs(pPart, pairs);
      return TRUE;
    }
    // Two pins without the reverse option also arrive here; they are no error, and the chain gives
    // them (0,1).
    bCountError = n < 2;
  } else if (nClass == 8) {
    // Any other pin count of this class goes to the chain without a report.
    if (n == 4) return PairsAdjacent(n, pairs);
  } else if (nClass == 4 || nClass == 6 || (nClass >= 22 && nClass <= 27)) {
    if (IsEvenCount(n)) {
      if (nClass == 4 || nClass == 6) return PairsAdjacent(n, pairs);
      if (nClass == 22 || nClass == 25) return PairsOpposite(n, pairs);
      if (nClass == 23 || nClass == 26) return PairsCommonFirst(n, pairs);
      // Classes 24 and 27 are what remains after the tests above.
      return PairsCommonLast(n, pairs);
    }
    bCountError = true;
  }
  if (bCountError) PinCountError(pPart);
  return PairsChain(n, pairs);
}

// Fills three parallel lists: entry i of numbers, names and m_anPositions belongs to the same live
// pin. Skipped pins make i differ from the part position: with position 1 deleted, entry 1 stands
// for position 2. The caller passes numbers and names in empty.
void CBgaGrid::CollectPins(IPart* pPart, CIntArray& numbers, CStringArray& names) {
  m_anPositions.RemoveAll();
  for (int nPos = 0; nPos < pPart->GetPinCount(); ++nPos) {
    int nNumber = 0;
    IFeature* pPin = pPart->GetPin(nPos, &nNumber);
    if (pPin == nullptr || pPin->IsDeleted()) continue;
    CString sName;
    pPart->GetPinName(&sName, nPos);
    numbers.Add(nNumber);
    names.Add(sName);
    m_anPositions.Add(nPos);
  }
}

// Splits a name into zero-based row and column: "A1" gives 0 and 0, "AB12" gives 26 + 1 = 27 and
// 11. The outputs may be partly written on FALSE, so use them only after TRUE.
BOOL CBgaGrid::ParseGridName(const CString& sName, int& nRow, int& nColumn) {
  if (sName.GetLength() < 2 || !IsUpper(sName[0])) return FALSE;
  int nLetters = 1;
  nRow = sName[0] - 'A';
  // A second letter counts only after A or B, which caps the row at 77 for "BZ". "CA1" is cut
  // after the C, and its rest "A1" is no number, so it is refused.
  if ((sName[0] == 'A' || sName[0] == 'B') && IsUpper(sName[1])) {
    if (sName.GetLength() < 3) return FALSE;
    nLetters = 2;
    nRow = 26 * (sName[0] - 'A' + 1) + (sName[1] - 'A');
  }
  const CString sColumn = sName.Mid(nLetters);
  if (!ICorekit::IsIntText(sColumn)) return FALSE;
  long long nValue = 0;
  for (int i = 0; i < sColumn.GetLength(); ++i) {
    nValue = nValue * 10 + (sColumn[i] - '0');
    // Checked after each digit, so a long run of digits is refused before it can overflow the
    // 64-bit value.
    if (nValue > INT_MAX) return FALSE;
  }
  if (nValue <= 0) return FALSE;
  nColumn = static_cast<int>(nValue) - 1;
  return TRUE;
}

BOOL CBgaGrid::BuildGrid(const CStringArray& names, CIntArray& cells, int& nColumns, int& nRows) {
  const INT_PTR n = names.GetSize();
  std::vector<int> rows(static_cast<size_t>(n), -1);
  std::vector<int> columns(static_cast<size_t>(n), -1);
  // One slot for each row code: 26 single letters, 26 from AA to AZ and 26 from BA to BZ. It must
  // grow if ParseGridName ever accepts more.
  std::vector<bool> used(kGridRowCodes, false);
  INT_PTR nGrid = 0;
  nColumns = 0;
  for (INT_PTR i = 0; i < n; ++i) {
    int nRow = 0;
    int nColumn = 0;
    if (!ParseGridName(names[i], nRow, nColumn)) continue;
    rows[static_cast<size_t>(i)] = nRow;
    columns[static_cast<size_t>(i)] = nColumn;
    used[static_cast<size_t>(nRow)] = true;
    if (nColumn + 1 > nColumns) nColumns = nColumn + 1;
    ++nGrid;
  }
  // Fails when names off the grid outnumber those on it: of 5 pins, 3 must parse. An even split
  // passes, and the odd names are then left out.
  if (nGrid < n - nGrid) return FALSE;
  std::vector<int> packed(kGridRowCodes, -1);
  nRows = 0;
  for (int nCode = 0; nCode < kGridRowCodes; ++nCode)
    if (used[static_cast<size_t>(nCode)]) packed[static_cast<size_t>(nCode)] = nRows++;
  // Multiplied in 64 bits and tested before the array is sized, as one name with a huge column
  // number could otherwise ask for an enormous grid.
  if (static_cast<long long>(nRows) * nColumns > kMaxCells) return FALSE;
  cells.SetSize(static_cast<INT_PTR>(nRows) * nColumns);
  for (INT_PTR i = 0; i < cells.GetSize(); ++i) cells[i] = -1;
  for (INT_PTR i = 0; i < n; ++i) {
    if (rows[static_cast<size_t>(i)] < 0) continue;
    const INT_PTR nCell = static_cast<INT_PTR>(packed[static_cast<size_t>(rows[static_cast<size_t>(i)])]) * nColumns +
                          columns[static_cast<size_t>(i)];
    // Two pins with the same grid name make the layout ambiguous, so the whole grid is given up.
    if (cells[nCell] != -1) return FALSE;
    cells[nCell] = static_cast<int>(i);
  }
  return TRUE;
}

// Looks only right and down, so each neighbouring pair is found once and diagonals are left out. A
// full 2 by 2 grid gives four pairs. An empty cell breaks the link; pins on either side of it are
// not joined.
void CBgaGrid::GridPairs(const CIntArray& cells, int nColumns, int nRows, CPinPairArray& pairs) {
  auto cell = [&](int nRow, int nColumn) { return cells[static_cast<INT_PTR>(nRow) * nColumns + nColumn]; };
  for (int r = 0; r < nRows; ++r)
    for (int c = 0; c + 1 < nColumns; ++c)
      if (cell(r, c) >= 0 && cell(r, c + 1) >= 0) AddPair(pairs, cell(r, c), cell(r, c + 1));
  for (int c = 0; c < nColumns; ++c)
    for (int r = 0; r + 1 < nRows; ++r)
      if (cell(r, c) >= 0 && cell(r + 1, c) >= 0) AddPair(pairs, cell(r, c), cell(r + 1, c));
}

// Puts the lower pin number first in each pair, then orders the pairs by first and second number.
// The numbers are looked up by collected index, so this must run before the indexes become part
// positions.
void CBgaGrid::SortPairs(CPinPairArray& pairs, const CIntArray& numbers) {
  const int n = static_cast<int>(pairs.GetSize());
  std::vector<SORT_KEY_RECORD> records(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    PIN_PAIR& pair = pairs[i];
    if (numbers[pair.nFirst] > numbers[pair.nSecond]) std::swap(pair.nFirst, pair.nSecond);
    records[static_cast<size_t>(i)] = {i, numbers[pair.nFirst], numbers[pair.nSecond]};
  }
  CQvRef<ISort> sort(CreateISort());
  if (sort && n > 1) sort->SortKeyRecord(records.data(), n);
  CPinPairArray sorted;
  // The record carries the pair's old index, so the pairs are gathered into a second list instead
  // of being overwritten while still needed. If no sorter was created, they keep their grid order.
  for (const SORT_KEY_RECORD& record : records) sorted.Add(pairs[record.nValue]);
  pairs.Copy(sorted);
}

BOOL CBgaGrid::GetAdjacentPairs(IPart* pPart, CPinPairArray& pairs) {
  if (pPart->GetPinCount() < 3) return FALSE;
  CIntArray numbers;
  CStringArray names;
  CollectPins(pPart, numbers, names);
  CIntArray cells;
  int nColumns = 0;
  int nRows = 0;
  // On failure the caller's list has not been touched yet.
  if (!BuildGrid(names, cells, nColumns, nRows)) return FALSE;
  CPinPairArray found;
  GridPairs(cells, nColumns, nRows, found);
  SortPairs(found, numbers);
  pairs.RemoveAll();
  for (INT_PTR i = 0; i < found.GetSize(); ++i)
    AddPair(pairs, m_anPositions[found[i].nFirst], m_anPositions[found[i].nSecond]);
  return TRUE;
}

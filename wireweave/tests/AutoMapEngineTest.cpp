// The auto-map engine through IMapTool::AutoMap: the visit orders of a small grid, where points
// on and beyond the area's edges go, the refusals that leave the order untouched, and the
// invariants of random point sets on grids of any size.
#include <IProgressBar.h>
#include <corekit/IMath.h>
#include <wireweave/IMapTool.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <tuple>
#include <vector>

namespace {

// The 3-by-2 grid over 0..3000 x 0..2000: cells 1001 units wide and high.
const CRect kArea(0, 0, 3000, 2000);

POINT CellCentre(int col, int row) {
  return POINT{500 + col * 1001, 500 + row * 1001};
}

std::vector<int> Wire(const std::vector<POINT>& input, int nx, int ny, BOOL bLeft, BOOL bBottom, BOOL bHorz, BOOL bZ,
                      const CRect& area = kArea) {
  CArray<POINT, POINT&> points;
  for (POINT pt : input) points.Add(pt);
  CArray<int, int> order;
  order.SetSize(points.GetSize());
  EXPECT_TRUE(IMapTool::AutoMap(points, order, nx, ny, bLeft, bBottom, bHorz, bZ, area, nullptr));
  return std::vector<int>(order.GetData(), order.GetData() + order.GetSize());
}

struct VISIT_CASE {
  BOOL bHorz, bLeft, bBottom, bZ;
  std::vector<std::pair<int, int>> cells;  // (col, row) in visit order
};

TEST(AutoMapEngineTest, VisitsTheCellsOfAThreeByTwoGridInEachOrder) {
  const VISIT_CASE kCases[] = {
      {TRUE, TRUE, TRUE, FALSE, {{0, 0}, {1, 0}, {2, 0}, {2, 1}, {1, 1}, {0, 1}}},
      {TRUE, TRUE, TRUE, TRUE, {{0, 0}, {1, 0}, {2, 0}, {0, 1}, {1, 1}, {2, 1}}},
      {TRUE, FALSE, FALSE, FALSE, {{2, 1}, {1, 1}, {0, 1}, {0, 0}, {1, 0}, {2, 0}}},
      {TRUE, FALSE, TRUE, TRUE, {{2, 0}, {1, 0}, {0, 0}, {2, 1}, {1, 1}, {0, 1}}},
      {FALSE, TRUE, TRUE, FALSE, {{0, 0}, {0, 1}, {1, 1}, {1, 0}, {2, 0}, {2, 1}}},
      {FALSE, FALSE, FALSE, FALSE, {{2, 1}, {2, 0}, {1, 0}, {1, 1}, {0, 1}, {0, 0}}},
      {FALSE, TRUE, FALSE, TRUE, {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {2, 1}, {2, 0}}},
  };
  for (const VISIT_CASE& c : kCases) {
    // One point per cell, listed in an order unrelated to any visit order.
    std::vector<POINT> input;
    for (int i : {4, 1, 5, 0, 3, 2}) input.push_back(CellCentre(i % 3, i / 3));
    const std::vector<int> order = Wire(input, 3, 2, c.bLeft, c.bBottom, c.bHorz, c.bZ);
    ASSERT_EQ(order.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
      const POINT want = CellCentre(c.cells[k].first, c.cells[k].second);
      EXPECT_EQ(input[order[k]].x, want.x)
          << "horz " << c.bHorz << " left " << c.bLeft << " bottom " << c.bBottom << " z " << c.bZ << " step " << k;
      EXPECT_EQ(input[order[k]].y, want.y);
    }
  }
}

TEST(AutoMapEngineTest, EdgePointsGoToTheBorderCells) {
  // x1 itself lies in the last column thanks to the +1 in the cell width; points left of x0,
  // below y0 or far beyond x1 are clamped into the border cells.
  const std::vector<POINT> input = {{3000, 200}, {-50000, 300}, {1500, -9000}, {2000000000, 1800}};
  const std::vector<int> order = Wire(input, 3, 2, TRUE, TRUE, TRUE, FALSE);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0, 3}));
}

TEST(AutoMapEngineTest, AnAreaGivenUpsideDownOrOfZeroSizeStillOrdersEveryPoint) {
  const std::vector<POINT> input = {{10, 10}, {2900, 1900}, {1500, 100}};
  const std::vector<int> flipped = Wire(input, 3, 2, TRUE, TRUE, TRUE, FALSE, CRect(3000, 2000, 0, 0));
  EXPECT_EQ(flipped, (std::vector<int>{0, 2, 1}));
  const std::vector<int> point = Wire(input, 4, 4, TRUE, TRUE, TRUE, FALSE, CRect(500, 500, 500, 500));
  EXPECT_EQ(std::set<int>(point.begin(), point.end()), (std::set<int>{0, 1, 2}));
}

TEST(AutoMapEngineTest, RefusalsLeaveTheOrderUntouched) {
  CArray<POINT, POINT&> points;
  POINT pt = {1, 1};
  points.Add(pt);
  points.Add(pt);
  CArray<int, int> order;
  order.SetSize(2);
  order[0] = order[1] = 77;
  EXPECT_FALSE(IMapTool::AutoMap(points, order, 0, 2, TRUE, TRUE, TRUE, FALSE, kArea, nullptr));
  EXPECT_FALSE(IMapTool::AutoMap(points, order, 3, -1, TRUE, TRUE, TRUE, FALSE, kArea, nullptr));
  CArray<int, int> shortOrder;
  shortOrder.SetSize(1);
  EXPECT_FALSE(IMapTool::AutoMap(points, shortOrder, 3, 2, TRUE, TRUE, TRUE, FALSE, kArea, nullptr));
  EXPECT_EQ(order[0], 77);
  EXPECT_EQ(order[1], 77);

  CArray<POINT, POINT&> none;
  CArray<int, int> empty;
  EXPECT_TRUE(IMapTool::AutoMap(none, empty, 3, 2, TRUE, TRUE, TRUE, FALSE, kArea, nullptr));
  EXPECT_EQ(empty.GetSize(), 0);
}

TEST(AutoMapEngineTest, ASinglePointAndAOneByOneGrid) {
  EXPECT_EQ(Wire({{700, 700}}, 3, 2, FALSE, FALSE, TRUE, FALSE), (std::vector<int>{0}));
  // One cell is first and last at once: the point nearest the start corner leads, the one
  // nearest the exit side closes.
  const std::vector<int> order = Wire({{1500, 1000}, {2900, 600}, {100, 100}}, 1, 1, TRUE, TRUE, TRUE, FALSE);
  EXPECT_EQ(order, (std::vector<int>{2, 0, 1}));
}

class CCountingBar : public IProgressBar {
public:
  void Show(BOOL) override {}
  void SetPos(int) override { ++m_nSetPos; }
  void SetText(const char*) override {}
  void StepIt() override { ++m_nSteps; }
  int m_nSetPos = 0;
  int m_nSteps = 0;
};

// The cell of a point as the engine lays the grid.
std::pair<int, int> CellOf(const POINT& pt, const CRect& area, int nx, int ny) {
  const int64_t w = (static_cast<int64_t>(area.right) - area.left) / nx + 1;
  const int64_t h = (static_cast<int64_t>(area.bottom) - area.top) / ny + 1;
  const int64_t col = std::clamp<int64_t>((pt.x - area.left) / w, 0, nx - 1);
  const int64_t row = std::clamp<int64_t>((pt.y - area.top) / h, 0, ny - 1);
  return {static_cast<int>(col), static_cast<int>(row)};
}

TEST(AutoMapEngineTest, RandomSetsGiveAPermutationWithEachCellInOneRun) {
  std::mt19937 random(57);
  const CRect area(-20000, 10000, 480000, 330000);
  std::uniform_int_distribution<int> xs(-40000, 500000);
  std::uniform_int_distribution<int> ys(0, 340000);
  const std::tuple<int, int, BOOL, BOOL, BOOL, BOOL> kRuns[] = {
      {3, 3, TRUE, TRUE, TRUE, FALSE}, {3, 3, FALSE, FALSE, FALSE, TRUE}, {1, 1, TRUE, FALSE, TRUE, FALSE},
      {4, 2, FALSE, TRUE, TRUE, TRUE}, {2, 5, TRUE, FALSE, FALSE, FALSE},
  };
  for (const auto& [nx, ny, bLeft, bBottom, bHorz, bZ] : kRuns) {
    CArray<POINT, POINT&> points;
    for (int i = 0; i < 600; ++i) {
      POINT pt = {xs(random), ys(random)};
      points.Add(pt);
    }
    CArray<int, int> order;
    order.SetSize(points.GetSize());
    CCountingBar bar;
    ASSERT_TRUE(IMapTool::AutoMap(points, order, nx, ny, bLeft, bBottom, bHorz, bZ, area, &bar));
    EXPECT_GT(bar.m_nSetPos, 0);

    std::vector<int> sorted(order.GetData(), order.GetData() + order.GetSize());
    std::sort(sorted.begin(), sorted.end());
    for (int i = 0; i < 600; ++i) ASSERT_EQ(sorted[static_cast<size_t>(i)], i);

    std::set<std::pair<int, int>> finished;
    std::pair<int, int> current = CellOf(points[order[0]], area, nx, ny);
    for (INT_PTR k = 1; k < order.GetSize(); ++k) {
      const std::pair<int, int> cell = CellOf(points[order[k]], area, nx, ny);
      if (cell == current) continue;
      EXPECT_TRUE(finished.insert(current).second) << "a cell was entered twice";
      current = cell;
    }
    EXPECT_EQ(finished.count(current), 0u);

    // The first point written is the one of its cell nearest the start corner of that cell.
    const std::pair<int, int> first = CellOf(points[order[0]], area, nx, ny);
    const int64_t w = (static_cast<int64_t>(area.right) - area.left) / nx + 1;
    const int64_t h = (static_cast<int64_t>(area.bottom) - area.top) / ny + 1;
    const POINT corner = {static_cast<LONG>(area.left + (first.first + (bLeft ? 0 : 1)) * w),
                          static_cast<LONG>(area.top + (first.second + (bBottom ? 0 : 1)) * h)};
    const LONG nFirst = IMath::CalDisp(&corner, &points[order[0]]);
    for (INT_PTR i = 0; i < points.GetSize(); ++i) {
      if (CellOf(points[i], area, nx, ny) != first) continue;
      EXPECT_LE(nFirst, IMath::CalDisp(&corner, &points[i]));
    }
  }
}

TEST(AutoMapEngineTest, AGridOfBillionsOfCellsCostsOnlyItsPoints) {
  std::vector<POINT> input;
  for (int i = 0; i < 200; ++i) input.push_back(POINT{(i * 7919) % 100000, (i * 104729) % 100000});
  const std::vector<int> order =
      Wire(input, 1000000000, 1000000000, FALSE, TRUE, FALSE, FALSE, CRect(0, 0, 100000, 100000));
  EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), 200u);
}

}  // namespace

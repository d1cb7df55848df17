// Bitmap blocks: the grid over a world rectangle and the zoom set for each block.
#include <corekit/IDib.h>
#include <corekit/IDibBlock.h>
#include <corekit/IZoom.h>

#include <common/Saturate.h>
#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct Objects {
  IDibBlock* pBlock = CreateIDibBlock();
  IZoom* pZoom = CreateZoom();
  ~Objects() {
    pBlock->Release();
    pZoom->Release();
  }
};

// The world rectangle a block covers, read back through the zoom in mirror mode 3 (no flips).
RECT BlockWorld(Objects& o, int nRow, int nColumn) {
  o.pZoom->SetMirrorMode(3);
  o.pBlock->BeginBlock(0, o.pZoom, nRow, nColumn);
  o.pBlock->EndBlock();
  RECT rc;
  o.pZoom->GetClientRect(&rc);
  o.pZoom->DPtoLP(&rc);
  return rc;
}

}  // namespace

TEST(DibBlock, OneBlockCoversTheRectangleWithItsMargins) {
  Objects o;
  EXPECT_EQ(o.pBlock->GetDib(), nullptr);
  const RECT world{0, 0, 30000, 30000};
  ASSERT_TRUE(o.pBlock->Create(&world, 10, 1, 3000));
  int nRows = 0, nColumns = 0;
  o.pBlock->GetBlockCount(&nRows, &nColumns);
  EXPECT_EQ(nRows, 1);
  EXPECT_EQ(nColumns, 1);
  ASSERT_NE(o.pBlock->GetDib(), nullptr);
  EXPECT_EQ(o.pBlock->GetDib()->GetSize(), CSize(3007, 3009));
  EXPECT_EQ(o.pBlock->GetDib()->GetBitCount(), 32);
  const RECT rc = BlockWorld(o, 0, 0);
  EXPECT_EQ(rc.left, -30);
  EXPECT_EQ(rc.top, -40);
  EXPECT_EQ(rc.right, 30040);
  EXPECT_EQ(rc.bottom, 30050);
}

TEST(DibBlock, SmallerBlocksOverlapByThePixelsAsked) {
  Objects o;
  const RECT world{0, 0, 30000, 30000};
  ASSERT_TRUE(o.pBlock->Create(&world, 10, 1, 1000));
  int nRows = 0, nColumns = 0;
  o.pBlock->GetBlockCount(&nRows, &nColumns);
  EXPECT_EQ(nRows, 3);
  EXPECT_EQ(nColumns, 3);
  EXPECT_EQ(o.pBlock->GetDib()->GetSize(), CSize(1003, 1004));
  const RECT rc = BlockWorld(o, 1, 2);
  EXPECT_EQ(rc.left, 20010);
  EXPECT_EQ(rc.top, 9990);
  EXPECT_EQ(rc.right, 30040);
  EXPECT_EQ(rc.bottom, 20030);
  // Neighbouring blocks share one pixel column.
  const RECT left = BlockWorld(o, 1, 1);
  EXPECT_EQ(left.right - rc.left, 10);
}

TEST(DibBlock, LargeBlockSizeGivesOneBlockAndBadArgumentsAreRefused) {
  Objects o;
  const RECT world{-5000, -5000, 5000, 5000};
  ASSERT_TRUE(o.pBlock->Create(&world, 10, 1, 100000));
  int nRows = 0, nColumns = 0;
  o.pBlock->GetBlockCount(&nRows, &nColumns);
  EXPECT_EQ(nRows, 1);
  EXPECT_EQ(nColumns, 1);
  EXPECT_FALSE(o.pBlock->Create(&world, 0, 1, 100));
  EXPECT_FALSE(o.pBlock->Create(&world, 10, 1, 0));
  EXPECT_FALSE(o.pBlock->Create(nullptr, 10, 1, 100));
}

TEST(DibBlock, BeginBlockFillsTheCanvas) {
  Objects o;
  const RECT world{0, 0, 100, 100};
  ASSERT_TRUE(o.pBlock->Create(&world, 1, 1, 1000));
  o.pBlock->BeginBlock(0x00345678, o.pZoom, 0, 0);
  DWORD nImage = 0;
  const DWORD* p = reinterpret_cast<const DWORD*>(o.pBlock->GetDib()->GetBits(&nImage));
  EXPECT_EQ(p[0], 0x00345678u);
  EXPECT_EQ(p[nImage / 4 - 1], 0x00345678u);
  o.pBlock->EndBlock();
}

// The range of a rectangle holds every block whose world rectangle the rectangle, grown by the
// margin, meets, and no block that lies a pixel or more beyond that; a rectangle off the grid
// reaches none.
TEST(DibBlock, TheRangeOfARectangleIsTheBlocksItReaches) {
  Objects o;
  const RECT world{0, 0, 30000, 30000};
  ASSERT_TRUE(o.pBlock->Create(&world, 10, 1, 1000));
  int nRows = 0, nColumns = 0;
  o.pBlock->GetBlockCount(&nRows, &nColumns);
  const auto meets = [&](const RECT& rc, int r, int c, LONG nGrow) {
    RECT block;
    o.pBlock->GetBlockRect(r, c, &block);
    return rc.left - nGrow < block.right && rc.right + nGrow >= block.left && rc.top - nGrow < block.bottom &&
           rc.bottom + nGrow >= block.top;
  };
  const RECT rects[] = {
      {100, 100, 200, 200},     {9990, 9990, 10000, 10000},   {10010, 15000, 10010, 15000},
      {19990, 100, 20020, 120}, {-500, -500, 31000, 31000},   {29000, 9980, 29500, 9995},
      {-900, 100, -700, 200},   {40000, 40000, 41000, 41000},
  };
  for (const int nMargin : {0, 4, 34}) {
    for (const RECT& rc : rects) {
      SCOPED_TRACE(testing::Message() << nMargin << ": " << rc.left << "," << rc.top << "," << rc.right << ","
                                      << rc.bottom);
      int r0 = 0, c0 = 0, r1 = -1, c1 = -1;
      const BOOL bAny = o.pBlock->GetBlockRange(&rc, nMargin, &r0, &c0, &r1, &c1);
      for (int r = 0; r < nRows; ++r) {
        for (int c = 0; c < nColumns; ++c) {
          const bool bInRange = bAny && r >= r0 && r <= r1 && c >= c0 && c <= c1;
          // Every block the grown rectangle meets, and none a pixel or more beyond it.
          EXPECT_TRUE(bInRange || !meets(rc, r, c, nMargin * 10)) << r << "," << c;
          EXPECT_TRUE(!bInRange || meets(rc, r, c, (nMargin + 2) * 10)) << r << "," << c;
        }
      }
    }
  }
  const RECT far{900000, 900000, 900100, 900100};
  int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
  EXPECT_FALSE(o.pBlock->GetBlockRange(&far, 34, &r0, &c0, &r1, &c1));
}

// A world on an end of the range, or across it, keeps every block inside the range at the grid's
// scale: each block's world rectangle is as wide as the block's pixels, the blocks still reach the
// world's far side, the last ones meet the ones before them, and a point at the far corner lies in
// the last block, the one its range ends on.
TEST(DibBlock, AWorldOnAnEndOfTheRangeKeepsItsBlocksWholeInTheRange) {
  constexpr LONG kMax = 2147483647;
  constexpr LONG kMin = -kMax - 1;
  const RECT worlds[] = {{kMax - 500000, 0, kMax, 10000},
                         {kMin, 0, kMin + 500000, 10000},
                         {0, kMin, 10000, kMin + 10},
                         {kMin, kMin, kMax, kMax},
                         {kMin + 10000, kMin + 10000, kMax - 10000, kMax - 10000}};
  for (const int nScale : {1, 100, 7919}) {
    for (const RECT& world : worlds) {
      SCOPED_TRACE(testing::Message() << nScale << ": " << world.left << "," << world.top << "," << world.right);
      Objects o;
      ASSERT_TRUE(o.pBlock->Create(&world, nScale, 1, 3000));
      int nRows = 0, nColumns = 0;
      o.pBlock->GetBlockCount(&nRows, &nColumns);
      const SIZE size = o.pBlock->GetDib()->GetSize();
      RECT first, last;
      o.pBlock->GetBlockRect(0, 0, &first);
      o.pBlock->GetBlockRect(nRows - 1, nColumns - 1, &last);
      EXPECT_EQ(static_cast<long long>(last.right) - last.left, static_cast<long long>(size.cx) * nScale);
      EXPECT_EQ(static_cast<long long>(last.bottom) - last.top, static_cast<long long>(size.cy) * nScale);
      EXPECT_LE(first.left, world.left + 1LL * nScale);
      EXPECT_LE(first.top, world.top + 1LL * nScale);
      EXPECT_GE(last.right, world.right - 1LL * nScale);
      EXPECT_GE(last.bottom, world.bottom - 1LL * nScale);
      RECT before;
      o.pBlock->GetBlockRect(std::max(nRows - 2, 0), std::max(nColumns - 2, 0), &before);
      EXPECT_LT(last.left, before.right);
      EXPECT_LT(last.top, before.bottom);
      const LONG x = SatLong(last.right - 1LL * nScale), y = SatLong(last.bottom - 1LL * nScale);
      const RECT corner = {x, y, x, y};
      int r0 = 0, c0 = 0, r1 = 0, c1 = 0;
      ASSERT_TRUE(o.pBlock->GetBlockRange(&corner, 0, &r0, &c0, &r1, &c1));
      EXPECT_EQ(r1, nRows - 1);
      EXPECT_EQ(c1, nColumns - 1);
    }
  }
}

// Painting on canvases through their device contexts: the colour table of 8-bit canvases, pixel
// values on 32 bits, the copies to other contexts, the blending canvas's final copy and drawing
// into a bitmap block through its zoom.
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <corekit/IDibBlock.h>
#include <corekit/ITransparent.h>
#include <corekit/IZoom.h>

#include <gdi/DC.h>

#include <gtest/gtest.h>

namespace {

// A canvas of the test: a new one that GDI can draw on, unless another is given.
struct PaintDib : CQvRef<IDib> {
  explicit PaintDib(IDib* pDib = CreateIDib()) : CQvRef<IDib>(pDib) {}
};

DWORD Pixel32(IDib* pDib, int x, int y) {
  return reinterpret_cast<const DWORD*>(pDib->GetBits(nullptr))[y * pDib->GetSize().cx + x];
}

}  // namespace

TEST(DibPaint, EightBitCanvasMapsColoursToItsTable) {
  // Without a palette the defaults: 0 black, 1 white, 4 red, 6 green, 8 blue.
  PaintDib dib;
  ASSERT_TRUE(dib->Create(8, 1, 8));
  CDC* pDC = dib->GetDC(0, TRUE);
  ASSERT_NE(pDC, nullptr);
  const COLORREF colours[] = {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255), RGB(0, 0, 0)};
  const BYTE indices[] = {1, 4, 6, 8, 0};
  for (int i = 0; i < 5; ++i) pDC->SetPixelV(i, 0, colours[i]);
  EXPECT_EQ(dib->GetDC(0, FALSE), pDC);  // one context at a time
  dib->ReleaseDC();
  const BYTE* p = dib->GetBits(nullptr);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(p[i], indices[i]) << i;

  // A palette set before the bitmap is made becomes its colour table; entry 0 stays black.
  PaintDib layered;
  const COLORREF layers[] = {RGB(255, 0, 0), RGB(0, 0, 255)};
  layered->SetLayerPalette(layers, 2);
  ASSERT_TRUE(layered->Create(4, 1, 8));
  pDC = layered->GetDC(0, TRUE);
  pDC->SetPixelV(0, 0, RGB(0, 0, 255));
  pDC->SetPixelV(1, 0, RGB(128, 0, 128));
  layered->ReleaseDC();
  EXPECT_EQ(layered->GetBits(nullptr)[0], 2);
  EXPECT_EQ(layered->GetBits(nullptr)[1], 3);
}

TEST(DibPaint, ThirtyTwoBitPixelsAndCopiesToOtherContexts) {
  PaintDib source;
  ASSERT_TRUE(source->Create(4, 4, 32));
  CDC* pDC = source->GetDC(0x00FFFFFF, TRUE);
  ASSERT_NE(pDC, nullptr);
  pDC->FillSolidRect(1, 1, 2, 2, RGB(0x12, 0x34, 0x56));
  source->ReleaseDC();
  EXPECT_EQ(Pixel32(source.Get(), 0, 0), 0x00FFFFFFu);
  EXPECT_EQ(Pixel32(source.Get(), 1, 1), 0x00123456u);  // red in the third byte

  PaintDib target;
  ASSERT_TRUE(target->Create(6, 6, 32));
  CDC* pTarget = target->GetDC(0x00000000, TRUE);
  const RECT copy{2, 2, 4, 4};
  source->Draw(pTarget, &copy, 1, 1, SRCCOPY);
  const RECT stretch{0, 4, 4, 6};
  const RECT from{1, 1, 3, 3};
  source->StretchDraw(pTarget, &stretch, &from, SRCCOPY);
  target->ReleaseDC();
  EXPECT_EQ(Pixel32(target.Get(), 2, 2), 0x00123456u);
  EXPECT_EQ(Pixel32(target.Get(), 3, 3), 0x00123456u);
  EXPECT_EQ(Pixel32(target.Get(), 4, 4), 0u);
  EXPECT_EQ(Pixel32(target.Get(), 0, 4), 0x00123456u);
  EXPECT_EQ(Pixel32(target.Get(), 3, 5), 0x00123456u);

  // Black pixels of the source leave the target as it was.
  PaintDib mask;
  ASSERT_TRUE(mask->Create(2, 1, 32));
  reinterpret_cast<DWORD*>(mask->GetBits(nullptr))[1] = 0x00ABCDEF;
  pTarget = target->GetDC(0x00111111, TRUE);
  const RECT row{0, 0, 2, 1};
  mask->DrawTransparent(pTarget, &row, 0, 0);
  target->ReleaseDC();
  EXPECT_EQ(Pixel32(target.Get(), 0, 0), 0x00111111u);
  EXPECT_EQ(Pixel32(target.Get(), 1, 0), 0x00ABCDEFu);

  PaintDib noPaint(CreateINoPaintDib());
  ASSERT_TRUE(noPaint->Create(4, 4, 32));
  EXPECT_EQ(noPaint->GetDC(0x00FFFFFF, TRUE), nullptr);
  EXPECT_EQ(Pixel32(noPaint.Get(), 0, 0), 0u);
}

TEST(DibPaint, TransparentEndCopiesAllButTheLastColumnAndRow) {
  PaintDib view;
  ASSERT_TRUE(view->Create(100, 50, 32));
  CDC* pView = view->GetDC(0x00777777, TRUE);
  ITransparent* t = CreateITransparent();
  ASSERT_TRUE(t->Begin(pView, 100, 50, RGB(0, 0, 0xFF), 32));
  CDC* pFirst = t->NextLayer(nullptr);
  ASSERT_NE(pFirst, nullptr);
  pFirst->FillSolidRect(0, 0, 10, 10, RGB(0xFF, 0, 0));
  t->EndLayer(1);
  CDC* pSecond = t->NextLayer(nullptr);
  ASSERT_NE(pSecond, nullptr);
  ASSERT_NE(pSecond, pFirst);
  pSecond->FillSolidRect(5, 5, 10, 10, RGB(0, 0xFF, 0));
  t->EndLayer(1);
  t->End();
  t->Release();
  view->ReleaseDC();
  EXPECT_EQ(Pixel32(view.Get(), 0, 0), 0x00FF0000u);
  EXPECT_EQ(Pixel32(view.Get(), 7, 7), 0x007F7F00u);
  EXPECT_EQ(Pixel32(view.Get(), 12, 12), 0x0000FF00u);
  EXPECT_EQ(Pixel32(view.Get(), 98, 48), 0x000000FFu);
  EXPECT_EQ(Pixel32(view.Get(), 99, 0), 0x00777777u);
  EXPECT_EQ(Pixel32(view.Get(), 0, 49), 0x00777777u);
}

TEST(DibPaint, DrawingThroughTheBlockZoomLandsInTheBlock) {
  IDibBlock* pBlock = CreateIDibBlock();
  IZoom* pZoom = CreateZoom();
  pZoom->SetMirrorMode(3);
  const RECT world{0, 0, 1000, 1000};
  ASSERT_TRUE(pBlock->Create(&world, 10, 1, 60));
  int nRows = 0, nColumns = 0;
  pBlock->GetBlockCount(&nRows, &nColumns);
  ASSERT_EQ(nColumns, 2);
  // The world point (700, 300) lies in column 1, row 0.
  CDC* pDC = pBlock->BeginBlock(0, pZoom, 0, 1);
  ASSERT_NE(pDC, nullptr);
  POINT pt{700, 300};
  pZoom->LPtoDP(&pt);
  pDC->SetPixelV(pt.x, pt.y, RGB(0, 0, 0xFF));
  pBlock->EndBlock();
  IDib* pDib = pBlock->GetDib();
  EXPECT_EQ(Pixel32(pDib, pt.x, pt.y), 0x000000FFu);
  // Column 1 starts at pixel 1 x step - 3 of the world, so 700 / 10 lands at 70 + 3 - step.
  const CSize size = pDib->GetSize();
  EXPECT_EQ(pt.x, 70 + 3 - (size.cx - 1));
  EXPECT_EQ(pt.y, 30 + 4);
  pBlock->Release();
  pZoom->Release();
}

// The layer blending canvas: where layers are drawn, and how each later layer merges.
#include <corekit/IDib.h>
#include <corekit/ITransparent.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

struct TransparentPtr {
  ITransparent* p = CreateITransparent();
  ~TransparentPtr() { p->Release(); }
  ITransparent* operator->() const { return p; }
};

DWORD* Pixels32(IDib* pDib) { return reinterpret_cast<DWORD*>(pDib->GetBits(nullptr)); }

// Begins on a 37 x 3 canvas (rows of an odd width, so that the merge's wide steps meet their
// ends), fills the first layer with d and the second with l, merges in the mode and returns the
// drawing canvas's pixel when every pixel agrees, else a value no case expects.
DWORD Merge32(int nMode, DWORD d, DWORD l, COLORREF crBackground = 0) {
  constexpr int kWidth = 37, kHeight = 3, kPixels = kWidth * kHeight;
  TransparentPtr t;
  EXPECT_TRUE(t->Begin(nullptr, kWidth, kHeight, crBackground, 32));
  IDib* pFirst = nullptr;
  t->NextLayer(&pFirst);
  std::fill_n(Pixels32(pFirst), kPixels, d);
  t->EndLayer(nMode);
  IDib* pSecond = nullptr;
  t->NextLayer(&pSecond);
  std::fill_n(Pixels32(pSecond), kPixels, l);
  t->EndLayer(nMode);
  const DWORD* pResult = Pixels32(t->GetDib());
  const bool bSame = std::all_of(pResult, pResult + kPixels, [&](DWORD v) { return v == pResult[0]; });
  const DWORD dwResult = bSame ? pResult[0] : 0xDEADBEEF;
  t->End();
  return dwResult;
}

}  // namespace

TEST(Transparent, FirstLayerDrawsOnTheMainCanvasLaterOnesOnTheLayerCanvas) {
  TransparentPtr t;
  ASSERT_TRUE(t->Begin(nullptr, 4, 3, RGB(1, 2, 3), 32));
  IDib* pMain = t->GetDib();
  EXPECT_EQ(Pixels32(pMain)[0], 0x00010203u);  // background with red and blue exchanged
  IDib* pFirst = nullptr;
  IDib* pSecond = nullptr;
  IDib* pThird = nullptr;
  t->NextLayer(&pFirst);
  EXPECT_EQ(pFirst, pMain);
  Pixels32(pFirst)[0] = 0x00AA0000;
  t->EndLayer(1);
  EXPECT_EQ(Pixels32(pMain)[0], 0x00AA0000u);
  t->NextLayer(&pSecond);
  EXPECT_NE(pSecond, pMain);
  Pixels32(pSecond)[1] = 0x00000077;
  t->EndLayer(0);
  EXPECT_EQ(Pixels32(pMain)[1], 0x00000077u);
  // From the third layer on the layer canvas starts clean again.
  t->NextLayer(&pThird);
  EXPECT_EQ(pThird, pSecond);
  EXPECT_EQ(Pixels32(pThird)[1], 0x00010203u);
  t->EndLayer(0);
  EXPECT_EQ(Pixels32(pMain)[1], 0x00000077u);
  t->End();
}

TEST(Transparent, MergeModesOn32Bits) {
  struct Case {
    int nMode;
    DWORD d, l, dwExpected;
  };
  const Case cases[] = {
      {1, 0x00FF0000, 0x000000FF, 0x007F007F},  // halves of each
      {1, 0x00000000, 0x00123456, 0x00123456},  // background below: the layer shows
      {1, 0x00123456, 0x00000000, 0x00123456},  // background in the layer: unchanged
      {0, 0x00FF0000, 0x000000FF, 0x000000FF},  // replace
      {3, 0x00F01010, 0x00402020, 0x00FF2020},  // d + l / 2, held at 255
      {2, 0x00804040, 0x00402020, 0x00402020},  // d / 4 + l / 2
      {7, 0x00FFFFFF, 0x00FFFFFF, 0x00BEBEBE},
  };
  for (const Case& c : cases) EXPECT_EQ(Merge32(c.nMode, c.d, c.l), c.dwExpected) << c.nMode << " " << std::hex << c.d;
  // The background is compared as a pixel value: white here.
  EXPECT_EQ(Merge32(1, 0x00FF0000, 0x00FFFFFF, RGB(255, 255, 255)), 0x00FF0000u);
}

TEST(Transparent, EightBitLayersOrTheirIndices) {
  TransparentPtr t;
  ASSERT_TRUE(t->Begin(nullptr, 3, 1, 0, 8));
  const COLORREF colours[] = {0x0000FF, 0xFF0000};
  t->SetLayerPalette(colours, 2);
  EXPECT_EQ(t->GetDib()->GetPaletteEntry(3), 0x800080u);
  IDib* pDib = nullptr;
  t->NextLayer(&pDib);
  pDib->GetBits(nullptr)[0] = 1;
  pDib->GetBits(nullptr)[1] = 1;
  t->EndLayer(1);
  t->NextLayer(&pDib);
  pDib->GetBits(nullptr)[0] = 2;
  pDib->GetBits(nullptr)[2] = 2;
  t->EndLayer(1);
  const BYTE* p = t->GetDib()->GetBits(nullptr);
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[1], 1);
  EXPECT_EQ(p[2], 2);
  t->End();
}

TEST(Transparent, SecondBeginReusesCanvasesOfTheSameShape) {
  TransparentPtr t;
  ASSERT_TRUE(t->Begin(nullptr, 10, 10, 0, 32));
  const BYTE* pBits = t->GetDib()->GetBits(nullptr);
  t->End();
  ASSERT_TRUE(t->Begin(nullptr, 10, 10, 0, 32));
  EXPECT_EQ(t->GetDib()->GetBits(nullptr), pBits);
  t->End();
  ASSERT_TRUE(t->Begin(nullptr, 12, 10, 0, 32));
  EXPECT_EQ(t->GetDib()->GetSize(), CSize(12, 10));
  t->End();
  EXPECT_FALSE(t->Begin(nullptr, 0, 10, 0, 32));
  EXPECT_FALSE(t->Begin(nullptr, 100000, 100000, 0, 32));
}

TEST(Transparent, BeginOnDibClearsTheCallersCanvasAndKeepsTheResult) {
  IDib* pTarget = CreateIDib();
  ASSERT_TRUE(pTarget->Create(2, 2, 32));
  pTarget->Fill(0x00ABCDEF);
  {
    TransparentPtr t;
    ASSERT_TRUE(t->BeginOnDib(pTarget, RGB(0, 0, 0)));
    EXPECT_EQ(pTarget->GetRefCount(), 2);
    EXPECT_EQ(t->GetDib(), pTarget);
    EXPECT_EQ(Pixels32(pTarget)[0], 0u);
    IDib* pDib = nullptr;
    t->NextLayer(&pDib);
    Pixels32(pDib)[0] = 0x00FF0000;
    t->EndLayer(1);
    t->NextLayer(&pDib);
    Pixels32(pDib)[0] = 0x000000FF;
    t->EndLayer(1);
    t->End();
    EXPECT_EQ(pTarget->GetRefCount(), 1);
    EXPECT_NE(t->GetDib(), pTarget);
  }
  EXPECT_EQ(Pixels32(pTarget)[0], 0x007F007Fu);
  pTarget->Release();
}

TEST(Transparent, ResultCanvasGetsTheSourceOfTheCall) {
  static IDib* s_pSource = nullptr;
  static IDib* s_pResult = nullptr;
  auto record = [](IDib* pSource, IDib* pResult) {
    s_pSource = pSource;
    s_pResult = pResult;
  };
  TransparentPtr t;
  t->EndResult(record, FALSE);  // no result canvas yet: nothing happens
  EXPECT_EQ(s_pSource, nullptr);
  ASSERT_TRUE(t->Begin(nullptr, 5, 4, 0, 32));
  IDib* pLayer = nullptr;
  t->NextLayer(nullptr);
  t->NextLayer(&pLayer);
  IDib* pResult = nullptr;
  t->BeginResult(&pResult);
  ASSERT_NE(pResult, nullptr);
  EXPECT_EQ(pResult->GetSize(), CSize(5, 4));
  t->EndResult(record, TRUE);
  EXPECT_EQ(s_pSource, pLayer);
  EXPECT_EQ(s_pResult, pResult);
  t->BeginResult(nullptr);
  t->EndResult(record, FALSE);
  EXPECT_EQ(s_pSource, t->GetDib());
  t->End();
}

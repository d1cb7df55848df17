// The layer blending canvas: where layers are drawn, and how each later layer merges.
#include <corekit/IDib.h>
#include <corekit/ITransparent.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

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

namespace {

// One layer of a merge case: blocks [l, r) x [t, b) of one pixel value each.
struct BLOCK {
  int l, t, r, b;
  DWORD v;
};
using LAYER = std::vector<BLOCK>;

constexpr int kWide = 41, kHigh = 70;

std::vector<DWORD> Painted(const LAYER& layer, DWORD dwBackground) {
  std::vector<DWORD> pixels(kWide * kHigh, dwBackground);
  for (const BLOCK& k : layer) {
    for (int y = k.t; y < k.b; ++y) std::fill_n(pixels.begin() + y * kWide + k.l, k.r - k.l, k.v);
  }
  return pixels;
}

// The merge rule pixel by pixel, for modes 0 and 1.
void MergeInto(std::vector<DWORD>* pPicture, const std::vector<DWORD>& layer, DWORD b, int nMode) {
  for (size_t i = 0; i < layer.size(); ++i) {
    DWORD& d = (*pPicture)[i];
    const DWORD l = layer[i];
    if (l == b) continue;
    d = d == b || nMode == 0 ? l : ((d >> 1) & 0x7F7F7F) + ((l >> 1) & 0x7F7F7F);
  }
}

bool AllOf(IDib* pDib, DWORD v) {
  const DWORD* p = Pixels32(pDib);
  return std::all_of(p, p + kWide * kHigh, [v](DWORD x) { return x == v; });
}

using RUNNER = std::function<void(int, const std::function<void(int)>&)>;

}  // namespace

// Layers that touch a band, a single pixel at a row's end, nothing at all, or overlap one
// another merge as the rule says pixel by pixel, whether they come through the layer canvas or
// canvases of the caller, one or several at a time, and whichever threads take the rows. Every
// layer starts on a clean canvas, also in a later frame of another background, and the
// caller's canvases come back clean.
TEST(Transparent, LayersTouchingPartsOfTheCanvasMergeAsTheRuleSays) {
  // Each layer with how it comes: 'n' through the layer canvas, 'c' on a canvas of the caller,
  // merged together with the caller's canvases right after it.
  const std::vector<std::pair<char, LAYER>> layers = {
      {'n', {{0, 0, kWide, kHigh, 0x00102030}}},                                        // everything
      {'c', {{0, 30, kWide, 33, 0x00400000}}},                                          // a band of full rows
      {'c', {}},                                                                        // nothing in view
      {'c', {{kWide - 1, 5, kWide, 6, 0x00000080}, {3, 31, 9, 60, 0x00008000}}},       // a row's end; over the band
      {'n', {{8, 0, 17, 1, 0x00FFFFFF}, {0, kHigh - 1, 1, kHigh, 0x00FFFFFF}}},        // first and last rows
      {'n', {{20, 10, 30, 50, 0x00000001}}},                                            // over the band again
      {'c', {{0, 0, kWide, kHigh, 0x00123456}, {0, 31, kWide, 32, 0x00000000}}},        // all but a row
  };
  const RUNNER threads = [](int nJobs, const std::function<void(int)>& job) {
    std::vector<std::thread> pool;
    for (int i = nJobs - 1; i >= 0; --i) pool.emplace_back(job, i);
    for (std::thread& t : pool) t.join();
  };
  std::vector<IDib*> own;
  for (int i = 0; i < 3; ++i) {
    own.push_back(CreateIDib());
    ASSERT_TRUE(own.back()->Create(kWide, kHigh, 32));
  }
  for (const RUNNER& run : {RUNNER(), threads}) {
    TransparentPtr t;
    t->SetRunner(run);
    for (IDib* pOwn : own) pOwn->Fill(0);
    for (const int nMode : {1, 0}) {
      for (const COLORREF crBack : {RGB(0, 0, 0), RGB(1, 2, 3)}) {
        const DWORD b = crBack == 0 ? 0 : 0x00010203;
        for (IDib* pOwn : own) pOwn->Fill(b);
        ASSERT_TRUE(t->Begin(nullptr, kWide, kHigh, crBack, 32));
        std::vector<DWORD> expected(kWide * kHigh, b);
        std::vector<IDib*> batch;
        for (size_t k = 0; k < layers.size(); ++k) {
          const std::vector<DWORD> layer = Painted(layers[k].second, b);
          MergeInto(&expected, layer, b, nMode);
          if (layers[k].first == 'c') {
            batch.push_back(own[batch.size()]);
            std::copy(layer.begin(), layer.end(), Pixels32(batch.back()));
            if (k + 1 < layers.size() && layers[k + 1].first == 'c') continue;
            if (batch.size() == 1) t->MergeLayer(batch[0], nMode);
            if (batch.size() > 1) t->MergeLayers(batch.data(), static_cast<int>(batch.size()), nMode);
            for (IDib* pOwn : batch) EXPECT_TRUE(AllOf(pOwn, b)) << "layer " << k;
            batch.clear();
            continue;
          }
          IDib* pDib = nullptr;
          t->NextLayer(&pDib);
          EXPECT_TRUE(AllOf(pDib, b)) << "layer " << k << " mode " << nMode;
          std::copy(layer.begin(), layer.end(), Pixels32(pDib));
          t->EndLayer(nMode);
          // The layer stays as drawn until the next one begins, for a result to take it.
          EXPECT_TRUE(std::equal(layer.begin(), layer.end(), Pixels32(pDib))) << "layer " << k;
        }
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Pixels32(t->GetDib())))
            << "mode " << nMode << " background " << b;
        t->End();
      }
    }
  }
  for (IDib* pOwn : own) pOwn->Release();
}

// Rows narrower than a merge step, of whole steps and of steps and a few pixels: pixels drawn
// at a row's first and last column, in the last row and beyond an empty stretch of a row merge
// by the rule, through the layer canvas and through the caller's canvases, and every canvas
// comes back clean.
TEST(Transparent, RowEndsAndGapsMergeAtEveryWidth) {
  constexpr int kRows = 3;
  constexpr DWORD b = 0x00010203;
  for (const int nWidth : {1, 15, 16, 17, 32, 50}) {
    std::vector<DWORD> layer(static_cast<size_t>(nWidth) * kRows, b);
    layer[0] = 0x00000080;
    layer[static_cast<size_t>(nWidth) - 1] = 0x00008000;
    layer[static_cast<size_t>(nWidth) * kRows - 1] = 0x00800000;
    layer[static_cast<size_t>(nWidth) * 2 - 1] = 0x00FFFFFF;
    std::vector<DWORD> expected(layer.size(), b);
    for (int i = 0; i < 2; ++i) {
      std::vector<DWORD> shifted(layer.size(), b);
      std::rotate_copy(layer.begin(), layer.begin() + i, layer.end(), shifted.begin());
      MergeInto(&expected, shifted, b, 1);
    }
    IDib* pOwn = CreateIDib();
    ASSERT_TRUE(pOwn->Create(nWidth, kRows, 32));
    pOwn->Fill(b);
    TransparentPtr t;
    for (int nFrame = 0; nFrame < 2; ++nFrame) {
      ASSERT_TRUE(t->Begin(nullptr, nWidth, kRows, RGB(1, 2, 3), 32));
      IDib* pDib = nullptr;
      t->NextLayer(nullptr);
      t->EndLayer(1);
      t->NextLayer(&pDib);
      EXPECT_TRUE(std::all_of(Pixels32(pDib), Pixels32(pDib) + layer.size(), [](DWORD v) { return v == b; }));
      std::copy(layer.begin(), layer.end(), Pixels32(pDib));
      t->EndLayer(1);
      std::rotate_copy(layer.begin(), layer.begin() + 1, layer.end(), Pixels32(pOwn));
      t->MergeLayer(pOwn, 1);
      EXPECT_TRUE(std::all_of(Pixels32(pOwn), Pixels32(pOwn) + layer.size(), [](DWORD v) { return v == b; }));
      EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Pixels32(t->GetDib()))) << "width " << nWidth;
      t->End();
    }
    pOwn->Release();
  }
}

// The preview pane: locate mode (board frame and visible area), features mode (red, fitted
// with a margin), the switches between them and its own drawing engine. Checked by pixels.
#include "PaneFixture.h"
#include "ViewFixture.h"
#include "panes/PreviewCanvas.h"

#include <boardkeep/IPhysicLayer.h>
#include <gdi/DC.h>
#include <stagehand/PreviewBar.h>
#include <stagehand/SystemManager.h>

#include <common/BoardUnits.h>
#include <gtest/gtest.h>

#include <map>

namespace {

constexpr int kSize = 200;
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);

class PreviewBarTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_bar.SetFunctionModuleInfo(&m_manager);
    m_pFrame = new shtest::CPaneFrame;
    ASSERT_TRUE(m_pFrame->CreateWithPane(m_bar, "Preview", 0xE807));
    Canvas().MoveWindow(0, 0, kSize, kSize);
    m_dc.CreateCompatibleDC(nullptr);
    m_bitmap.CreateBitmap(kSize, kSize, 1, 32, nullptr);
    m_pOld = m_dc.SelectObject(&m_bitmap);
  }
  void TearDown() override {
    m_dc.SelectObject(m_pOld);
    m_pFrame->DestroyWindow();
  }

  CPreviewCanvas& Canvas() { return m_bar.GetCanvas(); }

  /// Paints the canvas and counts its pixels by colour.
  std::map<COLORREF, int> Paint() {
    Canvas().Paint(&m_dc, CRect(0, 0, kSize, kSize));
    std::map<COLORREF, int> counts;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x) ++counts[m_dc.GetPixel(x, y)];
    return counts;
  }

  /// The bounding box of the pixels of one colour.
  CRect Extent(COLORREF cr) {
    CRect box(kSize, kSize, -1, -1);
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (m_dc.GetPixel(x, y) == cr) box.UnionRect(&box, CRect(x, y, x + 1, y + 1));
    return box;
  }

  /// Two round pads, 20000 and 60000 wide, on a new layer of the board.
  CPtrArray TwoPads(ILayer*& pLayer) {
    IPad* pSmall = shtest::AddPadLayer(m_manager.GetGraphicData(), POINT{100000, 100000}, 20000, kWhite);
    pLayer = m_manager.GetGraphicData()->GetLayerList()->GetLayer(0);
    auto* pPhysic = static_cast<IPhysicLayer*>(pLayer);
    pPhysic->GetDCodeManager()->AddCircle(60000, 11, 0);
    IPad* pLarge = pPhysic->GetLogicLayer(0)->AddPad();
    pLarge->SetCenterAndDCode(POINT{300000, 100000}, 11);
    CPtrArray features;
    features.Add(pSmall);
    features.Add(pLarge);
    return features;
  }

  CSystemManager m_manager{GetICreateGraphicObj()};
  CPreviewBar m_bar;
  shtest::CPaneFrame* m_pFrame = nullptr;
  CDC m_dc;
  CBitmap m_bitmap;
  CBitmap* m_pOld = nullptr;
};

TEST_F(PreviewBarTest, LocateModeShowsTheBoardFrameInWhiteAndTheVisibleAreaInRed) {
  EXPECT_EQ(Paint(), (std::map<COLORREF, int>{{RGB(0, 0, 0), kSize * kSize}})) << "black until the view reports";
  RECT board{0, 0, 1000000, 1000000};
  m_bar.ViewLocateAll(&board);
  RECT visible{250000, 250000, 500000, 500000};
  m_bar.ViewLocateCur(&visible);
  auto counts = Paint();
  const CRect frame = Extent(kWhite);
  // The board fills the canvas less a tenth of its size on every side.
  EXPECT_NEAR(frame.Width(), kSize / 1.2, 3);
  EXPECT_NEAR(frame.left, kSize / 12, 2);
  const CRect red = Extent(kRed);
  EXPECT_NEAR(red.Width(), frame.Width() / 4, 2);
  EXPECT_EQ(counts[kRed], red.Width() * red.Height()) << "the visible area is filled";

  RECT narrow{600000, 600000, 601000, 900000};
  m_bar.ViewLocateCur(&narrow);
  counts = Paint();
  EXPECT_EQ(counts[kRed], 1) << "an area below 2 pixels wide is one red pixel";
}

// Without a job the view reports an empty board: the pane stays black, with no visible area.
TEST_F(PreviewBarTest, NoBoardShowsNoVisibleArea) {
  RECT none = BOARD_EMPTY_EXTENT;
  m_bar.ViewLocateAll(&none);
  RECT visible{-50000, -40000, 50000, 40000};
  m_bar.ViewLocateCur(&visible);
  EXPECT_EQ(Paint(), (std::map<COLORREF, int>{{RGB(0, 0, 0), kSize * kSize}}));
}

// The board reported while the pane was still small (as a job opened at the program's start is)
// fills the pane once it has its size.
TEST_F(PreviewBarTest, TheBoardReportedBeforeThePaneHadItsSizeFillsItOnceSized) {
  Canvas().MoveWindow(0, 0, 8, 3);
  RECT board{0, 0, 1000000, 1000000};
  m_bar.ViewLocateAll(&board);
  Canvas().MoveWindow(0, 0, kSize, kSize);
  Paint();
  const CRect frame = Extent(kWhite);
  EXPECT_NEAR(frame.Width(), kSize / 1.2, 3);
  EXPECT_NEAR(frame.left, kSize / 12, 2);
  EXPECT_NEAR(frame.top, kSize / 12, 2);
}

TEST_F(PreviewBarTest, FeaturesModeFitsTheFeaturesInRedAndSwitchesBackToLocate) {
  ILayer* pLayer = nullptr;
  CPtrArray features = TwoPads(pLayer);
  const LONG nRefs = static_cast<IFeature*>(features[0])->GetRefCount();
  m_bar.ViewFeatures(&features, pLayer);
  EXPECT_EQ(Canvas().GetMode(), CPreviewCanvas::MODE_FEATURES);
  EXPECT_EQ(Canvas().GetFeaturesRect(), CRect(90000, 70000, 330000, 130000));
  EXPECT_EQ(static_cast<IFeature*>(features[0])->GetRefCount(), nRefs + 1);
  auto counts = Paint();
  EXPECT_GT(counts[kRed], 100);
  EXPECT_EQ(counts.size(), 2u) << "only red on black";
  // 240000 wide plus a tenth of the height (6000) on each side fills the width.
  const CRect red = Extent(kRed);
  EXPECT_NEAR(red.Width(), kSize * 240000.0 / 252000.0, 3);

  RECT visible{0, 0, 100000, 100000};
  m_bar.ViewLocateCur(&visible);
  EXPECT_EQ(Canvas().GetMode(), CPreviewCanvas::MODE_LOCATE);
  EXPECT_EQ(Canvas().GetFeatureCount(), 2) << "the features stay held until replaced";

  CPtrArray none;
  m_bar.ViewFeatures(&none, nullptr);
  EXPECT_EQ(Canvas().GetMode(), CPreviewCanvas::MODE_FEATURES);
  EXPECT_EQ(static_cast<IFeature*>(features[0])->GetRefCount(), nRefs);
  EXPECT_EQ(Paint(), (std::map<COLORREF, int>{{RGB(0, 0, 0), kSize * kSize}}));
  m_bar.ViewFeatures(nullptr, pLayer);
  EXPECT_EQ(Canvas().GetFeatureCount(), 0) << "a null array does nothing";
}

TEST_F(PreviewBarTest, ThePaneDrawsWithItsOwnEngineAndItsLineWidthStyle) {
  ILayer* pLayer = nullptr;
  CPtrArray features = TwoPads(pLayer);
  features.RemoveAt(0);
  IDraw* pDraw = m_bar.GetDraw();
  ASSERT_NE(pDraw, nullptr);
  EXPECT_EQ(m_bar.GetDraw(), pDraw);
  IDraw* pOther = GetICreateGraphicObj()->CreateDraw();
  EXPECT_NE(pOther, pDraw);
  pOther->SetLineWidthStyle(1);
  m_bar.ViewFeatures(&features, pLayer);
  Paint();
  EXPECT_EQ(m_dc.GetPixel(kSize / 2, kSize / 2), kRed) << "another engine's style does not reach the preview";
  pDraw->SetLineWidthStyle(1);
  Paint();
  EXPECT_EQ(m_dc.GetPixel(kSize / 2, kSize / 2), RGB(0, 0, 0)) << "outlines only";
  EXPECT_EQ(Extent(kRed).Width() > kSize / 2, true);
  pOther->Release();
}

}  // namespace

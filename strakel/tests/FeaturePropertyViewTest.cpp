// The feature property view: the old and the new extent of an edited feature are repainted, and
// the view holds its feature and layer exactly as long as it lives.
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/FeaturePropertyObjView.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Edits a pad between the view's changing and changed notifications and checks which rectangles
// reach the window. The fixture connects the host to a recording window, so each invalidation
// lands in m_rects in call order. Tests then read the old extent at index 0 and the new one at
// index 1.
class CRectRecordingView : public CRecordingGraphicWnd {
public:
  void Invalidate(RECT* pRect, BOOL bWorld) override {
    // The assertion returns from this method only, so a null rectangle fails the test without
    // being dereferenced below.
    ASSERT_NE(pRect, nullptr);
    EXPECT_TRUE(bWorld);
    m_rects.emplace_back(*pRect);
  }
  std::vector<CRect> m_rects;
};

class FeaturePropertyViewTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_host.m_pGraphicWnd = &m_view;
    // The fixture owns this reference and gives it back in TearDown; the pad is only borrowed from
    // the layer.
    m_pLayer = static_cast<IPhysicLayer*>(GetICreateGraphicObj()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pLayer->GetDCodeManager()->AddCircle(20000, 10, 0);
    m_pLayer->GetDCodeManager()->AddCircle(60000, 11, 0);
    m_pPad = m_pLayer->AddLogicLayer()->AddPad();
    m_pPad->SetCenterAndDCode(POINT{100000, 100000}, 10);
  }
  void TearDown() override { m_pLayer->Release(); }

  CRecordingHost m_host;
  CRectRecordingView m_view;
  IPhysicLayer* m_pLayer = nullptr;
  IPad* m_pPad = nullptr;
};

TEST_F(FeaturePropertyViewTest, ALargerApertureRepaintsTheOldAndTheNewExtent) {
  auto* pView = new CFeaturePropertyObjView(&m_host, m_pLayer, m_pPad);
  // Must come before the edit, while the pad still has its 20000 extent; the 60000 one is taken
  // afterwards, running from 70000 to 130000 on both axes.
  pView->OnPropertyChanging();
  m_pPad->SetCenterAndDCode(POINT{100000, 100000}, 11);
  pView->OnPropertyChanged();
  ASSERT_EQ(m_view.m_rects.size(), 2u);
  EXPECT_EQ(m_view.m_rects[0].Width(), 20000);
  EXPECT_EQ(m_view.m_rects[1].Width(), 60000);
  EXPECT_EQ(m_view.m_rects[1].CenterPoint(), CPoint(100000, 100000));
  pView->Release();
}

TEST_F(FeaturePropertyViewTest, WithoutALayerTheRectangleIsTakenWithoutAnOwner) {
  auto* pView = new CFeaturePropertyObjView(&m_host, nullptr, m_pPad);
  // No changing call came first, so just one rectangle is expected.
  pView->OnPropertyChanged();
  ASSERT_EQ(m_view.m_rects.size(), 1u);
  RECT expected;
  m_pPad->GetRect(&expected, nullptr);
  EXPECT_EQ(m_view.m_rects[0], CRect(expected));
  pView->Release();
}

TEST_F(FeaturePropertyViewTest, ReleasingTheViewGivesBackExactlyItsReferences) {
  // Counts are compared with these starting values, so references held elsewhere do not matter.
  const LONG nPad = m_pPad->GetRefCount();
  const LONG nLayer = m_pLayer->GetRefCount();
  auto* pView = new CFeaturePropertyObjView(&m_host, m_pLayer, m_pPad);
  EXPECT_EQ(m_pPad->GetRefCount(), nPad + 1);
  EXPECT_EQ(m_pLayer->GetRefCount(), nLayer + 1);
  pView->Release();
  EXPECT_EQ(m_pPad->GetRefCount(), nPad);
  EXPECT_EQ(m_pLayer->GetRefCount(), nLayer);

  CRecordingHost noView;
  auto* pBlind = new CFeaturePropertyObjView(&noView, m_pLayer, m_pPad);
  pBlind->OnPropertyChanged();
  pBlind->Release();
  // Also shows that creating and releasing the first view repaints nothing.
  EXPECT_TRUE(m_view.m_rects.empty());
}

}  // namespace

// The whole-layer line-to-pad conversion: the pads of single features and of several-feature
// nets, the short and overlap checks, the "Report" layer, the down size, the undo record and the
// result counts.
#include "LayerFixture.h"

#include <IUndo.h>
#include <boardkeep/ILayerList.h>
#include <common/QvRef.h>
#include <trackfold/ITrackfold.h>

#include <gtest/gtest.h>

namespace {

// Checks the whole-layer conversion through the public service, with lines drawn on one small
// layer and pads expected on another. Each test draws its features, calls Convert or the service
// itself, and compares the result counts with the pads found on the target or the "Report" layer.
// SetUp puts one far pad on the target before anything else, and Copied leaves that pad out again.
// The undo record of a successful Convert is kept in m_pUndo and released by TearDown.
class LinePadConverterTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pService = CreateITrackfold();
    // The target must hold copper for its net scan; this pad lies far from every test net.
    m_target.Pad({60000, 60000}, m_target.Round(1000));
  }
  void TearDown() override {
    if (m_pUndo != nullptr) m_pUndo->Release();
    m_pService->Release();
  }
  // The undo pointer is written straight into m_pUndo, so a second conversion that returns a
  // record within one test would overwrite the first without releasing it.
  BOOL Convert(int nShrink = 0, ILayerList* pList = nullptr, BOOL bKeep = FALSE) {
    return m_pService->ConvertLinesToPads(GetICreateGraphicObj(), m_lines.Layer(), m_target.Layer(), nShrink, pList,
                                          bKeep, nullptr, nullptr, &m_pUndo);
  }
  // The pads copied into the target (everything but the far pad).
  std::vector<IPad*> Copied() const {
    std::vector<IPad*> pads = m_target.LivePads();
    // Relies on the far pad of SetUp being the first live pad. A test that adds further pads to
    // m_target would find them among the copied ones.
    pads.erase(pads.begin());
    return pads;
  }
  CString ApertureName(IPad* pPad) const {
    CString sName;
    m_target.DCodes()->GetDCodeName(pPad->GetDCode(), &sName);
    return sName;
  }
  void ExpectCounts(int nOverlapped, int nShorted, int nCopied) const {
    // Starting at -1 makes a count that is never written fail the comparison, even where 0 is
    // expected.
    int o = -1;
    int s = -1;
    int c = -1;
    m_pService->GetResultCounts(&o, &s, &c);
    EXPECT_EQ(o, nOverlapped);
    EXPECT_EQ(s, nShorted);
    EXPECT_EQ(c, nCopied);
  }

  ITrackfold* m_pService = nullptr;
  IUndo* m_pUndo = nullptr;
  CTestLayer m_lines;
  CTestLayer m_target;
};

TEST_F(LinePadConverterTest, SingleFeatureNetsBecomePlainOrMacroPads) {
  // The square aperture adds 100 at both ends of the line, so 1000 long and 200 wide becomes a
  // plain rectangle of 1200 by 200 centred at (500, 0).
  m_lines.Line({0, 0}, {1000, 0}, m_lines.Square(200));
  // A slanted line is expected as a macro, centred halfway at (12000, 11500).
  m_lines.Line({10000, 10000}, {14000, 13000}, m_lines.Round(1000));
  ASSERT_TRUE(Convert());
  ExpectCounts(0, 0, 2);
  std::vector<IPad*> pads = Copied();
  ASSERT_EQ(pads.size(), 2U);
  POINT c;
  pads[0]->GetCenter(&c);
  // The test does not depend on the order of the two pads and puts the one centred at x = 500
  // first.
  if (c.x != 500) std::swap(pads[0], pads[1]);
  LONG w = 0;
  LONG h = 0;
  int nShape = -1;
  pads[0]->GetCenter(&c);
  EXPECT_EQ(c.x, 500);
  EXPECT_EQ(c.y, 0);
  m_target.DCodes()->GetDCodeInfo(pads[0]->GetDCode(), &w, &h, &nShape, nullptr, nullptr, nullptr);
  EXPECT_EQ(nShape, DCODE_RECT);
  EXPECT_EQ(w, 1200);
  EXPECT_EQ(h, 200);
  pads[1]->GetCenter(&c);
  EXPECT_EQ(c.x, 12000);
  EXPECT_EQ(c.y, 11500);
  EXPECT_EQ(ApertureName(pads[1]), "macro1");
  // The line's end (14000, 13000) seen from the pad centre (12000, 11500), as the macro's shape is
  // tested around its own origin.
  const POINT end = {2000, 1500};
  EXPECT_EQ(m_target.DCodes()->HitTest(&end, pads[1]->GetDCode()), 0);
  ASSERT_NE(m_pUndo, nullptr);
  CString sText;
  m_pUndo->GetDescription(sText);
  // The number at the end matches the two pads copied.
  EXPECT_EQ(sText, "Line-PAD convert--2");
  m_pUndo->Undo(nullptr);
  EXPECT_TRUE(Copied().empty());
  m_pUndo->Redo(nullptr);
  EXPECT_EQ(Copied().size(), 2U);
}

TEST_F(LinePadConverterTest, TouchingLinesBecomeOneMacroPad) {
  const int nRound = m_lines.Round(200);
  m_lines.Line({0, 0}, {4000, 0}, nRound);
  // Starts where the first line ends, so both form one net. Its box runs from -100 to 4100 in x
  // and from -100 to 3100 in y, which puts the centre at (2000, 1500).
  m_lines.Line({4000, 0}, {4000, 3000}, nRound);
  ASSERT_TRUE(Convert());
  const std::vector<IPad*> pads = Copied();
  ASSERT_EQ(pads.size(), 1U);
  POINT c;
  pads[0]->GetCenter(&c);
  EXPECT_EQ(c.x, 2000);
  EXPECT_EQ(c.y, 1500);
  EXPECT_EQ(ApertureName(pads[0]), "macro1");
}

TEST_F(LinePadConverterTest, ShortedAndOverlappedNetsStayOffTheTarget) {
  // The same drawing beside the target's far pad, and far off from it across empty tiles.
  for (const POINT o : {POINT{0, 0}, POINT{3000000, 2000000}}) {
    SCOPED_TRACE(o.x);
    CTestLayer lines;
    CTestLayer target;
    target.Pad({60000, 60000}, target.Round(1000));
    const int nRound = target.Round(400);
    target.Line({o.x, o.y}, {o.x, o.y + 20000}, nRound);
    target.Line({o.x + 6000, o.y}, {o.x + 6000, o.y + 20000}, nRound);
    target.Pad({o.x + 20000, o.y + 5000}, target.Round(3000));
    const int nTrack = lines.Round(400);
    // Crosses both vertical tracks of the target, at 0 and 6000 from o.x, and so would join two
    // nets. This is the shorted one.
    lines.Line({o.x - 1000, o.y + 10000}, {o.x + 7000, o.y + 10000}, nTrack);
    // With its 400 wide aperture it covers 18800 to 21200 in x, inside the round pad's 18500 to
    // 21500, so it counts as overlapped.
    lines.Line({o.x + 19000, o.y + 5000}, {o.x + 21000, o.y + 5000}, nTrack);
    // Touches nothing on the target and is the one pad copied.
    lines.Line({o.x + 30000, o.y + 30000}, {o.x + 32000, o.y + 30000}, nTrack);
    const CQvRef<ILayerList> list(GetICreateGraphicObj()->CreateLayerList());
    ILayerList* pList = list.Get();
    IUndo* pUndo = nullptr;
    const bool bConverted = m_pService->ConvertLinesToPads(GetICreateGraphicObj(), lines.Layer(), target.Layer(), 0,
                                                           pList, FALSE, nullptr, nullptr, &pUndo);
    // Takes over the record before the assertions, which leave the function when they fail.
    const CQvRef<IUndo> undo(pUndo);
    ASSERT_TRUE(bConverted);
    ExpectCounts(1, 1, 1);
    ASSERT_EQ(pList->GetLayerCount(), 1);
    auto* pReport = static_cast<IPhysicLayer*>(pList->GetLayer(0));
    CString sName;
    pReport->GetName(&sName);
    EXPECT_EQ(sName, "Report");
    // Only the shorted pad is reported, since bKeepOverlapped is FALSE. Its centre lies midway
    // between -1000 and 7000, at 3000 from o.x.
    ASSERT_EQ(pReport->GetLogicLayer(0)->GetPadCount(), 1);
    POINT c;
    pReport->GetLogicLayer(0)->GetPad(0)->GetCenter(&c);
    EXPECT_EQ(c.x, o.x + 3000);
  }
}

TEST_F(LinePadConverterTest, KeptOverlappedPadsStayOnTheReport) {
  m_target.Pad({20000, 5000}, m_target.Round(3000));
  m_lines.Line({19000, 5000}, {21000, 5000}, m_lines.Round(400));
  ILayerList* pList = GetICreateGraphicObj()->CreateLayerList();
  ASSERT_TRUE(Convert(0, pList, TRUE));
  ExpectCounts(1, 0, 0);
  // Nothing was copied to the target, so no undo record is handed out.
  EXPECT_EQ(m_pUndo, nullptr);
  ASSERT_EQ(pList->GetLayerCount(), 1);
  EXPECT_EQ(static_cast<IPhysicLayer*>(pList->GetLayer(0))->GetLogicLayer(0)->GetPadCount(), 1);
  pList->Release();
}

TEST_F(LinePadConverterTest, DownSizeDropsVanishingPads) {
  m_lines.Line({0, 0}, {3000, 0}, m_lines.Square(200));
  m_lines.Line({10000, 10000}, {13000, 10000}, m_lines.Square(1000));
  // Each side shrinks by 300. The first pad, 3200 by 200, has no height left and is dropped, while
  // the second goes from 4000 by 1000 to 3700 by 700.
  ASSERT_TRUE(Convert(300));
  const std::vector<IPad*> pads = Copied();
  ASSERT_EQ(pads.size(), 1U);
  LONG w = 0;
  LONG h = 0;
  m_target.DCodes()->GetDCodeInfo(pads[0]->GetDCode(), &w, &h, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(w, 3700);
  EXPECT_EQ(h, 700);
}

TEST_F(LinePadConverterTest, AFailedConversionKeepsTheFormerCounts) {
  ExpectCounts(0, 0, 0);
  // The line layer is still empty here, which makes the conversion fail.
  EXPECT_FALSE(Convert());
  ExpectCounts(0, 0, 0);
  m_lines.Line({0, 0}, {1000, 0}, m_lines.Square(200));
  ASSERT_TRUE(Convert());
  ExpectCounts(0, 0, 1);
  CTestLayer empty;
  EXPECT_FALSE(m_pService->ConvertLinesToPads(GetICreateGraphicObj(), empty.Layer(), m_target.Layer(), 0, nullptr,
                                              FALSE, nullptr, nullptr, nullptr));
  EXPECT_FALSE(m_pService->ConvertLinesToPads(nullptr, m_lines.Layer(), m_target.Layer(), 0, nullptr, FALSE, nullptr,
                                              nullptr, nullptr));
  // Neither the empty layer nor the null factory has changed the counts of the earlier success.
  ExpectCounts(0, 0, 1);
}

}  // namespace

// The pad-to-line and text-to-line tools: the outlines of plain and macro apertures, each pad
// starting dark, the stroke lines of a text, and one undo step restoring features and table.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <strakel/FunctionE_PadToLine.h>
#include <testing/PromptScript.h>
#include <ui/WinDefs.h>

#include "EditStepFixture.h"
#include "model/text/DocumentFont.h"

namespace {

using vx::test::Prompts;

// Converts pads and texts to lines through the edit tools and checks the lines left on the layer.
// A test places features, takes a byte snapshot of the store, selects everything, answers the
// question and acts; after Undo the store has to equal the snapshot. Lines carry only a D-code, so
// their sizes are looked up in the layer's aperture table. Texts also need a document font
// installed while the test runs.
struct LineShape {
  POINT from, to;
  LONG nWidth, nHeight;
};

// Every live line of the layer with its logic layer's polarity.
std::vector<std::pair<int, ILine*>> LiveLines(IPhysicLayer* pLayer) {
  std::vector<std::pair<int, ILine*>> lines;
  // Goes by logic layer and then by line, so the tests can rely on results in that order. Deleted
  // lines stay in the layer with a flag and have to be skipped. The pointers remain the layer's.
  for (int i = 0; i < pLayer->GetLogicLayerCount(); ++i) {
    ILogicLayer* pLogic = pLayer->GetLogicLayer(i);
    for (int j = 0; j < pLogic->GetLineCount(); ++j) {
      if (!pLogic->GetLine(j)->IsDeleted()) lines.emplace_back(pLogic->GetPolarity(), pLogic->GetLine(j));
    }
  }
  return lines;
}

LineShape ShapeOf(IPhysicLayer* pLayer, ILine* pLine) {
  LineShape shape{};
  pLine->GetBegin(&shape.from);
  pLine->GetEnd(&shape.to);
  pLayer->GetDCodeManager()->GetDCodeInfo(pLine->GetDCode(), &shape.nWidth, &shape.nHeight, nullptr, nullptr, nullptr,
                                          nullptr);
  return shape;
}

class PadToLineTest : public sktest::EditStepTest {
protected:
  // The base fixture has to be set up before a layer or tool can be added. The tool pointer is
  // kept for the test that calls the conversion directly.
  void SetUp() override {
    EditStepTest::SetUp();
    m_work = AddGraphicLayer(20000, TRUE);
    m_pTool = new CFunctionE_PadToLine;
    m_nTool = AddTool(m_pTool);
  }
  IPad* Pad(int nDCode, LONG x, LONG y) {
    IPad* pPad = m_work.pLogic->AddPad();
    pPad->SetCenterAndDCode(POINT{x, y}, nDCode);
    return pPad;
  }
  IDCodeManager* Table() { return m_work.pLayer->GetDCodeManager(); }

  Layer m_work{};
  CFunctionE_PadToLine* m_pTool = nullptr;
  UINT m_nTool = 0;
};

TEST_F(PadToLineTest, RoundAndRectanglePadsBecomeOneLine) {
  Table()->AddRect(9000, 3000, 0, 11, 0);
  IPad* pRound = Pad(10, 100000, 100000);
  IPad* pRect = Pad(11, 200000, 100000);
  const std::vector<BYTE> before = Store();
  SelectAllWith(m_nTool);
  Prompts().ExpectMessage(IDYES);
  Act();
  EXPECT_EQ("Convert 2 PAD to line?", std::string(Prompts().GetShown().back().sText.GetString()));
  EXPECT_TRUE(pRound->IsDeleted() && pRect->IsDeleted());
  const auto lines = LiveLines(m_work.pLayer);
  ASSERT_EQ(2u, lines.size());
  const LineShape round = ShapeOf(m_work.pLayer, lines[0].second);
  // A round pad turns into a line that begins and ends at the pad's centre, drawn with a round
  // aperture of the same 20000.
  EXPECT_EQ(100000, round.from.x);
  EXPECT_EQ(100000, round.to.x);
  EXPECT_EQ(20000, round.nWidth);
  EXPECT_TRUE(Table()->IsRoundDCode(lines[0].second->GetDCode()));
  const LineShape rect = ShapeOf(m_work.pLayer, lines[1].second);
  // The 9000 by 3000 pad is drawn with a 3000 square. Its centre travels 9000 - 3000 = 6000, that
  // is 3000 to either side of 200000, and the square adds 1500 at each end to make up the full
  // 9000.
  EXPECT_EQ(197000, rect.from.x);
  EXPECT_EQ(203000, rect.to.x);
  EXPECT_EQ(100000, rect.from.y);
  EXPECT_EQ(3000, rect.nWidth);
  EXPECT_EQ(3000, rect.nHeight);
  EXPECT_FALSE(Table()->IsRoundDCode(lines[1].second->GetDCode()));
  // Two pads, but one undo record, so a single Undo brings both back.
  EXPECT_EQ(1u, m_pRecorder->m_added.size());
  EXPECT_TRUE(m_pView->m_bModified);

  Undo();
  EXPECT_EQ(before, Store());
}

TEST_F(PadToLineTest, EveryPadStartsOnADarkLayer) {
  ASSERT_TRUE(Table()->BeginMacro("ring"));
  const POINT origin{0, 0};
  Table()->MacroAddCircle(&origin, 8000, 1);
  // The ring ends with a clear circle, so the conversion is at clear polarity when it reaches the
  // next pad. That pad must go back to a dark layer, or it would erase instead of draw.
  Table()->MacroAddCircle(&origin, 4000, 0);
  ASSERT_EQ(12, Table()->EndMacro(12, 0));
  CPtrArray pads;
  pads.Add(Pad(12, 100000, 100000));
  pads.Add(Pad(10, 200000, 100000));
  // Called directly with undo off, which is why neither a record nor the modified flag may appear
  // below.
  m_pTool->DoPadToLines(pads, m_work.pLayer, &m_manager, FALSE);
  const auto lines = LiveLines(m_work.pLayer);
  ASSERT_FALSE(lines.empty());
  bool bFound = false;
  for (const auto& [nPolarity, pLine] : lines) {
    POINT from;
    pLine->GetBegin(&from);
    // Picks out the plain pad by its centre; the ring's own lines lie around x = 100000. The flag
    // makes the test fail if no such line exists at all.
    if (from.x != 200000) continue;
    bFound = true;
    EXPECT_EQ(1, nPolarity) << "the plain pad after a clear primitive";
  }
  EXPECT_TRUE(bFound);
  EXPECT_TRUE(m_pRecorder->m_added.empty()) << "no record without undo";
  EXPECT_FALSE(m_pView->m_bModified);
}

TEST_F(PadToLineTest, UndefinedAperturesStayAndNoKeepsTheMenuAway) {
  // No aperture 55 is defined here, so there is no shape to convert: the pad survives even a Yes,
  // and no undo record is made.
  IPad* pPad = Pad(55, 100000, 100000);
  SelectAllWith(m_nTool);
  Prompts().ExpectMessage(IDNO);
  Act();
  EXPECT_EQ(0, m_pView->m_nContextMenus);
  Prompts().ExpectMessage(IDYES);
  Act();
  EXPECT_FALSE(pPad->IsDeleted());
  EXPECT_TRUE(m_pRecorder->m_added.empty());
}

TEST_F(PadToLineTest, UndoAndRedoRoundTrip) {
  CheckUndoRoundTrips(
      [&] {
        // Replaces the layer made by SetUp, so that Pad and the aperture table below work on the
        // one built here.
        m_work = AddGraphicLayer(20000, TRUE);
        m_work.pLayer->GetDCodeManager()->AddOblong(9000, 3000, 30, 11, 0);
        Pad(10, 100000, 100000);
        Pad(11, 200000, 200000);
      },
      [&] {
        SelectAllWith(m_nTool);
        Prompts().ExpectMessage(IDYES);
        Act();
      });
}

// The document's stroke fonts for the texts' rendering.
class CDocumentFonts {
public:
  CDocumentFonts() : m_pFonts(GetICreateGraphicObj()->CreateVectorFont()) {
    m_pFonts->Load();
    SetDocumentVectorFont(m_pFonts);
  }
  ~CDocumentFonts() {
    // The document must let go of the font before it is released, or it would keep a dangling
    // pointer.
    SetDocumentVectorFont(nullptr);
    m_pFonts->Release();
  }
  // A copy would release the same font a second time.
  CDocumentFonts(const CDocumentFonts&) = delete;
  CDocumentFonts& operator=(const CDocumentFonts&) = delete;

private:
  IVectorFont* m_pFonts;
};

class TextToLineTest : public sktest::EditStepTest {
protected:
  // As a member it is built before SetUp and destroyed after TearDown, so the font is there for
  // the whole test.
  CDocumentFonts m_fonts;
};

TEST_F(TextToLineTest, ATextBecomesItsStrokesInOneStep) {
  Layer work = AddGraphicLayer(20000, TRUE);
  IText* pText = work.pLogic->AddText();
  const POINT at{100000, 100000};
  pText->Set("ABC", &at, 40000, 2000, 0, 0, 0, 0, 0);
  TEXT_ATTR attr;
  pText->GetAttr(&attr);
  int nPoints = 0;
  // The first call, without a buffer, only yields the number of points; the second fills the
  // buffer sized from it.
  pText->GetStrokes(&attr, nullptr, &nPoints);
  std::vector<POINT> points(static_cast<size_t>(nPoints));
  pText->GetStrokes(&attr, points.data(), &nPoints);
  size_t nSegments = 0;
  bool bUp = true;
  for (const POINT& pt : points) {
    // A point with both coordinates at this value is a pen lift, not a position. Points A, B,
    // lift, C, D, E make three segments: AB, CD and DE.
    const bool bBreak = pt.x == static_cast<LONG>(0x80000001) && pt.y == static_cast<LONG>(0x80000001);
    if (!bBreak && !bUp) ++nSegments;
    bUp = bBreak;
  }
  // Guards the comparison below, which would also hold for a text that rendered to nothing.
  ASSERT_GT(nSegments, 3u);

  const UINT nTool = AddTool(new CFunctionE_TextToLine);
  const std::vector<BYTE> before = Store();
  SelectAllWith(nTool);
  Prompts().ExpectMessage(IDYES);
  Act();
  EXPECT_EQ("Convert 1 Text to line?", std::string(Prompts().GetShown().back().sText.GetString()));
  EXPECT_TRUE(pText->IsDeleted());
  const auto lines = LiveLines(work.pLayer);
  EXPECT_EQ(nSegments, lines.size());
  // The stroke width given to Set becomes the width of the line's aperture.
  EXPECT_EQ(2000, ShapeOf(work.pLayer, lines[0].second).nWidth);
  EXPECT_EQ(1u, m_pRecorder->m_added.size());
  Undo();
  EXPECT_FALSE(pText->IsDeleted());
  EXPECT_EQ(before, Store());
}

}  // namespace

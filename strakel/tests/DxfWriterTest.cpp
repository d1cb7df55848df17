// The DXF writer: number format, layer names, the hand-written file of one small layer, each
// record writer on the cases that tell a right record from a near miss, drill layers through
// their temporary graphic layer, and writes that fail.
#include <stagehand/UnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IDrlArc.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IVectorFont.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "DrillOutputHost.h"
#include "DxfTestSupport.h"

using namespace dxftest;
using vx::test::Prompts;

namespace {

// Tests the writer at two levels over one fixture. Write sends whole layers through
// COutputDXF::Output and returns the file's raw bytes, while CDxfProbe calls a single record
// writer that fills a COutputText. Both results are then compared as text or split into group
// pairs by the helpers of DxfTestSupport.h. Expected numbers rest on 100000 units to the inch, so
// 100 units are 0.0010 inch or 1 mil. XY turns a POINT into a pair, which EXPECT_EQ can compare
// and print.
std::pair<long, long> XY(const POINT& p) {
  return {p.x, p.y};
}

class DxfWriterTest : public ::testing::Test {
protected:
  DxfWriterTest() { m_host.m_pData->GetVectorFont()->Load(); }
  // Runs after each test body, so a message that was scripted but not shown fails the test that
  // expected it.
  ~DxfWriterTest() override { Prompts().CheckAllUsed(); }

  IPhysicLayer* AddGraphicLayer(const char* pszName) {
    IPhysicLayer* pLayer = m_host.m_pFactory->CreatePhysicLayer();
    pLayer->SetName(pszName);
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }
  // Takes the first logic layer if the layer has one and adds one otherwise, so repeated calls do
  // not pile up new ones.
  static ILogicLayer* Logic(IPhysicLayer* pLayer) {
    return pLayer->GetLogicLayerCount() > 0 ? pLayer->GetLogicLayer(0) : pLayer->AddLogicLayer();
  }
  // Uses EXPECT since an ASSERT cannot return from a function with a result. After a failed write
  // the test goes on with whatever the file holds, or with an empty string if there is none.
  std::string Write(CPtrArray& layers, UINT nUnit, const char* pszFile) {
    CString sPath = (m_dir / pszFile).string().c_str();
    COutputDXF writer(&m_host, 100, nUnit);
    EXPECT_EQ(writer.Output(sPath, layers), 1);
    return ReadRaw(m_dir / pszFile);
  }

  drilltest::CDrillOutputHost m_host;
  // The folder bears the running test's name and is emptied first, so tests do not see each
  // other's files or those of an earlier run.
  fs::path m_dir = FreshFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
};

TEST_F(DxfWriterTest, NumberFormatByUnit) {
  const struct {
    UINT nUnit;
    const char* pszText;
  } cases[] = {{UNIT_MM, "25.4000"}, {UNIT_INCH, "1.0000"}, {UNIT_MIL, "1000.0000"}, {7, "1.0000"}};
  for (const auto& c : cases) {
    COutputDXF writer(&m_host, 100, c.nUnit);
    EXPECT_STREQ(writer.FormatValue(100000), c.pszText) << c.nUnit;
  }
}

TEST_F(DxfWriterTest, LayerNamesKeepOnlyWhatDxfAccepts) {
  const struct {
    const char* pszName;
    const char* pszDxf;
  } cases[] = {{"TOP.GBR", "TOP_GBR"},
               {"", "_"},
               {"ETCH/TOP", "ETCH_TOP"},
               {"a<b>c\\d\"e:f;g?h*i|j=k`l", "a_b_c_d_e_f_g_h_i_j_k_l"},
               {"Top layer-1 (copper)", "Top layer-1 (copper)"},
               {"R\n0\nCIRCLE", "R_0_CIRCLE"},
               {"CR\r\nLF", "CR__LF"},
               {"tab\there\x1f\x7f", "tab_here__"}};
  for (const auto& c : cases) {
    const CQvRef<IPhysicLayer> layer(m_host.m_pFactory->CreatePhysicLayer());
    layer->SetName(c.pszName);
    EXPECT_STREQ(COutputDXF::GetLayerName(layer.Get()), c.pszDxf) << c.pszName;
  }
}

// A layer name that spells out records stays one name: a mill layer's file holds only its own
// polylines, on the one layer of its table, and none of the records the name spelt.
TEST_F(DxfWriterTest, LayerNameWithLineBreaksAddsNoRecords) {
  const CQvRef<IMillLayer> mill(m_host.m_pFactory->CreateMillLayer());
  // Written unchanged, these lines would read as the pairs 0/CIRCLE, 8/X and 10/5, a record of
  // their own. Each CR LF turns into two underscores, which gives the double ones in the expected
  // name.
  mill->SetName("R\r\n0\r\nCIRCLE\r\n8\r\nX\r\n10\r\n5");
  MILL_TOOL tool;
  tool.nSize = 3937;
  mill->SetTool(1, tool);
  const POINT outline[] = {{0, 0}, {10000, 0}, {10000, 10000}};
  mill->AddMillPoly()->SetOutline(outline, 3, 1, 0);
  CPtrArray layers;
  layers.Add(mill.Get());
  const std::string sRaw = Write(layers, UNIT_MM, "mill.dxf");
  const std::map<std::string, int> counts = EntityCounts(sRaw);
  // Must hold before the next line, which dereferences begin().
  ASSERT_EQ(counts.size(), 1u);
  EXPECT_EQ(counts.begin()->first, "R__0__CIRCLE__8__X__10__5");
  std::vector<std::string> names;
  const auto groups = Groups(sRaw);
  for (size_t i = 0; i < groups.size(); ++i) {
    EXPECT_FALSE(groups[i].first == "0" && groups[i].second == "CIRCLE") << "group " << i;
    // In the layer table the name is the pair right after 0/LAYER, so looking one pair back picks
    // out layer names and leaves other group 2 values alone.
    if (i > 0 && groups[i - 1] == std::pair<std::string, std::string>("0", "LAYER") && groups[i].first == "2")
      names.push_back(groups[i].second);
  }
  EXPECT_EQ(names, std::vector<std::string>{"R__0__CIRCLE__8__X__10__5"});
}

// The whole file of one flash and one stroke, written out by hand: sections, the layer table,
// the round block with its leading blanks, the insertion and the polyline, CR LF throughout.
TEST_F(DxfWriterTest, SmallLayerMatchesTheHandWrittenFile) {
  IPhysicLayer* pLayer = AddGraphicLayer("TOP.GBR");
  // The code number is asked for and checked, because the pad and the line below refer to the
  // circle by 10.
  ASSERT_EQ(pLayer->GetDCodeManager()->AddCircle(1000, 10, 0), 10);
  ILogicLayer* pLogic = Logic(pLayer);
  pLogic->AddPad()->SetCenterAndDCode(POINT{100000, 0}, 10);
  pLogic->AddLine()->Set(POINT{0, 0}, POINT{100000, 0}, 10);
  CPtrArray layers;
  layers.Add(pLayer);
  const std::string sRaw = Write(layers, UNIT_INCH, "small.dxf");
  // Plain strips the carriage returns before the comparison, so the golden file says nothing about
  // line ends; the loop below checks those on the raw bytes.
  EXPECT_TRUE(vx::test::MatchesGolden(Plain(sRaw), fs::path(STRAKEL_TEST_DATA_DIR) / "dxfout" / "top-gbr.dxf"));
  size_t nLineFeeds = 0;
  for (size_t i = 0; i < sRaw.size(); ++i)
    if (sRaw[i] == '\n') {
      ++nLineFeeds;
      EXPECT_TRUE(i > 0 && sRaw[i - 1] == '\r') << "byte " << i;
    }
  // Without this an empty file would pass the loop above.
  EXPECT_GT(nLineFeeds, 100u);
}

TEST_F(DxfWriterTest, ArcsRunCounterClockwiseOrCloseAsCircles) {
  CDxfProbe writer(&m_host, 100, UNIT_INCH);
  const CQvRef<IArc> arc(m_host.m_pFactory->CreateArc());
  // The arc starts at angle 0 and sweeps 90 degrees clockwise. The record has to run the other
  // way, so it begins at the arc's end (0, -1) and finishes at (1, 0), with the positive bulge
  // tan(90/4) = 0.414214.
  arc->Set(POINT{0, 0}, 100000, 0.0f, -90.0f, 99);
  COutputText quarter;
  writer.OutputEntity_Arc(quarter, nullptr, arc.Get(), "L");
  EXPECT_EQ(Plain(quarter),
            "0\nPOLYLINE\n8\nL\n66\n1\n10\n0.0000\n20\n0.0000\n30\n0.0000\n40\n0.0010\n41\n0.0010\n"
            "0\nVERTEX\n8\nL\n10\n0.0000\n20\n-1.0000\n30\n0.0000\n42\n0.414214\n"
            "0\nVERTEX\n8\nL\n10\n1.0000\n20\n0.0000\n30\n0.0000\n0\nSEQEND\n");
  // A sweep 0.005 degrees short of 360 counts as a full circle. It becomes two half circles
  // between (-0.5, 0) and (0.5, 0), each with bulge tan(180/4) = 1 and the closed flag in group
  // 70; the start angle of 10 leaves no trace.
  arc->Set(POINT{0, 0}, 50000, 10.0f, 359.995f, 99);
  COutputText full;
  writer.OutputEntity_Arc(full, nullptr, arc.Get(), "L");
  EXPECT_EQ(Plain(full),
            "0\nPOLYLINE\n8\nL\n66\n1\n10\n0.0000\n20\n0.0000\n30\n0.0000\n70\n1\n40\n0.0010\n41\n0.0010\n"
            "0\nVERTEX\n8\nL\n10\n-0.5000\n20\n0.0000\n30\n0.0000\n42\n1\n"
            "0\nVERTEX\n8\nL\n10\n0.5000\n20\n0.0000\n30\n0.0000\n42\n1\n0\nSEQEND\n");
}

// A rectangle turned by 30 degrees is its own four corners turned about the flash, closed.
TEST_F(DxfWriterTest, TurnedRectangleFlashIsItsTurnedOutline) {
  const CQvRef<IDCodeManager> table(m_host.m_pFactory->CreateDCodeManager());
  const int nDCode = table->AddRect(2000, 1000, 30.0f, -1, 0);
  CDxfProbe writer(&m_host, 100, UNIT_MIL);
  COutputText text;
  ASSERT_EQ(writer.OutputEntity_Pad(text, table.Get(), CPoint(0, 0), nDCode, 1, "L"), 1);
  std::vector<std::pair<double, double>> vertices;
  const auto groups = Groups(text.GetText());
  for (size_t i = 0; i + 2 < groups.size(); ++i)
    if (groups[i].first == "0" && groups[i].second == "VERTEX")
      vertices.emplace_back(std::stod(groups[i + 2].second), std::stod(groups[i + 3].second));
  // The outline is closed by repeating the first corner as a fifth vertex.
  ASSERT_EQ(vertices.size(), 5u);
  EXPECT_EQ(vertices.front(), vertices.back());
  const double c = std::cos(M_PI / 6);
  const double s = std::sin(M_PI / 6);
  // Half of 20 by 10 mil, in the order the writer must keep. Turned by 30 degrees the first corner
  // is x = -10 * 0.866 + 5 * 0.5 = -6.16 and y = -10 * 0.5 - 5 * 0.866 = -9.33. The tolerance of
  // 0.02 mil is two units, which leaves room for rounding to whole units.
  const double corners[4][2] = {{-10, -5}, {-10, 5}, {10, 5}, {10, -5}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(vertices[k].first, corners[k][0] * c - corners[k][1] * s, 0.02) << k;
    EXPECT_NEAR(vertices[k].second, corners[k][0] * s + corners[k][1] * c, 0.02) << k;
  }
  COutputText missing;
  // The table has no code 77: the answer is 0 and no half-written record is left in the text.
  EXPECT_EQ(writer.OutputEntity_Pad(missing, table.Get(), CPoint(0, 0), 77, 1, "L"), 0);
  EXPECT_TRUE(missing.GetText().empty());
}

// Block numbers run over the tables of the graphic layers in list order.
TEST_F(DxfWriterTest, BlocksAreNumberedAcrossLayers) {
  IPhysicLayer* pFirst = AddGraphicLayer("first");
  pFirst->GetDCodeManager()->AddCircle(500, 24, 0);
  // The count is the highest number plus one, not the number of circles added. Block numbers start
  // at D-code 10, so this table takes 1 to 15 and code 24 is ROUND_15. The second table goes on
  // from 16, which makes its code 12 ROUND_18.
  ASSERT_EQ(pFirst->GetDCodeManager()->GetDCodeCount(), 25);
  IPhysicLayer* pSecond = AddGraphicLayer("second");
  pSecond->GetDCodeManager()->AddCircle(800, 12, 0);
  Logic(pSecond)->AddPad()->SetCenterAndDCode(POINT{0, 0}, 12);
  CPtrArray layers;
  layers.Add(pFirst);
  layers.Add(pSecond);
  const std::string sText = Plain(Write(layers, UNIT_INCH, "blocks.dxf"));
  EXPECT_NE(sText.find("  0\nINSERT\n  2\nROUND_18\n  8\nsecond\n"), std::string::npos);
  EXPECT_NE(sText.find(" 0\nBLOCK\n  2\nROUND_15\n"), std::string::npos);
  EXPECT_NE(sText.find(" 0\nBLOCK\n  2\nROUND_18\n"), std::string::npos);
  // Group 62 is the colour number; the second layer of the array gets 2.
  EXPECT_NE(sText.find("0\nLAYER\n2\nsecond\n70\n0\n62\n2\n"), std::string::npos);
}

TEST_F(DxfWriterTest, TextLinesAndTheirPitch) {
  CDxfProbe writer(&m_host, 100, UNIT_MIL);
  const CQvRef<IText> text(m_host.m_pFactory->CreateText());
  TEXT_ATTR attr;
  attr.nHeight = 5000;
  attr.nWeight = 500;
  attr.nRowSpace = 1000;
  const struct {
    const char* pszText;
    std::vector<std::string> lines;
    // The pitch is height plus weight plus row space: 5000 + 500 + 1000 units, or 65 mil. CR LF is
    // a single break, and a closing line break adds no record. The empty line in "A\n\nB" writes
    // nothing but keeps its place, so B lies 130 mil below A.
    double fSecondDrop;  // how far the second record's line lies below the first, in pitches
  } cases[] = {{"A\r\nB\n", {"A", "B"}, 1.0}, {"A\n\nB", {"A", "B"}, 2.0}, {"\n\n\n", {}, 0.0}, {"", {}, 0.0}};
  for (const auto& c : cases) {
    attr.sText = c.pszText;
    text->SetAttr(&attr);
    COutputText out;
    writer.OutputEntity_Text(out, text.Get(), "T");
    std::vector<std::string> lines;
    std::vector<double> ys;
    const auto groups = Groups(out.GetText());
    for (size_t i = 0; i < groups.size(); ++i) {
      if (groups[i].first == "1") lines.push_back(groups[i].second);
      if (groups[i].first == "20") ys.push_back(std::stod(groups[i].second));
    }
    EXPECT_EQ(lines, c.lines) << c.pszText;
    // Each string needs its own y in group 20, and the sizes must agree before ys is indexed.
    ASSERT_EQ(ys.size(), lines.size()) << c.pszText;
    if (ys.size() == 2) {
      EXPECT_NEAR(ys[0] - ys[1], c.fSecondDrop * 65.0, 0.01) << c.pszText;
    }
  }
}

// An empty outline writes nothing (it used to repeat point 0 of an empty list).
TEST_F(DxfWriterTest, EmptyOutlinesWriteNothing) {
  CDxfProbe writer(&m_host, 100, UNIT_INCH);
  const CQvRef<ISurface> surface(m_host.m_pFactory->CreateSurface());
  const CQvRef<IMillPoly> poly(m_host.m_pFactory->CreateMillPoly());
  COutputText out;
  writer.OutputEntity_Surface(out, surface.Get(), "S");
  writer.OutputEntity_MillPoly(out, poly.Get(), "S");
  // A null point list is accepted together with a count of 0. The three calls share one text, so a
  // single stray record from any of them fails the check.
  writer.OutputEntity_Poly(out, nullptr, 0, "S");
  EXPECT_TRUE(out.GetText().empty());
}

// Tools become D-codes tool + 9, holes their flashes, slots two lines and two half circles of
// the 39-unit outline aperture; drilled arcs stay out, and the board's layer is not touched.
TEST_F(DxfWriterTest, DrillLayerThroughItsGraphicLayer) {
  IDrlLayer* pDrill = m_host.m_pFactory->CreateDrlLayer();
  pDrill->SetName("holes.drl");
  m_host.m_pData->GetLayerList()->AddLayer(pDrill);
  DRL_TOOL tool;
  tool.nSize = 3150;
  pDrill->SetTool(1, tool);
  tool.nSize = 200;
  pDrill->SetTool(2, tool);
  for (LONG x : {0, 10000, 20000}) pDrill->AddDrlHole()->Set(POINT{x, 0}, 1);
  // Tool 2 is 200 wide, so the slot's outline runs 100 to either side of the line from (0, 0) to
  // (1000, 0).
  pDrill->AddDrlSlot()->Set(POINT{0, 0}, POINT{1000, 0}, 0, 2);
  pDrill->AddDrlArc();
  // Taken before the conversion, to compare with the count after the file is written.
  const int nFeatures = pDrill->GetFeatureCount();

  CDxfProbe writer(&m_host, 100, UNIT_INCH);
  const CQvRef<IPhysicLayer> converted(writer.ConvertLayer_DrlLayer(pDrill));
  IDCodeManager* pTable = converted->GetDCodeManager();
  LONG nWidth = 0;
  // D-code 10 stands for tool 1, by the rule of tool number plus 9.
  ASSERT_TRUE(pTable->GetDCodeInfo(10, &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr));
  EXPECT_EQ(nWidth, 3150);
  ILogicLayer* pLogic = converted->GetLogicLayer(converted->GetLogicLayerCount() - 1);
  ASSERT_EQ(pLogic->GetPadCount(), 3);
  ASSERT_EQ(pLogic->GetLineCount(), 2);
  // Both arcs belong to the slot; had the drilled arc been carried over there would be three.
  ASSERT_EQ(pLogic->GetArcCount(), 2);
  POINT a;
  POINT b;
  pLogic->GetLine(0)->GetBegin(&a);
  pLogic->GetLine(0)->GetEnd(&b);
  // The first side runs forward at y = 100 and the second comes back at y = -100, so the lines and
  // the half circles follow one another around the slot.
  EXPECT_EQ(XY(a), XY({0, 100}));
  EXPECT_EQ(XY(b), XY({1000, 100}));
  pLogic->GetLine(1)->GetBegin(&a);
  pLogic->GetLine(1)->GetEnd(&b);
  EXPECT_EQ(XY(a), XY({1000, -100}));
  EXPECT_EQ(XY(b), XY({0, -100}));
  for (int i = 0; i < 2; ++i) {
    // Arc 0 closes the far end and reaches x = 1000 + 100 = 1100; arc 1 closes the near end and
    // reaches -100.
    IArc* pArc = pLogic->GetArc(i);
    EXPECT_EQ(pArc->GetRadius(), 100);
    RECT rc;
    pArc->GetRect(&rc, nullptr);
    // The arc's rectangle reaches one unit beyond its extreme point.
    EXPECT_NEAR(i == 0 ? rc.right : rc.left, i == 0 ? 1100 : -100, 1) << i;
    ASSERT_TRUE(pTable->GetDCodeInfo(pArc->GetDCode(), &nWidth, nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(nWidth, 39);
  }

  CPtrArray layers;
  // This time the drill layer itself goes to Output, which has to do the conversion on its own.
  layers.Add(pDrill);
  const std::string sText = Plain(Write(layers, UNIT_INCH, "drill.dxf"));
  const auto counts = EntityCounts(sText);
  // Three flashes, plus two lines and two arcs written as polylines.
  EXPECT_EQ(counts.at("holes_drl"), 3 + 4);
  size_t nInserts = 0;
  // The line break after ROUND_1 keeps longer numbers such as ROUND_10 from matching, and ++at
  // moves past the hit so that the search goes on.
  for (size_t at = 0; (at = sText.find("INSERT\n  2\nROUND_1\n", at)) != std::string::npos; ++at) ++nInserts;
  EXPECT_EQ(nInserts, 3u);
  for (const char* pszBlock : {"  2\nROUND_1\n  3", "  2\nROUND_2\n  3", "  2\nROUND_3\n  3"})
    EXPECT_NE(sText.find(pszBlock), std::string::npos) << pszBlock;
  EXPECT_EQ(pDrill->GetFeatureCount(), nFeatures);
  // The converted layer must not take the drill layer's place in the board's list.
  EXPECT_EQ(m_host.m_pData->GetLayerList()->GetLayer(0), pDrill);
  EXPECT_EQ(pDrill->GetLayerKind(), LAYER_KIND_DRILL);
}

// A drilled circle keeps its size: the flash is twice the stored radius.
TEST_F(DxfWriterTest, DrilledCircleFlashIsTwiceItsRadius) {
  const CQvRef<IDrlLayer> drill(m_host.m_pFactory->CreateDrlLayer());
  // No tool is defined here, so the flash can take its size from the circle alone: radius 5000,
  // width 10000.
  drill->AddDrlCircle()->Set(POINT{0, 0}, 5000, 0, 1);
  CDxfProbe writer(&m_host, 100, UNIT_INCH);
  const CQvRef<IPhysicLayer> converted(writer.ConvertLayer_DrlLayer(drill.Get()));
  ILogicLayer* pLogic = converted->GetLogicLayer(converted->GetLogicLayerCount() - 1);
  ASSERT_EQ(pLogic->GetPadCount(), 1);
  LONG nWidth = 0;
  ASSERT_TRUE(converted->GetDCodeManager()->GetDCodeInfo(pLogic->GetPad(0)->GetDCode(), &nWidth, nullptr, nullptr,
                                                         nullptr, nullptr, nullptr));
  EXPECT_EQ(nWidth, 10000);
}

// A file that cannot be written answers 0 after naming it, and the old file stays.
TEST_F(DxfWriterTest, FailedWriteKeepsTheOldFile) {
  IPhysicLayer* pLayer = AddGraphicLayer("L");
  CPtrArray layers;
  layers.Add(pLayer);
  const fs::path blocked = m_dir / "blocked.dxf";
  // A folder of that name blocks the target, which makes a second kind of failure beside the
  // missing parent folder.
  fs::create_directories(blocked);
  for (const fs::path& path : {m_dir / "no-such-folder" / "x.dxf", blocked}) {
    // One answer is queued for each pass, so a path that failed without a message would leave one
    // unused and fail in the fixture's destructor.
    Prompts().ExpectMessage(IDOK);
    CString sPath = path.string().c_str();
    COutputDXF writer(&m_host, 100, UNIT_INCH);
    EXPECT_EQ(writer.Output(sPath, layers), 0) << path;
    // The last message shown is the one from this pass, so it is read after Output has returned.
    const std::string sShown = static_cast<const char*>(Prompts().GetShown().back().sText);
    EXPECT_NE(sShown.find("Fail to open file!"), std::string::npos) << sShown;
    EXPECT_NE(sShown.find(path.string()), std::string::npos) << sShown;
  }
  EXPECT_TRUE(fs::is_directory(blocked));
  // The writer reports a missing folder and does not create it.
  EXPECT_FALSE(fs::exists(m_dir / "no-such-folder"));
}

}  // namespace

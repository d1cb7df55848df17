// Boards at the edges of what the export meets: coordinates and sizes at the ends of the 32-bit
// range, degenerate arcs, fonts of height 0, part angles of any size, names of ten thousand
// characters with line breaks and quotes, a decal outline without points, a board without
// copper, a hundred thousand distinct pad stacks and a million track pieces on one net. Each
// gives a complete, well-formed file.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <fabscribe/FabWriter.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "FabFiles.h"
#include "FabHost.h"
#include "FabStructure.h"

using namespace fabtest;

namespace {

constexpr LONG kMax = std::numeric_limits<LONG>::max();
constexpr LONG kMin = std::numeric_limits<LONG>::min();

// Gives each test its own host board.
class FabBadInputTest : public ::testing::Test {
protected:
  // Uses EXPECT, so a failed write is reported and the file is still read and checked for
  // structure.
  std::string Write() {
    const std::filesystem::path path = TestFolder() / "board.asc";
    CFabWriter writer;
    EXPECT_TRUE(writer.Write(path.c_str(), &m_host));
    std::string sFile = ReadFile(path);
    CheckStructure(sFile);
    return sFile;
  }

  CFabHost m_host;
};

TEST_F(FabBadInputTest, ExtremeValuesAndLongNames) {
  // The first 100 characters are plain N's before the line break; the search at the end of the
  // test relies on that length.
  std::string sLong(10000, 'N');
  sLong[100] = '\n';
  sLong[200] = '"';
  IPhysicLayer* pTop = m_host.Layer(LAYER_TYPE_TOP, sLong.c_str());
  IPhysicLayer* pBottom = m_host.Layer(LAYER_TYPE_BOTTOM, "BOT");
  IPhysicLayer* pMask = m_host.Layer(LAYER_TYPE_SOLDERMASK_TOP, "MASK");
  // All three layers define codes 10, 11 and 12, so the pads below can use any of them on any
  // layer.
  for (IPhysicLayer* pLayer : {pTop, pBottom, pMask}) {
    pLayer->GetDCodeManager()->AddRect(kMax - 1, 1000, 0.0f, 10, 0);
    pLayer->GetDCodeManager()->AddOblong(kMax - 1, kMax - 3, 0.0f, 11, 0);
    pLayer->GetDCodeManager()->AddRect(kMax / 2, 3000, 33.0f, 12, 0);
  }
  m_host.Nets({sLong.c_str(), "B"});
  IPart* pPart = m_host.Part(sLong.c_str(), sLong.c_str(), kMin);
  CFabHost::Pin(pPart, CFabHost::Pad(pTop, {kMax, kMin}, 10, 0), 1, pTop, sLong.c_str());
  CFabHost::Pin(pPart, CFabHost::Pad(pTop, {kMin, kMax}, 11, 1), 2, pTop, "2");
  IPart* pOther = m_host.Part("TURNED", "TURNED", kMax);
  CFabHost::Pin(pOther, CFabHost::Pad(pBottom, {kMax - 5, kMax - 5}, 12, 1), 1, pBottom, "1");
  CString asTexts[PART_TEXT_COUNT];
  asTexts[PART_TEXT_DESCRIPTION] = sLong.c_str();
  pPart->SetValues(asTexts, -1);
  // A surface to which no points are added becomes the decal's outline; the last check of this
  // test looks for its effect.
  CQvRef<ISurface> empty(m_host.m_pFactory->CreateSurface());
  m_host.m_pRoot->GetDecalTable()->SetDecalSurface(pPart->GetDecal(), empty.Get());
  CFabHost::Pad(pMask, {kMin, kMin}, 11, -1);
  CFabHost::Pad(pMask, {kMax, kMax}, 12, -1);

  ILogicLayer* pCopper = pTop->GetLogicLayer(0);
  // In order: radius zero, sweep zero, a circle reaching past the coordinate range with a huge
  // sweep, a start that is not a number, and a sweep that is not a number.
  const struct {
    POINT centre;
    int nRadius;
    float fStart;
    float fSweep;
  } arcs[] = {{{0, 0}, 0, 0.0f, 90.0f},
              {{10, 10}, 1000, 45.0f, 0.0f},
              {{kMax, kMin}, kMax, 0.0f, 1.0e30f},
              {{0, 0}, 1000, std::nanf(""), -720.0f},
              {{0, 0}, 1000, 0.0f, std::nanf("")}};
  for (const auto& arc : arcs) {
    IArc* pArc = pCopper->AddArc();
    pArc->Set(arc.centre, arc.nRadius, arc.fStart, arc.fSweep, 10);
    pArc->SetNet(1);
  }
  // Code 99 is not among the apertures added above, so this line also covers a track without a
  // defined aperture.
  pCopper->AddLine()->Set({kMin, kMin}, {kMax, kMax}, 99);
  const POINT at = {kMax, kMin};
  pCopper->AddText()->Set(sLong.c_str(), &at, 0, 0, kMin, 0, 0, 2, 2);
  pCopper->AddText()->Set("BIG", &at, kMax, kMax, kMax, 0, 0, 0, 0);

  const std::string sFile = Write();

  // A name cut off at its line break would show up as exactly 100 N's between quotes.
  EXPECT_EQ(sFile.find('"' + std::string(100, 'N') + '"'), std::string::npos) << "no quote ends a name early";
  EXPECT_NE(sFile.find("\r\n );\r\n"), std::string::npos) << "the outline without points is left out";
}

// The drill names layers 1 and 2 although no copper exists. With a copper count of 0 it is not
// treated as a span, finds no pads and makes no stack, so both sections must come out empty but
// present.
TEST_F(FabBadInputTest, BoardWithoutCopper) {
  IPhysicLayer* pMask = m_host.Layer(LAYER_TYPE_SOLDERMASK_TOP, "MASK");
  pMask->GetDCodeManager()->AddCircle(1000, 10, 0);
  CFabHost::Pad(pMask, {0, 0}, 10, -1);
  m_host.Hole(m_host.DrillLayer(1, 2), {0, 0}, 500, -1);

  const std::string sFile = Write();

  EXPECT_NE(sFile.find(":PAD_STACKS\r\n:EOD\r\n"), std::string::npos);
  EXPECT_NE(sFile.find(":LAYER_SETS\r\n:EOD\r\n"), std::string::npos);
}

TEST_F(FabBadInputTest, HundredThousandDistinctStacks) {
  IPhysicLayer* pTop = m_host.Layer(LAYER_TYPE_TOP, "TOP");
  IPhysicLayer* pBottom = m_host.Layer(LAYER_TYPE_BOTTOM, "BOT");
  for (IPhysicLayer* pLayer : {pTop, pBottom}) pLayer->GetDCodeManager()->AddCircle(1000, 10, 0);
  IDrlLayer* pDrill = m_host.DrillLayer(1, 2);
  constexpr int kCount = 100000;
  // Every size is new: each hole's tool is added without the host's look-up by size, which
  // would scan every tool made so far.
  for (int i = 0; i < kCount; ++i) {
    // A grid of 1000 by 100 places with a pitch of 2000, far more than the distance at which a pad
    // counts as centred, so each drill takes only its own two pads.
    const POINT pt = {(i % 1000) * 2000, (i / 1000) * 2000};
    DRL_TOOL tool;
    // Steps of 202 exceed the merge tolerance of 100, so no two stacks are equal. The apertures
    // are all the same, which puts every stack under one merge key and leaves only the cells to
    // keep Merge from comparing each stack with all earlier ones. The largest size is 20200798,
    // well inside 32 bits.
    tool.nSize = 1000 + 202 * i;
    IDrlHole* pHole = pDrill->AddDrlHole();
    pHole->Set(pt, pDrill->AddTool(tool));
    pHole->SetNet(-1);
    CFabHost::Pad(pTop, pt, 10, -1);
    CFabHost::Pad(pBottom, pt, 10, -1);
  }
  CFabWriter writer;
  const std::filesystem::path path = TestFolder() / "stacks.asc";
  // Stops the test on failure, because the counts below mean nothing without a finished export.
  ASSERT_TRUE(writer.Write(path.c_str(), &m_host));

  // Both counts hold only if every pad was taken by its drill: a leftover pad would add a surface
  // stack and another free pad.
  EXPECT_EQ(writer.m_stacks.size(), static_cast<size_t>(kCount));
  EXPECT_EQ(writer.m_freePads.size(), static_cast<size_t>(kCount));
}

TEST_F(FabBadInputTest, MillionPiecesOnOneNet) {
  IPhysicLayer* pTop = m_host.Layer(LAYER_TYPE_TOP, "TOP");
  pTop->GetDCodeManager()->AddCircle(200, 10, 0);
  m_host.Nets({"ONLY"});
  ILogicLayer* pCopper = pTop->GetLogicLayer(0);
  constexpr int kCount = 1000000;
  for (int i = 0; i < kCount; ++i) {
    ILine* pLine = pCopper->AddLine();
    // Each piece starts where the one before ended, so together they form a single chain along the
    // x axis.
    pLine->Set({i * 10, 0}, {i * 10 + 10, 0}, 10);
    pLine->SetNet(0);
  }
  CFabWriter writer;
  const std::filesystem::path path = TestFolder() / "net.asc";
  ASSERT_TRUE(writer.Write(path.c_str(), &m_host));
  const std::string sFile = ReadFile(path);

  // The two searches fix the ends of the chain: it starts at 0,0 and ends at 1000000 times 10,
  // that is 10000000, directly before the section closes.
  EXPECT_NE(sFile.find("1,LAYER (1,(TRACK(200(0,0)(10,0)"), std::string::npos);
  EXPECT_NE(sFile.find("(10000000,0))));\r\n:EOD"), std::string::npos);
}

}  // namespace

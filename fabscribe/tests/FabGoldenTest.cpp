// Whole board files written for tiny boards and compared byte for byte with files worked out by
// hand (golden/), each board showing a few of the format's rules.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IArc.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IText.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <fabscribe/FabWriter.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testing/Golden.h>

#include "FabFiles.h"
#include "FabHost.h"

using namespace fabtest;

namespace {

std::filesystem::path Golden(const char* pszName) {
  return std::filesystem::path(FABSCRIBE_GOLDEN_DIR) / pszName;
}

class FabGoldenTest : public ::testing::Test {
protected:
  std::string Write() {
    const std::filesystem::path path = TestFolder() / "board.asc";
    CFabWriter writer;
    writer.m_clock = [] { return Date(2026, 3, 4); };
    EXPECT_TRUE(writer.Write(path.c_str(), &m_host));
    return ReadFile(path);
  }

  CFabHost m_host;
};

// A via, a two-pin component on the bottom side with rectangular pads, a dropped NC_ net, a kept
// NC_ net that has a pin, a net without a name; the outline is the copper's extent.
TEST_F(FabGoldenTest, ViaAndBottomSideComponent) {
  IPhysicLayer* pTop = m_host.Layer(LAYER_TYPE_TOP, "TOP");
  IPhysicLayer* pBottom = m_host.Layer(LAYER_TYPE_BOTTOM, "BOT");
  pTop->GetDCodeManager()->AddCircle(1000, 10, 0);
  pBottom->GetDCodeManager()->AddCircle(1000, 10, 0);
  pBottom->GetDCodeManager()->AddRect(2000, 1000, 0.0f, 11, 0);
  m_host.Nets({"GND", "NC_A", "NC_B", ""});
  IDrlLayer* pDrill = m_host.DrillLayer(1, 2);
  m_host.Hole(pDrill, {10000, 0}, 3000, 0);
  CFabHost::Pad(pTop, {10000, 0}, 10, 0, 3000);
  CFabHost::Pad(pBottom, {10000, 0}, 10, 0, 3000);
  IPart* pR1 = m_host.Part("R1", "RES");
  CFabHost::Pin(pR1, CFabHost::Pad(pBottom, {20000, 0}, 11, 2), 1, pBottom, "1");
  CFabHost::Pin(pR1, CFabHost::Pad(pBottom, {24000, 0}, 11, 0), 2, pBottom, "2");

  EXPECT_TRUE(vx::test::MatchesGolden(Write(), Golden("via-and-bottom-side-component.asc")));
}

// Vias whose drills differ by 50 merge and by 150 do not; two components of one decal placed
// differently make a second package "_2"; a top component turned by 90 degrees; a description of
// sixty characters with quotes; an outline record continued over two lines.
TEST_F(FabGoldenTest, DrillsPackagesAndParts) {
  IPhysicLayer* pTop = m_host.Layer(LAYER_TYPE_TOP, "TOP");
  IPhysicLayer* pBottom = m_host.Layer(LAYER_TYPE_BOTTOM, "BOT");
  pTop->GetDCodeManager()->AddCircle(1000, 10, 0);
  pTop->GetDCodeManager()->AddRect(1000, 2000, 0.0f, 12, 0);
  pBottom->GetDCodeManager()->AddCircle(1000, 10, 0);
  m_host.Nets({"A", "B"});
  IDrlLayer* pDrill = m_host.DrillLayer(1, 2);
  const struct {
    LONG x;
    int nSize;
    int nNet;
  } vias[] = {{70000, 3000, 0}, {80000, 3050, -1}, {90000, 3150, -1}};
  for (const auto& via : vias) {
    m_host.Hole(pDrill, {via.x, 0}, via.nSize, via.nNet);
    CFabHost::Pad(pTop, {via.x, 0}, 10, via.nNet, via.nSize);
    CFabHost::Pad(pBottom, {via.x, 0}, 10, via.nNet, via.nSize);
  }
  IPart* pU1 = m_host.Part("U1", "CHIP", 90);
  CFabHost::Pin(pU1, CFabHost::Pad(pTop, {50000, 0}, 12, 0), 1, pTop, "1");
  CFabHost::Pin(pU1, CFabHost::Pad(pTop, {50000, 2000}, 12, 1), 2, pTop, "2");
  CString asTexts[PART_TEXT_COUNT];
  asTexts[PART_TEXT_DESCRIPTION] = "Say \"hi\" to a description of sixty characters, cut at fifty.";
  pU1->SetValues(asTexts, -1);
  IPart* pU2 = m_host.Part("U2", "CHIP");
  CFabHost::Pin(pU2, CFabHost::Pad(pTop, {60000, 0}, 12, 0), 1, pTop, "1");
  CFabHost::Pin(pU2, CFabHost::Pad(pTop, {60000, 3000}, 12, 1), 2, pTop, "2");
  CQvRef<ISurface> outline(m_host.m_pFactory->CreateSurface());
  const POINT ring[] = {{-1500, -600}, {1500, -600}, {1500, 600}, {-1500, 600}};
  outline->SetOutline(ring, 4, 0);
  m_host.m_pRoot->GetDecalTable()->SetDecalSurface(pU1->GetDecal(), outline.Get());

  EXPECT_TRUE(vx::test::MatchesGolden(Write(), Golden("drills-packages-and-parts.asc")));
}

// A power-ground layer as the only copper, so the board has no outline; connected lines of one
// width chained and of another width split; a 40 degree arc cut in three lines; a surface and a
// negative surface as closed tracks; texts with a line break, quotes and their fonts; mask pads
// each on a line of their own; mask layers with their mates.
TEST_F(FabGoldenTest, LayerGeometryWithoutOutline) {
  IPhysicLayer* pPower = m_host.Layer(LAYER_TYPE_POWERGROUND, "PWR");
  IPhysicLayer* pMaskTop = m_host.Layer(LAYER_TYPE_SOLDERMASK_TOP, "SMT");
  IPhysicLayer* pSilk = m_host.Layer(LAYER_TYPE_SILKSCREEN_TOP, "SST");
  m_host.Layer(LAYER_TYPE_SOLDERMASK_BOTTOM, "SMB");
  pPower->GetDCodeManager()->AddCircle(1000, 10, 0);
  pPower->GetDCodeManager()->AddCircle(200, 13, 0);
  pMaskTop->GetDCodeManager()->AddCircle(1200, 10, 0);
  pMaskTop->GetDCodeManager()->AddOblong(2000, 1000, 0.0f, 11, 0);
  pSilk->GetDCodeManager()->AddCircle(500, 10, 0);
  m_host.Nets({"A", "B"});

  ILogicLayer* pCopper = pPower->GetLogicLayer(0);
  const struct {
    POINT begin;
    POINT end;
    int nDCode;
  } lines[] = {{{0, 0}, {10000, 0}, 13},
               {{10000, 10000}, {10000, 0}, 13},
               {{10000, 10000}, {0, 10000}, 10},
               {{20000, 0}, {30000, 0}, 10}};
  for (const auto& line : lines) {
    ILine* pLine = pCopper->AddLine();
    pLine->Set(line.begin, line.end, line.nDCode);
    pLine->SetNet(0);
  }
  IArc* pArc = pCopper->AddArc();
  pArc->Set({0, 0}, 10000, 0.0f, 40.0f, 13);
  pArc->SetNet(1);
  ISurface* pSurface = pCopper->AddSurface();
  const POINT square[] = {{0, 20000}, {1000, 20000}, {1000, 21000}, {0, 21000}};
  pSurface->SetOutline(square, 4, 0);
  pSurface->SetNet(1);
  const POINT corner[] = {{10, 10}, {1000, 10}, {10, 1000}};
  pCopper->AddText()->Set("SAY \"HI\"\nNOW", &corner[0], 1000, 100, -90, 0, 0, 0, 2);
  ILogicLayer* pNegative = pPower->AddLogicLayer();
  pNegative->SetPolarity(0);
  const POINT triangle[] = {{0, 0}, {100, 0}, {0, 100}};
  pNegative->AddSurface()->SetOutline(triangle, 3, 0);

  CFabHost::Pad(pMaskTop, {50000, 0}, 10, -1);
  CFabHost::Pad(pMaskTop, {60000, 0}, 11, -1);
  pSilk->GetLogicLayer(0)->AddLine()->Set({0, 0}, {1000, 0}, 10);
  const POINT label = {50000, 5000};
  pSilk->GetLogicLayer(0)->AddText()->Set("U1", &label, 1000, 100, 0, 0, 0, 1, 0);

  EXPECT_TRUE(vx::test::MatchesGolden(Write(), Golden("layer-geometry-without-outline.asc")));
}

}  // namespace

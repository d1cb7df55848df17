// Whole board files written for tiny boards and compared byte for byte with files worked out by
// hand, each board showing a few of the format's rules.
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

#include "FabFiles.h"
#include "FabHost.h"

using namespace fabtest;

namespace {

// What every file of these boards starts with.
const std::string kHead = R"(:FABMASTER FATF REV 11.0;
:UNITS =1/100000 INCH;
;Vexa-ICT output;

:NOTRACE;
:NO_PAD_STACK_GROUP;
:BOARD_DATA
1,JOB("job",,3-4-2026,3-4-2026);
)";

// LAYERS to TEST_POINTS of a board with the copper layers TOP and BOT and no layer features,
// texts or test points.
const std::string kTwoSidesNoGeometry = R"(:LAYERS
:EOD

:LAYER_NAMES
1,"TOP",TOP,2,ELECTRICAL;
2,"BOT",BOTTOM,1,ELECTRICAL;
3,"ASSEMB___TOP",TOP,4,ASSEMBLY;
4,"ASSEMBBOTTOM",BOTTOM,3,ASSEMBLY;
:EOD

:LAYER_SETS
1,,(1);
2,,(2);
3,,(1,2);
:EOD

:FONTS
:EOD

:TEST_POINTS
:EOD

)";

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

  EXPECT_EQ(Write(), Crlf(kHead + R"(2,CONTOUR ((9500,-500,0),(25000,-500,0),(25000,500,0),(9500,500,0),(9500,-500,0));
:EOD

:NETS
1,"GND",S,((1,2));
2,"NC_B",S,((1,1));
3,"NET3",S,();
:EOD

:PAD_SYMBOLS
1,P_ROUND (1000);
2,P_ROUND (1000);
:EOD

:PACKAGES
;PACKAGE RES
1,"RES",-2000,2000,0,0
 (PINS (1,1,2000,0,T)(2,2,-2000,0,T))
 (1,PAD (2 ((2000,0)))
 2,PAD (2 ((-2000,0)))
 1,LAYER(1(BLOCK(1000,-500,3000,500)))
 2,LAYER(1(BLOCK(-3000,-500,-1000,500)))
 );
:EOD

:PARTS
1,R1,"RES","RES",22000,0,1800,B;
:EOD

:PAD_STACKS
1,"S1",3000,P,((3,1));
2,"S2",0,B,((1,2));
:EOD

)" + kTwoSidesNoGeometry + R"(:PADS
1,1,((10000,0));
:EOD

:EOF
)"));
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

  EXPECT_EQ(Write(), Crlf(kHead + R"(2,CONTOUR ((49500,-1000,0),(90500,-1000,0),(90500,4000,0),(49500,4000,0),
(49500,-1000,0));
:EOD

:NETS
1,"A",S,((1,1),(2,1));
2,"B",S,((1,2),(2,2));
:EOD

:PAD_SYMBOLS
1,P_ROUND (1000);
2,P_ROUND (1000);
3,P_ROUND (1000);
:EOD

:PACKAGES
;PACKAGE CHIP
1,"CHIP",-1000,1000,0,0
 (PINS (1,1,-1000,0,T)(2,2,1000,0,T))
 (1,PAD (3 ((-1000,0)))
 2,PAD (3 ((1000,0)))
 1,LAYER(1(BLOCK(-2000,-500,0,500)))
 2,LAYER(1(BLOCK(0,-500,2000,500)))
 0,LAYER (3 (TRACK(200(-1500,-600)(1500,-600)(1500,600)(-1500,600)(-1500,-600)))));
;PACKAGE CHIP_2
2,"CHIP_2",0,0,-1500,1500
 (PINS (1,1,0,-1500,T)(2,2,0,1500,T))
 (1,PAD (4 ((0,-1500)))
 2,PAD (4 ((0,1500)))
 1,LAYER(1(BLOCK(-500,-2500,500,-500)))
 2,LAYER(1(BLOCK(-500,500,500,2500)))
 0,LAYER (3 (TRACK(200(-1500,-600)(1500,-600)(1500,600)(-1500,600)(-1500,-600)))));
:EOD

:PARTS
1,U1,"Say  hi  to a description of sixty characters, cut","CHIP",50000,1000,2700,T;
2,U2,"CHIP_2","CHIP_2",60000,1500,0,T;
:EOD

:PAD_STACKS
1,"S1",3000,P,((3,1));
2,"S2",3150,P,((3,1));
3,"S3",0,B,((1,2));
4,"S4",0,B,((1,3));
:EOD

)" + kTwoSidesNoGeometry + R"(:PADS
1,1,((70000,0));
0,1,((80000,0));
0,2,((90000,0));
:EOD

:EOF
)"));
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

  EXPECT_EQ(Write(), Crlf(kHead + R"(:EOD

:NETS
1,"A",S,();
2,"B",S,();
:EOD

:PAD_SYMBOLS
:EOD

:PACKAGES
:EOD

:PARTS
:EOD

:PAD_STACKS
:EOD

:LAYERS
0,LAYER (1,(
 TEXT(1,10,10,TOP_LEFT,270,,"SAY  HI  NOW")));
1,LAYER (1,(TRACK(200(0,0)(10000,0)(10000,10000)),TRACK(1000(10000,10000)
 (0,10000)),TRACK(1000(20000,0)(30000,0))));
2,LAYER (1,(TRACK(200(10000,0)(9659,2588)(8660,5000)(7660,6428)),
 TRACK(200(0,21000)(0,20000)(1000,20000)(1000,21000)(0,21000))));
0,LAYER (1,(TRACK(200(0,100)(0,0)(100,0)(0,100))));
0,LAYER (2,(
 ROUND(1200,50000,0),
 TRACK(1000(59500,0)(60500,0))));
0,LAYER (4,(TRACK(500(0,0)(1000,0)),
 TEXT(1,50000,5000,CENTER,0,,"U1")));
:EOD

:LAYER_NAMES
1,"PWR",TRANSPARENT,0,ELECTRICAL;
2,"SMT",TOP,3,MASKING;
3,"SMB",BOTTOM,2,MASKING;
4,"SST",TOP,0,SILKSCREEN;
5,"ASSEMB___TOP",TOP,6,ASSEMBLY;
6,"ASSEMBBOTTOM",BOTTOM,5,ASSEMBLY;
:EOD

:LAYER_SETS
1,,(1);
2,,(1);
:EOD

:FONTS
1,FONT1,1000,750,1000,100;
:EOD

:TEST_POINTS
:EOD

:PADS
:EOD

:EOF
)"));
}

}  // namespace

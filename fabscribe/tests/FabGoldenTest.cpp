// Whole board files written for tiny boards and compared byte for byte with files worked out by
// hand, each board showing a few of the format's rules.
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <fabscribe/FabWriter.h>
#include <gtest/gtest.h>

#include "FabHost.h"

using namespace fabtest;

namespace {

std::tm FixedDate() {
  std::tm t{};
  t.tm_year = 126;
  t.tm_mon = 2;
  t.tm_mday = 4;
  return t;
}

class FabGoldenTest : public ::testing::Test {
protected:
  std::string Write() {
    const std::filesystem::path path = TestFolder() / "board.asc";
    CFabWriter writer;
    writer.m_clock = FixedDate;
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

  EXPECT_EQ(Write(), Crlf(R"(:FABMASTER FATF REV 11.0;
:UNITS =1/100000 INCH;
;Vexa-ICT output;

:NOTRACE;
:NO_PAD_STACK_GROUP;
:BOARD_DATA
1,JOB("job",,3-4-2026,3-4-2026);
2,CONTOUR ((9500,-500,0),(25000,-500,0),(25000,500,0),(9500,500,0),(9500,-500,0));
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

:LAYERS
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

:PADS
1,1,((10000,0));
:EOD

:EOF
)"));
}

}  // namespace

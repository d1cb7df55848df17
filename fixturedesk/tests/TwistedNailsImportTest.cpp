// The nail list that the twisted-pair hole command writes, read back by the test-file import:
// the same nails on the same sides, at the same places, on the same nets.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "testimport/TestListReader.h"

namespace {

// Reads a written nail list through CTestListReader into two test layers and one net-name list,
// then flattens each layer into plain records that can be compared with a literal vector.
// TwistedNails and the literals fill the records by position, so the field order of number, x, y
// and net name must stay as it is.
struct TWISTED_NAIL {
  int nNo;
  LONG x;
  LONG y;
  std::string sNet;
  bool operator==(const TWISTED_NAIL& o) const { return nNo == o.nNo && x == o.x && y == o.y && sNet == o.sNet; }
};

std::vector<TWISTED_NAIL> TwistedNails(ITestLayer* pLayer, INetName* pNets) {
  std::vector<TWISTED_NAIL> nails;
  for (int i = 0; i < pLayer->GetTestPadCount(); ++i) {
    ITestPad* pPad = pLayer->GetTestPad(i);
    POINT at{};
    pPad->GetCenter(&at);
    // The net index is resolved to its name here, so the comparison does not depend on how the
    // reader numbers the nets.
    nails.push_back({pPad->GetNo(), at.x, at.y, std::string(pNets->GetName(pPad->GetNet()).GetString())});
  }
  return nails;
}

}  // namespace

TEST(TwistedNailsImportTest, TheWrittenListReadsBackAsTheSameNailsSidesAndNets) {
  const CQvRef<ITestLayer> top(GetICreateGraphicObj()->CreateTestLayer());
  const CQvRef<ITestLayer> bottom(GetICreateGraphicObj()->CreateTestLayer());
  const CQvRef<INetName> nets(GetICreateGraphicObj()->CreateNetName());
  importtest::COutputLines output;
  CTestListReader reader(top.Get(), bottom.Get(), nets.Get(), CTestListReader::SCALE_INCH, &output);
  std::ifstream in(FIXTUREDESK_TWISTED_NAILS, std::ios::binary);
  ASSERT_TRUE(in.good());
  reader.ReadNails(in, "all.asc");
  nets->RebuildNames();
  // Vectors compare element by element, so the order of the nails on a side counts too. Nail 2
  // shares its place with nail 3 but belongs to the other side and another net.
  EXPECT_EQ(
      TwistedNails(top.Get(), nets.Get()),
      (std::vector<TWISTED_NAIL>{{1, 20000, 40000, "NET2"}, {3, 30000, 30000, "GND"}, {-1, 40000, 20000, "GND"}}));
  EXPECT_EQ(TwistedNails(bottom.Get(), nets.Get()), (std::vector<TWISTED_NAIL>{{2, 30000, 30000, "NET2"}}));
}

// The basic fixture lists of the tester output read back by the test-file import: the nails,
// parts and pins lists of a small two-sided job with a panel (the files the lists' own tests
// match byte for byte), in inches and millimetres, give the job's nails, parts and pins again,
// positions to the written decimals.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <boardkeep/ITestPart.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "testimport/TestListReader.h"

namespace {

namespace fs = std::filesystem;

struct LISTED_NAIL {
  int nNo;
  bool bTop;
  std::string sNet;
  LONG x, y;
};

// The job's nails: five on pads and a second nail, the backup test point, then the panel's
// plain unit (moved 5 inches) and its mirrored unit with its own start 101 (x mirrored about
// 10 inches, sides swapped).
std::vector<LISTED_NAIL> JobNails(bool bPanel) {
  const std::vector<LISTED_NAIL> board = {{1, true, "GND", 10000, 10000},    {2, true, "NC_A", 30000, 30000},
                                          {3, true, "VCC", 60000, 40000},    {4, true, "NET0", 70000, 40000},
                                          {5, false, "(NC)", 40000, 20000},  {6, false, "GND", 80000, 50000},
                                          {32000, true, "GND", 90000, 10000}};
  std::vector<LISTED_NAIL> nails = board;
  if (!bPanel) return nails;
  for (const LISTED_NAIL& n : board) {
    const int nNo = n.nNo == 32000 ? 32000 : n.nNo + 6;
    nails.push_back({nNo, n.bTop, n.sNet + "_2", n.x + 500000, n.y});
  }
  for (const LISTED_NAIL& n : board) {
    const int nNo = n.nNo == 32000 ? 32000 : n.nNo == 6 ? 12 : n.nNo + 100;
    nails.push_back({nNo, !n.bTop, n.sNet + "_3", 1000000 - n.x, n.y});
  }
  return nails;
}

struct ListsReadBack {
  ListsReadBack()
      : top(GetICreateGraphicObj()->CreateTestLayer()),
        bottom(GetICreateGraphicObj()->CreateTestLayer()),
        nets(GetICreateGraphicObj()->CreateNetName()) {}
  void Read(const std::string& sCase, double dScale) {
    CTestListReader reader(top.Get(), bottom.Get(), nets.Get(), dScale, nullptr);
    std::ifstream nails(Data("Nails_" + sCase + ".asc"), std::ios::binary);
    reader.ReadNails(nails, "Nails.asc");
    std::ifstream parts(Data("Parts_" + sCase + ".asc"), std::ios::binary);
    reader.ReadPartAngles(parts, "Parts.asc");
    std::ifstream pins(Data("Pins_" + sCase + ".asc"), std::ios::binary);
    EXPECT_TRUE(reader.ReadPins(pins, "Pins.asc"));
    nets->RebuildNames();
  }
  static fs::path Data(const std::string& sName) { return fs::path(TESTFORGE_BASIC_LISTS_DIR) / sName; }
  std::vector<LISTED_NAIL> Nails() {
    std::vector<LISTED_NAIL> read;
    for (ITestLayer* pLayer : {top.Get(), bottom.Get()}) {
      for (int i = 0; i < pLayer->GetTestPadCount(); ++i) {
        ITestPad* pPad = pLayer->GetTestPad(i);
        POINT at{};
        pPad->GetCenter(&at);
        read.push_back({pPad->GetNo(), pLayer == top.Get(), std::string(nets->GetName(pPad->GetNet())), at.x, at.y});
      }
    }
    return read;
  }

  CQvRef<ITestLayer> top;
  CQvRef<ITestLayer> bottom;
  CQvRef<INetName> nets;
};

TEST(BasicListsReadBack, NailsPartsAndPinsComeBack) {
  for (const bool bPanel : {false, true}) {
    for (const bool bMetric : {false, true}) {
      const std::string sCase = std::string(bMetric ? "mm" : "inch") + (bPanel ? "_panel" : "_board");
      // Half of the last written decimal, and one unit for the reader's rounding.
      const double fTolerance = bMetric ? 0.0005 * UNITS_PER_MM + 1 : 0.00005 * UNITS_PER_INCH + 1;
      ListsReadBack back;
      back.Read(sCase, bMetric ? CTestListReader::SCALE_MM : CTestListReader::SCALE_INCH);

      const std::vector<LISTED_NAIL> want = JobNails(bPanel);
      const std::vector<LISTED_NAIL> read = back.Nails();
      ASSERT_EQ(read.size(), want.size()) << sCase;
      for (const LISTED_NAIL& n : want) {
        const bool bFound = std::any_of(read.begin(), read.end(), [&](const LISTED_NAIL& r) {
          return r.nNo == n.nNo && r.bTop == n.bTop && r.sNet == n.sNet && std::fabs(r.x - n.x) <= fTolerance &&
                 std::fabs(r.y - n.y) <= fTolerance;
        });
        EXPECT_TRUE(bFound) << sCase << ": nail " << n.nNo << " " << n.sNet;
      }

      // R1 and TP1 on top, J1 on the bottom; in the mirrored unit the other way round.
      ASSERT_EQ(back.top->GetTestPartCount(), bPanel ? 5 : 2) << sCase;
      ASSERT_EQ(back.bottom->GetTestPartCount(), bPanel ? 4 : 1) << sCase;
      ITestPart* pR1 = back.top->GetTestPart(0);
      CString sName;
      pR1->GetName(&sName);
      EXPECT_STREQ(sName, "R1") << sCase;
      EXPECT_EQ(pR1->GetAngle(), 90) << sCase;
      ASSERT_EQ(pR1->GetFootCount(), 2) << sCase;
      POINT at{};
      pR1->GetFoot(1)->GetCenter(&at);
      EXPECT_NEAR(at.x, 20000, fTolerance) << sCase;
      EXPECT_STREQ(back.nets->GetName(pR1->GetFoot(1)->GetNet()), "VCC") << sCase;
      ITestPart* pJ1 = back.bottom->GetTestPart(0);
      pJ1->GetName(&sName);
      EXPECT_STREQ(sName, "J1") << sCase;
      ASSERT_EQ(pJ1->GetFootCount(), 2) << sCase;
      pJ1->GetFoot(0)->GetName(&sName);
      EXPECT_STREQ(sName, "A") << sCase;
    }
  }
}

}  // namespace

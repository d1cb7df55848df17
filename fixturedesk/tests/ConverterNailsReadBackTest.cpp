// The nails lists of the fixture to nails converter read back by the test-file import: in inch
// and in millimetres, every nail of nails.asc and of both transfer lists comes back with its
// number, side, type, net and position to the written decimals.
#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPad.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <wirebridge/Function_ConvertHPFixtureToNails.h>
#include <wirebridge/HPBoardReader.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "testimport/TestListReader.h"

namespace {

namespace fs = std::filesystem;

// Upper-case nets without blanks: the import splits its columns at blanks and upper-cases nets.
constexpr char kBoard[] =
    "BOARD READBACK\n"
    "PLACEMENT 12345, -6789 30;\n"
    "NODE GND\n PROBES\n  P4 1000, 2000 75MIL TOP\n  P2 -3333, 17 100MIL\n WIRES\n  T5 TO P4\n"
    " TRANSFERS\n  T5 500, 500 TOP\n"
    "NODE VCC_3V3\n PROBES\n  P9 123456, 654321 39MIL\n TRANSFERS\n  T6 -250, 9999\n";

class CQuietOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override {}
  void OutputNet(const char*, int) override {}
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override {}
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
};

class CHost : public CRecordingHost {
public:
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  CQuietOutput m_output;
};

struct NAIL {
  int nNo;
  bool bTop;
  int nType;
  std::string sNet;
  double fX;  ///< board units
  double fY;
};

std::vector<NAIL> Expected(const CPtrArray& nails, const CArray<int, int>* pMap) {
  std::vector<NAIL> expected;
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    const auto* p = static_cast<const NAIL_INFO*>(nails.GetAt(i));
    const int nNo = pMap != nullptr ? pMap->GetAt(p->nNail) - 1 : p->nNail;
    expected.push_back(
        {nNo, p->bTop != FALSE, p->nType, std::string(p->sNet), p->fX * UNITS_PER_MM, p->fY * UNITS_PER_MM});
  }
  return expected;
}

std::vector<NAIL> ReadBack(const fs::path& path, double fScale) {
  CQvRef<ITestLayer> top(GetICreateGraphicObj()->CreateTestLayer());
  CQvRef<ITestLayer> bottom(GetICreateGraphicObj()->CreateTestLayer());
  CQvRef<INetName> nets(GetICreateGraphicObj()->CreateNetName());
  CTestListReader reader(top.Get(), bottom.Get(), nets.Get(), fScale, nullptr);
  std::ifstream in(path, std::ios::binary);
  reader.ReadNails(in, path.filename().string().c_str());
  nets->RebuildNames();
  std::vector<NAIL> read;
  for (ITestLayer* pLayer : {top.Get(), bottom.Get()}) {
    for (int i = 0; i < pLayer->GetTestPadCount(); ++i) {
      ITestPad* pPad = pLayer->GetTestPad(i);
      POINT at{};
      pPad->GetCenter(&at);
      read.push_back({pPad->GetNo(), pLayer == top.Get(), pPad->GetPadType(),
                      std::string(nets->GetName(pPad->GetNet())), static_cast<double>(at.x),
                      static_cast<double>(at.y)});
    }
  }
  return read;
}

void ExpectSame(const std::vector<NAIL>& expected, const std::vector<NAIL>& read, double fTolerance,
                const std::string& sWhat) {
  ASSERT_EQ(read.size(), expected.size()) << sWhat;
  for (const NAIL& want : expected) {
    bool bFound = false;
    for (const NAIL& got : read) {
      bFound =
          bFound || (got.nNo == want.nNo && got.bTop == want.bTop && got.nType == want.nType && got.sNet == want.sNet &&
                     std::fabs(got.fX - want.fX) <= fTolerance && std::fabs(got.fY - want.fY) <= fTolerance);
    }
    std::string sRead;
    for (const NAIL& got : read)
      sRead += " [" + std::to_string(got.nNo) + (got.bTop ? " T " : " B ") + std::to_string(got.nType) + " " +
               got.sNet + " " + std::to_string(got.fX) + "," + std::to_string(got.fY) + "]";
    EXPECT_TRUE(bFound) << sWhat << ": nail " << want.nNo << " type " << want.nType << " net " << want.sNet << " at "
                        << want.fX << "," << want.fY << "; read:" << sRead;
  }
}

}  // namespace

TEST(ConverterNailsReadBackTest, NailsListsComeBackThroughTheTestFileImport) {
  const fs::path folder = fs::temp_directory_path() / ("vexa-nails-readback-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::ofstream(folder / "board") << kBoard;
  CPtrArray probes;
  CPtrArray transfers;
  CArray<int, int> map;
  CHPBoardReader reader;
  ASSERT_TRUE(reader.ReadBoard((folder / "board").string().c_str(), &probes, nullptr, nullptr, &map, nullptr,
                               &transfers, nullptr, nullptr, FALSE));
  for (const UINT nUnit : {0u, 1u}) {
    CHost host;
    CFunction_ConvertHPFixtureToNails module;
    module.m_nNailUnit = nUnit;
    ASSERT_TRUE(module.ConvertHPFixture(&host, (folder / "board").string().c_str(), folder.string().c_str()));
    // Half of the last written decimal, and one unit for the reader's rounding.
    const double fTolerance = nUnit != 0 ? 0.0005 * UNITS_PER_MM + 1 : 0.000005 * UNITS_PER_INCH + 1;
    const double fScale = nUnit != 0 ? CTestListReader::SCALE_MM : CTestListReader::SCALE_INCH;
    const std::string sUnit = nUnit != 0 ? " mm" : " inch";
    ExpectSame(Expected(probes, nullptr), ReadBack(folder / "nails.asc", fScale), fTolerance, "nails" + sUnit);
    ExpectSame(Expected(transfers, nullptr), ReadBack(folder / "TRANSFERS_T_nails.asc", fScale), fTolerance,
               "transfers" + sUnit);
  }
  // Transfer 5 is wired to probe 4; transfer 6 to none, and its name "T6" reads back as no number.
  ASSERT_EQ(map.GetSize(), 6);
  map.SetSize(7);
  map.SetAt(6, 1);
  ExpectSame(Expected(transfers, &map), ReadBack(folder / "TRANSFERS_P_nails.asc", CTestListReader::SCALE_MM),
             0.0005 * UNITS_PER_MM + 1, "transfers by probe");
  FreeNails(probes);
  FreeNails(transfers);
  fs::remove_all(folder);
}

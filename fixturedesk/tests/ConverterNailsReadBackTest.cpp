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
#include <wirebridge/Function_ConvertGRFixtureToNails.h>
#include <wirebridge/Function_ConvertHPFixtureToNails.h>
#include <wirebridge/Function_ConvertHPWireToGround.h>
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

// Swallows whatever a converter reports, since these tests judge the written files alone.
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

// The form in which expected and read nails are compared. Positions are doubles, so a converted
// value keeps its fraction until the tolerance is applied.
struct NAIL {
  int nNo;
  bool bTop;
  int nType;
  std::string sNet;
  double fX;  ///< board units
  double fY;
};

// Turns the board reader's nails into the form ReadBack() returns, with millimetres scaled to
// board units. With a map, each nail takes the number of the probe it is wired to instead of its
// own.
std::vector<NAIL> ExpectedNails(const CPtrArray& nails, const CArray<int, int>* pMap) {
  std::vector<NAIL> expected;
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    const auto* p = static_cast<const NAIL_INFO*>(nails.GetAt(i));
    // The map is indexed by nail number and holds the probe number plus one. Transfer 5, wired to
    // probe 4, has 5 there and gives 4; an entry of 1 gives 0, the number of a nail that reads
    // back without one. The map must reach as far as the highest nail number in the list.
    const int nNo = pMap != nullptr ? pMap->GetAt(p->nNail) - 1 : p->nNail;
    expected.push_back(
        {nNo, p->bTop != FALSE, p->nType, std::string(p->sNet), p->fX * UNITS_PER_MM, p->fY * UNITS_PER_MM});
  }
  return expected;
}

// Reads one nails list into layers and a net table of its own, so nothing from an earlier list can
// be matched by mistake. fScale must fit the unit the file was written in, or every position comes
// out wrong.
std::vector<NAIL> ReadBack(const fs::path& path, double fScale) {
  CQvRef<ITestLayer> top(GetICreateGraphicObj()->CreateTestLayer());
  CQvRef<ITestLayer> bottom(GetICreateGraphicObj()->CreateTestLayer());
  CQvRef<INetName> nets(GetICreateGraphicObj()->CreateNetName());
  CTestListReader reader(top.Get(), bottom.Get(), nets.Get(), fScale, nullptr);
  std::ifstream in(path, std::ios::binary);
  reader.ReadNails(in, path.filename().string().c_str());
  // The names are rebuilt after the last nail is read and before GetName is asked for them below.
  nets->RebuildNames();
  std::vector<NAIL> read;
  // A nail's side is not stored with the pad here but follows from the layer it was read into. Top
  // nails come first, then bottom ones; ExpectSame() does not depend on that order.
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

// Compares the lists without regard to order. The size check catches surplus nails, and the loop
// then looks for each expected nail among those read.
void ExpectSame(const std::vector<NAIL>& expected, const std::vector<NAIL>& read, double fTolerance,
                const std::string& sWhat) {
  ASSERT_EQ(read.size(), expected.size()) << sWhat;
  for (const NAIL& want : expected) {
    bool bFound = false;
    for (const NAIL& got : read) {
      // Number, side, type and net must be equal, while each coordinate may differ by up to and
      // including the tolerance.
      bFound =
          bFound || (got.nNo == want.nNo && got.bTop == want.bTop && got.nType == want.nType && got.sNet == want.sNet &&
                     std::fabs(got.fX - want.fX) <= fTolerance && std::fabs(got.fY - want.fY) <= fTolerance);
    }
    // Everything that was read goes into the failure text, so a nail that is off by one field can
    // be recognised there.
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
  // Files left under the same process id are cleared first, so that no list from an earlier run
  // can be read as a result.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The stream is a temporary and closes at the end of this statement, so the board is completely
  // on disk before it is read.
  std::ofstream(folder / "board") << kBoard;
  CPtrArray probes;
  CPtrArray transfers;
  CArray<int, int> map;
  CHPBoardReader reader;
  // The expected nails are taken from the parsed board text, so the comparisons below concern the
  // writing and the reading back of the lists, not the parsing of the board.
  ASSERT_TRUE(reader.ReadBoard((folder / "board").string().c_str(), &probes, nullptr, nullptr, &map, nullptr,
                               &transfers, nullptr, nullptr, FALSE));
  // Unit 0 writes inches and unit 1 millimetres. Both passes use the same folder, so each list
  // must be checked before the next pass replaces it.
  for (const UINT nUnit : {0u, 1u}) {
    CHost host;
    CFunction_ConvertHPFixtureToNails module;
    module.m_nNailUnit = nUnit;
    ASSERT_TRUE(module.ConvertHPFixture(&host, (folder / "board").string().c_str(), folder.string().c_str()));
    // Half of the last written decimal, and one unit for the reader's rounding.
    const double fTolerance = nUnit != 0 ? 0.0005 * UNITS_PER_MM + 1 : 0.000005 * UNITS_PER_INCH + 1;
    // The scale follows the unit of the lists just written.
    const double fScale = nUnit != 0 ? CTestListReader::SCALE_MM : CTestListReader::SCALE_INCH;
    const std::string sUnit = nUnit != 0 ? " mm" : " inch";
    ExpectSame(ExpectedNails(probes, nullptr), ReadBack(folder / "nails.asc", fScale), fTolerance, "nails" + sUnit);
    ExpectSame(ExpectedNails(transfers, nullptr), ReadBack(folder / "TRANSFERS_T_nails.asc", fScale), fTolerance,
               "transfers" + sUnit);
  }
  // Transfer 5 is wired to probe 4; transfer 6 to none, and its name "T6" reads back as no number.
  ASSERT_EQ(map.GetSize(), 6);
  // Six entries cover the numbers 0 to 5, so transfer 6 needs a seventh. Its value of 1 becomes 0
  // in ExpectedNails(), which is what an unwired transfer reads back as.
  map.SetSize(7);
  map.SetAt(6, 1);
  // The millimetre pass ran last, so the list on disk is in millimetres.
  ExpectSame(ExpectedNails(transfers, &map), ReadBack(folder / "TRANSFERS_P_nails.asc", CTestListReader::SCALE_MM),
             0.0005 * UNITS_PER_MM + 1, "transfers by probe");
  // The nails are freed after the last comparison, since ExpectedNails() reads them through the
  // pointers in these arrays.
  FreeNails(probes);
  FreeNails(transfers);
  fs::remove_all(folder);
}

namespace {

// The numbered nails of the GenRad fixture run: the transfer lists, and the nails lists with
// every output group off. Positions in mils.
struct GR_NAIL {
  // The path is relative to the output folder and selects the rows for one list; the prefix "off/"
  // marks the run with the output groups off.
  const char* pszFile;
  int nNo;
  bool bTop;
  int nType;
  const char* pszNet;
  double fX;
  double fY;
};

// Each list must be given in full, because ExpectSame() also compares the counts. Numbers 2, 21
// and 33 occur on both sides, so a number alone does not identify a nail.
const GR_NAIL kGRNails[] = {
    {"nailst_topaccess.asc", 2, true, 3, "VCC", 400, 400},
    {"nailst_topaccess.asc", 21, true, 3, "TOPACCESS12", 700, 700},
    {"nailst_topaccess.asc", 33, true, 3, "TOPACCESS2.1", 500, -20},
    {"nailst_topaccess.asc", 40, true, 2, "U1.1", 800, 800},
    {"nailsb_topaccess.asc", 2, false, 3, "VCC", 400, 400},
    {"nailsb_topaccess.asc", 21, false, 3, "TOPACCESS1.2", 0, 0},
    {"nailsb_topaccess.asc", 33, false, 1, "TOPACCESS2.1", 1500, 1500},
    {"off/nailst.asc", 1, true, 2, "GND", 100, 200},
    {"off/nailst.asc", 2, true, 2, "VCC", 300, 300},
    {"off/nailst.asc", 3, true, 2, "NET3", 300, 300},
    {"off/nailst.asc", 4, true, 2, "NET4", 800, 800},
    {"off/nailsb.asc", 10, false, 1, "NETB", 200, 200},
    {"off/nailsb.asc", 11, false, 3, "NETC", 999, 999},
    {"off/nailsb.asc", 12345, false, 3, "NETD", 950, 950},
};

// The GenRad run writes its drill files through the data model's factory.
class CDrillHost : public CHost {
public:
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
};

}  // namespace

TEST(ConverterNailsReadBackTest, GenradNailsListsComeBackThroughTheTestFileImport) {
  const fs::path data = fs::path(WIREBRIDGE_TEST_DATA) / "genrad";
  const fs::path folder = fs::temp_directory_path() / ("vexa-grnails-readback-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder / "off");
  for (const UINT nUnit : {0u, 1u}) {
    // The two runs write to different folders, so the lists with the groups off do not replace
    // those with the groups on.
    for (const bool bOff : {false, true}) {
      CDrillHost host;
      CFunction_ConvertGRFixtureToNails module;
      module.m_nNailUnit = nUnit;
      module.m_bConvertNailByNar = FALSE;
      // The six output groups are switched together: all on for the first run, all off for the
      // second.
      for (BOOL* p : {&module.m_bNoPin, &module.m_bTransferPin, &module.m_bPowerInjection, &module.m_bSparePin,
                      &module.m_bTestjetHole, &module.m_bToolingPin})
        *p = bOff ? FALSE : TRUE;
      ASSERT_TRUE(module.ConvertFixture(&host, (data / "BOARD7.TOP").string().c_str(),
                                        (data / "BOARD7.BOT").string().c_str(),
                                        (bOff ? folder / "off" : folder).string().c_str()));
    }
    // With 100 board units to the mil, 0.000005 inch is 0.5 unit, which makes the inch tolerance
    // 1.5 units. In millimetres 0.0005 is about 1.97 units, which makes it about 2.97.
    const double fTolerance = nUnit != 0 ? 0.0005 * UNITS_PER_MM + 1 : 0.000005 * UNITS_PER_INCH + 1;
    const double fScale = nUnit != 0 ? CTestListReader::SCALE_MM : CTestListReader::SCALE_INCH;
    for (const char* pszFile : {"nailst_topaccess.asc", "nailsb_topaccess.asc", "off/nailst.asc", "off/nailsb.asc"}) {
      std::vector<NAIL> expected;
      for (const GR_NAIL& n : kGRNails) {
        // Wrapping one side in a string compares the text; two char pointers would compare
        // addresses.
        if (std::string(n.pszFile) == pszFile)
          expected.push_back({n.nNo, n.bTop, n.nType, n.pszNet, n.fX * 100.0, n.fY * 100.0});
      }
      ExpectSame(expected, ReadBack(folder / pszFile, fScale), fTolerance,
                 std::string(pszFile) + (nUnit != 0 ? " mm" : " inch"));
    }
  }
  fs::remove_all(folder);
}

// The ground wires' nails list: each black wire's nail comes back with its side, type, net and
// position, in inch and in millimetres.
TEST(ConverterNailsReadBackTest, GroundWireNailsComeBackThroughTheTestFileImport) {
  const fs::path report = fs::path(WIREBRIDGE_TEST_DATA) / "hp_wires" / "ground_wires.txt";
  const fs::path folder = fs::temp_directory_path() / ("vexa-ground-readback-" + std::to_string(getpid()));
  fs::remove_all(folder);
  fs::create_directories(folder);
  for (const BOOL bMetric : {FALSE, TRUE}) {
    CHost host;
    CFunction_ConvertHPWireToGround module;
    module.m_bMetric = bMetric;
    ASSERT_TRUE(module.ConvertWiresToGround(&host, report.string().c_str(), folder.string().c_str()));
    // For NET1, 123450 units are 31.3563 mm. Written as 31.356 the position is about 1.2 units
    // off, inside the millimetre tolerance of about 2.97 but close to the inch tolerance of 1.5.
    const double fTolerance = bMetric ? 0.0005 * UNITS_PER_MM + 1 : 0.000005 * UNITS_PER_INCH + 1;
    const double fScale = bMetric ? CTestListReader::SCALE_MM : CTestListReader::SCALE_INCH;
    // The positions expected below are already in board units, so one list of them serves both
    // passes.
    const std::vector<NAIL> read = ReadBack(folder / "wires_black_nails.asc", fScale);
    // The nails are named after their wires, and a name reads back as no number.
    const std::vector<NAIL> expected = {
        {0, false, 1, "NET1", 123450, -1000}, {0, true, 1, "NET2", 1000000, -25400}, {0, true, 1, "NET3", 0, 120}};
    ExpectSame(expected, read, fTolerance, bMetric ? "ground mm" : "ground inch");
  }
  fs::remove_all(folder);
}

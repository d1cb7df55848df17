// The ICT IPC-D-356 netlist of the GenCAD board pic_programmer read back by the IPC-D-356 import
// beside the netlist KiCad wrote for the same board, read by the same import: component pins,
// their nets, positions and access sides compared record by record. The two differ only where
// the files name the same thing differently: pins without a name are "none" in the GenCAD file,
// nets of a single pin are numbered in file order, and KiCad keeps the last fourteen characters
// of a long net name; positions differ by the one translation of the two origins. KiCad writes
// the mounting holes without a pin, so its import keeps them as test pads rather than feet.
#include <boardkeep/INetName.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testforge/OutputIctIPC356D.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <iomanip>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "PcbRndIpc356.h"
#include "testimport/Function_IctInputIPC356.h"

using importtest::CImportHost;
namespace fs = std::filesystem;

namespace {

struct PIN_RECORD {
  std::string sNet;
  POINT at;
  bool bBottom;
};

// "PART-pin" -> net, position and side of every foot of the test layers an import made.
std::map<std::string, PIN_RECORD> Feet(CImportHost& host) {
  std::map<std::string, PIN_RECORD> feet;
  for (const char* pszLayer : {"Top_Test", "Bot_Test"}) {
    auto* pLayer = dynamic_cast<ITestLayer*>(host.LayerNamed(pszLayer));
    if (pLayer == nullptr) continue;
    INetName* pNames = pLayer->GetLinkedObject();
    for (int i = 0; i < pLayer->GetTestPartCount(); ++i) {
      ITestPart* pPart = pLayer->GetTestPart(i);
      CString sPart;
      pPart->GetName(&sPart);
      for (int j = 0; j < pPart->GetFootCount(); ++j) {
        ITestFoot* pFoot = pPart->GetFoot(j);
        CString sPin;
        pFoot->GetName(&sPin);
        POINT at = {0, 0};
        pFoot->GetCenter(&at);
        const std::string sNet = pNames != nullptr ? pNames->GetName(pFoot->GetNet()).GetString() : "";
        // The GenCAD export names the pins that have no name "none".
        if (sPin == "none") sPin.Empty();
        feet[std::string(sPart.GetString()) + "-" + sPin.GetString()] = {sNet, at, pszLayer[0] == 'B'};
      }
    }
  }
  return feet;
}

// A net of one pin: the import names it "NC_<n>", numbered in the order the file gives them.
bool Unconnected(const std::string& sNet) {
  return sNet.rfind("NC_", 0) == 0;
}

std::map<std::string, PIN_RECORD> ReadNetlist(const fs::path& file) {
  CImportHost host;
  CFunction_IctInputIPC356 import;
  CString sPath = file.c_str();
  EXPECT_TRUE(import.DoInput(&host, sPath)) << file;
  return Feet(host);
}

const fs::path kSource = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad" / "gencad" / "pic_programmer.cad";

using NETS = std::map<std::string, std::set<std::string>>;

// The blank-separated words of a GenCAD line, without the double quotes round a name.
std::vector<std::string> GenCadWords(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string word; in >> std::quoted(word);) words.push_back(word);
  return words;
}

// The GenCAD file's signals, "SIGNAL name" and its "NODE part pin" lines, the names upper-cased as
// the netlist writes them.
NETS GenCadSignals(const fs::path& file) {
  NETS signals;
  bool bInside = false;
  std::string sSignal;
  for (const std::string& line : pcbrnd::ReadLines(file)) {
    if (line == "$SIGNALS" || line == "$ENDSIGNALS") bInside = line == "$SIGNALS";
    const std::vector<std::string> words = GenCadWords(line);
    if (!bInside || words.size() < 2) continue;
    if (words[0] == "SIGNAL") {
      sSignal = words[1];
      std::transform(sSignal.begin(), sSignal.end(), sSignal.begin(), ::toupper);
      signals[sSignal];
    } else if (words[0] == "NODE" && words.size() == 3) {
      signals[sSignal].insert(words[1] + "-" + words[2]);
    }
  }
  return signals;
}

// The peer's nets under their full names ("P  NNAME1 name" lines give them for the aliases),
// without the vias and without the nets of one pin that no signal names ("NC_<n>").
NETS PeerSignals(const NETS& nets, const std::vector<std::string>& netlist) {
  std::map<std::string, std::string> full;
  for (const std::string& line : netlist)
    if (line.rfind("P  NNAME", 0) == 0) full[pcbrnd::Trimmed(line, 3, 14)] = pcbrnd::Trimmed(line, 14, line.size());
  NETS signals;
  for (const auto& [sNet, connections] : nets) {
    if (Unconnected(sNet)) continue;
    const auto named = full.find(sNet);
    std::set<std::string>& pins = signals[named != full.end() ? named->second : sNet];
    for (const std::string& sPin : connections)
      if (sPin.rfind("VIA-", 0) != 0) pins.insert(sPin);
  }
  return signals;
}

// A folder of the test's own with the netlist written for the GenCAD board as "pic.ipc".
class IctIpc356Corpus : public ::testing::Test {
protected:
  void SetUp() override {
    if (!fs::exists(kSource)) GTEST_SKIP() << "no corpus file " << kSource;
    m_dir = fs::temp_directory_path() / ("ict-ipc356-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    CImportHost host;
    ASSERT_TRUE(host.ImportDesign("InputGenCAD", kSource.string()));
    CQvRef<CFunction_OutputIctIPC356D> output(new CFunction_OutputIctIPC356D());
    CString sOurs = Ours().c_str();
    ASSERT_TRUE(output->DoOutput(sOurs, &host));
  }
  void TearDown() override {
    if (!m_dir.empty()) fs::remove_all(m_dir);
  }
  fs::path Ours() const { return m_dir / "pic.ipc"; }

  fs::path m_dir;
};

}  // namespace

TEST_F(IctIpc356Corpus, GenCadBoardBesideKiCadsNetlist) {
  const fs::path kicad = fs::path(FIXTUREDESK_CORPUS_DIR) / "ipc356" / "kicad-generated" / "pic_programmer.d356";
  if (!fs::exists(kicad)) GTEST_SKIP() << "no corpus file " << kicad;
  const auto ours = ReadNetlist(Ours());
  const auto theirs = ReadNetlist(kicad);

  int nCommon = 0;
  int nNetDiffers = 0;
  int nSideDiffers = 0;
  bool bOffset = false;
  POINT offset = {0, 0};
  int nMoved = 0;
  std::string sOnlyOurs;
  for (const auto& [sKey, pin] : ours) {
    const auto found = theirs.find(sKey);
    if (found == theirs.end()) {
      sOnlyOurs += sKey + " ";
      continue;
    }
    ++nCommon;
    const std::string& sTheirNet = found->second.sNet;
    // KiCad keeps the last fourteen characters of a long net name.
    const bool bSameNet = pin.sNet == sTheirNet ||
                          (pin.sNet.size() > sTheirNet.size() &&
                           pin.sNet.compare(pin.sNet.size() - sTheirNet.size(), sTheirNet.size(), sTheirNet) == 0);
    if (!bSameNet && !(Unconnected(pin.sNet) && Unconnected(sTheirNet))) ++nNetDiffers;
    if (pin.bBottom != found->second.bBottom) ++nSideDiffers;
    if (!bOffset) {
      offset = {found->second.at.x - pin.at.x, found->second.at.y - pin.at.y};
      bOffset = true;
    }
    if (std::labs(found->second.at.x - pin.at.x - offset.x) > 100 ||
        std::labs(found->second.at.y - pin.at.y - offset.y) > 100)
      ++nMoved;
  }
  std::string sOnlyTheirs;
  for (const auto& [sKey, pin] : theirs)
    if (ours.count(sKey) == 0) sOnlyTheirs += sKey + " ";
  RecordProperty("common_pins", nCommon);
  RecordProperty("only_ours", sOnlyOurs);
  RecordProperty("only_kicad", sOnlyTheirs);
  EXPECT_EQ(static_cast<size_t>(nCommon), theirs.size())
      << "only ours: " << sOnlyOurs << "only KiCad's: " << sOnlyTheirs;
  // KiCad writes the six mounting holes as records without a pin, which its netlist's import
  // keeps as test pads; ours name them as the GenCAD file does.
  EXPECT_EQ(sOnlyOurs, "P101- P102- P103- P104- P105- P106- ");
  EXPECT_EQ(nNetDiffers, 0);
  EXPECT_EQ(nSideDiffers, 0);
  EXPECT_EQ(nMoved, 0);
}

// pcb-rnd reads the same netlist exactly as written: every part pin and via is a terminal at its
// place, with its hole and on its sides, and every pin is on the net its record gives, a net of
// a long name under its alias. The peer holds a place beyond about 8.45 inches from the origin at
// that limit, and the board reaches beyond it, so such places are compared at the limit.
TEST_F(IctIpc356Corpus, PcbRndReadsTheGenCadBoardsNetlist) {
  if (!pcbrnd::Installed()) GTEST_SKIP() << "pcb-rnd is not installed";
  const pcbrnd::READING reading = pcbrnd::Read(Ours(), m_dir / "pcb-rnd");
  ASSERT_TRUE(reading.bRan) << reading.sLog;
  EXPECT_EQ(reading.sLog.find("Ignoring"), std::string::npos) << reading.sLog;
  const pcbrnd::BOARD expected = pcbrnd::Expected(pcbrnd::ReadLines(Ours()));
  RecordProperty("terminals", static_cast<int>(expected.terminals.size()));
  RecordProperty("terminals_read", static_cast<int>(reading.board.terminals.size()));
  RecordProperty("nets", static_cast<int>(expected.nets.size()));
  RecordProperty("nets_read", static_cast<int>(reading.board.nets.size()));
  EXPECT_GT(expected.terminals.size(), 200u);
  EXPECT_EQ(reading.board.terminals, expected.terminals);
  // 111 signals of the GenCAD file and one net of its own for each of the 11 pins it leaves out
  // of every signal (the six mounting holes among them).
  EXPECT_EQ(expected.nets.size(), 122u);
  EXPECT_EQ(reading.board.nets.size(), expected.nets.size());
  const auto pins = [](const std::map<std::string, std::set<std::string>>& nets) {
    size_t nPins = 0;
    for (const auto& net : nets) nPins += net.second.size();
    return nPins;
  };
  EXPECT_EQ(pins(reading.board.nets), pins(expected.nets));
  for (const auto& [sNet, connections] : expected.nets) {
    const auto found = reading.board.nets.find(sNet);
    ASSERT_NE(found, reading.board.nets.end()) << sNet;
    EXPECT_EQ(found->second, connections) << sNet;
  }
  // And what the peer holds is what the GenCAD file says, signal by signal.
  const NETS signals = GenCadSignals(kSource);
  EXPECT_EQ(signals.size(), 111u);
  EXPECT_EQ(PeerSignals(reading.board.nets, pcbrnd::ReadLines(Ours())), signals);
}

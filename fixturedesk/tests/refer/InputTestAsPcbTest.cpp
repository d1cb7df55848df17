// The board built from test files: nail pads with their kinds, probes and map, components on the
// pads of their pins, through holes, the closing lines, a stop, a list that cannot be read, the
// second dialog and the stored settings.
#include <DialogScript.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>

#include "../ImportHost.h"
#include "res/FixturedeskResource.h"
#include "testimport/Function_InputTestAsPcb.h"

namespace {

namespace fs = std::filesystem;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

// Writes nail, part and pin lists as text files, runs the import command on them with a scripted
// second dialog, and reads the resulting board back through its layers, pads, parts, probes, map
// and output lines. Run does the writing, sets the command's switches and paths and queues the
// dialog's answer; tests that need a bad file or other answers set these themselves. The lists
// give inches and the board counts 100000 units to the inch, so 0.1 in a row is looked up as
// 10000. The prompt script is shared by the tests of the process, so the fixture resets it after
// each one.
const char kNailsHead[] = "Test Fixture Nails\nNail X Y Type Grid T/B Net Net-Name Virtual Pin/Via\n";
const char kPinsHead[] = "Part Pins\nPin Name X Y Layer Net Nails\n";

/// One run of the command on lists written to a folder of its own, its second dialog confirmed.
class AsPcbTest : public ::testing::Test {
protected:
  // The process id keeps test binaries running side by side out of each other's folder. Tests
  // within one process use the same name in turn, which works because the destructor removes the
  // folder.
  AsPcbTest() : m_dir(fs::temp_directory_path() / ("aspcb-" + std::to_string(::getpid()))) {
    fs::create_directories(m_dir);
    IReg::RegDeleteKeyTree("Vexa-ICT\\Fixturedesk");
  }
  ~AsPcbTest() override {
    Prompts().Reset();
    fs::remove_all(m_dir);
  }

  // An empty sNails or sPins switches that list off; sParts has no switch of its own and goes with
  // the pins. All three files are written in any case. The dialog's answer has to be queued first,
  // because the dialog opens inside RunImport, whose result is passed on.
  BOOL Run(const std::string& sNails, const std::string& sParts, const std::string& sPins) {
    m_command.m_bReadNails = !sNails.empty();
    m_command.m_bReadParts = !sPins.empty();
    m_command.m_sNailsPath = Write("nails.asc", sNails);
    m_command.m_sPartsPath = Write("parts.asc", sParts);
    m_command.m_sPinsPath = Write("pins.asc", sPins);
    Prompts().ExpectDialog(IDD_INPUT_AS_PCB, IDOK);
    return m_command.RunImport(&m_host);
  }
  CString Write(const char* pszName, const std::string& sText) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the command opens it.
    std::ofstream((m_dir / pszName).c_str(), std::ios::binary) << sText;
    return (m_dir / pszName).c_str();
  }
  // The index is the layer's place in the list: 0 is the top and 1 the bottom. The cast gives null
  // for a layer of another kind, and the callers use the result unchecked.
  IIctPhysicLayer* Side(int n) const { return dynamic_cast<IIctPhysicLayer*>(m_host.Layers()->GetLayer(n)); }
  /// The pads of a side by their centre's x.
  std::map<LONG, IPad*> Pads(int nSide) const {
    // The x alone is the key, so of two pads with the same x the later one replaces the earlier.
    // Lists used with this helper therefore give different points on a side different x values,
    // and the map's size is then the number of pads.
    std::map<LONG, IPad*> pads;
    // Only the last logic layer of the side is searched.
    ILogicLayer* pLogic = Side(nSide)->GetLogicLayer(Side(nSide)->GetLogicLayerCount() - 1);
    for (int i = 0; i < pLogic->GetPadCount(); ++i) {
      POINT at{};
      pads[pLogic->GetPad(i)->GetCenter(&at)->x] = pLogic->GetPad(i);
    }
    return pads;
  }
  const std::vector<std::string>& Lines() const { return m_host.output.lines; }
  // The whole line has to match; part of a line is not enough.
  bool HasLine(const std::string& sLine) const {
    return std::find(Lines().begin(), Lines().end(), sLine) != Lines().end();
  }

  fs::path m_dir;
  importtest::CImportHost m_host;
  CFunction_InputTestAsPcb m_command;
};

TEST_F(AsPcbTest, NailsBecomeTestPointPadsWithKindsProbesAndAMap) {
  // Each group of rows serves one rule: GND and gnd differ only in case, $3 to $7 leaves a gap in
  // the numbers, and the bottom pairs share a net but are listed with the later-sorting nail first
  // in two cases out of four or mixed with a name that is no plain number.
  ASSERT_TRUE(Run(std::string(kNailsHead) + "$1 0.1 0.1 1 - T 1 GND\n$2 0.2 0.1 1 - T 1 gnd\n$3 0.3 0.1 2 - (T) 2 VCC\n"
                                            "$7 0.7 0.1 1 - T 3 A\n$8 0.8 0.1 1 - T 4 B\n"
                                            "5 0.1 0.2 1 - B 5 C\n3 0.2 0.2 1 - B 5 C\n"
                                            "N12 0.3 0.2 1 - B 6 D\n4 0.4 0.2 1 - B 6 D\n"
                                            "40000 0.5 0.2 1 - B 7 E\n6 0.6 0.2 1 - B 7 E\n",
                  "", ""));
  ASSERT_EQ(m_host.Layers()->GetLayerCount(), 2);
  CString sName;
  EXPECT_EQ(*Side(0)->GetName(&sName), "Top");
  EXPECT_EQ(*Side(1)->GetName(&sName), "Bot");
  const auto top = Pads(0);
  const auto bottom = Pads(1);
  ASSERT_EQ(top.size(), 5u);
  ASSERT_EQ(bottom.size(), 6u);
  struct Row {
    const std::map<LONG, IPad*>& pads;
    LONG x;
    int nKind;
  } rows[] = {
      {top, 10000, 0},    {top, 20000, 2},     // GND and gnd are one net
      {top, 30000, 0},    {bottom, 10000, 2},  // nails 5 and 3: 3 comes first
      {bottom, 20000, 0}, {bottom, 30000, 0},  // N12 stands for 4 and comes first of the two
      {bottom, 40000, 2}, {bottom, 50000, 2},  // 40000 sorts after 6, not before it
      {bottom, 60000, 0},
  };
  // The expected kind is 0 for the nail that sorts first in its net and 2 for the other one. The
  // lookup with at() throws when a pad is missing, so a lost pad fails the test instead of
  // yielding a null pointer.
  for (const Row& row : rows) {
    IPad* pPad = row.pads.at(row.x);
    EXPECT_TRUE(pPad->GetTestPoint(nullptr)) << row.x;
    EXPECT_EQ(pPad->GetExtInt(), row.nKind) << row.x;
  }
  RECT rc{};
  top.at(10000)->GetRectByDCode(&rc, Side(0)->GetDCodeManager());
  EXPECT_EQ(rc.right - rc.left, 1000) << "10-mil nail pads";
  EXPECT_EQ(Side(0)->GetProbeList()->GetProbeCount(), 5);
  IMapManager* pMap = Side(0)->GetMapManager();
  std::vector<std::pair<int, int>> lines;
  // Lines join neighbouring numbers only: 1-2, 2-3 and 7-8. No line runs from 3 to 7, because the
  // nails between them do not exist.
  for (int i = 0; i < pMap->GetMapLineCount(); ++i)
    lines.emplace_back(pMap->GetMapLine(i)->GetEnd(TRUE)->GetNumber(), pMap->GetMapLine(i)->GetEnd(FALSE)->GetNumber());
  EXPECT_EQ(lines, (std::vector<std::pair<int, int>>{{1, 2}, {2, 3}, {7, 8}}));
  // A tip rectangle with width marks a point that shows its number. These are the ends of each
  // unbroken run: 1 and 3 for the run 1-2-3, then 7 and 8, while 2 in the middle has none.
  std::vector<int> tipped;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    pMap->GetMapPt(i)->GetTipRect(&rc);
    if (rc.right > rc.left) tipped.push_back(pMap->GetMapPt(i)->GetNumber());
  }
  // Sorted so that the check does not depend on the order in which the map keeps its points.
  std::sort(tipped.begin(), tipped.end());
  EXPECT_EQ(tipped, (std::vector<int>{1, 3, 7, 8}));
  IMapManager* pBottomMap = Side(1)->GetMapManager();
  for (int i = 0; i < pBottomMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pBottomMap->GetMapPt(i);
    // The point is found through its pad, as the nail's own text is not its number: the map holds
    // 4 while the tip still reads N12.
    if (pPt->GetOwner() != bottom.at(30000)) continue;
    EXPECT_EQ(pPt->GetNumber(), 4);
    CString sTip;
    EXPECT_EQ(*pPt->FormatTipText(&sTip, -1), "N12");
  }
  // Eleven nails give seven nets: GND, VCC, A, B, C, D and E. The row with gnd joins the first
  // net, which keeps the spelling GND.
  EXPECT_EQ(m_host.Root()->GetNetCount(), 7);
  EXPECT_EQ(*m_host.Root()->GetNetName(&sName, 0), "GND");
  EXPECT_EQ(Lines().back(), "Done");
}

TEST_F(AsPcbTest, PinsBecomeComponentsOnPadsAndThroughHolesAreDrilled) {
  // U1.1 lies on nail 1 but names net NX where the nail has NA, which gives the net error. U1.2
  // has layer 0, a through hole, and sits over nail 2 on the bottom. EMPTY has no pin rows, and R2
  // has no row in the part list and so no angle.
  ASSERT_TRUE(Run(std::string(kNailsHead) + "1 0.1 0.1 1 - T 1 NA\n2 0.2 0.1 1 - B 2 NB\n", "Part X Y Rot\nU1 0 0 90\n",
                  std::string(kPinsHead) + "Part U1 (T)\n1 1 0.1 0.1 1 NX\n2 2 0.2 0.1 0 NB\n3 10 0.3 0.1 1 NC\n"
                                           "Part EMPTY (T)\n"
                                           "Part R2 (B)\n1 A 0.5 0.1 0 ND\n"));
  const auto top = Pads(0);
  const auto bottom = Pads(1);
  // The three points are 0.1, 0.2 and 0.3 inch; R2's pin at 0.5 belongs to the bottom and adds
  // nothing here.
  EXPECT_EQ(top.size(), 3u) << "the nail pad is reused, a pin pad added at each new point";
  IPartManager* pParts = m_host.Root()->GetPartManager();
  // Three parts are named in the pin list, but EMPTY is only reported and not created.
  ASSERT_EQ(pParts->GetPartCount(), 2);
  IPart* pU1 = pParts->GetPart(0);
  EXPECT_EQ(pU1->GetAngle(), 90);
  ASSERT_EQ(pU1->GetPinCount(), 3);
  EXPECT_EQ(pU1->GetPin(0, nullptr), top.at(10000));
  int cx = 0;
  EXPECT_TRUE(top.at(20000)->GetHole(nullptr, &cx, nullptr)) << "a through-hole pin drills its pad";
  // 2000 units are 0.02 inch, the hole size that the second dialog shows as its preset.
  EXPECT_EQ(cx, 2000);
  EXPECT_TRUE(bottom.at(20000)->GetHole(nullptr, nullptr, nullptr)) << "and the nail pad under it";
  int nValue = 0;
  // Index 2 is the third pin, whose name is 10. Its number follows the name and not its place in
  // the list, which would have given 3.
  pU1->GetPin(2, &nValue);
  EXPECT_EQ(nValue, 10) << "pins numbered by the pin-name sorter: numeric names by value";
  EXPECT_TRUE(HasLine("U1.1 net err"));
  EXPECT_TRUE(HasLine("Component no angle: R2"));
  EXPECT_TRUE(HasLine("Component no pin: EMPTY"));
  EXPECT_TRUE(pParts->GetPart(1)->IsOnBottom());
  EXPECT_EQ(Lines().back(), "Done");
}

TEST_F(AsPcbTest, OnlyComponentsGiveNoTestPointsProbesOrMap) {
  // The empty first argument turns the nail list off, so the pads come from the pins alone. The
  // stray row stands before any part heading and has no part to join; it is reported with its text
  // and the rows after it are still read.
  ASSERT_TRUE(
      Run("", "Part X Y Rot\nC1 0 0 0\n",
          std::string(kPinsHead) + "stray row before any part\nPart C1 (T)\n1 1 0.1 0.1 1 N1\n2 2 0.2 0.1 1 N2\n"));
  const auto top = Pads(0);
  ASSERT_EQ(top.size(), 2u);
  for (const auto& [x, pPad] : top) EXPECT_FALSE(pPad->GetTestPoint(nullptr)) << x;
  EXPECT_EQ(Side(0)->GetProbeList()->GetProbeCount(), 0);
  EXPECT_EQ(Side(0)->GetMapManager()->GetMapPtCount(), 0);
  EXPECT_EQ(m_host.Root()->GetNetCount(), 2);
  EXPECT_TRUE(HasLine("ignore row: stray row before any part"));
}

TEST_F(AsPcbTest, ProbeTypesByNailTypeAndWhetherTheNailIsOnAPartPin) {
  // The same entry is reused for both slots. Slot 0 keeps usage 1, while the second write to slot
  // 1 leaves it with usage 0; both are for nail type 1.
  PROBE_TYPE_ENTRY entry;
  entry.nTypeNo = 1;
  entry.nUsage = 1;
  entry.nSize = 1000;
  m_host.Root()->GetProbeDB()->SetProbeType(0, 0, &entry);
  m_host.Root()->GetProbeDB()->SetProbeType(0, 1, &entry);
  entry.nUsage = 0;
  m_host.Root()->GetProbeDB()->SetProbeType(0, 1, &entry);
  ASSERT_TRUE(Run(std::string(kNailsHead) + "1 0.1 0.1 1 - T 1 A\n2 0.2 0.1 1 - T 2 B\n3 0.3 0.1 3 - T 3 C\n",
                  "Part X Y Rot\nU1 0 0 0\n", std::string(kPinsHead) + "Part U1 (T)\n1 1 0.2 0.1 1 B\n"));
  std::map<int, int> types;
  IProbeList* pProbes = Side(0)->GetProbeList();
  for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
    POINT at{};
    types[pProbes->GetProbe(i)->GetPosition(&at)->x] = pProbes->GetProbe(i)->GetTypeIndex();
  }
  // Nail 1 is on no part pin and takes slot 0 with usage 1. Nail 2 shares the point 0.2, 0.1 with
  // pin 1 of U1 and takes slot 1 with usage 0. Nail 3 has type 3, which neither slot covers, so it
  // ends up in the output line instead.
  EXPECT_EQ(types[10000], 0);
  EXPECT_EQ(types[20000], 1);
  EXPECT_TRUE(HasLine("No corresponding probe in database:SMD Pin,3,Not part pin"));
}

TEST_F(AsPcbTest, AStopEndsTheRunAfterTheNailsWithOneLine) {
  // The stop is set before the run starts, so the command meets it at its first check. Two nails
  // of one net are enough to have work left after reading.
  m_host.view.m_bStop = TRUE;
  EXPECT_FALSE(Run(std::string(kNailsHead) + "1 0.1 0.1 1 - T 1 A\n2 0.2 0.1 1 - T 1 A\n", "", ""));
  // Counted and not merely looked for, so that a stop reported again by an outer step would fail
  // the test.
  EXPECT_EQ(std::count(Lines().begin(), Lines().end(), "Error: User to stop!"), 1);
  EXPECT_EQ(Lines().back(), "Failure!");
  EXPECT_EQ(m_host.Layers()->GetLayerCount(), 2) << "the two layers stay";
}

TEST_F(AsPcbTest, AListThatCannotBeReadIsNamedAndTheRunDoesNotEndDone) {
  // The fields are set by hand because Run would create the nail file. The confirmed dialog comes
  // first and the error box second, so the box is entry 1 of the shown prompts.
  m_command.m_bReadNails = TRUE;
  m_command.m_sNailsPath = (m_dir / "missing.asc").c_str();
  Prompts().ExpectDialog(IDD_INPUT_AS_PCB, IDOK).ExpectMessage(IDOK);
  EXPECT_FALSE(m_command.RunImport(&m_host));
  EXPECT_EQ(Lines().back(), "Failure!");
  ASSERT_EQ(Prompts().GetShown().size(), 2u);
  EXPECT_NE(Prompts().GetShown()[1].sText.Find("missing.asc"), -1);
}

TEST_F(AsPcbTest, ARefusedListAddsNothingAndTheRunDoesNotEndDone) {
  m_command.m_bReadNails = TRUE;
  m_command.m_bReadParts = TRUE;
  // A good nail at 0.5 inch comes before a single line of 2 << 20 = 2097152 characters. The
  // refusal must therefore also drop what was already read from that list, not just the long line.
  m_command.m_sNailsPath =
      Write("nails.asc", std::string(kNailsHead) + "1 0.5 0.5 1 - T 1 A\n" + std::string(2 << 20, 'x') + "\n");
  m_command.m_sPartsPath = Write("parts.asc", "Part X Y Rot\nC1 0 0 0\n");
  m_command.m_sPinsPath = Write("pins.asc", std::string(kPinsHead) + "Part C1 (T)\n1 1 0.1 0.1 1 N1\n");
  Prompts().ExpectDialog(IDD_INPUT_AS_PCB, IDOK).ExpectMessage(IDOK);  // the box of the refused list
  // The refused nail list does not keep the part and pin lists from being imported, yet the result
  // is still a failure.
  EXPECT_FALSE(m_command.RunImport(&m_host));
  EXPECT_TRUE(HasLine("Refused: " + std::string(m_command.m_sNailsPath)));
  EXPECT_EQ(Lines().back(), "Failure!");
  const auto top = Pads(0);
  ASSERT_EQ(top.size(), 1u) << "the pin's pad, no nail's";
  // The only pad is at 10000, the pin's place; the nail would have been at 50000.
  EXPECT_EQ(top.begin()->first, 10000);
  EXPECT_EQ(m_host.Root()->GetPartManager()->GetPartCount(), 1);
}

TEST_F(AsPcbTest, TheSecondDialogTakesOnlyAHoleAboveZeroAndAStepOfOneOrMore) {
  m_command.m_bReadNails = TRUE;
  // The headings alone make a readable list, so nothing but the dialog's answers decides how this
  // run ends.
  m_command.m_sNailsPath = Write("nails.asc", kNailsHead);
  Prompts().ExpectDialog(IDD_INPUT_AS_PCB, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(d.Text(IDC_AS_PCB_HOLE_SIZE), "0.02000");
                           EXPECT_EQ(d.Text(IDC_AS_PCB_STEP), "8");
                           // Each bad value is tried alone: first a hole of 0 with the preset
                           // step, then a good hole with a step of 0. In both cases OK has to
                           // leave the dialog open.
                           d.Type(IDC_AS_PCB_HOLE_SIZE, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Type(IDC_AS_PCB_HOLE_SIZE, "0.03");
                           d.Type(IDC_AS_PCB_STEP, "0");
                           d.Press(IDOK);
                           EXPECT_FALSE(d.Ended());
                           d.Press(IDCANCEL);
                         }));
  EXPECT_FALSE(m_command.RunImport(&m_host));
  EXPECT_EQ(Lines().back(), "Failure!");
  EXPECT_EQ(m_host.Layers()->GetLayerCount(), 0) << "cancelled before any layer was made";
  // The same command and host run again after the cancel, which shows that a cancelled run leaves
  // both usable. The typed 0.03 inch arrives as 3000 units.
  Prompts().ExpectDialog(IDD_INPUT_AS_PCB, DriveDialog([](CDialogDriver& d) {
                           d.Type(IDC_AS_PCB_HOLE_SIZE, "0.03");
                           d.Type(IDC_AS_PCB_STEP, "4");
                           d.Press(IDOK);
                         }));
  EXPECT_TRUE(m_command.RunImport(&m_host));
  EXPECT_EQ(m_command.m_nHoleSize, 3000);
  EXPECT_EQ(m_command.m_nStepText, 4);
}

TEST_F(AsPcbTest, TheSettingsAreStoredAndUnusableOnesLoadAsDefaults) {
  {
    // The command stores its settings when it is destroyed at the end of this block, so the next
    // one can load them.
    CFunction_InputTestAsPcb command;
    command.m_nStepText = 3;
    command.m_nHoleSize = 0;
  }
  CFunction_InputTestAsPcb command;
  // The two values are judged separately: the step of 3 is kept although the hole size of 0 beside
  // it is replaced by the default.
  EXPECT_EQ(command.m_nStepText, 3);
  EXPECT_EQ(command.m_nHoleSize, CFunction_InputTestAsPcb::DEFAULT_HOLE_SIZE);
}

TEST_F(AsPcbTest, ARefusedNewDocumentStartsNothing) {
  // This test enters through OnCommand, since RunImport, which the others call, comes after the
  // question for a new document. The view is asked once, and after its refusal not even the dialog
  // is shown.
  m_host.view.bGrantNewDocument = FALSE;
  m_command.OnCommand(&m_host);
  EXPECT_EQ(m_host.view.nNewDocuments, 1);
  EXPECT_TRUE(Prompts().GetShown().empty());
}

}  // namespace

// The CAD design import command run on transcripts of reader calls: layers handed to the board
// with their names, the import's end for a read, a cancelled, a failed and a stopped import,
// the format of an automatic import, the silkscreen merge, nets of exposed pads, package
// centring and the packages of test points.
#include <common/QvRef.h>
#include <IFunctionModule.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "ImportHost.h"
#include "res/FixturedeskResource.h"

using importtest::CImportHost;
using importtest::CTranscriptInputPcb;
using vx::test::Prompts;

namespace {

using PcbLines = std::vector<std::string>;

CString PcbNameOf(ILayer* pLayer) {
  CString sName;
  pLayer->GetName(&sName);
  return sName;
}

// Gives the names in the order of the layer list; a test that does not fix this order has to sort
// them first.
PcbLines LayerNames(CImportHost& host) {
  PcbLines names;
  for (int i = 0; i < host.Layers()->GetLayerCount(); ++i) names.push_back(PcbNameOf(host.Layers()->GetLayer(i)).str());
  return names;
}

// Gives at most n lines from the end. When the pane holds fewer, the minimum keeps the start
// inside the vector, and the shorter result then fails the comparison instead of reading before
// the beginning.
PcbLines LastLines(const CImportHost& host, size_t n) {
  const PcbLines& lines = host.output.lines;
  return PcbLines(lines.end() - static_cast<std::ptrdiff_t>(std::min(n, lines.size())), lines.end());
}

// Layer 2 appears only in the "line" call and there is no "job" line, so the test also covers a
// layer without a name and a job without one. The text begins with a line break, which the player
// skips as a blank line.
const char* const kTwoLayerBoard = R"(
source /boards/two.pcb
layer 0 Top 1
layer 1 Bottom 2
drilllayer 3 Holes 11 1 2
pad a 0 1 600 0 0
pad b 0 2 600 2000 0
pad c 1 1 600 0 0
drill 3 1 300 0 0
line 2 -1 100 0 0 1000 0
net 1 GND
net 2 VCC
netcount 3
part R1 0 0 a:0 b:0
)";

TEST(InputPcbCommand, UsedLayersJoinTheBoardDrillFirstAndTheRunEndsDone) {
  CImportHost host;
  CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PCAD_ACCEL, kTwoLayerBoard);
  EXPECT_EQ(command.RunImport(&host), CFunction_InputPcb::FORMAT_PCAD_ACCEL);

  // Layer 2 was never named: it is called by its id plus one. The list is then in the default
  // order of types, so only the set of names is fixed.
  PcbLines names = LayerNames(host);
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (PcbLines{"Bottom", "Holes", "Layer3", "Top"}));
  ILayer* pHoles = host.LayerNamed("Holes");
  ASSERT_NE(pHoles, nullptr);
  EXPECT_EQ(pHoles->GetLayerKind(), LAYER_KIND_DRILL);
  CString sPath;
  EXPECT_STREQ(*pHoles->GetInitPath(&sPath), "/boards/two.pcb");
  EXPECT_EQ(host.Root()->GetPartManager()->GetPartCount(), 1);
  EXPECT_EQ(host.Root()->GetNetCount(), 3);
  CString sJob;
  // Without a "job" line the job is named after the source path.
  EXPECT_STREQ(*host.Root()->GetJobName(&sJob), "/boards/two.pcb");
  EXPECT_TRUE(host.view.m_bModified.load());
  EXPECT_EQ(LastLines(host, 2), (PcbLines{"", "Done"}));
  // The progress bar is shown once and hidden once.
  EXPECT_EQ(host.progress.shows, (std::vector<BOOL>{1, 0}));
  EXPECT_EQ(host.parts.nUpdates, 1);
}

TEST(InputPcbCommand, TheEndOfAnImportSaysHowTheReadingWent) {
  struct Case {
    const char* pszName;
    std::string sTranscript;
    BOOL bResult;
    int nReturned;
    PcbLines last;
    bool bModified;
    int nLayers;
  };
  // Cancelling is the one outcome that returns -1 and leaves its own line as the last; a failed or
  // stopped import still returns the command's format, here 8. A failure drops the layer already
  // read, while a stop keeps it and marks the board modified. The pad on layer 1 follows the
  // "stop" line and is not read, so one layer is left, not two.
  const Case cases[] = {
      {"cancelled", "message ------Input", FALSE, -1, {"------Input"}, false, 0},
      {"failed with nothing read", "source /x.pcb\nmessage bad header", FALSE, 8, {"", "Import failed"}, false, 0},
      {"failed after a layer",
       "source /x.pcb\npad a 0 -1 100 0 0\nmessage bad",
       FALSE,
       8,
       {"", "Import failed"},
       false,
       0},
      {"stopped",
       "source /x.pcb\npad a 0 -1 100 0 0\nstop\npad b 1 -1 100 0 0",
       FALSE,
       8,
       {"", "Import stopped"},
       true,
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CImportHost host;
    // The "stop" line merely makes the reading fail; the view's flag stands for the user's request
    // to stop. The case is picked by its name, so renaming it in the table means renaming it here.
    if (std::string(c.pszName) == "stopped") host.view.m_bStop = TRUE;
    CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PCAD_ACCEL, c.sTranscript, -1, c.bResult);
    EXPECT_EQ(command.RunImport(&host), c.nReturned);
    EXPECT_EQ(LastLines(host, c.last.size()), c.last);
    EXPECT_EQ(host.view.m_bModified.load() != FALSE, c.bModified);
    EXPECT_EQ(host.Layers()->GetLayerCount(), c.nLayers);
    // Reading the last entry requires that the bar was shown or hidden at least once, which holds
    // for the cancelled case too.
    EXPECT_EQ(host.progress.shows.back(), 0) << "the progress bar is hidden again";
  }
}

// A reading refused after it built layers, parts, package shapes and nets leaves the board as it
// was: its layers, nets, job name and title kept, no part or package shape, not modified.
TEST(InputPcbCommand, ARefusedImportLeavesTheBoardAsItWas) {
  // The whole two-layer board is read first and then given a package and a job name, so there is
  // something of each kind to take back. The lines run to the end, and the FALSE passed to the
  // command below is what makes the reading fail.
  const std::string sRefused = std::string(kTwoLayerBoard) +
                               "shape\nplace R1 0 0\npackage P1 0 0 R1\njob refused\n"
                               "message board.cad:9: Error: More than the 8000000 features one file may bring\n";
  CImportHost host;
  // The board gets a layer, nets and a job name of its own before the import, so that a board left
  // as it was can be told from one that was merely emptied.
  host.Layers()->CreateLayer(LAYER_KIND_GRAPHIC)->SetName("kept");
  host.Root()->SetNetCount(2);
  host.Root()->SetNetName(1, "OLD");
  host.Root()->SetJobName("/boards/kept.pcb");
  CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PCAD_ACCEL, sRefused, -1, FALSE);
  EXPECT_EQ(command.RunImport(&host), CFunction_InputPcb::FORMAT_PCAD_ACCEL);
  EXPECT_EQ(LayerNames(host), PcbLines{"kept"});
  EXPECT_EQ(host.Root()->GetPartManager()->GetPartCount(), 0);
  EXPECT_EQ(host.Root()->GetDecalTable()->GetDecalCount(), 0);
  // The transcript sets three nets and calls net 1 GND, so a count of 2 and the name OLD show that
  // neither change stayed.
  ASSERT_EQ(host.Root()->GetNetCount(), 2);
  CString sName;
  EXPECT_STREQ(*host.Root()->GetNetName(&sName, 1), "OLD");
  EXPECT_STREQ(*host.Root()->GetJobName(&sName), "/boards/kept.pcb");
  // The view starts with an empty title and stores whatever it is given, so an empty one here
  // means that the title of the refused file did not stay.
  EXPECT_EQ(host.view.sLastTitle, "");
  EXPECT_FALSE(host.view.m_bModified.load());
  EXPECT_EQ(LastLines(host, 3),
            (PcbLines{"board.cad:9: Error: More than the 8000000 features one file may bring", "", "Import failed"}));
}

TEST(InputPcbCommand, AnAutomaticImportFinishesAsTheDetectedFormat) {
  // Library code 1 is the FATF reader: its pins get the mask flag. An unknown code finishes as
  // the automatic import itself, without that step.
  // The mask step also reaches the bottom pad of the holed pin through the foot-pad pairs.
  const std::string sBoard =
      "source /b.fab\nlayer 0 Top 1\nlayer 1 Bottom 2\npad a 0 -1 600 0 0\npad b 0 -1 600 2000 0\n"
      "hole a 300 1\npad under 1 -1 600 0 0\nhole under 300 1\npart U1 0 0 a:0 b:0\n";
  const std::pair<int, int> cases[] = {{1, CFunction_InputPcb::FORMAT_FAB}, {-1, CFunction_InputPcb::FORMAT_AUTO}};
  for (const auto& [nCode, nFormat] : cases) {
    CImportHost host;
    CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_AUTO, sBoard, nCode);
    EXPECT_EQ(command.RunImport(&host), nFormat);
    IPart* pPart = host.Root()->GetPartManager()->GetPart(0);
    // Both sides are turned into bool, so the one line expects the flag in the FATF run and its
    // absence in the other.
    EXPECT_EQ(dynamic_cast<IPad*>(pPart->GetPin(0, nullptr))->IsMask() != FALSE,
              nFormat == CFunction_InputPcb::FORMAT_FAB)
        << nCode;
    auto* pBottom = static_cast<IPhysicLayer*>(host.LayerNamed("Bottom"));
    ASSERT_NE(pBottom, nullptr);
    // Pad "under" is not a pin of U1; it lies on the bottom layer at the same point as the holed
    // pin "a". It is the first pad of the last logic layer, where this test looks for what was
    // read.
    IPad* pUnder = pBottom->GetLogicLayer(pBottom->GetLogicLayerCount() - 1)->GetPad(0);
    EXPECT_EQ(pUnder->IsMask() != FALSE, nFormat == CFunction_InputPcb::FORMAT_FAB) << nCode;
  }
  // The library's codes and the command's formats are numbered differently: 1 becomes 3 and 11
  // becomes 9, while 0, 6, 7 and 8 stay the same. The twelve codes lead to twelve different
  // formats.
  const std::pair<int, int> table[] = {{0, 0}, {1, 3}, {2, 1}, {3, 4},  {4, 5},   {5, 2},
                                       {6, 6}, {7, 7}, {8, 8}, {9, 10}, {10, 11}, {11, 9}};
  for (const auto& [nCode, nFormat] : table) EXPECT_EQ(CFunction_InputPcb::FormatOfLibraryCode(nCode), nFormat);
}

TEST(InputPcbCommand, TheBusyTextNamesTheFormat) {
  // Format 9 adds no name, so its text is the bare word "Input". The transcripts are empty because
  // nothing is read here.
  const std::pair<int, const char*> cases[] = {
      {0, "InputPADS"}, {3, "InputFab FATF"}, {9, "Input"}, {11, "InputCadsoft Eagle Unidat"}};
  for (const auto& [nFormat, pszText] : cases) {
    CTranscriptInputPcb command(nFormat, "");
    CString sText;
    command.GetDoingDescription(sText);
    EXPECT_STREQ(sText, pszText);
  }
  // These names are only checked to give a module; the modules are not run.
  for (const char* pszName : {"InputPads", "InputCAD", "InputPcadAccel", "InputUnidat"}) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszName, 1));
    EXPECT_TRUE(module) << pszName;
  }
}

TEST(InputPcbCommand, ANewDocumentRefusedLeavesEverythingAlone) {
  CImportHost host;
  host.view.bGrantNewDocument = FALSE;
  CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PADS, kTwoLayerBoard);
  // This goes through OnCommand instead of RunImport because that is where the view is asked for a
  // new document. The transcript would bring layers and output lines if it were read, so an empty
  // list and pane show that the refusal came first.
  command.OnCommand(&host);
  EXPECT_EQ(host.view.nNewDocuments, 1);
  EXPECT_EQ(host.Layers()->GetLayerCount(), 0);
  EXPECT_TRUE(host.output.lines.empty());
}

// Two layers share type 7, the top silkscreen, and one has type 8. Each carries a single line, so
// the number of lines in a merged layer tells how many layers went into it.
const char* const kSilkscreens = R"(
source /s.pcb
layer 0 SilkA 7
layer 1 SilkB 7
layer 2 SilkBottom 8
line 0 -1 100 0 0 100 0
line 1 -1 100 0 500 100 500
line 2 -1 100 0 900 100 900
)";

TEST(InputPcbCommand, TwoTopSilkscreensMergeWhenTheUserAgrees) {
  {
    CImportHost host;
    // The answer must be queued before the import runs, because the question comes up during
    // RunImport.
    Prompts().ExpectMessage([](const vx::MessagePrompt&) { return IDYES; });
    CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PADS, kSilkscreens);
    command.RunImport(&host);
    ILayer* pMerged = host.LayerNamed("Silk_T");
    ASSERT_NE(pMerged, nullptr);
    EXPECT_EQ(pMerged->GetLayerType(), LAYER_TYPE_SILKSCREEN_TOP);
    auto* pPhysic = static_cast<IPhysicLayer*>(pMerged);
    int nLines = 0;
    // Summed over the logic layers, so the check does not depend on which of them the merge puts
    // the lines on.
    for (int i = 0; i < pPhysic->GetLogicLayerCount(); ++i) nLines += pPhysic->GetLogicLayer(i)->GetLineCount();
    EXPECT_EQ(nLines, 2);
    // The old layers are not deleted: they stay as document layers, with their former names in
    // brackets behind the name of the merged one.
    for (const char* pszOld : {"Silk_T[SilkA]", "Silk_T[SilkB]"}) {
      ILayer* pOld = host.LayerNamed(pszOld);
      ASSERT_NE(pOld, nullptr) << pszOld;
      EXPECT_EQ(pOld->GetLayerType(), LAYER_TYPE_DOCUMENT);
    }
    ASSERT_NE(host.LayerNamed("SilkBottom"), nullptr);
    EXPECT_EQ(host.LayerNamed("Silk_B"), nullptr);
    // A single question was asked: the lone bottom silkscreen has nothing to merge with and raises
    // none.
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    EXPECT_EQ(Prompts().GetShown()[0].sText, "There are many silkscreen layers, compose into one?");
  }
  {
    CImportHost host;
    Prompts().ExpectMessage([](const vx::MessagePrompt&) { return IDNO; });
    CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PADS, kSilkscreens);
    command.RunImport(&host);
    // After a refusal the three layers of the file remain and no merged one is added.
    EXPECT_EQ(host.Layers()->GetLayerCount(), 3);
    EXPECT_EQ(host.LayerNamed("Silk_T"), nullptr);
  }
}

TEST(InputPcbCommand, AnExposedPadTakesTheNetOfTheTrackStrictlyWithinHalfItsWidth) {
  // Track of net 5 along y = 0, 1000 wide; pads above it at 499 (inside) and 500 (on the edge).
  // A pad without the mask flag and a pad with a net of its own keep theirs; of two tracks the
  // first one read wins.
  const std::string sBoard = R"(
source /e.pcb
layer 0 Top 1
line 0 5 1000 -5000 0 5000 0
line 0 6 1000 -5000 0 5000 0
pad in 0 -1 100 0 499
pad edge 0 -1 100 1000 500
pad hidden 0 -1 100 2000 0
pad own 0 8 100 3000 0
mask in 0
mask edge 0
mask own 0
)";
  CImportHost host;
  CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PADS, sBoard);
  command.RunImport(&host);
  auto* pTop = static_cast<IPhysicLayer*>(host.LayerNamed("Top"));
  ASSERT_NE(pTop, nullptr);
  std::vector<int> nets;
  // The pads are read from the last logic layer, and the expected nets follow the order of the
  // transcript: in, edge, hidden, own.
  ILogicLayer* pLogic = pTop->GetLogicLayer(pTop->GetLogicLayerCount() - 1);
  for (int i = 0; i < pLogic->GetPadCount(); ++i) nets.push_back(pLogic->GetPad(i)->GetNet());
  // Half the width is 500: the pad at 499 takes net 5 and the one at 500 keeps -1. The hidden pad
  // lies right on the track but has no mask flag and keeps -1 as well. Net 6 runs along the same
  // track and does not show up because net 5 was read first.
  EXPECT_EQ(nets, (std::vector<int>{5, -1, -1, 8}));
}

TEST(InputPcbCommand, PackagesAreCentredOnTheirPinsAndTheirPartsFollow) {
  // U1 (turned by 90) is placed 500 above the middle of its pins, so its package's pins lie 500
  // off the origin and are moved; U2 is placed 300 off, which is left alone.
  const std::string sBoard = R"(
source /c.pcb
layer 0 Top 1
pad a 0 -1 200 10000 10000
pad b 0 -1 200 12000 10000
pad c 0 -1 200 20000 10000
pad d 0 -1 200 22000 10000
partat U1 11000 10500 90 a:0 b:0
partat U2 21000 10300 0 c:0 d:0
shape
place U1 90 0
package P1 90 0 U1
shape
place U2 0 0
package P2 0 0 U2
)";
  CImportHost host;
  CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PADS, sBoard);
  command.RunImport(&host);
  IPartManager* pParts = host.Root()->GetPartManager();
  ASSERT_EQ(pParts->GetPartCount(), 2);
  IDecalTable* pDecals = host.Root()->GetDecalTable();
  // The pins of U1 have their middle at (11000, 10000), 500 below the part's centre at 10500, so
  // the package is shifted to 0 and the part moves to 10000 to keep its pins in place. For U2 the
  // middle is at 10000 and the part at 10300, which leaves -300 and an unmoved part.
  const POINT middles[] = {{0, 0}, {0, -300}};
  const POINT centres[] = {{11000, 10000}, {21000, 10300}};
  for (int i = 0; i < 2; ++i) {
    RECT rect = {};
    DECAL_SHAPES shapes;
    // Asserted before use, because the shapes are only filled when the package exists; decal i
    // belongs to part i here since the transcript makes them in the same order.
    ASSERT_TRUE(pDecals->GetDecalShapes(i, &shapes));
    ASSERT_TRUE(shapes.pLayers[2]->GetRect(&rect, 1, nullptr, 0, 1));
    EXPECT_EQ((rect.left + rect.right) / 2, middles[i].x) << i;
    EXPECT_EQ((rect.top + rect.bottom) / 2, middles[i].y) << i;
    POINT centre = {};
    pParts->GetPart(i)->GetCenter(&centre);
    EXPECT_EQ(centre.x, centres[i].x) << i;
    EXPECT_EQ(centre.y, centres[i].y) << i;
  }
}

TEST(InputPcbCommand, SinglePinTestPointsShareAPackagePerAperture) {
  // The circles of 4000 and 4050 count as the same aperture, so the first three test points share
  // one package, while the square of 4000 needs another. R1 also has a single pin but gets no
  // package, so one pin alone does not make a test point.
  const std::string sBoard = R"(
source /t.pcb
layer 0 Top 1
pad a 0 -1 4000 0 0
pad b 0 -1 4000 10000 0
pad c 0 -1 4050 20000 0
square d 0 -1 4000 30000 0
part VX_TP1 0 0 a:0
part VX_TP2 0 0 b:0
part VX_TP3 0 0 c:0
part VX_TP4 0 0 d:0
part R1 0 0 a:0
)";
  CImportHost host;
  CTranscriptInputPcb command(CFunction_InputPcb::FORMAT_PADS, sBoard);
  command.RunImport(&host);
  IPartManager* pParts = host.Root()->GetPartManager();
  IDecalTable* pDecals = host.Root()->GetDecalTable();
  std::vector<std::string> packages;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    // Declared inside the loop so that a part without a package gives an empty name and not that
    // of the part before it.
    CString sName;
    pDecals->GetDecalName(pParts->GetPart(i)->GetDecal(), &sName);
    packages.push_back(sName.str());
  }
  // The second package is called OUTLINE_VX_TP2 although VX_TP4 uses it: the number counts
  // packages and does not follow the part.
  EXPECT_EQ(packages, (PcbLines{"OUTLINE_VX_TP1", "OUTLINE_VX_TP1", "OUTLINE_VX_TP1", "OUTLINE_VX_TP2", ""}));
}

}  // namespace

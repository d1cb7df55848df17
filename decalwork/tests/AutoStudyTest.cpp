// Tests of the whole-board study commands: the package type of every component (never PLCC, BGA
// only from 16 balls, failures reported and set to Custom), the study of library packages over
// free pads with the largest package first and outline records only for packages that made
// components, and the copy of the pads no component holds.
#include <DialogScript.h>
#include <IUndo.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/StudyCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <string>

#include "StudyBoard.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// Runs the study commands on boards built in memory and checks what they leave behind. Each test
// fills a CStudyBoard, wraps it in a CStudyHost and calls the command, then reads the components,
// layers and decal records from the board, and the output texts, progress, updates and undo
// records from the host. Answers to message boxes and dialogs are queued before the command runs,
// because the command asks for them while it is running.
struct ClassifyCase {
  const char* pszName;
  Centres pads;
  bool bTwoLayers;
  int nType;  // -1: reported and set to Custom
};

TEST(AutoSetPackageTest, EveryComponentGetsATypeOrIsReported) {
  Centres quad;
  // d takes -1500, -500, 500 and 1500, which puts four pads on each side of a 10000 square, 16 in
  // all. The sides are mixed in the list, so pad order gives no hint of the side.
  for (int k = 0; k < 4; ++k) {
    const LONG d = (2 * k - 3) * 500;
    for (POINT pt : {POINT{-5000, d}, POINT{d, -5000}, POINT{5000, d}, POINT{d, 5000}}) quad.push_back(pt);
  }
  // BGA16 and BGA15 stand on either side of the 16-ball limit. ONE and SIDES end as Custom by
  // choice, BGA15 and ODD as Custom by failure.
  const ClassifyCase cases[] = {
      {"ONE", {{0, 0}}, false, PACKAGE_CUSTOM},
      {"SIDES", {{0, 0}, {2000, 0}}, true, PACKAGE_CUSTOM},
      {"SOT", {{-950, -1100}, {950, -1100}, {0, 1100}}, false, PACKAGE_SOT23},
      {"SOIC", Soic8(), false, PACKAGE_SOIC},
      {"SOIC90", Turned90(Soic8()), false, PACKAGE_SOIC},
      {"QFP", quad, false, PACKAGE_QFP},
      {"BGA16", Grid(4, 4), false, PACKAGE_BGA},
      {"BGA15", Grid(4, 4, {5}), false, -1},
      {"ODD",
       {{0, 0}, {3000, 1000}, {7000, -2000}, {1000, 5000}, {-4000, 3000}, {2500, -6100}, {-900, 8800}},
       false,
       -1},
  };
  CStudyBoard board;
  LONG x = 0;
  for (const ClassifyCase& c : cases) {
    Centres pads = Moved(c.pads, {x, 0});
    x += 50000;
    IPart* pPart = board.Part(c.pszName, board.m_pTop, board.Pads(board.m_pTop, pads));
    // No case expects PLCC, so a component the command passes over fails the type check below.
    pPart->SetKind(PACKAGE_PLCC);
    if (c.bTwoLayers) {
      // A pin on the second layer is what makes SIDES a two-layer component.
      CPtrArray other = board.Pads(board.m_pBottom, {{x, 9000}});
      pPart->AddPin(static_cast<IFeature*>(other.GetAt(0)), 9, board.m_pBottom);
    }
  }
  // Having no pins is a failure too. It is created last, so its report comes after those of the
  // table.
  board.Part("EMPTY", board.m_pTop, CPtrArray());
  CStudyHost host(board);
  CFunction_AutoSetPackage command;
  command.OnThreadCommand(&host);
  std::vector<std::string> expected = {"Auto set package..."};
  for (const ClassifyCase& c : cases) {
    IPart* pPart = board.Parts()->GetPart(board.Parts()->FindPart(c.pszName));
    // The type alone can't tell a chosen Custom from a failed one; the comparison of the output
    // texts does.
    EXPECT_EQ(pPart->GetKind(), c.nType < 0 ? PACKAGE_CUSTOM : c.nType) << c.pszName;
    if (c.nType < 0) expected.push_back(std::string("Can not set:: ") + c.pszName);
  }
  expected.push_back("Can not set:: EMPTY");
  expected.push_back("Done.");
  EXPECT_EQ(host.m_output.m_texts, expected);
  // Nine cases and EMPTY make the ten steps.
  EXPECT_EQ(host.m_progress.m_nSteps, 10) << "fewer than 100 components: a step per component";
  EXPECT_FALSE(host.m_progress.m_bShown);
  EXPECT_TRUE(host.m_view.m_bModified);
  EXPECT_EQ(host.m_partWnd.m_nUpdates, 1);
}

// A package of the library made, as the package database makes it, from a studied component.
void AddPackage(CStudyBoard& board, const char* pszName, const Centres& pads, int nKind) {
  // The model component lives on a board of its own, so the board under test gains neither its
  // pads nor the component.
  CStudyBoard source;
  IPart* pPart = source.Part(pszName, source.m_pTop, source.Pads(source.m_pTop, pads));
  pPart->SetKind(nKind);
  CQvRef<IPackage> package(GetICreateGraphicObj()->CreatePackage());
  // A failed ASSERT leaves only this helper; the calling test runs on without the package.
  ASSERT_TRUE(package->CreateFromPart(pPart));
  package->SetName(pszName);
  package->SetKind(nKind);
  // Detach gives up the holder's reference, which would otherwise be released when this function
  // returns.
  board.Root()->GetPackageLib()->AddPackage(package.Detach());
}

TEST(StudyPartAutoTest, LargestPackagesFirstOnBothSidesInOneUndoStep) {
  CStudyBoard board;
  // The 14-pin pattern holds the 8-pin one: studied first, it keeps those pads for itself.
  AddPackage(board, "SO8", Dual(8), PACKAGE_SOIC);
  // Added after SO8, so plain library order would study the small package first and fail the
  // counts below.
  AddPackage(board, "SO14", Dual(14), PACKAGE_SOIC);
  // Nothing on the board fits GRID; it is the package that must leave no outline record.
  AddPackage(board, "GRID", Grid(5, 5), PACKAGE_BGA);
  board.Pads(board.m_pTop, Moved(Dual(14), {0, 0}));
  board.Pads(board.m_pTop, Moved(Turned90(Dual(14)), {50000, 0}));
  board.Pads(board.m_pTop, Moved(Dual(8), {0, 50000}));
  // The same coordinates as the top pattern, so the two layers must be studied apart.
  board.Pads(board.m_pBottom, Moved(Dual(8), {0, 50000}));
  // U9 already holds a fitting 14-pad pattern. Were its pads not skipped, the bottom count would
  // be 2.
  IPart* pTaken = board.Part("U9", board.m_pBottom, board.Pads(board.m_pBottom, Moved(Dual(14), {90000, 0})));
  CStudyHost host(board);
  CString sShown;
  Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
    sShown = prompt.sText;
    return IDOK;
  });
  CFunction_StudyPartAuto command;
  command.OnCommand(&host);
  EXPECT_EQ(sShown, "Study count: top -- 3, bottom -- 1.");
  const std::vector<IPart*> parts = board.LiveParts();
  // Three made on top, one on the bottom, and U9.
  ASSERT_EQ(parts.size(), 5U);
  int nPins14 = 0;
  for (IPart* pPart : parts) nPins14 += pPart != pTaken && pPart->GetPinCount() == 14 ? 1 : 0;
  EXPECT_EQ(nPins14, 2);
  IDecalTable* pDecals = board.Root()->GetDecalTable();
  ASSERT_EQ(pDecals->GetDecalCount(), 2) << "no record for the package that made nothing";
  CString sName;
  pDecals->GetDecalName(0, &sName);
  EXPECT_EQ(sName, "SO14");
  for (IPart* pPart : parts) {
    if (pPart == pTaken) continue;
    // Records are numbered in the order of study: SO14 gets 0 and SO8 gets 1.
    EXPECT_EQ(pPart->GetDecal(), pPart->GetPinCount() == 14 ? 0 : 1);
    EXPECT_EQ(pPart->GetKind(), PACKAGE_SOIC);
  }
  for (int i = 0; i < pTaken->GetPinCount(); ++i) EXPECT_FALSE(pTaken->GetPin(i, nullptr)->IsDeleted());
  ASSERT_EQ(host.m_undo.m_records.size(), 1U);
  // One record takes back the components of both layers, and only U9 is left.
  host.m_undo.m_records[0]->Undo(&host);
  EXPECT_EQ(board.LiveParts().size(), 1U);

  // An empty library says nothing and records nothing.
  CStudyBoard empty;
  CStudyHost emptyHost(empty);
  command.OnCommand(&emptyHost);
  EXPECT_TRUE(emptyHost.m_undo.m_records.empty());
}

TEST(CheckPartStudyTest, CopiesTheFreeMaskedPadsToANewLayer) {
  CStudyBoard board;
  CStudyHost host(board);
  CFunction_CheckPartStudy command;
  // No layer is current yet, so the command ends at this message and opens no dialog.
  Prompts().ExpectMessage(IDOK);
  command.OnCommand(&host);
  EXPECT_EQ(Prompts().GetShown().back().sText, "Please select work layer.");

  board.m_pTop->SetCurrent(TRUE);
  // U1 holds every pad on the layer, which leaves the first run nothing to copy.
  board.Part("U1", board.m_pTop, board.Pads(board.m_pTop, Soic8()));
  const int nLayers = board.Root()->GetLayerList()->GetLayerCount();
  // Each run uses up one dialog and one message, queued in the order the command shows them; the
  // message text is the result.
  auto runWith = [&](int bUnmask) {
    Prompts()
        .ExpectDialog(IDD_DECALWORK_CHECK_STUDY, DriveDialog([&](CDialogDriver& d) {
                        d.Press(IDOK);
                        EXPECT_FALSE(d.Ended()) << "no name: the dialog stays";
                        d.Type(IDC_DECALWORK_NEW_LAYER_NAME, "Free");
                        d.Check(IDC_DECALWORK_INCLUDE_UNMASK, bUnmask ? BST_CHECKED : BST_UNCHECKED);
                        d.Press(IDOK);
                      }))
        .ExpectMessage(IDOK);
    command.OnCommand(&host);
    return std::string(Prompts().GetShown().back().sText);
  };
  EXPECT_EQ(runWith(0), "0 PAD copied.");
  // A run that copies nothing must not leave an empty layer behind.
  EXPECT_EQ(board.Root()->GetLayerList()->GetLayerCount(), nLayers);

  CPtrArray free = board.Pads(board.m_pTop, {{30000, 0}, {32000, 0}});
  // Of the two free pads one is now unmasked: it is left out with the box clear, giving 1, and
  // taken with it checked, giving 2.
  static_cast<IPad*>(free.GetAt(1))->SetMask(FALSE);
  EXPECT_EQ(runWith(0), "1 PAD copied.");
  EXPECT_EQ(runWith(1), "2 PAD copied.");
  EXPECT_EQ(command.m_bIncludeUnmask, 1);
  // Both copying runs made a layer of their own, although the same name was typed, so the newest
  // has index nLayers + 1.
  ASSERT_EQ(board.Root()->GetLayerList()->GetLayerCount(), nLayers + 2);
  auto* pNew = dynamic_cast<IPhysicLayer*>(board.Root()->GetLayerList()->GetLayer(nLayers + 1));
  CString sName;
  EXPECT_EQ(*pNew->GetName(&sName), "Free");
  EXPECT_TRUE(host.m_undo.m_records.empty()) << "the copy is not recorded for undo";
}

}  // namespace

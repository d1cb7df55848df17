// The Allegro board of the corpus, brought in through its photoplot and drill files without a
// single component, studied as a person would: two footprints of the top side studied by
// rectangle, packages made from them, the other copies found by the automatic study, the package
// types set and the free pads copied. The copies are counted here from the pads alone, by their
// apertures and relative positions, and compared with what the commands report.
#include <IFunctionModule.h>
#include <IUndo.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/OutlineCommands.h>
#include <decalwork/PackagePatternMatcher.h>
#include <decalwork/StudiedPartMaker.h>
#include <decalwork/StudyCommands.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <iostream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AllegroStudy.h"

using namespace allegrostudy;

namespace {

TEST(AllegroStudyCorpusTest, StudiedFootprintsAreFoundAgainTypedAndTheRestCopied) {
  const std::string sFolder = FIXTUREDESK_CORPUS_DIR "/boards/allegro";
  if (!std::filesystem::exists(sFolder)) GTEST_SKIP() << "no corpus at " FIXTUREDESK_CORPUS_DIR;
  CStudyHost host;
  corpus::ImportFolder(host, sFolder, "*.*");
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  ILayerList* pList = pRoot->GetLayerList();
  IPhysicLayer* pTop = TypeSides(pList);
  ASSERT_NE(nullptr, pTop);
  IPartManager* pParts = pRoot->GetPartManager();
  ASSERT_EQ(pParts->GetPartCount(), 0) << "a photoplot brings no components";

  std::vector<std::vector<BoardPad>> patterns;
  for (const Footprint& footprint : kFootprints) {
    SCOPED_TRACE(footprint.pszName);
    const std::vector<BoardPad> pads =
        PadsIn(FreePads(pTop, pParts), footprint.box, footprint.nWidth, footprint.nHeight);
    ASSERT_EQ(static_cast<int>(pads.size()), footprint.nPins);
    IPart* pPart = StudyByRectangle(&host, pads, footprint.pszName);
    ASSERT_NE(pPart, nullptr);
    EXPECT_EQ(pPart->GetPinCount(), footprint.nPins);
    EXPECT_EQ(pPart->GetKind(), footprint.nKind);
    AddPackage(pRoot, pPart, footprint.pszName);
    patterns.push_back(pads);
  }
  StudiedPartMaker::ForgetLastStudiedPart();
  ASSERT_EQ(host.undo.records.size(), std::size(kFootprints)) << "a study is one undo step";

  // The copies the automatic study must find, counted from the free pads of each side.
  int nExpected[2] = {0, 0};
  IPhysicLayer* pBottom = Side(pList, LAYER_TYPE_BOTTOM);
  ASSERT_NE(nullptr, pBottom);
  for (const std::vector<BoardPad>& pattern : patterns) {
    nExpected[0] += CountCopies(pattern, FreePads(pTop, pParts), false);
    nExpected[1] += CountCopies(pattern, FreePads(pBottom, pParts), true);
  }
  CString sCount;
  Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
    sCount = prompt.sText;
    return IDOK;
  });
  CQvRef<IFunctionModule> automatic(CreateIctFunctionModule("StudyPartAuto", 1));
  automatic->OnCommand(&host);
  CString sExpected;
  sExpected.Format("Study count: top -- %d, bottom -- %d.", nExpected[0], nExpected[1]);
  EXPECT_EQ(sCount, sExpected);
  const int nStudied = LiveParts(pParts);
  EXPECT_EQ(nStudied, static_cast<int>(std::size(kFootprints)) + nExpected[0] + nExpected[1]);
  ASSERT_EQ(host.undo.records.size(), std::size(kFootprints) + 1) << "the automatic study is one undo step";
  host.undo.records.back()->Undo(&host);
  EXPECT_EQ(LiveParts(pParts), static_cast<int>(std::size(kFootprints)));
  host.undo.records.back()->Redo(&host);
  EXPECT_EQ(LiveParts(pParts), nStudied);

  CQvRef<IFunctionModule> types(CreateIctFunctionModule("AutoSetPackage", 1));
  dynamic_cast<CFunction_AutoSetPackage*>(types.Get())->OnThreadCommand(&host);
  EXPECT_EQ(host.output.lines.back(), "Done.");
  std::map<int, int> kinds;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    ++kinds[pPart->GetKind()];
    EXPECT_EQ(pPart->GetKind(), pPart->GetPinCount() == 3 ? PACKAGE_SOT23 : PACKAGE_SOIC);
  }

  // The pads of the top side that no component holds, the unmasked ones only when asked; the
  // photoplot import leaves every pad unmasked.
  CQvRef<IFunctionModule> check(CreateIctFunctionModule("CheckPartStudy", 1));
  int nCopied = 0;
  for (const int bUnmask : {0, 1}) {
    int nFree = 0;
    for (const BoardPad& pad : FreePads(pTop, pParts)) nFree += bUnmask || pad.pPad->IsMask() ? 1 : 0;
    const int nLayers = pList->GetLayerCount();
    Prompts()
        .ExpectDialog(IDD_DECALWORK_CHECK_STUDY, DriveDialog([bUnmask](CDialogDriver& d) {
                        d.Type(IDC_DECALWORK_NEW_LAYER_NAME, bUnmask ? "Free" : "Masked");
                        d.Check(IDC_DECALWORK_INCLUDE_UNMASK, bUnmask ? BST_CHECKED : BST_UNCHECKED);
                        d.Press(IDOK);
                      }))
        .ExpectMessage(IDOK);
    check->OnCommand(&host);
    EXPECT_EQ(std::string(Prompts().GetShown().back().sText), std::to_string(nFree) + " PAD copied.");
    ASSERT_EQ(pList->GetLayerCount(), nLayers + (nFree > 0 ? 1 : 0)) << "a layer only for copied pads";
    if (nFree == 0) continue;
    auto* pCopy = dynamic_cast<IPhysicLayer*>(pList->GetLayer(nLayers));
    int nOnLayer = 0;
    for (int l = 0; l < pCopy->GetLogicLayerCount(); ++l) nOnLayer += pCopy->GetLogicLayer(l)->GetPadCount();
    EXPECT_EQ(nOnLayer, nFree);
    nCopied = nFree;
  }
  EXPECT_GT(nCopied, 0);
  EXPECT_EQ(host.undo.records.size(), std::size(kFootprints) + 1) << "typing and copying are not undo steps";

  // Automatic outlines over the studied components: each points at a live outline of its pads.
  Prompts().ExpectDialog(IDD_DECALWORK_CREATE_DECAL, IDOK);
  if (pRoot->GetDecalTable()->GetDecalCount() != 0) Prompts().ExpectMessage(IDYES);
  Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, IDCANCEL);
  CQvRef<IFunctionModule> outlines(CreateIctFunctionModule("CreateDecal", 1));
  dynamic_cast<CFunction_CreateDecal*>(outlines.Get())->OnThreadCommand(&host);
  std::set<int> used;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->IsDeleted()) continue;
    EXPECT_EQ(pRoot->GetDecalTable()->GetDecalPadCount(pPart->GetDecal()), pPart->GetPinCount());
    used.insert(pPart->GetDecal());
  }
  EXPECT_EQ(used.size(), std::size(kFootprints)) << "one outline per studied footprint";

  std::string sKinds;
  for (const auto& [nKind, nCount] : kinds) sKinds += std::to_string(nKind) + ":" + std::to_string(nCount) + " ";
  RecordProperty("found", sCount.GetString());
  RecordProperty("kinds", sKinds);
  RecordProperty("copied", nCopied);
  RecordProperty("outlines", static_cast<int>(used.size()));
  std::cout << "studied " << std::size(kFootprints) << ", " << sCount.GetString() << ", kinds " << sKinds << ", "
            << nCopied << " pads copied\n";
}

}  // namespace

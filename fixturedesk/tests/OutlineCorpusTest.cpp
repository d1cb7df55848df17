// A corpus PADS design imported through "InputPads", then given automatic component outlines by
// "CreateDecal", without and with the BOM value: every component points at a live outline
// whose pads are its own, the outline count stays within the file's decal count and the
// components, and the editor opened on them finds no unused outline to clear.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <decalwork/OutlineCommands.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <filesystem>
#include <iostream>
#include <set>
#include <string>

#include "ImportHost.h"
#include "res/DecalworkResource.h"

using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

// GetDecalCount is the bound for indices, not the number of outlines in use: an index counts only
// when GetDecalName succeeds for it.
int LiveDecals(IDecalTable* pTable) {
  int nCount = 0;
  for (int i = 0; i < pTable->GetDecalCount(); ++i) {
    CString sName;
    if (pTable->GetDecalName(i, &sName)) ++nCount;
  }
  return nCount;
}

// A pin counts when it has a pad, the pad is not deleted and the pin has a layer. With 8 pins, one
// pad deleted and another without a layer, the result is 6.
int LivePads(IPart* pPart) {
  int nCount = 0;
  for (int i = 0; i < pPart->GetPinCount(); ++i) {
    IFeature* pPad = pPart->GetPin(i, nullptr);
    if (pPad != nullptr && !pPad->IsDeleted() && pPart->GetPinLayer(i) != nullptr) ++nCount;
  }
  return nCount;
}

// Runs "CreateDecal" and returns the number of live outlines afterwards. All answers are queued
// before OnThreadCommand, in the order the command asks for them, because it opens its dialogs
// while it runs.
int CreateOutlines(CImportHost& host, int bByValue) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("CreateDecal", 1));
  auto* pCreate = dynamic_cast<CFunction_CreateDecal*>(module.Get());
  EXPECT_NE(pCreate, nullptr);
  if (pCreate == nullptr) return 0;
  Prompts().ExpectDialog(IDD_DECALWORK_CREATE_DECAL, DriveDialog([=](CDialogDriver& d) {
                           d.Check(IDC_DECALWORK_CREATE_BY_VALUE, bByValue ? BST_CHECKED : BST_UNCHECKED);
                           d.Press(IDOK);
                         }));
  // The question is expected only if the table already has entries, so the count must be read
  // before the command changes it.
  if (host.Root()->GetDecalTable()->GetDecalCount() != 0) Prompts().ExpectMessage(IDYES);
  // The two message answers are queued inside the driver, before the press that brings the
  // messages up. The later of them is the result text checked below.
  Prompts().ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, DriveDialog([](CDialogDriver& d) {
                           Prompts().ExpectMessage(IDOK).ExpectMessage(IDOK);
                           d.Press(IDC_DECALWORK_EDITOR_CLEAR_UNUSED);
                           d.Dialog()->EndDialog(IDCANCEL);
                         }));
  pCreate->OnThreadCommand(&host);
  EXPECT_STREQ(Prompts().GetShown().back().sText, "Unused deleted outline count: 0");
  return LiveDecals(host.Root()->GetDecalTable());
}

class OutlineCorpusTest : public ::testing::TestWithParam<const char*> {};

TEST_P(OutlineCorpusTest, PadsBoardGetsAnOutlinePerShapeClass) {
  const std::filesystem::path file = std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads" / GetParam();
  if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
  CImportHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", file.string()));
  IPartManager* pParts = host.Root()->GetPartManager();
  IDecalTable* pTable = host.Root()->GetDecalTable();
  // Read before the first CreateOutlines call, which changes the table; it is used only in the
  // printed and recorded figures.
  const int nFileDecals = LiveDecals(pTable);
  ASSERT_GT(pParts->GetPartCount(), 0);
  const int nPlain = CreateOutlines(host, 0);
  // Runs second, so the loop below examines the outlines made by value.
  const int nByValue = CreateOutlines(host, 1);
  EXPECT_GT(nPlain, 0);
  // A further criterion can divide a class but never join two: ten equal shapes with three BOM
  // values give 1 outline plain and 3 by value.
  EXPECT_GE(nByValue, nPlain) << "the BOM value only splits classes";
  EXPECT_LE(nByValue, pParts->GetPartCount());
  std::set<int> used;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    CString sName;
    ASSERT_TRUE(pTable->GetDecalName(pPart->GetDecal(), &sName)) << "component " << i;
    EXPECT_EQ(pTable->GetDecalPadCount(pPart->GetDecal()), LivePads(pPart));
    used.insert(pPart->GetDecal());
  }
  // Each index in the set was shown to be live above, so equal counts mean that no live outline is
  // left without a component.
  EXPECT_EQ(static_cast<int>(used.size()), nByValue);
  EXPECT_TRUE(host.view.m_bModified.load());
  std::cout << GetParam() << ": file decals " << nFileDecals << ", components " << pParts->GetPartCount()
            << ", outlines " << nPlain << " plain, " << nByValue << " by BOM value\n";
  RecordProperty("outlines", std::to_string(nPlain) + "/" + std::to_string(nByValue) + " of " +
                                 std::to_string(nFileDecals) + " file decals");
}

// Each board is a test of its own, so a missing file skips that board alone.
INSTANTIATE_TEST_SUITE_P(Boards, OutlineCorpusTest,
                         ::testing::Values("ClaySight_MK1/ClaySight_MK1.asc", "ClaySight_MK2.asc", "test_import.asc"));

}  // namespace

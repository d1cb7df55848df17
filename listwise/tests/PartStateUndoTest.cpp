// The undo record of the changes a command makes to the job's components, proven by the job's
// stored bytes: undone, a change gives back the bytes of the start; redone, the bytes it left.
#include <DialogScript.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IValueRecord.h>
#include <gtest/gtest.h>
#include <listwise/Listwise.h>
#include <listwise/UndoPartState.h>
#include <testing/PromptScript.h>
#include <testing/StoredBytes.h>

#include <functional>
#include <string>
#include <vector>

#include "BomBoard.h"
#include "res/ListwiseResource.h"

using bomtest::CBomHost;
using vx::test::Prompts;

namespace {

// The job as the archive stores it.
std::vector<BYTE> Stored(const CBomHost& host) {
  const CQvRef<IValueRecord> options(GetICreateGraphicObj()->CreateValueRecord());
  BOOL bStored = FALSE;
  // The result is kept outside the callback and checked afterwards. Without that check two stores
  // that failed alike would compare as equal and prove nothing.
  std::vector<BYTE> bytes =
      vx::test::StoredBytes([&](CArchive& ar) { bStored = host.Root()->Serialize(ar, options.Get()); });
  EXPECT_TRUE(bStored);
  return bytes;
}

TEST(PartStateUndo, TheBomImportUndoneGivesBackTheStoredJobAndRedoneTheImport) {
  CBomHost host;
  const std::string sReport =
      bomtest::WriteTempFile("undo.txt", "\xCE\xBB\xD6\xC3\t\xB2\xE3\nG1\tT\tx\t10K\nG1\tT\tR1;R2\n");
  const std::vector<BYTE> start = Stored(host);
  CString sPath = sReport.c_str();
  int nFormat = 13;
  Prompts().ExpectDialog(IDD_SPECIAL_BOM, IDOK);
  ASSERT_EQ(Listwise(&host, sPath, nFormat), 1);
  const std::vector<BYTE> imported = Stored(host);
  // If the import changed no bytes, the comparison after Undo would hold without any undoing.
  ASSERT_NE(imported, start);
  ASSERT_EQ(host.undo.records.size(), 1u);
  host.undo.records[0]->Undo(&host);
  EXPECT_EQ(Stored(host), start);
  host.undo.records[0]->Redo(&host);
  EXPECT_EQ(Stored(host), imported);
}

// Every value either kind of command changes: the BOM imports change texts, heights and
// classes, the class commands classes, texts and outlines.
TEST(PartStateUndo, EachValueOfAComponentComesBackAndGoesAgain) {
  // Each row pairs a change with a name that goes into the failure messages, since one loop runs
  // them all.
  struct Change {
    const char* pszWhat;
    std::function<void(IPart*)> apply;
  };
  // The callbacks hold this array by reference, so it has to outlive the table below.
  const CString texts[PART_TEXT_COUNT] = {"4K7", "1%", "1%", "METAL FILM", "SN-7"};
  const Change changes[] = {
      {"class", [](IPart* p) { p->SetPartClass(5); }},
      {"outline", [](IPart* p) { p->SetDecal(1); }},
      {"height", [](IPart* p) { p->SetHeight(2540); }},
      {"texts set", [&](IPart* p) { p->SetValues(texts, -1); }},
      {"texts dropped", [](IPart* p) { p->SetValues(nullptr, -1); }},
      {"all at once",
       [&](IPart* p) {
         p->SetPartClass(14);
         p->SetDecal(0);
         p->SetHeight(100);
         // The second argument has only its lowest bit set here, while the rows above pass -1 with
         // every bit set, so both kinds of call are undone.
         p->SetValues(texts, 0x01);
       }},
  };
  for (const Change& change : changes) {
    // Each change gets a new board, so that no change builds on the one before.
    CBomHost host;
    // The decals are added before the start bytes are taken: SetDecal then has entries to refer
    // to, and the additions do not count as part of the change.
    host.Root()->GetDecalTable()->AddDecal("R0805");
    host.Root()->GetDecalTable()->AddDecal("SOT23");
    // U3 has a description and a serial number from the start, so dropping its texts really
    // changes something.
    IPart* pU3 = host.Part("U3");
    const std::vector<BYTE> start = Stored(host);
    // The order matters: the record is made before the change to hold the old state, and KeepAfter
    // is called after the change to hold the new one. Undo and Redo put back one or the other.
    CQvRef<CUndoPartState> undo(new CUndoPartState(host.Root()->GetPartManager(), "step"));
    change.apply(pU3);
    change.apply(host.Part("R1"));
    const std::vector<BYTE> changed = Stored(host);
    ASSERT_NE(changed, start) << change.pszWhat;
    ASSERT_TRUE(undo->KeepAfter()) << change.pszWhat;
    undo->Undo(&host);
    EXPECT_EQ(Stored(host), start) << change.pszWhat;
    undo->Redo(&host);
    EXPECT_EQ(Stored(host), changed) << change.pszWhat;
  }
}

TEST(PartStateUndo, NothingChangedGivesNoStepButTheDocumentIsMarked) {
  CBomHost host;
  CQvRef<CUndoPartState> undo(new CUndoPartState(host.Root()->GetPartManager(), "step"));
  // With no difference between the two states no record reaches the undo list, but the part pane
  // is still refreshed once and the view marked.
  FinishPartStateChange(&host, undo);
  EXPECT_TRUE(host.undo.records.empty());
  EXPECT_EQ(host.parts.nUpdates, 1);
  EXPECT_TRUE(host.view.m_bModified);
}

}  // namespace

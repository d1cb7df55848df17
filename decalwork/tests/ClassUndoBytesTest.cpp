// The part class commands' undo proven by the job's stored bytes: each command done and undone
// gives back the bytes of the start, and redone the bytes the command left.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IValueRecord.h>
#include <decalwork/ClassCommands.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <testing/StoredBytes.h>

#include <functional>
#include <string>
#include <vector>

#include "ClassBoard.h"
#include "SettingTestUtil.h"

using namespace decaltest;
using vx::test::Prompts;

namespace {

// The job as the archive stores it.
std::vector<BYTE> Stored(const CClassBoard& board) {
  const CQvRef<IValueRecord> options(GetICreateGraphicObj()->CreateValueRecord());
  BOOL bStored = FALSE;
  std::vector<BYTE> bytes =
      vx::test::StoredBytes([&](CArchive& ar) { bStored = board.Root()->Serialize(ar, options.Get()); });
  EXPECT_TRUE(bStored);
  return bytes;
}

// Components with pins, so that their outlines are worked out from the outline records, of
// several classes, with and without BOM texts.
class ClassUndoBytesTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_board.Decals()->AddDecal("R0805");
    m_board.Decals()->AddDecal("SOT23");
    m_board.Headers(3, {"R"});
    m_board.Headers(5, {"C"});
    IPart* pR1 = m_board.Part("R1", m_board.m_pTop, m_board.Pads(m_board.m_pTop, {{0, 0}, {8000, 0}}));
    pR1->SetDecal(0);
    pR1->SetPartClass(0);
    IPart* pC1 = m_board.Part("C1", m_board.m_pTop, m_board.Pads(m_board.m_pTop, {{0, 20000}, {8000, 20000}}));
    const CString texts[PART_TEXT_COUNT] = {"10N", "10%", "10%", "", ""};
    pC1->SetValues(texts, -1);
    pC1->SetHeight(1200);
    m_board.Named("Q1", 2, 1, "BC847");
  }

  /// Runs the command, then checks its one undo step by the stored bytes.
  void ExpectUndoneAndRedone(const std::function<void()>& command) {
    const std::vector<BYTE> start = Stored(m_board);
    command();
    const std::vector<BYTE> changed = Stored(m_board);
    ASSERT_NE(changed, start);
    ASSERT_EQ(m_host.m_undo.m_records.size(), 1u);
    EXPECT_TRUE(m_host.m_titled.m_bModified.load());
    m_host.m_undo.m_records[0]->Undo(&m_host);
    EXPECT_EQ(Stored(m_board), start);
    m_host.m_undo.m_records[0]->Redo(&m_host);
    EXPECT_EQ(Stored(m_board), changed);
  }

  CClassBoard m_board;
  CClassHost m_host{m_board};
  CTempFolder m_folder;
};

TEST_F(ClassUndoBytesTest, ImportOfClassesTextsAndOutlines) {
  const std::string sPath = m_folder.File("classes.asc");
  WriteText(sPath,
            "PART=R1\nNAM=SOT23\nVAL=1K\nTOL=5%\nTYP=3\n:EOD\nPART=C1\nNAM=R0805\nTYP=5\n:EOD\n"
            "PART=Q1\nNAM=?\nTYP=2\n:EOD\n");
  ExpectUndoneAndRedone([&] {
    Prompts().ExpectFileOpen(sPath.c_str());
    CFunction_PartClassImport().OnThreadCommand(&m_host);
  });
}

TEST_F(ClassUndoBytesTest, ClassesByNameHeaders) {
  ExpectUndoneAndRedone([&] {
    Prompts().ExpectMessage(IDYES);
    CFunction_UpdatePartClassByName().OnCommand(&m_host);
  });
}

}  // namespace

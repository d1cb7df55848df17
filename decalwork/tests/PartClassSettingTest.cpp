// Tests of "Component class setting" and of classing by name: the class list by type code, the
// fields of a row and the edits written at once, name headers and percentage texts, the
// statistics by name and by class with their report, part class files of every version, the
// setting file OK writes, and "UpdatePartClassByName" with the classing rule's edge cases.
#include <DialogScript.h>
#include <base/Archive.h>
#include <base/File.h>
#include <base/Path.h>
#include <decalwork/ClassCommands.h>
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/ChildTest.h>
#include <testing/Golden.h>
#include <testing/PromptScript.h>
#include <ui/ListCtrl.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "ClassBoard.h"
#include "SettingTestUtil.h"
#include "classes/PartClassSettingDlg.h"
#include "res/DecalworkResource.h"

using namespace decaltest;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

CListCtrl* List(CDialogDriver& d, int nId) {
  return static_cast<CListCtrl*>(d.Item(nId));
}

/// The cells of a row joined by "|".
std::string Row(CDialogDriver& d, int nId, int nRow, int nColumns) {
  std::string s;
  for (int c = 0; c < nColumns; ++c) s += (c == 0 ? "" : "|") + std::string(List(d, nId)->GetItemText(nRow, c));
  return s;
}

std::vector<std::string> ClassRows(CDialogDriver& d, int nId, int nColumns) {
  std::vector<std::string> rows;
  for (int r = 0; r < List(d, nId)->GetItemCount(); ++r) rows.push_back(Row(d, nId, r, nColumns));
  return rows;
}

/// The row of the class list that shows the class.
int RowOf(CDialogDriver& d, int nClass) {
  CListCtrl* pList = List(d, IDC_DECALWORK_CLASS_LIST);
  for (int r = 0; r < pList->GetItemCount(); ++r) {
    if (static_cast<int>(pList->GetItemData(r)) == nClass) return r;
  }
  return -1;
}

std::string LastClassShown() {
  const auto shown = Prompts().GetShown();
  return shown.empty() ? std::string() : std::string(shown.back().sText.GetString());
}

std::vector<std::string> Headers(IPartClassTable* pTable, int nClass) {
  std::vector<std::string> headers;
  const PART_CLASS* pRecord = pTable->GetClass(nClass);
  for (INT_PTR i = 0; pRecord != nullptr && i < pRecord->asPrefixes.GetSize(); ++i)
    headers.push_back(pRecord->asPrefixes[i].GetString());
  return headers;
}

// R1, R2 (resistors), C1 (capacitor), U1 and an empty name without class, a test point and a
// deleted resistor; the headers R and C.
class PartClassSettingTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_board.Headers(3, {"R"});
    m_board.Headers(5, {"C"});
    PART_CLASS resistor;
    resistor.asPrefixes.Add("R");
    resistor.sValue = "10K";
    resistor.sTolPlus = "5%";
    resistor.sTolMinus = "1%";
    resistor.sType = "T";
    m_board.Classes()->SetClass(3, &resistor);
    m_board.Named("R1", 3);
    m_board.Named("C1", 5);
    m_board.Named("U1");
    m_board.Named("R2", 3);
    m_board.Named("");
    m_board.Named("VX_TP1", 18);
    m_board.Named("R3", 3)->SetDeleted(TRUE);
  }

  void Run(std::function<void(CDialogDriver&, CPartClassSettingDlg&)> script) {
    Prompts().ExpectDialog(IDD_DECALWORK_CLASS_SETTING,
                           DriveDialog([script](CDialogDriver& d) { script(d, *d.As<CPartClassSettingDlg>()); }));
    CFunction_PartClassSetting command;
    command.m_clock = [] { return CTime(2026, 3, 7, 9, 5, 4); };
    command.OnCommand(&m_host);
  }

  CClassBoard m_board;
  CClassHost m_host{m_board};
  CTempFolder m_folder;
};

TEST_F(PartClassSettingTest, RowsByTypeCodeAndFieldsWrittenAtOnce) {
  Run([&](CDialogDriver& d, CPartClassSettingDlg& dlg) {
    CListCtrl* pList = List(d, IDC_DECALWORK_CLASS_LIST);
    ASSERT_EQ(pList->GetItemCount(), 31);
    EXPECT_EQ(Row(d, IDC_DECALWORK_CLASS_LIST, 0, 3), "0|IC[INTEGRATED CIRCUIT]|");
    EXPECT_EQ(Row(d, IDC_DECALWORK_CLASS_LIST, 9, 2), "9|RESISTOR NETWORK(SI)");
    EXPECT_EQ(Row(d, IDC_DECALWORK_CLASS_LIST, 10, 7), "10|RESISTOR|R|10K|5%|1%|T");
    EXPECT_EQ(pList->GetItemData(10), 3u);
    EXPECT_EQ(Row(d, IDC_DECALWORK_CLASS_LIST, 30, 2), "30|UNKNOWN");
    // The fields of a row, the tolerances without their "%".
    pList->Click(10);
    EXPECT_EQ(dlg.m_nSelected, 10);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_HEADERS), "R");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_VALUE), "10K");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_TOL_PLUS), "5");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_TOL_MINUS), "1");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_TYPE), "T");
    const std::pair<const char*, const char*> tolerances[] = {
        {"100", "100%"}, {"0", "0%"}, {"", ""}, {" 7 ", "7%"}, {" 3 ", "3%"}};
    for (const auto& [pszTyped, pszShown] : tolerances) {
      d.Type(IDC_DECALWORK_CLASS_TOL_PLUS, pszTyped);
      EXPECT_STREQ(pList->GetItemText(10, 4), pszShown) << pszTyped;
    }
    // A field that is no whole number of percent from 0 to 100 leaves the column as it was: never
    // "0%", its leading digits, 150 held to 100% or 5.9 cut to 5%.
    std::vector<std::string> bad = {"150", "-5", "5.9", "7.5", "99999999999"};
    for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) bad.push_back(field.sField);
    for (const std::string& sField : bad) {
      d.Type(IDC_DECALWORK_CLASS_TOL_PLUS, sField.c_str());
      EXPECT_STREQ(pList->GetItemText(10, 4), "3%") << sField;
    }
    // OK and Update refuse such a field with the data exchange's message and keep the dialog.
    for (const int nButton : {IDOK, IDC_DECALWORK_CLASS_UPDATE}) {
      Prompts().ExpectMessage([](const vx::MessagePrompt& prompt) {
        EXPECT_STREQ(prompt.sText, "Please enter an integer between 0 and 100.");
        return IDOK;
      });
      d.Press(nButton);
      Prompts().CheckAllUsed();
      EXPECT_FALSE(d.Ended());
    }
    d.Type(IDC_DECALWORK_CLASS_TOL_PLUS, "3");
    d.Type(IDC_DECALWORK_CLASS_VALUE, "  1K ");
    d.Type(IDC_DECALWORK_CLASS_HEADERS, "R, RN;RP");
    EXPECT_EQ(Row(d, IDC_DECALWORK_CLASS_LIST, 10, 4), "10|RESISTOR|R, RN;RP|1K");
    // Another row shows its own, empty fields.
    pList->Click(0);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_HEADERS), "");
    d.Press(IDCANCEL);
  });
  // Cancel keeps the job's table.
  EXPECT_EQ(Headers(m_board.Classes(), 3), (std::vector<std::string>{"R"}));
}

TEST(PartClassSettingTextTest, NameHeadersAndPercentages) {
  const std::pair<const char*, std::vector<std::string>> headers[] = {
      {"R, RN;RP", {"R", "RN", "RP"}},
      {" A|B\tC  ,,D ", {"A", "B", "C", "D"}},
      {"A\r\nB", {"A\r\nB"}},
      {"  ", {}},
  };
  for (const auto& [pszText, expected] : headers) {
    CStringArray split;
    SplitNameHeaders(pszText, &split);
    std::vector<std::string> got;
    for (INT_PTR i = 0; i < split.GetSize(); ++i) got.push_back(split[i].GetString());
    EXPECT_EQ(got, expected) << pszText;
  }
}

TEST_F(PartClassSettingTest, UpdateClassStoresTheListAndClassesTheJob) {
  IPart* pNetwork = m_board.Named("RN1");
  IPart* pUnit = m_board.Parts()->GetPart(m_board.Parts()->FindPart("U1"));
  Run([&](CDialogDriver& d, CPartClassSettingDlg&) {
    List(d, IDC_DECALWORK_CLASS_LIST)->Click(10);
    d.Type(IDC_DECALWORK_CLASS_HEADERS, "R, RN;RP");
    // No: nothing stored.
    Prompts().ExpectMessage(IDNO);
    d.Press(IDC_DECALWORK_CLASS_UPDATE);
    EXPECT_EQ(LastClassShown(), "Class component by setting?");
    EXPECT_EQ(pNetwork->GetPartClass(), -1);
    Prompts().ExpectMessage(IDYES);
    d.Press(IDC_DECALWORK_CLASS_UPDATE);
    EXPECT_EQ(Headers(m_board.Classes(), 3), (std::vector<std::string>{"R", "RN", "RP"}));
    EXPECT_EQ(pNetwork->GetPartClass(), 3);
    EXPECT_EQ(pUnit->GetPartClass(), -1);
    EXPECT_TRUE(m_host.m_titled.m_bModified.load());
    ASSERT_EQ(m_host.m_undo.m_records.size(), 1u);
    // The statistics follow: RN1 joined the resistors.
    EXPECT_EQ(Row(d, IDC_DECALWORK_CLASS_STAT_LIST, 0, 3), "RESISTOR|3|R;RN");
    d.Press(IDCANCEL);
  });
  // Cancel after "Update class" leaves the job classed.
  EXPECT_EQ(pNetwork->GetPartClass(), 3);
  m_host.m_undo.m_records[0]->Undo(&m_host);
  EXPECT_EQ(pNetwork->GetPartClass(), -1);
}

TEST_F(PartClassSettingTest, StatisticsByClassAndByNameAndTheirReport) {
  Run([&](CDialogDriver& d, CPartClassSettingDlg& dlg) {
    EXPECT_EQ(d.Dialog()->IsDlgButtonChecked(IDC_DECALWORK_CLASS_BY_CLASS), BST_CHECKED);
    EXPECT_EQ(ClassRows(d, IDC_DECALWORK_CLASS_STAT_LIST, 3),
              (std::vector<std::string>{"RESISTOR|2|R", "CAPACITOR|1|C", "Other|2|U", "Total|5|"}));
    const std::string sPath = m_folder.File("stat.txt");
    Prompts().ExpectFileSave(sPath.c_str());
    d.Press(IDC_DECALWORK_CLASS_SAVE_STAT);
    EXPECT_TRUE(vx::test::FileMatchesGolden(sPath, std::string(DECALWORK_GOLDEN_DIR) + "/class-statistics.txt"));
    // A statistics row fills the header field and leaves no class row selected.
    List(d, IDC_DECALWORK_CLASS_LIST)->Click(10);
    List(d, IDC_DECALWORK_CLASS_STAT_LIST)->Click(0);
    EXPECT_EQ(dlg.m_nSelected, -1);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_HEADERS), "R");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_VALUE), "");
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_TYPE), "");
    d.Type(IDC_DECALWORK_CLASS_TYPE, "X");
    EXPECT_EQ(Row(d, IDC_DECALWORK_CLASS_LIST, 10, 7), "10|RESISTOR|R|10K|5%|1%|T");
    d.Dialog()->CheckDlgButton(IDC_DECALWORK_CLASS_BY_CLASS, BST_UNCHECKED);
    d.Check(IDC_DECALWORK_CLASS_BY_NAME);
    EXPECT_EQ(ClassRows(d, IDC_DECALWORK_CLASS_STAT_LIST, 2),
              (std::vector<std::string>{"R|2", "C|1", "U|1", "Total|4"}));
    // In this mode a statistics row does nothing.
    d.Type(IDC_DECALWORK_CLASS_HEADERS, "KEEP");
    List(d, IDC_DECALWORK_CLASS_STAT_LIST)->Click(1);
    EXPECT_STREQ(d.Text(IDC_DECALWORK_CLASS_HEADERS), "KEEP");
    Prompts().ExpectFileSave(m_folder.File("no/such/folder/stat.txt").c_str()).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_CLASS_SAVE_STAT);
    EXPECT_EQ(LastClassShown(), "Fail to open file!");
    d.Press(IDCANCEL);
  });
}

TEST(PartClassSettingStatTest, OnlyTestPointsGiveTotalZero) {
  CClassBoard board;
  board.Named("VX_TP1", 18);
  board.Named("VX_TP2");
  CClassHost host(board);
  Prompts().ExpectDialog(IDD_DECALWORK_CLASS_SETTING, DriveDialog([](CDialogDriver& d) {
                           EXPECT_EQ(ClassRows(d, IDC_DECALWORK_CLASS_STAT_LIST, 3),
                                     (std::vector<std::string>{"Total|0|"}));
                           d.Press(IDCANCEL);
                         }));
  CFunction_PartClassSetting().OnCommand(&host);
}

// ---- part class files ----

/// A hand-made part class file: version, count, then per record the headers and the fields the
/// version stores.
std::vector<BYTE> ClassFile(UINT nVersion, const std::vector<std::vector<std::string>>& records) {
  std::vector<BYTE> bytes;
  auto int32 = [&bytes](UINT n) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<BYTE>(n >> (8 * i)));
  };
  auto text = [&bytes](const std::string& s) {
    bytes.push_back(static_cast<BYTE>(s.size()));
    bytes.insert(bytes.end(), s.begin(), s.end());
  };
  int32(nVersion);
  int32(static_cast<UINT>(records.size()));
  // Each record: its headers, then value, TOL+, TOL- and type as far as the version has them.
  for (const auto& record : records) {
    int32(1);
    text(record[0]);
    for (size_t i = 1; i < record.size(); ++i) text(record[i]);
  }
  return bytes;
}

TEST_F(PartClassSettingTest, PartClassFilesOfEveryVersionSavedAndLoaded) {
  struct Case {
    UINT nVersion;
    std::vector<std::string> fields;
    const char* pszRow;
  };
  // Class 0 is the first row (type code 0); its columns 2-6.
  const Case cases[] = {
      {0, {"U"}, "U||||"},
      {1, {"U", "5%"}, "U||5%|5%|"},
      {2, {"U", "5%", "1%"}, "U||5%|1%|"},
      {3, {"U", "1K", "5%", "1%"}, "U|1K|5%|1%|"},
      {4, {"U", "1K", "5%", "1%", "IC"}, "U|1K|5%|1%|IC"},
  };
  const std::string sPath = m_folder.File("classes.cpc");
  Run([&](CDialogDriver& d, CPartClassSettingDlg&) {
    auto columns = [&](int nRow) {
      std::string s;
      for (int c = 2; c < 7; ++c)
        s += (c == 2 ? "" : "|") + std::string(List(d, IDC_DECALWORK_CLASS_LIST)->GetItemText(nRow, c));
      return s;
    };
    for (const Case& c : cases) {
      WriteFileBytes(sPath, ClassFile(c.nVersion, {c.fields}));
      Prompts().ExpectFileOpen(sPath.c_str());
      d.Press(IDC_DECALWORK_CLASS_LOAD);
      EXPECT_EQ(columns(0), c.pszRow) << "version " << c.nVersion;
      // One record: the other rows' columns are empty.
      EXPECT_EQ(columns(RowOf(d, 3)), "||||") << "version " << c.nVersion;
    }
    // A newer version and a cut file are refused and leave the list as it was.
    for (const std::vector<BYTE>& bad : {ClassFile(5, {{"Q"}}), std::vector<BYTE>{4, 0, 0, 0, 9}}) {
      WriteFileBytes(sPath, bad);
      Prompts().ExpectFileOpen(sPath.c_str()).ExpectMessage(IDOK);
      d.Press(IDC_DECALWORK_CLASS_LOAD);
      EXPECT_EQ(LastClassShown(), "Fail to load setting!");
      EXPECT_EQ(columns(0), "U|1K|5%|1%|IC");
    }
    // Saved from the list: 31 records, read back the same.
    Prompts().ExpectFileSave(sPath.c_str());
    d.Press(IDC_DECALWORK_CLASS_SAVE);
    Prompts().ExpectFileSave(m_folder.File("no/such/folder/x.cpc").c_str()).ExpectMessage(IDOK);
    d.Press(IDC_DECALWORK_CLASS_SAVE);
    EXPECT_EQ(LastClassShown(), "Fail to save current setting!");
    d.Press(IDCANCEL);
  });
  CQvRef<IPartClassTable> table(GetICreateGraphicObj()->CreatePartClassTable());
  CFile file(sPath.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load, 4096);
  ASSERT_TRUE(table->Serialize(ar));
  EXPECT_NE(table->GetClass(30), nullptr);
  EXPECT_EQ(table->GetClass(31), nullptr);
  EXPECT_EQ(table->GetClass(0)->sType, "IC");
  EXPECT_EQ(Headers(table.Get(), 0), (std::vector<std::string>{"U"}));
  EXPECT_TRUE(Headers(table.Get(), 3).empty());
  // The job's table was never touched.
  EXPECT_EQ(m_board.Classes()->GetClass(0)->sType, "");
}

// Runs only as the child of the test below, from a program folder of its own, whose setting
// file OK writes.
VX_CHILD_TEST_F(PartClassSettingTest, OkWritesTheSettingFile, kOwnProgramFolderVar) {
  CQvRef<IPartClassTable> saved(GetICreateGraphicObj()->CreatePartClassTable());
  const std::filesystem::path setting = std::string(vx::GetProgramFolder().GetString()) + "Setting/PartClass";
  std::filesystem::create_directories(setting.parent_path());
  Run([&](CDialogDriver& d, CPartClassSettingDlg&) {
    List(d, IDC_DECALWORK_CLASS_LIST)->Click(0);
    d.Type(IDC_DECALWORK_CLASS_HEADERS, "U");
    d.Press(IDOK);
  });
  ASSERT_TRUE(saved->Load());
  EXPECT_EQ(Headers(saved.Get(), 0), (std::vector<std::string>{"U"}));
  EXPECT_EQ(Headers(m_board.Classes(), 0), (std::vector<std::string>{"U"}));
  // A folder where the file belongs: the message, the dialog closed all the same and the job's
  // table changed.
  std::filesystem::remove(setting);
  std::filesystem::create_directories(setting);
  Run([&](CDialogDriver& d, CPartClassSettingDlg&) {
    List(d, IDC_DECALWORK_CLASS_LIST)->Click(0);
    d.Type(IDC_DECALWORK_CLASS_HEADERS, "IC");
    Prompts().ExpectMessage(IDOK);
    d.Press(IDOK);
    EXPECT_TRUE(d.Ended());
  });
  EXPECT_EQ(LastClassShown(), "Fail to save current setting!");
  EXPECT_EQ(Headers(m_board.Classes(), 0), (std::vector<std::string>{"IC"}));
  std::filesystem::remove_all(setting);
}

TEST(PartClassSettingSystem, OkWritesTheSettingFileOfAProgramFolderOfItsOwn) {
  CTempFolder folder;
  std::string sLog;
  EXPECT_EQ(RunFromOwnProgramFolder(folder, "PartClassSettingTest.OkWritesTheSettingFile", sLog), 0) << sLog;
  EXPECT_NE(sLog.find("[  PASSED  ] 1 test"), std::string::npos) << sLog;
}

// ---- classing by name ----

TEST(UpdatePartClassByNameTest, HeadersClassTheJob) {
  CClassBoard board;
  board.Headers(3, {"R", "r"});
  board.Headers(4, {"RN"});
  board.Headers(5, {"R", "C"});
  board.Headers(6, {"c"});
  struct Case {
    const char* pszName;
    int nBefore;
    int nClass;
  };
  const Case cases[] = {
      {"R12", -1, 3}, {"RN12", -1, 4}, {"RX1", 2, -1}, {"R", -1, 3}, {"R-1", 3, -1},
      {"C1", -1, 5},  {"CN1", 5, -1},  {"R1A", -1, 3}, {"", 7, -1},
  };
  std::vector<IPart*> parts;
  for (const Case& c : cases) parts.push_back(board.Named(c.pszName, c.nBefore));
  IPart* pDeleted = board.Named("R9", 9);
  pDeleted->SetDeleted(TRUE);
  CClassHost host(board);
  // No changes nothing.
  Prompts().ExpectMessage(IDNO);
  CFunction_UpdatePartClassByName().OnCommand(&host);
  EXPECT_EQ(parts[0]->GetPartClass(), -1);
  EXPECT_FALSE(host.m_titled.m_bModified.load());
  Prompts().ExpectMessage(IDYES);
  CFunction_UpdatePartClassByName().OnCommand(&host);
  EXPECT_EQ(LastClassShown(), "Class component by setting?");
  for (size_t i = 0; i < parts.size(); ++i) EXPECT_EQ(parts[i]->GetPartClass(), cases[i].nClass) << cases[i].pszName;
  EXPECT_EQ(pDeleted->GetPartClass(), 9);
  EXPECT_TRUE(host.m_titled.m_bModified.load());
  EXPECT_EQ(host.m_undo.m_records.size(), 1u);
}

TEST(UpdatePartClassByNameTest, TestPointsWithOtherPinCountsAreNamed) {
  CClassBoard board;
  board.Headers(18, {"TP"});
  board.Part("TP1", board.m_pTop, board.Pads(board.m_pTop, {{0, 0}, {1000, 0}}));
  board.Part("TP2", board.m_pTop, board.Pads(board.m_pTop, {{0, 5000}}));
  for (int i = 3; i <= 52; ++i) board.Named(("TP" + std::to_string(i)).c_str());
  CClassHost host(board);
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDOK);
  CFunction_UpdatePartClassByName().OnCommand(&host);
  std::string sNames = "TP1";
  for (int i = 3; i <= 50; ++i) sNames += ",TP" + std::to_string(i);
  EXPECT_EQ(LastClassShown(), "There are 2 more pins on TP:" + sNames + ",...");
}

}  // namespace

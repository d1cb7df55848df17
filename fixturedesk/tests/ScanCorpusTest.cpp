// A corpus PADS design imported through "InputPads": "ScanEdge" between its parts lists the nets
// that join them, directly and, with resistors allowed, through the design's series resistors;
// "DeleteAllParts", Undo and Redo bring every component back as it was.
//
// ClaySight MK1's net list, read by hand: U1, U29 and U30 alone share the nets U1_24, U1_25,
// U1_26 and U1_27 (U1.24-27, U29.4-1, U30.1-4); U1 reaches U9 only through the resistor M1 (U1_1:
// U1.1 M1.2, U9_20: U9.20 M1.1), as it reaches U2-U8 through M8-M2.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <RecordingUndoWnd.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "ImportHost.h"
#include "res/ScanResource.h"

using importtest::CImportHost;
using vx::test::CDialogDriver;
using vx::test::DriveDialog;
using vx::test::Prompts;

namespace {

const std::filesystem::path kScanBoard =
    std::filesystem::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK1/ClaySight_MK1.asc";

class CScanHost : public CImportHost {
public:
  CScanHost() { m_pUndoWnd = &undo; }
  CRecordingUndoWnd undo;
};

/// The result file's net lines, sorted, after its "Total" line and the blank line.
std::vector<std::string> NetLines(const std::string& sPath, std::string* pTotal) {
  std::ifstream in(sPath, std::ios::binary);
  std::vector<std::string> lines;
  for (std::string sLine; std::getline(in, sLine);) lines.push_back(sLine);
  if (lines.size() < 2) return {};
  *pTotal = lines[0];
  std::vector<std::string> nets(lines.begin() + 2, lines.end());
  std::sort(nets.begin(), nets.end());
  return nets;
}

class ScanCorpusTest : public ::testing::Test {
protected:
  void SetUp() override {
    if (!std::filesystem::exists(kScanBoard)) GTEST_SKIP() << "no corpus file " << kScanBoard;
    ASSERT_TRUE(m_host.ImportDesign("InputPads", kScanBoard.string()));
    m_sFolder = (std::filesystem::temp_directory_path() / ("scancorpus-" + std::to_string(::getpid()))).string();
    std::filesystem::create_directories(m_sFolder);
  }
  void TearDown() override {
    std::error_code ec;
    if (!m_sFolder.empty()) std::filesystem::remove_all(m_sFolder, ec);
  }

  void Command(const char* pszName) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszName, 1));
    ASSERT_TRUE(module) << pszName;
    module->OnCommand(&m_host);
  }

  CScanHost m_host;
  std::string m_sFolder;
};

TEST_F(ScanCorpusTest, ScanBetweenPartsListsTheNetsThatJoinThem) {
  IPartManager* pParts = m_host.Root()->GetPartManager();
  // The design's resistors M1-M8, classed by the fixture engineer; their value texts are empty.
  for (int i = 1; i <= 8; ++i) pParts->GetPart(pParts->FindPart(("M" + std::to_string(i)).c_str()))->SetPartClass(3);
  const std::string sDirect = m_sFolder + "/direct.txt";
  const std::string sThrough = m_sFolder + "/through.txt";
  Prompts().ExpectDialog(IDD_DECALWORK_SCAN_EDGE, DriveDialog([&](CDialogDriver& d) {
                           d.Type(IDC_DECALWORK_SCAN_LINKS, "*u1 u29 u30");
                           Prompts().ExpectFileSave(sDirect.c_str());
                           d.Press(IDC_DECALWORK_SCAN_SCAN);
                           // U1 and U9 share no net of their own.
                           d.Type(IDC_DECALWORK_SCAN_LINKS, "*U1 U9");
                           Prompts().ExpectMessage(IDOK);
                           d.Press(IDC_DECALWORK_SCAN_SCAN);
                           EXPECT_STREQ(Prompts().GetShown().back().sText, "No net");
                           d.Check(IDC_DECALWORK_SCAN_RESISTOR);
                           d.Type(IDC_DECALWORK_SCAN_RESISTANCE, "1K");
                           Prompts().ExpectFileSave(sThrough.c_str());
                           d.Press(IDC_DECALWORK_SCAN_SCAN);
                           d.Press(IDOK);
                         }));
  m_host.view.m_bModified = FALSE;
  Command("ScanEdge");
  std::string sTotal;
  EXPECT_EQ(NetLines(sDirect, &sTotal), (std::vector<std::string>{"U1_24\r", "U1_25\r", "U1_26\r", "U1_27\r"}));
  EXPECT_EQ(sTotal, "Total: 4\r");
  EXPECT_EQ(NetLines(sThrough, &sTotal), (std::vector<std::string>{"U1_1\r", "U9_20\r"}));
  EXPECT_EQ(sTotal, "Total: 2\r");
  EXPECT_FALSE(m_host.view.m_bModified) << "a scan changes nothing in the job";
}

struct PartState {
  std::string sName;
  BOOL bDeleted;
  int nPins;
  int nDecal;
  int nClass;
  bool operator==(const PartState&) const = default;
};

std::vector<PartState> ScanStates(IPartManager* pParts) {
  std::vector<PartState> states;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    CString sName;
    states.push_back({pPart->GetName(&sName)->GetString(), pPart->IsDeleted(), pPart->GetPinCount(), pPart->GetDecal(),
                      pPart->GetPartClass()});
  }
  return states;
}

TEST_F(ScanCorpusTest, DeleteAllPartsUndoAndRedo) {
  IPartManager* pParts = m_host.Root()->GetPartManager();
  const std::vector<PartState> before = ScanStates(pParts);
  ASSERT_EQ(before.size(), 36u);
  const int nDecals = m_host.Root()->GetDecalTable()->GetDecalCount();
  Prompts().ExpectMessage(IDYES).ExpectMessage(IDNO);
  Command("DeleteAllParts");
  for (const PartState& s : ScanStates(pParts)) EXPECT_TRUE(s.bDeleted) << s.sName;
  ASSERT_EQ(m_host.undo.records.size(), 1u);
  EXPECT_TRUE(m_host.view.m_bModified);
  EXPECT_EQ(m_host.Root()->GetDecalTable()->GetDecalCount(), nDecals);
  m_host.undo.records[0]->Undo(&m_host);
  EXPECT_EQ(ScanStates(pParts), before);
  m_host.undo.records[0]->Redo(&m_host);
  for (const PartState& s : ScanStates(pParts)) EXPECT_TRUE(s.bDeleted) << s.sName;
  m_host.undo.records[0]->Undo(&m_host);
  EXPECT_EQ(ScanStates(pParts), before);
}

}  // namespace

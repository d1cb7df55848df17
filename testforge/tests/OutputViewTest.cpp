// The viewer document writer: the bytes of the header items, the layers and features the board
// body keeps, the settings in the registry, and failed writes that leave nothing behind.
#include <base/Archive.h>
#include <base/Registry.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IValueRecord.h>
#include <corekit/IReg.h>
#include <testforge/OutputView.h>
#include <testing/DiskFull.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <regex>
#include <unistd.h>

#include "DrawBoard.h"
#include "ViewHost.h"

using tftest::CViewHost;
namespace fs = std::filesystem;

namespace {

constexpr char kViewRegPath[] = "Vexa-ICT\\Testforge\\OutputView";

// The writer with the date of writing fixed.
class CDatedOutputView : public CFunction_OutputView {
public:
  CString GetDateText() const override { return m_sDate.IsEmpty() ? CFunction_OutputView::GetDateText() : m_sDate; }
  CString m_sDate = "March 07, 2026";
};

// Two graphic layers with a pad and a line each, and a drill layer with a hole.
void FillBoard(IGraphicData* pRoot) {
  ILayerList* pList = pRoot->GetLayerList();
  for (int i = 0; i < 2; ++i) {
    IPhysicLayer* pLayer = bktest::CDrawBoard::AddLayerTo(pList, LAYER_TYPE_TOP + i, 0xFF, 0xFF00);
    bktest::CDrawBoard::AddPad(pLayer, {1000, 1000});
    bktest::CDrawBoard::AddLine(pLayer, {0, 0}, {5000, 0});
  }
  auto* pDrill = static_cast<IDrlLayer*>(pList->CreateLayer(LAYER_KIND_DRILL));
  pDrill->AddDrlHole()->Set(POINT{100, 200}, 1);
}

// Reads a written document's board body into pRoot, past its eight header items.
bool LoadBody(const fs::path& path, IGraphicData* pRoot) {
  CFile file(path.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  CString s;
  UINT nVersion = 0;
  ar >> s >> nVersion;
  for (int i = 0; i < 6; ++i) ar >> s;
  IValueRecord* pOptions = GetICreateGraphicObj()->CreateValueRecord();
  pOptions->SetValue2(1);
  const BOOL bDone = pRoot->Serialize(ar, pOptions);
  pOptions->Release();
  return bDone != FALSE;
}

int CountOf(ILayer* pLayer, int (ILogicLayer::*pfnCount)()) {
  auto* pPhysic = dynamic_cast<IPhysicLayer*>(pLayer);
  int n = 0;
  for (int i = 0; pPhysic != nullptr && i < pPhysic->GetLogicLayerCount(); ++i)
    n += (pPhysic->GetLogicLayer(i)->*pfnCount)();
  return n;
}

CByteArray Checks(std::initializer_list<BYTE> values) {
  CByteArray a;
  for (BYTE b : values) a.Add(b);
  return a;
}

}  // namespace

// Items 1-8, scrambled by hand: letters k-z and A-Z shift by position, digits and a-j swap.
TEST(OutputViewTest, HeaderItemsAreTheScrambledTextsInFileOrder) {
  const fs::path dir = tftest::TempFolder("view-header");
  CViewHost host;
  CDatedOutputView view;
  view.m_sPassword = "Ab1";
  view.m_sCorpName = "Vexa Ltd";
  view.m_sWorkNo = "W-42";
  view.m_sDescription = "Line1\r\nLine2";
  CByteArray checks;
  ASSERT_TRUE(view.WriteViewFile(checks, (dir / "a.vvw").c_str(), &host));

  std::vector<unsigned char> expected;
  auto text = [&expected](const std::string& s) {
    expected.push_back(static_cast<unsigned char>(s.size()));
    expected.insert(expected.end(), s.begin(), s.end());
  };
  text("C1n4-y2zz6rk8 62p5z.");
  expected.insert(expected.end(), {1, 0, 0, 0});
  text("");
  text("H8c");
  text("T7x64 ee, jbgd");
  text("C1n4 Qx0");
  text("D-fg");
  text("S5t8i\r\nY9m1d");
  const std::vector<unsigned char> bytes = tftest::ReadBytes(dir / "a.vvw");
  ASSERT_GT(bytes.size(), expected.size());
  EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(expected.size())), expected);
  // The settings keep their plain values.
  EXPECT_STREQ(view.m_sPassword, "Ab1");
  EXPECT_EQ(tftest::FilesIn(dir), std::vector<std::string>{"a.vvw"});
}

TEST(OutputViewTest, DateOfWritingHasAnEnglishMonth) {
  CDatedOutputView view;
  view.m_sDate.Empty();
  const std::string sDate = view.GetDateText().GetString();
  EXPECT_TRUE(std::regex_match(sDate, std::regex("(January|February|March|April|May|June|July|August|September|"
                                                 "October|November|December) [0-3][0-9], 2[0-9]{3}")))
      << sDate;
}

TEST(OutputViewTest, ProposedPathIsBelowTheJobInTheTitlesViewFolder) {
  struct Case {
    const char* pszJob;
    const char* pszTitle;
    const char* pszPath;
  };
  const Case cases[] = {
      {"D:\\Jobs\\B12", "B12", "D:\\Jobs\\B12\\B12-View\\B12.vvw"},
      {"/jobs/b1", "", "/jobs/b1\\Untitled-View\\Untitled.vvw"},
      {"", "B7", "\\B7-View\\B7.vvw"},
      // The title is one file-name component: its separators and ".." never leave the job.
      {"/jobs/b1", "..\\..\\evil", "/jobs/b1\\.._.._evil-View\\.._.._evil.vvw"},
      {"/jobs/b1", "a/b:c", "/jobs/b1\\a_b_c-View\\a_b_c.vvw"},
      {"/jobs/b1", "..", "/jobs/b1\\_-View\\_.vvw"},
  };
  for (const Case& c : cases) EXPECT_STREQ(CFunction_OutputView::ProposedPath(c.pszJob, c.pszTitle), c.pszPath);
}

// The save filter empties unticked layers of any kind; without lines, graphic layers keep their
// pads only and the drill layer is untouched. The ticks stay on the job's layers.
TEST(OutputViewTest, BodyKeepsTickedLayersAndPadsOnlyWhenAsked) {
  struct Case {
    std::initializer_list<BYTE> checks;
    BOOL bOutputLine;
    int nPads0, nLines0, nPads1, nLines1;
    BOOL bDrill;
  };
  const Case cases[] = {
      {{1, 1, 1}, TRUE, 1, 1, 1, 1, TRUE},
      {{1, 0, 1}, FALSE, 1, 0, 0, 0, TRUE},
      {{0, 1, 0}, TRUE, 0, 0, 1, 1, FALSE},
  };
  const fs::path dir = tftest::TempFolder("view-body");
  for (const Case& c : cases) {
    CViewHost host;
    FillBoard(host.m_pRoot);
    CDatedOutputView view;
    view.m_bOutputLine = c.bOutputLine;
    CByteArray checks = Checks(c.checks);
    ASSERT_TRUE(view.WriteViewFile(checks, (dir / "b.vvw").c_str(), &host));
    ILayerList* pJob = host.m_pRoot->GetLayerList();
    for (int i = 0; i < 3; ++i) EXPECT_EQ(pJob->GetLayer(i)->IsChecked() != 0, checks[i] != 0);

    IGraphicData* pRead = GetICreateGraphicObj()->CreateGraphicData();
    ASSERT_TRUE(LoadBody(dir / "b.vvw", pRead));
    ILayerList* pList = pRead->GetLayerList();
    ASSERT_EQ(pList->GetLayerCount(), 3);
    EXPECT_EQ(CountOf(pList->GetLayer(0), &ILogicLayer::GetPadCount), c.nPads0);
    EXPECT_EQ(CountOf(pList->GetLayer(0), &ILogicLayer::GetLineCount), c.nLines0);
    EXPECT_EQ(CountOf(pList->GetLayer(1), &ILogicLayer::GetPadCount), c.nPads1);
    EXPECT_EQ(CountOf(pList->GetLayer(1), &ILogicLayer::GetLineCount), c.nLines1);
    EXPECT_EQ(pList->GetLayer(2)->GetLayerKind(), LAYER_KIND_DRILL);
    EXPECT_EQ(pList->GetLayer(2)->HasFeatures(), c.bDrill);
    pRead->Release();
  }
}

TEST(OutputViewTest, MissingFolderIsMadeOneLevelDeep) {
  const fs::path dir = tftest::TempFolder("view-folder");
  CViewHost host;
  CDatedOutputView view;
  CByteArray checks;
  ASSERT_TRUE(view.WriteViewFile(checks, (dir / "B12-View" / "B12.vvw").c_str(), &host));
  EXPECT_TRUE(fs::exists(dir / "B12-View" / "B12.vvw"));
}

// Paths the writer cannot use: its message (or none), FALSE, and nothing left in the folder.
TEST(OutputViewTest, UnusablePathsFailWithTheirMessageAndLeaveNothing) {
  const fs::path dir = tftest::TempFolder("view-fail");
  fs::create_directories(dir / "locked");
  fs::permissions(dir / "locked", fs::perms::owner_read | fs::perms::owner_exec);
  const bool bRoot = ::geteuid() == 0;
  struct Case {
    std::string sPath;
    std::string sMessage;
  };
  const std::string sMissing = (dir / "no" / "such").string();
  const std::vector<Case> cases = {
      {"", ""},
      {"b.vvw", ""},
      {sMissing + "/b.vvw", "Fail to create directory!--" + sMissing},
      {(dir / "locked" / "b.vvw").string(), bRoot ? "" : "Fail to open file!"},
  };
  for (const Case& c : cases) {
    if (bRoot && c.sPath.find("locked") != std::string::npos) continue;
    if (!c.sMessage.empty()) vx::test::Prompts().ExpectMessage(IDOK);
    CViewHost host;
    CDatedOutputView view;
    CByteArray checks;
    EXPECT_FALSE(view.WriteViewFile(checks, c.sPath.c_str(), &host)) << c.sPath;
    const auto shown = vx::test::Prompts().GetShown();
    if (!c.sMessage.empty()) {
      ASSERT_EQ(shown.size(), 1u) << c.sPath;
      EXPECT_STREQ(shown[0].sText, c.sMessage.c_str());
    } else {
      EXPECT_TRUE(shown.empty()) << c.sPath;
    }
    vx::test::Prompts().Reset();
  }
  EXPECT_TRUE(tftest::FilesIn(dir / "locked").empty());
  EXPECT_EQ(tftest::FilesIn(dir), std::vector<std::string>{"locked"});
  fs::permissions(dir / "locked", fs::perms::owner_all);
}

// A write that runs out of room (a file-size limit stands in for a full disk) reports the
// error and leaves the earlier document as it was, with no temporary file beside it.
TEST(OutputViewTest, FailedWriteKeepsTheEarlierDocument) {
  const fs::path dir = tftest::TempFolder("view-full");
  const fs::path path = dir / "b.vvw";
  CDatedOutputView view;
  CByteArray checks = Checks({1, 1, 1});
  {
    CViewHost host;
    ASSERT_TRUE(view.WriteViewFile(checks, path.c_str(), &host));
  }
  const std::vector<unsigned char> before = tftest::ReadBytes(path);

  CViewHost host;
  FillBoard(host.m_pRoot);
  for (int i = 0; i < 2000; ++i)
    bktest::CDrawBoard::AddPad(static_cast<IPhysicLayer*>(host.m_pRoot->GetLayerList()->GetLayer(0)), {i * 10, 0});
  vx::test::Prompts().ExpectMessage(IDOK);
  BOOL bWritten = FALSE;
  {
    vx::test::CDiskFull full(4096);
    bWritten = view.WriteViewFile(checks, path.c_str(), &host);
  }

  EXPECT_FALSE(bWritten);
  EXPECT_EQ(vx::test::Prompts().GetShown().size(), 1u);
  EXPECT_EQ(tftest::ReadBytes(path), before);
  EXPECT_EQ(tftest::FilesIn(dir), std::vector<std::string>{"b.vvw"});
}

// The texts and the line flag come from the registry and go back to it; the password never
// does, and a password an older version stored there is removed.
TEST(OutputViewTest, SettingsLiveInTheRegistryButNeverThePassword) {
  IReg::RegDeleteKeyTree(kViewRegPath);
  HKEY hKey = IReg::GetRegStoreKey(kViewRegPath);
  IReg::RegStoreRegSz(hKey, "m_sCorpName", "Vexa Ltd");
  IReg::RegStoreRegSz(hKey, "m_sPassword", "secret");
  IReg::RegStoreDWord(hKey, "m_bOutputLine", 0);
  RegCloseKey(hKey);
  {
    CFunction_OutputView view;
    EXPECT_STREQ(view.m_sCorpName, "Vexa Ltd");
    EXPECT_TRUE(view.m_sPassword.IsEmpty());
    EXPECT_FALSE(view.m_bOutputLine);
    view.m_sWorkNo = "W-42";
    view.m_sPassword = "typed";
  }
  hKey = IReg::GetRegLoadKey(kViewRegPath);
  ASSERT_NE(hKey, nullptr);
  CString s;
  EXPECT_TRUE(IReg::RegLoadRegSz(hKey, "m_sWorkNo", s));
  EXPECT_STREQ(s, "W-42");
  EXPECT_FALSE(IReg::RegLoadRegSz(hKey, "m_sPassword", s));
  RegCloseKey(hKey);
  IReg::RegDeleteKeyTree(kViewRegPath);
}

// The view-information files: a round trip through the file dialogs, and files that must not
// change the engine or leave a partial file behind.
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <common/QvRef.h>
#include <fixturedesk/DrawInOut.h>
#include <gtest/gtest.h>
#include <testing/DiskFull.h>
#include <testing/PromptScript.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;

// Runs the save and load commands for view settings against a recording host, with the file
// dialogs answered from a script. Both commands work on the drawing engine of whichever view the
// host points at, so a test changes the target by swapping that pointer. Engine states are
// compared by storing them to a file and matching the bytes, which also covers settings that have
// no getter check. Prompts have to be queued before the command runs, and each test gets an empty
// folder so that leftover files can be listed exactly.
class CInOutView : public CRecordingGraphicWnd {
public:
  CInOutView() : m_pDraw(GetICreateGraphicObj()->CreateDraw()) {}
  IDraw* GetDraw() override { return m_pDraw.Get(); }
  CQvRef<IDraw> m_pDraw;
};

// A file that cannot be opened reads as an empty string, with no failure of its own.
std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // The stream is a temporary, so the bytes are flushed and the file closed before the next
  // statement reads it.
  std::ofstream(path, std::ios::binary) << bytes;
}

class DrawInOutTest : public ::testing::Test {
protected:
  void SetUp() override {
    // The process id keeps test programs running side by side out of each other's folder.
    m_dir = fs::temp_directory_path() / ("drawinout-" + std::to_string(::getpid()));
    fs::create_directories(m_dir);
    m_host.m_pGraphicWnd = &m_view;
  }
  void TearDown() override { fs::remove_all(m_dir); }

  // The engine's settings as its own record stores them.
  std::string Snapshot(IDraw* pDraw) {
    // Each call overwrites the last snapshot. The file and its lock stay in the folder and show up
    // in FilesIn.
    const fs::path path = m_dir / "snapshot.viv";
    EXPECT_TRUE(pDraw->StoreDrawInfo(path.string().c_str()));
    return ReadBytes(path);
  }
  static std::vector<std::string> FilesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted for comparison with a
    // literal list.
    std::sort(names.begin(), names.end());
    return names;
  }
  size_t MessagesWith(const char* pszText) {
    size_t n = 0;
    // The whole text must match, so a message that goes on to name the file and byte is not
    // counted.
    for (const auto& shown : Prompts().GetShown()) n += shown.kind == vx::PromptKind::Message && shown.sText == pszText;
    return n;
  }

  fs::path m_dir;
  CInOutView m_view;
  CRecordingHost m_host;
  // The argument picks the direction: 1 saves through the save dialog, 0 loads through the open
  // dialog.
  CFunction_DrawInOut m_output{1};
  CFunction_DrawInOut m_input{0};
};

TEST_F(DrawInOutTest, SavedSettingsLoadBackIntoAnotherView) {
  IDraw* pDraw = m_view.m_pDraw.Get();
  pDraw->SetLineVisible(FALSE);
  pDraw->SetLineWidthStyle(1);
  pDraw->SetProbeVisible(FALSE);
  pDraw->SetPartColor(RGB(1, 2, 3));
  const std::string sSaved = Snapshot(pDraw);
  const fs::path path = m_dir / "view.viv";
  WriteBytes(path, "an older file that is replaced completely, whatever its length is");
  Prompts().ExpectFileSave(path.string().c_str());
  m_output.OnCommand(&m_host);
  // The snapshot and the view file, each with the lock it was written under, no temporary.
  EXPECT_EQ(FilesIn(m_dir),
            (std::vector<std::string>{"snapshot.viv", "snapshot.viv.lock", "view.viv", "view.viv.lock"}));

  CInOutView other;
  m_host.m_pGraphicWnd = &other;
  Prompts().ExpectFileOpen(path.string().c_str());
  m_input.OnCommand(&m_host);
  // Probe visibility and part colour are covered only by this byte comparison.
  EXPECT_EQ(Snapshot(other.m_pDraw.Get()), sSaved);
  EXPECT_FALSE(other.m_pDraw->GetLineVisible());
  EXPECT_EQ(other.m_pDraw->GetLineWidthStyle(), 1);
  EXPECT_EQ(other.m_nInvalidates, 1);
}

TEST_F(DrawInOutTest, BadFilesLeaveTheEngineAsItWas) {
  const fs::path good = m_dir / "good.viv";
  // Stored before the settings below change, so a load that applied part of these bytes before
  // failing would alter the later snapshot.
  ASSERT_TRUE(m_view.m_pDraw->StoreDrawInfo(good.string().c_str()));
  const std::string sGood = ReadBytes(good);
  // A second engine with other settings is what the loads must not touch.
  m_view.m_pDraw->SetPadVisible(FALSE);
  m_view.m_pDraw->SetGridStep(1234);
  const std::string sBefore = Snapshot(m_view.m_pDraw.Get());

  std::string sForeign = sGood;
  // The length is unchanged, and the refusal is expected at byte 26, where reading stopped, not at
  // the altered byte 3.
  sForeign[3] = 'X';
  // The one message names the file, the record and the byte where the read stopped.
  const struct {
    std::string bytes;
    const char* pszWhere;
  } cases[] = {
      {"", ", byte 0: the file ends early"},
      {sGood.substr(0, 10), ", byte 1: the file ends early"},
      {sGood.substr(0, sGood.size() / 2), " / test options, byte "},
      {sGood.substr(0, sGood.size() - 1), " / test options, byte "},
      {sForeign, ", byte 26: the record is refused"},
      // A header whose length claims far more than the file holds.
      {std::string(100000, '\xFF'), ", byte "},
  };
  int nCase = 0;
  for (const auto& c : cases) {
    // The counter moves on here, so a failure reported as "case 1" belongs to bad0.viv.
    const fs::path path = m_dir / ("bad" + std::to_string(nCase++) + ".viv");
    WriteBytes(path, c.bytes);
    std::vector<std::string> shown;
    Prompts().ExpectFileOpen(path.string().c_str());
    Prompts().ExpectMessage([&](const vx::MessagePrompt& prompt) {
      shown.push_back(prompt.sText.GetString());
      return IDOK;
    });
    m_input.OnCommand(&m_host);
    Prompts().Reset();
    // Stops the test here, because the next check indexes the first message.
    ASSERT_EQ(shown.size(), 1u) << "case " << nCase;
    // Searching backwards from position 0 makes this a prefix test, so a case may leave the byte
    // number open.
    EXPECT_EQ(shown[0].rfind("Fail to open file!\n" + path.string() + c.pszWhere, 0), 0u) << shown[0];
    EXPECT_EQ(Snapshot(m_view.m_pDraw.Get()), sBefore) << "case " << nCase;
  }
  // A file that does not open says only that.
  Prompts().ExpectFileOpen((m_dir / "missing.viv").string().c_str()).ExpectMessage(IDOK);
  m_input.OnCommand(&m_host);
  EXPECT_EQ(MessagesWith("Fail to open file!"), 1u);
  EXPECT_EQ(Snapshot(m_view.m_pDraw.Get()), sBefore);
}

TEST_F(DrawInOutTest, FailedWritesKeepTheOldFileAndLeaveNoOther) {
  const fs::path missing = m_dir / "missing" / "view.viv";
  Prompts().ExpectFileSave(missing.string().c_str());
  Prompts().ExpectMessage(IDOK);
  m_output.OnCommand(&m_host);
  EXPECT_EQ(MessagesWith("Fail to open file!"), 1u);
  EXPECT_FALSE(fs::exists(missing));

  // A disk that fills up in the middle of the write.
  const fs::path path = m_dir / "view.viv";
  WriteBytes(path, "the old file");
  m_view.m_pDraw->SetGridStep(4321);
  {
    // The full disk lasts only for this block, so the checks after it read and list files
    // normally.
    vx::test::CDiskFull full(8);
    Prompts().ExpectFileSave(path.string().c_str());
    Prompts().ExpectMessage(IDOK);
    m_output.OnCommand(&m_host);
  }
  // The count includes the message from the missing folder above.
  EXPECT_EQ(MessagesWith("Fail to open file!"), 2u);
  EXPECT_EQ(ReadBytes(path), "the old file");
  // No snapshot is taken in this test, so only the old file and its lock may be here; a created
  // "missing" folder would also show.
  EXPECT_EQ(FilesIn(m_dir), (std::vector<std::string>{"view.viv", "view.viv.lock"}));
}

TEST_F(DrawInOutTest, CancelledDialogDoesNothing) {
  Prompts().ExpectFileCancel();
  m_input.OnCommand(&m_host);
  EXPECT_EQ(m_view.m_nInvalidates, 0);
}

}  // namespace

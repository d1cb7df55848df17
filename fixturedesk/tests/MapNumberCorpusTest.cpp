// Renumbering the nails of a wired corpus job through the module factory: the PADS design of
// the corpus brought in, its test points chosen, the bottom map wired by "AutoMap" and numbered
// along its list; then a hand-written "%NAILMAP" file that reverses the numbers and a
// wire-analysis report of three groups that gives them back, each compared nail by nail, with
// the groups' map-text sections; undo gives back the numbers; and the map report's HTML opened
// in a headless browser.
#include <DialogScript.h>
#include <IFunctionModule.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IProbeDB.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <fixturedesk/SelectTestPt.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportHost.h"

namespace fs = std::filesystem;

namespace {

// The corpus folder is fixed at build time, but the file's presence is tested at run time, so a
// checkout without the corpus skips the test instead of failing it.
const fs::path kMapNumberDesign = fs::path(FIXTUREDESK_CORPUS_DIR) / "cad/pads/ClaySight_MK2.asc";
constexpr UINT kAutoMapDialog = 12002;
constexpr UINT kMapReportDialog = 32541;
constexpr int kMapReportSaveAs = 32556;

// Owns a real drawing object, because the map-text sections written during a run are read back
// from it afterwards.
class CNumberView : public importtest::CImportView {
public:
  IDraw* GetDraw() override { return m_draw.Get(); }
  CString GetTitle() override { return "ClaySight_MK2"; }
  CQvRef<IDraw> m_draw{GetICreateGraphicObj()->CreateDraw()};
};

// Keeps the undo records in arrival order so the test can count them and undo one by index. The
// counting methods always return 1 and delete nothing, since the object is a member of the host
// and ends with it.
class CKeptUndo : public IUndoWnd {
public:
  LONG AddRef() override { return 1; }
  LONG Release() override { return 1; }
  LONG GetRefCount() override { return 1; }
  void Add(IUndo* p) override { records.emplace_back(p); }
  void ResetContent() override { records.clear(); }
  void FillWndContent(CListBox*, BOOL) override {}
  void SetWndSelCount(int) override {}
  void OnEditUndo() override {}
  void OnUpdateEditUndo(CCmdUI*) override {}
  void OnEditRedo() override {}
  void OnUpdateEditRedo(CCmdUI*) override {}
  std::vector<CQvRef<IUndo>> records;
};

// Points the host's window pointers at its own members, so view and undo records live exactly as
// long as the host.
class CNumberHost : public importtest::CImportHost {
public:
  CNumberHost() {
    m_pGraphicWnd = &view;
    m_pUndoWnd = &undo;
  }
  IIctPhysicLayer* Bottom() const {
    return dynamic_cast<IIctPhysicLayer*>(Layers()->GetLayer(Layers()->FindLayerByType(LAYER_TYPE_BOTTOM)));
  }
  CNumberView view;
  CKeptUndo undo;
};

// Keeps the map's list order and returns borrowed pointers. The test takes this list once and
// reads it after each renumbering, so index i means the same nail throughout.
std::vector<IMapPt*> LiveNails(IMapManager* pMap) {
  std::vector<IMapPt*> nails;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i)
    if (!pMap->GetMapPt(i)->IsDeleted() && pMap->GetMapPt(i)->GetOwner() != nullptr) nails.push_back(pMap->GetMapPt(i));
  return nails;
}

std::vector<int> Numbers(const std::vector<IMapPt*>& nails) {
  std::vector<int> numbers;
  for (IMapPt* pPt : nails) numbers.push_back(pPt->GetNumber());
  return numbers;
}

// Builds a fixed-column group heading: the name is right-aligned in 6 characters, "Pin" starts at
// offset 65, and the line is padded to at least 94 without cutting a longer one. The name must not
// exceed 6 characters, or the unsigned subtraction wraps.
std::string Header(const std::string& sName, int nFirst, int nLast) {
  std::string s = "This Group is [ wire " + std::string(6 - sName.size(), ' ') + sName + "]";
  s.resize(65, ' ');
  s += "Pin " + std::to_string(nFirst) + " - " + std::to_string(nLast) + " (wires)";
  s.resize(std::max<size_t>(s.size(), 94), ' ');
  return s;
}

void RunMapNoMap(CNumberHost& host, const fs::path& file, bool bSections) {
  // The answers are queued before the command runs, as its prompts are met from this script.
  vx::test::Prompts().ExpectFileOpen(file.c_str());
  if (bSections) vx::test::Prompts().ExpectMessage(IDYES);
  CQvRef<IFunctionModule> command(CreateIctFunctionModule("MapNoMap", 1));
  ASSERT_TRUE(command);
  command->OnCommand(&host);
}

}  // namespace

TEST(MapNumberCorpusTest, NailMapAndWireAnalysisFilesRenumberAWiredJob) {
  if (!fs::exists(kMapNumberDesign)) GTEST_SKIP() << "no corpus file " << kMapNumberDesign;
  CNumberHost host;
  ASSERT_TRUE(host.ImportDesign("InputPads", kMapNumberDesign.string()));
  ASSERT_TRUE(host.Root()->GetProbeDB()->LoadDefault());
  vx::test::Prompts().ExpectDialog(14016, IDOK).ExpectDialog(10001, IDOK);
  CFunction_SelectTestPt().OnThreadCommand(&host);
  host.Root()->CalcMapRegion(FALSE);
  IIctPhysicLayer* pBottom = host.Bottom();
  IMapManager* pMap = pBottom->GetMapManager();
  pMap->CheckTargets(pBottom, FALSE, nullptr, 1, 0);
  host.Layers()->SetCurrentLayer(host.Layers()->IndexOf(pBottom));
  vx::test::Prompts().ExpectDialog(kAutoMapDialog, IDOK).ExpectMessage(IDOK);
  CQvRef<IFunctionModule>(CreateIctFunctionModule("AutoMap", 1))->OnCommand(&host);
  const std::vector<IMapPt*> nails = LiveNails(pMap);
  const int n = static_cast<int>(nails.size());
  // Leaves every third below non-empty: the smallest case, n = 7, gives groups of 2, 2 and 3.
  ASSERT_GT(n, 6);
  // Sets a known start, nail i holding i + 1, on which every expected list below is based.
  for (int i = 0; i < n; ++i) nails[static_cast<size_t>(i)]->SetNumber(i + 1);
  // Drops the records made by the setup, so that only the two renumberings are counted later.
  host.undo.records.clear();

  const fs::path dir = fs::temp_directory_path() / "vexa-map-number-corpus";
  // Removes the results of an earlier run; an old report would otherwise satisfy the existence
  // check below.
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream nailMap(dir / "job_NailMap.asc");
  nailMap << "%NAILMAP\n";
  for (int k = 1; k <= n; ++k)
    nailMap << "F" << k << std::string(10 - std::to_string(k).size(), ' ') << " ->   F" << n + 1 - k << " ;\n";
  // Closing flushes the text to disk before the command opens the file.
  nailMap.close();
  RunMapNoMap(host, dir / "job_NailMap.asc", false);
  std::vector<int> reversed;
  for (int i = 0; i < n; ++i) reversed.push_back(n - i);
  EXPECT_EQ(Numbers(nails), reversed);

  // Integer thirds: n = 10 gives a = 3 and b = 6, hence groups 1-3, 4-6 and 7-10.
  const int a = n / 3;
  const int b = 2 * n / 3;
  std::ofstream wire(dir / "job.wir");
  wire << "TR-8001 wire analysis\nJob ClaySight_MK2\n\n";
  const int groups[3][2] = {{1, a}, {a + 1, b}, {b + 1, n}};
  for (int g = 0; g < 3; ++g) {
    wire << Header("G" + std::to_string(g + 1), groups[g][0], groups[g][1]) << "\nOldNail -> NewNail\n";
    // After the reversal the nail at index k - 1 holds n + 1 - k, so each row returns it to k.
    // With n = 10 the rows include both "10 -> 1" and "1 -> 10", so old numbers must be matched
    // against the state before the import, not against numbers just assigned.
    for (int k = groups[g][0]; k <= groups[g][1]; ++k) wire << "  " << n + 1 - k << " -> " << k << "\n";
    wire << "\n-----\n";
  }
  wire.close();
  RunMapNoMap(host, dir / "job.wir", true);
  std::vector<int> back;
  for (int i = 0; i < n; ++i) back.push_back(i + 1);
  EXPECT_EQ(Numbers(nails), back);
  // Each section is as long as its group, 3, 3 and 4 for n = 10.
  EXPECT_EQ(host.view.m_draw->GetMapTextSectionLength(0), a);
  EXPECT_EQ(host.view.m_draw->GetMapTextSectionLength(1), b - a);
  EXPECT_EQ(host.view.m_draw->GetMapTextSectionLength(2), n - b);
  ASSERT_EQ(host.undo.records.size(), 2u);
  // Record 1 belongs to the second run, so undoing it alone must bring back the reversed numbers,
  // not the original ones.
  host.undo.records[1]->Undo(&host);
  EXPECT_EQ(Numbers(nails), reversed);

  const fs::path report = dir / "map-report";
  vx::test::Prompts()
      .ExpectDialog(kMapReportDialog, vx::test::DriveDialog([](vx::test::CDialogDriver& d) {
                      // Saving is pressed while the report dialog is still open, so the file
                      // prompt queued after it is answered before Cancel closes the dialog.
                      d.Press(kMapReportSaveAs);
                      d.Press(IDCANCEL);
                    }))
      .ExpectFileSave(report.c_str());
  CQvRef<IFunctionModule>(CreateIctFunctionModule("MapReport", 1))->OnCommand(&host);
  // The chosen name has no extension; the saved file is expected with ".htm" added.
  const fs::path html = report.string() + ".htm";
  ASSERT_TRUE(fs::exists(html));
  if (std::system("command -v chromium >/dev/null 2>&1") != 0) GTEST_SKIP() << "chromium is not installed";
  // The time limit keeps a hung browser from blocking the test, and error output is discarded so
  // that only the page's DOM reaches the pipe.
  const std::string command =
      "timeout 60 chromium --headless --no-sandbox --disable-gpu --dump-dom 'file://" + html.string() + "' 2>/dev/null";
  std::string dom;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[4096];
    // Appends by the count read, as the buffer is not null-terminated. If the pipe cannot be
    // opened, the text stays empty and both searches below fail.
    for (size_t k; (k = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) dom.append(buffer, k);
    ::pclose(pipe);
  }
  EXPECT_NE(dom.find("Map report"), std::string::npos);
  EXPECT_NE(dom.find(std::to_string(1) + " - " + std::to_string(n)), std::string::npos);
}

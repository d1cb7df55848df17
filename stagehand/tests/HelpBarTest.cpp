// The help pane: the topic tree its index file describes, choosing topics, and damaged index
// files that must give a partial tree and never a crash.
#include "PaneHost.h"

#include <IHelpView.h>
#include <panes/HelpIndex.h>
#include <stagehand/DynamicHelpViewBar.h>
#include <ui/TreeCtrl.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using shtest::CNotifyOwner;
using shtest::CPaneHost;

// Keeps the paths it is asked to show, in call order, so a test can compare exactly which pages
// the clicks led to.
struct CRecordingHelpView : IHelpView {
  void ShowHelpFile(const char* pszPath) override { m_paths.emplace_back(pszPath); }
  std::vector<std::string> m_paths;
};

class HelpBarTest : public ::testing::Test {
protected:
  // The process id in the folder name keeps test processes running at the same time out of each
  // other's index files.
  void SetUp() override {
    m_folder = std::filesystem::temp_directory_path() / ("help-" + std::to_string(::getpid()));
    std::filesystem::create_directories(m_folder);
    m_host.m_manager.SetHelpView(&m_help);
    ASSERT_TRUE(m_owner.Make());
  }
  void TearDown() override {
    m_owner.DestroyWindow();
    std::filesystem::remove_all(m_folder);
  }
  // The temporary stream closes at the end of its statement, so the whole index is on disk before
  // the pane gets the folder. The path is passed with a trailing slash, and the expected page
  // paths are built on that same form.
  void Open(const std::string& index) {
    std::ofstream(m_folder / "index.txt", std::ios::binary) << index;
    m_bar.SetFunctionModuleInfo(&m_host.m_manager);
    m_bar.SetHelpFolder((m_folder.string() + "/").c_str());
    ASSERT_TRUE(m_bar.Create("Help", &m_owner, CRect(0, 0, 200, 300), TRUE, 5003, WS_CHILD | WS_VISIBLE));
  }
  std::filesystem::path m_folder;
  CPaneHost m_host;
  CRecordingHelpView m_help;
  CNotifyOwner m_owner;
  CDynamicHelpViewBar m_bar;
};

TEST_F(HelpBarTest, TheIndexGivesTheTreeAndChosenTopicsGoToTheHelpView) {
  Open(
      "{\n"
      "}\n"
      "B|Manual|manual.htm\n"
      "{\n"
      "    X|Intro| intro.htm\r\n"
      "  A|Title\n"
      "  A|B|C|D\n"
      "  B|Chapter||\n"
      "  {\n"
      "  X|Deep|sub/deep.htm\n"
      "  }\n"
      "}\n"
      "\n"
      "X|Escape|../../etc/passwd\n"
      "X|100%|%s%n.htm\n");
  // The number after each title is 1 for a B line and 0 for an X line. The A lines give no item,
  // and the brace pair before the first topic adds no level.
  EXPECT_EQ(shtest::TreeText(m_bar.GetTree(), true), "Manual/1[Intro/0 | Chapter/1[Deep/0]] | Escape/0 | 100%/0");
  EXPECT_EQ(m_bar.GetTree().GetSelectedItem(), nullptr);

  // Five clicks give three pages: Chapter has an empty page field, and the page of Escape climbs
  // out of the help folder through "..", so neither reaches the help view. The percent signs in
  // the last page name must arrive unchanged.
  for (const char* title : {"Intro", "Chapter", "Escape", "Deep", "100%"})
    m_bar.GetTree().Click(shtest::FindItem(m_bar.GetTree(), title));
  const std::string folder = m_folder.string() + "/";
  EXPECT_EQ(m_help.m_paths,
            (std::vector<std::string>{folder + "intro.htm", folder + "sub/deep.htm", folder + "%s%n.htm"}));
  EXPECT_EQ(m_owner.m_codes, (std::vector<int>{-100, -100, -100}));
}

TEST_F(HelpBarTest, AMissingIndexLeavesTheTreeEmpty) {
  m_bar.SetFunctionModuleInfo(&m_host.m_manager);
  m_bar.SetHelpFolder((m_folder.string() + "/none/").c_str());
  ASSERT_TRUE(m_bar.Create("Help", &m_owner, CRect(0, 0, 200, 300), TRUE, 5003, WS_CHILD | WS_VISIBLE));
  EXPECT_EQ(m_bar.GetTree().GetCount(), 0u);
}

TEST(HelpIndex, FieldsSplitAtBarsWithLeadingBlanksDropped) {
  // A bar ends a field, and nothing after the last bar adds no further one: "A|B|C|" gives three
  // fields, while the second bar of "B|Chapter||" ends an empty third field.
  const std::vector<std::pair<const char*, std::vector<const char*>>> cases = {
      {"B|Manual|manual.htm", {"B", "Manual", "manual.htm"}},
      {"X|Intro| intro.htm", {"X", "Intro", "intro.htm"}},
      {"B|Chapter||", {"B", "Chapter", ""}},
      {"A|Title", {"A", "Title"}},
      {"A|B|C|", {"A", "B", "C"}},
      {"plain", {"plain"}},
  };
  for (const auto& [line, want] : cases) {
    const std::vector<CString> got = help::SplitFields(line);
    // Stops here on a different count, since the loop below indexes the result by the expected
    // size.
    ASSERT_EQ(got.size(), want.size()) << line;
    for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << line;
  }
}

TEST(HelpIndex, DamagedFilesGiveAPartialTreeWithinBounds) {
  const auto path = std::filesystem::temp_directory_path() / ("damaged-index-" + std::to_string(::getpid()) + ".txt");
  std::string deep = "X|Root|r.htm\n";
  // Each round opens one more level, so the root and 100000 topics make 100001 entries: nesting
  // past the depth bound must not lose topics.
  for (int i = 0; i < 100000; ++i) deep += "{\nX|Level|l.htm\n";
  std::string binary = "X|Before|b.htm\n";
  // 131 is odd, so every 256 steps run through all byte values once, line ends, braces, bars and
  // zeros among them.
  for (int i = 0; i < 4096; ++i) binary += static_cast<char>((i * 131) & 0xFF);
  binary += "\nX|After|a.htm\n";
  const struct {
    const char* name;
    std::string text;
    size_t nEntries;
    const char* pszProblem;  // after the file's path
  } cases[] = {
      {"deep nesting", deep, 100001, ""},
      {"binary bytes", binary, 2, ""},
      // Reading stops at a line past the line bound: what came before it is kept, the cut named.
      {"huge line", "X|Small|s.htm\n" + std::string(8 << 20, 'x') + "|y|z\nX|After|a.htm\n", 1,
       ":2: Line of 1048576 bytes or more, reading stopped"},
      {"unbalanced braces", "}\n}\nX|A|a.htm\n{\n{\nX|B|b.htm\n}\n}\n}\n}\nX|C|c.htm\n", 3, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(path, std::ios::binary) << c.text;
    CString sProblem;
    const std::vector<HELP_ENTRY> entries = help::ReadIndex(path.string().c_str(), sProblem);
    EXPECT_EQ(entries.size(), c.nEntries);
    EXPECT_EQ(sProblem, *c.pszProblem == '\0' ? CString() : CString(path.string() + c.pszProblem));
    for (size_t i = 0; i < entries.size(); ++i) {
      int nDepth = 0;
      // A negative parent marks a top-level entry. Earlier rounds have checked that each lower
      // entry's parent comes before it, so the walk up always descends in index and ends.
      for (int p = entries[i].nParent; p >= 0; p = entries[static_cast<size_t>(p)].nParent) {
        ASSERT_LT(p, static_cast<int>(i));
        ++nDepth;
      }
      ASSERT_LE(nDepth, help::kMaxDepth);
    }
  }
  std::filesystem::remove(path);
}

}  // namespace

// Resource modules, scopes, the thread language and LoadString.
#include <base/Resource.h>

#include <gtest/gtest.h>

#include <barrier>
#include <filesystem>
#include <fstream>
#include <thread>
#include <unistd.h>

namespace {

// Columns are id, English, Simplified, Traditional. The gaps are deliberate: both nullptr and ""
// count as no text, so string 3 reads "Oblong" under 2052 and under 1028.
const vx::StringEntry kShapeStrings[] = {
    {1, "Round", "圆", "圓"},
    {2, "Rectangle", nullptr, "長方形"},
    {3, "Oblong", "", nullptr},
    {15, "D-code %d exist!", "D码%d已经存在！", "D碼%d已經存在！"},
    {20, "Copy %1 to %2", "复制%1到%2", nullptr},
};
// Reuses id 1 so that the text loaded for it tells which module answered.
const vx::StringEntry kOtherStrings[] = {
    {1, "Other", "其他", "其他"},
};

CResourceModule g_shapes("Shapes", kShapeStrings);
CResourceModule g_other("Other", kOtherStrings);

// Restores the thread's locale after a test changed it.
class ResourceTest : public ::testing::Test {
protected:
  // The locale outlives a test body on the shared test thread, and this also runs after a failed
  // ASSERT has left the body early.
  void TearDown() override { SetThreadLocale(vx::kLangEnglish); }
};

// Reads from whatever module is in force, in the calling thread's language. The "stale" start
// exposes a load that reports success without writing the text.
CString Load(UINT id) {
  CString text("stale");
  return text.LoadString(id) ? text : CString("<missing>");
}

TEST_F(ResourceTest, LoadsEachLanguageAndFallsBackToEnglish) {
  const struct {
    LCID lcid;
    UINT id;
    const char* expected;
  } cases[] = {
      {1033, 1, "Round"},
      {LANG_ENGLISH, 1, "Round"},  // the bare primary language the markers set
      {2052, 1, "圆"},
      {1028, 1, "圓"},
      {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_HONGKONG), 1, "圓"},
      {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SINGAPORE), 1, "圆"},
      {MAKELANGID(0x07, SUBLANG_DEFAULT), 1, "Round"},  // any other language reads English
      {2052, 2, "Rectangle"},                           // missing text
      {1028, 2, "長方形"},
      {2052, 3, "Oblong"},                              // empty text
      {1028, 3, "Oblong"},
      {2052, 99, "<missing>"},
  };
  CResourceScope scope(g_shapes);
  for (const auto& c : cases) {
    // Stops here on failure, since the next load would otherwise be judged in the previous case's
    // language.
    ASSERT_TRUE(SetThreadLocale(c.lcid));
    EXPECT_EQ(Load(c.id), c.expected) << "locale " << c.lcid << ", string " << c.id;
  }
}

TEST_F(ResourceTest, MissingStringLeavesTheStringEmpty) {
  CResourceScope scope(g_shapes);
  CString text("stale");
  EXPECT_FALSE(text.LoadString(4242));
  EXPECT_TRUE(text.IsEmpty());
}

TEST_F(ResourceTest, NoModuleInForceLoadsNothing) {
  ASSERT_EQ(AfxGetResourceModule(), nullptr);
  CString text("stale");
  EXPECT_FALSE(text.LoadString(1));
  EXPECT_TRUE(text.IsEmpty());

  // The default answers only where no scope is open: the scope below overrides it, and closing
  // that scope brings it back.
  vx::SetDefaultResourceModule(&g_other);
  EXPECT_EQ(Load(1), "Other");
  {
    CResourceScope scope(g_shapes);
    EXPECT_EQ(Load(1), "Round");
  }
  EXPECT_EQ(Load(1), "Other");
  // Leaves no default behind; the first assertion of this test needs that when the tests are
  // repeated in one process.
  vx::SetDefaultResourceModule(nullptr);
}

TEST_F(ResourceTest, FormatAndPlaceholdersReadTheTable) {
  CResourceScope scope(g_shapes);
  SetThreadLocale(2052);
  CString text;
  // The unsigned first argument selects the overload that takes a string id; 12 then fills the %d
  // of string 15.
  text.Format(15U, 12);
  EXPECT_EQ(text, "D码12已经存在！");

  // Inserted text is not scanned again: the "%2" inside "a%2" survives, and only the table's own
  // %2 becomes "b".
  AfxFormatString2(text, 20, "a%2", "b");
  EXPECT_EQ(text, "复制a%2到b");
  SetThreadLocale(1028);  // missing in this language: English
  // Only %1 has a value here, so %2 stays in the result as written.
  AfxFormatString1(text, 20, "x");
  EXPECT_EQ(text, "Copy x to %2");
  // An unknown id must clear the text, which still holds "Copy x to %2" from the call above.
  AfxFormatString1(text, 404, "x");
  EXPECT_TRUE(text.IsEmpty());
}

// Two threads open and close nested scopes of different modules, in different languages, in
// lock step; each sees only its own.
TEST_F(ResourceTest, NestedScopesOnTwoThreadsDoNotInterfere) {
  // Both threads must make the same number of waits, or one would block forever and the joins
  // would never return.
  std::barrier sync(2);
  auto run = [&sync](const CResourceModule& outer, const CResourceModule& inner, LCID lcid,
                     std::vector<CString>& seen) {
    SetThreadLocale(lcid);
    seen.push_back(Load(1));
    sync.arrive_and_wait();
    {
      CResourceScope a(outer);
      // Both outer scopes are open before either thread loads, so a module shared between threads
      // would show up as the wrong text.
      sync.arrive_and_wait();
      seen.push_back(Load(1));
      {
        CResourceScope b(inner);
        sync.arrive_and_wait();
        seen.push_back(Load(1));
        // Holds both inner scopes open until both threads have read through them.
        sync.arrive_and_wait();
      }
      sync.arrive_and_wait();
      seen.push_back(Load(1));
    }
    sync.arrive_and_wait();
    seen.push_back(Load(1));
  };
  std::vector<CString> first, second;
  // std::thread copies its arguments, so the modules and result vectors go in by reference
  // wrapper. Each vector has one writer and is read only after the joins.
  std::thread t1(run, std::cref(g_shapes), std::cref(g_other), LCID(2052), std::ref(first));
  std::thread t2(run, std::cref(g_other), std::cref(g_shapes), LCID(1028), std::ref(second));
  t1.join();
  t2.join();
  // The five loads are before any scope, outer, inner, outer again, and after both have closed.
  EXPECT_EQ(first, (std::vector<CString>{"<missing>", "圆", "其他", "圆", "<missing>"}));
  EXPECT_EQ(second, (std::vector<CString>{"<missing>", "其他", "圓", "其他", "<missing>"}));
  EXPECT_EQ(GetThreadLocale(), 1033U);  // the test's own thread kept its language
}

TEST_F(ResourceTest, NewThreadStartsInEnglish) {
  SetThreadLocale(2052);
  LCID seen = 0;
  // The join comes before `seen` is read, and the new thread does not inherit 2052 from its
  // creator.
  std::thread([&seen] { seen = GetThreadLocale(); }).join();
  EXPECT_EQ(seen, 1033U);
  EXPECT_EQ(GetThreadUILanguage(), 2052);
  // Locale 0 is refused and the earlier 2052 stays in force.
  EXPECT_FALSE(SetThreadLocale(0));
  EXPECT_EQ(GetThreadLocale(), 2052U);
}

// The order is fixed as English, Simplified, Traditional, whatever order the markers are created
// in: TraditionalVer followed by EnglishVer still gives English.
TEST(LanguageMarkerTest, FirstMarkerInOrderWins) {
  const struct {
    std::vector<const char*> markers;
    LCID expected;
  } cases[] = {
      {{}, 0},
      {{"EnglishVer"}, LANG_ENGLISH},
      {{"SimplifiedVer"}, 2052},
      {{"TraditionalVer"}, 1028},
      {{"EnglishVer", "SimplifiedVer"}, LANG_ENGLISH},
      {{"SimplifiedVer", "TraditionalVer"}, 2052},
      {{"TraditionalVer", "EnglishVer"}, LANG_ENGLISH},
      {{"englishver"}, 0},  // the names are exact
  };
  const auto root = std::filesystem::temp_directory_path() /
                    ("vexa-markers-" + std::to_string(getpid()));
  for (const auto& c : cases) {
    // Clears the previous case's markers, which could otherwise win over this one's.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    // Alternates per marker: the first is made as a folder, the second as a file.
    bool asFile = false;
    for (const char* marker : c.markers) {
      // A marker counts whether it is a folder or a file.
      if (asFile) {
        std::ofstream(root / marker) << "";
      } else {
        std::filesystem::create_directory(root / marker);
      }
      asFile = !asFile;
    }
    EXPECT_EQ(vx::ChooseLanguageFromMarkers(root.c_str()), c.expected)
        << ::testing::PrintToString(c.markers);
  }
  std::filesystem::remove_all(root);
  // A folder that does not exist gives 0, the same as one without markers.
  EXPECT_EQ(vx::ChooseLanguageFromMarkers(root.c_str()), 0U);
  EXPECT_EQ(vx::ChooseLanguageFromMarkers(""), 0U);
}

TEST(ResourceModuleTest, TypedResourcesFallBackToEnglishThenNeutral) {
  static const char kEnglish[] = "dialog-en";
  static const char kSimplified[] = "dialog-zh";
  static const char kNeutral[] = "menu";
  CResourceModule module("Typed", {});
  module.AddResource({RT_DIALOG, 100, 1033, kEnglish, sizeof kEnglish});
  module.AddResource({RT_DIALOG, 100, 2052, kSimplified, sizeof kSimplified});
  module.AddResource({RT_MENU, 100, 0, kNeutral, sizeof kNeutral});

  EXPECT_EQ(module.FindResource(RT_DIALOG, 100, 2052)->pData, kSimplified);
  // No dialog is stored for 1028, so the 1033 entry answers. The comparison is by pointer, so the
  // module must hand back the very data it was given.
  EXPECT_EQ(module.FindResource(RT_DIALOG, 100, 1028)->pData, kEnglish);
  EXPECT_EQ(module.FindResource(RT_DIALOG, 100, LANG_ENGLISH)->pData, kEnglish);
  // The menu exists only under language 0, which is tried once the asked language and English have
  // both failed.
  EXPECT_EQ(module.FindResource(RT_MENU, 100, 1028)->pData, kNeutral);
  EXPECT_EQ(module.FindResource(RT_MENU, 101, 1033), nullptr);
  EXPECT_EQ(module.FindResource(RT_TOOLBAR, 100, 1033), nullptr);
}

}  // namespace

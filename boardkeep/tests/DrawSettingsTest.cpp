// The drawing engine's options, shared tables and its "DrawSettings" record, checked against
// record images written by hand from the record's row tables.
#include <base/FileLock.h>
#include <base/LoadError.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrawInfoKeeper.h>
#include <common/QvRef.h>
#include <gtest/gtest.h>
#include <testing/LockRace.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>
#include <string>
#include <type_traits>

#include "ArchiveHelpers.h"
#include "SettingTestUtil.h"
#include "draw/DrawSettings.h"

using bktest::Bytes;

namespace {

IDraw* NewDraw() { return GetICreateGraphicObj()->CreateDraw(); }

// Byte images of records, written row by row.
struct Image {
  Bytes b;
  Image& I(std::initializer_list<int> v) {
    bktest::Put(b, v);
    return *this;
  }
  Image& B(std::initializer_list<int> v) {
    for (int n : v) b.push_back(static_cast<BYTE>(n));
    return *this;
  }
  Image& S(const char* psz) {
    const size_t n = std::strlen(psz);
    b.push_back(static_cast<BYTE>(n));
    b.insert(b.end(), psz, psz + n);
    return *this;
  }
  Image& Repeat(int nValue, int nCount, bool bBytes) {
    for (int i = 0; i < nCount; i++) bBytes ? B({nValue}) : I({nValue});
    return *this;
  }
};

// Block A of the engine's defaults at a version (rows 24-27 by version), with a highlight
// colour, browsing of the set {1} after net 7, one mill depth style and two drill colours.
Image BlockA(int nVersion, COLORREF crHighlight = 0xFFFFFF) {
  Image a;
  a.I({nVersion, 0, 1, 1, 1, 1, 2, 7}).I({2}).B({0, 1});
  a.I({0, static_cast<int>(crHighlight), 0, 0, 0, 1, 1, 0, 1, 0, 10000}).S("Arial");
  a.I({1, 5000}).I({1}).B({3}).I({1, 0x123456});
  if (nVersion >= 2) a.I({700, 2500});
  if (nVersion >= 3) a.I({2, 1000, 3000}).I({2, 0xFF, 0xFF00});
  return a;
}

// Block B with the engine's defaults at a version, except the named rows below.
Image BlockB(int w) {
  const int nTypes = w >= 5 ? 6 : 5;
  Image b;
  b.I({w}).B({1, 0, 0, 1, 1, 1, 1});
  if (w >= 4) b.B({0});
  if (w >= 2) b.B({0});
  b.B({1});
  b.I({2}).S("PIN-A").B({1}).S("PIN-B").B({0});
  if (w >= 8) b.I({1}).S("NAIL-X").B({1});
  b.B({0, 1, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 1, 0, 0});
  for (int i = 0; i < nTypes; i++) b.B({1, i == 2 ? 0 : 1});
  b.I({0, 0, 100}).B({1, 1, 1, 1, 1, 1, 1});
  b.I({0x008000, 0xFFCC00});
  const int crLines[6] = {0x00FF00, 0x000080, 0x800080, 0x808000, 0x111111, 0x222222};
  for (int i = 0; i < nTypes; i++) b.I({crLines[i]});
  b.I({0x0000FF});
  b.I({0x0000FF, 0x5BADFF, 0x32CD32, 0x71B33C, 0xCCCC33, 0xC09E7D, 0x800080, 0x7F7F7F,
       0x00008B, 0x2068FF, 0x008B8B, 0x009300, 0x8E8E38, 0xFF0000, 0xC07B7B, 0x666666,
       0xCBC0FF, 0x00D7FF, 0x00FFFF, 0x00FF00});
  b.I({0x000080, 0x2068FF, 0x0000FF, 0x404040, 0x404000, 0x00FF00, 0x00FFFF, 0x5BADFF});
  b.I({0x0A0B0C, 0x008080, 0xCBC0FF, 0xFFFFCC});
  if (w >= 3) {
    b.I({0x000002, 0x000003, 0x000004, 0x000005, 0x000006, 0x000007, 0x000008});
  } else {
    b.I({0x000002, 0x000003, 0x000004});
  }
  b.I({0x800000});
  if (w >= 4) b.I({0x800040});
  b.B({1, 1, 1, 1});
  if (w >= 3) {
    b.B({1, 1, 1, 1, 1, 1, 1, 0});
  } else {
    b.B({1, 1, 0, 1});
  }
  b.B({1, 1, 1, 1, 1});
  b.I({0, 0, 500, 0, 50000, 0, 1000});
  if (w >= 7) b.I({1});
  b.I({1, 1}).Repeat(100, 21, false);
  if (w >= 6) b.I({0});
  return b;
}

Bytes Join(const Image& a, const Image& b) {
  Bytes out = a.b;
  out.insert(out.end(), b.b.begin(), b.b.end());
  return out;
}

Bytes StoreOf(IDraw* pDraw) {
  return bktest::Store([pDraw](CArchive& ar) { return pDraw->Serialize(ar); });
}

int LoadInto(IDraw* pDraw, const Bytes& bytes) {
  return bktest::Load(bytes, [pDraw](CArchive& ar) { return pDraw->Serialize(ar); });
}

// The shared tables start empty and browsing off in every test.
class DrawSettingsTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_pDraw = NewDraw();
    m_pDraw->SetDrillColorTable(nullptr, 0);
    CArray<int, int> none;
    CByteArray noFill;
    m_pDraw->SetMillZStyleTable(none, noFill, none);
    m_pDraw->SetBrowseNetMode(0);
    m_pDraw->SetBrowseNet(0);
    m_pDraw->SetBrowseNets(none);
    m_pDraw->SetBrowseNetMode(0);
  }
  void TearDown() override { m_pDraw->Release(); }

  // The engine state that block B of BlockB(8) sets apart from the defaults.
  void PrepareLikeFixture(IDraw* p) {
    p->SetProbeVisible(TRUE);
    p->SetNameVisible("PIN-A", FALSE);
    p->SetNameVisible("PIN-B", TRUE);
    p->SetNameVisible2("NAIL-X", FALSE);
    p->SetProbeTypeVisible(2, TRUE, FALSE);
    p->SetMapLineColor(4, 0x111111);
    p->SetMapLineColor(5, 0x222222);
    p->SetTestPointColor(0, 0, 0x0A0B0C);
    for (int c = 2; c <= 8; c++) p->SetTestPointColor(0, c, static_cast<COLORREF>(c));
    p->SetProbeSizeVisible(8, FALSE);
  }

  IDraw* m_pDraw = nullptr;
};

}  // namespace

TEST_F(DrawSettingsTest, DefaultsOfTheEngine) {
  IDraw* p = m_pDraw;
  EXPECT_EQ(p->GetLineWidthStyle(), 0);
  EXPECT_TRUE(p->GetPadVisible() && p->GetLineVisible() && p->GetPadEditable());
  EXPECT_EQ(p->GetHighlightColor(), 0xFFFFFFu);
  EXPECT_TRUE(p->GetDrawTransparent());
  EXPECT_TRUE(p->GetColorPrint());
  EXPECT_EQ(p->GetShowMillPath(), 1);
  EXPECT_EQ(p->GetGridStep(), 10000);
  EXPECT_EQ(p->GetFontName(), CString("Arial"));
  EXPECT_TRUE(p->GetSelectTouch());
  EXPECT_TRUE(p->GetSingleKeySelect());
  int w = 0, s = 0;
  p->GetMillFillLine(&w, &s);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(s, 2000);
  EXPECT_FALSE(p->GetProbeVisible());
  EXPECT_TRUE(p->GetComponentVisible());
  EXPECT_EQ(p->GetRegionFrameColor(), 0xFFCC00u);
  EXPECT_EQ(p->GetMapTextSectionColor(19), 0x00FF00u);
  EXPECT_EQ(p->GetLineWidth(2), 500);
  EXPECT_EQ(p->GetPressCheckGridStep(), 50000);
  EXPECT_EQ(p->GetBackupTpSignSize(), 1000);
  EXPECT_EQ(p->GetMapTextSectionLength(-1), 100);
  int from = -1, to = -1;
  EXPECT_FALSE(p->GetShowRange(&from, &to));
  EXPECT_EQ(to, 100);
  EXPECT_EQ(p->GetReservedOption(), 0);
}

TEST_F(DrawSettingsTest, AccessorRules) {
  IDraw* p = m_pDraw;
  p->SetFontName("");
  EXPECT_EQ(p->GetFontName(), CString("Arial"));
  p->SetFontName("DejaVu Sans");
  EXPECT_EQ(p->GetFontName(), CString("DejaVu Sans"));

  // One level of saved editable flags: a second push loses the first.
  p->SetPadEditable(FALSE);
  p->PushEditables(TRUE);
  p->PushEditables(FALSE);
  p->PopEditables();
  EXPECT_TRUE(p->GetPadEditable());
  EXPECT_TRUE(p->GetProbeEditable());

  p->SetTestPointColor(0, 5, 0x123456);
  EXPECT_EQ(p->GetTestPointColor(0, 5), 0x123456u);
  EXPECT_EQ(p->GetTestPointColor(0, 1), 0x00FFFFu);
  EXPECT_EQ(p->GetTestPointColor(0, 9), 0x00FFFFu);
  EXPECT_EQ(p->GetTestPointColor(3, 5), 0xFFFFCCu);

  for (int nClass : {0, 9}) {
    p->SetProbeSizeVisible(nClass, TRUE);
    EXPECT_FALSE(p->GetProbeSizeVisible(nClass)) << nClass;
  }
  EXPECT_EQ(p->GetLineWidth(4), 0);
  p->SetLineWidth(-1, 9);
  EXPECT_EQ(p->GetLineWidth(-1), 0);

  // Byte flags keep the low byte of what is set.
  p->SetMapVisible(0x102);
  EXPECT_EQ(p->GetMapVisible(), 2);

  EXPECT_TRUE(p->GetNameVisible("U1"));
  p->SetNameVisible("U1", FALSE);
  EXPECT_FALSE(p->GetNameVisible("U1"));
  EXPECT_TRUE(p->GetNameVisible2("U1"));

  int n = 7;
  p->SetShowRange(TRUE, nullptr, &n);
  int from = -1, to = -1;
  EXPECT_TRUE(p->GetShowRange(&from, &to));
  EXPECT_EQ(from, 0);
  EXPECT_EQ(to, 7);
}

TEST_F(DrawSettingsTest, BrowseStateIsSharedByEveryEngine) {
  IDraw* pOther = NewDraw();
  m_pDraw->SetBrowseNet(12);
  EXPECT_EQ(pOther->GetBrowseNetMode(), 1);
  EXPECT_EQ(pOther->GetBrowseNet(), 12);
  CArray<int, int> none;
  pOther->SetBrowseNets(none);
  EXPECT_EQ(m_pDraw->GetBrowseNetMode(), 2);
  pOther->Release();
}

TEST_F(DrawSettingsTest, DrillColoursAreKeyedBySizeSnappedToFiveMicrons) {
  const DRILL_COLOR records[] = {{0x0000FF, 3150}, {0x00FF00, 1000}};
  m_pDraw->SetDrillColorTable(records, 2);
  CArray<int, int> sizes, colors;
  m_pDraw->GetDrillColorTable(sizes, colors);
  ASSERT_EQ(sizes.GetSize(), 2);
  EXPECT_EQ(sizes[0], 1004);  // 1000 units = 0.254 mm, snapped to 0.255 mm
  EXPECT_EQ(colors[0], 0x00FF00);
  // 0.0025 mm is about 9.8 units: sizes within it share the key, farther ones do not.
  const struct {
    int nSize;
    BOOL bFound;
  } cases[] = {{1000, TRUE}, {1004, TRUE}, {1008, TRUE}, {993, FALSE}, {3150, TRUE}, {2000, FALSE}};
  for (const auto& c : cases) {
    COLORREF cr = 0xABCDEF;
    EXPECT_EQ(m_pDraw->LookupDrillColor(c.nSize, &cr), c.bFound) << c.nSize;
    if (!c.bFound) {
      EXPECT_EQ(cr, 0xABCDEFu);
    }
  }
  BYTE byFill = 0;
  COLORREF cr = 0;
  EXPECT_FALSE(m_pDraw->LookupMillZStyle(5000, &byFill, &cr));
}

TEST_F(DrawSettingsTest, StoresTheRecordRowByRow) {
  PrepareLikeFixture(m_pDraw);
  m_pDraw->SetBrowseNet(7);
  CArray<int, int> nets;
  nets.Add(1);
  m_pDraw->SetBrowseNets(nets);
  m_pDraw->SetMillFillLine(700, 2500);
  CArray<int, int> z, colors;
  CByteArray fill;
  z.Add(5000);
  fill.Add(3);
  colors.Add(0x123456);
  m_pDraw->SetMillZStyleTable(z, fill, colors);
  const DRILL_COLOR records[] = {{0xFF00, 3000}, {0xFF, 1000}};
  m_pDraw->SetDrillColorTable(records, 2);
  Image a = BlockA(3);
  // The drill sizes are stored snapped.
  Bytes expected = Join(a, BlockB(8));
  const Bytes stored = StoreOf(m_pDraw);
  const size_t nDrillAt = a.b.size() - 24;
  bktest::Bytes snapped;
  bktest::Put(snapped, {2, 1004, 2992});
  std::copy(snapped.begin(), snapped.end(), expected.begin() + static_cast<long>(nDrillAt));
  ASSERT_EQ(stored.size(), expected.size());
  for (size_t i = 0; i < stored.size(); i++) ASSERT_EQ(stored[i], expected[i]) << "byte " << i;
}

TEST_F(DrawSettingsTest, RoundTripRestoresEverythingButBrowsing) {
  PrepareLikeFixture(m_pDraw);
  m_pDraw->SetLineWidthStyle(2);
  m_pDraw->SetHighlightColor(0x010203);
  m_pDraw->SetMapSimpleMode(TRUE);
  m_pDraw->SetBrowseNet(4);
  const Bytes stored = StoreOf(m_pDraw);
  IDraw* pCopy = NewDraw();
  ASSERT_EQ(LoadInto(pCopy, stored), 1);
  EXPECT_EQ(pCopy->GetBrowseNetMode(), 0);
  EXPECT_EQ(pCopy->GetBrowseNet(), 4);
  m_pDraw->SetBrowseNetMode(0);
  EXPECT_EQ(StoreOf(pCopy), StoreOf(m_pDraw));
  EXPECT_FALSE(pCopy->GetNameVisible("PIN-A"));
  EXPECT_TRUE(pCopy->GetNameVisible("PIN-B"));  // stored as 0: shown
  pCopy->Release();
}

TEST_F(DrawSettingsTest, OldBlockAUpgrades) {
  m_pDraw->SetMillFillLine(1, 2);
  const DRILL_COLOR records[] = {{0xFF, 1000}};
  m_pDraw->SetDrillColorTable(records, 1);
  ASSERT_EQ(LoadInto(m_pDraw, Join(BlockA(1, 0x00AA00), BlockB(8))), 1);
  int w = 0, s = 0;
  m_pDraw->GetMillFillLine(&w, &s);
  EXPECT_EQ(w, 500);
  EXPECT_EQ(s, 2000);
  CArray<int, int> sizes, colors;
  m_pDraw->GetDrillColorTable(sizes, colors);
  EXPECT_EQ(sizes.GetSize(), 0);
  EXPECT_EQ(m_pDraw->GetHighlightColor(), 0x00AA00u);
  BYTE byFill = 0;
  COLORREF cr = 0;
  ASSERT_TRUE(m_pDraw->LookupMillZStyle(5000, &byFill, &cr));
  EXPECT_EQ(byFill, 3);
  EXPECT_EQ(cr, 0x123456u);
}

TEST_F(DrawSettingsTest, OldBlockBUpgrades) {
  m_pDraw->SetProbeTypeVisible(5, FALSE, FALSE);
  m_pDraw->SetMapLineColor(5, 0x654321);
  m_pDraw->SetNameVisible2("OLD", FALSE);
  m_pDraw->SetNailSectionColor(3);
  ASSERT_EQ(LoadInto(m_pDraw, Join(BlockA(3), BlockB(2))), 1);
  EXPECT_FALSE(m_pDraw->GetProbeTypeVisible(2, TRUE));
  EXPECT_FALSE(m_pDraw->GetProbeTypeVisible(5, FALSE));  // kept: the record knows five types
  EXPECT_EQ(m_pDraw->GetMapLineColor(4), 0x111111u);
  EXPECT_EQ(m_pDraw->GetMapLineColor(5), 0x654321u);
  EXPECT_EQ(m_pDraw->GetTestPointColor(0, 4), 0x000004u);
  for (int c = 5; c <= 8; c++) {
    EXPECT_EQ(m_pDraw->GetTestPointColor(0, c), 0x0A0B0Cu) << c;
    EXPECT_TRUE(m_pDraw->GetProbeSizeVisible(c)) << c;
  }
  EXPECT_FALSE(m_pDraw->GetProbeSizeVisible(3));
  EXPECT_EQ(m_pDraw->GetSecondTpLineColor(), 0x800000u);
  EXPECT_TRUE(m_pDraw->GetNameVisible2("OLD"));  // set 2 emptied
  EXPECT_EQ(m_pDraw->GetRegionInnerFrame(), 1);
  EXPECT_EQ(m_pDraw->GetNailSectionColor(), 3);  // not in the record: kept
  EXPECT_FALSE(m_pDraw->GetSecondMapLineVisible());
}

TEST_F(DrawSettingsTest, FailedLoadChangesNothing) {
  m_pDraw->SetHighlightColor(0x0C0C0C);
  m_pDraw->SetMillFillLine(11, 22);
  Image newer;
  newer.I({9});
  const Bytes before = StoreOf(m_pDraw);
  struct {
    const char* pszCase;
    Bytes bytes;
    int nResult;
  } cases[] = {
      {"block A too new", Join(BlockA(4), BlockB(8)), 0},
      {"block B too new", Join(BlockA(3, 0x00AA00), newer), 0},
      {"ends inside block B", Join(BlockA(3, 0x00AA00), Image().I({8}).B({1, 1})), -1},
      {"negative list count", Image().I({3, 0, 1, 1, 1, 1, 1, 7, -5}).b, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(LoadInto(m_pDraw, c.bytes), c.nResult) << c.pszCase;
    EXPECT_EQ(StoreOf(m_pDraw), before) << c.pszCase;
  }
}

namespace {

// An engine's settings as a draw-information file holds them.
std::string InfoImage(IDraw* p) {
  const Bytes b = bktest::Store([p](CArchive& ar) { return p->SerializeDrawInfo(ar); });
  return std::string(b.begin(), b.end());
}

void LoadInfoImage(IDraw* p, const std::string& image) {
  ASSERT_EQ(bktest::Load(Bytes(image.begin(), image.end()), [p](CArchive& ar) { return p->SerializeDrawInfo(ar); }), 1);
}

BOOL StoreChanges(IDraw* p, const CString& sFile, const std::string& kept) {
  auto* pKeeper = dynamic_cast<IDrawInfoKeeper*>(p);
  return pKeeper != nullptr && pKeeper->StoreDrawInfoChanges(sFile, kept, CFileLock::kWaitMs);
}

std::string RecordImage(const CDrawSettings& settings) {
  const Bytes b = bktest::Store([&settings](CArchive& ar) {
    settings.Store(ar);
    return TRUE;
  });
  return std::string(b.begin(), b.end());
}

}  // namespace

// Two programs keep one draw-information file: each writes only what it changed since it read the
// file over what the file holds then, so the other's changes stay; a setting both changed is the
// last writer's.
TEST_F(DrawSettingsTest, ChangesAreWrittenOverWhatTheFileHoldsNow) {
  CTempFolder folder;
  const CString sFile = folder.File("View_Draws").c_str();
  const std::string kept = InfoImage(m_pDraw);
  // The other program's changes, in the file.
  m_pDraw->SetPartColor(0x010203);
  m_pDraw->SetNameVisible("PIN-B", FALSE);
  m_pDraw->SetMapLineColor(2, 0x222222);
  m_pDraw->SetMapLineColor(3, 0x333333);
  const DRILL_COLOR records[] = {{0xFF, 1000}};
  m_pDraw->SetDrillColorTable(records, 1);
  ASSERT_TRUE(m_pDraw->StoreDrawInfo(sFile));
  // This program's, on the settings it read.
  LoadInfoImage(m_pDraw, kept);
  m_pDraw->SetBackupTpSignSize(3300);
  m_pDraw->SetNameVisible("PIN-A", FALSE);
  m_pDraw->SetMapLineColor(3, 0x444444);
  ASSERT_TRUE(StoreChanges(m_pDraw, sFile, kept));

  const CQvRef<IDraw> pRead(NewDraw());
  CString sWhere;
  ASSERT_EQ(pRead->LoadDrawInfo(sFile, sWhere), FileLoadResult::Done);
  EXPECT_EQ(pRead->GetBackupTpSignSize(), 3300);
  EXPECT_EQ(pRead->GetPartColor(), 0x010203u);
  EXPECT_FALSE(pRead->GetNameVisible("PIN-A"));
  EXPECT_FALSE(pRead->GetNameVisible("PIN-B"));
  EXPECT_EQ(pRead->GetMapLineColor(2), 0x222222u);
  EXPECT_EQ(pRead->GetMapLineColor(3), 0x444444u);
  COLORREF cr = 0;
  EXPECT_TRUE(pRead->LookupDrillColor(1000, &cr));
}

// Another program writing the file under its lock while this one stores the settings: this one
// waits for the lock, reads the file as the other left it and writes over it only what it
// changed, so the other program's change stays, also where this program's is the file's first
// store. A view-file command's store waits for the lock too and then writes its file whole.
TEST_F(DrawSettingsTest, ChangesStoredByTwoProgramsAtOnceAreBothKept) {
  CTempFolder folder;
  const std::string kept = InfoImage(m_pDraw);
  const CQvRef<IDraw> pOther(NewDraw());
  LoadInfoImage(pOther.Get(), kept);
  pOther->SetPartColor(0x010203);
  const std::string other = InfoImage(pOther.Get());
  enum class Store { Changes, FirstChanges, Whole };
  const struct {
    const char* pszCase;
    Store eStore;
  } cases[] = {
      {"the changes over a file there", Store::Changes},
      {"the changes as the file's first store", Store::FirstChanges},
      {"a view-file command", Store::Whole},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    const CString sFile = folder.File(c.pszCase).c_str();
    if (c.eStore != Store::FirstChanges) {
      ASSERT_TRUE(SaveFileReplacing(sFile, kept.data(), kept.size()));
    }
    LoadInfoImage(m_pDraw, kept);
    const bool bMet = vx::test::ChangeWhileChildHoldsLock(
        [&](const std::function<bool()>& awaitWaiter) {
          const CFileLock lock = CFileLock::ForSave(sFile);
          return lock.IsHeld() && awaitWaiter() && SaveFileReplacing(sFile, other.data(), other.size());
        },
        [&] {
          m_pDraw->SetBackupTpSignSize(3300);
          EXPECT_TRUE(c.eStore == Store::Whole ? m_pDraw->StoreDrawInfo(sFile) : StoreChanges(m_pDraw, sFile, kept));
        });
    EXPECT_TRUE(bMet) << "the other program saw this one wait for the file";
    const CQvRef<IDraw> pRead(NewDraw());
    CString sWhere;
    ASSERT_EQ(pRead->LoadDrawInfo(sFile, sWhere), FileLoadResult::Done);
    EXPECT_EQ(pRead->GetBackupTpSignSize(), 3300);
    EXPECT_EQ(pRead->GetPartColor(), c.eStore == Store::Whole ? m_pDraw->GetPartColor() : 0x010203u);
  }
}

// Where the lock cannot be had (a folder or a link at its name, a link never followed, another
// user's lock file in a folder every user may write to) nothing is written: the store fails, the file and the link's file keep their bytes, and
// the caller keeps the change for its next chance.
TEST_F(DrawSettingsTest, NothingIsStoredWithoutTheLock) {
  namespace fs = std::filesystem;
  CTempFolder folder;
  const std::string sElsewhere = folder.File("elsewhere");
  WriteFileBytes(sElsewhere, Bytes{'k', 'e', 'p', 't'});
  const std::string kept = InfoImage(m_pDraw);
  m_pDraw->SetBackupTpSignSize(3300);
  const Bytes before(kept.begin(), kept.end());
  const bool bRoot = ::geteuid() == 0;
  const struct {
    const char* pszCase;
    std::function<void(const std::string& sLock)> make;
    bool bNeedsRoot;
  } cases[] = {
      {"a folder at the lock's name", [](const std::string& sLock) { fs::create_directory(sLock); }, false},
      {"a link at the lock's name", [&](const std::string& sLock) { fs::create_symlink(sElsewhere, sLock); }, false},
      {"another user's lock file in a shared folder",
       [](const std::string& sLock) {
         ASSERT_EQ(::chmod(fs::path(sLock).parent_path().c_str(), 01777), 0);
         WriteFileBytes(sLock, Bytes());
         ASSERT_EQ(::chown(sLock.c_str(), 65534, static_cast<gid_t>(-1)), 0);
       },
       true},
  };
  int nCase = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    if (c.bNeedsRoot && !bRoot) continue;
    const std::string sFolder = folder.File(std::to_string(++nCase).c_str());
    fs::create_directory(sFolder);
    const std::string sFile = sFolder + "/View_Draws";
    WriteFileBytes(sFile, before);
    c.make(sFile + ".lock");
    EXPECT_FALSE(StoreChanges(m_pDraw, sFile.c_str(), kept));
    EXPECT_FALSE(m_pDraw->StoreDrawInfo(sFile.c_str()));
    EXPECT_EQ(ReadFileBytes(sFile), before);
  }
  EXPECT_EQ(ReadFileBytes(sElsewhere), (Bytes{'k', 'e', 'p', 't'}));
}

// Where the file or the settings kept do not read, the file gets this program's settings whole.
TEST_F(DrawSettingsTest, ChangesGoOverAFileThatDoesNotReadWhole) {
  CTempFolder folder;
  const std::string kept = InfoImage(m_pDraw);
  m_pDraw->SetBackupTpSignSize(3300);
  const std::string now = InfoImage(m_pDraw);
  const struct {
    const char* pszCase;
    const char* pszFileText;
    std::string kept;
  } cases[] = {
      {"no file", nullptr, kept},
      {"a file of another kind", "not draw settings", kept},
      {"nothing kept", "not draw settings", std::string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszCase);
    const std::string sFile = folder.File(c.pszCase);
    if (c.pszFileText != nullptr) WriteFileBytes(sFile, Bytes(c.pszFileText, c.pszFileText + std::strlen(c.pszFileText)));
    ASSERT_TRUE(StoreChanges(m_pDraw, sFile.c_str(), c.kept));
    EXPECT_EQ(ReadFileBytes(sFile), Bytes(now.begin(), now.end()));
  }
}

// Every stored setting is one the record takes from the stored record where this program left it
// as kept: none keeps this program's value over another's change.
TEST(DrawSettingsRecord, EverySettingLeftAsKeptIsTakenFromTheStoredRecord) {
  static_assert(std::is_trivially_copyable_v<DRAW_ICT_OPTIONS>);
  const CDrawSettings kept;
  CDrawSettings stored;
  std::memset(static_cast<void*>(&stored.m_ict), 0x5A, sizeof stored.m_ict);
  DRAW_GEO_OPTIONS& g = stored.m_geo;
  g.nLineWidthStyle = 2, g.bPadVisible = FALSE, g.bLineVisible = FALSE, g.bPadEditable = FALSE;
  g.bLineEditable = FALSE, g.bShowBrowseBk = TRUE, g.crHighlight = 1, g.bDimColors = TRUE;
  g.bShowUnitGraphic = TRUE, g.nDrillColorMode = 2, g.nShowMillPath = 0, g.bDrawTransparent = FALSE;
  g.bInverseShow = TRUE, g.bColorPrint = FALSE, g.nMillFillWidth = 7, g.nMillFillSpacing = 8;
  g.nReserved = 9, g.nGridStep = 11, g.sFontName = "DejaVu Sans";
  DRAW_SHARED_STATE& shared = stored.m_shared;
  shared.nBrowseMode = 2, shared.nBrowseNet = 5;
  shared.browseSet.Add(1);
  shared.millZ.Add(5000), shared.millFill.Add(3), shared.millColor.Add(0x123456);
  shared.drillSize.Add(1004), shared.drillColor.Add(0xFF);
  for (int nSet = 0; nSet < 2; nSet++) stored.m_hiddenNames[nSet].Add("U1"), stored.m_hiddenValues[nSet].Add(1);
  CDrawSettings now = kept;
  now.TakeUnchanged(kept, stored);
  EXPECT_EQ(RecordImage(now), RecordImage(stored));
}

// Fixture settings: stepping through items with something to show, records of every layout,
// damaged records, copies and the system default files.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IFixtureSetting.h>

#include <base/File.h>
#include <corekit/ICorekit.h>

#include <gtest/gtest.h>
#include <testing/DiskFull.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

#include "ArchiveHelpers.h"
#include "model/settings/SettingFile.h"

namespace {

using bktest::Bytes;

// An item with a layer holding one hole, or an empty layer.
FIXTURE_ITEM* Item(const char* pszName, bool bHole) {
  // The item is handed to AddItem, and no test deletes it or releases its layer afterwards.
  auto* pItem = new FIXTURE_ITEM;
  pItem->sText1 = pszName;
  pItem->sText3 = "third";
  pItem->pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  // A single hole is what makes an item count as showing something when the setting looks for the
  // next one.
  if (bHole) pItem->pLayer->AddDrlHole()->Set(POINT{1, 1}, 1);
  return pItem;
}

class FixtureSettingTest : public ::testing::Test {
protected:
  void SetUp() override { m_pSetting = GetICreateGraphicObj()->CreateFixtureSetting(); }
  void TearDown() override { m_pSetting->Release(); }

  IFixtureSetting* m_pSetting = nullptr;
};

TEST_F(FixtureSettingTest, FreshSettingShowsNothing) {
  EXPECT_EQ(m_pSetting->GetItemCount(), 0);
  EXPECT_EQ(m_pSetting->GetCurrentItem(), 0);
  // Preset so that an untouched string would be noticed: the call must overwrite it with the empty
  // name.
  CString sName = "x";
  m_pSetting->GetName(&sName);
  EXPECT_STREQ(sName, "");
  EXPECT_EQ(m_pSetting->GetCurrentLayer(), nullptr);
  // With no items the search must end with FALSE and not loop.
  EXPECT_FALSE(m_pSetting->SelectNextItem());
}

TEST_F(FixtureSettingTest, StepsToTheNextItemThatShowsSomething) {
  m_pSetting->AddItem(Item("a", true));
  m_pSetting->AddItem(Item("b", false));
  m_pSetting->AddItem(Item("c", true));
  // The search starts after the current item 0, skips item 1 because its layer is empty, and stops
  // at 2. The next call wraps round the end and comes back to 0.
  EXPECT_TRUE(m_pSetting->SelectNextItem());
  EXPECT_EQ(m_pSetting->GetCurrentItem(), 2);
  EXPECT_TRUE(m_pSetting->SelectNextItem());
  EXPECT_EQ(m_pSetting->GetCurrentItem(), 0);
  m_pSetting->SetCurrentItem(1);
  FIXTURE_ITEM first;
  m_pSetting->GetItem(0, &first);
  // Item 1 is current but its layer is empty, so the setting answers with the layer of item 0. The
  // pointers are compared, so it must be the very same object.
  EXPECT_EQ(m_pSetting->GetCurrentLayer(), first.pLayer);
  m_pSetting->RemoveAll();
  m_pSetting->AddItem(Item("only", true));
  m_pSetting->AddItem(Item("empty", false));
  // With only one item that has a hole there is nothing else to step to, and the answer is FALSE.
  EXPECT_FALSE(m_pSetting->SelectNextItem());
}

TEST_F(FixtureSettingTest, RecordRoundTripAndCopy) {
  m_pSetting->SetName("Mine");
  m_pSetting->AddItem(Item("a", true));
  // An item without a layer must survive the round trip with its null pointer.
  auto* pPlain = new FIXTURE_ITEM;
  pPlain->sText1 = "plain";
  m_pSetting->AddItem(pPlain);
  m_pSetting->SetCurrentItem(1);
  m_pSetting->SetOrigin(POINT{-5, 9});
  // Serialize handles both directions; the archive it is given decides whether it stores or loads.
  const Bytes bytes = bktest::Store([&](CArchive& ar) { return m_pSetting->Serialize(ar); });
  IFixtureSetting* pLoaded = GetICreateGraphicObj()->CreateFixtureSetting();
  ASSERT_EQ(bktest::Load(bytes, [&](CArchive& ar) { return pLoaded->Serialize(ar); }), 1);
  ASSERT_EQ(pLoaded->GetItemCount(), 2);
  FIXTURE_ITEM item;
  pLoaded->GetItem(0, &item);
  EXPECT_STREQ(item.sText3, "third");
  ASSERT_NE(item.pLayer, nullptr);
  EXPECT_EQ(item.pLayer->GetFeatureCount(), 1);
  // The same item variable is filled again, so GetItem must also overwrite the layer pointer with
  // null, or the one from item 0 would remain.
  pLoaded->GetItem(1, &item);
  EXPECT_EQ(item.pLayer, nullptr);
  EXPECT_EQ(pLoaded->GetCurrentItem(), 1);
  POINT pt;
  pLoaded->GetOrigin(&pt);
  EXPECT_EQ(pt.x, -5);
  IFixtureSetting* pCopy = GetICreateGraphicObj()->CreateFixtureSetting();
  // The result is the number of items copied.
  EXPECT_EQ(pCopy->CopyFrom(pLoaded), 2);
  FIXTURE_ITEM copied;
  pCopy->GetItem(0, &copied);
  pLoaded->GetItem(0, &item);
  // The copy must have its own layer with the same content, so that either setting can be released
  // without affecting the other.
  EXPECT_NE(copied.pLayer, item.pLayer);
  EXPECT_EQ(copied.pLayer->GetFeatureCount(), 1);
  pCopy->Release();
  pLoaded->Release();
}

TEST_F(FixtureSettingTest, OlderLayoutsAndDamagedRecords) {
  // Version 0: name, one item with a layer but no third text, the layer's record.
  IDrlLayer* pLayer = GetICreateGraphicObj()->CreateDrlLayer();
  // The layer's bytes are produced by its own Serialize, so the record built by hand below needs
  // no knowledge of the layer's layout.
  const Bytes layer = bktest::Store([&](CArchive& ar) { return pLayer->Serialize(ar, nullptr, nullptr); });
  pLayer->Release();
  Bytes v0;
  bktest::Put(v0, {0});
  v0.insert(v0.end(), {1, 'N'});
  bktest::Put(v0, {1});
  // Each text is a length byte followed by its characters: "a", then an empty text. The final 1
  // says that a layer record follows.
  v0.insert(v0.end(), {1, 'a', 0, 1});
  v0.insert(v0.end(), layer.begin(), layer.end());
  ASSERT_EQ(bktest::Load(v0, [&](CArchive& ar) { return m_pSetting->Serialize(ar); }), 1);
  FIXTURE_ITEM item;
  m_pSetting->GetItem(0, &item);
  EXPECT_STREQ(item.sText3, "");
  EXPECT_NE(item.pLayer, nullptr);
  EXPECT_EQ(m_pSetting->GetCurrentItem(), 0);
  // Three ways to damage a record: one ends three bytes early, one carries version 4, which the
  // reader refuses, and one announces 0x7FFFFFFF with no data behind it, which must fail without
  // trying to make room for that many.
  Bytes cut(v0.begin(), v0.end() - 3);
  Bytes newer = v0;
  newer[0] = 4;
  Bytes huge;
  bktest::Put(huge, {3});
  huge.push_back(0);
  bktest::Put(huge, {0, 0x7FFFFFFF});
  for (const Bytes& bad : {cut, newer, huge}) {
    EXPECT_NE(bktest::Load(bad, [&](CArchive& ar) { return m_pSetting->Serialize(ar); }), 1);
    // Each failed load must leave the item and name from the good record in place, so nothing may
    // be replaced until the whole record has been read.
    EXPECT_EQ(m_pSetting->GetItemCount(), 1);
    CString sName;
    m_pSetting->GetName(&sName);
    EXPECT_STREQ(sName, "N");
  }
}

TEST_F(FixtureSettingTest, MissingDefaultFileLeavesTheSettingAlone) {
  const CString sPath = ICorekit::GetAppPath() + "/Setting/TopFixtureSetting.dfs";
  // An existing default file would be loaded and make the expected FALSE wrong, so the test steps
  // aside.
  if (CFileStatus status; CFile::GetStatus(sPath, status)) GTEST_SKIP() << "a default file exists";
  m_pSetting->SetName("kept");
  EXPECT_FALSE(m_pSetting->Load(TRUE));
  CString sName;
  m_pSetting->GetName(&sName);
  EXPECT_STREQ(sName, "kept");
}

TEST_F(FixtureSettingTest, SavedDefaultFileLoadsBack) {
  const CString sPath = ICorekit::GetAppPath() + "/Setting/BotFixtureSetting.dfs";
  // The test writes this file and removes it at the end, so it must not run over one that is
  // already there.
  if (CFileStatus status; CFile::GetStatus(sPath, status)) GTEST_SKIP() << "a default file exists";
  m_pSetting->AddItem(Item("A", true));
  m_pSetting->SetOrigin(POINT{7, 8});
  // FALSE selects the Bot file and TRUE the Top one, as the paths in these two tests show.
  ASSERT_TRUE(m_pSetting->Save(FALSE));
  IFixtureSetting* pLoaded = GetICreateGraphicObj()->CreateFixtureSetting();
  EXPECT_TRUE(pLoaded->Load(FALSE));
  EXPECT_EQ(pLoaded->GetItemCount(), 1);
  POINT pt;
  pLoaded->GetOrigin(&pt);
  EXPECT_EQ(pt.y, 8);
  CString sName;
  pLoaded->GetName(&sName);
  // No name was set before saving; the loaded setting is called after the file, without folder or
  // extension.
  EXPECT_STREQ(sName, "BotFixtureSetting");
  // A damaged default file is read from a program folder of its own (the root's damaged
  // defaults test): other programs read the shared one while this runs.
  pLoaded->Release();
  // A file left behind would make the next run skip this test.
  CFile::Remove(sPath);
}

// A setting file whose save fails (the record refuses, or the disk is full) keeps its old bytes
// and leaves no temporary beside it.
TEST(SettingFileTest, FailedSaveKeepsTheOldFile) {
  // The process number in the folder name keeps test programs running at the same time apart.
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("vx-setting-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const CString sPath = (dir / "PartClass").c_str();
  std::ofstream(dir / "PartClass") << "old";
  // The callback refuses, so the save must give up before the old file is replaced.
  EXPECT_FALSE(SaveSettingFile(sPath, [](CArchive&) { return FALSE; }));
  {
    // The disk counts as full while this object lives, so the block ends before the file is read
    // back. The callback itself returns TRUE, which leaves the failed write as the reason for the
    // FALSE.
    vx::test::CDiskFull full;
    EXPECT_FALSE(SaveSettingFile(sPath, [](CArchive& ar) {
      ar << CString(std::string(10000, 'x').c_str());
      return TRUE;
    }));
  }
  std::ifstream in(dir / "PartClass");
  std::string sKept;
  in >> sKept;
  EXPECT_EQ(sKept, "old");
  // Just one entry may remain, the setting file itself; a leftover temporary would make it two.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
  std::filesystem::remove_all(dir);
}

}  // namespace

// The output origin: offset and reference point of a run, the registry values and the
// zero-setting file with its damaged and foreign forms.
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IReg.h>
#include <gtest/gtest.h>
#include <strakel/OrgInfo.h>
#include <testing/DiskFull.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "DrillOutputHost.h"

namespace {

// Checks what an ORG_INFO turns into and how it survives storage. The first fixture builds drill
// layers on a recording host and lets Compute write the offset and reference point into its
// members; the registry test saves a record and loads it into a fresh one. The file tests write
// under one shared folder, then load into records with known values, so a changed or kept field
// can be told apart.
constexpr int kRoul = 12;

class OrgInfoTest : public ::testing::Test {
protected:
  // A Roul layer needs a closed routed outline; its points-only rectangle is grown by one unit.
  void AddOutline(const char* pszName, LONG x0, LONG y0, LONG x1, LONG y1) {
    IDrlLayer* pLayer = AddDrlLayer(pszName, {});
    const POINT corners[] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) pLayer->AddDrlSlot()->Set(corners[i], corners[(i + 1) % 4], 1, 1);
    // The type is set only after the four slots exist; the modulo joins corner 3 back to corner 0,
    // which closes the outline. A failed assertion here leaves only this helper, and the calling
    // test runs on.
    ASSERT_TRUE(pLayer->SetLayerType(kRoul));
  }
  IDrlLayer* AddDrlLayer(const char* pszName, std::initializer_list<POINT> holes) {
    IDrlLayer* pLayer = m_host.m_pFactory->CreateDrlLayer();
    pLayer->SetName(pszName);
    for (const POINT& p : holes) pLayer->AddDrlHole()->Set(p, 1);
    // Layers join the list in call order, so the first one a test adds is the layer that iRefLayer
    // = 0 names.
    m_host.m_pData->GetLayerList()->AddLayer(pLayer);
    return pLayer;
  }
  void Compute(const ORG_INFO& org) { ComputeOutputOrigin(&m_host, &org, &m_offset, &m_centre); }

  drilltest::CDrillOutputHost m_host;
  // Both results start at a nonzero value, so a zero offset in a test proves that the computation
  // wrote it.
  POINT m_offset = {7, 7};
  POINT m_centre = {7, 7};
};

TEST_F(OrgInfoTest, CentreOfTheRoulLayerRoundsTowardZero) {
  AddDrlLayer("drill", {{100, 100}});
  ORG_INFO org;
  Compute(org);
  EXPECT_EQ(m_offset.x, 0);  // no Roul layer
  EXPECT_EQ(m_offset.y, 0);
  AddOutline("outline", -3, 0, 0, 10);
  Compute(org);
  EXPECT_EQ(m_offset.x, 1);  // the rectangle spans -4 to 1: -3 / 2 is -1
  EXPECT_EQ(m_offset.y, -5);
  // A chosen layer takes precedence over the Roul layer: the single hole at 100 is its own centre,
  // and the offset is the negated centre, -100.
  org.iRefLayer = 0;
  Compute(org);
  EXPECT_EQ(m_offset.x, -100);
}

// The two coordinates add up to 4100000000, past the 32-bit signed limit of 2147483647, though the
// centre 2050000000 still fits. Adding them in 32 bits before halving would give a wrong offset.
TEST_F(OrgInfoTest, CentreOfFarCoordinatesDoesNotOverflow) {
  AddDrlLayer("far", {{2000000000, 2000000000}, {2100000000, 2100000000}});
  ORG_INFO org;
  org.iRefLayer = 0;
  Compute(org);
  EXPECT_EQ(m_offset.x, -2050000000);
}

TEST_F(OrgInfoTest, OffsetInUserCoordinatesAndReferencePoint) {
  m_host.m_pData->SetOrigin({1000, 2000});
  ORG_INFO org;
  // With this type the offset comes from ptOffset instead of a layer's centre. While absolute user
  // coordinates are on, the board origin is subtracted: 100 - 1000 is -900 and 100 - 2000 is
  // -1900.
  org.iOffsetType = 1;
  org.ptOffset = {100, 100};
  m_host.m_wnd.SetAbsUserXY(1);
  Compute(org);
  EXPECT_EQ(m_offset.x, -900);
  EXPECT_EQ(m_offset.y, -1900);

  m_host.m_wnd.SetAbsUserXY(0);
  org.ptOffset = {10, 0};
  org.ptRel = {5, 5};
  // Type 0 counts the reference point from the offset, 10 + 5 = 15, and type 1 takes ptRel alone,
  // 5. Only x tells the two apart, because the y offset is 0.
  org.iRelOrgType = 0;
  Compute(org);
  EXPECT_EQ(m_centre.x, 15);
  EXPECT_EQ(m_centre.y, 5);
  org.iRelOrgType = 1;
  Compute(org);
  EXPECT_EQ(m_centre.x, 5);
}

TEST(OrgInfoRegistryTest, SixValuesRoundTripWithoutTheReferenceLayer) {
  COptionValues stored("Vexa-Cam\\Strakel\\OrgInfoTest");
  // Mixed signs and differing values make a lost sign or two swapped fields show up. The reference
  // layer 3 is the one value expected not to come back.
  ORG_INFO org{3, {-5, 6}, {7, -8}, 0, 1};
  SaveOrgInfo(stored, &org);
  ASSERT_TRUE(stored.StoreChanged(COptionValues()));
  HKEY hKey = IReg::GetRegLoadKey("Vexa-Cam\\Strakel\\OrgInfoTest");
  ORG_INFO loaded;
  LoadOrgInfo(hKey, &loaded);
  RegCloseKey(hKey);
  EXPECT_EQ(loaded.iRefLayer, -1);
  EXPECT_EQ(loaded.ptOffset.x, -5);
  EXPECT_EQ(loaded.ptOffset.y, 6);
  EXPECT_EQ(loaded.ptRel.x, 7);
  EXPECT_EQ(loaded.ptRel.y, -8);
  EXPECT_EQ(loaded.iRelOrgType, 0);
  EXPECT_EQ(loaded.iOffsetType, 1);
}

class ZeroSettingFileTest : public ::testing::Test {
protected:
  // The position in this list is the layer index a record refers to, so index 1 is saved as Roul.
  ZeroSettingFileTest() { m_names.Add("Top"), m_names.Add("Roul"); }
  static std::string Path(const char* pszName) {
    const std::filesystem::path dir = std::filesystem::path(STRAKEL_TEST_OUTPUT_DIR).parent_path() / "drillout";
    std::filesystem::create_directories(dir);
    return (dir / pszName).string();
  }
  CStringArray m_names;
};

TEST_F(ZeroSettingFileTest, ReferenceLayerTravelsByNameCaseIgnored) {
  const std::string sPath = Path("origin.zst");
  const ORG_INFO org{1, {100, -200}, {30, 40}, 0, 0};
  ASSERT_EQ(SaveZeroSetting(sPath.c_str(), org, m_names), ZeroSettingResult::Done);

  CStringArray other;
  other.Add("bottom"), other.Add("ROUL");
  ORG_INFO loaded;
  CString sWhere;
  ASSERT_EQ(LoadZeroSetting(sPath.c_str(), loaded, other, sWhere), ZeroSettingResult::Done);
  EXPECT_EQ(loaded.iRefLayer, 1);
  EXPECT_EQ(loaded.ptOffset.y, -200);
  EXPECT_EQ(loaded.ptRel.x, 30);
  EXPECT_EQ(loaded.iRelOrgType, 0);
  EXPECT_EQ(loaded.iOffsetType, 0);

  // With the name gone from the list the load still succeeds, but the reference layer becomes -1
  // rather than keeping the 1 from the load before.
  other.RemoveAt(1);
  ASSERT_EQ(LoadZeroSetting(sPath.c_str(), loaded, other, sWhere), ZeroSettingResult::Done);
  EXPECT_EQ(loaded.iRefLayer, -1);
}

TEST_F(ZeroSettingFileTest, FailedSaveKeepsTheOldFile) {
  const std::string sPath = Path("kept.zst");
  // The temporary stream closes at the end of this statement, so the old content is on disk before
  // the save is tried.
  std::ofstream(sPath, std::ios::binary) << "the old file";
  {
    // The block ends this object's life before the file is read back and the folder is searched.
    vx::test::CDiskFull full(8);
    EXPECT_EQ(SaveZeroSetting(sPath.c_str(), ORG_INFO{}, m_names), ZeroSettingResult::CannotOpen);
  }
  std::ifstream in(sPath, std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "the old file");
  // A partial file left beside the target would carry its name plus a further suffix. The final
  // dot in the search text keeps kept.zst itself from matching.
  for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(sPath).parent_path()))
    EXPECT_EQ(entry.path().string().find("kept.zst."), std::string::npos) << entry.path();
}

TEST_F(ZeroSettingFileTest, DamagedFilesKeepTheValues) {
  const std::string sGood = Path("good.zst");
  ASSERT_EQ(SaveZeroSetting(sGood.c_str(), ORG_INFO{-1, {1, 2}, {3, 4}, 1, 1}, m_names), ZeroSettingResult::Done);
  std::ifstream in(sGood, std::ios::binary);
  const std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // One byte precedes the 23 characters of the signature, so the version starts at byte 24. A
  // foreign signature is refused there, once the text is read, and a newer version at byte 28,
  // after four more bytes.
  const size_t nVersionAt = 1 + std::string("Vexa zero setting file.").size();
  std::string sNewer = sBytes;
  sNewer[nVersionAt] = 1;
  std::string sForeign = sBytes;
  sForeign[1] = 'X';
  // Where the read stopped follows the file's name.
  const struct {
    const char* pszName;
    std::string sBytes;
    ZeroSettingResult result;
    std::string sWhere;
  } cases[] = {
      {"truncated.zst", sBytes.substr(0, sBytes.size() - 3), ZeroSettingResult::ArchiveError,
       " / origin, byte " + std::to_string(sBytes.size() - 4) + ": the file ends early or is damaged"},
      {"newer.zst", sNewer, ZeroSettingResult::UnknownFormat, ", byte 28: the record is refused"},
      {"foreign.zst", sForeign, ZeroSettingResult::UnknownFormat, ", byte 24: the record is refused"},
      {"empty.zst", "", ZeroSettingResult::ArchiveError, ", byte 0: the file ends early or is damaged"},
  };
  for (const auto& c : cases) {
    const std::string sPath = Path(c.pszName);
    std::ofstream(sPath, std::ios::binary) << c.sBytes;
    // These values differ from those in the good file, so a load that fails partway and still
    // stores some of what it read is caught.
    ORG_INFO org{1, {9, 9}, {9, 9}, 0, 0};
    CString sWhere;
    EXPECT_EQ(LoadZeroSetting(sPath.c_str(), org, m_names, sWhere), c.result) << c.pszName;
    EXPECT_EQ(std::string(sWhere), sPath + c.sWhere);
    EXPECT_EQ(org.ptOffset.x, 9) << c.pszName;
    EXPECT_EQ(org.iRefLayer, 1) << c.pszName;
  }
  ORG_INFO org;
  CString sWhere;
  // No test writes this name, so the file cannot be opened at all, a different result from the
  // empty file, which opens and then ends early.
  EXPECT_EQ(LoadZeroSetting(Path("missing.zst").c_str(), org, m_names, sWhere), ZeroSettingResult::CannotOpen);
}

}  // namespace

// The option record of the tester output in the registry: defaults, every value through a
// store and a load, the value forms, one key per tester type, and stored values that must not
// be trusted.
#include <base/Registry.h>
#include <corekit/IReg.h>
#include <testforge/OutputIctTest.h>

#include <gtest/gtest.h>

#include <climits>

namespace {

// The tester type is part of the key name, so values put here are seen by Jet commands and not by
// those of another type.
constexpr char kJetKey[] = "Vexa-ICT\\Testforge\\OutputIctTest_JET";

// The tree is deleted before and after each test. A test then starts from the defaults even if an
// earlier run was broken off, and leaves nothing behind for the next.
class OutputIctOptionsTest : public ::testing::Test {
protected:
  void SetUp() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge"); }
  void TearDown() override { IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge"); }

  // Stores one DWORD value into the Jet key.
  static void StoreJet(const char* pszName, DWORD nValue) {
    // The key is opened and closed again for each value, so a value is in the store when the
    // helper returns and no handle is left open between calls.
    HKEY hKey = IReg::GetRegStoreKey(kJetKey);
    IReg::RegStoreDWord(hKey, pszName, nValue);
    RegCloseKey(hKey);
  }
  // The record as the Jet key gives it.
  static COutputIctOptions LoadedJet() {
    // Reads the record without making a command, since a command also writes its changed values
    // back when it ends. The loaded record is plain data and can be used after the key is closed.
    HKEY hKey = IReg::GetRegLoadKey(kJetKey);
    COutputIctOptions options;
    options.LoadOptions(hKey);
    RegCloseKey(hKey);
    return options;
  }
  // The result tells whether the value exists, which a default filled in by a command would hide.
  static BOOL LoadJet(const char* pszName, DWORD& nValue) {
    HKEY hKey = IReg::GetRegLoadKey(kJetKey);
    const BOOL bFound = IReg::RegLoadDWord(hKey, pszName, nValue);
    RegCloseKey(hKey);
    return bFound;
  }
};

// The copy lets a whole table be compared in one check, order included. An empty array gives an
// empty vector.
std::vector<int> OptionItems(const CArray<int, int>& a) {
  return std::vector<int>(a.GetData(), a.GetData() + a.GetSize());
}

}  // namespace

// A first run has the defaults and, changing none of them, writes none; the options kept for the
// run alone are never written, also when changed.
TEST_F(OutputIctOptionsTest, FirstRunHasTheDefaultsAndWritesNoneItDidNotChange) {
  {
    // The inner block matters: changed values are stored when the command is destroyed, so the
    // registry may be looked at only after it has ended.
    CFunction_OutputIctTest command(TESTER_JET);
    EXPECT_STREQ(command.GetRegPath(), kJetKey);
    EXPECT_TRUE(command.m_bAddNP && command.m_bUseBCE && command.m_bOutputDiodeInReverse);
    EXPECT_FALSE(command.m_bOutputSecondNail || command.m_bGridExchange || command.m_bOutputBySelect);
    EXPECT_EQ(command.m_nNetNameLengthMax, 20);
    EXPECT_EQ(command.m_nPartNameLengthMax, 18);
    EXPECT_EQ(command.m_nKvFStart, 5000);
    EXPECT_DOUBLE_EQ(command.m_fKVRes2, 33.0);
    EXPECT_EQ(command.m_nICOpenMinDist, 11024);
    EXPECT_EQ(command.m_nSensorOffset, 9843);
    EXPECT_EQ(command.m_dwGenradDesItems, 24u);
    EXPECT_EQ(command.m_dwSpectrumDesItems, 99u);
    EXPECT_STREQ(command.m_sSpectrumValR, "5O");
    EXPECT_STREQ(command.m_sGenrad_DCR, "5");
    EXPECT_EQ(OptionItems(command.m_aSmdOffset), std::vector<int>{1000});
    EXPECT_TRUE(command.m_aSmdOffsetThreshold.IsEmpty());
    EXPECT_TRUE(command.m_BasicOptions.bAllPart && command.m_BasicOptions.bBGA &&
                command.m_BasicOptions.bReplaceNetName);
    // These three belong to the options kept for the run alone. They are changed on purpose, so
    // that their absence from the key can't be explained by an unchanged value.
    command.m_bOutputBySelect = TRUE;
    command.m_BasicOptions.bIgnoreNcNets = TRUE;
    command.m_BasicOptions.bIncludeBackupTP = TRUE;
  }
  DWORD n = 0;
  // The names show how the record is laid out in the key: an index in brackets for the flag array,
  // "_count" and "_i0" for the number tables, and the prefix "m_BasicOptions_" for the nested
  // record.
  for (const char* pszName :
       {"m_fKVRes2", "m_bAddNP", "m_bTeradyneCont", "m_bOutputBRPs[3]", "m_aSmdOffset_count", "m_aSmdOffset_i0",
        "m_aSmdOffsetThreshold_count", "m_nSensorOffset", "m_BasicOptions_bFootName", "m_BasicOptions_nUnit",
        "m_BasicOptions_bMultiUnit", "m_BasicOptions_bReplaceNetName"})
    EXPECT_FALSE(LoadJet(pszName, n)) << pszName << " was not changed";
  for (const char* pszName : {"m_bOutputBySelect", "m_BasicOptions_bIgnoreNcNets", "m_BasicOptions_bIncludeBackupTP"})
    EXPECT_FALSE(LoadJet(pszName, n)) << pszName << " is never stored";
}

TEST_F(OutputIctOptionsTest, ChangedValuesComeBackInTheNextCommandOfTheType) {
  {
    CFunction_OutputIctTest command(TESTER_JET);
    command.m_bAddNP = FALSE;
    command.m_nTR_FileVer = 1;
    command.m_sGenrad_VBE = "0.65";
    // A number with a fraction is held as a DWORD of hundredths, as 1234 for 12.34. A negative
    // value with a fraction checks that both the sign and the decimals survive.
    command.m_fKVRes1 = -1.5;
    command.m_nSensorOffset = 5000;
    // The table starts with its default entry of 1000. Without emptying it the stored table would
    // be 1000, -20, 30.
    command.m_aSmdOffset.RemoveAll();
    for (int v : {-20, 30}) command.m_aSmdOffset.Add(v);
    command.m_aSmdOffsetThreshold.Add(4000);
    command.m_bOutputBRPs[2] = TRUE;
    // The highest DWORD shows that this value is not limited on loading, unlike the ranged values
    // tested below.
    command.m_dwSpectrumDesItems = 0xFFFFFFFFu;
    command.m_BasicOptions.bFootName = TRUE;
    command.m_BasicOptions.nUnit = 1;
    command.m_BasicOptions.sPart = "U1,U2";
    command.m_BasicOptions.bIgnoreNcNets = TRUE;
    command.m_bOutputBySelect = TRUE;
  }
  // The first command has ended and stored its changes, so this one finds them while it is
  // constructed.
  CFunction_OutputIctTest command(TESTER_JET);
  EXPECT_FALSE(command.m_bAddNP);
  EXPECT_EQ(command.m_nTR_FileVer, 1);
  EXPECT_STREQ(command.m_sGenrad_VBE, "0.65");
  EXPECT_DOUBLE_EQ(command.m_fKVRes1, -1.5);
  EXPECT_EQ(command.m_nSensorOffset, 5000);
  EXPECT_EQ(OptionItems(command.m_aSmdOffset), (std::vector<int>{-20, 30}));
  EXPECT_EQ(OptionItems(command.m_aSmdOffsetThreshold), std::vector<int>{4000});
  EXPECT_TRUE(command.m_bOutputBRPs[2]);
  // The neighbour of the flag that was set must stay off, which shows that the index is part of
  // the stored name.
  EXPECT_FALSE(command.m_bOutputBRPs[1]);
  EXPECT_EQ(command.m_dwSpectrumDesItems, 0xFFFFFFFFu);
  EXPECT_TRUE(command.m_BasicOptions.bFootName);
  EXPECT_EQ(command.m_BasicOptions.nUnit, 1u);
  EXPECT_STREQ(command.m_BasicOptions.sPart, "U1,U2");
  // Both run-only options were set to TRUE above and are back at their default here.
  EXPECT_FALSE(command.m_BasicOptions.bIgnoreNcNets);
  EXPECT_FALSE(command.m_bOutputBySelect);
}

TEST_F(OutputIctOptionsTest, EachTesterTypeKeepsItsOwnKey) {
  {
    // Both commands live at the same time and store when the block ends. With a shared key, the
    // later one could disturb what the earlier one wrote.
    CFunction_OutputIctTest jet(TESTER_JET);
    jet.m_bAddNP = FALSE;
    CFunction_OutputIctTest genrad(TESTER_GENRAD);
    genrad.m_nNetNameLengthMax = 40;
  }
  // Each temporary loads its options while it is made and is gone at the end of the statement. It
  // changed nothing, so it adds nothing to the store that a later line could see.
  EXPECT_FALSE(CFunction_OutputIctTest(TESTER_JET).m_bAddNP);
  EXPECT_TRUE(CFunction_OutputIctTest(TESTER_TRI).m_bAddNP);
  EXPECT_EQ(CFunction_OutputIctTest(TESTER_GENRAD).m_nNetNameLengthMax, 40);
  EXPECT_EQ(CFunction_OutputIctTest(TESTER_JET).m_nNetNameLengthMax, 20);
  EXPECT_STREQ(CFunction_OutputIctTest(TESTER_FLYING_TERADYNE).GetRegPath(),
               "Vexa-ICT\\Testforge\\OutputIctTest_FLYING_TERADYNE");
}

TEST_F(OutputIctOptionsTest, ValueFormsOfTheStore) {
  // The stored number counts hundredths, so 1234 has to load as 12.34.
  StoreJet("m_fKVRes1", 1234);
  StoreJet("m_nOutputGenradUse", 1);  // another value, so the key exists without array counts
  HKEY hKey = IReg::GetRegStoreKey(kJetKey);
  // The value has the right name but the wrong type. Read as a number, the text "0" would turn the
  // option off, so finding it still TRUE below proves that the default was kept.
  IReg::RegStoreRegSz(hKey, "m_bAddNP", "0");  // a string where a DWORD belongs
  IReg::RegStoreDWord(hKey, "m_sSpectrumTolR", 7);
  RegCloseKey(hKey);
  CFunction_OutputIctTest command(TESTER_JET);
  EXPECT_DOUBLE_EQ(command.m_fKVRes1, 12.34);
  EXPECT_EQ(OptionItems(command.m_aSmdOffset), std::vector<int>{1000})
      << "a key without the count (the table never changed) has the default table";
  EXPECT_TRUE(command.m_bAddNP);
  // The opposite mismatch: the DWORD 7 under a text option is passed over and the default text
  // stays.
  EXPECT_STREQ(command.m_sSpectrumTolR, "20");
}

// The lambdas capture nothing and so convert to plain function pointers, which lets a table row
// name the field it checks. The wide result type holds signed and unsigned fields without changing
// their value.
TEST_F(OutputIctOptionsTest, StoredValuesOutOfRangeLoadAsDefaults) {
  using Field = long long (*)(const COutputIctOptions&);
  const Field trVer = [](const COutputIctOptions& c) -> long long { return c.m_nTR_FileVer; };
  const Field hpUnit = [](const COutputIctOptions& c) -> long long { return c.m_nHPUnitIndex; };
  const Field netMax = [](const COutputIctOptions& c) -> long long { return c.m_nNetNameLengthMax; };
  const Field partMax = [](const COutputIctOptions& c) -> long long { return c.m_nPartNameLengthMax; };
  const Field minDist = [](const COutputIctOptions& c) -> long long { return c.m_nICOpenMinDist; };
  const Field sensor = [](const COutputIctOptions& c) -> long long { return c.m_nSensorOffset; };
  const Field unit = [](const COutputIctOptions& c) -> long long { return c.m_BasicOptions.nUnit; };
  // A value outside its range is replaced by the default, not moved to the nearest limit: 10001
  // for the net name length gives 20. DWORDs are read as signed where the field is signed, so a
  // stored -18 counts as negative. A zero net name length is accepted as it is.
  const struct {
    const char* pszName;
    DWORD nStored;
    Field field;
    long long nExpected;
  } cases[] = {
      {"m_nTR_FileVer", 1, trVer, 1},
      {"m_nTR_FileVer", 2, trVer, 0},
      {"m_nTR_FileVer", static_cast<DWORD>(-1), trVer, 0},
      {"m_nHPUnitIndex", 3, hpUnit, 3},
      {"m_nHPUnitIndex", static_cast<DWORD>(INT_MIN), hpUnit, 0},
      {"m_nHPUnitIndex", 0x7FFFFFFF, hpUnit, 0},
      {"m_nNetNameLengthMax", 0, netMax, 0},
      {"m_nNetNameLengthMax", 10001, netMax, 20},
      {"m_nPartNameLengthMax", static_cast<DWORD>(-18), partMax, 18},
      {"m_nICOpenMinDist", static_cast<DWORD>(-1), minDist, 11024},
      {"m_nSensorOffset", 0x40000000, sensor, 9843},
      {"m_nSensorOffset", 20000, sensor, 20000},
      {"m_BasicOptions_nUnit", 1, unit, 1},
      {"m_BasicOptions_nUnit", 2, unit, 0},
  };
  for (const auto& c : cases) {
    // Several rows store under the same name and others leave it alone, so the tree is cleared to
    // keep the values of one row out of the next.
    IReg::RegDeleteKeyTree("Vexa-ICT\\Testforge");
    StoreJet(c.pszName, c.nStored);
    EXPECT_EQ(c.field(LoadedJet()), c.nExpected) << c.pszName << " stored as " << static_cast<int>(c.nStored);
  }
}

TEST_F(OutputIctOptionsTest, IntArrayStopsAtAMissingElementAndIsBounded) {
  // The count promises five elements but 0, 1 and 3 are stored. Loading gives 10 and 11 and ends
  // at the gap, so the 13 at index 3 is not moved up into the free place.
  StoreJet("m_aSmdOffset_count", 5);
  auto storeElement = [](const char* pszArray, int i, DWORD nValue) {
    CString sName;
    sName.Format("%s_i%d", pszArray, i);
    StoreJet(sName, nValue);
  };
  for (int i : {0, 1, 3}) storeElement("m_aSmdOffset", i, static_cast<DWORD>(10 + i));
  // The count is as large as a signed 32-bit number can be. Since 100 elements really exist, the
  // load can't end at a gap, and the 64 found below come from the limit on the table alone.
  StoreJet("m_aSmdOffsetThreshold_count", 0x7FFFFFFF);
  for (int i = 0; i < 100; ++i) storeElement("m_aSmdOffsetThreshold", i, static_cast<DWORD>(i));
  const COutputIctOptions options = LoadedJet();
  EXPECT_EQ(OptionItems(options.m_aSmdOffset), (std::vector<int>{10, 11}));
  EXPECT_EQ(options.m_aSmdOffsetThreshold.GetSize(), 64);
}

// The test-point rule files: the format number followed by the rule set's record, damaged files
// refused with the rules left as they were, and old records read into the rules they hold.
#include <base/Archive.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/QvRef.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "ArchiveHelpers.h"
#include "testpt/TestPtRuleFile.h"

namespace {

using bktest::Bytes;
using bktest::Put;
using bktest::PutText;
using ::testing::AllOf;
using ::testing::HasSubstr;

CQvRef<ISelectTestPtRules> NewRules() {
  return CQvRef<ISelectTestPtRules>(GetICreateGraphicObj()->CreateRecordList());
}

Bytes RuleRecord(ISelectTestPtRules* pRules) {
  return bktest::Store([pRules](CArchive& ar) { return pRules->Serialize(ar); });
}

// A set with a rule, a net count and settings away from their defaults.
void FillRules(ISelectTestPtRules* p) {
  p->m_sName = "Rules A";
  auto* pRule = new SELECT_TP_RULE;
  *pRule = SELECT_TP_RULE{1, 2, 1, 300, 400, 500, 600, 1, 1, 2, 18, "U1", "RAM", 1, 1, 1, 1, {}, 0x0F};
  p->m_aRules.Add(pRule);
  p->m_aNetTPCounts.Add(NET_TP_COUNT{12, 3});
  p->m_asTwoProbePins.Add("U1-1");
  p->m_nLevelLimit = 5;
  p->m_anSmdOffsets.Add(-20);
}

// A file in the test's temporary folder; removed with the object.
class CTempFile {
public:
  explicit CTempFile(const char* pszName) : m_sPath(::testing::TempDir() + pszName) {}
  ~CTempFile() { std::remove(m_sPath.c_str()); }
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;
  const char* Path() const { return m_sPath.c_str(); }
  void Write(const Bytes& bytes) const {
    std::ofstream out(m_sPath, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  Bytes Read() const {
    std::ifstream in(m_sPath, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }

private:
  std::string m_sPath;
};

TEST(TestPtRuleFileTest, SavedFileIsTheFormatNumberAndTheRecord) {
  const CQvRef<ISelectTestPtRules> pRules = NewRules();
  FillRules(pRules.Get());
  CTempFile file("rules.sru");
  ASSERT_TRUE(CTestPtRuleFile::Save(file.Path(), pRules.Get()));
  Bytes want;
  Put(want, {1});
  const Bytes record = RuleRecord(pRules.Get());
  want.insert(want.end(), record.begin(), record.end());
  EXPECT_EQ(file.Read(), want);
  const CQvRef<ISelectTestPtRules> pLoaded = NewRules();
  ASSERT_TRUE(CTestPtRuleFile::Load(file.Path(), pLoaded.Get(), GetICreateGraphicObj()));
  EXPECT_EQ(RuleRecord(pLoaded.Get()), record);
  EXPECT_TRUE(CString(CTestPtRuleFile::GetDefaultPath()).Right(26) == "/Setting/SelectTestPtRules");
}

TEST(TestPtRuleFileTest, BadFilesFailAndLeaveTheRulesAsTheyWere) {
  const CQvRef<ISelectTestPtRules> pGood = NewRules();
  FillRules(pGood.Get());
  const Bytes record = RuleRecord(pGood.Get());
  Bytes newer = record;
  newer[0] = 20;  // a rule set newer than the program
  struct Case {
    const char* pszWhat;
    int nFormat;
    Bytes body;
  } cases[] = {
      {"format 0", 0, record},
      {"negative format", -1, record},
      {"cut record", 1, Bytes(record.begin(), record.begin() + static_cast<long>(record.size() / 2))},
      {"newer rule set", 1, newer},
      {"no record", 1, Bytes()},
  };
  CTempFile file("bad.sru");
  for (const Case& c : cases) {
    Bytes bytes;
    Put(bytes, {c.nFormat});
    bytes.insert(bytes.end(), c.body.begin(), c.body.end());
    file.Write(bytes);
    const CQvRef<ISelectTestPtRules> pRules = NewRules();
    pRules->m_sName = "mine";
    pRules->m_nLevelLimit = 5;
    // The file's own error is shown first, with the file and the byte where the read stopped.
    vx::test::Prompts().ExpectMessage(IDOK);
    EXPECT_FALSE(CTestPtRuleFile::Load(file.Path(), pRules.Get(), GetICreateGraphicObj())) << c.pszWhat;
    const std::string sText = static_cast<const char*>(vx::test::Prompts().GetShown().back().sText);
    EXPECT_THAT(sText, AllOf(HasSubstr(std::string("\n") + file.Path()), HasSubstr(", byte "))) << c.pszWhat;
    EXPECT_EQ(pRules->m_sName, "mine") << c.pszWhat;
    EXPECT_EQ(pRules->m_nLevelLimit, 5) << c.pszWhat;
  }
  file.Write(Bytes{1, 0});  // shorter than the format number
  const CQvRef<ISelectTestPtRules> pRules = NewRules();
  vx::test::Prompts().ExpectMessage(IDOK);
  EXPECT_FALSE(CTestPtRuleFile::Load(file.Path(), pRules.Get(), GetICreateGraphicObj()));
  CTempFile missing("missing.sru");
  EXPECT_FALSE(CTestPtRuleFile::Load(missing.Path(), pRules.Get(), GetICreateGraphicObj()));
  EXPECT_FALSE(CTestPtRuleFile::Load(file.Path(), pRules.Get(), nullptr));
  EXPECT_FALSE(CTestPtRuleFile::Save((::testing::TempDir() + "no/such/folder/x.sru").c_str(), pRules.Get()));
}

TEST(TestPtRuleFileTest, OldRecordKeepsTheSettingsItDoesNotHold) {
  // A version-0 record holds only the name, the rules and the net counts.
  Bytes bytes;
  Put(bytes, {1, 0});
  PutText(bytes, {"old"});
  Put(bytes, {0, 1, 5, 2, 0});
  CTempFile file("old.sru");
  file.Write(bytes);
  const CQvRef<ISelectTestPtRules> pRules = NewRules();
  pRules->m_nLevelLimit = 3;
  ASSERT_TRUE(CTestPtRuleFile::Load(file.Path(), pRules.Get(), GetICreateGraphicObj()));
  EXPECT_EQ(pRules->m_sName, "old");
  EXPECT_EQ(pRules->m_nLevelLimit, 3);
  ASSERT_EQ(pRules->m_aNetTPCounts.GetSize(), 1);
  EXPECT_EQ(pRules->m_aNetTPCounts[0].nCount, 2);
}

}  // namespace

// The reader base: the update of the components from one group, the two lists at the end of an
// import and the failure to open a report.
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>

#include <functional>

#include "BomBoard.h"
#include "reader/BomReportReader.h"

using bomtest::CBomHost;
using V = std::vector<std::string>;

namespace {

// A layout whose reading is the test's own calls of ApplyBomEntry.
class CScriptReader : public CBomReportReader {
public:
  explicit CScriptReader(std::function<void(CBomReportReader&)> parse) : m_parse(std::move(parse)) {}
  int Parse() override {
    // The reader passes itself to the test's function, so the groups are applied at the point
    // where a real layout would apply what it has read.
    m_parse(*this);
    return 0;
  }

private:
  std::function<void(CBomReportReader&)> m_parse;
};

CStringArray Names(std::initializer_list<const char*> names) {
  CStringArray list;
  for (const char* s : names) list.Add(s);
  return list;
}

void RunScript(CBomHost& host, std::function<void(CBomReportReader&)> parse, BOOL bLinear = FALSE) {
  CScriptReader reader(std::move(parse));
  // The lookup is chosen before the run, so that every group of the script uses it.
  reader.UseLinearLookup(bLinear);
  // The lines stay empty because the script does not read them. RunLines still does the work
  // around Parse, such as the lists at the end.
  CBomLines lines;
  ASSERT_TRUE(reader.RunLines(lines, &host));
}

TEST(BomReaderBase, AppliesOneGroupWithItsClassValueAndTolerances) {
  CBomHost host;
  RunScript(host, [](CBomReportReader& r) {
    // The arguments are the names, the text that value and tolerance are taken from, the part
    // number, the description and the append flag. From "RES 4K7 5% 0603" come 4.7Ko and 5 for
    // both tolerances, while 0603 is not taken for a value.
    r.ApplyBomEntry(Names({"R1", "R2"}), "RES 4K7 5% 0603", "PN-1", "", 0);
    r.ApplyBomEntry(Names({"U1", "U3"}), "MCU 10K", "", "", 0);
    r.ApplyBomEntry(Names({"C1"}), "CAP 104 10%", "", "CERAMIC", 0);
  });
  EXPECT_EQ(host.Texts("R1"), (V{"4.7Ko", "5", "5", "", "PN-1"}));
  EXPECT_EQ(host.Texts("R2"), host.Texts("R1"));
  // For this class the text is not searched for a value: 10K is there, but the result is a star.
  // The last check shows that such a star adds no "Found no value" line.
  EXPECT_EQ(host.Texts("U1"), (V{"*", "", "", "", ""}));
  EXPECT_EQ(host.Texts("U3"), (V{"*", "", "", "MCU 32-BIT", "SN-U3"})) << "description and serial kept";
  EXPECT_EQ(host.Texts("C1"), (V{"100NF", "10", "10", "CERAMIC", ""}));
  EXPECT_EQ(host.output.Text().find("Found no value"), std::string::npos);
}

TEST(BomReaderBase, MixedClassesTakeTheMajorityAndTheLowerClassOnATie) {
  CBomHost host;
  RunScript(host, [](CBomReportReader& r) {
    // Two capacitors outvote one resistor. X9 is not on the board and has no vote, but the message
    // lists it with the rest.
    r.ApplyBomEntry(Names({"C1", "C2", "R1", "X9"}), "47", "", "", 0);
    r.ApplyBomEntry(Names({"C3", "R3"}), "104", "", "", 0);
  });
  EXPECT_EQ(host.Value("R1"), "47") << "capacitor majority: a bare 47 passes leniently";
  // The chosen class decides how the number is read: 104 is 10 followed by four zeros, here in
  // ohms, so even the capacitor C3 gets 100Ko.
  EXPECT_EQ(host.Value("C3"), "100Ko") << "a tie goes to the resistor, the lower class";
  EXPECT_EQ(host.output.lines[0], "Component classes are different in one group:C1,C2,R1,X9,");
  EXPECT_EQ(host.output.lines[1], "Component classes are different in one group:C3,R3,");
}

TEST(BomReaderBase, AValueClassWithoutValueGetsAStarAndALine) {
  CBomHost host;
  // The text starts with a number but gives no value for this class. Unlike the star of U1 above,
  // this one is reported, with the names and the whole text.
  RunScript(host, [](CBomReportReader& r) { r.ApplyBomEntry(Names({"L1", "L2"}), "10 X", "", "", 0); });
  EXPECT_EQ(host.Value("L1"), "*");
  EXPECT_EQ(host.output.lines[0], "Found no value:(L1,L2) 10 X");
}

TEST(BomReaderBase, TheLaterGroupWinsAndTheAppendFlagAddsTheValueOnce) {
  CBomHost host;
  RunScript(host, [](CBomReportReader& r) {
    r.ApplyBomEntry(Names({"R1"}), "1K", "", "", 0);
    // The description already contains 2.2Ko, so the append flag adds nothing. R2 below has an
    // empty description and gets a blank and its value.
    r.ApplyBomEntry(Names({"R1"}), "2K2", "", "RES 2.2Ko", 1);
    r.ApplyBomEntry(Names({"R2"}), "330R", "", "", 1);
    r.ApplyBomEntry(Names({"U1"}), "74HC04", "", "", 1);
  });
  EXPECT_EQ(host.Texts("R1"), (V{"2.2Ko", "", "", "RES 2.2Ko", ""}));
  EXPECT_EQ(host.Texts("R2"), (V{"330o", "", "", " 330o", ""}));
  EXPECT_EQ(host.Texts("U1")[3], "") << "a star is never appended";
}

TEST(BomReaderBase, ListsMissingReferencesAndComponentsWithoutBom) {
  CBomHost host;
  CString old[5] = {"OLD", "1", "1", "KEEP", "SN"};
  // R5 carries old values and is not named in the script, so it shows what the import does to
  // components missing from the report.
  host.Part("R5")->SetValues(old, -1);
  host.Part("J1")->SetDeleted(TRUE);
  RunScript(host, [](CBomReportReader& r) {
    // Names are matched by case: r1 is listed as missing although R1 is found in the same group.
    r.ApplyBomEntry(Names({"r1", "X9", "R1"}), "10K", "", "", 0);
    r.ApplyBomEntry(Names({"Y1"}), "", "", "", 0);
  });
  EXPECT_EQ(host.Texts("R5"), (V{"", "", "", "KEEP", "SN"})) << "values emptied, description and serial kept";
  const std::string sText = host.output.Text();
  // Three names are missing: r1, X9 and Y1. Y1 came with an empty text, so its line has no
  // brackets.
  EXPECT_NE(sText.find("\nBOM exist, no component -- 3\n    r1   \t(10K)\n    X9   \t(10K)\n    Y1\n"),
            std::string::npos)
      << sText;
  // Of the 28 components this list can hold, R1 was found and J1 is deleted, which leaves 26.
  EXPECT_NE(sText.find("\nComponent exist, no BOM -- 26\n    R2   \t()\n"), std::string::npos) << sText;
  EXPECT_NE(sText.find("    U3   \t(MCU 32-BIT)\n"), std::string::npos);
  for (const char* pszNever : {"    R1", "    TP1", "    VX_TP1", "    J1"})
    EXPECT_EQ(sText.find(std::string(pszNever) + " "), std::string::npos) << pszNever;
  for (int i = 0; i < host.Root()->GetPartManager()->GetPartCount(); ++i)
    EXPECT_TRUE(host.Root()->GetPartManager()->GetPart(i)->GetValues(nullptr)) << "every component has a block";
  ASSERT_FALSE(host.output.features.empty());
  EXPECT_NE(host.output.features.back(), nullptr) << "a component line points at the component";
}

TEST(BomReaderBase, TheNameIndexFindsWhatTheListFinds) {
  for (BOOL bLinear : {FALSE, TRUE}) {
    CBomHost host;
    // The board now has three components named R1: the deleted one and two live ones, of which
    // pSecond comes first. Both ways of looking up a name must pass over the first and stop at
    // pSecond.
    host.Part("R1")->SetDeleted(TRUE);
    IPart* pSecond = host.AddPart("R1", 3);
    host.AddPart("R1", 5);
    RunScript(
        host,
        [](CBomReportReader& r) {
          r.ApplyBomEntry(Names({"R1", "R2"}), "10K", "", "", 0);
        },
        bLinear);
    CString texts[5];
    ASSERT_TRUE(pSecond->GetValues(texts));
    EXPECT_EQ(texts[0].str(), "10K") << "the first live component of the name, linear " << bLinear;
    // The last R1 added is the last part in the list. It stays empty because a name sets only the
    // first live component.
    const int nLast = host.Root()->GetPartManager()->GetPartCount() - 1;
    host.Root()->GetPartManager()->GetPart(nLast)->GetValues(texts);
    EXPECT_EQ(texts[0].str(), "") << bLinear;
  }
}

TEST(BomReaderBase, AReportThatCannotBeOpenedChangesNothing) {
  CBomHost host;
  CString old[5] = {"OLD", "1", "1", "", ""};
  // An import would empty this value, as R1 is not named by any group. OLD must survive, which
  // shows that the report is opened before the components are touched.
  host.Part("R1")->SetValues(old, -1);
  vx::test::Prompts().ExpectMessage(IDOK);
  CScriptReader reader([](CBomReportReader&) {});
  EXPECT_FALSE(reader.Run("/nonexistent/bom.txt", &host));
  const auto shown = vx::test::Prompts().GetShown();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].sText.str(), "Fail to open file!--/nonexistent/bom.txt");
  EXPECT_EQ(host.Value("R1"), "OLD");
  EXPECT_TRUE(host.output.lines.empty());
}

}  // namespace

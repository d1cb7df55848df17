// Feature files: units in both forms, pads and their orientations, test points, lines, arcs,
// texts, surfaces, refused lines and the numbering of feature records that nets use.
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>

#include <algorithm>

#include "OdbFixture.h"

namespace {

using Lines = std::vector<std::string>;

TEST(OdbFeatures, UnitsLinesOfBothFormsChooseTheUnit) {
  struct CCase {
    const char* pszUnits;
    const char* pszCircle;
    const char* pszPad;
  };
  const CCase cases[] = {
      {"", "circle D10 1000", "pad 100000,200000 D10 +"},
      {"U MM", "circle D10 39", "pad 3937,7874 D10 +"},
      {"UNITS=MM", "circle D10 39", "pad 3937,7874 D10 +"},
      {"UNITS=INCH", "circle D10 1000", "pad 100000,200000 D10 +"},
      {"U INCH", "circle D10 1000", "pad 100000,200000 D10 +"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszUnits);
    COdbFixture f;
    EXPECT_TRUE(f.Features({c.pszUnits, "$0 r10", "P 1 2 0 P 0 0"}).empty());
    EXPECT_EQ(f.Calls(), (Lines{c.pszCircle, c.pszPad}));
  }
}

// Newer job files carry a record-id line under their units: it is no error; a line that only
// looks like one still is.
TEST(OdbFeatures, RecordIdLinesAreTakenAndLookAlikesRefused) {
  COdbFixture f;
  const Lines refused = f.Features({"UNITS=INCH", "ID=1191", "id=7\t", "ID=", "ID=12a", "ID = 3", "IDX=4", "I 1"});
  EXPECT_EQ(refused, (Lines{"ID=", "ID=12a", "ID = 3", "IDX=4", "I 1"}));
  EXPECT_TRUE(f.Calls().empty());
}

TEST(OdbFeatures, PadOrientationsTurnClockwiseAsTheFileCountsThem) {
  struct CCase {
    const char* pszLine;
    const char* pszTurn;  // empty: no turned copy
  };
  const CCase cases[] = {
      {"P 0 0 0 P 0 0", ""},
      {"P 0 0 0 P 0 1", "turn D10 @270 0,0"},
      {"P 0 0 0 P 0 3", "turn D10 @90 0,0"},
      {"P 0 0 0 P 0 4", "turn D10 @360 1,0"},
      {"P 0 0 0 P 0 5", "turn D10 @270 1,0"},
      {"P 0 0 0 P 0 8 45", "turn D10 @315 0,0"},
      {"P 0 0 0 P 0 8 0", ""},
      {"P 0 0 0 P 0 9 90", "turn D10 @270 1,0"},
      {"P 0 0 0 P 0 9 0", "turn D10 @0 1,0"},
      {"P 0 0 0 P 0 8 22.5", "turn D10 @337.5 0,0"},
      {"P 0 0 0 P 0 8 360", ""},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszLine);
    COdbFixture f;
    EXPECT_TRUE(f.Features({c.pszLine}).empty());
    const Lines expected = *c.pszTurn ? Lines{c.pszTurn, "pad 0,0 D10 +"} : Lines{"pad 0,0 D10 +"};
    EXPECT_EQ(f.Calls(), expected);
  }
  // Rotations outside 0..360, orientations past 9 and a missing rotation are refused. A rotation
  // that is no number is refused too, never read as 0.
  COdbFixture f;
  EXPECT_EQ(f.Features({"P 0 0 0 P 0 8 400", "P 0 0 0 P 0 10", "P 0 0 0 P 0 8", "P 0 0 0 P 0 8 45deg"}),
            (Lines{"P 0 0 0 P 0 8 400", "P 0 0 0 P 0 10", "P 0 0 0 P 0 8", "P 0 0 0 P 0 8 45deg"}));
  EXPECT_TRUE(f.Calls().empty());
}

TEST(OdbFeatures, PadsWithTheTestPointAttributeReportTestPoints) {
  COdbFixture f;
  EXPECT_TRUE(f.Features({"P 1 1 0 P 0 0;1", "@1 .test_point", "P 1 2 0 N 0 0;0,1=3", "P 1 3 0 P 0 0;0"}).empty());
  EXPECT_EQ(f.para.m_odb, (Lines{"testpoint top 100000,200000"}));
  EXPECT_EQ(f.Calls()[1], "pad 100000,200000 D10 -");
}

// Attribute numbers are read whole: "@abc .test_point" is refused, and while a test-point
// attribute is named, a pad whose attribute list holds an item that is no number is refused
// before it is added. A record id alone after the fields is no attribute list.
TEST(OdbFeatures, AttributeNumbersThatAreNoNumberRefuseTheirRecord) {
  for (const vx::test::BAD_NUMBER& bad : vx::test::BadNumbers()) {
    SCOPED_TRACE(bad.sField);
    COdbFixture f;
    const std::string sName = "@" + bad.sField + " .test_point";
    const std::string sPad = "P 1 1 0 P 0 0;" + bad.sField + "=1,0";
    EXPECT_EQ(f.Features({sName.c_str(), "@0 .test_point", sPad.c_str(), "P 1 2 0 P 0 0;ID=0", "P 1 3 0 P 0 0;0"}),
              (Lines{sName, sPad}));
    EXPECT_EQ(f.para.m_odb, (Lines{"testpoint top 100000,300000"}));
    EXPECT_EQ(std::count_if(f.Calls().begin(), f.Calls().end(),
                            [](const std::string& call) { return call.rfind("pad ", 0) == 0; }),
              2);
  }
}

// Symbol numbers and pad orientations are whole numbers: one that is not ("4.5", "1x") refuses
// its record instead of reading as its leading digits.
TEST(OdbFeatures, SymbolNumbersAndOrientationsThatAreNoWholeNumberRefuseTheirRecord) {
  std::vector<std::string> fields{"4.5", "1x", "0.0"};
  for (const vx::test::BAD_NUMBER& bad : vx::test::BadNumbers()) fields.push_back(bad.sField);
  for (const std::string& field : fields) {
    SCOPED_TRACE(field);
    COdbFixture f;
    const std::string sSymbol = "$" + field + " r10";
    const std::string sPad = "P 0 0 " + field + " P 0 0";
    const std::string sOrientation = "P 0 0 0 P 0 " + field;
    const std::string sLine = "L 0 0 1 0 " + field + " P 0";
    const std::string sArc = "A 1 0 0 1 0 0 " + field + " P 0 N";
    EXPECT_EQ(f.Features({sSymbol.c_str(), sPad.c_str(), sOrientation.c_str(), sLine.c_str(), sArc.c_str()}),
              (Lines{sSymbol, sPad, sOrientation, sLine, sArc}));
    EXPECT_TRUE(f.Calls().empty());
  }
}

TEST(OdbFeatures, LinesArcsTextsAndRefusedRecords) {
  COdbFixture f;
  const Lines refused = f.Features({
      "L 0 0 1 0 2 P 0",
      "A 1 0 0 1 0 0 1 N 0 Y",
      "A 1 0 0 1 0 0 1 P 0 N",
      "T 0 0 standard P 0 0.1 0.1 1 ABC",
      "T 0 0 standard P 0 0.1 0.1 1",
      "X 1 2",
      "P 1.0 2.0",
      "P 30000 0 0 P 0 0",
      "L 0 0 1 0 -2 P 0",
      "P 0 0 -1 3 1.5 P 0 0",
      "# comment",
      "",
  });
  EXPECT_EQ(refused,
            (Lines{"T 0 0 standard P 0 0.1 0.1 1", "X 1 2", "P 1.0 2.0", "P 30000 0 0 P 0 0", "L 0 0 1 0 -2 P 0"}));
  EXPECT_EQ(f.Calls(), (Lines{"line 0,0 100000,0 D12 +", "arc 0,0 100000,0 0,100000 D11 cw -",
                              "arc 0,0 100000,0 0,100000 D11 ccw +"}));
  // The resized pad form is named in the layer's log, not read with its fields shifted.
  ASSERT_EQ(f.image.m_log.size(), 1u);
  EXPECT_NE(f.image.m_log[0].find("top: resized pad not read: p 0 0 -1 3 1.5 p 0 0"), std::string::npos);
}

TEST(OdbFeatures, SurfacesGiveAnOutlineAndVoids) {
  COdbFixture f;
  const Lines refused = f.Features({
      "OS 0 0",
      "S P 0",
      "OS 1 1",
      "OB 0 0 I",
      "OS 1 0",
      "OS 1 1",
      "OS 0 1",
      "OS 0 0",
      "OE",
      "OB 0.2 0.2 H",
      "OC 0.4 0.2 0.3 0.2 Y",
      "OE",
      "OB 0.5 0.5 I",
      "OS 0.6 0.5",
      "OE",
      "SE",
      "SE",
      "OE",
  });
  EXPECT_EQ(refused, (Lines{"OS 0 0", "OS 1 1", "SE", "OE"}));
  ASSERT_EQ(f.Calls().size(), 3u);
  EXPECT_EQ(f.Calls()[0], "surface 0,0 100000,0 100000,100000 0,100000 0,0 +");
  EXPECT_EQ(f.Calls()[1].substr(0, 17), "void 20000,20000 ");
  EXPECT_EQ(f.Calls()[1].substr(f.Calls()[1].size() - 12), " 40000,20000");
  // A clockwise half circle from (0.2, 0.2) about (0.3, 0.2) passes above the centre.
  EXPECT_NE(f.Calls()[1].find(",30000"), std::string::npos);
  EXPECT_EQ(f.Calls()[2], "void 50000,50000 60000,50000");
}

TEST(OdbFeatures, FeatureRecordsMapToImageFeatures) {
  COdbFixture f;
  // Texts, barcodes, refused pads and surfaces without a contour are feature records of the
  // file but add nothing to the image.
  f.Features({"$0 r10", "P 0 0 0 P 0 0", "T 0 0 standard P 0 0.1 0.1 1 A", "B 0 0 x", "P 0 0 0 P 0 12", "S P 0", "SE",
              "S P 0", "OB 0 0 I", "OS 1 0", "OS 0 1", "OE", "SE", "L 0 0 1 1 0 P 0"});
  EXPECT_EQ(f.reader.GetFeatureMap(), (std::vector<int>{0, -1, -1, -1, -1, 1, 2}));
}

TEST(OdbFeatures, UserSymbolsAndUnknownSymbols) {
  COdbFixture f;
  const Lines refused = f.Features({"$0 nosuchsymbol", "$1 rect20x", "$2 null7", "$3 r10 I", "$-1 r10", "$4"});
  EXPECT_EQ(refused, (Lines{"$0 nosuchsymbol", "$1 rect20x", "$-1 r10", "$4"}));
  EXPECT_EQ(f.Calls(), (Lines{"circle D13 1000"}));
  EXPECT_EQ(f.image.m_log, (Lines{}));
}

}  // namespace

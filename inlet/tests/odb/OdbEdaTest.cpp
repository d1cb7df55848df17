// EDA data and component files: nets with the none net, feature nets through the layer table
// and the feature map, packages and outlines, components with heights, BOM texts and pins.
#include <gtest/gtest.h>

#include <testing/BadNumbers.h>

#include "../frontend/TempFolder.h"
#include "OdbFixture.h"

namespace {

using Lines = std::vector<std::string>;

Lines OnlyKind(const Lines& calls, const std::string& kind) {
  Lines found;
  for (const std::string& call : calls)
    if (call.rfind(kind + " ", 0) == 0) found.push_back(call);
  return found;
}

std::string Outline(const std::vector<POINT>& points) {
  std::string s;
  for (const POINT& pt : points) s += (s.empty() ? "" : " ") + PointText(pt);
  return s;
}

// Reads an EDA file and then a top components file; the matrix has the rows top and bottom,
// created as layers 0 and 1.
struct CEdaFixture : COdbFixture {
  CEdaFixture() {
    reader.ReadMatrixText({"STEP {", "NAME=PCB", "}", "LAYER {", "CONTEXT=BOARD", "TYPE=SIGNAL", "NAME=TOP", "}",
                           "LAYER {", "CONTEXT=BOARD", "TYPE=SIGNAL", "NAME=BOTTOM", "}"});
  }
  Lines Eda(std::initializer_list<const char*> lines) {
    reader.BeginEdaFile();
    Lines refused;
    for (const char* pszLine : lines)
      if (!reader.ParseEdaLine(pszLine)) refused.emplace_back(pszLine);
    reader.EndEdaFile();
    return refused;
  }
  Lines Components(std::initializer_list<const char*> lines) {
    reader.BeginComponentsFile(true);
    Lines refused;
    for (const char* pszLine : lines)
      if (!reader.ParseComponentsLine(pszLine)) refused.emplace_back(pszLine);
    reader.EndComponentsFile();
    return refused;
  }
};

TEST(OdbEda, NetsSkipTheNoneNetAndPinsFindTheirNets) {
  CEdaFixture f;
  EXPECT_TRUE(f.Eda({"HDR x", "ID=98", "NET gnd", "NET $none$", "NET vcc", "NET", "NET sig"}).size() == 1);
  EXPECT_TRUE(f.Components({"UNITS=INCH", "ID=61435", "CMP 0 0 0 0 N U1 x", "TOP 0 0 0 0 N 1 0 1",
                            "TOP 1 0 0 0 N 2 0 2", "TOP 2 0 0 0 N 4 0 3", "TOP 3 0 0 0 N 9 0 4"})
                  .empty());
  const Lines expected = {"net 0 gnd",      "net 1 vcc",     "net 2 sig",    "netcount 3",   "part 0 u1 0,0 @360 top",
                          "package 0 0",    "pin 1 0,0 N-1", "pin 2 0,0 N1", "pin 3 0,0 N2", "pin 4 0,0 N-1",
                          "description 0 ", "netcount 3"};
  EXPECT_EQ(f.para.m_odb, expected);
}

TEST(OdbEda, FeatureNetsLandOnTheImageFeaturesOfCreatedLayers) {
  CEdaFixture f;
  // Row 0 (top) has no features and made no layer; row 1 (bottom) became layer 0, its file's
  // records 0 and 2 being image features 0 and 1 (record 1 a text).
  f.reader.SetRowLayer(1, 0, {0, -1, 1});
  const Lines refused =
      f.Eda({"FID C 0 0", "LYR top bottom other", "FID C 1 0", "NET gnd", "FID C 1 2", "FID C 1 1", "FID C 0 0",
             "FID C 2 0", "FID C 5 0", "FID C 1 7", "NET $none$", "FID C 1 0", "PKG p 0.1", "FID C 1 0"});
  EXPECT_EQ(refused, (Lines{"FID C 1 1", "FID C 0 0", "FID C 2 0", "FID C 5 0", "FID C 1 7"}));
  EXPECT_EQ(f.para.m_odb, (Lines{"net 0 gnd", "featurenet L0 F1 N0", "featurenet L0 F0 N-1", "netcount 1"}));
}

TEST(OdbEda, PackagesKeepTheirOwnOutlinesAndNames) {
  CEdaFixture f;
  const Lines refused = f.Eda({
      "PKG Res_0603 0.05 0 0 1 1",
      "RC 0 0 0.1 0.05",
      "PIN 1 T 0 0 0 U U",
      "RC 0 0 0.01 0.01",
      "PKG Cap_Round 0.1",
      "CR 0 0 0.05",
      "PKG NoOutline",
      "PIN 1 T",
      "PKG Contour",
      "OB 0 0 I",
      "CT",
      "OB 0 0 I",
      "OS 0.1 0",
      "OS 0.1 0.1",
      "OE",
      "CE",
      "CE",
      "PIN 2 T 0 0",
      "SQ 0 0 0.5",
      "PIN 3 T 0 0",
      "CT",
      "OB 0 0 I",
      "OS 1 1",
      "OE",
      "CE",
  });
  EXPECT_EQ(refused, (Lines{"PIN 1 T", "OB 0 0 I", "CE"}));
  const std::vector<OdbPackage>& packages = f.reader.GetPackages();
  ASSERT_EQ(packages.size(), 4u);
  EXPECT_EQ(packages[0].sName, "Res_0603");
  EXPECT_EQ(Outline(packages[0].outline), "0,0 10000,0 10000,5000 0,5000");
  ASSERT_EQ(packages[1].outline.size(), 24u);
  EXPECT_EQ(PointText(packages[1].outline[0]), "5000,0");
  EXPECT_EQ(PointText(packages[1].outline[6]), "0,5000");
  EXPECT_TRUE(packages[2].outline.empty());
  // The pin's square and the pin's contour are the pin's, not the package's.
  EXPECT_EQ(Outline(packages[3].outline), "0,0 10000,0 10000,10000");
}

TEST(OdbEda, ComponentsInEitherUnitWithHeightsAndTextsAsWritten) {
  CEdaFixture f;
  f.Eda({"PKG Res_0603 0.05"});
  const Lines refused = f.Components({
      "UNITS=MM",
      "@0 .comp_height",
      "CMP 0 25.4 50.8 90 N U1 RES;0=1.27",
      "PRP VALUE '10M'",
      "PRP TOL '+-5%'",
      "PRP PART_NAME 'x'",
      "PRP VALUE 10K",
      "PRP OTHER",
      "CMP 7 0 0 0 N U2 X",
      "& 0 ignored",
      "U INCH",
      "TOP 0 1 2 0 N -1 0 A1",
      "CMP 0 1e40 0 0 N U3 X",
      "BOT 0 0 0 0 N 0 0 1",
  });
  EXPECT_EQ(refused, (Lines{"PRP VALUE 10K", "CMP 0 1e40 0 0 N U3 X", "BOT 0 0 0 0 N 0 0 1"}));
  const Lines expected = {"netcount 0",
                          "part 0 u1 100000,200000 @270 top",
                          "package 0 0",
                          "height 0 5000",
                          "value 0 10M",
                          "tol 0 +-5% +-5%",
                          "description 0 Res_0603",
                          "part 1 u2 0,0 @360 top",
                          "package 1 7",
                          "pin a1 100000,200000 N-1",
                          "description 1 ",
                          "netcount 0"};
  EXPECT_EQ(f.para.m_odb, expected);
}

TEST(OdbEda, AttributeListsEndAtTheRecordId) {
  CEdaFixture f;
  f.Components({"@0 .comp_height", "CMP 0 0 0 0 N U1 X ;1=2,0=0.05;ID=7", "CMP 0 0 0 0 N U2 X;1=2;ID=0"});
  EXPECT_EQ(OnlyKind(f.para.m_odb, "height"), (Lines{"height 0 5000"}));
}

TEST(OdbEda, ComponentsRefusedByTheCallbackAreLogged) {
  // The base callback object keeps no parts: every component and pin line is refused.
  CRecordingPara para;
  CRecordingImage image;
  OdbJobReader reader(nullptr, nullptr);
  reader.SetTarget(&para, &image);
  reader.BeginComponentsFile(false);
  EXPECT_FALSE(reader.ParseComponentsLine("CMP 0 0 0 0 N U1 X"));
  EXPECT_FALSE(reader.ParseComponentsLine("TOP 0 0 0 0 N 0 0 1"));
  EXPECT_TRUE(reader.ParseComponentsLine("PRP VALUE '1'"));
}

// Every number field of a net, component, pin or attribute record is read whole: a field that is
// no number refuses its record, named with the file, the line and the reason, and never becomes
// index 0 (a layer, feature, package or net that exists). A refused component leaves no part,
// and its pins are refused rather than given to the part before it.
TEST(OdbEda, FieldsThatAreNoNumberRefuseTheirRecordNamed) {
  for (const vx::test::BAD_NUMBER& field : vx::test::BadNumbers()) {
    SCOPED_TRACE(field.sField);
    const std::string s = field.sField;
    const std::string sWhole = OdbLower(field.IntegerReason());
    const std::string sReal = OdbLower(field.sReason);
    TempFolder folder("eda-numbers");
    folder.Write("eda/data", "LYR top\nNET gnd\nFID C " + s + " 0\nFID C 0 " + s + "\n");
    folder.Write("comp/components", "@" + s + " .comp_height\n@0 .comp_height\nCMP " + s +
                                        " 0 0 0 N U1 X\nTOP 0 0 0 0 N 0 0 1\n" + "CMP 0 0 0 " + s +
                                        " N U2 X\nCMP 0 0 0 0 N U3 X;" + s + "=1\n" + "CMP 0 0 0 0 N U4 X;0=" + s +
                                        "\nCMP 0 0 0 0 N U5 X\nTOP 0 0 0 0 N " + s + " 0 1\n");
    COdbFixture f;
    f.reader.ReadMatrixText({"STEP {", "NAME=PCB", "}", "LAYER {", "CONTEXT=BOARD", "TYPE=SIGNAL", "NAME=TOP", "}"});
    f.reader.SetRowLayer(0, 0, {0});
    f.reader.ReadEdaData(folder.Folder() + "/eda");
    f.reader.ReadComponents(folder.Folder() + "/comp", true);
    const std::string l = OdbLower(s);
    Lines expected = {"eda: fid c " + l + " 0: " + sWhole,
                      "eda: fid c 0 " + l + ": " + sWhole,
                      "comp_+_top: @" + l + " .comp_height: " + sWhole,
                      "comp_+_top: cmp " + l + " 0 0 0 n u1 x: " + sWhole,
                      "comp_+_top: top 0 0 0 0 n 0 0 1",
                      "comp_+_top: cmp 0 0 0 " + l + " n u2 x: " + sReal,
                      "comp_+_top: cmp 0 0 0 0 n u3 x;" + l + "=1: " + sWhole,
                      "comp_+_top: cmp 0 0 0 0 n u4 x;0=" + l + ": " + sReal,
                      "comp_+_top: top 0 0 0 0 n " + l + " 0 1: " + sWhole};
    EXPECT_EQ(f.para.m_log, expected);
    Lines parts = OnlyKind(f.para.m_odb, "part");
    EXPECT_EQ(parts.back(), "part " + std::to_string(parts.size() - 1) + " u5 0,0 @360 top");
    EXPECT_TRUE(OnlyKind(f.para.m_odb, "featurenet").empty());
    EXPECT_TRUE(OnlyKind(f.para.m_odb, "pin").empty());
    EXPECT_TRUE(OnlyKind(f.para.m_odb, "height").empty());
  }
}

// Rotations are decimals as writers give them: the part keeps the nearest whole degree. A
// package number is an index, so a decimal there refuses the component.
TEST(OdbEda, DecimalRotationsAreReadAsWritten) {
  CEdaFixture f;
  EXPECT_EQ(f.Components(
                {"CMP 0 0 0 142.5 N U1 X", "CMP 0 0 0 90.0 N U2 X", "CMP 0 0 0 -45.4 N U3 X", "CMP 2.5 0 0 0 N U4 X"}),
            (Lines{"CMP 2.5 0 0 0 N U4 X"}));
  EXPECT_EQ(OnlyKind(f.para.m_odb, "part"),
            (Lines{"part 0 u1 0,0 @217 top", "part 1 u2 0,0 @270 top", "part 2 u3 0,0 @405 top"}));
}

}  // namespace

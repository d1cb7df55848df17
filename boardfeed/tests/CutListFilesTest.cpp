// List files that end before their outermost list is closed: each list reader says the file may
// be cut, naming it with its last line, and keeps what it read; a whole file gets no such word.
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

struct CutDesign {
  const char* pszReader;
  fs::path path;  ///< the file cut; a CR5000 design's other file is copied whole beside it
  const char* pszEnd;
  BOOL (*read)(const CString& sPath, IBoardImportSink* pSink);
};

/// The bytes up to two characters into the last list the file opens: the file then ends inside
/// its last line.
std::string CutInsideLastList(const std::string& sBytes) {
  return sBytes.substr(0, sBytes.find_last_of("({") + 2);
}

/// The design's file of these bytes (and its CR5000 partner) read into the sink.
void ReadAs(const CutDesign& design, const std::string& sBytes, CRecordingSink& sink) {
  const bftest::CTempFile file(sBytes, design.path.filename().string());
  if (design.path.extension() == ".pcf") {
    const fs::path partner = fs::path(design.path).replace_extension(".ftf");
    fs::copy_file(partner, fs::path(file.Folder().str()) / partner.filename());
  }
  design.read(file.Path(), &sink);
}

/// The messages that say the file may be cut (not the door's refusal that quotes one).
Lines CutWarnings(const CRecordingSink& sink) {
  Lines found;
  for (const std::string& sMessage : sink.Messages()) {
    if (sMessage.find("the file may be cut") != std::string::npos && sMessage.find(" holds no ") == std::string::npos)
      found.push_back(sMessage);
  }
  return found;
}

/// The one cut warning of the sink, naming the file's name, its last line and the end missing.
void ExpectCutAt(const CRecordingSink& sink, const std::string& sName, const std::string& sLine, const char* pszEnd) {
  const Lines warnings = CutWarnings(sink);
  ASSERT_EQ(warnings.size(), 1U) << sink.Text();
  const std::string sExpected =
      sName + ":" + sLine + ": Warning: No end of " + pszEnd + ", the file may be cut short: read as far as it goes";
  EXPECT_NE(warnings[0].find(sExpected), std::string::npos) << warnings[0];
}

TEST(CutListFiles, AFileEndingInsideItsListsIsNamedAndReadAsFarAsItGoes) {
  const fs::path data = BOARDFEED_TEST_DATA_DIR;
  const CutDesign kDesigns[] = {
      {"PDIF", data / "pdif" / "board.pdf", "{COMPONENT", ImportPcadPdif},
      {"CADIF", fs::path(BOARDFEED_CADIF_DIR) / "board.paf", "(CADIF", ImportCadif},
      {"ACCEL", fs::path(BOARDFEED_CORPUS_DIR) / "cad" / "pcad" / "pcad_4layer_glyph_test_ascii.PCB", "(pcbDesign",
       ImportAccel},
      {"CR5000", data / "cr5000" / "board.pcf", "(pcf", ImportCr5000},
  };
  for (const CutDesign& design : kDesigns) {
    SCOPED_TRACE(design.pszReader);
    const std::string sWhole = bftest::ReadFileBytes(design.path);
    ASSERT_FALSE(sWhole.empty());
    CRecordingSink whole;
    ReadAs(design, sWhole, whole);
    EXPECT_TRUE(CutWarnings(whole).empty()) << CutWarnings(whole).front();

    const std::string sCut = CutInsideLastList(sWhole);
    CRecordingSink cut;
    ReadAs(design, sCut, cut);
    const std::string sLastLine = std::to_string(std::count(sCut.begin(), sCut.end(), '\n') + 1);
    ExpectCutAt(cut, design.path.filename().string(), sLastLine, design.pszEnd);
    // What the file holds before the cut is read: its last list built no part.
    EXPECT_EQ(bftest::PartNames(cut.LinesOf("AddPart ")), bftest::PartNames(whole.LinesOf("AddPart ")));
    EXPECT_FALSE(bftest::LinesStartingWith(cut.Lines(), {"Add"}).empty());
  }
}

// An ACCEL design cut at the line end before its pcbDesign list reads its library and netlist
// whole and builds nothing from them: the file is refused in one line that names it.
TEST(CutListFiles, AnAccelFileCutBeforeItsDesignIsRefused) {
  const fs::path path = fs::path(BOARDFEED_CORPUS_DIR) / "cad" / "pcad" / "pcad_4layer_glyph_test_ascii.PCB";
  const std::string sWhole = bftest::ReadFileBytes(path);
  const std::string sCut = sWhole.substr(0, sWhole.find("(pcbDesign"));
  CRecordingSink cut;
  ReadAs({"ACCEL", path, "(pcbDesign", ImportAccel}, sCut, cut);
  ASSERT_EQ(cut.Messages().size(), 1U) << cut.Text();
  // The refusal keeps the reader's first remark: the file ends inside its lists.
  EXPECT_NE(cut.Messages()[0].find(path.filename().string() + " holds no ACCEL design; the first remark: "),
            std::string::npos)
      << cut.Messages()[0];
  EXPECT_TRUE(cut.Messages()[0].ends_with("No end of (pcbDesign, the file may be cut short: read as far as it goes"))
      << cut.Messages()[0];
  EXPECT_TRUE(cut.LinesOf("AddPart ").empty());
}

}  // namespace

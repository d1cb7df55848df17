// The number fields of the CAD readers: a field that must be a number and holds anything else,
// from the table of bad fields, refuses its record with a line naming file and line, and what the
// record would have made never reaches the board, neither as 0 nor as the field's leading digits.
#include "RecordingSink.h"
#include "TestFiles.h"
#include "boardstation/MentorReader.h"
#include "import/CadReaders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Format {
  const char* pszName;
  BOOL (*pfnImport)(const CString& sPath, IBoardImportSink* pSink);
  const char* pszFile;          ///< the file's name; the refusal names it
  std::string sDesign;          ///< the design, "@" standing for the field
  int nLine;                    ///< the line of the field
  bool bEmptyIsZero;            ///< the format reads an empty field as 0 on purpose
  const char* pszGood = "100";  ///< a field the record is read with
};

struct FieldRun {
  CRecordingSink sink;
  size_t nBuilt = 0;
};

/// The design with the field in place of "@", read into the run's sink.
void ReadWith(const Format& f, const std::string& sField, FieldRun& run) {
  std::string sDesign = f.sDesign;
  sDesign.replace(sDesign.find('@'), 1, sField);
  const bftest::CTempFile file(sDesign, f.pszFile);
  const CString sPath = f.pfnImport == ImportMentor ? file.Folder() : file.Path();
  f.pfnImport(sPath, &run.sink);
  for (const char* pszPrefix : {"AddLine", "AddArc", "AddText", "AddDrl", "AddPad", "AddSurface", "AddPart "})
    run.nBuilt += run.sink.LinesOf(pszPrefix).size();
}

// Each design holds a whole record beside the one with the field, so that it is a design of its
// format whatever the field holds.
TEST(NumberFields, EveryBadFieldRefusesItsRecordNamingFileAndLine) {
  const Format formats[] = {
      {"GenCAD", ImportGenCad, "board.cad",
       "$HEADER\nGENCAD 1.4\n$ENDHEADER\n$BOARD\nLINE 0 0 @ 0\nLINE 0 0 1 0\n$ENDBOARD\n", 5, false},
      {"PADS", ImportPads, "board.asc",
       "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n*TEXT*\n@ 0 0 21 10 1\nhello\n0 0 0 21 10 1\nworld\n",
       3, false},
      // The text's layer, an integer field.
      {"PADS layer", ImportPads, "board.asc",
       "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n*TEXT*\n0 0 0 @ 10 1\nhello\n0 0 0 21 10 1\nworld\n",
       3, false, "1"},
      {"FATF", ImportFab, "board.fab",
       ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:BOARD_DATA\n2,CONTOUR((0,0),(@,0),(1000,500));\n"
       "3,CONTOUR((0,0),(100,0),(1000,500));\n:EOD\n",
       4, false},
      // An extract leaves a zero value empty.
      {"Allegro", ImportCadence, "board.txt",
       "R!extract!\nA!CLASS!SUBCLASS!GRAPHIC_DATA_NAME!GRAPHIC_DATA_NUMBER!RECORD_TAG!GRAPHIC_DATA_1!GRAPHIC_DATA_2!"
       "GRAPHIC_DATA_3!GRAPHIC_DATA_4!GRAPHIC_DATA_5!GRAPHIC_DATA_6!GRAPHIC_DATA_7!GRAPHIC_DATA_8!GRAPHIC_DATA_9!"
       "NET_NAME!\nJ!board.brd!date!0!0!0!0!0.01!mils!!1!2!UP TO DATE!\nS!ETCH!TOP!LINE!1!!0!0!@!1!0!!!!!!\n",
       4, true},
      {"Unidat", ImportUnidat, "board.uni",
       "%%%INFO\nDELIMITER=;\nTOP_LAYER=Top\nBOTTOM_LAYER=Bottom\n%%DRAWINGS\n%GRAFITEM\nN Doc\nL (0,0)(@,0)\nL "
       "(0,0)(1,0)\n"
       "%ENDGRAFITEM\n",
       8, false},
      {"Protel", ImportProtel, "board.pcb",
       "PCB FILE 6 VERSION 2.80\nskipped\nFT\n0 0 @ 0 20 0 10 1 0 0 0\n0 0 0\nFT\n0 0 0 0 20 0 10 1 0 0 0\n0 0 0\n", 4,
       false},
      {"Boardstation", ImportMentor, "r", "UNITS TN\nST\n# NET A\nWIR 2\nSEG 0 0 1 254\nSEG @ 0 1 254\n", 6, false},
  };
  const std::vector<std::string> bad = {"",     "N/A",   "-",   "1e999", "nan",
                                        "0x10", "12abc", "+-1", "+",     std::string(1000, '7')};
  for (const Format& f : formats) {
    SCOPED_TRACE(f.pszName);
    FieldRun good;
    ReadWith(f, f.pszGood, good);
    ASSERT_GT(good.nBuilt, 0U) << good.sink.Text();
    const std::string sPlace = std::string(f.pszFile) + ":" + std::to_string(f.nLine) + ": Warning: ";
    for (const std::string& sField : bad) {
      if (sField.empty() && f.bEmptyIsZero) continue;
      SCOPED_TRACE("\"" + sField.substr(0, 20) + "\"");
      FieldRun run;
      ReadWith(f, sField, run);
      EXPECT_LT(run.nBuilt, good.nBuilt) << run.sink.Text();
      bool bNamed = false;
      for (const std::string& sMessage : run.sink.Messages()) bNamed = bNamed || sMessage.rfind(sPlace, 0) == 0;
      EXPECT_TRUE(bNamed) << run.sink.Text();
    }
  }
}

}  // namespace

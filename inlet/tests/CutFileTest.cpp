// A photoplot, plot or drill file cut by a text past the readers' 1 MiB bound, with valid lines
// before and after it: every reader refuses the file whole, naming file and line, whatever it
// read before the cut.
#include "GerberTestFile.h"
#include "drill/ExcellonImport.h"
#include "drill/SiebMeyerImport.h"
#include "reader/DpfImport.h"
#include "reader/HpglImport.h"
#include "testing/RecordingDrill.h"
#include "testing/RecordingPara.h"

#include <common/QvRef.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

/// One byte past the line bound.
constexpr size_t kCutLength = (1u << 20) + 1;

struct CutRead {
  int nResult = -1;
  Lines log;
};

struct CutCase {
  const char* sName;
  const char* sFileName;
  std::string sBefore;
  std::string sLongStart;  ///< the long line's first bytes, filled with sFill to kCutLength
  char cFill;
  std::string sAfter;
  std::function<CutRead(const char*)> read;
  std::string sLog;
};

CutRead IntoImage(const std::function<int(IImageInput*)>& import) {
  CRecordingImage image;
  _FILE_FORMAT_INFO format = kInch23;
  image.SetFileFormat(&format);
  CutRead read;
  read.nResult = import(&image);
  read.log = image.m_log;
  return read;
}

TEST(CutFile, EveryReaderRefusesAFileCutByAnOverlongLine) {
  const std::string sGerberHead = "%FSLAX23Y23*%\n%MOIN*%\n%ADD10C,0.01*%\nX0Y0D03*\n";
  const CutCase cases[] = {
      {"RS-274X", "top.gbr", sGerberHead, "G04 ", 'A', "\nX100Y0D03*\nM02*\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CGerberImport().Import(pszPath, pImage); });
       },
       "top.gbr:5: Statement longer than 1 MiB, reading stopped"},
      {"RS-274X in line mode", "top.gbr", "X0Y0D03\nX100Y0D03\n", "G04", 'A', "\nX200Y0D03\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CGerberImport().AsRs274D()->Import(pszPath, pImage); });
       },
       "top.gbr:3: Statement longer than 1 MiB, reading stopped"},
      {"Excellon", "board.drl", "M48\nINCH\nT1C0.8\n%\nT1\nX0Y0\n", "X", '1', "\nX1Y1\nM30\n",
       [](const char* pszPath) {
         CRecordingDrill drill;
         CutRead read;
         read.nResult = CExcellonImport().ImportToDrill(pszPath, &drill);
         read.log = drill.m_answers.m_log;
         return read;
       },
       "board.drl:7: Statement longer than 1 MiB, reading stopped: X111111111111111..."},
      {"Sieb & Meyer", "drill.txt", "%%3000\nT1D0.8\nX1Y1\n", "X", '1', "\nX2Y2\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CSiebMeyerImport().Import(pszPath, pImage); });
       },
       "drill.txt:4: Line of 1048576 bytes or more, reading stopped"},
      {"HP-GL", "plot.plt", "IN;SP1;PU0,0;\nPD100,100;\n", "", '1', "\nPU0,0;PD5,5;\n",
       [](const char* pszPath) {
         CQvRef<IImportHPGL> reader(CreateIImportHPGL());
         return IntoImage([&](IImageInput* pImage) { return reader->Import(pszPath, pImage); });
       },
       "plot.plt:3: Statement longer than 1 MiB, reading stopped"},
      {"DPF", "plot.dpf", "A10=CIRCLE,1\nA10 F 1,1\n", ";", 'x', "\nA10 F 2,2\n",
       [](const char* pszPath) {
         return IntoImage([&](IImageInput* pImage) { return CDpfImport().Import(pszPath, 1, pImage); });
       },
       "plot.dpf: [row3]Line of 1048576 bytes or more, reading stopped"},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.sName);
    std::string sLong = c.sLongStart;
    sLong.resize(kCutLength, c.cFill);
    TempFile file(c.sBefore + sLong + c.sAfter, c.sFileName);
    const CutRead read = c.read(file.Path());
    EXPECT_EQ(read.nResult, 2);
    Lines log;
    for (const std::string& line : read.log) log.push_back(line.substr(0, 200));
    EXPECT_EQ(log, Lines{c.sLog});
  }
}

}  // namespace

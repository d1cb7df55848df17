// The CAD design import of every reader on a design it cannot read whole: a line past the line
// bound stops the reading with that one line, and a file of nothing but blanks and line ends is
// refused naming the file; either way the import fails and leaves the board as it was.
#include <IFunctionModule.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ImportHost.h"

using importtest::CImportHost;
using vx::test::Prompts;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

/// One reader's design: its command, its file, the two lines it begins with and what follows
/// them to its end record. A CR5000 design is read with its footprint file beside it, a
/// Boardstation design is the folder holding its file.
struct ReaderRow {
  const char* pszCommand;
  const char* pszFile;
  const char* pszHead;
  const char* pszTail;
  bool bFolder = false;
};

const ReaderRow kReaders[] = {
    {"InputGenCAD", "board.cad", "$HEADER\nGENCAD 1.4\n",
     "UNITS INCH\n$ENDHEADER\n$SIGNALS\nSIGNAL GND\n$ENDSIGNALS\n"},
    {"InputPads", "board.asc", "!PADS-POWERPCB-V9.0-MILS!\n*PCB*\n", "*NET*\n*SIGNAL* GND\n*END*\n"},
    {"InputPcadAccel", "board.pcb", "ACCEL_ASCII \"board.pcb\"\n(asciiHeader (fileUnits Mil))\n",
     "(pcbDesign \"board\"\n)\n"},
    {"InputPcadPdif", "board.pdf", "{COMPONENT board\n {ENVIRONMENT\n", "  {DBUNIT MIL}\n }\n}\n"},
    {"InputFAB", "board.fab", ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n", ":NETS\n1,GND;\n:EOD\n"},
    {"InputCadif", "board.paf", "(CADIF\n (cadifVersion 4 0)\n", " (design \"board\")\n)\n"},
    {"InputCR5000", "board.pcf", "(pcf\n (header (version 1))\n", ")\n"},
    {"InputUnidat", "board.uni", "%%%INFO\nDELIMITER=;\n", "UNITS=MM\n%%%END\n"},
    {"InputProtel", "board.pcb", "PCB FILE 6 VERSION 2.80\nthis line is skipped\n", "NETDEF\nGND\nx\nENDPCB\n"},
    {"InputCadence", "board.txt", "R!extract!\nA!NET_NAME!REFDES!PIN_NUMBER!PIN_NAME!PIN_GROUND!PIN_POWER!\n",
     "S!GND!U1!1!!!!\n"},
    {"InputMentor", "board.rte", "UNITS TN\nST\n", "XRF 1 TOP\n", true},
};

/// A board with a layer, two named nets and a job name, as a person has it before an import.
class CKeptBoardHost : public CImportHost {
public:
  CKeptBoardHost() {
    Layers()->CreateLayer(LAYER_KIND_GRAPHIC)->SetName("kept");
    Root()->SetNetCount(2);
    Root()->SetNetName(1, "OLD");
    Root()->SetJobName("/boards/kept.pcb");
  }
};

class CadDesignRefusal : public ::testing::Test {
protected:
  void SetUp() override {
    Prompts().Reset();
    fs::create_directories(m_dir);
  }
  void TearDown() override {
    Prompts().CheckAllUsed();
    fs::remove_all(m_dir);
  }

  /// The row's design of these bytes written in a folder of its own (beside the footprint file,
  /// read first, that a CR5000 board needs); its path.
  std::string WriteDesign(const ReaderRow& row, const std::string& sBytes) {
    const fs::path folder = m_dir / row.pszCommand;
    fs::remove_all(folder);
    fs::create_directories(folder);
    std::ofstream(folder / row.pszFile, std::ios::binary) << sBytes;
    if (std::string(row.pszCommand) == "InputCR5000")
      std::ofstream(folder / "board.ftf", std::ios::binary) << "(ftf\n (header (version 1) (unit mm))\n)\n";
    return (folder / row.pszFile).string();
  }

  /// Runs the row's import command on the design at sPath into the host, its choice answered;
  /// the lines it told, without its start line and the readers' notes of the file they read.
  static Lines Import(const ReaderRow& row, const std::string& sPath, CImportHost& host) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(row.pszCommand, 1));
    auto* pCommand = dynamic_cast<CFunction_InputPcb*>(module.Get());
    if (pCommand == nullptr) return {"no command"};
    if (row.bFolder) {
      Prompts().ExpectFolder(fs::path(sPath).parent_path().string().c_str());
    } else {
      Prompts().ExpectFileDialog([sPath](const vx::FilePrompt&) {
        return vx::FileAnswer{TRUE, {CString(sPath.c_str())}};
      });
    }
    pCommand->RunImport(&host);
    Lines told;
    for (const std::string& sLine : host.output.lines) {
      if (sLine.rfind("------", 0) != 0 && sLine.rfind("Input", 0) != 0) told.push_back(sLine);
    }
    return told;
  }

  /// The board of CKeptBoardHost untouched: its layer, nets and job name, no part or package
  /// shape, not modified.
  static void ExpectBoardAsItWas(const CImportHost& host) {
    ASSERT_EQ(host.Layers()->GetLayerCount(), 1);
    CString sName;
    EXPECT_STREQ(*host.Layers()->GetLayer(0)->GetName(&sName), "kept");
    EXPECT_EQ(host.Root()->GetPartManager()->GetPartCount(), 0);
    EXPECT_EQ(host.Root()->GetDecalTable()->GetDecalCount(), 0);
    ASSERT_EQ(host.Root()->GetNetCount(), 2);
    EXPECT_STREQ(*host.Root()->GetNetName(&sName, 1), "OLD");
    EXPECT_STREQ(*host.Root()->GetJobName(&sName), "/boards/kept.pcb");
    EXPECT_FALSE(host.view.m_bModified.load());
  }

  fs::path m_dir = fs::temp_directory_path() / ("cad-refusal-" + std::to_string(::getpid()));
};

TEST_F(CadDesignRefusal, ALineOverTheBoundIsTheOneMessageAndTheImportFails) {
  const std::string sLong(1 << 20, 'x');
  for (const ReaderRow& row : kReaders) {
    SCOPED_TRACE(row.pszCommand);
    const std::string sPath = WriteDesign(row, row.pszHead + sLong + "\n" + row.pszTail);
    CKeptBoardHost host;
    EXPECT_EQ(Import(row, sPath, host), (Lines{sPath + ":3: Error: Line too long", "", "Import failed"}));
    ExpectBoardAsItWas(host);
  }
}

TEST_F(CadDesignRefusal, AFileOfBlanksAndLineEndsHoldsNoDesign) {
  const std::string kBlankFiles[] = {"", " \t  \t", "\n\r\n\r\r\n", "  \n\t\r\n \r"};
  for (const ReaderRow& row : kReaders) {
    for (const std::string& sBytes : kBlankFiles) {
      SCOPED_TRACE(std::string(row.pszCommand) + " on " + testing::PrintToString(sBytes));
      const std::string sPath = WriteDesign(row, sBytes);
      CKeptBoardHost host;
      EXPECT_EQ(Import(row, sPath, host), (Lines{"Error: " + sPath + " holds no design", "", "Import failed"}));
      ExpectBoardAsItWas(host);
    }
  }
}

// The empty PDIF design found from outside, which the import took for an empty board.
TEST_F(CadDesignRefusal, TheEmptyPdifFindingIsRefused) {
  const std::string sPath = FIXTUREDESK_FUZZ_FINDINGS_DIR "/round8/pdif/empty.pdf";
  if (!fs::exists(sPath)) GTEST_SKIP() << "no finding " << sPath;
  CKeptBoardHost host;
  const ReaderRow& pdif = kReaders[3];
  ASSERT_STREQ(pdif.pszCommand, "InputPcadPdif");
  EXPECT_EQ(Import(pdif, sPath, host), (Lines{"Error: " + sPath + " holds no design", "", "Import failed"}));
  ExpectBoardAsItWas(host);
}

}  // namespace

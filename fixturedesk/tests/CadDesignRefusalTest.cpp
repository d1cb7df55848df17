// The CAD design import of every import command of the factory's table on a design it cannot
// read whole: a file of the design that holds nothing (blanks, line ends, NUL bytes, a byte order
// mark) is refused naming the file, and a line past the line bound in any file stops the import
// with that one line; either way the import fails and leaves the board as it was. A byte order
// mark before a design reads as the design.
#include <IFunctionModule.h>
#include <base/PromptService.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <corekit/TextLineFile.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "ImportHost.h"
#include "factory/NameTables.h"

using importtest::CImportHost;

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

/// The names of the factory's CAD design import commands, in the table's order.
std::vector<std::string> CadImportCommands() {
  std::vector<std::string> names;
  for (const ModuleRow& row : InputOutputTable()) {
    if (row.pfnCreate == nullptr || std::string(row.pszName).rfind("Input", 0) != 0) continue;
    CQvRef<IFunctionModule> module(row.pfnCreate());
    if (dynamic_cast<CFunction_InputPcb*>(module.Get()) != nullptr) names.emplace_back(row.pszName);
  }
  return names;
}

std::string ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The names of the files of a folder, in byte order.
std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

/// The bytes with a line past the line bound made line nLine (1 puts it before the first line's
/// text, 0 after the last line).
std::string WithLongLine(const std::string& sBytes, int nLine) {
  const std::string sLong(CTextLineFile::kBufferSize + 5, 'A');
  if (nLine == 1) return sLong + sBytes;
  if (nLine == 0) return sBytes + sLong + "\n";
  size_t nAt = 0;
  for (int i = 1; i < nLine; ++i) nAt = sBytes.find('\n', nAt) + 1;
  return sBytes.substr(0, nAt) + sLong + "\n" + sBytes.substr(nAt);
}

/// The text with each "{}" in it replaced by the path.
std::string WithPath(std::string sText, const std::string& sPath) {
  for (size_t nAt = sText.find("{}"); nAt != std::string::npos; nAt = sText.find("{}", nAt + sPath.size()))
    sText.replace(nAt, 2, sPath);
  return sText;
}

int LineCount(const std::string& sBytes) {
  return static_cast<int>(std::count(sBytes.begin(), sBytes.end(), '\n'));
}

/// The prompts of an import: the file dialog chooses the file given, else the design's first
/// file, the folder picker its folder, and every message box is kept (and answered OK).
class CDesignPrompts : public vx::IPromptService {
public:
  explicit CDesignPrompts(const fs::path& folder, const fs::path& file = {}) : m_folder(folder), m_file(file) {}
  int ShowMessage(const vx::MessagePrompt& prompt) override {
    boxes.emplace_back(prompt.sText.GetString());
    return IDOK;
  }
  vx::FileAnswer ShowFileDialog(const vx::FilePrompt&) override {
    const fs::path file = m_file.empty() ? m_folder / FileNames(m_folder).front() : m_file;
    return vx::FileAnswer{TRUE, {CString(file.string())}};
  }
  vx::FolderAnswer BrowseForFolder(const vx::FolderPrompt&) override {
    return vx::FolderAnswer{TRUE, CString(m_folder.string())};
  }
  vx::ColorAnswer ChooseColor(const vx::ColorPrompt&) override { return {}; }
  UINT TrackPopupMenu(const vx::MenuPrompt&) override { return 0; }
  INT_PTR DoModal(const vx::DialogPrompt&) override { return IDCANCEL; }

  Lines boxes;

private:
  fs::path m_folder;
  fs::path m_file;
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

/// What an import told: the output pane's lines without its start line and the readers' notes of
/// the files they read, then the message boxes.
struct Told {
  Lines lines;
  Lines boxes;
};

class CadDesignRefusal : public ::testing::Test {
protected:
  void SetUp() override { fs::create_directories(m_dir); }
  void TearDown() override { fs::remove_all(m_dir); }

  /// The command's seed design copied into a folder of its own; the folder.
  fs::path CopySeed(const std::string& sCommand) {
    const fs::path folder = m_dir / sCommand;
    fs::remove_all(folder);
    fs::create_directories(folder);
    fs::copy(fs::path(kSeeds) / sCommand, folder);
    return folder;
  }

  /// Runs the command on the design in the folder (its file given, else its first) into the host.
  static Told Import(const std::string& sCommand, const fs::path& folder, CImportHost& host,
                     const fs::path& file = {}) {
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(sCommand.c_str(), 1));
    auto* pCommand = dynamic_cast<CFunction_InputPcb*>(module.Get());
    if (pCommand == nullptr) return {{"no command"}, {}};
    CDesignPrompts prompts(folder, file);
    vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
    pCommand->RunImport(&host);
    vx::SetPromptService(pBefore);
    Told told;
    for (const std::string& sLine : host.output.lines) {
      if (sLine.rfind("------", 0) != 0 && sLine.rfind("Input", 0) != 0) told.lines.push_back(sLine);
    }
    told.boxes = prompts.boxes;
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

  /// Every command on its seed with one file of it replaced by what fnBytes makes of its bytes
  /// (and its line count): the one line sExpected(file path, line count) tells, then the failure,
  /// no box, the board as it was. With bBesideToo FALSE the notes a folder holds beside the
  /// design's own files are left as they are.
  template <class BYTES, class EXPECTED>
  void ExpectEachFileRefused(const char* pszCase, BYTES fnBytes, EXPECTED fnExpected, bool bBesideToo = true) {
    for (const std::string& sCommand : m_commands) {
      if (!fs::is_directory(fs::path(kSeeds) / sCommand)) {
        ADD_FAILURE() << "no seed design for " << sCommand << " in " << kSeeds;
        continue;
      }
      for (const std::string& sFile : FileNames(fs::path(kSeeds) / sCommand)) {
        if (!bBesideToo && IsBesideTheDesign(sCommand, sFile)) continue;
        SCOPED_TRACE(sCommand + " " + sFile + " " + pszCase);
        const fs::path folder = CopySeed(sCommand);
        const std::string sBytes = ReadBytes(folder / sFile);
        std::ofstream(folder / sFile, std::ios::binary | std::ios::trunc) << fnBytes(sBytes);
        CKeptBoardHost host;
        const Told told = Import(sCommand, folder, host);
        EXPECT_EQ(told.lines, (Lines{fnExpected((folder / sFile).string(), LineCount(sBytes)), "", "Import failed"}));
        EXPECT_TRUE(told.boxes.empty()) << told.boxes.front();
        ExpectBoardAsItWas(host);
      }
    }
  }

  /// The notes the Board Station seed folder holds beside the design's own files.
  static bool IsBesideTheDesign(const std::string& sCommand, const std::string& sFile) {
    return sCommand == "InputMentor" && sFile == "notes.txt";
  }

  static constexpr const char* kSeeds = FIXTUREDESK_DOOR_SEEDS_DIR;
  fs::path m_dir = fs::temp_directory_path() / ("cad-refusal-" + std::to_string(::getpid()));
  const std::vector<std::string> m_commands = CadImportCommands();
};

TEST_F(CadDesignRefusal, TheCommandsAreTheFactorysCadImports) {
  EXPECT_EQ(m_commands.size(), static_cast<size_t>(CFunction_InputPcb::FORMAT_COUNT));
}

// Each seed reads as a design, so that what the other tests refuse is the change they make.
TEST_F(CadDesignRefusal, EverySeedIsADesignAndReadsTheSameAfterAByteOrderMark) {
  for (const std::string& sCommand : m_commands) {
    SCOPED_TRACE(sCommand);
    const fs::path folder = CopySeed(sCommand);
    CImportHost plain;
    const Told whole = Import(sCommand, folder, plain);
    ASSERT_FALSE(whole.lines.empty());
    EXPECT_EQ(whole.lines.back(), "Done") << testing::PrintToString(whole.lines);
    EXPECT_TRUE(whole.boxes.empty()) << whole.boxes.front();
    for (const std::string& sFile : FileNames(folder)) {
      const std::string sBytes = ReadBytes(folder / sFile);
      std::ofstream(folder / sFile, std::ios::binary | std::ios::trunc) << "\xEF\xBB\xBF" + sBytes;
    }
    CImportHost marked;
    const Told told = Import(sCommand, folder, marked);
    EXPECT_EQ(told.lines, whole.lines);
    EXPECT_EQ(told.boxes, whole.boxes);
    EXPECT_EQ(marked.Root()->GetPartManager()->GetPartCount(), plain.Root()->GetPartManager()->GetPartCount());
    EXPECT_EQ(marked.Root()->GetNetCount(), plain.Root()->GetNetCount());
  }
}

TEST_F(CadDesignRefusal, AFileThatHoldsNothingIsRefusedAsHoldingNoDesign) {
  const std::string kBlankFiles[] = {"",
                                     " \t  \t",
                                     "\n\r\n\r\r\n",
                                     "  \n\t\r\n \r",
                                     "\xEF\xBB\xBF",
                                     "\xEF\xBB\xBF \r\n\t\n  \n",
                                     std::string(64, '\0')};
  for (const std::string& sBlank : kBlankFiles) {
    SCOPED_TRACE(testing::PrintToString(sBlank));
    ExpectEachFileRefused(
        "blank", [&](const std::string&) { return sBlank; },
        [](const std::string& sPath, int) { return "Error: " + sPath + " holds no design"; }, false);
    // Notes beside a folder's design that hold nothing, or a log left there empty, are passed
    // over: the design reads as it does without them.
    const fs::path folder = CopySeed("InputMentor");
    std::ofstream(folder / "notes.txt", std::ios::binary | std::ios::trunc) << sBlank;
    std::ofstream(folder / "import.log", std::ios::binary) << sBlank;
    CImportHost host;
    const Told told = Import("InputMentor", folder, host);
    ASSERT_FALSE(told.lines.empty());
    EXPECT_EQ(told.lines.back(), "Done");
    EXPECT_GT(host.Root()->GetPartManager()->GetPartCount(), 0);
  }
}

// A file that gave nothing that makes a board is refused in one line naming it, whatever the
// format said on the way: its first remark, with its line, stays in that line. A Board Station
// folder's file named as one of the design's that holds none of its kinds gave nothing either.
TEST_F(CadDesignRefusal, AFileThatGaveNothingIsRefusedWithTheFormatsFirstRemark) {
  std::string sPadsParts = "!PADS-POWERPCB-V9.0-MILS!\n*PART*\n";
  for (int i = 1; i <= 1000; ++i) sPadsParts += "U" + std::to_string(i) + "\n";
  sPadsParts += "*END*\n";
  const std::string sPadsSeed = ReadBytes(fs::path(kSeeds) / "InputPads" / "board.asc");
  struct Row {
    const char* pszCase;
    const char* pszCommand;
    const char* pszFile;  ///< the file of the seed replaced
    std::string sBytes;
    std::string sTold;  ///< "{}" stands for the file's path
  };
  const std::string kBoardStation = "Error: {} holds no Board Station design";
  const Row kRows[] = {
      {"parts file of a word", "InputMentor", "board.neu", "hello\n", kBoardStation},
      {"parts file of a sentence", "InputMentor", "board.neu", "This folder was exported for the shop.\n",
       kBoardStation},
      {"parts file of two byte order marks", "InputMentor", "board.neu", "\xEF\xBB\xBF\xEF\xBB\xBF", kBoardStation},
      {"parts file of UTF-16 text", "InputMentor", "board.neu", std::string("\xFF\xFEh\0i\0\r\0\n\0", 10),
       kBoardStation},
      {"parts file of a PADS design", "InputMentor", "board.neu", sPadsSeed, kBoardStation},
      {"shapes file of one letter", "InputMentor", "shapes.pf", "x", kBoardStation},
      {"a pad stack out of range alone", "InputPcadPdif", "board.pdf",
       "{component x {environment {dbunit mil}} {detail {pad_stack {pad 99999999999 b}}}}\n",
       "Error: {} holds no PDIF design; the first remark: {}:1: Warning: Value out of range: 99999999999"},
      {"an outline out of range alone", "InputCadif", "board.paf",
       "(cadif (design x\n(area (areaType board_area) (pathFigure (path (pt 0 0) (pt 1e12 0))))))\n",
       "Error: {} holds no CADIF design; the first remark: {}:2: Warning: Value out of range: 1e12"},
      {"a thousand malformed parts", "InputPads", "board.asc", sPadsParts,
       "Error: {} holds no PADS design; the first remark: {}:3: Warning: Syntax error: U1"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.pszCase);
    const fs::path folder = CopySeed(row.pszCommand);
    const std::string sPath = (folder / row.pszFile).string();
    std::ofstream(sPath, std::ios::binary | std::ios::trunc) << row.sBytes;
    CKeptBoardHost host;
    const Told told = Import(row.pszCommand, folder, host);
    EXPECT_EQ(told.lines, (Lines{WithPath(row.sTold, sPath), "", "Import failed"}));
    EXPECT_TRUE(told.boxes.empty()) << told.boxes.front();
    ExpectBoardAsItWas(host);
  }
}

// A design whose only record the format refuses by name (a part beyond the coordinate range, a
// board outline with points out of range, a place that is not a number) put nothing on the board:
// whatever it drew or named on the way, it is refused naming what was refused, never "Done".
TEST_F(CadDesignRefusal, ADesignWhoseOnlyRecordIsRefusedByNameIsRefused) {
  const std::string kFatf =
      ":FABMASTER\n:UNITS =1/1000 INCH;\n:LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n2,BOTTOM,BOTTOM,1,ELECTRICAL;\n:EOD\n"
      ":PACKAGES\n1,ONE,0,0,0,(PINS,(1,\"1\",0,0,T),(2,\"2\",34,0,T));\n:EOD\n:PARTS\n"
      "1,U1,,ONE,21474802.48,0,0,T;\n:EOD\n";
  const std::string kPads =
      "!PADS-POWERPCB-V9.0-MILS!\n*PARTDECAL*\nD I 0 0 0 2 1 0 0\nT0 0 0 0 1\nT34.1 0 34.1 0 2\nPAD 0 1\n-2 10 R\n"
      "*PART*\nR1 D@D 21474802.38 0 0 U N 0 -1 0 -1 0\n*END*\n";
  const std::string kAccel =
      "ACCEL_ASCII \"parts.pcb\"\n(library \"lib\"\n"
      "  (padStyleDef \"smd\" (padShape (layerNumRef 1) (padShapeType Rect) (shapeWidth 20) (shapeHeight 30)))\n"
      "  (patternDef \"p\" (multiLayer (pad (padNum 1) (padStyleRef \"smd\") (pt 0 0)) (pad (padNum 2) "
      "(padStyleRef \"smd\") (pt 10 0))))\n"
      "  (compDef \"c\" (attachedPattern (padPinMap (padNum 1) (compPinRef \"1\") (padNum 2) (compPinRef \"2\"))))\n)\n"
      "(netlist \"n\" (compInst \"U1\" (compRef \"c\")))\n"
      "(pcbDesign \"b\"\n  (layerDef \"Top\" (layerNum 1)) (layerDef \"Bottom\" (layerNum 2))\n  (multiLayer\n"
      "(pattern (patternRef \"p\") (refDesRef \"U1\") (pt 21474826.48 0))\n)\n)\n";
  const std::string kGenCad =
      "$HEADER\nGENCAD 1.4\n$ENDHEADER\n$PADS\nPAD ROUND ROUND 30\nCIRCLE 0 0 30\n$ENDPADS\n$PADSTACKS\n"
      "PADSTACK TH 30\nPAD ROUND TOP 0 0\nPAD ROUND BOTTOM 0 0\n$ENDPADSTACKS\n$SHAPES\nSHAPE R\n"
      "PIN 1 TH -100 0 TOP 0 0\nPIN 2 TH 100 0 TOP 0 0\n$ENDSHAPES\n$COMPONENTS\nCOMPONENT R1\n"
      "PLACE 2147483548 0\nLAYER TOP\nROTATION 0\nSHAPE R 0 0\n$ENDCOMPONENTS\n";
  const std::string kPdif =
      "{component x {environment } {detail {subcomp {comp_def c {pin_def {p 1 {pt 0} {ploc 0 0}} "
      "{p 2 {pt 0} {ploc 9 0}}} {pic {ly comp} {fr -1 -1 1 1} {fr 8 -1 10 1}}}\n"
      "{i c R1 {atr {in {pl 21474827.48 0}}}}}}}\n";
  const std::string kUnidat =
      "%%%INFO\nDELIMITER=;\nUNITS=MIL\nTOP_LAYER=Top\n%%%PCBOARD B\n%%PADS\nPAD=P\n%GRAFITEM\nC 0,0,1\n"
      "%ENDGRAFITEM\nPAD=OFF\n%GRAFITEM\nC 10,0,1\n%ENDGRAFITEM\n%%COMPONENTS\nR1;;;;;;;;0;Top;0;0\n"
      "%%COMPONENT_PINS\nR1;1;1;;0;0;P;0;;;0;;;;\nR1;2;2;;21474826.48;0;OFF;0;;;0;;;;\n";
  const std::string kCr5000Footprint =
      "(ftf (header (unit mm))\n(footprintcontainer (pads (pad p (geometry (circle 0.1 (pt 0 0)))))"
      "(footprints (footprint f (toeprint (pin 1 (pt 1 0) (layout (layer (footlayer top) (fpad p (pt 1 0))))))))))\n";
  const std::string kCr5000Board =
      "(pcf (technologycontainer (technology (conductivelayer (layernumber top) (layernumber bot))))\n"
      "(boardcontainer (components\n(component (reference u1) (footprint f) (angle 0) (location (pt 545460.8 0)) "
      "(placementside a)))))\n";
  const std::string kBoardStationLibrary =
      "$$page(1, 2, 3, \"@mils\");\n$$create_pin(\"TH\");\n$$circle(\"PAD_1\", 0, 0, 60, 0);\n"
      "$$attribute(\"TERMINAL_DRILL_SIZE\", 1, 2, 3, 4, [30]);\n$$create_component(\"TWO\");\n"
      "$$attribute(\"COMPONENT_DEFAULT_PADSTACK\", \"TH\");\n"
      "$$attribute(\"COMPONENT_PIN_DEFINITION\", \"1\", 0, 0, 0, [0, 0]);\n"
      "$$attribute(\"COMPONENT_PIN_DEFINITION\", \"2\", 0, 0, 0, [100, 0]);\n";
  const std::string kCadifHead =
      "(cadif (design x\n(technology (padCodeLib (padShape ps1 (padRound (filledFigure (circle 152400 (pt 0 0)))))\n"
      " (padCode pc1 (padCodeDesc (padStack top (pad ps1 l1)))))\n"
      " (layerStack (layer l1 (name \"top\") (layerDesc (layerUsage electrical)))))\n"
      "(package pk1 (packDesc (packTerm k1 (name \"a\") (id \"1\"))))\n"
      "(packAlt pa1 (packRef pk1) (packAltDesc (packAltTerm p1 (id \"1\") (padCodeRef pc1))))\n";
  const std::string kUnits = "J!b.brd!date!0!0!0!0!0.01!mils!!1!2!UP TO DATE!\n";
  const std::string kAllegro =
      "A!REFDES!COMP_CLASS!COMP_PART_NUMBER!COMP_HEIGHT!COMP_DEVICE_LABEL!COMP_INSERTION_CODE!SYM_TYPE!SYM_NAME!"
      "SYM_MIRROR!SYM_ROTATE!SYM_X!SYM_Y!COMP_VALUE!COMP_TOL!COMP_VOLTAGE!\n" +
      kUnits + "S!U1!IC!PN!!!!PACKAGE!PKG!NO!0!abc!100!!!!\n" +
      "A!PAD_NAME!REC_NUMBER!LAYER!FIXFLAG!VIAFLAG!PADSHAPE1!PADWIDTH!PADHGHT!PADXOFF!PADYOFF!PADFLASH!PADSHAPENAME!"
      "TRELSHAPE1!TRELWIDTH!TRELHGHT!TRELXOFF!TRELYOFF!TRELFLASH!TRELSHAPENAME!APADSHAPE1!APADWIDTH!APADHGHT!APADXOFF!"
      "APADYOFF!APADFLASH!APADSHAPENAME!\n" +
      kUnits + "S!P!1!TOP!o!!CIRCLE!20!20!!!!!!!!!!!!!!!!!!!\n" +
      "A!SYM_NAME!SYM_MIRROR!PIN_NAME!PIN_NUMBER!PIN_X!PIN_Y!PAD_STACK_NAME!REFDES!PIN_ROTATION!TEST_POINT!\n" +
      kUnits + "S!PKG!NO!!1!0!100!P!U1!0!!\nS!PKG!NO!!2!100!100!P!U1!0!!\n";
  struct Row {
    const char* pszCase;
    const char* pszCommand;
    std::vector<std::pair<std::string, std::string>> files;  ///< the design's files, the refused one first
    Lines told;  ///< before the failure; "{}" stands for the refused file's path
  };
  const Row kRows[] = {
      {"a FATF part with a pin beyond the range",
       "InputFAB",
       {{"board.fab", kFatf}},
       {"Error: {} holds no FATF design; the first remark: Warning: Value out of range: U1.2"}},
      // A net taken lets the remarks through as they come: the syntax error comes first, the
      // refusal of the part is the cause.
      {"a FATF part with a pin beyond the range after a syntax error",
       "InputFAB",
       {{"board.fab", kFatf + ":NETS\n1,GND,,((1,1));\n1,GND;\n:EOD\n"}},
       {"{}:15: Warning: Syntax error: 1,GND;", "Warning: Value out of range: U1.2,[21474.80248,0.00000Inch]",
        "Error: {} holds no FATF design; the first remark: Warning: Value out of range: U1.2"}},
      {"a PADS part with a pin beyond the range",
       "InputPads",
       {{"board.asc", kPads}},
       {"Error: {} holds no PADS design; the first remark: {}:9: Warning: Value out of range: R1.2 (from "
        "-21474836.47 to 21474836.47)"}},
      {"an ACCEL part with a pin beyond the range",
       "InputPcadAccel",
       {{"board.pcb", kAccel}},
       {"Error: {} holds no ACCEL design; the first remark: Warning: Value out of range: u1.2"}},
      {"a GenCAD component with a pin beyond the range",
       "InputGenCAD",
       {{"board.cad", kGenCad}},
       {"Error: {} holds no GenCAD design; the first remark: Warning: Value out of range: R1.2"}},
      {"a PDIF instance with a pin beyond the range",
       "InputPcadPdif",
       {{"board.pdf", kPdif}},
       {"Error: {} holds no PDIF design; the first remark: Warning: Value out of range: r1.2"}},
      {"a Unidat component with a pin beyond the range",
       "InputUnidat",
       {{"board.uni", kUnidat}},
       {"Error: {} holds no Unidat design; the first remark: Warning: Value out of range: R1.2"}},
      {"a CR5000 component with a pin beyond the range",
       "InputCR5000",
       {{"board.pcf", kCr5000Board}, {"board.ftf", kCr5000Footprint}},
       {"Warning: Value out of range: u1.1,[21474.83465,0.00000Inch]",
        "Error: {} holds no CR5000 design; the first remark: Warning: Value out of range: u1.1"}},
      {"a Board Station component with a pin beyond the range",
       "InputMentor",
       {{"board.neu", "#\nB_UNITS mils\nBOARD b 0 x:0 y:0 0 0\nCOMP R1 P S TWO 21474737 0 1 0\n"},
        {"shapes.pf", kBoardStationLibrary}},
       {"Initialize component...", "Warning: Value out of range: R1.2,[21474.73700,0.00000Inch]", "Initialize Via...",
        "Error: {} holds no Board Station design; the first remark: Warning: Value out of range: R1.2"}},
      {"a CADIF component 600 m away",
       "InputCadif",
       {{"board.paf", kCadifHead + "(component c1 (name r1) (compDefn (partRef pt1) (packAltRef pa1)) "
                                   "(location (position (pt 60000000000 0))))))\n"}},
       {"Error: {} holds no CADIF design; the first remark: {}:7: Error: Component be ignored: R1"}},
      {"a CADIF board outline with two of its five points out of range",
       "InputCadif",
       {{"board.paf", kCadifHead + "(area (areaType board_area) (pathFigure (path (pt 0 0) (pt 1e12 0) "
                                   "(pt 254000 254000) (pt 0 1e12) (pt 0 0))))))\n"}},
       {"Error: {} holds no CADIF design; the first remark: {}:7: Warning: Value out of range: 1e12"}},
      {"a Protel component whose one pad lies beyond the range",
       "InputProtel",
       {{"board.pcb",
         "PCB FILE 6 VERSION 2.80\nskipped\nCOMP\nP\n0 0 0 0 0 0 0 0 0 0 0 0 0 0\nCP\n"
         "0 0 21474836475 0 100 100 1 100 100 1 100 100 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0\n1\nENDCOMP\n"
         "ENDPCB\n"}},
       {"Error: {} holds no Protel design; the first remark: {}:7: Warning: Syntax error: 21474836475"}},
      {"an Allegro component whose place is not a number",
       "InputCadence",
       {{"board.txt", kAllegro}},
       {"Error: {} holds no Allegro design; the first remark: {}:3: Error: Component be ignored: U1"}},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.pszCase);
    const fs::path folder = m_dir / row.pszCommand;
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const auto& [sName, sBytes] : row.files) std::ofstream(folder / sName, std::ios::binary) << sBytes;
    const fs::path file = folder / row.files.front().first;
    Lines expected = row.told;
    for (std::string& sTold : expected) sTold = WithPath(sTold, file.string());
    expected.insert(expected.end(), {"", "Import failed"});
    CKeptBoardHost host;
    const Told told = Import(row.pszCommand, folder, host, file);
    EXPECT_EQ(told.lines, expected);
    EXPECT_TRUE(told.boxes.empty()) << told.boxes.front();
    ExpectBoardAsItWas(host);
  }
}

// A design whose only pads the board refuses (a size of 0) put nothing on the board, whatever the
// reader handed on: it is refused, never "Done" with no layer and no pad.
TEST_F(CadDesignRefusal, ADesignWhoseOnlyPadsTheBoardRefusesIsRefused) {
  const std::string kFatfLayers =
      ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n"
      "2,BOTTOM,BOTTOM,1,ELECTRICAL;\n3,SM_TOP,TOP,0,MASKING;\n:EOD\n:LAYER_SETS\n1,\"top\",(1);\n:EOD\n";
  struct Row {
    const char* pszCase;
    const char* pszCommand;
    const char* pszFile;
    std::string sBytes;
    std::string sTold;  ///< "{}" stands for the file's path
  };
  const Row kRows[] = {
      {"FATF free pads of a round symbol of size 0", "InputFAB", "board.fab",
       kFatfLayers + ":PAD_SYMBOLS\n1,P_ROUND,(0);\n:EOD\n:PAD_STACKS\n1,\"smd\",0,N,((1,1));\n:EOD\n"
                     ":PADS\n0,1,((100,100),(500,500));\n:EOD\n:EOF\n",
       "Error: {} holds no FATF design"},
      {"a FATF copper round of size 0", "InputFAB", "board.fab",
       kFatfLayers + ":LAYERS\n1,LAYER,(1,(ROUND,(0,100,100)));\n:EOD\n:EOF\n", "Error: {} holds no FATF design"},
      {"PDIF vias of a stack of circles of size 0", "InputPcadPdif", "board.pdf",
       "{COMPONENT d\n {ENVIRONMENT {DBUNIT MIL}}\n {DETAIL\n  {NET_DEF {N GND {Dg {Ly comp} {V 100 100 1} {V 300 100 "
       "1}}}}\n  {PAD_STACK {PAD 1 \"VIA ROUND\"}\n   {PAD_DEF VIA ROUND\n    {PIC {Ly comp} {Wd 0} {C 0 0 0} {Ly "
       "solder} "
       "{C 0 0 0}}}}\n }\n}\n",
       "Error: {} holds no PDIF design"},
      {"a GenCAD via of a pad of size 0", "InputGenCAD", "board.cad",
       "$HEADER\nGENCAD 1.4\n$ENDHEADER\n$PADS\nPAD Z ROUND 0\nCIRCLE 0 0 0\n$ENDPADS\n$ROUTES\nROUTE N1\n"
       "VIA Z 100 100 ALL 0 0\n$ENDROUTES\n",
       "Error: {} holds no GenCAD design"},
  };
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.pszCase);
    const fs::path folder = m_dir / row.pszCommand;
    fs::remove_all(folder);
    fs::create_directories(folder);
    const fs::path file = folder / row.pszFile;
    std::ofstream(file, std::ios::binary) << row.sBytes;
    CKeptBoardHost host;
    const Told told = Import(row.pszCommand, folder, host, file);
    EXPECT_EQ(told.lines, (Lines{WithPath(row.sTold, file.string()), "", "Import failed"}));
    EXPECT_TRUE(told.boxes.empty()) << told.boxes.front();
    ExpectBoardAsItWas(host);
  }
}

TEST_F(CadDesignRefusal, ALineOverTheBoundInAnyFileIsTheOneMessageAndTheImportFails) {
  for (const int nAt : {1, 3, 0}) {
    ExpectEachFileRefused(
        nAt == 0 ? "long last" : "long", [&](const std::string& sBytes) { return WithLongLine(sBytes, nAt); },
        [&](const std::string& sPath, int nLines) {
          return sPath + ":" + std::to_string(nAt == 0 ? nLines + 1 : nAt) + ": Error: Line too long";
        });
  }
}

// Bytes that are no design of the command's format, in place of every file of its seed: a word,
// a UTF-16 text, and the first file of each other command's seed. The import says why in one
// message (a line or a box), fails and leaves the board as it was. The command that detects the
// format takes the other seeds as the designs they are, so it meets the word and the UTF-16 text
// only.
TEST_F(CadDesignRefusal, AWordAUtf16FileAndEveryOtherSeedAreRefusedInOneMessage) {
  struct Foreign {
    std::string sName;
    std::string sBytes;
    std::string sReader;  ///< the command whose seed it is; empty for no design at all
  };
  std::vector<Foreign> foreign = {{"a word", "word\n", ""},
                                  {"UTF-16", std::string("\xFF\xFE$\0H\0E\0A\0D\0E\0R\0\r\0\n\0", 20), ""}};
  for (const std::string& sCommand : m_commands) {
    const fs::path seed = fs::path(kSeeds) / sCommand;
    foreign.push_back({sCommand + " seed", ReadBytes(seed / FileNames(seed).front()), sCommand});
  }
  // Commands that read one format with the same reader take each other's seeds.
  const auto sameReader = [](const std::string& a, const std::string& b) {
    const auto gencad = [](const std::string& s) { return s == "InputCAD" || s == "InputGenCAD"; };
    return a == b || (gencad(a) && gencad(b));
  };
  for (const std::string& sCommand : m_commands) {
    for (const Foreign& bytes : foreign) {
      if (!bytes.sReader.empty() && (sCommand == "InputCAD" || sameReader(sCommand, bytes.sReader))) continue;
      SCOPED_TRACE(sCommand + " given " + bytes.sName);
      const fs::path folder = CopySeed(sCommand);
      for (const std::string& sFile : FileNames(folder))
        std::ofstream(folder / sFile, std::ios::binary | std::ios::trunc) << bytes.sBytes;
      CKeptBoardHost host;
      const Told told = Import(sCommand, folder, host);
      ASSERT_FALSE(told.lines.empty());
      EXPECT_EQ(told.lines.back(), "Import failed");
      Lines said = told.boxes;
      for (const std::string& sLine : told.lines) {
        if (!sLine.empty() && sLine != "Import failed") said.push_back(sLine);
      }
      EXPECT_EQ(said.size(), 1U) << testing::PrintToString(said);
      ExpectBoardAsItWas(host);
    }
  }
}

// The Board Station folders found from outside whose parts file or shapes file holds none of the
// design's kinds, read where they lie: refused naming that file. The Allegro extract whose U1
// has no place: U1 named and left out, the rest read.
TEST_F(CadDesignRefusal, TheFindingsThatGaveNothingAreRefusedAndAPartWithoutAPlaceIsNamed) {
  const fs::path findings = fs::path(FIXTUREDESK_FUZZ_FINDINGS_DIR) / "round11";
  if (!fs::is_directory(findings)) GTEST_SKIP() << "no findings at " << findings;
  for (const auto& [pszFolder, pszFile] : {std::pair{"word.bs", "board.neu"}, {"junk-shapes_pf.bs", "shapes.pf"}}) {
    const fs::path folder = findings / "no-design" / pszFolder;
    SCOPED_TRACE(folder.string());
    CKeptBoardHost host;
    const Told told = Import("InputMentor", folder, host);
    EXPECT_EQ(told.lines,
              (Lines{"Error: " + (folder / pszFile).string() + " holds no Board Station design", "", "Import failed"}));
    ExpectBoardAsItWas(host);
  }
  const fs::path allegro = findings / "allegro" / "noplace-allegro.txt";
  CImportHost host;
  const Told told = Import("InputCadence", allegro.parent_path(), host, allegro);
  EXPECT_EQ(told.lines, (Lines{allegro.string() + ":4: Error: Component be ignored: U1", "", "Done"}));
  IPartManager* pParts = host.Root()->GetPartManager();
  ASSERT_GT(pParts->GetPartCount(), 0);
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    CString sName;
    EXPECT_STRNE(*pParts->GetPart(i)->GetName(&sName), "U1");
  }
}

// The blank designs found from outside, read where they lie: a byte order mark alone or with
// blanks, and an empty PDIF file.
TEST_F(CadDesignRefusal, TheBlankFindingsAreRefused) {
  struct Finding {
    const char* pszFile;
    const char* pszCommand;
  };
  const Finding kFindings[] = {
      {"round9/blank/bom.pdf", "InputPcadPdif"},     {"round9/blank/bom.fab", "InputFAB"},
      {"round9/blank/bom-blank.uni", "InputUnidat"}, {"round9/blank/bom.pcb", "InputPcadAccel"},
      {"round8/pdif/empty.pdf", "InputPcadPdif"},
  };
  for (const Finding& finding : kFindings) {
    const fs::path path = fs::path(FIXTUREDESK_FUZZ_FINDINGS_DIR) / finding.pszFile;
    if (!fs::exists(path)) {
      std::cout << "no finding " << path << "\n";
      continue;
    }
    SCOPED_TRACE(path.string());
    // The finding's folder is read as it lies: the file dialog chooses the finding itself.
    CKeptBoardHost host;
    const Told told = Import(finding.pszCommand, path.parent_path(), host, path);
    EXPECT_EQ(told.lines, (Lines{"Error: " + path.string() + " holds no design", "", "Import failed"}));
    EXPECT_TRUE(told.boxes.empty());
    ExpectBoardAsItWas(host);
  }
}

}  // namespace

// The Boardstation neutral folder reader against the recording sink: three hand-written folders
// (route + neutral + PF, comp + net + PF, a neutral file with its own geometries and pads) checked
// against their reviewed call logs; then file kinds and the folder's choice among them, units and
// the board placement, pin and pad-stack placement rules, reference texts, damaged values and
// stops, each on a small folder of its own.
#include "boardstation/MentorReader.h"

#include "ReadBudget.h"
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <datainput/InputBudget.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

/// A fresh folder holding the files given (name, bytes), removed with the object.
class CTempFolder {
public:
  explicit CTempFolder(std::initializer_list<std::pair<const char*, std::string>> files = {}) {
    std::string sTemplate = (fs::temp_directory_path() / "boardstation-XXXXXX").string();
    m_folder = mkdtemp(sTemplate.data());
    for (const auto& [pszName, sBytes] : files) Add(pszName, sBytes);
  }
  CTempFolder(const CTempFolder&) = delete;
  CTempFolder& operator=(const CTempFolder&) = delete;
  ~CTempFolder() { fs::remove_all(m_folder); }

  void Add(const std::string& sName, const std::string& sBytes) {
    std::ofstream(m_folder / sName, std::ios::binary) << sBytes;
  }
  std::string Path() const { return m_folder.string(); }

private:
  fs::path m_folder;
};

struct MentorImport {
  CRecordingSink sink;
  BOOL bResult = FALSE;
  std::string sFolder;

  explicit MentorImport(const std::string& sPath, int nCancelAtPoll = 0) : sFolder(sPath) {
    sink.CancelAtPoll(nCancelAtPoll);
    bResult = ImportMentor(CString(sPath), &sink);
  }
  explicit MentorImport(const CTempFolder& folder, int nCancelAtPoll = 0)
      : MentorImport(folder.Path(), nCancelAtPoll) {}

  /// The calls without progress positions, the folder cut to "<folder>".
  std::string Calls() const {
    std::string sCalls;
    for (const std::string& sLine : sink.Lines()) {
      if (sLine.rfind("SetProgressPos", 0) == 0) continue;
      std::string sOut = sLine;
      const size_t nPath = sOut.find(sFolder);
      if (nPath != std::string::npos) sOut.replace(nPath, sFolder.size(), "<folder>");
      sCalls += sOut + "\n";
    }
    return sCalls;
  }
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
};

fs::path DataPath(const std::string& sName) {
  return fs::path(BOARDFEED_TEST_DATA_DIR) / "boardstation" / sName;
}

TEST(BoardstationReader, FoldersGiveTheirReviewedCallLogs) {
  for (const char* pszFolder : {"full", "compnet", "neutral"}) {
    const MentorImport run(DataPath(pszFolder).string());
    EXPECT_TRUE(run.bResult) << pszFolder;
    const std::string sExpected = bftest::ReadFileBytes(DataPath(std::string(pszFolder) + ".log"));
    if (sExpected != run.Calls()) {
      std::ofstream(fs::temp_directory_path() / (std::string("boardstation-") + pszFolder + ".log"), std::ios::binary)
          << run.Calls();
    }
    EXPECT_EQ(sExpected, run.Calls()) << pszFolder;
  }
}

// A neutral file's first lines, and a PF library: a drilled stack, a one-sided stack and a
// geometry of one pin at (0, 10).
const std::string kNeutralHead = "#\nB_UNITS mils\nBOARD b 0 x:0 y:0 0 0\n";
const std::string kLibrary =
    "$$page(1, 2, 3, \"@mils\");\n"
    "$$create_pin(\"TH\");\n$$circle(\"PAD_1\", 0, 0, 60, 0);\n$$circle(\"PAD_2\", 0, 0, 60, 0);\n"
    "$$circle(\"SOLDER_MASK\", 0, 0, 70, 0);\n$$attribute(\"TERMINAL_DRILL_SIZE\", 1, 2, 3, 4, [30]);\n"
    "$$create_pin(\"SMD\");\n$$circle(\"PAD\", 0, 0, 20, 0);\n"
    "$$create_component(\"ONE\");\n$$attribute(\"COMPONENT_DEFAULT_PADSTACK\", \"SMD\");\n"
    "$$attribute(\"COMPONENT_PIN_DEFINITION\", \"1\", 0, 0, 0, [0, 10]);\n"
    "$$create_component(\"TWO\");\n$$attribute(\"COMPONENT_DEFAULT_PADSTACK\", \"TH\");\n"
    "$$attribute(\"COMPONENT_PIN_DEFINITION\", \"1\", 0, 0, 0, [0, 0]);\n"
    "$$attribute(\"COMPONENT_PIN_DEFINITION\", \"2\", 0, 0, 0, [100, 0]);\n";

/// A route file of one track.
const std::string kTrackedRoute = "UNITS TN\nST\nXRF 1 FIRST\n# NET A\nWIR 2\nSEG 0 0 1 254\nSEG 100 0 1 254\n";

TEST(BoardstationReader, FilesAreToldApartByTheirFirstLines) {
  const std::string s50(50 * 2, 'x');
  std::string sFifty;
  for (int i = 0; i < 50; ++i) sFifty += "x\n";
  struct Case {
    std::string sText;
    int nKind;
  };
  const Case cases[] = {
      {"UNITS TN\nST 1\n", CMentorReader::KIND_ROUTE},
      {"# c\n\n  UNITS TN\n#\nST\n", CMentorReader::KIND_ROUTE},
      {"UNITS TN\nXRF 1 A\n", CMentorReader::KIND_NONE},
      {"#\nB_UNITS mils\n# c\nBOARD b\n", CMentorReader::KIND_NEUTRAL},
      {sFifty + "#\nP_ADDP\nBOARD\n", CMentorReader::KIND_NEUTRAL},
      {sFifty + "x\n#\nP_ADDP\nBOARD\n", CMentorReader::KIND_NONE},
      {"#\nB_UNITS mils\nCOMP\n", CMentorReader::KIND_NONE},
      {"// c\n\n$$page(1);\n$$create_pin(\"A\");\n", CMentorReader::KIND_PF},
      {"$$page(1);\n$$circle(1);\n", CMentorReader::KIND_NONE},
      {"x\n#  Reference Part_Number\tSymbol Geometry Board_Location Properties \n", CMentorReader::KIND_COMP},
      {"# reference part_number symbol geometry board_location\n", CMentorReader::KIND_NONE},
      {std::string("1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n") +
           "# reference part_number symbol geometry board_location properties\n",
       CMentorReader::KIND_NONE},
      {"NET a\nNET b\n# c\n\nNET c\nNET d\n", CMentorReader::KIND_NET},
      {"NET a\nNET b\nNET c\nX\nNET d\n", CMentorReader::KIND_NONE},
      {"", CMentorReader::KIND_NONE},
  };
  for (const Case& c : cases) EXPECT_EQ(CMentorReader::ClassifyText(c.sText), c.nKind) << c.sText;
}

// A folder's files are told apart by their lines as the line source gives them: a NUL byte inside
// a record name or a comment line longer than the first 64 KiB does not hide a neutral file. A
// file of no known kind is named; a folder without any file of a known kind is refused.
TEST(BoardstationReader, FolderFilesAreToldApartByTheirLinesAndStrangersAreNamed) {
  const std::string sBody = "BOARD b 0 x:0 y:0 0 0\nCOMP U1 P S ONE 0 0 1 0\n";
  const std::string sNeutral = "#\nB_UNITS mils\n" + sBody;
  struct Case {
    const char* pszCase;
    std::string sNeutral;
    bool bLibrary;  // the folder holds the PF library too
    BOOL bResult;
    size_t nParts;
    Lines named;  // the warnings and errors the import gives
  };
  const Case cases[] = {
      {"plain", sNeutral, true, TRUE, 1, {}},
      {"NUL byte in a record name", "#\nB_U" + std::string(1, '\0') + "NITS mils\n" + sBody, true, TRUE, 1, {}},
      {"comment line of 70,000 bytes", "# " + std::string(70000, 'x') + "\n" + sNeutral, true, TRUE, 1, {}},
      {"no known kind",
       "B_UNITS mils\nCOMP U1 P S ONE 0 0 1 0\n",
       false,
       FALSE,
       0,
       {"Error: No file of a known kind in the folder: <folder>"}},
  };
  for (const Case& c : cases) {
    CTempFolder folder({{"n", c.sNeutral}, {"readme.txt", "notes\n"}});
    if (c.bLibrary) folder.Add("p", kLibrary);
    const MentorImport run(folder);
    EXPECT_EQ(run.bResult, c.bResult) << c.pszCase;
    EXPECT_EQ(run.Of({"AddPart \"U"}).size(), c.nParts) << c.pszCase;
    // A refused folder says so in its one line; a read one names the file it passed over.
    Lines expected;
    if (c.bResult) expected.push_back("Warning: File of no known kind, passed over: readme.txt");
    expected.insert(expected.begin(), c.named.begin(), c.named.end());
    std::sort(expected.begin(), expected.end());
    Lines got;
    for (const std::string& sLine : bftest::SplitLines(run.Calls())) {
      if (sLine.rfind("ReportMessage Warning: File", 0) == 0 || sLine.rfind("ReportMessage Error", 0) == 0)
        got.push_back(sLine.substr(14));
    }
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, expected) << c.pszCase;
  }
}

TEST(BoardstationReader, TokensKeepQuotesAndBracketsWhole) {
  CMentorTokens tokens;
  auto items = [&] {
    Lines texts;
    for (size_t i = 0; i < tokens.size(); ++i) texts.emplace_back(tokens[i]);
    return texts;
  };
  auto bracketed = [&] {
    std::vector<bool> flags;
    for (size_t i = 0; i < tokens.size(); ++i) flags.push_back(tokens.IsBracketed(i));
    return flags;
  };
  EXPECT_TRUE(CMentorReader::Tokenize("a \"b c\"\t'd' (e (f) g) h", true, false, tokens));
  EXPECT_EQ(items(), (Lines{"a", "b c", "d", "e (f) g", "h"}));
  EXPECT_EQ(bracketed(), (std::vector<bool>{false, false, false, true, false}));
  EXPECT_TRUE(CMentorReader::Tokenize("a (e f)", false, false, tokens));
  EXPECT_EQ(items(), (Lines{"a", "(e", "f)"}));
  EXPECT_FALSE(CMentorReader::Tokenize("a \"b c", true, false, tokens));
  EXPECT_FALSE(CMentorReader::Tokenize("a \"b c", true, true, tokens));
  EXPECT_EQ(items(), (Lines{"a", "b", "c"}));

  struct Case {
    const char* pszText;
    bool bSplit;
    const char* pszName;
    const char* pszValue;
  };
  const Case cases[] = {
      {"VALUE,\"10k\"", true, "VALUE", "10k"},
      {" DESC , \"x y\" ", true, "DESC", "x y"},
      {"REFLOC,\"ML,0,0\"", true, "REFLOC", "ML,0,0"},
      {"A,B,C", false, "", ""},
      {"A", false, "", ""},
  };
  for (const Case& c : cases) {
    std::string sName;
    std::string sValue;
    EXPECT_EQ(CMentorReader::SplitProperty(c.pszText, sName, sValue), c.bSplit) << c.pszText;
    if (c.bSplit) {
      EXPECT_EQ(sName + "|" + sValue, std::string(c.pszName) + "|" + c.pszValue);
    }
  }
}

TEST(BoardstationReader, TheLastFileOfAKindInNameOrderIsReadAndTheOthersNamed) {
  const std::string sTrack = "# NET A\nWIR 2\nSEG 0 0 1 254\nSEG 100 0 1 254\n";
  CTempFolder folder({{"b.rte", "UNITS TN\nST\nXRF 1 SECOND\n" + sTrack},
                      {"a.rte", "UNITS TN\nST\nXRF 1 FIRST\n" + sTrack},
                      {"notes", "no board file\n"}});
  fs::create_directory(fs::path(folder.Path()) / "c.rte");
  const MentorImport run(folder);
  EXPECT_FALSE(run.bResult);  // a track alone is no board: read, then refused
  EXPECT_EQ(run.sink.Messages()[0], "Warning: File of no known kind, passed over: notes");
  EXPECT_EQ(run.sink.Messages()[1], "Warning: Files passed over, the last of the kind is read[Route]: a.rte");
  EXPECT_EQ(run.sink.Messages()[2], "InputRoute...[b.rte]");
  EXPECT_EQ(run.Of({"SetLayer L1 \"S"}), Lines{"SetLayer L1 \"SECOND\" t3 drill0 span0-0"});
}

// A file of the design (one of a known kind, or named as one) that holds nothing, or a line too
// long to read in any file of the folder (which hides what kind of file it is), stops the import
// with that one line, before anything is sent.
TEST(BoardstationReader, ADesignFileThatHoldsNothingOrALineTooLongInAnyFileStopsTheImport) {
  struct Case {
    const char* pszName;
    std::string sBytes;
    const char* pszTold;
  };
  const Case cases[] = {
      {"board.neu", "", " holds no design"},
      {"Shapes.PF", "\xEF\xBB\xBF \r\n", " holds no design"},
      {"blob", std::string(3 << 20, '\x01'), ":1: Error: Line too long"},
      {"z.rte", "UNITS TN\nST\n" + std::string(3 << 20, 'x'), ":3: Error: Line too long"},
  };
  for (const Case& c : cases) {
    CTempFolder folder({{"a.rte", kTrackedRoute}, {c.pszName, c.sBytes}});
    const MentorImport run(folder);
    EXPECT_FALSE(run.bResult) << c.pszName;
    // The sink names a file by its name alone.
    const std::string sPath = c.pszName;
    const std::string sTold = *c.pszTold == ' ' ? "Error: " + sPath + c.pszTold : c.pszName + std::string(c.pszTold);
    EXPECT_EQ(run.sink.Messages(), Lines{sTold});
    EXPECT_TRUE(run.Of({"SetLayer", "SetNet", "Add"}).empty()) << c.pszName;
  }
}

// A file named as one of the design's (by its extension, whatever its case) that is of no known
// kind is the design's file holding something else: the import is refused naming it, and nothing
// is sent. Files named as none of the design's are passed over, blank or not.
TEST(BoardstationReader, AFileNamedAsTheDesignsThatIsNoneOfItsKindsRefusesTheDesign) {
  const std::string sPadsHead = "!PADS-POWERPCB-V9.0-MILS! DESIGN DATABASE ASCII FILE 1.0\n*PART*\nU1 DIP8 0 0\n";
  const struct {
    const char* pszName;
    std::string sBytes;
  } kStrangers[] = {
      {"board.neu", "hello\n"},
      {"board.neu", "This folder was exported for the fixture shop.\n"},
      {"board.neu", "\xEF\xBB\xBF\xEF\xBB\xBF"},
      {"board.neu", std::string("\xFF\xFEh\0e\0l\0l\0o\0\r\0\n\0", 16)},
      {"board.neu", sPadsHead},
      {"shapes.pf", "x"},
      {"parts.CMP", "word\n"},
      {"nets.net", "NET A U1-1\n"},
  };
  for (const auto& stranger : kStrangers) {
    SCOPED_TRACE(std::string(stranger.pszName) + " " + testing::PrintToString(stranger.sBytes));
    CTempFolder folder({{"a.rte", kTrackedRoute}, {"notes", "no board file\n"}, {stranger.pszName, stranger.sBytes}});
    const MentorImport run(folder);
    EXPECT_FALSE(run.bResult);
    EXPECT_EQ(run.sink.Messages(), Lines{"Error: " + std::string(stranger.pszName) + " holds no Board Station design"});
    EXPECT_TRUE(run.Of({"SetLayer", "SetNet", "Add"}).empty());
  }
  for (const std::string sName : {"import.log", "notes", "README"}) {
    for (const std::string sBytes : {"", "\xEF\xBB\xBF\n", "hello\n"}) {
      SCOPED_TRACE(sName + " " + testing::PrintToString(sBytes));
      CTempFolder folder({{"a.rte", kTrackedRoute}, {sName.c_str(), sBytes}});
      const MentorImport run(folder);
      // The file passed over refuses nothing; the track alone is no board, refused by the door.
      EXPECT_FALSE(run.bResult);
      EXPECT_EQ(run.sink.Messages().front(), "Warning: File of no known kind, passed over: " + sName);
      EXPECT_EQ(run.sink.Messages().back(),
                "Error: a.rte holds no Board Station design; the first remark: "
                "Warning: File of no known kind, passed over: " +
                    sName);
      EXPECT_EQ(run.Of({"AddLine"}).size(), 1U);
    }
  }
}

// An empty folder, or one that does not exist, holds no file of a known kind: the import is
// refused, naming the folder, and sends nothing.
// Also a folder of files of no known kind: the one line says so, without the files passed over.
TEST(BoardstationReader, AFolderWithoutAFileOfAKnownKindIsRefused) {
  const CTempFolder strangers({{"board.txt", "word\n"}, {"notes", "no board file\n"}});
  const MentorImport told(strangers);
  EXPECT_FALSE(told.bResult);
  EXPECT_EQ(told.sink.Messages(), Lines{"Error: No file of a known kind in the folder: " + strangers.Path()});
  const CTempFolder empty;
  for (const std::string& sFolder : {empty.Path(), empty.Path() + "/none"}) {
    const MentorImport run(sFolder);
    EXPECT_FALSE(run.bResult) << sFolder;
    EXPECT_EQ(run.sink.Messages(), Lines{"Error: No file of a known kind in the folder: " + sFolder});
    EXPECT_TRUE(run.Of({"SetLayer", "SetNet", "Add"}).empty()) << sFolder;
  }
}

TEST(BoardstationReader, TheBoardOriginAndRotationMovePositionsButNotTheOutlineTurn) {
  const CTempFolder folder({{"n", kNeutralHead.substr(0, kNeutralHead.find("BOARD")) +
                                      "BOARD b 0 x:100 y:200 0 90\nCOMP U1 P S ONE 1100 200 1 30\n"
                                      "HOLE x 1100 200 5\nB_ATTR BOARD_ROUTING_OUTLINE x 100 200 1100 200 1100 1200\n"},
                            {"p", kLibrary}});
  const MentorImport run(folder);
  EXPECT_EQ(
      run.Of({"AddPart", "AddDrlHole", "AddDrlSlot"}),
      (Lines{"AddPart \"U1\" (0,-100000) a300 h0 pins[pad#1:L0:1:1] -> part#1", "AddDrlHole (0,-100000) d500 L2 n-1",
             "AddDrlSlot (0,0) (100000,0) w100 L1 n-1", "AddDrlSlot (100000,0) (100000,100000) w100 L1 n-1",
             "AddDrlSlot (100000,100000) (0,0) w100 L1 n-1"}));
  // The pin at (0, 10) turns with the component's 300 degrees, not with the board.
  EXPECT_EQ(run.Of({"AddPadCircle"}), Lines{"AddPadCircle (866,-99500) d2000 L0 n0 -> pad#1"});
}

TEST(BoardstationReader, UnitStatementsSetTheScaleForLaterFiles) {
  struct Case {
    const char* pszNeutralUnit;
    const char* pszPage;
    const char* pszHole;
    const char* pszPad;
  };
  const Case cases[] = {
      {"mils", "@mils", "d100", "(0,1000) d2000"},
      {"inches", "@inches", "d100000", "(0,1000000) d2000000"},
      {"MM.", "@MM", "d3937", "(0,39370) d78740"},
      {"mm", "", "d3937", "(0,39370) d78740"},
  };
  for (const Case& c : cases) {
    std::string sLibrary = kLibrary;
    sLibrary.replace(sLibrary.find("@mils"), 5, c.pszPage);
    if (*c.pszPage == '\0') sLibrary.erase(0, sLibrary.find('\n') + 1);
    const CTempFolder folder({{"n", std::string("#\nB_UNITS ") + c.pszNeutralUnit +
                                        "\nBOARD b 0 x:0 y:0 0 0\nHOLE x 0 0 1\nCOMP U1 P S ONE 0 0 1 0\n"},
                              {"p", sLibrary}});
    const MentorImport run(folder);
    EXPECT_EQ(run.Of({"AddDrlHole"}), Lines{std::string("AddDrlHole (0,0) ") + c.pszHole + " L2 n-1"}) << c.pszPage;
    EXPECT_EQ(run.Of({"AddPadCircle"}), Lines{std::string("AddPadCircle ") + c.pszPad + " L0 n0 -> pad#1"})
        << c.pszPage;
  }
  const CTempFolder bad({{"n", "#\nB_UNITS furlongs\nBOARD b 0 x:0 y:0 0 45\nHOLE x 0 0 1\n"}});
  const MentorImport run(bad);
  EXPECT_EQ(run.sink.Messages(),
            (Lines{"InputNeutral...[n]", "n:2: Warning: Syntax error: B_UNITS furlongs",
                   "n:3: Warning: Syntax error: BOARD b 0 x:0 y:0 0 45", "Initialize component...", "Initialize Via...",
                   "Error: n holds no Board Station design; the first remark: n:2: Warning: "
                   "Syntax error: B_UNITS furlongs"}));
}

TEST(BoardstationReader, TrackChainsTakeEachPointsPreviousWidthAndLayer) {
  const std::string sRoute =
      "UNITS TN\nST\nXRF 2 SIGNAL_2\nXRF 3 SIGNAL_3\n# NET A\nWIR 4\nSEG 0 0 2 254\nSEG 2540 0 2 254\n"
      "SEG 5080 0 2 VIA\nSEG 7620 0 3 508\nWIR 2\nSEG 0 0 600 254\nSEG 0 0 600 254\nSEG 0 0 600 254\n";
  const std::string sVia = "$$page(1, 2, 3, @mils);\n$$create_via(\"VIA\");\n$$circle(\"PAD\", 0, 0, 20, 0);\n";
  const CTempFolder alone({{"r", sRoute}, {"p", sVia}});
  const MentorImport run(alone);
  EXPECT_EQ(run.Of({"AddLine"}), (Lines{"AddLine (0,0) (100,0) w10 L2 n0", "AddLine (100,0) (300,0) w10 L2 n0",
                                        "AddLine (0,0) (0,0) w10 L600 n0"}));
  // Copper lies on layer 2 alone: layer 600, beyond the table, is neither top nor bottom, so the
  // via goes to the top the reader names (after the table's last used number, not after 600).
  EXPECT_EQ(run.Of({"AddPadCircle"}), Lines{"AddPadCircle (200,0) d2000 L4 n0 -> pad#1"});
  EXPECT_EQ(run.sink.Messages()[1], "Warning: Layer beyond the layer table: 600");
  EXPECT_EQ(run.Of({"ReportMessage r:"}), Lines{"ReportMessage r:14: Warning: Syntax error: SEG 0 0 600 254"});

  const CTempFolder withNeutral({{"r", sRoute}, {"n", kNeutralHead}, {"p", sVia}});
  const MentorImport neutral(withNeutral);
  EXPECT_EQ(neutral.Of({"AddLine"}).size(), 3U);
  EXPECT_TRUE(neutral.Of({"AddPad"}).empty());
}

// Copper the tracks use but no file names still reaches the board, named as the route file
// names copper and said so; a name another number holds is not taken twice.
TEST(BoardstationReader, UsedLayersWithoutANameAreNamed) {
  const std::string sRoute =
      "UNITS TN\nST\nXRF 2 SIGNAL_4\n# NET A\nWIR 2\nSEG 0 0 1 254\nSEG 2540 0 1 254\n"
      "WIR 2\nSEG 0 0 4 254\nSEG 2540 0 4 254\n";
  const CTempFolder folder({{"r", sRoute}});
  const MentorImport run(folder);
  EXPECT_EQ(run.Of({"SetLayer L1 \"S", "SetLayer L4 \"", "SetLayer L2 \"S"}),
            (Lines{"SetLayer L1 \"SIGNAL_1\" t1 drill0 span0-0", "SetLayer L2 \"SIGNAL_4\" t0 drill0 span0-0",
                   "SetLayer L4 \"LAYER_4\" t2 drill0 span0-0"}));
  EXPECT_EQ(run.Of({"ReportMessage Warning"}),
            (Lines{"ReportMessage Warning: Layer used but not named, named: SIGNAL_1",
                   "ReportMessage Warning: Layer used but not named, named: LAYER_4"}));
}

TEST(BoardstationReader, SegmentFieldsOutsideThePlainFormReadAsTokens) {
  // Each line follows "SEG 0 0 1 254" in a chain of two; 2540 TN are 100 board units.
  struct Case {
    const char* pszSeg;
    const char* pszResult;
  };
  const Case cases[] = {
      {"SEG 2540\t 2540  +1 254 tail (x", "AddLine (0,0) (100,100) w10 L1 n0"},
      {"SEG \"2540\" -0 01 2.54e2", "AddLine (0,0) (100,0) w10 L1 n0"},
      {"SEG 0x9EC 0 1 254", "ReportMessage r:6: Warning: Syntax error: SEG 0x9EC 0 1 254"},
      {"SEG 2540.0000000000 0 1 254", "AddLine (0,0) (100,0) w10 L1 n0"},
      {"SEG 2540 0 1 +254", "ReportMessage Warning: Pad-stack can't be referred: +254"},
      {"SEG 2540 0 1 254\"x\"", "ReportMessage r:6: Warning: Syntax error: SEG 2540 0 1 254\"x\""},
      {"SEG 2540 0 1.0 254", "ReportMessage r:6: Warning: Syntax error: SEG 2540 0 1.0 254"},
      {"SEG 2540 0 1000 254", "ReportMessage r:6: Warning: Syntax error: SEG 2540 0 1000 254"},
      {"SEG 1234567890123456 0 1 254", "ReportMessage r:6: Warning: Syntax error: SEG 1234567890123456 0 1 254"},
      {"SEG 2540 0 1", "ReportMessage r:6: Warning: Syntax error: SEG 2540 0 1"},
      {"SEG2540 0 1 254", "ReportMessage r:6: Warning: Syntax error: SEG2540 0 1 254"},
  };
  for (const Case& c : cases) {
    const CTempFolder folder({{"r", std::string("UNITS TN\nST\n# NET A\nWIR 2\nSEG 0 0 1 254\n") + c.pszSeg + "\n"}});
    const MentorImport run(folder);
    EXPECT_EQ(run.Of({"AddLine", "ReportMessage r:", "ReportMessage Warning: Pad"}), Lines{c.pszResult}) << c.pszSeg;
  }
}

TEST(BoardstationReader, ComponentsMergeOnlyWhenAllFiveFieldsAgree) {
  const CTempFolder folder(
      {{"n", kNeutralHead + "COMP R1 P S ONE 11 5 1 0\nCOMP R11 P S ONE 1 5 1 0\nCOMP R1 P S ONE 11 5 1 0\n"
                            "COMP R1 P S ONE 11 5 2 0\n"},
       {"p", kLibrary}});
  const MentorImport run(folder);
  EXPECT_EQ(run.Of({"AddPart"}), (Lines{"AddPart \"R1\" (1100,500) a0 h0 pins[pad#1:L1:1:1] -> part#1",
                                        "AddPart \"R1\" (1100,500) a0 h0 pins[pad#2:L0:1:1] -> part#2",
                                        "AddPart \"R11\" (100,500) a0 h0 pins[pad#3:L0:1:1] -> part#3"}));
}

TEST(BoardstationReader, PinsTurnMirrorAndMoveAndDrilledStacksGetHolesAndMasks) {
  const CTempFolder folder({{"r",
                             "UNITS TN\nST\nXRF 1 SIGNAL_1\nXRF 2 SIGNAL_2\nXRF 3 SIGNAL_3\n"
                             "# NET X\nWIR 4\nSEG 0 0 1 1\nSEG 0 0 1 1\nSEG 0 0 3 1\nSEG 0 0 3 1\n"},
                            {"n", kNeutralHead + "COMP B1 P S ONE 1000 0 2 90\nCOMP T1 P S TWO 0 0 1 0\n"
                                                 "NET V\nN_VIA 0 500 TH 1 2\nN_VIA 0 600 TH 1 3\n"
                                                 "N_VIA 0 700 TH 3 3\n"},
                            {"p", kLibrary}});
  const MentorImport run(folder);
  const Lines expected = {
      // The bottom pin at (0, 10) turned by 90 and mirrored lies 10 right of its component.
      "AddPadCircle (101000,0) d2000 L3 n2 -> pad#1",
      "SetPadMaskFeature L3 pad#1 L3 pad#1",
      "AddPadCircle (0,0) d6000 L1 n3 -> pad#2",
      "AddPadCircle (0,0) d6000 L3 n3 -> pad#3",
      "AddPadCircle (0,0) d7000 L4 n3 -> pad#4",
      "AddPadCircle (0,0) d7000 L5 n3 -> pad#5",
      "AddDrlHole (0,0) d3000 L0 n3",
      "SetPadHole L1 pad#2 (0,0) d3000 plated1",
      "SetPadHole L3 pad#3 (0,0) d3000 plated1",
      "SetPadMaskFeature L1 pad#2 L4 pad#4",
      "SetPadMaskFeature L3 pad#3 L5 pad#5",
  };
  const Lines calls = run.Of({"AddPad", "AddDrl", "SetPad"});
  ASSERT_GE(calls.size(), expected.size());
  EXPECT_EQ(Lines(calls.begin(), calls.begin() + static_cast<long>(expected.size())), expected);
  EXPECT_EQ(run.Of({"AddDrlHole"}), (Lines{"AddDrlHole (0,0) d3000 L0 n3", "AddDrlHole (10000,0) d3000 L0 n4",
                                           "AddDrlHole (0,50000) d3000 L3 n1", "AddDrlHole (0,60000) d3000 L0 n1",
                                           "AddDrlHole (0,70000) d3000 L4 n1"}));
  EXPECT_EQ(run.Of({"SetLayer L3 \"Drl", "SetLayer L4 \"Drl"}),
            (Lines{"SetLayer L3 \"Drl1_2\" t11 drill1 span1-2", "SetLayer L4 \"Drl3_3\" t11 drill1 span3-3"}));
}

TEST(BoardstationReader, ReferenceTextsFollowTheirSideAndJustification) {
  struct Case {
    const char* pszComp;
    const char* pszRefLoc;
    const char* pszText;
  };
  const Case cases[] = {
      {"COMP B1 P S ONE 0 0 2 90", "ML,10,0,0,BL,40,0,8,0,0", "AddText \"B1\" (0,1000) h4000 w800 a90 m1 j0,0 L5"},
      {"COMP T1 P S ONE 0 0 1 90", "ML,10,0,100,CC,40,0,8,0,0", "AddText \"T1\" (0,1000) h4000 w800 a10 m0 j1,1 L4"},
      {"COMP T1 P S ONE 0 0 1 90", "MM,1,0,100,TR,1,0,1,0,0", "AddText \"T1\" (0,3937) h3937 w3937 a190 m0 j2,2 L4"},
      {"COMP T1 P S ONE 0 0 1 0", "IN,0,0,0,BL,1,0,1,0,0,SILKSCREEN_REFDES_2,0,0,0,BC,1,0,1,0,0,SILKSCREEN_REFDES",
       "AddText \"T1\" (0,0) h100000 w100000 a0 m1 j0,0 L5|AddText \"T1\" (0,0) h100000 w100000 a0 m0 j1,0 L4"},
      {"COMP T1 P S ONE 0 0 1 0", "KM,0,0,0,BL,1,0,1,0,0", "Warning: Syntax error: KM,0,0,0,BL,1,0,1,0,0"},
      {"COMP T1 P S ONE 0 0 1 0", "ML,0,0,0,XX,1,0,1,0,0", "Warning: Syntax error: ML,0,0,0,XX,1,0,1,0,0"},
      {"COMP T1 P S ONE 0 0 1 0", "ML,0,0,0,BL", "Warning: Syntax error: ML,0,0,0,BL"},
  };
  for (const Case& c : cases) {
    const CTempFolder folder(
        {{"n", kNeutralHead + c.pszComp + "\nC_PROP (REFLOC,\"" + c.pszRefLoc + "\")\n"}, {"p", kLibrary}});
    const MentorImport run(folder);
    std::string sGot;
    for (const std::string& sLine : run.Of({"AddText", "ReportMessage Warning"})) {
      sGot += (sGot.empty() ? "" : "|") + sLine.substr(sLine.rfind("ReportMessage ", 0) == 0 ? 14 : 0);
    }
    EXPECT_EQ(sGot, c.pszText) << c.pszRefLoc;
  }
}

TEST(BoardstationReader, DamagedValuesAreRefusedWithTheirLine) {
  const CTempFolder folder({{"r",
                             "UNITS TN\nST\nXRF 99999999999 A\nXRF 10000 B\n# NET A\nWIR 100000\n"
                             "WIR 1\nSEG 1e300 0 1 10\nWIR 2\nSEG 0 0 1 254\nSEG 100 0 1 254\n"},
                            {"n", kNeutralHead + "HOLE x 1e12 0 1\nCOMP U1 P S ONE 0 0 99999999999 0\nHOLE y 0 0 1\n"},
                            {"p",
                             "$$create_component(\"G\");\n$$arc(\"SILKSCREEN\", 0, 0, 1, 1, 2, 2, 5);\n"
                             "$$arc(\"SILKSCREEN\", 0, 0, 0, 0, 0, 0, 5);\n$$initial([1, 2, 3]);\n"
                             "$$circle(\"A\", [[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]);\n"
                             "$$create_pin(\"SMD\");\n$$circle(\"PAD\", 0, 0, 20, 0);\n"}});
  // Each file also holds a whole record (a track, a hole, a pad stack), so that it is a design;
  // without a part or a pad on the board the design is refused once read.
  const MentorImport run(folder);
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(run.Of({"ReportMessage r:", "ReportMessage n:", "ReportMessage p:"}),
            (Lines{"ReportMessage r:3: Warning: Syntax error: XRF 99999999999 A",
                   "ReportMessage r:4: Warning: Syntax error: XRF 10000 B",
                   "ReportMessage r:6: Warning: Syntax error: WIR 100000",
                   "ReportMessage r:8: Warning: Syntax error: SEG 1e300 0 1 10",
                   "ReportMessage n:4: Warning: Syntax error: HOLE x 1e12 0 1",
                   "ReportMessage n:5: Warning: Syntax error: COMP U1 P S ONE 0 0 99999999999 0",
                   "ReportMessage p:2: Warning: Syntax error: $$arc(\"SILKSCREEN\", 0, 0, 1, 1, 2, 2, 5);",
                   "ReportMessage p:3: Warning: Syntax error: $$arc(\"SILKSCREEN\", 0, 0, 0, 0, 0, 0, 5);",
                   "ReportMessage p:4: Warning: Syntax error: $$initial([1, 2, 3]);",
                   "ReportMessage p:5: Warning: Syntax error: $$circle(\"A\", "
                   "[[[[[[[[[[[[[[[[[[[[1]]]]]]]]]]]]]]]]]]]);"}));
  EXPECT_TRUE(run.Of({"AddArc"}).empty());
  EXPECT_EQ(run.Of({"AddDrlHole"}).size(), 1u);
}

TEST(BoardstationReader, TestMarksGoToTheLastViaAtAPointAndToMultiPinPinsOnly) {
  const CTempFolder folder({{"n", kNeutralHead + "COMP U1 P S ONE 0 0 1 0\nCOMP U2 P S TWO 0 0 1 0\n"
                                                 "NET A\nN_VIA 5 5 TH 1 1\nN_VIA 5 5 TH 1 1\nN_TEST VIA 5 5 BOT x\n"
                                                 "N_TEST PIN x x TOP x U1-1\nN_TEST PIN x x BOT x U2-2\n"
                                                 "N_TEST PAD x x TOP x U2-1\n"},
                            {"p", kLibrary}});
  const MentorImport run(folder);
  // The vias span layer 1 alone, which the name fallback makes Bottom: each has its bottom pad only.
  EXPECT_EQ(run.Of({"AddPart \"VX_TP"}), (Lines{"AddPart \"VX_TP1\" null a0 h0 pins[pad#7:L1:1] -> part#2",
                                                "AddPart \"VX_TP2\" null a0 h0 pins[pad#13:L1:1] -> part#4"}));
  EXPECT_EQ(run.Of({"ReportMessage n:"}),
            Lines{"ReportMessage n:12: Warning: Syntax error: N_TEST PAD x x TOP x U2-1"});
}

TEST(BoardstationReader, AStopEndsTheImportWithoutBuildingTheBoard) {
  const MentorImport run(DataPath("full").string(), 3);
  EXPECT_FALSE(run.bResult);
  EXPECT_TRUE(run.Of({"SetLayer", "AddPart"}).empty());
  EXPECT_EQ(run.Of({"ReportMessage Error: User to stop"}).size(), 1U);
}

// A line too long to read in any file of the design stops the import there: that line alone is
// named, and nothing is built.
TEST(BoardstationReader, ALineTooLongInAFileEndsTheImport) {
  const CTempFolder folder({{"n", kNeutralHead + "COMP U1 P S ONE 0 0 1 0\n"},
                            {"p", kLibrary + "$$text(\"" + std::string(1 << 20, 'x') + "\");\n"}});
  const MentorImport run(folder);
  EXPECT_FALSE(run.bResult);
  EXPECT_EQ(run.Of({"ReportMessage p:", "ReportMessage Error", "ReportMessage Warning"}),
            (Lines{"ReportMessage p:16: Error: Line too long"}));
  EXPECT_TRUE(run.Of({"AddPart", "SetLayer"}).empty());
}

// A few KB that place one geometry of twenty pins forty times. Each placement is charged to the
// read budget as it is read (the part, and twenty pins each with a pad and a net), so a budget
// that falls short is refused at the component that spends it, before any part is built. A
// geometry that a later file gives to components read already is charged as each pin line is
// read, for every component that places it. A budget of what the board takes (the placements and
// the geometry's package shape) reads either whole.
TEST(BoardstationReader, PlacementsAreChargedAsTheyAreRead) {
  constexpr int kPins = 20;
  constexpr int kPlaced = 40;
  constexpr size_t kPin = 2 * kRecordItems + 1;
  constexpr size_t kCost = kRecordItems + kPins * kPin;
  const std::string sHead = "# amp\nB_UNITS mm\nBOARD amp 0 x:0 y:0 0 0\n";
  std::string sGeometry = "GEOM BIG\n";
  std::string sPfGeometry =
      "$$page(1, 2, 3, \"@mm\");\n$$create_pin(\"P1\");\n$$circle(\"PAD\", 0, 0, 1, 0);\n"
      "$$create_component(\"BIG\");\n$$attribute(\"COMPONENT_DEFAULT_PADSTACK\", \"P1\");\n";
  for (int i = 0; i < kPins; ++i) {
    const std::string sPin = std::to_string(i + 1);
    sGeometry += "G_PIN " + sPin + " " + std::to_string(i) + " 0 P1\n";
    sPfGeometry +=
        "$$attribute(\"COMPONENT_PIN_DEFINITION\", \"" + sPin + "\", 0, 0, 0, [" + std::to_string(i) + ", 0]);\n";
  }
  std::string sComponents;
  for (int i = 0; i < kPlaced; ++i)
    sComponents += "COMP U" + std::to_string(i) + " PN X BIG " + std::to_string(i * 50) + " 0 1 0\n";
  const CTempFolder neutral(
      {{"amp.neu", sHead + "PAD x P1 x none\nP_SHAPE x PAD_TOP CIRCLE 1\n" + sGeometry + sComponents}});
  const bftest::BudgetRead read = bftest::WithBudget<CMentorReader>(&CMentorReader::Import);
  constexpr int kFirstComponent = 7 + kPins;
  bftest::ExpectBudgetRead(read, {CString(neutral.Path()), "amp.neu", kPlaced},
                           {{0, kFirstComponent},
                            {5 * kCost, kFirstComponent + 5},
                            {kPlaced * kCost - 1, kFirstComponent + kPlaced - 1},
                            {kPlaced * kCost + 1, 0}});
  // Each pin line charges every placement: the first its part too.
  const CTempFolder late({{"amp.neu", sHead + sComponents}, {"amp.pf", sPfGeometry}});
  constexpr int kFirstPin = 6;
  bftest::ExpectBudgetRead(read, {CString(late.Path()), "amp.pf", kPlaced},
                           {{0, kFirstPin},
                            {kPlaced * (kRecordItems + 5 * kPin), kFirstPin + 5},
                            {kPlaced * kCost - 1, kFirstPin + kPins - 1},
                            {kPlaced * kCost + 1, 0}});
  // A generic part a later file gives to board parts read already: each of its shapes is charged
  // as its line is read, for every board part that places it.
  std::string sBoardParts;
  for (int i = 0; i < kPlaced; ++i) sBoardParts += "B_ADDP H" + std::to_string(i) + " HOLE 0 0 0 x x x\n";
  std::string sHole = "$$page(1, 2, 3, \"@mm\");\n$$create_generic_part(\"HOLE\");\n";
  for (int i = 0; i < 5; ++i) sHole += "$$circle(\"PAD_1\", " + std::to_string(i) + ", 0, 1, 0);\n";
  const CTempFolder generic({{"amp.neu", sHead + sBoardParts}, {"amp.pf", sHole}});
  bftest::ExpectBudgetRead(read, {CString(generic.Path()), "amp.pf", 0}, {{3 * kPlaced, kFirstPin}});
  CRecordingSink whole;
  EXPECT_TRUE(read(CString(generic.Path()), 5 * kPlaced, &whole));
  EXPECT_EQ(whole.LinesOf("AddPadCircle").size(), 5U * kPlaced);
  EXPECT_TRUE(bftest::MessagesSaying(whole, {"Error"}).empty()) << whole.Text();
}

// A component whose place passes the range check but whose pin lands beyond the coordinate range,
// turned and mirrored with it, is refused by the pin's name; one mil further in it is built.
TEST(BoardstationReader, AComponentWhosePinLandsBeyondTheRangeIsRefused) {
  const struct {
    const char* pszComp;
    const char* pszMessage;  ///< nullptr: the part is built
  } cases[] = {
      {"COMP R1 P S TWO 21474736 0 1 0", nullptr},
      {"COMP R1 P S TWO 21474737 0 1 0", "Warning: Value out of range: R1.2 @(2147473700,0)"},
      {"COMP R1 P S TWO 0 21474737 1 90", "Warning: Value out of range: R1.2 @(0,2147473700)"},
      {"COMP R1 P S TWO -21474737 0 2 0", "Warning: Value out of range: R1.2 @(-2147473700,0)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszComp);
    const CTempFolder folder({{"n", kNeutralHead + c.pszComp + "\n"}, {"p", kLibrary}});
    const MentorImport run(folder);
    EXPECT_EQ(run.Of({"AddPart \""}).size(), c.pszMessage == nullptr ? 1u : 0u);
    EXPECT_EQ(bftest::MessagesSaying(run.sink, {"Warning", "Error"}),
              c.pszMessage == nullptr ? Lines{} : bftest::NoBoard({c.pszMessage}, "n", "Board Station"));
  }
}

}  // namespace

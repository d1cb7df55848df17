// Whole jobs written into a temporary folder: the matrix and its layer codes, the step choice,
// compressed files, EDA data and components of a plain step, step-and-repeat panels, and the
// names, cycles and sizes a job must not get away with.
#include <gtest/gtest.h>
#include <testing/BadNumbers.h>
#include <testing/OpenWatch.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>

#include "../frontend/TempFolder.h"
#include "OdbFixture.h"

namespace {

using Lines = std::vector<std::string>;

std::string Matrix(std::initializer_list<const char*> steps, std::initializer_list<const char*> rows) {
  std::string s;
  for (const char* pszStep : steps) s += std::string("STEP {\n   COL=1\n   NAME=") + pszStep + "\n}\n\n";
  for (const char* pszRow : rows) s += std::string("LAYER {\n") + pszRow + "}\n\n";
  return s;
}

std::string Fixture(const char* pszName) {
  std::ifstream in(std::string(INLET_TEST_DATA_DIR) + "/lzw/" + pszName, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const char* const kTopRow = "CONTEXT=BOARD\nTYPE=SIGNAL\nNAME=TOP\nPOLARITY=POSITIVE\n";
const char* const kBottomRow = "CONTEXT=BOARD\nTYPE=SIGNAL\nNAME=BOTTOM\nPOLARITY=POSITIVE\n";
const char* const kPad = "$0 r10\nP 0 0 0 P 0 0\n";

// The calls of one kind ("layer", "paste", ...) in order.
Lines Only(const Lines& calls, const std::string& kind) {
  Lines found;
  for (const std::string& call : calls)
    if (call.compare(0, kind.size() + 1, kind + " ") == 0) found.push_back(call);
  return found;
}

struct CJob {
  TempFolder folder;
  CRecordingOdbPara para;
  CString sStep;
  explicit CJob(const char* pszName) : folder(pszName) {}
  BOOL Run(OdbJobReader::StepChooser fnChooser = nullptr) {
    OdbJobReader reader(&sStep, fnChooser);
    return reader.Run(folder.Folder(), &para);
  }
  std::string Layer(const char* pszName, int nCode, int nPositive, int nImage, const char* pszSpan = "'' ''") {
    return "layer " + std::string(pszName) + " " + folder.Path().string() + " " + std::to_string(nCode) + " " +
           std::to_string(nPositive) + " " + pszSpan + " image " + std::to_string(nImage);
  }
};

TEST(OdbJob, PlainStepGivesLayersNetsPartsAndProfile) {
  CJob job("plain");
  job.folder.Write("matrix/matrix",
                   Matrix({"PCB"}, {kTopRow, "CONTEXT=BOARD\nTYPE=SOLDER_MASK\nNAME=SMT\nPOLARITY=NEGATIVE\n",
                                    "CONTEXT=BOARD\nTYPE=DRILL\nNAME=DRILL\nSTART_NAME=TOP\nEND_NAME=BOTTOM\n",
                                    "CONTEXT=MISC\nTYPE=SIGNAL\nNAME=NOTES\n", "CONTEXT=BOARD\nTYPE=ROUT\nNAME=ROUT\n",
                                    "CONTEXT=BOARD\nTYPE=WEIRD\nNAME=ODD\n", "CONTEXT=BOARD\nTYPE=SIGNAL\n",
                                    "CONTEXT=BOARD\nTYPE=SIGNAL\nNAME=EMPTY\n"}));
  // Folders copied from another system keep their capitals; the job still reads.
  job.folder.Write("steps/PCB/stephdr", "UNITS=INCH\nX_DATUM=0\nY_DATUM=0\n");
  job.folder.Write("steps/PCB/layers/TOP/features",
                   "$0 r10\nP 1 1 0 P 0 0\nT 0 0 standard P 0 0.1 0.1 1 A\nP 2 2 0 P 0 0\nQ bad line\n");
  job.folder.Write("steps/PCB/layers/smt/features.z", Fixture("features-b16.Z"));
  job.folder.Write("steps/PCB/layers/drill/features", kPad);
  job.folder.Write("steps/PCB/layers/notes/features", kPad);
  job.folder.Write("steps/PCB/layers/rout/features", kPad);
  job.folder.Write("steps/PCB/layers/odd/features", kPad);
  job.folder.Write("steps/PCB/eda/data",
                   "HDR x\nLYR top drill\nNET GND\nSNT TOP T 0 0\nFID C 0 2\nFID C 0 1\n"
                   "PKG R0603 0.05\nRC 0 0 0.1 0.05\n");
  job.folder.Write("steps/PCB/layers/comp_+_top/components",
                   "CMP 0 1 2 90 N R1 X\nPRP VALUE '10K'\nTOP 0 1 2 0 N 0 0 1\n");
  job.folder.Write("steps/PCB/layers/comp_+_bot/components", "CMP 0 3 4 0 N R2 X\n");
  job.folder.Write("steps/PCB/profile", "S P 0\nOB 0 0 I\nOS 1 0\nOS 1 1\nOE\nSE\n");
  ASSERT_TRUE(job.Run());
  const Lines layers = Only(job.para.m_calls, "layer");
  const std::string sStepFolder = job.folder.Path().string() + "/steps/PCB";
  EXPECT_EQ(layers, (Lines{job.Layer("top", 0, 1, 1), job.Layer("smt", 3, 0, 2),
                           job.Layer("drill", 6, 1, 3, "'top' 'bottom'"), job.Layer("notes", 8, 1, 4),
                           job.Layer("rout", 8, 1, 5), "layer profile " + sStepFolder + " 7 1 '' '' image 6"}));
  const CRecordingImage& top = *job.para.m_images[1];
  EXPECT_EQ(top.m_calls[0], "bar Input Layer...top");
  EXPECT_EQ(top.m_log, (Lines{"top: q bad line"}));
  EXPECT_EQ(job.para.m_images[2]->m_calls.back(), "pad 100000,200000 D10 +");
  // The net lands on the second pad (image feature 1 of layer 0), not on the text; the refused
  // feature number 1 is named in the log.
  const Lines expected = {"title " + job.folder.Path().filename().string(),
                          "net 0 gnd",
                          "featurenet L0 F1 N0",
                          "netcount 1",
                          "part 0 r1 100000,200000 @270 top",
                          "package 0 0",
                          "value 0 10K",
                          "pin 1 100000,200000 N0",
                          "description 0 R0603",
                          "netcount 1",
                          "part 1 r2 300000,400000 @360 bot",
                          "package 1 0",
                          "description 1 R0603",
                          "netcount 1",
                          "addpackage R0603 0,0 10000,0 10000,5000 0,5000"};
  EXPECT_EQ(job.para.m_odb, expected);
  EXPECT_EQ(job.para.m_log, (Lines{"eda: fid c 0 1"}));
  EXPECT_EQ(job.para.m_bar.front(), "----InputOdb++----");
}

int g_nPreselected = -2;
int g_nAnswer = -1;
int ChooseStep(const CStringArray& names, int nPreselect) {
  g_nPreselected = nPreselect;
  EXPECT_EQ(names.GetSize(), 2);
  return g_nAnswer;
}

TEST(OdbJob, SeveralStepsAskWithTheRememberedStep) {
  CJob job("choice");
  job.folder.Write("matrix/matrix", Matrix({"first", "second"}, {kTopRow}));
  job.folder.Write("steps/first/layers/top/features", kPad);
  job.folder.Write("steps/second/layers/top/features", "$0 r20\nP 0 0 0 P 0 0\n");
  job.sStep = "second";
  g_nAnswer = 0;
  ASSERT_TRUE(job.Run(ChooseStep));
  EXPECT_EQ(g_nPreselected, 1);
  EXPECT_EQ(job.sStep, "first");
  EXPECT_EQ(job.para.m_images[1]->m_calls[1], "circle D10 1000");
  // Cancel imports nothing and keeps the remembered step.
  CJob cancelled("cancel");
  cancelled.folder.Write("matrix/matrix", Matrix({"first", "second"}, {kTopRow}));
  cancelled.sStep = "second";
  g_nAnswer = -1;
  EXPECT_FALSE(cancelled.Run(ChooseStep));
  EXPECT_EQ(cancelled.sStep, "second");
  EXPECT_TRUE(Only(cancelled.para.m_calls, "layer").empty());
}

TEST(OdbJob, PanelsCopyTheirChildrenOnceReadAndReadNoParts) {
  CJob job("panel");
  job.folder.Write("matrix/matrix", Matrix({"panel", "pcb"}, {kTopRow, kBottomRow}));
  job.folder.Write("steps/panel/stephdr",
                   "STEP-REPEAT {\nNAME=PCB\nX=1\nY=0\nDX=1\nDY=1\nNX=2\nNY=3\nANGLE=0\nMIRROR=NO\n}\n"
                   "STEP-REPEAT {\nNAME=PCB\nX=0\nY=0\nDX=0\nDY=0\nNX=1\nNY=1\nANGLE=90\nMIRROR=YES\n}\n"
                   "STEP-REPEAT {\nNAME=PCB\nX=0\nY=0\nNX=0\nNY=5\n}\n");
  job.folder.Write("steps/panel/layers/top/features", kPad);
  job.folder.Write("steps/pcb/stephdr", "X_DATUM=0.5\nY_DATUM=0\n");
  job.folder.Write("steps/pcb/layers/top/features", kPad);
  job.folder.Write("steps/pcb/layers/bottom/features", kPad);
  job.folder.Write("steps/pcb/eda/data", "NET gnd\n");
  job.folder.Write("steps/pcb/layers/comp_+_top/components", "CMP 0 1 2 90 N R1 X\n");
  job.sStep = "panel";
  g_nAnswer = 0;
  ASSERT_TRUE(job.Run(ChooseStep));
  const Lines& odb = job.para.m_odb;
  // The child is read once: its two layer images are 2 and 3 (1 is the panel's top).
  EXPECT_EQ(
      std::count_if(job.para.m_images.begin(), job.para.m_images.end(),
                    [](const auto& p) { return !p->m_calls.empty() && p->m_calls[0] == "bar Input Layer...bottom"; }),
      1);
  const Lines pastes = Only(odb, "paste");
  ASSERT_EQ(pastes.size(), 2u * (6 + 1));
  EXPECT_EQ(pastes[0], "paste 5 into 4 at 0,0");
  EXPECT_EQ(pastes[5], "paste 5 into 4 at 100000,200000");
  EXPECT_EQ(Only(odb, "offset")[0], "offset 5 by 50000,0");
  EXPECT_EQ(Only(odb, "rotate").size(), 2u);
  ASSERT_EQ(Only(odb, "mirror").size(), 2u);
  EXPECT_EQ(Only(odb, "mirror")[0].substr(Only(odb, "mirror")[0].find(' ', 7)), " 1,0 about 0,0");
  EXPECT_TRUE(Only(odb, "part").empty());
  EXPECT_TRUE(Only(odb, "net").empty());
  EXPECT_EQ(job.para.m_log, (Lines{"pcb: step repeat 0 x 5 skipped"}));
  EXPECT_EQ(Only(job.para.m_calls, "layer").size(), 2u);
}

TEST(OdbJob, RefusesCyclesUnsafeNamesAndHugePanels) {
  struct CCase {
    const char* pszName;
    const char* pszMatrix;
    const char* pszHeader;
    const char* pszLog;
  };
  const CCase cases[] = {
      {"self", "", "STEP-REPEAT {\nNAME=PCB\nNX=1\nNY=1\n}\n", "pcb: step repeats itself, import stopped"},
      {"escape", "", "STEP-REPEAT {\nNAME=../../PCB\nNX=1\nNY=1\n}\n",
       "../../pcb: name leaves the job folder, refused"},
      {"huge", "", "STEP-REPEAT {\nNAME=CHILD\nNX=100000\nNY=100000\n}\n",
       "pcb: step repeat of child 100000 x 100000 passes the limit of 8000000 features, import stopped"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CJob job(c.pszName);
    job.folder.Write("matrix/matrix", Matrix({"pcb"}, {kTopRow}));
    job.folder.Write("steps/pcb/stephdr", c.pszHeader);
    job.folder.Write("steps/pcb/layers/top/features", kPad);
    job.folder.Write("steps/child/layers/top/features", kPad);
    EXPECT_FALSE(job.Run());
    EXPECT_TRUE(Only(job.para.m_odb, "paste").empty());
    EXPECT_EQ(job.para.m_log.back(), c.pszLog);
  }
  // A row whose name would leave the step's layers folder is refused, the others read.
  CJob job("row");
  job.folder.Write("matrix/matrix", Matrix({"pcb"}, {kTopRow, "CONTEXT=BOARD\nTYPE=SIGNAL\nNAME=../../x\n"}));
  job.folder.Write("steps/pcb/layers/top/features", kPad);
  job.folder.Write("steps/x/features", kPad);
  EXPECT_TRUE(job.Run());
  EXPECT_EQ(Only(job.para.m_calls, "layer").size(), 1u);
  EXPECT_EQ(job.para.m_log, (Lines{"../../x: name leaves the job folder, refused"}));
}

// Kept jobs whose copies the budget once missed: a child layer with no feature, copies times
// features wrapping round 64 bits, and 16 pads a million times, past the budget every reader
// shares. Each is refused before the first copy.
TEST(OdbJob, RepeatsOfEmptyOrWrappingChildrenAreRefusedAtOnce) {
  const std::pair<const char*, const char*> cases[] = {
      {"empty-child-job", "panel: step repeat of pcb 60000 x 60000 passes the limit of 8000000 features"},
      {"budget-wrap-job", "panel: step repeat of pcb 1073741824 x 1073741824 passes the limit of 8000000 features"},
      {"step-repeat-16-features-1000x1000-job",
       "panel: step repeat of pcb 1000 x 1000 passes the limit of 8000000 features"},
  };
  for (const auto& [pszFolder, pszLog] : cases) {
    SCOPED_TRACE(pszFolder);
    CRecordingOdbPara para;
    CString sStep;
    OdbJobReader reader(&sStep, nullptr);
    EXPECT_FALSE(reader.Run((std::string(INLET_TEST_DATA_DIR) + "/odb/" + pszFolder).c_str(), &para));
    EXPECT_TRUE(Only(para.m_odb, "paste").empty());
    EXPECT_TRUE(Only(para.m_calls, "layer").empty());
    EXPECT_EQ(para.m_log, (Lines{std::string(pszLog) + ", import stopped"}));
  }
}

// A kept job folder of the tests' data read with the remembered step empty.
struct CKeptJob {
  CRecordingOdbPara para;
  BOOL bRead = FALSE;
  explicit CKeptJob(const char* pszFolder) {
    CString sStep;
    OdbJobReader reader(&sStep, nullptr);
    bRead = reader.Run((std::string(INLET_TEST_DATA_DIR) + "/odb/" + pszFolder).c_str(), &para);
  }
};

// Kept jobs whose lines the plain reader once took apart: a comment of 1 MiB and more was handed
// out in pieces, its tail read as a second pad; NUL bytes in matrix rows dropped two layers.
TEST(OdbJob, JobFilesReadThroughTheLineSource) {
  CKeptJob shortComment("short-comment-job");
  ASSERT_TRUE(shortComment.bRead);
  EXPECT_EQ(Only(shortComment.para.m_images[1]->m_calls, "pad"), (Lines{"pad 10000,10000 D10 +"}));
  EXPECT_TRUE(shortComment.para.m_log.empty());
  // The file with the long line is refused whole, naming it and the line; with no other layer
  // the job is refused.
  CKeptJob longComment("long-comment-becomes-pad-job");
  EXPECT_FALSE(longComment.bRead);
  EXPECT_TRUE(Only(longComment.para.m_calls, "layer").empty());
  EXPECT_EQ(longComment.para.m_log,
            (Lines{"steps/pcb/layers/top/features:5: Line of 1048576 bytes or more, reading stopped",
                   "Step pcb: no layer could be read, import stopped"}));

  CKeptJob plainMatrix("same-job-without-nul-job");
  CKeptJob nulMatrix("matrix-nul-drops-layers-job");
  ASSERT_TRUE(nulMatrix.bRead);
  EXPECT_EQ(Only(plainMatrix.para.m_calls, "layer").size(), 4u);
  Lines nulLayers = Only(nulMatrix.para.m_calls, "layer");
  for (std::string& call : nulLayers) {
    const std::string sFolder = "matrix-nul-drops-layers-job";
    call.replace(call.find(sFolder), sFolder.size(), "same-job-without-nul-job");
  }
  EXPECT_EQ(nulLayers, Only(plainMatrix.para.m_calls, "layer"));
  EXPECT_EQ(nulMatrix.para.m_log, plainMatrix.para.m_log);
}

// Every kept job folder replays: it is read, or refused with a message and without a layer.
TEST(OdbJob, KeptJobsReadOrAreRefusedWithoutALayer) {
  for (const auto& entry : std::filesystem::directory_iterator(std::string(INLET_TEST_DATA_DIR) + "/odb")) {
    SCOPED_TRACE(entry.path().filename().string());
    CKeptJob job(entry.path().filename().c_str());
    if (job.bRead) {
      EXPECT_FALSE(Only(job.para.m_calls, "layer").empty());
      continue;
    }
    EXPECT_TRUE(Only(job.para.m_calls, "layer").empty());
    EXPECT_FALSE(job.para.m_log.empty());
  }
}

// A job file is read only when it is a regular file inside the job folder: a FIFO would hang
// the import, a device or a link out of the folder would read what the job does not hold. A
// features file that is missing, a link to nothing or a link to itself names its layer. Each is
// left out and the other rows read; a link inside the job and an empty file (a layer with
// nothing on it) read.
TEST(OdbJob, OnlyRegularFilesInsideTheJobAreRead) {
  TempFolder outside("outside");
  outside.Write("features", kPad);
  using Path = std::filesystem::path;
  const std::string sNotRegular =
      "steps/pcb/layers/bottom/features: not a regular file inside the job folder, not read";
  const std::string sMissing =
      "Layer bottom: steps/pcb/layers/bottom/features is missing or a link to nothing, layer left out";
  // A FIFO or device is not even opened: nothing waits for a writer and no driver is called.
  using vx::test::CNodeUnderWatch;
  std::optional<CNodeUnderWatch> watched;
  struct CCase {
    const char* pszName;
    std::function<void(const Path&)> make;
    std::string sLog;  ///< empty: both rows read
  };
  const CCase cases[] = {
      {"fifo", [&](const Path& file) { watched.emplace(file, CNodeUnderWatch::kFifo); }, sNotRegular},
      {"device",
       [&](const Path& file) {
         watched.emplace(outside.Path() / "null", CNodeUnderWatch::kNullDevice);
         std::filesystem::create_symlink(outside.Path() / "null", file);
       },
       sNotRegular},
      {"link-out", [&](const Path& file) { std::filesystem::create_symlink(outside.Path() / "features", file); },
       sNotRegular},
      {"missing", [](const Path&) {}, sMissing},
      {"dangling", [](const Path& file) { std::filesystem::create_symlink("no-such-file", file); }, sMissing},
      {"self", [](const Path& file) { std::filesystem::create_symlink("features", file); }, sMissing},
      {"link-in", [](const Path& file) { std::filesystem::create_symlink("../top/features", file); }, ""},
      {"empty", [](const Path& file) { std::ofstream(file) << "UNITS=INCH\n#\n"; }, ""},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    CJob job(c.pszName);
    job.folder.Write("matrix/matrix", Matrix({"pcb"}, {kTopRow, kBottomRow}));
    job.folder.Write("steps/pcb/layers/top/features", kPad);
    std::filesystem::create_directories(job.folder.Path() / "steps/pcb/layers/bottom");
    watched.reset();
    c.make(job.folder.Path() / "steps/pcb/layers/bottom/features");
    if (watched && !watched->Ready()) GTEST_SKIP() << watched->Why();
    ASSERT_TRUE(job.Run());
    if (watched) {
      EXPECT_FALSE(watched->WasOpened());
    }
    if (c.sLog.empty()) {
      EXPECT_EQ(Only(job.para.m_calls, "layer").size(), 2u);
      EXPECT_TRUE(job.para.m_log.empty());
      continue;
    }
    EXPECT_EQ(Only(job.para.m_calls, "layer"), (Lines{job.Layer("top", 0, 1, 1)}));
    EXPECT_EQ(job.para.m_log, (Lines{c.sLog}));
  }
}

// Kept jobs that once ended "Done" over an empty board without a word: the step has no layers
// folder, or its one layer's features file is a link to nothing. The job is refused, naming the
// layer and its missing file.
TEST(OdbJob, StepsWithoutAnyLayerAreNamed) {
  CKeptJob missing("features-missing-job");
  EXPECT_FALSE(missing.bRead);
  EXPECT_EQ(missing.para.m_log,
            (Lines{"Layer top: steps/pcb/layers/top/features is missing or a link to nothing, layer left out",
                   "Step pcb: no layer could be read, import stopped"}));
  CKeptJob dangling("features-dangling-link-job");
  EXPECT_FALSE(dangling.bRead);
  EXPECT_EQ(dangling.para.m_log,
            (Lines{"Layer top: steps/pcb/layers/top/features is missing or a link to nothing, layer left out",
                   "Step pcb: no layer could be read, import stopped"}));
}

// A step-repeat count is a whole number: "2.5", "1e3" or "abc" would give 2, 1 or no copy.
// The entry is named and left out; the others are kept.
TEST(OdbJob, StepRepeatCountsThatAreNoWholeNumberAreNamed) {
  CRecordingImage image;
  std::vector<std::pair<std::string, std::string>> counts = {{"2.5", "\"2.5\" is not a number"},
                                                             {"1e3", "\"1e3\" is not a number"}};
  for (const vx::test::BAD_NUMBER& bad : vx::test::BadNumbers()) counts.emplace_back(bad.sField, bad.IntegerReason());
  for (const auto& [sCount, sReason] : counts) {
    SCOPED_TRACE(sCount);
    OdbStep step;
    const std::vector<CString> lines = {
        "STEP-REPEAT {", "NAME=PCB", ("NX=" + sCount).c_str(), "NY=2", "}", "STEP-REPEAT {", "NAME=OTHER", "NX=3", "}"};
    const std::vector<CString> rejected = ParseStepHeader(lines, &image, step);
    ASSERT_EQ(rejected.size(), 1u);
    EXPECT_EQ(std::string(rejected[0].GetString()), "NX=" + sCount + ": " + sReason + ", step repeat of pcb left out");
    ASSERT_EQ(step.repeats.size(), 1u);
    EXPECT_EQ(step.repeats[0].nx, 3);
  }
}

TEST(OdbJob, MissingPiecesAndStop) {
  CJob none("none");
  EXPECT_FALSE(none.Run());
  EXPECT_EQ(none.para.m_log.size(), 1u);
  CJob noLayers("nolayers");
  noLayers.folder.Write("matrix/matrix", Matrix({"pcb"}, {kTopRow}));
  noLayers.folder.Write("steps/pcb/stephdr", "");
  EXPECT_FALSE(noLayers.Run());
  CJob stopped("stopped");
  stopped.folder.Write("matrix/matrix", Matrix({"pcb"}, {kTopRow}));
  stopped.folder.Write("steps/pcb/layers/top/features", kPad);
  stopped.para.m_nStopAtPoll = 0;
  EXPECT_FALSE(stopped.Run());
  EXPECT_TRUE(Only(stopped.para.m_calls, "layer").empty());
}

TEST(OdbJob, StepHeadersInEitherUnit) {
  CRecordingImage image;
  struct CCase {
    std::vector<CString> lines;
    LONG nX;
    LONG nDatumY;
    size_t nRejected;
  };
  const CCase cases[] = {
      {{"X_DATUM=1", "Y_DATUM=2", "STEP-REPEAT {", "NAME=A", "X=0.5", "}"}, 50000, 200000, 0},
      {{"X_DATUM=25.4", "STEP-REPEAT {", "NAME=A", "X=25.4", "}", "UNITS=MM", "Y_DATUM=50.8"}, 100000, 200000, 0},
      {{"STEP-REPEAT {", "NAME=A", "X=1e30", "}", "Y_DATUM=1"}, 0, 100000, 1},
  };
  for (const CCase& c : cases) {
    OdbStep step;
    EXPECT_EQ(ParseStepHeader(c.lines, &image, step).size(), c.nRejected);
    ASSERT_EQ(step.repeats.size(), 1u);
    EXPECT_EQ(step.repeats[0].x, c.nX);
    EXPECT_EQ(step.nDatumY, c.nDatumY);
  }
}

}  // namespace

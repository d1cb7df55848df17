// The CADIF reader against the recording sink: the hand-written board with its whole call log,
// then the rules of the file frame, the layer stack, figures, pads, components, nets and
// drawing lists on small inline files, damaged files and user stops.
#include "RecordingSink.h"
#include "TestFiles.h"
#include "import/CadReaders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

std::string ReadFixture(const std::string& sName) {
  std::ifstream in(std::string(BOARDFEED_CADIF_DIR) + "/" + sName, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The file read into a new recording sink.
struct Import : bftest::CReaderRun {
  explicit Import(const std::string& sContent, int nCancelAtPoll = 0)
      : CReaderRun(sContent, "board.paf", ImportCadif, nCancelAtPoll) {}
  /// Every line but the progress position, which follows only the file length.
  std::string Calls() const {
    std::string sCalls;
    for (const std::string& sLine : sink.Lines()) {
      if (sLine.rfind("SetProgressPos", 0) != 0) sCalls += sLine + "\n";
    }
    return sCalls;
  }
  Lines Of(std::initializer_list<const char*> prefixes) const {
    return bftest::LinesStartingWith(sink.Lines(), prefixes);
  }
};

// Every list kind the reader handles, with the log the format's rules give for it.
TEST(CadifReader, BoardGivesItsWholeCallLog) {
  Import run(ReadFixture("board.paf"));
  EXPECT_TRUE(run.bResult);
  EXPECT_EQ(run.Calls(), ReadFixture("board.calls"));
}

}  // namespace

// The buffered data-file reader: line ends, blocks, fields, character sets and line numbers.
#include "GerberTestFile.h"
#include "reader/BlockFileReader.h"

#include <base/File.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

/// A reader over a temporary file of the given bytes.
class ReaderOver {
public:
  explicit ReaderOver(const std::string& bytes, int nCharset = CBlockFileReader::kAscii) : m_temp(bytes) {
    m_file.Open(m_temp.Path(), CFile::modeRead);
    m_pReader = std::make_unique<CBlockFileReader>(&m_file, nCharset);
  }
  CBlockFileReader& operator*() { return *m_pReader; }
  CBlockFileReader* operator->() { return m_pReader.get(); }
  CFile& File() { return m_file; }

private:
  // Members are destroyed in reverse order: first the reader, which was given a pointer to m_file,
  // then the open file, then the temporary file under it. Reordering them would break that.
  TempFile m_temp;
  CFile m_file;
  std::unique_ptr<CBlockFileReader> m_pReader;
};

// Collects texts until ReadUntil returns false, so an empty line counts as a line and does not end
// the loop. With nMax 0 the length is not cut; with 3, "abcdefg" comes back as "abc", "def", "g".
Texts ReadLines(const std::string& bytes, int nMax = 0, int nCharset = CBlockFileReader::kAscii) {
  ReaderOver reader(bytes, nCharset);
  Texts lines;
  CString line;
  while (reader->ReadUntil(line, '\n', nMax)) lines.emplace_back(line.GetString());
  return lines;
}

// A last line without a line end still comes back ("c"), while a line end at the very end starts
// no further line: "a\n\nb\n" gives three texts, not four.
TEST(BlockFileReaderTest, ReadUntilSplitsAtEitherLineEndAndJoinsCrLf) {
  struct Case {
    const char* pszName;
    std::string bytes;
    int nMax;
    Texts lines;
  };
  // This many letters put the CR at offset kBufferSize - 1 and its LF at offset kBufferSize, on
  // either side of the buffer's edge.
  std::string longCrLf(CBlockFileReader::kBufferSize - 1, 'a');
  longCrLf += "\r\nb";
  const Case cases[] = {
      {"CrLf", "G04 a*\r\nG04 b*\r\n", 0, {"G04 a*", "G04 b*"}},
      {"LoneCrAndLf", "a\rb\nc", 0, {"a", "b", "c"}},
      {"EmptyLinesStay", "a\n\nb\n", 0, {"a", "", "b"}},
      {"EmptyFile", "", 0, {}},
      {"LongLineInPieces", "abcdefg\n", 3, {"abc", "def", "g"}},
      // The CR ends one chunk and its LF begins the next: still one line end.
      {"CrLfAcrossARefill", longCrLf, 0, {std::string(CBlockFileReader::kBufferSize - 1, 'a'), "b"}},
      // A UTF-8 byte order mark is passed over where the text begins, nowhere else.
      {"ByteOrderMark", "\xEF\xBB\xBFM48\n\xEF\xBB\xBFX1\n", 0, {"M48", "\xEF\xBB\xBFX1"}},
      {"ByteOrderMarkAlone", "\xEF\xBB\xBF", 0, {}},
      {"TwoBytesOfAMark", "\xEF\xBB\n", 0, {"\xEF\xBB"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(ReadLines(c.bytes, c.nMax), c.lines);
  }
}

TEST(BlockFileReaderTest, EbcdicTranslatesAndEiaIsAllUnknown) {
  // The bytes are translated before the delimiter is looked for: 0x25 becomes the line feed that
  // ends "AB" and is not part of the text.
  EXPECT_EQ(ReadLines("\xC1\xC2\x25", 0, CBlockFileReader::kEbcdic), Texts{"AB"});
  // "!", "~" and "^" have no meaning here although the code page has them.
  EXPECT_EQ(ReadLines("\x5A\xA1\xB0\x79", 0, CBlockFileReader::kEbcdic), Texts{"\xFF\xFF\xFF`"});
  // The line feed becomes 0xFF like the letters, so it no longer splits: one text of three bytes.
  EXPECT_EQ(ReadLines("AB\n", 0, CBlockFileReader::kEia), Texts{"\xFF\xFF\xFF"});
}

TEST(BlockFileReaderTest, DetectCharsetSettlesOnTheFirstTellingByte) {
  struct Case {
    const char* pszName;
    std::string bytes;
    // 0 is also the answer for an empty file, which has no byte to settle it.
    int nCharset;
  };
  const Case cases[] = {
      {"Gerber", "G04 top*\n", 0},
      // "%" is an EBCDIC line feed and settles nothing; "F" does.
      {"PercentFirst", "%FSLAX24Y24*%", 0},
      {"Ebcdic", "\x6C\xC6\xE2", 1},
      // The mark's bytes would read as EBCDIC.
      {"UTF-8 with a byte order mark", "\xEF\xBB\xBF%FSLAX24Y24*%", 0},
      {"Empty", "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // Only opens the file here; DetectCharset is handed the CFile and not the reader's own
    // character set.
    ReaderOver reader(c.bytes);
    EXPECT_EQ(CBlockFileReader::DetectCharset(&reader.File()), c.nCharset);
  }
}

Texts Blocks(const std::string& bytes, char cDelimiter, BOOL bKeepLineEnds, std::vector<int>* pLines = nullptr) {
  ReaderOver reader(bytes);
  Texts blocks;
  CString block;
  while (reader->ReadBlock(block, cDelimiter, bKeepLineEnds)) {
    blocks.emplace_back(block.GetString());
    // Asked right after each block, since the next ReadBlock moves on to another line.
    if (pLines) pLines->push_back(reader->GetTextLine());
  }
  return blocks;
}

TEST(BlockFileReaderTest, ReadBlockKeepsPercentBlocksWholeAndKnowsTheirLines) {
  std::vector<int> lines;
  EXPECT_EQ(Blocks("%FSLAX24Y24*%\r\n\r\nX100Y200D01*\n%AMA*\n1,1,1,0,0*%\nM02*", '*', FALSE, &lines),
            (Texts{"%FSLAX24Y24*%", "X100Y200D01*", "%AMA*1,1,1,0,0*%", "M02*"}));
  EXPECT_EQ(lines, (std::vector<int>{1, 3, 4, 6}));
}

// The literal holds zero bytes, so its length, 22, is passed explicitly and must be recounted when
// the text changes.
TEST(BlockFileReaderTest, ReadBlockSkipsZeroBytesAndKeepsEveryOtherByte) {
  // Only a '%' first after blanks opens a parameter block; one left open runs to the file's end.
  EXPECT_EQ(Blocks(std::string("X1\0Y2*\0 \xB0\xFF%*\t %A*B\0%%*", 22), '*', FALSE),
            (Texts{"X1Y2*", " \xB0\xFF%*", "\t %A*B%", "%*"}));
}

TEST(BlockFileReaderTest, ReadBlockWithLineEndsTakesALoneLineEndAsTheDelimiter) {
  // The blank line after D03 yields no block of its own.
  EXPECT_EQ(Blocks("X1 Y2\nD03\n\nX3", ' ', TRUE), (Texts{"X1 ", "Y2 ", "D03 ", "X3"}));
  // Inside a percent block the line end becomes "*" without ending the block; the one after the
  // closing "%" yields a block of just "*".
  EXPECT_EQ(Blocks("%FS\nMO%\nX1\n", '*', TRUE), (Texts{"%FS*MO%", "*", "X1*"}));
}

TEST(BlockFileReaderTest, ReadBlockOverTheLimitFailsAndSaysSo) {
  ReaderOver reader("X1*" + std::string(CBlockFileReader::kBufferSize + 10, 'A') + "*X2*");
  CString block;
  ASSERT_TRUE(reader->ReadBlock(block, '*', FALSE));
  EXPECT_FALSE(reader->ReadBlock(block, '*', FALSE));
  // ReadBlock also returns false at the file's end; this flag tells the two apart.
  EXPECT_TRUE(reader->IsOverlong());
}

// Each read starts where the one before stopped, so the order matters. ReadToLetter leaves the
// letter unread, ReadUntil consumes its delimiter but drops it, and ReadThrough keeps it in the
// text.
TEST(BlockFileReaderTest, FieldReadsStopWhereTheirCallersNeed) {
  ReaderOver reader("T1C0.5\nF200S3*rest\nM30");
  CString text;
  ASSERT_TRUE(reader->ReadToLetter(text, 0));
  EXPECT_EQ(text, "");
  ASSERT_TRUE(reader->ReadUntil(text, 'C', 0));
  EXPECT_EQ(text, "T1");
  // Passes over the line end after "0.5" as well, as the next read begins at "F".
  ASSERT_TRUE(reader->ReadToLetter(text, 0));
  EXPECT_EQ(text, "0.5");
  ASSERT_TRUE(reader->ReadThrough(text, '*', 0));
  EXPECT_EQ(text, "F200S3*");
  // No "*" is left, so the rest of the file comes back, line end included; only the read after
  // that fails.
  ASSERT_TRUE(reader->ReadThrough(text, '*', 0));
  EXPECT_EQ(text, "rest\nM30");
  EXPECT_FALSE(reader->ReadThrough(text, '*', 0));
  reader->Rewind();
  ASSERT_TRUE(reader->ReadUntil(text, '\n', 0));
  EXPECT_EQ(text, "T1C0.5");
}

}  // namespace

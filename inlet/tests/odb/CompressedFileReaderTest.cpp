// The compress-format decoder on files made by the standard tool at three code widths, on headers
// it must refuse, and on damaged streams; its text cut into lines by the line source, also past
// the line bound.
#include "odb/CompressedFileReader.h"

#include <corekit/TextLineFile.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string CompressedFixture(const char* pszName) {
  return std::string(INLET_TEST_DATA_DIR) + "/lzw/" + pszName;
}

std::vector<uint8_t> ReadCompressedBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The numbered text the fixtures were made from (see data/lzw/README.md).
std::vector<std::string> NumberedLines(int nCount) {
  std::vector<std::string> lines;
  uint64_t x = 1;
  char buffer[32];
  for (int i = 0; i < nCount; ++i) {
    x = (x * 1103515245 + 12345) % 2147483648ULL;
    std::snprintf(buffer, sizeof buffer, "%d %08llx", i, static_cast<unsigned long long>(x));
    lines.emplace_back(buffer);
  }
  return lines;
}

// The decoded text through the line source, as the job reader reads it.
struct CDecodedLines {
  explicit CDecodedLines(CompressedFileReader& reader) : decoded(&reader) { lines.Attach(decoded, "test.z"); }
  std::istream decoded;
  CTextLineFile lines;
};

std::vector<std::string> AllLines(CompressedFileReader& reader) {
  CDecodedLines decoded(reader);
  std::vector<std::string> lines;
  CString line;
  while (decoded.lines.ReadLine(line)) lines.emplace_back(line.GetString());
  return lines;
}

// Whether the decoder has no byte left.
bool AtEnd(CompressedFileReader& reader) {
  return reader.sgetc() == std::char_traits<char>::eof();
}

TEST(CompressedFileReader, GivesBackTheTextOfEveryCodeWidth) {
  struct CCase {
    const char* pszFile;
    int nLines;
    int nMaxBits;
  };
  // Each text is long enough to fill its table: at 9 and 12 bits the width stops growing and the
  // table stays full, at 16 bits the writer also clears it.
  const CCase cases[] = {{"lines-b10.Z", 400, 10}, {"lines-b12.Z", 4000, 12}, {"lines-b16.Z", 24000, 16}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    CompressedFileReader reader;
    ASSERT_TRUE(reader.Open(CompressedFixture(c.pszFile).c_str()));
    EXPECT_EQ(reader.GetMaxBits(), c.nMaxBits);
    EXPECT_TRUE(reader.IsBlockMode());
    EXPECT_EQ(AllLines(reader), NumberedLines(c.nLines));
    EXPECT_EQ(reader.GetError(), CompressedFileReader::kNone);
    EXPECT_EQ(reader.GetBytesConsumed(), ReadCompressedBytes(CompressedFixture(c.pszFile)).size());
  }
}

// The tool's 9-bit streams are broken once its table fills: it then writes code 512 in 9 bits,
// and neither its own decoder nor gzip reads them back. The text before that comes back whole.
TEST(CompressedFileReader, NineBitStreamIsReadUpToTheToolsBrokenCode) {
  CompressedFileReader reader;
  ASSERT_TRUE(reader.Open(CompressedFixture("lines-b9.Z").c_str()));
  EXPECT_EQ(reader.GetMaxBits(), 9);
  const std::vector<std::string> lines = AllLines(reader);
  const std::vector<std::string> text = NumberedLines(400);
  size_t nSame = 0;
  while (nSame < lines.size() && nSame < text.size() && lines[nSame] == text[nSame]) ++nSame;
  EXPECT_GE(nSame, 60u);
  EXPECT_LT(nSame, text.size());
}

TEST(CompressedFileReader, CarriageReturnLineFeedEndsOneLine) {
  CompressedFileReader reader;
  ASSERT_TRUE(reader.Open(CompressedFixture("crlf-b12.Z").c_str()));
  const std::vector<std::string> expected = {"first line", "second", "last without end"};
  EXPECT_EQ(AllLines(reader), expected);
  EXPECT_TRUE(AtEnd(reader));
}

TEST(CompressedFileReader, RefusesOtherHeaders) {
  const std::vector<uint8_t> good = ReadCompressedBytes(CompressedFixture("lines-b9.Z"));
  struct CCase {
    const char* pszWhat;
    size_t nAt;
    uint8_t nByte;
  };
  const CCase cases[] = {{"gzip magic", 1, 0x8B}, {"width 8", 2, 0x88}, {"width 17", 2, 0x91}, {"first byte", 0, 0}};
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    std::vector<uint8_t> bytes = good;
    bytes[c.nAt] = c.nByte;
    CompressedFileReader reader;
    EXPECT_FALSE(reader.OpenBytes(bytes.data(), bytes.size()));
    EXPECT_EQ(reader.GetError(), CompressedFileReader::kNotCompressed);
    EXPECT_TRUE(AtEnd(reader));
  }
  CompressedFileReader reader;
  EXPECT_FALSE(reader.OpenBytes(good.data(), 2));
  EXPECT_FALSE(reader.Open((CompressedFixture("missing.Z")).c_str()));
}

TEST(CompressedFileReader, HeaderAloneHasNoLines) {
  const uint8_t header[] = {0x1F, 0x9D, 0x90};
  CompressedFileReader reader;
  ASSERT_TRUE(reader.OpenBytes(header, sizeof header));
  EXPECT_TRUE(AtEnd(reader));
  EXPECT_EQ(reader.GetError(), CompressedFileReader::kNone);
}

TEST(CompressedFileReader, DamagedStreamsEndWithWhatWasDecoded) {
  const std::vector<uint8_t> good = ReadCompressedBytes(CompressedFixture("lines-b12.Z"));
  const std::vector<std::string> text = NumberedLines(4000);
  // Cut short: the lines before the cut come back whole.
  CompressedFileReader cut;
  ASSERT_TRUE(cut.OpenBytes(good.data(), good.size() / 2));
  const std::vector<std::string> lines = AllLines(cut);
  ASSERT_GT(lines.size(), 100u);
  for (size_t i = 0; i + 1 < lines.size(); ++i) ASSERT_EQ(lines[i], text[i]);
  // A code past the next free one: decoding stops for good and says so.
  std::vector<uint8_t> bad(good.begin(), good.begin() + 3);
  bad.insert(bad.end(), {'a', 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF});
  CompressedFileReader corrupt;
  ASSERT_TRUE(corrupt.OpenBytes(bad.data(), bad.size()));
  EXPECT_EQ(AllLines(corrupt), std::vector<std::string>{"a"});
  EXPECT_EQ(corrupt.GetError(), CompressedFileReader::kCorrupt);
}

TEST(CompressedFileReader, LineLongerThanTheBoundEndsTheFileAtItsLine) {
  CompressedFileReader reader;
  ASSERT_TRUE(reader.Open(CompressedFixture("long-line-b16.Z").c_str()));
  CDecodedLines decoded(reader);
  CString line;
  ASSERT_TRUE(decoded.lines.ReadLine(line));
  EXPECT_EQ(line, "short");
  EXPECT_FALSE(decoded.lines.ReadLine(line));
  EXPECT_TRUE(decoded.lines.IsLineTooLong());
  EXPECT_EQ(decoded.lines.TooLongMessage(), "test.z:2: Line of 1048576 bytes or more, reading stopped");
}

TEST(CompressedFileReader, ReadersLeftHalfWayDoNotDisturbOthers) {
  const std::vector<std::string> text = NumberedLines(4000);
  CompressedFileReader first;
  ASSERT_TRUE(first.Open(CompressedFixture("lines-b12.Z").c_str()));
  CDecodedLines firstLines(first);
  CString line;
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(firstLines.lines.ReadLine(line));
  CompressedFileReader second;
  ASSERT_TRUE(second.Open(CompressedFixture("lines-b12.Z").c_str()));
  EXPECT_EQ(AllLines(second), text);
  ASSERT_TRUE(firstLines.lines.ReadLine(line));
  EXPECT_EQ(std::string(line.GetString()), text[1000]);
  // Reopened, a reader starts over.
  ASSERT_TRUE(first.Open(CompressedFixture("lines-b10.Z").c_str()));
  EXPECT_EQ(AllLines(first), NumberedLines(400));
}

}  // namespace

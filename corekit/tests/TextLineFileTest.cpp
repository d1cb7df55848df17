// The line source of the text readers: line ends, NUL bytes, the line bound, push-back, streams
// and the "file:line" of a message.
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

class CTempFile {
public:
  explicit CTempFile(const std::string& sBytes) {
    std::string sTemplate = (std::filesystem::temp_directory_path() / "corekit-lines-XXXXXX").string();
    m_folder = mkdtemp(sTemplate.data());
    m_path = m_folder / "lines.txt";
    std::ofstream(m_path, std::ios::binary) << sBytes;
  }
  CTempFile(const CTempFile&) = delete;
  CTempFile& operator=(const CTempFile&) = delete;
  ~CTempFile() { std::filesystem::remove_all(m_folder); }
  CString Path() const { return CString(m_path.string()); }

private:
  std::filesystem::path m_folder;
  std::filesystem::path m_path;
};

std::vector<std::string> ReadAll(CTextLineFile& file, std::vector<int>* pNumbers = nullptr) {
  std::vector<std::string> lines;
  CString sLine;
  while (file.ReadLine(sLine)) {
    lines.push_back(sLine.str());
    if (pNumbers != nullptr) pNumbers->push_back(file.GetLineNumber());
  }
  return lines;
}

TEST(TextLineFile, LineEndsNulsAndTheLastLine) {
  struct Case {
    std::string sBytes;
    std::vector<std::string> lines;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {"a\n\nb c\n", {"a", "", "b c"}, {1, 2, 3}},
      {"a\r\n\r\nb c\r\n", {"a", "", "b c"}, {1, 2, 3}},
      {"a\r\rb c\r", {"a", "", "b c"}, {1, 2, 3}},
      {std::string("a\0b\n\0\n", 6), {"ab", ""}, {1, 2}},
      {"a\nb", {"a", "b"}, {1, -1}},
      {"a\n  \t", {"a"}, {1}},
      {"", {}, {}},
  };
  for (const Case& c : cases) {
    CTempFile temp(c.sBytes);
    CTextLineFile file;
    ASSERT_TRUE(file.Open(temp.Path()));
    std::vector<int> numbers;
    EXPECT_EQ(ReadAll(file, &numbers), c.lines);
    EXPECT_EQ(numbers, c.numbers);
  }
}

// Old DOS programs close a file with an end-of-file mark (0x1A): where only marks and line ends
// follow it, the file ends there, also for a stream read from within; a mark followed by more
// text is text, which a reader then names.
TEST(TextLineFile, ADosEndOfFileMarkEndsTheFileOnlyAtItsEnd) {
  struct Case {
    std::string sBytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"M30\n\x1a", {"M30"}},
      {"M30\r\n\x1a\x1a\r\n\x1a", {"M30"}},
      {"M30\x1a", {"M30"}},
      {"M30\x1a\n", {"M30"}},
      {"\x1a", {}},
      {"a\n\x1a\nb\n", {"a", "\x1a", "b"}},
      {"a\x1a b\n\x1a", {"a\x1a b"}},
      {"a\n\x1a\n \n", {"a", "\x1a", " "}},
      {"a\n\x1a" + std::string(5000, '\n') + "\x1a" + std::string(5000, '\r'), {"a"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.sBytes.substr(0, 20)));
    CTempFile temp(c.sBytes);
    CTextLineFile file;
    ASSERT_TRUE(file.Open(temp.Path()));
    EXPECT_EQ(ReadAll(file), c.lines);
    std::istringstream in("skip\n" + c.sBytes, std::ios::binary);
    std::string sSkipped;
    std::getline(in, sSkipped);
    file.Attach(in, "in.txt");
    EXPECT_EQ(ReadAll(file), c.lines);
  }
}

TEST(TextLineFile, CrLfAcrossTwoBlocksIsOneLineEnd) {
  // The longest line accepted fills the first block but its last byte, which is the CR.
  const std::string sLong(CTextLineFile::kBufferSize - 1, 'x');
  CTempFile temp(sLong + "\r\nnext\n");
  CTextLineFile file;
  ASSERT_TRUE(file.Open(temp.Path()));
  const std::vector<std::string> lines = ReadAll(file);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], sLong);
  EXPECT_EQ(lines[1], "next");
}

TEST(TextLineFile, ViewsGiveTheLinesCopiesGiveAlsoAcrossBlocks) {
  // The third line starts in the first block and ends in the second; the fourth has a NUL.
  const std::string sFirst(CTextLineFile::kBufferSize - 12, 'x');
  CTempFile temp(sFirst + "\r\nab\r\n0123456789abcdef\n" + std::string("p\0q\r\nlast", 9));
  const std::vector<std::string> expected = {sFirst, "ab", "0123456789abcdef", "pq", "last"};
  CTextLineFile file;
  ASSERT_TRUE(file.Open(temp.Path()));
  std::vector<int> numbers;
  EXPECT_EQ(ReadAll(file, &numbers), expected);
  file.Rewind();
  std::vector<std::string> views;
  std::vector<int> viewNumbers;
  for (std::string_view sLine; file.ReadLine(sLine);) {
    views.emplace_back(sLine);
    viewNumbers.push_back(file.GetLineNumber());
    // Scans of a view may stop at the character after it.
    const char cAfter = sLine.data()[sLine.size()];
    EXPECT_TRUE(cAfter == '\r' || cAfter == '\n' || cAfter == '\0') << views.back();
  }
  EXPECT_EQ(views, expected);
  EXPECT_EQ(viewNumbers, numbers);
}

TEST(TextLineFile, LineOfOneMebibyteStopsReadingAndSaysSo) {
  CTempFile temp("first\n" + std::string(CTextLineFile::kBufferSize, 'x') + "\nafter\n");
  CTextLineFile file;
  ASSERT_TRUE(file.Open(temp.Path()));
  EXPECT_EQ(ReadAll(file), std::vector<std::string>{"first"});
  EXPECT_TRUE(file.IsLineTooLong());
  EXPECT_EQ(file.GetLineNumber(), 2);
  CString sLine;
  EXPECT_FALSE(file.ReadLine(sLine));
  file.Rewind();
  EXPECT_FALSE(file.IsLineTooLong());
  EXPECT_TRUE(file.ReadLine(sLine));
  EXPECT_EQ(sLine, "first");
}

TEST(TextLineFile, PushBackOutlivesTheEndOfTheFile) {
  CTempFile temp("a\nb\n");
  CTextLineFile file;
  ASSERT_TRUE(file.Open(temp.Path()));
  ReadAll(file);
  file.PushBackLine("x");
  file.PushBackLine("b");
  CString sLine;
  ASSERT_TRUE(file.ReadLine(sLine));
  EXPECT_EQ(sLine, "b");
  EXPECT_EQ(file.GetLineNumber(), 2);
  EXPECT_FALSE(file.ReadLine(sLine));
}

TEST(TextLineFile, StreamsReadAsFilesAndMessagesNameTheLine) {
  std::istringstream in(std::string("skip\na\rb\0c\r\n", 12) + std::string(CTextLineFile::kBufferSize, 'x') + "\nz",
                        std::ios::binary);
  std::string sSkipped;
  std::getline(in, sSkipped);
  CTextLineFile file;
  file.Attach(in, "list.txt");
  EXPECT_EQ(file.AtLine("no line yet"), "list.txt: no line yet");
  std::vector<int> numbers;
  EXPECT_EQ(ReadAll(file, &numbers), (std::vector<std::string>{"a", "bc"}));
  EXPECT_EQ(numbers, (std::vector<int>{1, 2}));
  EXPECT_TRUE(file.IsLineTooLong());
  EXPECT_EQ(file.AtLine("too long"), "list.txt:3: too long");
  // Rewind goes back to where the stream stood when it was attached.
  file.Rewind();
  CString sLine;
  ASSERT_TRUE(file.ReadLine(sLine));
  EXPECT_EQ(sLine, "a");
  // A last line without line end has a number for messages, none for the CAD readers.
  std::istringstream last("a\nlast");
  file.Attach(last, "last.txt");
  ReadAll(file);
  EXPECT_EQ(file.GetLineNumber(), -1);
  EXPECT_EQ(file.AtLine("bad"), "last.txt:2: bad");
}

// Only a regular file is read, by the line source and by the stream of the readers that read
// one: a FIFO is refused without waiting for a writer, a folder without reading as an empty file,
// a device without being opened. A link to a regular file is read.
TEST(TextLineFile, WhatIsNotARegularFileIsRefusedUnread) {
  CTempFile temp("linked\n");
  const std::filesystem::path folder = std::filesystem::path(temp.Path().str()).parent_path();
  ASSERT_EQ(::mkfifo((folder / "fifo").c_str(), 0600), 0);
  std::filesystem::create_directory(folder / "folder");
  std::filesystem::create_symlink(folder / "lines.txt", folder / "link.txt");
  std::filesystem::create_symlink(folder / "fifo", folder / "link-to-fifo");
  const struct {
    std::string sPath;
    bool bRegular;
  } cases[] = {
      {(folder / "fifo").string(), false},
      {(folder / "folder").string(), false},
      {"/dev/null", false},
      {"/dev/zero", false},
      {(folder / "link-to-fifo").string(), false},
      {(folder / "link.txt").string(), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.sPath);
    CTextLineFile file;
    EXPECT_EQ(file.Open(CString(c.sPath)) != FALSE, c.bRegular);
    EXPECT_EQ(file.IsNotRegular() != FALSE, !c.bRegular);
    EXPECT_EQ(file.OpenFailure("cannot open"),
              c.bRegular ? CString("cannot open") : CString(c.sPath + ": Not a regular file, not read"));
    EXPECT_EQ(ReadAll(file), c.bRegular ? std::vector<std::string>{"linked"} : std::vector<std::string>{});
    CRegularFileStream in{CString(c.sPath)};
    EXPECT_EQ(!in, !c.bRegular);
    EXPECT_EQ(in.IsNotRegular() != FALSE, !c.bRegular);
    if (!c.bRegular) continue;
    // The stream seeks as the line source's rewind and the readers' length need.
    CTextLineFile attached;
    attached.Attach(in, "attached");
    EXPECT_EQ(ReadAll(attached), std::vector<std::string>{"linked"});
    attached.Rewind();
    EXPECT_EQ(ReadAll(attached), std::vector<std::string>{"linked"});
    in.clear();
    in.seekg(0, std::ios::end);
    EXPECT_EQ(in.tellg(), std::streampos(7));
  }
  // A path that names nothing is no refusal: the reader's own words for it stay.
  CTextLineFile file;
  EXPECT_FALSE(file.Open(CString((folder / "missing").string())));
  EXPECT_FALSE(file.IsNotRegular());
  EXPECT_EQ(file.OpenFailure("cannot open"), "cannot open");
}

}  // namespace

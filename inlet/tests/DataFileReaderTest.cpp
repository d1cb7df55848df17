// The buffered data-file reader: line ends, blocks, character sets and line numbers.
#include "reader/DataFileReader.h"

#include <base/File.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// A file of the given bytes in the test's temporary folder, open for reading.
class TempFile {
public:
  explicit TempFile(const std::string& bytes) {
    m_path = std::filesystem::temp_directory_path() /
             ("inlet-reader-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".txt");
    std::ofstream(m_path, std::ios::binary) << bytes;
    m_file.Open(m_path.c_str(), CFile::modeRead);
  }
  ~TempFile() {
    m_file.Close();
    std::filesystem::remove(m_path);
  }
  CFile* File() { return &m_file; }

private:
  std::filesystem::path m_path;
  CFile m_file;
};

std::vector<std::string> Blocks(const std::string& bytes, char cDelimiter, BOOL bKeepLineEnds) {
  TempFile file(bytes);
  DataFileReader reader(file.File(), DataFileReader::kAscii);
  std::vector<std::string> blocks;
  CString block;
  while (reader.ReadBlock(block, cDelimiter, bKeepLineEnds)) blocks.emplace_back(block.GetString());
  return blocks;
}

TEST(DataFileReaderTest, ReadBlockKeepsAPercentBlockWhole) {
  EXPECT_EQ(Blocks("%FSLAX24Y24*%\nX100Y200D01*\n", '*', FALSE),
            (std::vector<std::string>{"%FSLAX24Y24*%", "X100Y200D01*"}));
}

}  // namespace

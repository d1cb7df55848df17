// Files of the export tests: a folder of each test's own, a file's bytes, text as the file holds
// it, and the fixed dates the tests write.
#pragma once

#include <ctime>
#include <filesystem>
#include <string>

namespace fabtest {

/// The file's bytes.
std::string ReadFile(const std::filesystem::path& path);
/// Midnight of a day, as a clock hands it to the writer.
std::tm Date(int nYear, int nMonth, int nDay);
/// A folder of the test's own under the temporary folder, empty.
std::filesystem::path TestFolder();

}  // namespace fabtest

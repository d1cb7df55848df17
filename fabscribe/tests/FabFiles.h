// Files of the export tests: a folder of each test's own, a file's bytes, and text as the file
// holds it.
#pragma once

#include <filesystem>
#include <string>

namespace fabtest {

/// The file's bytes.
std::string ReadFile(const std::filesystem::path& path);
/// Text with every "\n" made CR LF, as the file holds it.
std::string Crlf(const std::string& s);
/// A folder of the test's own under the temporary folder, empty.
std::filesystem::path TestFolder();

}  // namespace fabtest

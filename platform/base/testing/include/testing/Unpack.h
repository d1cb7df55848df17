// Corpus archives unpacked for the tests that read them, with the system's tar.
#pragma once

#include <string>

namespace vx::test {

/// Unpacks the gzip tar archive into the folder with the system's tar, no shell between;
/// true when tar ran and succeeded.
bool UnpackArchive(const std::string& sArchive, const std::string& sFolder);

}  // namespace vx::test

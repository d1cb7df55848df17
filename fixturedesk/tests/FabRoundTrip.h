// The corpus PADS design written as a FATF file by "OutputFab", for the tests that read a file
// the export wrote.
#pragma once

#include <string>

namespace fabtrip {

/// The path of the file, written on the first call into a folder of the process's own; empty
/// when the corpus design is missing or the export failed.
const std::string& ExportedPadsDesign();

}  // namespace fabtrip

// The structural check of a board file: its sections in order, every record closed with balanced
// parentheses, numbered records in order, and every reference number inside the range of the
// section it points into. Failures are reported as test failures. Also the sizes of the sections.
#pragma once

#include <map>
#include <string>

namespace fabtest {

void CheckStructure(const std::string& sFile);
/// The number of records in each section of the file, continued lines joined.
std::map<std::string, size_t> SectionSizes(const std::string& sFile);

}  // namespace fabtest

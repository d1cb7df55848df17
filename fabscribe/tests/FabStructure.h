// The structural check of a board file: its sections in order, every record closed with balanced
// parentheses, numbered records in order, and every reference number inside the range of the
// section it points into. Failures are reported as test failures.
#pragma once

#include <string>

namespace fabtest {

void CheckStructure(const std::string& sFile);

}  // namespace fabtest

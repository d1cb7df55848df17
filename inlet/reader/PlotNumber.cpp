// Comma-separated number lists.
#include "PlotNumber.h"

#include <corekit/LenientNumber.h>

#include <string_view>

// Walks the text once, skipping a run of separators and then measuring one field up to its end, so
// "10, ,20," gives two numbers; blank text gives an empty list.
std::vector<double> ParameterNumbers(const CString& text) {
  std::vector<double> numbers;
  const char* p = text.GetString();
  for (;;) {
    while (*p == ',' || *p == ' ' || *p == '\t' || *p == '\r' || *p == '\n') ++p;
    if (*p == 0) return numbers;
    const char* pField = p;
    while (*p != 0 && *p != ',' && *p != ' ' && *p != '\t' && *p != '\r' && *p != '\n') ++p;
    const std::string_view sField(pField, static_cast<size_t>(p - pField));
    numbers.push_back(CLenientNumber::Real(sField));  // lenient: HP-GL parameters, as plotters read them
  }
}

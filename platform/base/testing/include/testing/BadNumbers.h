// The fields that are no number, or none that fits, which every number field a reader or a
// dialog takes must refuse, each with the reason the refusal gives.
#pragma once

#include <string>
#include <vector>

namespace vx::test {

struct BAD_NUMBER {
  std::string sField;
  std::string sReason;  ///< for a real field
  /// The reason for an integer field, which takes no exponent.
  std::string IntegerReason() const { return sField == "1e999" ? "\"1e999\" is not a number" : sReason; }
};

inline std::vector<BAD_NUMBER> BadNumbers() {
  const std::string sThousand(1000, '7');
  return {
      {"N/A", "\"N/A\" is not a number"},
      {"-", "\"-\" is not a number"},
      {"1e999", "\"1e999\" is out of range"},
      {"nan", "\"nan\" is not a number"},
      {"0x10", "\"0x10\" is not a number"},
      {"12abc", "\"12abc\" is not a number"},
      {"+-1", "\"+-1\" is not a number"},
      {"+", "\"+\" is not a number"},
      {sThousand, "\"" + sThousand.substr(0, 40) + "...\" is out of range"},
  };
}

}  // namespace vx::test

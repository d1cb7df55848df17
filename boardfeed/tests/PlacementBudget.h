// ExpectPlacementsCharged: a design that places one definition many times, read with read
// budgets that fall short and with one that holds it. A reader that charges each placement as
// it is read (or each line that adds to a definition placed already) refuses the design at the
// line that spends the budget, with one error line and nothing built; the budget that holds it
// reads every part.
#pragma once

#include "RecordingSink.h"

#include <base/String.h>
#include <base/WinTypes.h>
#include <boardfeed/IBoardImportSink.h>
#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace bftest {

struct PLACEMENT_BUDGET {
  size_t nBudget = 0;
  int nRefused = 0;  ///< the charging line refused (1 for the first), 0 for none
};

/// Reads the design with the given read budget into the sink; the reader's answer.
using BudgetedRead = std::function<BOOL(size_t nBudget, CRecordingSink& sink)>;

/// A reader of the class, given the budget, reading the design at the path with its entry.
template <class READER>
BudgetedRead Reading(const CString& sPath, BOOL (READER::*pfnRead)(const CString&, IBoardImportSink*)) {
  return [sPath, pfnRead](size_t nBudget, CRecordingSink& sink) {
    READER reader;
    reader.SetReadBudget(nBudget);
    return (reader.*pfnRead)(sPath, &sink);
  };
}

/// The design's charging lines and placements: the file the refusal names, the line of the first
/// charge and how many lines each takes, and the parts the design places.
struct PLACEMENT_LINES {
  std::string sFile;
  int nFirstLine = 0;
  int nLinesEach = 1;
  int nPlaced = 0;
};

inline void ExpectPlacementsCharged(const BudgetedRead& read, const PLACEMENT_LINES& design,
                                    std::initializer_list<PLACEMENT_BUDGET> cases) {
  for (const PLACEMENT_BUDGET& c : cases) {
    SCOPED_TRACE(c.nBudget);
    CRecordingSink sink;
    const BOOL bRead = read(c.nBudget, sink);
    std::vector<std::string> errors;
    for (const std::string& sMessage : sink.Messages()) {
      if (sMessage.find("Error") != std::string::npos) errors.push_back(sMessage);
    }
    if (c.nRefused == 0) {
      EXPECT_TRUE(bRead);
      EXPECT_EQ(sink.LinesOf("AddPart \"").size(), static_cast<size_t>(design.nPlaced));
      EXPECT_TRUE(errors.empty()) << sink.Text();
      continue;
    }
    EXPECT_FALSE(bRead);
    ASSERT_EQ(errors.size(), 1U) << sink.Text();
    const int nLine = design.nFirstLine + (c.nRefused - 1) * design.nLinesEach;
    const std::string sAt = design.sFile + ":" + std::to_string(nLine) + ": Error: More than the " +
                            std::to_string(c.nBudget) + " features";
    EXPECT_NE(errors[0].find(sAt), std::string::npos) << errors[0];
    EXPECT_TRUE(sink.LinesOf("AddPart").empty());
    EXPECT_TRUE(sink.LinesOf("AddPad").empty());
  }
}

}  // namespace bftest

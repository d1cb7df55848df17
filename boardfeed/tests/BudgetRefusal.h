// ExpectRefusedAt: a design read with a small read budget, refused at the line where the budget
// ran out with nothing built; what the reader tests of files that place one shape many times share.
#pragma once

#include <base/String.h>
#include <boardfeed/IBoardImportSink.h>

#include "RecordingSink.h"
#include "TestFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace bftest {

/// Reads the design at the path with a reader of the given read budget into the sink.
using BudgetRead = std::function<BOOL(const CString& sPath, size_t nBudget, IBoardImportSink* pSink)>;

/// A budget read through the reader's Import.
template <class READER>
BudgetRead ImportWithBudget() {
  return [](const CString& sPath, size_t nBudget, IBoardImportSink* pSink) {
    READER reader;
    reader.SetReadBudget(nBudget);
    return reader.Import(sPath, pSink);
  };
}

/// Reads sBytes, written to a file named sName, with a budget of nBudget: the read fails, its
/// first message is the budget's, naming the file and nLine, no part or pad reaches the board,
/// and nothing at all after that message.
inline void ExpectRefusedAt(const BudgetRead& read, const std::string& sBytes, const std::string& sName, size_t nBudget,
                            int nLine) {
  SCOPED_TRACE(sName + " with a budget of " + std::to_string(nBudget));
  const CTempFile file(sBytes, sName);
  CRecordingSink sink;
  EXPECT_FALSE(read(file.Path(), nBudget, &sink));
  const std::string sAt =
      sName + ":" + std::to_string(nLine) + ": Error: More than the " + std::to_string(nBudget) + " features";
  ASSERT_FALSE(sink.Messages().empty());
  EXPECT_NE(sink.Messages()[0].find(sAt), std::string::npos) << sink.Messages()[0];
  const std::vector<std::string> lines = sink.Lines();
  EXPECT_TRUE(LinesStartingWith(lines, {"AddPad", "AddPart", "AddDrl"}).empty());
  const auto refusal = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& sLine) { return sLine.rfind("ReportMessage", 0) == 0; });
  const std::vector<std::string> after(refusal, lines.end());
  EXPECT_TRUE(LinesStartingWith(after, {"Add", "SetNet", "SetPart", "CreatePackageShape", "PlacePartShape"}).empty());
}

}  // namespace bftest

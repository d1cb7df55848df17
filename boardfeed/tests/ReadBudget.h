// WithBudget and ExpectBudgetRead: a design read by one reader with a given read budget, and what
// the reader tests of files that place one shape many times expect of it. A budget that falls
// short refuses the design at the line that spends it: the read fails with one error line, which
// names the file and that line, and no warning; no part, pad or drill hole is built, and nothing
// at all after the refusal. A budget that holds the design reads every part it places, with no
// error.
#pragma once

#include "RecordingSink.h"
#include "TestFiles.h"
#include "testing/CountingSink.h"

#include <base/String.h>
#include <base/WinTypes.h>
#include <boardfeed/IBoardImportSink.h>
#include <datainput/InputBudget.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace bftest {

/// Reads the design at the path with a reader of the given read budget into the sink.
using BudgetRead = std::function<BOOL(const CString& sPath, size_t nBudget, IBoardImportSink* pSink)>;

/// A new reader of the class for each read, given the budget, reading through its entry (Import
/// or Read).
template <class READER, class ENTRY>
BudgetRead WithBudget(ENTRY pfnEntry) {
  return [pfnEntry](const CString& sPath, size_t nBudget, IBoardImportSink* pSink) {
    READER reader;
    reader.SetReadBudget(nBudget);
    return (reader.*pfnEntry)(sPath, pSink);
  };
}

/// Counts what reaches the board and keeps the messages: a design far past the budget builds
/// nothing to record.
class CCountingMessages : public CCountingSink {
public:
  void ReportMessage(LPCSTR pszText, POINT* pPos) override {
    m_messages.emplace_back(pszText);
    CCountingSink::ReportMessage(pszText, pPos);
  }
  std::vector<std::string> m_messages;
};

/// The refusal a design far past the budget gets: its only message names the file and line
/// (sAt, "name.pdf:12"), and no part, pad or drill hole was built.
inline void ExpectRefusedUnbuilt(const CCountingMessages& sink, const std::string& sAt) {
  ASSERT_EQ(sink.m_messages.size(), 1U);
  EXPECT_NE(sink.m_messages[0].find("/" + sAt + ": Error: More than the " + std::to_string(kInputBudget) + " features"),
            std::string::npos)
      << sink.m_messages[0];
  for (const char* pszCall : {"AddPart", "AddPadCircle", "AddPadRect", "AddPadDCode", "AddDrlHole", "SetNetName"})
    EXPECT_EQ(sink.GetCount(pszCall), 0) << pszCall;
}

/// A design to read: the path the reader is given, the file its messages name, and the parts it
/// places.
struct BUDGET_DESIGN {
  CString sPath;
  std::string sFile;
  int nPlaced = 0;
};

/// A read budget, and the line of the design it runs out at (0 where it holds the design).
struct BUDGET_CASE {
  size_t nBudget = 0;
  int nLine = 0;
};

/// The messages of the sink that say one of the words given ("Error", "Warning").
inline std::vector<std::string> MessagesSaying(const CRecordingSink& sink, std::initializer_list<const char*> words) {
  std::vector<std::string> found;
  for (const std::string& sMessage : sink.Messages()) {
    const bool bSays = std::any_of(words.begin(), words.end(), [&sMessage](const char* pszWord) {
      return sMessage.find(pszWord) != std::string::npos;
    });
    if (bSays) found.push_back(sMessage);
  }
  return found;
}

/// A read the budget held: it succeeded with no error and built every part.
inline void ExpectReadWhole(const CRecordingSink& sink, BOOL bRead, int nPlaced) {
  EXPECT_TRUE(bRead);
  EXPECT_EQ(sink.LinesOf("AddPart \"").size(), static_cast<size_t>(nPlaced));
  EXPECT_TRUE(MessagesSaying(sink, {"Error"}).empty()) << sink.Text();
}

/// A read the budget refused at the place sAt ("file:line"): it failed, its only error or warning
/// is the budget's, naming that place, nothing built a part, pad or drill hole, and nothing was
/// added after the refusal.
inline void ExpectRefused(const CRecordingSink& sink, BOOL bRead, size_t nBudget, const std::string& sAt) {
  EXPECT_FALSE(bRead);
  const std::vector<std::string> errors = MessagesSaying(sink, {"Error", "Warning"});
  ASSERT_EQ(errors.size(), 1U) << sink.Text();
  const std::string sRefusal = sAt + ": Error: More than the " + std::to_string(nBudget) + " features";
  EXPECT_NE(errors[0].find(sRefusal), std::string::npos) << errors[0];
  const std::vector<std::string>& lines = sink.Lines();
  EXPECT_TRUE(LinesStartingWith(lines, {"AddPad", "AddPart", "AddDrl"}).empty()) << sink.Text();
  const auto refusal = std::find(lines.begin(), lines.end(), "ReportMessage " + errors[0]);
  const std::vector<std::string> after(refusal, lines.end());
  EXPECT_TRUE(LinesStartingWith(after, {"Add", "SetNet", "SetPart", "CreatePackageShape", "PlacePartShape"}).empty())
      << sink.Text();
}

/// Reads the design once with each budget: refused at the case's line, or read whole.
inline void ExpectBudgetRead(const BudgetRead& read, const BUDGET_DESIGN& design,
                             std::initializer_list<BUDGET_CASE> cases) {
  for (const BUDGET_CASE& c : cases) {
    SCOPED_TRACE(design.sFile + " with a budget of " + std::to_string(c.nBudget));
    CRecordingSink sink;
    const BOOL bRead = read(design.sPath, c.nBudget, &sink);
    if (c.nLine == 0) {
      ExpectReadWhole(sink, bRead, design.nPlaced);
      continue;
    }
    ExpectRefused(sink, bRead, c.nBudget, design.sFile + ":" + std::to_string(c.nLine));
  }
}

}  // namespace bftest

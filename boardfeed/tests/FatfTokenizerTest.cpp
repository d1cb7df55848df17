// The FATF record tokenizer: fields, lists, quoting, record ends and continuation lines as one
// table of records, then where the text file stands after a record and the progress steps.
#include "fatf/FatfTokenizer.h"

#include "RecordingSink.h"
#include "TestFiles.h"
#include <corekit/TextLineFile.h>

#include <gtest/gtest.h>

#include <string>

namespace {

/// The tokens as text: texts as they are, lists in brackets, items joined by '|'.
std::string Show(const CFatfList& list) {
  std::string s;
  for (const CFatfToken& token : list) {
    if (!s.empty()) s += '|';
    s += token.IsList() ? "(" + Show(*token.pList) + ")" : std::string(token.sText.GetString());
  }
  return s;
}

/// One record read from the file's text: the tokenizer's answer, its tokens and the line the
/// file gives next ("<end>" at its end).
struct Record {
  BOOL bResult = FALSE;
  std::string sTokens;
  std::string sNextLine;

  explicit Record(const std::string& sText, CRecordingSink* pSink = nullptr, int nStep = 1000000) {
    bftest::CTempFile file(sText, "board.fab");
    CTextLineFile lines;
    EXPECT_TRUE(lines.Open(file.Path()));
    CString sFirst;
    EXPECT_TRUE(lines.ReadLine(sFirst));
    sFirst.Trim();
    CFatfTokenizer tokenizer(lines, sFirst, pSink, nStep, 0);
    CFatfList list;
    bResult = tokenizer.ParseRecord(list);
    sTokens = Show(list);
    CString sNext;
    sNextLine = lines.ReadLine(sNext) ? sNext.GetString() : "<end>";
  }
};

TEST(FatfTokenizer, RecordsGiveTheirTokens) {
  const std::string kQuoted1000(1000, 'q');
  struct Case {
    std::string sText;
    BOOL bResult;
    std::string sTokens;
  } const kCases[] = {
      {"1,JOB(\"x\",,1-2-3);\n", TRUE, "1|JOB|(x||1-2-3)"},
      {"5(100,200)T,3,7;\n", TRUE, "5|(100|200)|T|3|7"},
      // Only a ';' that ends its line ends the record.
      {"A;B,C;\n", TRUE, "A;B|C"},
      {"7,P_ROUND (12);\n", TRUE, "7|P_ROUND|(12)"},
      {"\"" + kQuoted1000 + "\";\n", TRUE, kQuoted1000},
      {"\"" + kQuoted1000 + "q\";\n", FALSE, ""},
      {"\"ab\"cd,;\n", TRUE, "abcd|"},
      {"x\"ab\",y;\n", TRUE, "ab|y"},
      {"\"a, (b);\nc\";\n", TRUE, "a, (b);c"},
      {"\"never closed;\n", FALSE, ""},
      {",a;\n", TRUE, "a"},
      {"a,;\n", TRUE, "a|"},
      {"a, ,b;\n", TRUE, "a||b"},
      {" a b , c ;\n", TRUE, "a b|c"},
      {"(a,(b,(c)));\n", TRUE, "(a|(b|(c)))"},
      // A field runs on over the line end without a separator.
      {"1,AB\nC;\n", TRUE, "1|ABC"},
      // A list cut by a record end closes as if by ')' and the record reads on.
      {"1,(2,3;\n4;\n", TRUE, "1|(2|3)|4"},
      {"a),b;\n", FALSE, "a"},
      // The data ends with a field still open: the tokens before it stand.
      {"a,(b,c\n:EOD\n", TRUE, "a|(b)"},
      {"a,b\n:EOF\n", TRUE, "a"},
      {std::string(65, '(') + "x;\n", FALSE, ""},
  };
  for (const Case& c : kCases) {
    const Record record(c.sText);
    EXPECT_EQ(record.bResult, c.bResult) << c.sText;
    if (c.bResult) {
      EXPECT_EQ(record.sTokens, c.sTokens) << c.sText;
    }
  }
}

TEST(FatfTokenizer, StopsAtTheSectionEndAndLeavesItThere) {
  // A line with a blank before ":EOD" is record text; the exact line ends the data.
  const Record record("a,\n :EOD,\n:EOD\nnext;\n");
  EXPECT_TRUE(record.bResult);
  EXPECT_EQ(record.sTokens, "a|:EOD");
  EXPECT_EQ(record.sNextLine, ":EOD");

  const Record complete("a,b;\nc;\n");
  EXPECT_EQ(complete.sNextLine, "c;");
  // Comment lines inside a record are record text.
  EXPECT_EQ(Record("a,\n;note\n,b;\n").sTokens, "a|;note|b");
}

TEST(FatfTokenizer, StepsProgressByTheBytesOfContinuationLines) {
  CRecordingSink sink;
  const Record record("a,\nbbbbbbbbbb,\ncccccccccc;\n", &sink, 15);
  EXPECT_TRUE(record.bResult);
  EXPECT_EQ(sink.GetProgressSteps(), 1);
}

TEST(FatfTokenizer, FindsTextItems) {
  bftest::CTempFile file("(1),(2),x,(3),y;\n", "board.fab");
  CTextLineFile lines;
  ASSERT_TRUE(lines.Open(file.Path()));
  CString sFirst;
  ASSERT_TRUE(lines.ReadLine(sFirst));
  CFatfTokenizer tokenizer(lines, sFirst, nullptr, 1000, 0);
  CFatfList list;
  ASSERT_TRUE(tokenizer.ParseRecord(list));
  EXPECT_EQ(CFatfTokenizer::FindText(list, 0), 2);
  EXPECT_EQ(CFatfTokenizer::FindText(list, 3), 4);
  EXPECT_EQ(CFatfTokenizer::FindText(list, 5), -1);
  CString sText;
  const CFatfList* pChild = nullptr;
  EXPECT_FALSE(CFatfTokenizer::GetText(list, 0, sText));
  EXPECT_TRUE(CFatfTokenizer::GetList(list, 0, pChild));
  EXPECT_FALSE(CFatfTokenizer::GetList(list, 5, pChild));
}

}  // namespace

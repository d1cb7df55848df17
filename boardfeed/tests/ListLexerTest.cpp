// The list lexer: line ends, comments, quoted and bare atoms, the alternate brackets, the
// walking operations, the line counter, over-long lines and atoms, deep nesting and the stop.
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingSink.h"
#include "TestFiles.h"
#include "framework/CadReader.h"
#include "framework/ListLexer.h"

namespace {

using bftest::CTempFile;

// A lexer opened on the given bytes, with a reader and a recording sink behind it.
struct LexerOn {
  // Opening is left to Open() so that a test can first set the comment character, alternate
  // brackets, line hook or stop on the members.
  explicit LexerOn(const std::string& sBytes, char cOpen = '(', char cClose = ')')
      : file(sBytes), lexer(cOpen, cClose) {
    reader.SetSink(&sink);
  }
  BOOL Open() { return lexer.Open(file.Path(), &sink, &reader); }

  // Declaration order matters: the file is written first, and the lexer, which is handed pointers
  // to the sink and reader, is destroyed before them.
  CTempFile file;
  CRecordingSink sink;
  CCadReader reader;
  CListLexer lexer;
};

/// Every item from here on: "(" and ")" for the brackets, atoms in between.
std::string Walk(CListLexer& lexer) {
  std::string s;
  CString sAtom;
  for (;;) {
    // The order of attempts is free of side effects only because an operation that fails leaves
    // the position alone for the next one. When all three fail the walk ends, and the text alone
    // does not tell end of input from an error or a stop.
    if (lexer.EnterList()) {
      s += "( ";
    } else if (lexer.LeaveList()) {
      s += ") ";
    } else if (lexer.ReadAtom(sAtom)) {
      s += "<" + sAtom.str() + "> ";
    } else {
      return s;
    }
  }
}

TEST(ListLexer, LineEndsReadAlikeAndTheCounterCountsEveryLine) {
  for (const char* pszEnd : {"\n", "\r\n", "\r"}) {
    const std::string e = pszEnd;
    // Five lines, counting the empty second one and the comment. The last line end does not begin
    // a sixth, and "\r\n" counts once. Unquoted atoms come back in lower case.
    LexerOn on("(Board" + e + e + "  ; a comment" + e + "  (Pad 1 2)" + e + ")" + e);
    ASSERT_TRUE(on.Open());
    EXPECT_EQ(Walk(on.lexer), "( <board> ( <pad> <1> <2> ) ) ") << "line end " << int(pszEnd[0]);
    EXPECT_EQ(on.lexer.GetLineNumber(), 5);
  }
}

TEST(ListLexer, CommentCharacterCountsOnlyFirstOnALine) {
  // The semicolon inside the first line is an atom, while the one that starts the second line
  // drops "(c)" with it.
  LexerOn on("(a ; b)\n;(c)\n  %d\n");
  ASSERT_TRUE(on.Open());
  EXPECT_EQ(Walk(on.lexer), "( <a> <;> <b> ) <%d> ");

  // Setting '%' replaces the semicolon instead of adding to it, and leading blanks do not stop
  // "%{c}" from being a comment.
  LexerOn pdif("{a ; b}\n  %{c}\n", '{', '}');
  pdif.lexer.SetCommentChar('%');
  ASSERT_TRUE(pdif.Open());
  EXPECT_EQ(Walk(pdif.lexer), "( <a> <;> <b> ) ");
}

TEST(ListLexer, QuotedAtoms) {
  struct Case {
    const char* pszBytes;
    const char* pszWalk;
  };
  // A backslash escapes a quote or another backslash, so in the second case the quote after the
  // pair closes the atom. Empty quotes still yield an atom. An unclosed quote runs to the end of
  // input and includes a line end that the bytes lack.
  const Case cases[] = {
      {"(\"A\\\"B\")", "( <a\"b> ) "},           {"(\"a\\\\\" b)", "( <a\\> <b> ) "},
      {"(\"x (y)\")", "( <x (y)> ) "},           {"(\"\" z)", "( <> <z> ) "},
      {"(\"two\nLines\")", "( <two\nlines> ) "}, {"(\"open to the end", "( <open to the end\n> "},
  };
  for (const Case& c : cases) {
    LexerOn on(c.pszBytes);
    ASSERT_TRUE(on.Open());
    EXPECT_EQ(Walk(on.lexer), c.pszWalk) << c.pszBytes;
  }
}

TEST(ListLexer, AlternateBrackets) {
  LexerOn on("{x [1 2]} {A[2] B] c}", '{', '}');
  on.lexer.SetAltBrackets('[', ']');
  ASSERT_TRUE(on.Open());
  ASSERT_TRUE(on.lexer.EnterList());
  CString sAtom;
  ASSERT_TRUE(on.lexer.ReadAtom(sAtom));
  EXPECT_EQ(sAtom, "x");
  int nIsList = -1;
  // PeekList consumes the bracket when it reports a list, which is why the walk below starts at
  // "<1>" with no "( " before it.
  ASSERT_TRUE(on.lexer.PeekList(nIsList));
  EXPECT_EQ(nIsList, 1);
  // "A[2]" stays whole because its bracket opens inside the atom, but the unmatched "]" after B
  // ends that atom and closes the list, even though "{" opened it.
  EXPECT_EQ(Walk(on.lexer), "<1> <2> ) ) ( <a[2]> <b> ) <c> ) ");
}

TEST(ListLexer, ReadAtomsStopsBeforeTheInnerList) {
  LexerOn on("(pad 1 2 (x))");
  ASSERT_TRUE(on.Open());
  ASSERT_TRUE(on.lexer.EnterList());
  CString sFirst;
  CStringArray rest;
  // The leftover entry shows that ReadAtoms empties the array before filling it.
  rest.Add("stale");
  ASSERT_TRUE(on.lexer.ReadAtoms(sFirst, rest));
  EXPECT_EQ(sFirst, "pad");
  ASSERT_EQ(rest.GetSize(), 2);
  EXPECT_EQ(rest[0], "1");
  EXPECT_EQ(rest[1], "2");
  int nIsList = -1;
  EXPECT_TRUE(on.lexer.PeekList(nIsList));
  EXPECT_EQ(nIsList, 1);
  ASSERT_TRUE(on.lexer.ReadAtoms(sFirst, rest));
  EXPECT_EQ(sFirst, "x");
  EXPECT_EQ(rest.GetSize(), 0);
  // With no first atom before the closing bracket ReadAtoms fails, and the bracket is still there
  // for LeaveList.
  EXPECT_FALSE(on.lexer.ReadAtoms(sFirst, rest));
  EXPECT_TRUE(on.lexer.LeaveList());
}

TEST(ListLexer, SkipRestStopsInFrontOfTheClosingBracket) {
  LexerOn on("(a (b (c)) \"d)\" e)\n(next)");
  ASSERT_TRUE(on.Open());
  ASSERT_TRUE(on.lexer.EnterList());
  CString sAtom;
  ASSERT_TRUE(on.lexer.ReadAtom(sAtom));
  // The nested lists are passed whole, and the bracket inside the quoted "d)" does not count.
  EXPECT_TRUE(on.lexer.SkipRest());
  EXPECT_EQ(Walk(on.lexer), ") ( <next> ) ");
}

TEST(ListLexer, SkipListsAndNextBracket) {
  LexerOn on("(a) (b (c)) d (e \"(\" \\\" f)");
  ASSERT_TRUE(on.Open());
  EXPECT_TRUE(on.lexer.SkipLists());
  CString sAtom;
  ASSERT_TRUE(on.lexer.ReadAtom(sAtom));
  EXPECT_EQ(sAtom, "d");
  char c = 0;
  ASSERT_TRUE(on.lexer.NextBracket(c));
  EXPECT_EQ(c, '(');
  // The quoted "(" is passed over, and the escaped quote outside quotes opens no string, which
  // would otherwise swallow the final bracket.
  ASSERT_TRUE(on.lexer.NextBracket(c));
  EXPECT_EQ(c, ')');
  EXPECT_FALSE(on.lexer.NextBracket(c));
}

TEST(ListLexer, UnclosedListsFailWithoutExhaustingTheStack) {
  // A million open brackets over a few lines, and no close bracket.
  std::string sDeep;
  for (int i = 0; i < 10; ++i) sDeep += std::string(100000, '(') + "\n";
  LexerOn skipLists(sDeep);
  ASSERT_TRUE(skipLists.Open());
  EXPECT_FALSE(skipLists.lexer.SkipLists());
  LexerOn skipRest("(a " + sDeep);
  ASSERT_TRUE(skipRest.Open());
  ASSERT_TRUE(skipRest.lexer.EnterList());
  EXPECT_FALSE(skipRest.lexer.SkipRest());
  // "(a " shares the first deep line, so ten means the input was read to its end.
  EXPECT_EQ(skipRest.lexer.GetLineNumber(), 10);
  // Running out of input inside a list makes the call return false but does not put the lexer in
  // its failed state.
  EXPECT_FALSE(skipRest.lexer.HasFailed());
}

TEST(ListLexer, OverlongLineStopsWithAnErrorLine) {
  // The second line is two characters over kBufferSize. None of it is delivered, not even its
  // opening bracket, and the failure sticks, so "(b)" is never reached.
  LexerOn on("(a)\n(" + std::string(CListLexer::kBufferSize, 'x') + ")\n(b)\n");
  ASSERT_TRUE(on.Open());
  EXPECT_EQ(Walk(on.lexer), "( <a> ) ");
  EXPECT_TRUE(on.lexer.HasFailed());
  EXPECT_FALSE(on.lexer.EnterList());
  EXPECT_EQ(on.sink.Messages(), std::vector<std::string>{"design.pcb:2: Error: Line too long"});
}

TEST(ListLexer, LongestLineIsRead) {
  // With its two brackets the line holds kBufferSize - 1 characters, the line end not included.
  const std::string sAtom(CListLexer::kBufferSize - 3, 'x');
  LexerOn on("(" + sAtom + ")\r\n(b)");
  ASSERT_TRUE(on.Open());
  EXPECT_EQ(Walk(on.lexer), "( <" + sAtom + "> ) ( <b> ) ");
  EXPECT_FALSE(on.lexer.HasFailed());
}

TEST(ListLexer, OverlongQuotedAtomAcrossLinesFails) {
  std::string sBytes = "(\"";
  // Each line is short, but together they make 1,100,000 characters in one atom, so it is the
  // atom's length that fails.
  for (int i = 0; i < 1100; ++i) sBytes += std::string(999, 'q') + "\n";
  LexerOn on(sBytes + "\")");
  ASSERT_TRUE(on.Open());
  ASSERT_TRUE(on.lexer.EnterList());
  CString sAtom;
  EXPECT_FALSE(on.lexer.ReadAtom(sAtom));
  EXPECT_TRUE(on.lexer.HasFailed());
  ASSERT_EQ(on.sink.Messages().size(), 1u);
}

TEST(ListLexer, LineHookRewritesAcceptedLines) {
  LexerOn on("(a\n  broken  \n)");
  int nCalls = 0;
  on.lexer.SetLineHook(
      [](CString& sLine, void* pContext) {
        ++*static_cast<int*>(pContext);
        // The hook sees the line without its surrounding blanks, and what it leaves in sLine is
        // lexed in place of the file's text.
        if (sLine == "broken") sLine = "(fixed)";
      },
      &nCalls);
  ASSERT_TRUE(on.Open());
  EXPECT_EQ(Walk(on.lexer), "( <a> ( <fixed> ) ) ");
  EXPECT_EQ(nCalls, 3);
}

TEST(ListLexer, StopEndsEveryOperation) {
  LexerOn on("(a\nb\nc)\n");
  // The second poll comes before "b" is delivered, so the walk ends after the first line's items.
  on.sink.CancelAtPoll(2);
  ASSERT_TRUE(on.Open());
  EXPECT_EQ(Walk(on.lexer), "( <a> ");
  EXPECT_FALSE(on.lexer.LeaveList());
  EXPECT_EQ(on.sink.Messages(), std::vector<std::string>{"Error: User to stop"});
  EXPECT_EQ(on.sink.LinesOf("SetProgressPos"), std::vector<std::string>{"SetProgressPos 0"});
}

TEST(ListLexer, EmptyAndUnopenableFiles) {
  LexerOn empty(std::string(5, '\0'));
  ASSERT_TRUE(empty.Open());
  EXPECT_FALSE(empty.lexer.EnterList());
  // Nothing to skip counts as success here, unlike a list that never closes.
  EXPECT_TRUE(empty.lexer.SkipLists());
  int nIsList = 0;
  EXPECT_FALSE(empty.lexer.PeekList(nIsList));

  // The answer must be queued before Open, which reports the failure through a message box.
  vx::test::Prompts().ExpectMessage(IDOK);
  CListLexer lexer('(', ')');
  EXPECT_FALSE(lexer.Open("/nonexistent/design.pcb", nullptr, nullptr));
  EXPECT_EQ(vx::test::Prompts().GetShown().back().sText, "Fail to open file!");
}

}  // namespace

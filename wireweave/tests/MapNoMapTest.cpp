// Tests of renumbering nails from a correspondence file: the line parsers' tables, the
// wire-analysis groups (a header straight after a group's last pair kept, more groups than
// map-text sections), bad input (numbers out of range, an over-long line), the consistency
// lists, and the command on a board with its question, undo and "Failure!".
#include <gtest/gtest.h>
#include <testing/PromptScript.h>
#include <wireweave/MapNoMap.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "TipBoard.h"

using vx::test::Prompts;
using wwtest::CTipBoard;

namespace {

// A group header of the wire-analysis report: the name right-aligned in characters 22-27, the
// pins from character 66.
std::string Header(const char* pszName, int nFirst, int nLast) {
  // These 21 characters place the name field at character 22. The name may have at most 6
  // characters: a longer one would make the padding count below wrap round, and the string
  // constructor would throw.
  std::string s = "This Group is [ wire ";
  s += std::string(6 - std::strlen(pszName), ' ') + pszName + "]";
  // Pads to 65 characters so that "Pin" begins at character 66, however long the name is.
  s.resize(65, ' ');
  s += "Pin " + std::to_string(nFirst) + " - " + std::to_string(nLast) + " (count)";
  // Fills the line up to 94 characters, the least length the parser accepts, but never shortens
  // it.
  s.resize(std::max<size_t>(s.size(), 94), ' ');
  return s;
}

// Reads from memory, without a file. "map.txt" is just the name that the error lines quote, as in
// "map.txt:3: ".
NAIL_MAP_READ Read(const std::string& sText) {
  std::istringstream in(sText);
  NAIL_MAP_READ read;
  CFunction_MapNoMap::ReadText(in, "map.txt", read);
  return read;
}

// Copies the messages into a vector of std::string, which gtest can compare and print as a whole.
std::vector<std::string> Messages(const NAIL_MAP_READ& read) {
  std::vector<std::string> lines;
  for (INT_PTR i = 0; i < read.messages.GetSize(); ++i) lines.emplace_back(read.messages[i].GetString());
  return lines;
}

std::filesystem::path WriteFile(const char* pszName, const std::string& sText) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / pszName;
  // Binary mode keeps the line ends exactly as the test wrote them. The stream is a temporary, so
  // the file is flushed and closed at the end of this statement, before a command opens it.
  std::ofstream(path, std::ios::binary) << sText;
  return path;
}

std::vector<int> Numbers(const std::vector<IMapPt*>& points) {
  std::vector<int> numbers;
  for (IMapPt* pPt : points) numbers.push_back(pPt->GetNumber());
  return numbers;
}

}  // namespace

TEST(MapNoMapTest, NailMapLinesNeedArrowSemicolonAndFNumbersWithinRange) {
  // Both ends of the range count as valid: 0 and 100000 are read and 100001 is refused. An
  // exponent, a sign, a missing digit and a number of 40 digits are refused too, rather than cut
  // down to something that fits.
  const struct {
    const char* pszLine;
    BOOL bRead;
    int nOld;
    int nNew;
  } kCases[] = {
      {"F12->F15;", TRUE, 12, 15},       {"F12         ->   F15 ;", TRUE, 12, 15},
      {"F0->F100000;", TRUE, 0, 100000}, {"F12->F15", FALSE, 0, 0},
      {"12->F15;", FALSE, 0, 0},         {"F12->15;", FALSE, 0, 0},
      {"F100001->F1;", FALSE, 0, 0},     {"F->F;", FALSE, 0, 0},
      {"F1e999->F2;", FALSE, 0, 0},      {"F1234567890123456789012345678901234567890->F2;", FALSE, 0, 0},
      {"F-3->F2;", FALSE, 0, 0},         {"F12;", FALSE, 0, 0},
  };
  for (const auto& c : kCases) {
    int nOld = 0;
    int nNew = 0;
    EXPECT_EQ(CFunction_MapNoMap::ParseNailMapLine(c.pszLine, nOld, nNew), c.bRead) << c.pszLine;
    // On a refused line nothing is promised about the two numbers, so they are not compared.
    if (!c.bRead) continue;
    EXPECT_EQ(nOld, c.nOld) << c.pszLine;
    EXPECT_EQ(nNew, c.nNew) << c.pszLine;
  }
}

TEST(MapNoMapTest, GroupHeadersNeedTheirLengthAndIntegerPins) {
  CString sName;
  int nFirst = 0;
  int nLast = 0;
  ASSERT_TRUE(CFunction_MapNoMap::ParseGroupHeader(Header("GRP-A", 1, 40).c_str(), sName, nFirst, nLast));
  EXPECT_STREQ(sName, "GRP-A");
  EXPECT_EQ(nFirst, 1);
  EXPECT_EQ(nLast, 40);
  std::string sShort = Header("GRP-A", 1, 40);
  // Without its trailing blanks the header ends at the closing bracket: 65 + 18 = 83 characters,
  // short of the 94 needed. Its text is otherwise complete, so the length alone is the reason for
  // refusal.
  sShort.erase(sShort.find_last_not_of(' ') + 1);
  ASSERT_LT(sShort.size(), 94u);
  EXPECT_FALSE(CFunction_MapNoMap::ParseGroupHeader(sShort.c_str(), sName, nFirst, nLast));
  // The last pin must be an integer to its end; reading "4x" as 4 would give the group a wrong
  // range.
  std::string sBadPin = Header("GRP-A", 1, 40);
  sBadPin.replace(sBadPin.find("40"), 2, "4x");
  EXPECT_FALSE(CFunction_MapNoMap::ParseGroupHeader(sBadPin.c_str(), sName, nFirst, nLast));
  std::string sEarlyPin = Header("GRP-A", 1, 40);
  // Moves the pin text to character 31 and blanks the "Pin" at character 66, keeping the length.
  // The parser must not pick up pins that stand before their column.
  sEarlyPin.replace(30, 10, "Pin 1 - 2(");
  sEarlyPin.replace(65, 4, "    ");
  EXPECT_FALSE(CFunction_MapNoMap::ParseGroupHeader(sEarlyPin.c_str(), sName, nFirst, nLast));
}

TEST(MapNoMapTest, FileWithoutHeaderIsReadAsNailMapWithErrorLinesNamingTheRow) {
  // The blank first line counts as a row, so "F2->F3", which lacks its semicolon, is reported as
  // row 3. Reading goes on after it and still ends complete.
  const NAIL_MAP_READ read = Read("\n  F1->F2;\nF2->F3\nF3 -> F1 ;\n");
  EXPECT_EQ(read.nKind, NAIL_MAP_READ::KIND_NAIL_MAP);
  EXPECT_EQ(read.oldNumbers, (std::vector<int>{1, 3}));
  EXPECT_EQ(read.newNumbers, (std::vector<int>{2, 1}));
  EXPECT_EQ(Messages(read), (std::vector<std::string>{"Error: map.txt:3: F2->F3"}));
  EXPECT_TRUE(read.bComplete);
  EXPECT_TRUE(Read("%NAILMAP\nF1->F2;\n").messages.IsEmpty());
  // The length is given because the text contains a NUL, at which a plain C string would end. Once
  // the NUL is dropped, the 0xff is left between two semicolons, so the line is refused whole and
  // gives one message and no pair.
  const NAIL_MAP_READ binary = Read(std::string("%NAILMAP\nF1->F2;\0\xff;\n", 19));
  EXPECT_TRUE(binary.oldNumbers.empty());
  EXPECT_EQ(binary.messages.GetSize(), 1);
  EXPECT_TRUE(Read("").oldNumbers.empty());
}

// Group B's header follows A's last pair directly, so it ends A and still heads B; a pair of
// 40 digits is refused with its row and the group reads on.
TEST(MapNoMapTest, WireAnalysisGroupsKeepAHeaderRightAfterTheLastPair) {
  // Rows are counted from the title line: header A is row 3, header B row 8 and the 40-digit pair
  // row 11. The blank row between A's two pairs does not end the group.
  const std::string sText = "  TR-8001 wire analysis  \nsome title\n" + Header("A", 1, 3) +
                            "\nOldNail -> NewNail\n 5 -> 1\n\n6->2\n" + Header("B", 4, 5) +
                            "\nOldNail -> NewNail\n7 -> 4\n1234567890123456789012345678901234567890 -> 9\n8 -> 5\n"
                            "end of B\nThis Group is [ short\nOldNail -> NewNail\n9 -> 6\n";
  const NAIL_MAP_READ read = Read(sText);
  EXPECT_EQ(read.nKind, NAIL_MAP_READ::KIND_WIRE_ANALYSIS);
  // The pair 9 -> 6 stands under the refused short header and is read all the same. What is lost
  // is the group: groupFirst and groupLast hold just A and B.
  EXPECT_EQ(read.oldNumbers, (std::vector<int>{5, 6, 7, 8, 9}));
  EXPECT_EQ(read.newNumbers, (std::vector<int>{1, 2, 4, 5, 6}));
  EXPECT_EQ(read.groupFirst, (std::vector<int>{1, 4}));
  EXPECT_EQ(read.groupLast, (std::vector<int>{3, 5}));
  // The short header is row 14, but the message gives row 15, that of the column title after it.
  EXPECT_EQ(Messages(read),
            (std::vector<std::string>{"Reading group A: pin 1 - 3", "Reading group B: pin 4 - 5",
                                      "Error: map.txt:11: 1234567890123456789012345678901234567890 -> 9",
                                      "Reading group error (row 15)"}));
}

TEST(MapNoMapTest, OverLongLineStopsTheReadingIncomplete) {
  // One character over the limit. The valid pair after it must not be read, since the reading
  // stops there instead of skipping the line.
  const NAIL_MAP_READ read = Read("F1->F2;\n" + std::string(kMaxNailMapLine + 1, '7') + "\nF2->F3;\n");
  EXPECT_FALSE(read.bComplete);
  EXPECT_EQ(read.oldNumbers, (std::vector<int>{1}));
  ASSERT_EQ(read.messages.GetSize(), 1);
  EXPECT_NE(read.messages[0].Find("map.txt:2: "), -1);
}

// CR alone ends a line, a NUL byte is dropped, and a line of 2 MiB stops the reading at its place.
TEST(MapNoMapTest, LineEndsNulBytesAndLongLines) {
  // The NUL case puts the byte in the middle of "F1->F2;", so the pair is read only if dropping it
  // joins the two halves. In the last case the long line must be reported as row 2, which needs
  // the CR before it to be counted as a line end.
  const struct {
    const char* pszWhat;
    std::string sText;
    bool bComplete;
    std::vector<int> oldNumbers;
  } cases[] = {
      {"CR alone", "%NAILMAP\rF1->F2;\rF3->F4;\r", true, {1, 3}},
      {"NUL byte", std::string("F1->F\0", 6) + "2;\nF3->F4;\n", true, {1, 3}},
      {"2 MiB line", "F1->F2;\r" + std::string(2 << 20, '7') + "\rF3->F4;\r", false, {1}},
  };
  for (const auto& c : cases) {
    const NAIL_MAP_READ read = Read(c.sText);
    // bComplete is a BOOL, in which any nonzero value means true; comparing with FALSE turns it
    // into a real bool first.
    EXPECT_EQ(read.bComplete != FALSE, c.bComplete) << c.pszWhat;
    EXPECT_EQ(read.oldNumbers, c.oldNumbers) << c.pszWhat;
    if (c.bComplete) continue;
    ASSERT_EQ(read.messages.GetSize(), 1) << c.pszWhat;
    EXPECT_NE(read.messages[0].Find("map.txt:2: "), -1) << c.pszWhat;
  }
}

// The lists come sorted: a number given three times is repeated twice, missing and unpaired
// numbers once each.
TEST(MapNoMapTest, CheckListsRepeatsMissingAndUnpairedNumbersAscending) {
  CTipBoard board;
  std::vector<IMapPt*> points;
  // The nail numbered -1 has no number to match, and the expected lists leave it out.
  for (int n : {1, 2, 3, 4, 5, 6, -1}) points.push_back(board.TestPoint({n * 10000, 0}, n));
  // Old number 2 comes three times, 9 is on no nail and nail 6 has no pair. Among the new numbers
  // 1 comes twice. The new number 7 is not reported although no nail has it, since new numbers
  // need not exist in the job.
  const std::vector<int> oldNumbers = {9, 2, 2, 1, 2, 3, 4, 5};
  const std::vector<int> newNumbers = {1, 2, 3, 4, 5, 6, 7, 1};
  EXPECT_FALSE(CFunction_MapNoMap::CheckCorrespondence(points, oldNumbers, newNumbers, &board.m_output));
  EXPECT_EQ(board.m_output.m_lines,
            (std::vector<std::string>{"Nail same:(From)", "   2,2,", "Nail not exist in job:", "   9,",
                                      "Nail in job has not corresponding:", "   6,", "Nail same:(To)", "   1,"}));
  // Emptied so that the check below sees the output of the second call alone.
  board.m_output.m_lines.clear();
  // Six numbers exchanged among themselves: a true result and no output, even with the unnumbered
  // nail on the board.
  EXPECT_TRUE(CFunction_MapNoMap::CheckCorrespondence(points, {1, 2, 3, 4, 5, 6}, {6, 5, 4, 3, 2, 1}, &board.m_output));
  EXPECT_TRUE(board.m_output.m_lines.empty());
}

// A doubtful file accepted: the later pair of old number 2 wins, 4 has no pair and becomes -1,
// the assist point is renumbered too; one undo step gives every number back.
TEST(MapNoMapTest, CommandRenumbersBothListsAsOneUndoStep) {
  CTipBoard board;
  std::vector<IMapPt*> points = {board.TestPoint({0, 0}, 1), board.TestPoint({10000, 0}, 2),
                                 board.TestPoint({20000, 0}, 4), board.AssistPoint({30000, 0}, 1, 3)};
  const std::filesystem::path path = WriteFile("wireweave-mapnomap.txt", "%NAILMAP\nF1->F10;\nF2->F20;\nF2->F21;\n");
  // The prompts are answered in the order queued here: first the file dialog, then the question
  // whether to go on.
  Prompts().ExpectFileOpen(path.c_str()).ExpectMessage(IDYES);
  CFunction_MapNoMap command;
  command.OnCommand(&board);
  // Both nails numbered 1, the test point and the assist point, become 10, because the lookup goes
  // by the old number and not by the nail.
  EXPECT_EQ(Numbers(points), (std::vector<int>{10, 21, -1, 10}));
  EXPECT_EQ(board.m_output.m_lines.front(), "Input Nail Map File.");
  EXPECT_EQ(board.m_output.m_lines.back(), "Done");
  EXPECT_TRUE(board.m_wnd.m_bModified);
  ASSERT_EQ(board.m_undo.m_records.size(), 1u);
  board.m_undo.m_records[0]->Undo(&board);
  EXPECT_EQ(Numbers(points), (std::vector<int>{1, 2, 4, 1}));
}

TEST(MapNoMapTest, DeclinedOrIncompleteFileLeavesEveryNumberAndSaysFailure) {
  CTipBoard board;
  std::vector<IMapPt*> points = {board.TestPoint({0, 0}, 1), board.TestPoint({10000, 0}, 2)};
  const std::filesystem::path doubtful = WriteFile("wireweave-doubtful.txt", "F1->F5;\n");
  // The first two pairs would be a complete exchange of both nails. They must not be applied,
  // because the line after them is too long and the reading ends incomplete.
  const std::filesystem::path cut =
      WriteFile("wireweave-cut.txt", "F1->F2;\nF2->F1;\n" + std::string(kMaxNailMapLine + 1, 'x'));
  // No question is queued after the second file: an incomplete reading fails by itself, without
  // asking.
  Prompts().ExpectFileOpen(doubtful.c_str()).ExpectMessage(IDNO).ExpectFileOpen(cut.c_str());
  CFunction_MapNoMap command;
  command.OnCommand(&board);
  EXPECT_EQ(board.m_output.m_lines.back(), "Failure!");
  command.OnCommand(&board);
  EXPECT_EQ(board.m_output.m_lines.back(), "Failure!");
  EXPECT_EQ(Numbers(points), (std::vector<int>{1, 2}));
  // Neither failure may leave an undo step, or undo would offer to take back something that never
  // happened.
  EXPECT_TRUE(board.m_undo.m_records.empty());
}

// 22 groups of two nails: the first 20 become sections (lengths from the last pins, none below
// 0 where the pins go back), and one line tells of the two left out.
TEST(MapNoMapTest, MoreGroupsThanSectionsSetTheFirstTwentyAndSaySo) {
  CTipBoard board;
  std::string sText = "TR-8001 wire analysis\n";
  for (int g = 0; g < 22; ++g) {
    board.TestPoint({g * 10000, 0}, 2 * g + 1);
    board.TestPoint({g * 10000, 5000}, 2 * g + 2);
    // Group g holds pins 2g+1 and 2g+2, and its nails are mapped to themselves. The first group
    // claims three pins more, 1 to 5, so that the second one, 3 to 4, ends before it.
    sText += Header(("G" + std::to_string(g)).c_str(), 2 * g + 1, 2 * g + 2 + (g == 0 ? 3 : 0)) +
             "\nOldNail -> NewNail\n" + std::to_string(2 * g + 1) + " -> " + std::to_string(2 * g + 1) + "\n" +
             std::to_string(2 * g + 2) + " -> " + std::to_string(2 * g + 2) + "\n\n";
  }
  const std::filesystem::path path = WriteFile("wireweave-groups.wir", sText);
  IDraw* pDraw = board.m_wnd.GetDraw();
  Prompts().ExpectFileOpen(path.c_str()).ExpectMessage(IDYES);
  CFunction_MapNoMap command;
  command.OnCommand(&board);
  EXPECT_TRUE(pDraw->GetMapTextColorSection());
  EXPECT_FALSE(pDraw->GetMapTextSectionEqual());
  // A length is the group's last pin less that of the group before: 5 - 0 = 5, then 4 - 5 = -1,
  // which is raised to 0, then 6 - 4 = 2. The last section gives 40 - 38 = 2.
  EXPECT_EQ(pDraw->GetMapTextSectionLength(0), 5);
  EXPECT_EQ(pDraw->GetMapTextSectionLength(1), 0);
  EXPECT_EQ(pDraw->GetMapTextSectionLength(2), 2);
  EXPECT_EQ(pDraw->GetMapTextSectionLength(19), 2);
  const auto& lines = board.m_output.m_lines;
  EXPECT_NE(
      std::find(lines.begin(), lines.end(), "2 nail groups after the first 20 were left out of the map sections."),
      lines.end());
}

// Tests of the nails list writer and the nail list operations: the whole text against lists
// written by hand from the nails list layout, in inch and millimetres, the net numbering by
// exact bytes and the two-part sort.
#include <base/SaveFile.h>
#include <gtest/gtest.h>
#include <wirebridge/NailList.h>

#include <clocale>
#include <string>
#include <vector>

#include "ConverterHost.h"

namespace {

// Makes a heap record that the list it is added to must free; CNails does so in its destructor.
// nNet starts at 77, a net index no list in these tests reaches, so a later check of nNet shows
// that the writer set it.
NAIL_INFO* Nail(int nNail, double fX, double fY, const char* pszNet, const char* pszName = "", BOOL bTop = TRUE,
                int nType = 1) {
  auto* pNail = new NAIL_INFO;
  pNail->nNail = nNail;
  pNail->fX = fX;
  pNail->fY = fY;
  pNail->nType = nType;
  pNail->bTop = bTop;
  pNail->sNet = pszNet;
  pNail->sName = pszName;
  pNail->nNet = 77;
  return pNail;
}

// A list that frees its records.
struct CNails {
  CPtrArray list;
  // FreeNails also empties the list, so a test may call it early and the destructor then finds
  // nothing left to free.
  ~CNails() { FreeNails(list); }
  NAIL_INFO* operator[](INT_PTR i) const { return static_cast<NAIL_INFO*>(list.GetAt(i)); }
};

// Runs the writer into memory and returns the whole text. fScale multiplies the stored coordinates
// into the output unit, while bMetric picks the unit's name and decimals; the caller has to keep
// the two in step.
std::string Write(CPtrArray& nails, BOOL bMetric, double fScale, const char* pszJob = "JOB") {
  CNailListWriter writer;
  // The date is part of the header, so it is pinned here; with the real clock no whole-text
  // comparison could hold.
  writer.m_dateText = [] { return CString("05-March-2026 09:07"); };
  COutputText out;
  writer.WriteNails(out, nails, pszJob, bMetric, fScale);
  return out.GetText();
}

}  // namespace

// With no nails the title, the zero counts and the column line are still written. The job name is
// not padded to a column: eight blanks follow both "Untitled" here and "JOB" in the next test.
TEST(NailListTest, EmptyListWritesTheWholeHeaderAndNoRow) {
  CPtrArray nails;
  EXPECT_EQ(Write(nails, FALSE, 1.0, "Untitled"),
            wbtest::CrLf({" Untitled        Vexa-ICT,", "",
                          " Test Fixture Nails     0/0  Selected Drills           05-March-2026 09:07",
                          "                        0 Nails,  0 Nets               Inch units", "",
                          "Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via", ""}));
}

// An unnamed nail prints as "$" and its number, a named one by its name alone, so 123456 never
// shows. Names too long for their column push the rest of the row right instead of being cut.
TEST(NailListTest, RowsInInchAndMillimetresWithNetsByFirstAppearance) {
  CNails nails;
  nails.list.Add(Nail(5, 25.4, -12.7, "GND", "", TRUE, 2));
  // "gnd" differs from "GND" by bytes and so becomes net #2, while the fourth nail, "GND" again,
  // goes back to #1.
  nails.list.Add(Nail(12, 0.0, 1.0, "gnd", "", FALSE, 5));
  // An empty net name counts as a net of its own: it takes #3 and is one of the 4 nets in the
  // header.
  nails.list.Add(Nail(3, 2540.0, 0.5, "", "P17", TRUE, 1));
  nails.list.Add(Nail(123456, 1.0, 2.0, "GND", "LONGNAME", FALSE, 3));
  nails.list.Add(Nail(9, 1.0, 2.0, "A_VERY_LONG_NET_NAME"));
  const char* kHead[] = {" JOB        Vexa-ICT,", "",
                         " Test Fixture Nails     5/5  Selected Drills           05-March-2026 09:07"};
  EXPECT_EQ(
      Write(nails.list, TRUE, 1.0),
      wbtest::CrLf({kHead[0], kHead[1], kHead[2], "                        5 Nails,  4 Nets               Metric units",
                    "", "Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via", "",
                    "$5       25.400   -12.700   2  A1   (T)  #1    GND              V VIA .",
                    "$12       0.000     1.000   5  A1   (B)  #2    gnd              V VIA .",
                    "P17    2540.000     0.500   1  A1   (T)  #3                     V VIA .",
                    "LONGNAME     1.000     2.000   3  A1   (B)  #1    GND              V VIA .",
                    "$9        1.000     2.000   1  A1   (T)  #4    A_VERY_LONG_NET_NAME V VIA ."}));
  // The stored index is zero-based, one less than the printed number: P17 prints #3 and holds 2.
  EXPECT_EQ(nails[2]->nNet, 2);
  // The same list again, in inch: the nets are numbered afresh and come out the same.
  const std::string inch = Write(nails.list, FALSE, 1.0 / 25.4);
  // Inch rows carry five decimals against three in metric: 25.4 / 25.4 gives 1.00000 and 0.5 /
  // 25.4 gives 0.01969.
  EXPECT_NE(inch.find("5 Nails,  4 Nets               Inch units\r\n"), std::string::npos);
  EXPECT_NE(inch.find("$5      1.00000  -0.50000   2  A1   (T)  #1    GND              V VIA .\r\n"),
            std::string::npos);
  EXPECT_NE(inch.find("P17   100.00000   0.01969   1  A1   (T)  #3                     V VIA .\r\n"),
            std::string::npos);
}

// 39370.0787 units at 3937.0078740157 units per millimetre give 10.000; at 100000 units per inch
// they give 0.39370.
TEST(NailListTest, ScaleTurnsBoardUnitsIntoTheOutputUnit) {
  CNails nails;
  nails.list.Add(Nail(1, 39370.0787, 0.0, "N"));
  EXPECT_NE(Write(nails.list, TRUE, 1 / 3937.0078740157).find("$1       10.000     0.000"), std::string::npos);
  EXPECT_NE(Write(nails.list, FALSE, 1 / 100000.0).find("$1      0.39370   0.00000"), std::string::npos);
}

TEST(NailListTest, NumbersKeepTheirPointUnderADecimalCommaLocale) {
  const char* pszOld = std::setlocale(LC_ALL, nullptr);
  // Copied at once, because a later setlocale call may overwrite the string the pointer refers to.
  const std::string sOld = pszOld != nullptr ? pszOld : "C";
  // The French locale is tried only when the German one is missing. If both calls fail the locale
  // is unchanged, so the skip has nothing to restore.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr && std::setlocale(LC_ALL, "fr_FR.UTF-8") == nullptr)
    GTEST_SKIP() << "no locale with a decimal comma";
  CNails nails;
  nails.list.Add(Nail(1, 1.5, 2.25, "N"));
  const std::string text = Write(nails.list, TRUE, 1.0);
  // The locale belongs to the whole process, so it must be put back for the tests that follow.
  std::setlocale(LC_ALL, sOld.c_str());
  EXPECT_NE(text.find("$1        1.500     2.250"), std::string::npos);
}

// Unnamed nails sort as signed numbers, so -4 leads. Named ones follow by byte value, which puts
// "B7" before "a1", since capitals have lower codes than small letters.
TEST(NailListTest, SortPutsUnnamedByNumberBeforeNamedByBytes) {
  CNails nails;
  for (const auto& [nNail, pszName] :
       std::vector<std::pair<int, const char*>>{{3, ""}, {0, "B7"}, {1, ""}, {0, "A2"}, {2, ""}, {0, "a1"}, {-4, ""}})
    nails.list.Add(Nail(nNail, 0, 0, "N", pszName));
  SortNails(nails.list);
  std::vector<std::string> order;
  // Labels each record the way a row would show it, so one comparison covers both parts of the
  // sort.
  for (INT_PTR i = 0; i < nails.list.GetSize(); ++i)
    order.push_back(nails[i]->sName.IsEmpty() ? "$" + std::to_string(nails[i]->nNail) : std::string(nails[i]->sName));
  EXPECT_EQ(order, (std::vector<std::string>{"$-4", "$1", "$2", "$3", "A2", "B7", "a1"}));
}

TEST(NailListTest, CopyGivesIndependentRecordsAndAddNetNameFindsExactBytes) {
  CNails source;
  source.list.Add(Nail(4, 1, 2, "VCC", "X"));
  CNails copy;
  CopyNails(copy.list, source.list);
  ASSERT_EQ(copy.list.GetSize(), 1);
  // Compares the record pointers: the copy must own records of its own, or both destructors would
  // free the same one.
  EXPECT_NE(copy[0], source[0]);
  copy[0]->sName = "Y";
  EXPECT_EQ(source[0]->sName, "X");
  EXPECT_EQ(copy[0]->sNet, "VCC");
  FreeNails(copy.list);
  EXPECT_EQ(copy.list.GetSize(), 0);

  // AddNetName returns the index of a name already in the array, or appends the name and returns
  // its new index. The repeated "GND" gives 0 again and the array stays at three.
  CStringArray names;
  EXPECT_EQ(AddNetName(names, "GND"), 0);
  EXPECT_EQ(AddNetName(names, "gnd"), 1);
  EXPECT_EQ(AddNetName(names, ""), 2);
  EXPECT_EQ(AddNetName(names, "GND"), 0);
  EXPECT_EQ(names.GetSize(), 3);
}

// The structural check of a board file.
#include "FabStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <set>
#include <string_view>
#include <vector>

namespace fabtest {

namespace {

// Reads the text of a board file back and checks it with gtest expectations. Parse cuts the text
// into lines and joins them into records under their section names; the scanning helpers then take
// numbers and names out of single records. CheckStructure first compares the sections with the
// list below, then counts the records of the sections that others point into and holds the
// reference numbers against these counts. The order of the list is therefore part of the check.
// SectionSizes uses the same parsing without checking the order.
const std::vector<std::string> kSections = {"BOARD_DATA", "NETS",       "PAD_SYMBOLS", "PACKAGES",
                                            "PARTS",      "PAD_STACKS", "LAYERS",      "LAYER_NAMES",
                                            "LAYER_SETS", "FONTS",      "TEST_POINTS", "PADS"};

/// The sections of a board file in order, each as its records (continued lines joined).
struct FAB_FILE {
  std::vector<std::string> order;
  // Parse adds a key here when it stores the first record of a section, so a section without
  // records is named in order but has no key in this map.
  std::map<std::string, std::vector<std::string>> records;
};

// Works as a small state machine: an empty sSection means the place is between sections, and
// sPending holds the part of a record read so far. Line breaks are dropped on joining, but the
// blanks that begin a continued line stay in the record.
FAB_FILE Parse(const std::string& sFile) {
  FAB_FILE file;
  std::vector<std::string> lines;
  for (size_t nStart = 0; nStart < sFile.size();) {
    const size_t nEnd = sFile.find("\r\n", nStart);
    // A last piece without CR LF fails the test and is then dropped, since the loop has no end
    // position to cut it at.
    EXPECT_NE(nEnd, std::string::npos) << "every line ends in CR LF";
    if (nEnd == std::string::npos) break;
    lines.push_back(sFile.substr(nStart, nEnd - nStart));
    nStart = nEnd + 2;
  }
  EXPECT_EQ(lines.back(), ":EOF");
  std::string sSection;
  std::string sPending;
  for (const std::string& line : lines) {
    if (sSection.empty()) {
      // The closing semicolon tells a directive from a heading: ":NOTRACE;" is passed over, while
      // ":BOARD_DATA" opens a section.
      if (line.size() > 1 && line[0] == ':' && line.back() != ';' && line != ":EOF") {
        sSection = line.substr(1);
        file.order.push_back(sSection);
      }
      continue;
    }
    if (line == ":EOD") {
      EXPECT_EQ(sPending, "") << "a record of " << sSection << " is not closed";
      sSection.clear();
      continue;
    }
    // A comment line such as ";PACKAGE X" must be dropped before joining, or it would end up at
    // the front of the next record and hide its number.
    if (line.rfind(";", 0) == 0) continue;
    sPending += line;
    // A record may span several lines, and the one that ends in a semicolon closes it. A semicolon
    // elsewhere in a line has no effect.
    if (line.back() != ';') continue;
    file.records[sSection].push_back(sPending);
    sPending.clear();
  }
  return file;
}

// A reading place in a record: each step takes what it expects or fails. A plain scan, where a
// regular expression recurses once per character and overflows the stack on a long record.
class CRecordScan {
public:
  // The scan keeps a reference, so the string must outlive it. The start may be at most the size
  // of the string, because compare throws beyond that.
  CRecordScan(const std::string& s, size_t nAt) : m_s(s), m_nAt(nAt) {}

  // A failed Take leaves the place where it was, so a caller can try another text next, as
  // TestPoint does with "T" and "B".
  bool Take(std::string_view text) {
    if (m_s.compare(m_nAt, text.size(), text) != 0) return false;
    m_nAt += text.size();
    return true;
  }
  // from_chars accepts a minus sign by itself, so the sign is refused by hand unless bSigned is
  // set. It takes neither a plus sign nor leading blanks, and a number outside the range of int
  // fails.
  bool Number(int& n, bool bSigned = false) {
    const char* pBegin = m_s.data() + m_nAt;
    if (!bSigned && pBegin[0] == '-') return false;
    const auto [pEnd, error] = std::from_chars(pBegin, m_s.data() + m_s.size(), n);
    if (error != std::errc()) return false;
    m_nAt = static_cast<size_t>(pEnd - m_s.data());
    return true;
  }
  /// Takes the text up to the next c, and c.
  bool Until(char c, std::string& text) {
    const size_t nEnd = m_s.find(c, m_nAt);
    if (nEnd == std::string::npos) return false;
    text = m_s.substr(m_nAt, nEnd - m_nAt);
    m_nAt = nEnd + 1;
    return true;
  }
  bool AtEnd() const { return m_nAt == m_s.size(); }

private:
  const std::string& m_s;
  size_t m_nAt;
};

/// The two numbers after each place where sLead is written and that read as
/// sLead number sMiddle number sTail.
std::vector<std::pair<int, int>> Pairs(const std::string& s, std::string_view sLead, std::string_view sMiddle,
                                       std::string_view sTail, bool bSecondSigned = false) {
  std::vector<std::pair<int, int>> pairs;
  // The search goes on one character after the last match, whether that one could be read or not.
  // In "((3,4)" the first parenthesis fails at the second one, and the second then gives 3 and 4.
  for (size_t nAt = s.find(sLead); nAt != std::string::npos; nAt = s.find(sLead, nAt + 1)) {
    CRecordScan scan(s, nAt + sLead.size());
    int a = 0;
    int b = 0;
    if (scan.Number(a) && scan.Take(sMiddle) && scan.Number(b, bSecondSigned) && scan.Take(sTail))
      pairs.emplace_back(a, b);
  }
  return pairs;
}

/// The numbers in parentheses, "(a,b)", from nFrom on.
std::vector<std::pair<int, int>> Bracketed(const std::string& s, size_t nFrom) {
  // The guard has to come first, since substr throws when it is given npos.
  if (nFrom == std::string::npos) {
    ADD_FAILURE() << "no list in " << s;
    return {};
  }
  return Pairs(s.substr(nFrom), "(", ",", ")");
}

/// The pad stacks of a package record: the b of each "a,PAD (b ".
std::vector<int> PadStacks(const std::string& s) {
  constexpr std::string_view kPad = ",PAD (";
  std::vector<int> stacks;
  for (size_t nAt = s.find(kPad); nAt != std::string::npos; nAt = s.find(kPad, nAt + 1)) {
    CRecordScan scan(s, nAt + kPad.size());
    int n = 0;
    // The digit before the comma and the blank after the number are both required: "3,PAD (2
    // ((100,0)))" gives 2.
    if (nAt > 0 && std::isdigit(static_cast<unsigned char>(s[nAt - 1])) && scan.Number(n) && scan.Take(" "))
      stacks.push_back(n);
  }
  return stacks;
}

/// The two numbers that start a record: "a,b," for sMiddle ",", "a,LAYER (b," for ",LAYER (".
std::vector<std::pair<int, int>> Head(const std::string& s, std::string_view sMiddle) {
  CRecordScan scan(s, 0);
  int a = 0;
  int b = 0;
  // The result has one entry or none, so callers assert a size of 1 before they read it.
  if (scan.Number(a) && scan.Take(sMiddle) && scan.Number(b) && scan.Take(",")) return {{a, b}};
  return {};
}

/// The package of a part record: 'n,name,"text","package",', or false.
bool PartPackage(const std::string& record, std::string& sPackage) {
  CRecordScan scan(record, 0);
  int n = 0;
  std::string sSkipped;
  // The part name runs to the next comma and may not contain one. The two quoted fields run to the
  // next quote, so commas inside them do no harm.
  return scan.Number(n) && scan.Take(",") && scan.Until(',', sSkipped) && scan.Take("\"") &&
         scan.Until('"', sSkipped) && scan.Take(",\"") && scan.Until('"', sPackage) && scan.Take(",");
}

/// A test point record: 'net(x,y)T;' or 'net(x,y)B,part,pin;'; the part is 0 when none is given.
bool TestPoint(const std::string& record, int& nNet, int& nPart) {
  CRecordScan scan(record, 0);
  int x = 0;
  int y = 0;
  // Coordinates may be negative, net numbers may not.
  if (!scan.Number(nNet) || !scan.Take("(") || !scan.Number(x, true) || !scan.Take(",") || !scan.Number(y, true) ||
      !scan.Take(")") || !(scan.Take("T") || scan.Take("B")))
    return false;
  nPart = 0;
  int nPin = 0;
  // The part and pin are optional as a pair: once the comma is there, both numbers must follow.
  if (scan.Take(",") && !(scan.Number(nPart) && scan.Take(",") && scan.Number(nPin))) return false;
  return scan.Take(";") && scan.AtEnd();
}

}  // namespace

void CheckStructure(const std::string& sFile) {
  FAB_FILE file = Parse(sFile);
  // An assertion, so nothing below runs on a file with a missing, repeated or misplaced section.
  ASSERT_EQ(file.order, kSections);
  for (const auto& [sName, records] : file.records) {
    for (const std::string& record : records) {
      // Parentheses inside quoted texts count as well, so the texts of a checked job have to be
      // balanced themselves.
      EXPECT_EQ(std::count(record.begin(), record.end(), '('), std::count(record.begin(), record.end(), ')')) << record;
    }
  }
  for (const char* pszNumbered : {"NETS", "PACKAGES", "PARTS", "PAD_STACKS", "LAYER_NAMES", "LAYER_SETS", "FONTS"}) {
    // Indexing creates an empty entry for a section that had no records, so its count below is
    // simply 0.
    const auto& records = file.records[pszNumbered];
    for (size_t i = 0; i < records.size(); ++i) {
      // Numbers start at 1 and have no gaps: the third record must begin with "3,".
      EXPECT_EQ(records[i].substr(0, records[i].find(',')), std::to_string(i + 1)) << records[i];
    }
  }
  const int nNets = static_cast<int>(file.records["NETS"].size());
  const int nParts = static_cast<int>(file.records["PARTS"].size());
  const int nStacks = static_cast<int>(file.records["PAD_STACKS"].size());
  const int nLayers = static_cast<int>(file.records["LAYER_NAMES"].size());
  const int nSets = static_cast<int>(file.records["LAYER_SETS"].size());
  const int nFonts = static_cast<int>(file.records["FONTS"].size());
  std::set<int> symbols;
  // Symbol numbers can have gaps, since the writer skips codes without a symbol, so they are kept
  // as a set instead of being compared with a count. stoi stops at the first comma.
  for (const std::string& record : file.records["PAD_SYMBOLS"]) symbols.insert(std::stoi(record));
  std::set<std::string> packages;
  for (const std::string& record : file.records["PACKAGES"]) {
    // Takes the text between the first two quotes of the record.
    packages.insert(record.substr(record.find('"') + 1, record.find('"', record.find('"') + 1) - record.find('"') - 1));
    for (const int nStack : PadStacks(record)) {
      // Stack 0 is allowed here because the writer uses it for a pin without a pad stack.
      EXPECT_TRUE(nStack >= 0 && nStack <= nStacks) << record;
    }
  }
  for (const std::string& record : file.records["NETS"]) {
    for (const auto& [nPart, nPin] : Bracketed(record, record.find(",S,"))) {
      EXPECT_TRUE(nPart >= 1 && nPart <= nParts && nPin >= 1) << record;
    }
  }
  for (const std::string& record : file.records["PARTS"]) {
    std::string sPackage;
    ASSERT_TRUE(PartPackage(record, sPackage)) << record;
    // An empty package name is accepted, as a part may have no package.
    EXPECT_TRUE(sPackage.empty() || packages.count(sPackage) == 1) << record;
  }
  for (const std::string& record : file.records["PAD_STACKS"]) {
    for (const auto& [nSet, nSymbol] : Bracketed(record, record.find(",("))) {
      EXPECT_TRUE(nSet >= 1 && nSet <= nSets && symbols.count(nSymbol) == 1) << record;
    }
  }
  for (const std::string& record : file.records["LAYERS"]) {
    const auto head = Head(record, ",LAYER (");
    ASSERT_EQ(head.size(), 1u) << record;
    // Net 0 stands for no net. The last two layer names are the assembly layers, which hold no
    // LAYERS records: with 9 names the highest layer allowed is 7.
    EXPECT_TRUE(head[0].first <= nNets && head[0].second >= 1 && head[0].second <= nLayers - 2) << record;
    for (const auto& [nFont, nX] : Pairs(record, "TEXT(", ",", "", true)) {
      EXPECT_TRUE(nFont >= 1 && nFont <= nFonts) << record;
    }
  }
  for (const std::string& record : file.records["TEST_POINTS"]) {
    int nNet = 0;
    int nPart = 0;
    ASSERT_TRUE(TestPoint(record, nNet, nPart)) << record;
    // Both numbers may be 0, for a point without a net and for one without a part.
    EXPECT_LE(nNet, nNets);
    EXPECT_LE(nPart, nParts);
  }
  for (const std::string& record : file.records["PADS"]) {
    const auto pad = Head(record, ",");
    ASSERT_EQ(pad.size(), 1u) << record;
    EXPECT_TRUE(pad[0].first <= nNets && pad[0].second >= 1 && pad[0].second <= nStacks) << record;
  }
}

std::map<std::string, size_t> SectionSizes(const std::string& sFile) {
  std::map<std::string, size_t> sizes;
  // Sections without records are missing from the result instead of being listed with 0.
  for (const auto& [sName, records] : Parse(sFile).records) sizes[sName] = records.size();
  return sizes;
}

}  // namespace fabtest

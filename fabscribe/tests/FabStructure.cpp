// The structural check of a board file.
#include "FabStructure.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <vector>

namespace fabtest {

namespace {

const std::vector<std::string> kSections = {"BOARD_DATA", "NETS",       "PAD_SYMBOLS", "PACKAGES",
                                            "PARTS",      "PAD_STACKS", "LAYERS",      "LAYER_NAMES",
                                            "LAYER_SETS", "FONTS",      "TEST_POINTS", "PADS"};

/// The sections of a board file in order, each as its records (continued lines joined).
struct FAB_FILE {
  std::vector<std::string> order;
  std::map<std::string, std::vector<std::string>> records;
};

FAB_FILE Parse(const std::string& sFile) {
  FAB_FILE file;
  std::vector<std::string> lines;
  for (size_t nStart = 0; nStart < sFile.size();) {
    const size_t nEnd = sFile.find("\r\n", nStart);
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
    if (line.rfind(";", 0) == 0) continue;
    sPending += line;
    if (line.back() != ';') continue;
    file.records[sSection].push_back(sPending);
    sPending.clear();
  }
  return file;
}

std::vector<std::pair<int, int>> Pairs(const std::string& s, const std::regex& pattern) {
  std::vector<std::pair<int, int>> pairs;
  for (auto it = std::sregex_iterator(s.begin(), s.end(), pattern); it != std::sregex_iterator(); ++it) {
    pairs.emplace_back(std::stoi((*it)[1]), std::stoi((*it)[2]));
  }
  return pairs;
}

}  // namespace

void CheckStructure(const std::string& sFile) {
  FAB_FILE file = Parse(sFile);
  ASSERT_EQ(file.order, kSections);
  for (const auto& [sName, records] : file.records) {
    for (const std::string& record : records) {
      EXPECT_EQ(std::count(record.begin(), record.end(), '('), std::count(record.begin(), record.end(), ')')) << record;
    }
  }
  for (const char* pszNumbered : {"NETS", "PACKAGES", "PARTS", "PAD_STACKS", "LAYER_NAMES", "LAYER_SETS", "FONTS"}) {
    const auto& records = file.records[pszNumbered];
    for (size_t i = 0; i < records.size(); ++i) {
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
  for (const std::string& record : file.records["PAD_SYMBOLS"]) symbols.insert(std::stoi(record));
  std::set<std::string> packages;
  for (const std::string& record : file.records["PACKAGES"]) {
    packages.insert(record.substr(record.find('"') + 1, record.find('"', record.find('"') + 1) - record.find('"') - 1));
    for (const auto& [nPin, nStack] : Pairs(record, std::regex(R"((\d+),PAD \((\d+) )"))) {
      EXPECT_TRUE(nStack >= 0 && nStack <= nStacks) << record;
    }
  }
  for (const std::string& record : file.records["NETS"]) {
    for (const auto& [nPart, nPin] : Pairs(record.substr(record.find(",S,")), std::regex(R"(\((\d+),(\d+)\))"))) {
      EXPECT_TRUE(nPart >= 1 && nPart <= nParts && nPin >= 1) << record;
    }
  }
  for (const std::string& record : file.records["PARTS"]) {
    const std::regex part(R"re(^\d+,[^,]*,"[^"]*","([^"]*)",)re");
    std::smatch match;
    ASSERT_TRUE(std::regex_search(record, match, part)) << record;
    EXPECT_TRUE(match[1] == "" || packages.count(match[1]) == 1) << record;
  }
  for (const std::string& record : file.records["PAD_STACKS"]) {
    for (const auto& [nSet, nSymbol] : Pairs(record.substr(record.find(",(")), std::regex(R"(\((\d+),(\d+)\))"))) {
      EXPECT_TRUE(nSet >= 1 && nSet <= nSets && symbols.count(nSymbol) == 1) << record;
    }
  }
  for (const std::string& record : file.records["LAYERS"]) {
    const auto head = Pairs(record, std::regex(R"(^(\d+),LAYER \((\d+),)"));
    ASSERT_EQ(head.size(), 1u) << record;
    EXPECT_TRUE(head[0].first <= nNets && head[0].second >= 1 && head[0].second <= nLayers - 2) << record;
    for (const auto& [nFont, nX] : Pairs(record, std::regex(R"(TEXT\((\d+),(-?\d+))"))) {
      EXPECT_TRUE(nFont >= 1 && nFont <= nFonts) << record;
    }
  }
  for (const std::string& record : file.records["TEST_POINTS"]) {
    const std::regex point(R"(^(\d+)\(-?\d+,-?\d+\)[TB](,(\d+),(\d+))?;$)");
    std::smatch match;
    ASSERT_TRUE(std::regex_match(record, match, point)) << record;
    EXPECT_LE(std::stoi(match[1]), nNets);
    if (match[3].matched) {
      EXPECT_LE(std::stoi(match[3]), nParts);
    }
  }
  for (const std::string& record : file.records["PADS"]) {
    const auto pad = Pairs(record, std::regex(R"(^(\d+),(\d+),)"));
    ASSERT_EQ(pad.size(), 1u) << record;
    EXPECT_TRUE(pad[0].first <= nNets && pad[0].second >= 1 && pad[0].second <= nStacks) << record;
  }
}

std::map<std::string, size_t> SectionSizes(const std::string& sFile) {
  std::map<std::string, size_t> sizes;
  for (const auto& [sName, records] : Parse(sFile).records) sizes[sName] = records.size();
  return sizes;
}

}  // namespace fabtest

// The BOM import on the third-party lists of the corpus that a column description reads (the
// blank- and tab-separated placement lists; the comma-separated ones fit no column description
// and no report layout): each is imported into a board holding its parts, and every part's value
// is the file's, as written or in the normal form the unit check gives it.
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <gtest/gtest.h>
#include <listwise/Listwise.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ImportHost.h"
#include "bomimport/BomListReader.h"
#include "bomimport/Function_InputBom.h"

namespace {

namespace fs = std::filesystem;

struct CorpusList {
  const char* pszFile;
  int nFirstRow;
  int nLastRow;
  int nValueColumn;  // the name is column 0
  size_t nRows;      // data rows, counted in the file
};

const CorpusList kBomLists[] = {
    {"bom-xy/pcb-rnd-generated/LED.gxyrs.xy", 8, 0, 8, 46},
    {"bom-xy/pcb-rnd-generated/LED.Macrofab.xy", 8, 0, 8, 46},
    {"bom-xy/kicad-generated/pic_programmer-both.pos", 6, 61, 1, 56},
};

int ClassOf(const std::string& sName) {
  switch (sName[0]) {
    case 'R': return 3;
    case 'C': return 5;
    case 'L': return 14;
    default: return 0;
  }
}

TEST(BomCorpus, PlacementListsGiveTheirValuesToTheBoardsParts) {
  const fs::path corpus = FIXTUREDESK_CORPUS_DIR;
  if (!fs::exists(corpus / "bom-xy")) GTEST_SKIP() << "the corpus is not beside the project";
  for (const CorpusList& list : kBomLists) {
    SCOPED_TRACE(list.pszFile);
    std::ifstream in(corpus / list.pszFile);
    std::vector<std::pair<std::string, std::string>> rows;
    std::string line;
    for (int nRow = 1; std::getline(in, line); ++nRow) {
      if (nRow < list.nFirstRow || (list.nLastRow > 0 && nRow > list.nLastRow)) continue;
      std::istringstream fields(line);
      std::vector<std::string> columns;
      for (std::string s; fields >> s;) columns.push_back(s);
      ASSERT_GT(columns.size(), static_cast<size_t>(list.nValueColumn)) << line;
      rows.emplace_back(columns[0], columns[static_cast<size_t>(list.nValueColumn)]);
    }
    ASSERT_EQ(rows.size(), list.nRows);
    importtest::CImportHost host;
    IPartManager* pParts = host.Root()->GetPartManager();
    for (const auto& row : rows) {
      IPart* pPart = pParts->CreatePart(nullptr);
      pPart->SetName(row.first.c_str());
      pPart->SetPartClass(ClassOf(row.first));
    }
    CArray<int, int> columns;
    for (int i = 0; i <= list.nValueColumn; ++i)
      columns.Add(i == 0 ? BOM_COLUMN_NAME : i == list.nValueColumn ? BOM_COLUMN_VALUE : BOM_COLUMN_SKIP);
    CFunction_InputBom command;
    ASSERT_TRUE(command.ImportBom(&host, (corpus / list.pszFile).c_str(), list.nFirstRow, list.nLastRow, columns));
    int nNormalised = 0;
    for (const auto& [sName, sValue] : rows) {
      CString texts[5];
      ASSERT_TRUE(pParts->GetPart(pParts->FindPart(sName.c_str()))->GetValues(texts)) << sName;
      CString sToken = sValue.c_str();
      CString sNormal;
      const bool bPasses = CheckUnit(ClassOf(sName), sToken, 1, sNormal) != 0;
      EXPECT_EQ(texts[0].str(), bPasses ? sNormal.str() : sValue) << sName;
      if (bPasses && sNormal.str() != sValue) ++nNormalised;
    }
    EXPECT_EQ(host.output.lines[0], "Input BOM");
    for (const std::string& sLine : host.output.lines)
      EXPECT_EQ(sLine.find("Found no component"), std::string::npos) << sLine;
    RecordProperty(fs::path(list.pszFile).filename().string() + "_normalised", nNormalised);
  }
}

}  // namespace

// Damaged and hostile reports through every layout: binary bytes, NUL bytes, a line of more
// than 1 MiB, a million lines, half a double-byte character at a line end, values that overflow
// and reports without their ruler or heading. Each read ends, keeps the board's components and
// leaves every component with its BOM texts.
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "BomBoard.h"
#include "reader/BomReportReader.h"

using bomtest::CBomHost;
using namespace std::string_literals;

namespace {

constexpr int kLayouts = 17;

std::string Binary(size_t nSize, unsigned nSeed) {
  std::mt19937 random(nSeed);
  std::string s(nSize, '\0');
  for (char& c : s) c = static_cast<char>(random() & 0xFF);
  return s;
}

std::string Repeated(const std::string& sLine, size_t nCount) {
  std::string s;
  s.reserve(sLine.size() * nCount);
  for (size_t i = 0; i < nCount; ++i) s += sLine;
  return s;
}

void ExpectBoardKept(CBomHost& host, const std::string& sWhat) {
  IPartManager* pParts = host.Root()->GetPartManager();
  ASSERT_EQ(pParts->GetPartCount(), 30) << sWhat;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    CString sName;
    pPart->GetName(&sName);
    EXPECT_FALSE(sName.IsEmpty()) << sWhat;
    EXPECT_TRUE(pPart->GetValues(nullptr)) << sWhat;
  }
}

TEST(BomBadInput, EveryLayoutReadsDamagedReportsToTheirEnd) {
  const std::string sLongLine = "R1," + std::string(1100000, 'x') + " 10K\r\n";
  const struct {
    const char* pszWhat;
    std::string sReport;
  } reports[] = {
      {"binary", Binary(65536, 7)},
      {"NUL bytes", std::string("----\0R1\0\t10K\n:LOAD\0\n", 20) + Repeated(std::string("\0\0|\t\n", 5), 1000)},
      {"a line over 1 MiB", sLongLine + Repeated(std::string(120, ' ') + "R2,R3\n", 10) + sLongLine},
      {"many delimiters in one line", Repeated(",;| \t", 300000) + "\n"},
      {"half a double-byte character at a line end", Repeated("\xCE\xBB\xD6\xC3\t\xB2\n\xAF\x53\xA9\n\xA6", 2000)},
      {"overflowing values", Repeated("1 | PN | RES | 1e308K 4K7K7 99999999999% |\nR1-R999999999 R1-R99999\n", 50)},
      {"no ruler or heading", Repeated("  10 PN-1\n     RES\n" + std::string(58, ' ') + "R1\n", 200)},
  };
  for (const auto& report : reports) {
    for (int nFormat = 0; nFormat < kLayouts; ++nFormat) {
      CBomHost host;
      EXPECT_TRUE(host.RunLayout(nFormat, report.sReport)) << report.pszWhat << ", layout " << nFormat;
      ExpectBoardKept(host, std::string(report.pszWhat) + ", layout " + std::to_string(nFormat));
    }
  }
}

TEST(BomBadInput, AMillionLinesEndInEveryLayout) {
  const std::string sReport = Repeated("R1\r\n", 1000000);
  for (int nFormat = 0; nFormat < kLayouts; ++nFormat) {
    CBomHost host;
    EXPECT_TRUE(host.RunLayout(nFormat, sReport)) << nFormat;
    ExpectBoardKept(host, "layout " + std::to_string(nFormat));
  }
}

TEST(BomBadInput, ASecondReportEqualToTheFirstAppliesItsGroupsAgain) {
  const std::string sNumbered = "----\n  10 PN-1\n     RES\n" + std::string("4K7") + std::string(55, ' ') + "R1\nEND\n";
  const std::string sWide = "----\n1" + std::string(25, ' ') + "RES 1K" + std::string(78, ' ') + "R2\n";
  for (const auto& [nFormat, sReport] : {std::pair{3, sNumbered}, std::pair{5, sWide}}) {
    CBomHost host;
    const std::string sPath = bomtest::WriteTempFile("same.txt", sReport);
    std::unique_ptr<CBomReportReader> pReader = CreateBomReader(nFormat, sPath.c_str());
    ASSERT_TRUE(pReader->Run(sPath.c_str(), &host));
    EXPECT_EQ(host.Value(nFormat == 3 ? "R1" : "R2"), nFormat == 3 ? "4.7Ko" : "1K");
    EXPECT_EQ(host.output.Text().find("BOM exist"), std::string::npos);
  }
}

// A report file comes line by line: CR alone ends a line, a NUL byte is dropped, and a line past
// the bound refuses the whole report with the place of that line before anything is applied.
TEST(BomBadInput, ReportFilesReadLineByLine) {
  const std::string sItem = "4K\0"s + "7" + std::string(55, ' ') + "R1";
  const struct {
    const char* pszWhat;
    std::string sReport;
    BOOL bRead;
    const char* pszValue;
  } reports[] = {
      {"CR alone", "----\r  10 PN-1\r     RES\r4K7" + std::string(55, ' ') + "R1\rEND\r", TRUE, "4.7Ko"},
      {"NUL byte", "----\n  10 PN-1\n     RES\n" + sItem + "\nEND\n", TRUE, "4.7Ko"},
      {"2 MiB line",
       "----\n  10 PN-1\n     RES\n4K7" + std::string(55, ' ') + "R1\n" + std::string(2 << 20, 'x') + "\n", FALSE,
       "OLD"},
  };
  for (const auto& report : reports) {
    CBomHost host;
    CString old[5] = {"OLD", "1", "1", "", ""};
    host.Part("R1")->SetValues(old, -1);
    const std::string sPath = bomtest::WriteTempFile("lines.txt", report.sReport);
    std::unique_ptr<CBomReportReader> pReader = CreateBomReader(3, CString());
    EXPECT_EQ(pReader->Run(sPath.c_str(), &host), report.bRead) << report.pszWhat;
    EXPECT_EQ(host.Value("R1"), report.pszValue) << report.pszWhat;
    if (report.bRead) continue;
    EXPECT_EQ(host.output.Text(), sPath + ":5: Line of 1048576 bytes or more, reading stopped\n") << report.pszWhat;
  }
}

}  // namespace

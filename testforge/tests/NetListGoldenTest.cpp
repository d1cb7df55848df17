// The Teradyne, Spectrum and GenRad programs of a small job compared byte for byte with files
// written by hand from their line formats, each option set run once more under a non-C locale.
#include <testforge/NetListWriters.h>
#include <testforge/BasicOptions.h>
#include <testing/Golden.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "NetListJob.h"

namespace fs = std::filesystem;

namespace {

// A constant time for the writers' clock, so the output can be compared byte for byte on any day.
// tm_year counts from 1900 and tm_mon from 0, so 2 is March. The -1 leaves daylight saving
// undecided.
std::tm FixedClock() {
  std::tm t{};
  t.tm_year = 2026 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 5;
  t.tm_hour = 10;
  t.tm_min = 20;
  t.tm_sec = 30;
  t.tm_isdst = -1;
  return t;
}

BasicOptions BgaFootNames() {
  BasicOptions o;
  o.bFootName = TRUE;
  o.bAllPart = FALSE;
  o.bBGA = TRUE;
  return o;
}

// The values are given by position and must follow the order of the struct's members. The rows
// then change single members by name. The result carries the pointer it is given, so the options
// must outlive the writer.
GenradWriterArgs GenradDefaults(BasicOptions* pOptions) {
  return {0, FALSE, "7", "5", TRUE, 0x18, 20, 18, pOptions, FALSE, 0.0, 33.0, 5000, FALSE, FALSE};
}

// Replaces the clock and the application path, two inputs that would otherwise depend on the run
// and the machine.
std::unique_ptr<COutputGenrad> Genrad(GenradWriterArgs args) {
  auto pWriter = std::make_unique<COutputGenrad>(args);
  pWriter->m_clock = FixedClock;
  pWriter->m_sAppPath = "/opt/vexa";
  return pWriter;
}

// A row keeps a function instead of a finished writer, because each locale pass needs a new writer
// bound to that pass's own options.
struct NetListGoldenRow {
  const char* pszName;
  std::function<std::unique_ptr<COutputIctNetList>(BasicOptions*)> make;
  // Written file and its golden.
  std::vector<std::pair<const char*, const char*>> files;
};

TEST(NetListGolden, ProgramsMatchTheHandWrittenFiles) {
  const NetListGoldenRow rows[] = {
      {"teradyne plain",
       [](BasicOptions*) {
         return std::make_unique<COutputTeradyne>(TeradyneWriterArgs{FALSE, FALSE});
       },
       {{"Job1.ipl", "teradyne-plain.ipl"}}},
      {"teradyne qmx",
       [](BasicOptions*) {
         return std::make_unique<COutputTeradyne>(TeradyneWriterArgs{TRUE, TRUE});
       },
       {{"Job1.ipl", "teradyne-qmx-cont.ipl"}}},
      {"spectrum default",
       [](BasicOptions* pOptions) {
         // This row and the full one differ in the item mask, 0x63 against 0xFF, and in the case
         // of the resistor value, "5o" against "5O".
         auto pWriter = std::make_unique<COutputSpectrum>(SpectrumWriterArgs{pOptions, 0x63, "5o", "20"});
         pWriter->m_clock = FixedClock;
         return pWriter;
       },
       {{"SPECTRUM.ASC", "spectrum-default.SPECTRUM.ASC"},
        {"CHANLMAP.ASC", "spectrum.CHANLMAP.ASC"},
        {"NetName_Map.txt", "spectrum.NetName_Map.txt"}}},
      {"spectrum full",
       [](BasicOptions* pOptions) {
         auto pWriter = std::make_unique<COutputSpectrum>(SpectrumWriterArgs{pOptions, 0xFF, "5O", "20"});
         pWriter->m_clock = FixedClock;
         return pWriter;
       },
       {{"SPECTRUM.ASC", "spectrum-full.SPECTRUM.ASC"}}},
      {"genrad names",
       [](BasicOptions* pOptions) {
         GenradWriterArgs args = GenradDefaults(pOptions);
         args.bGenradSignInaccessNet = TRUE;
         return Genrad(args);
       },
       {{"Job1.ckt", "genrad-names.Job1.ckt"},
        {"NetName_Map.txt", "genrad-names.NetName_Map.txt"},
        {"PartName_Map.txt", "genrad.PartName_Map.txt"}}},
      {"genrad nails",
       [](BasicOptions* pOptions) {
         GenradWriterArgs args = GenradDefaults(pOptions);
         // The defaults have 0 here, which writes net names. With 1 the program uses nail numbers,
         // and the row expects a Kelvin nail file instead of a net name map.
         args.nOutputGenradUse = 1;
         args.bGenrad_OutputInaccessNet = FALSE;
         args.bGenradAddN = args.bGenradAddNP = TRUE;
         args.bOutputKv = TRUE;
         return Genrad(args);
       },
       {{"Job1.ckt", "genrad-nails.Job1.ckt"},
        {"Kelvin_nails.asc", "genrad-nails.Kelvin_nails.asc"},
        {"PartName_Map.txt", "genrad.PartName_Map.txt"}}},
  };
  // German writes a decimal comma, so a number formatted by the locale would turn 33.01 into
  // "33,01" and no longer match the golden file.
  for (const char* pszLocale : {"C", "de_DE.UTF-8"}) {
    for (const NetListGoldenRow& row : rows) {
      const tftest::CLocaleRun locale(pszLocale);
      // Where the locale could not be set the row is skipped, since it would just repeat the test
      // under the old one.
      if (!locale.m_bSwitched) continue;
      // All rows share one folder name, so the folder must start empty. The last check relies on
      // this: "genrad names" leaves a NetName_Map.txt that "genrad nails" must not find.
      const fs::path dir = tftest::FreshFolder("netlist-golden");
      tftest::CNetListJob job;
      // Declared before the writer and so destroyed after it, which keeps the pointer inside the
      // writer valid.
      BasicOptions options = BgaFootNames();
      const std::unique_ptr<COutputIctNetList> pWriter = row.make(&options);
      pWriter->SetCommonOptions(TRUE, TRUE, TRUE, FALSE, TRUE, FALSE, TRUE);
      ASSERT_TRUE(pWriter->Output(dir.c_str(), &job)) << row.pszName;
      for (const auto& [pszWritten, pszGolden] : row.files)
        EXPECT_TRUE(vx::test::MatchesGolden(tftest::ReadText(dir / pszWritten),
                                            fs::path(TESTFORGE_TEST_DATA) / "netlist" / pszGolden))
            << row.pszName << " " << pszWritten << " " << pszLocale;
      // The row name is compared as a std::string, by content, because comparing two char pointers
      // would compare addresses.
      EXPECT_FALSE(fs::exists(dir / "NetName_Map.txt") && row.pszName == std::string("genrad nails"));
    }
  }
}

}  // namespace

// Identification and import of the listed files, with fake readers that decide by a file's
// first word, and with the library's readers on files that go missing or are not photoplots.
#include <base/File.h>
#include <testing/PromptScript.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TempFolder.h"
#include "frontend/ListImport.h"
#include "testing/RecordingPara.h"

namespace {

using vx::test::Prompts;

// A missing or empty file gives an empty string, which matches none of the words below, so the
// fake probes refuse it.
std::string FirstWord(const char* pszPath) {
  std::ifstream in(pszPath);
  std::string word;
  in >> word;
  return word;
}

// Calls are logged without the folder, whose name holds the process id, so the expected lists can
// be plain literals.
std::string FileName(const char* pszPath) {
  return std::filesystem::path(pszPath).filename().string();
}

// Readers that accept a file by its first word: "drill" Excellon, "x" extended Gerber, "d" plain
// Gerber, "both" Excellon and extended Gerber, "wheel" an aperture list of the template. A file
// whose second word is "refuse" is refused on import with a logged line.
struct FakeReaders {
  // Probes, wheel checks and reads all append here in the order they run, so one comparison checks
  // both who was asked and when.
  std::vector<std::string> calls;
  // Just its address matters: the fixture passes it as the template pointer, and the fakes take
  // that parameter unnamed, so it is not followed.
  int nTemplate = 0;
  ImportReaders table;

  // The closures in the table capture this object's address, so a copied or moved FakeReaders
  // would still log into the original.
  FakeReaders() {
    auto probe = [this](const char* pszKind, std::vector<std::string> words, int nKind) {
      // Kind and words are captured by value because the parameters of the outer lambda are gone
      // when the probe runs.
      return [this, pszKind, words, nKind](const char* pszPath, const IdentifyHints&, ImportFileItem& item) {
        // Logged before the word is compared, so a refusal leaves a trace as well.
        calls.push_back(std::string(pszKind) + " " + FileName(pszPath));
        const std::string word = FirstWord(pszPath);
        for (const std::string& w : words)
          if (word == w) {
            // The extended Gerber probe also takes plain Gerber and reports it as a kind of its
            // own, whatever kind the probe was made with.
            item.nKind = word == "d" ? kKindRs274d : nKind;
            // Set on acceptance alone, so a refused item keeps its format. The second value, 4, is
            // the nDecimal that the import test later finds in the image.
            item.SetFormat({2, 4, 0, 1, 0, 1, 1, 0});
            return TRUE;
          }
        return FALSE;
      };
    };
    // The order decides: "both" matches the first and the last probe and goes to Excellon. The
    // middle one has no words, so it refuses everything and serves to show its place in the order.
    table.probes = {probe("excellon", {"drill", "both"}, kKindExcellon2), probe("fire", {}, kKindFire9xxx),
                    probe("rs274x", {"x", "d", "both"}, kKindRs274x)};
    auto image = [this](const char* pszKind) {
      return [this, pszKind](const char* pszPath, IImageInput* pImage, const ImportFileItem&) {
        calls.push_back(std::string("read ") + pszKind + " " + FileName(pszPath));
        std::ifstream in(pszPath);
        // A file that cannot be opened gives 1 and logs nothing itself; a refused one gives 2
        // after a line in the image's log.
        if (!in) return 1;
        std::string first, second;
        in >> first >> second;
        // With a single word in the file, second stays empty and the read succeeds.
        if (second != "refuse") return 0;
        pImage->InputErrorLog((FileName(pszPath) + ": G99 not understood").c_str());
        return 2;
      };
    };
    table.imageReaders[kKindRs274x] = image("x");
    table.imageReaders[kKindRs274d] = image("d");
    table.imageReaders[kKindExcellon2] = image("drill image");
    table.drillReader = [this](const char* pszPath, IDrlInput*) {
      calls.push_back("read drill " + FileName(pszPath));
      return 0;
    };
    table.checkWheel = [this](const char* pszPath, IImportApertureTemplate*, IProgressBar*) {
      calls.push_back("wheel " + FileName(pszPath));
      // The template is not looked at, so a wheel file is accepted under whichever template is
      // asked about.
      return FirstWord(pszPath) == "wheel" ? TRUE : FALSE;
    };
    table.importWheel = [this](const char* pszPath, IImageInput*, IImportApertureTemplate*) {
      calls.push_back("read wheel " + FileName(pszPath));
      return 0;
    };
  }
};

class ListImportTest : public ::testing::Test {
protected:
  // The template's pointer and name go into parallel lists. The pointer leads into m_readers,
  // which is declared before m_templates and so outlives it.
  ListImportTest() : m_dir("listimport") {
    m_templates.items.push_back(reinterpret_cast<IImportApertureTemplate*>(&m_readers.nTemplate));
    m_templates.names.push_back("cam350");
    m_templates.bLoaded = TRUE;
  }

  // The files must be on disk before Build lists the folder. Row numbers follow the listing,
  // sorted by name, and not the order given here.
  void List(std::initializer_list<std::pair<const char*, const char*>> files) {
    for (const auto& [name, text] : files) m_dir.Write(name, text);
    m_files.Build(m_dir.Folder(), "*.*", "");
  }
  // A new importer for each call: what Identify finds reaches Import through m_files, while the
  // recorder and the fake readers carry on.
  CListImport Run() { return CListImport(m_files, m_readers.table, m_templates, &m_para); }
  std::string Kind(int nRow) const { return KindName(m_files.Row(nRow).item.nKind); }
  std::string Path(const char* pszName) const { return (m_dir.Path() / pszName).string(); }

  TempFolder m_dir;
  FakeReaders m_readers;
  ImportTemplates m_templates;
  CImportFileList m_files;
  CRecordingPara m_para;
};

TEST_F(ListImportTest, PlainGerberFilesAreBoundToTheWheelOfTheirNameElseTheFirst) {
  // bot.gbr and top.gbr each have a wheel of their own name. mid.gbr has none and takes bot.whl,
  // the first wheel in the listing.
  List({{"top.gbr", "d"}, {"top.whl", "wheel"}, {"bot.whl", "wheel"}, {"bot.gbr", "d"}, {"mid.gbr", "d"}});
  Run().Identify(0, 0, FALSE);
  // Listed as bot.gbr, bot.whl, mid.gbr, top.gbr, top.whl.
  const char* const wheels[] = {"bot.whl", "", "bot.whl", "top.whl", ""};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(m_files.Row(i).bChecked) << i;
    // An empty entry marks a wheel row, which is bound to nothing; its tick has been checked
    // above.
    if (*wheels[i] == '\0') continue;
    EXPECT_EQ(Kind(i), "Rs274d");
    EXPECT_EQ(m_files.Row(i).item.sWheelName, wheels[i]) << m_files.Row(i).sName.GetString();
  }
  EXPECT_EQ(Kind(1), "Wheel");
  EXPECT_EQ(m_files.Row(4).item.sTemplateName, "cam350");
  // top.gbr is row 3 and top.whl row 4, so the binding is kept as a row number beside the wheel's
  // name.
  EXPECT_EQ(m_files.Row(3).item.nWheelRow, 4);
  EXPECT_EQ(m_para.m_bar[0], "show");
  EXPECT_EQ(m_para.m_bar[1], "Auto Identifying");
  EXPECT_EQ(m_para.m_bar[2], "Reading...bot.gbr");
}

TEST_F(ListImportTest, ExcellonIsAskedFirstAndRefusedFilesStayUnticked) {
  List({{"a.txt", "both"}, {"b.txt", "x"}, {"c.txt", "readme"}});
  // A format unlike the 2 and 4 of the fake probes, so that an overwrite by a refusing reader
  // would show.
  m_files.Row(2).item.SetFormat({5, 5, 0, 0, 0, 0, 0, 0});
  Run().Identify(0, 0, FALSE);
  EXPECT_EQ(Kind(0), "Excellon2");
  EXPECT_EQ(Kind(1), "Rs274x");
  EXPECT_EQ(Kind(2), "");
  EXPECT_FALSE(m_files.Row(2).bChecked);
  EXPECT_EQ(m_files.Row(2).item.pFormat->nIntegar, 5) << "a refused row keeps its format";
  // One call for a.txt, three for b.txt and four for c.txt: a probe that accepts ends the search,
  // and the wheel check comes after the probes have all refused.
  const std::vector<std::string> expected = {"excellon a.txt", "excellon b.txt", "fire b.txt",   "rs274x b.txt",
                                             "excellon c.txt", "fire c.txt",     "rs274x c.txt", "wheel c.txt"};
  EXPECT_EQ(m_readers.calls, expected);
}

TEST_F(ListImportTest, OnlyTickedRowsAreExaminedWhenSomeAreTicked) {
  List({{"1.gbr", "x"}, {"2.gbr", "x"}, {"3.gbr", "readme"}, {"4.gbr", "x"}, {"5.gbr", "x"}});
  // Row 0 has a kind but no tick, so it must come through with its kind unchanged.
  m_files.SetKind(0, kKindDpf);
  m_files.Row(1).bChecked = TRUE;
  m_files.Row(2).bChecked = TRUE;
  // The answer has to be scripted before Identify runs, since passing TRUE as its last argument
  // brings up the closing message; the runs with FALSE script none.
  Prompts().ExpectMessage(IDOK);
  Run().Identify(0, 0, TRUE);
  EXPECT_EQ(Kind(0), "DPF");
  EXPECT_FALSE(m_files.Row(0).bChecked);
  EXPECT_TRUE(m_files.Row(1).bChecked);
  EXPECT_FALSE(m_files.Row(2).bChecked);
  EXPECT_EQ(Kind(3), "");
  EXPECT_FALSE(m_files.Row(4).bChecked);
  // 2.gbr costs three probes; 3.gbr costs three and a wheel check, which makes 7. A third file
  // offered would raise the count.
  EXPECT_EQ(m_readers.calls.size(), 7u) << "two files offered";
  ASSERT_EQ(Prompts().GetShown().size(), 1u);
  EXPECT_EQ(Prompts().GetShown()[0].sText, "Finish");
}

TEST_F(ListImportTest, ImportReadsNeededWheelsFirstAndMakesALayerPerFile) {
  List({{"top.gbr", "d"}, {"top.whl", "wheel"}, {"bot.whl", "wheel"}, {"x.gbr", "x"}, {"h.drl", "drill"}});
  Run().Identify(0, 0, FALSE);
  // Drops the calls made by Identify, so the list below holds the reads of Import alone.
  m_readers.calls.clear();
  // Listed as bot.whl, h.drl, top.gbr, top.whl, x.gbr; bot.whl is used by no plain file.
  ASSERT_EQ(Run().Import().nKind, CListImport::Outcome::kImported);
  // top.whl is read ahead of h.drl although it is listed after it, because top.gbr needs its
  // apertures. The other files follow in row order.
  const std::vector<std::string> reads = {"read wheel top.whl", "read drill h.drl", "read d top.gbr", "read x x.gbr"};
  EXPECT_EQ(m_readers.calls, reads);
  // The wheel is read into image 0 and copied to image 1, where top.gbr is drawn; x.gbr gets image
  // 2. The drill file goes to a drill layer and uses up no image number.
  const std::vector<std::string> calls = {
      "drill layer h.drl " + Path("h.drl"),
      "wheel 0 -> 1",
      "layer top.gbr " + Path("top.gbr") + " -1 1 '' '' image 1",
      "layer x.gbr " + Path("x.gbr") + " -1 1 '' '' image 2",
  };
  EXPECT_EQ(m_para.m_calls, calls);
  EXPECT_EQ(m_para.m_images[1]->m_format.nDecimal, 4) << "format set before the read";
  EXPECT_TRUE(m_para.m_log.empty());
}

TEST_F(ListImportTest, RefusedAndVanishedFilesAreNamedInTheLogAndTheRestImports) {
  List({{"a.gbr", "x refuse"}, {"b.gbr", "x"}, {"c.gbr", "x"}, {"d.dpf", "dpf"}});
  Run().Identify(0, 0, FALSE);
  // No fake reader accepts the word "dpf", so Identify leaves this row without kind or tick. Both
  // are set by hand to reach the import with a kind the table has no reader for.
  m_files.SetKind(3, kKindDpf);
  m_files.Row(3).bChecked = TRUE;
  // Removed after identification, so the row is still ticked with a valid kind and the loss shows
  // up during the import.
  std::filesystem::remove(m_dir.Path() / "b.gbr");
  ASSERT_EQ(Run().Import().nKind, CListImport::Outcome::kImported);
  // The log follows the rows, and the importer's own line about a.gbr stands before the line its
  // reader gave.
  const std::vector<std::string> log = {"a.gbr: not read as Rs274x", "a.gbr: G99 not understood",
                                        "b.gbr: cannot be opened", "d.dpf: no reader for DPF"};
  EXPECT_EQ(m_para.m_log, log);
  ASSERT_EQ(m_para.m_calls.size(), 1u);
  EXPECT_EQ(m_para.m_calls[0].rfind("layer c.gbr", 0), 0u);
  EXPECT_EQ(m_para.m_images[0]->m_log.size(), 1u) << "the image keeps its own log too";
}

TEST_F(ListImportTest, ValidationRefusesWithTheRowToShow) {
  List({{"a.gbr", "d"}, {"b.gbr", "x"}, {"c.whl", "wheel"}});
  struct Case {
    // The rows ticked for the case; nRow below is the row the outcome must point to, or -1 when
    // there is none.
    std::vector<int> ticked;
    int nKindOfB;
    CListImport::Outcome::Kind expected;
    int nRow;
    const char* message;
  };
  // The last two cases differ in the kind of b.gbr alone. Without a kind, row 1 is reported; with
  // one, the refusal moves to row 0, a plain Gerber file whose wheel in row 2 is not ticked. So a
  // missing kind is reported ahead of row 0.
  const Case cases[] = {
      {{}, kKindRs274x, CListImport::Outcome::kNoFile, -1, "Please select input-file."},
      {{0, 1}, kKindNone, CListImport::Outcome::kFormatError, 1, "Format information error!"},
      {{0, 1}, kKindRs274x, CListImport::Outcome::kFormatError, 0, "Format information error!"},
  };
  for (const Case& c : cases) {
    // Forgets the messages of the case before, so that the count of one below holds for each case.
    Prompts().Reset();
    m_files.SetKind(0, kKindRs274d);
    m_files.SetKind(1, c.nKindOfB);
    m_files.SetKind(2, kKindWheel);
    m_files.ApplyWheel(0, 2, FALSE);
    // Ticks are cleared after kinds and wheel are set, so the ticked rows are exactly those of the
    // case.
    m_files.SetAllChecked(FALSE);
    for (int i : c.ticked) m_files.Row(i).bChecked = TRUE;
    Prompts().ExpectMessage(IDOK);
    const CListImport::Outcome outcome = Run().Import();
    EXPECT_EQ(outcome.nKind, c.expected);
    EXPECT_EQ(outcome.nRow, c.nRow);
    ASSERT_EQ(Prompts().GetShown().size(), 1u);
    EXPECT_EQ(Prompts().GetShown()[0].sText, c.message);
  }
  // Identify never ran here, so an empty list proves that validation refused before any reader was
  // called.
  EXPECT_TRUE(m_readers.calls.empty());
  EXPECT_TRUE(m_para.m_calls.empty());
}

TEST_F(ListImportTest, AStopEndsIdentificationAndImportCleanly) {
  List({{"a.gbr", "d"}, {"b.gbr", "x"}, {"b.whl", "wheel"}});
  // Polls count from 0: poll 0 lets a.gbr through and poll 1 stops before b.gbr.
  m_para.m_nStopAtPoll = 1;
  Run().Identify(0, 0, FALSE);
  EXPECT_EQ(Kind(0), "Rs274d");
  EXPECT_EQ(Kind(1), "");
  EXPECT_FALSE(m_files.Row(2).bChecked);

  m_para.m_nStopAtPoll = -1;
  // a.gbr may still be ticked from the stopped run, and with some rows ticked Identify would
  // examine those alone.
  m_files.SetAllChecked(FALSE);
  Run().Identify(0, 0, FALSE);
  // The full Identify above has polled too, so the count restarts for the import.
  m_para.m_nPolls = 0;
  m_para.m_nStopAtPoll = 2;  // the wheel, a.gbr, then stop
  ASSERT_EQ(Run().Import().nKind, CListImport::Outcome::kImported);
  // The copy of the wheel and the layer of a.gbr; a stopped import keeps what it has finished and
  // still reports kImported.
  ASSERT_EQ(m_para.m_calls.size(), 2u);
  EXPECT_EQ(m_para.m_calls[1].rfind("layer a.gbr", 0), 0u);
}

TEST_F(ListImportTest, ExcellonWithoutADrillSinkBecomesAnImageLayer) {
  List({{"h.drl", "drill"}});
  Run().Identify(0, 0, FALSE);
  // With no drill sink to be had, the import falls back on the image reader registered for
  // Excellon, and the layer is the first image.
  m_para.m_bNoDrill = true;
  Run().Import();
  ASSERT_EQ(m_para.m_calls.size(), 1u);
  EXPECT_EQ(m_para.m_calls[0], "layer h.drl " + Path("h.drl") + " -1 1 '' '' image 0");
}

TEST(ListImportLibraryTest, BinaryAndMissingFilesWithTheLibraryReaders) {
  TempFolder dir("library");
  dir.Write("top.gbr", "%FSLAX24Y24*%\n%MOIN*%\n%ADD10C,0.010*%\nD10*\nX0Y0D02*\nX10000Y0D01*\nM02*\n");
  dir.Write("holes.drl", "M48\nINCH\nT1C0.035\n%\nT1\nX10000Y10000\nX20000Y30000\nM30\n");
  std::string binary(300000, '\0');
  // A fixed pattern gives the same bytes on each run. As 251 is prime, any 251 bytes in a row hold
  // all values from 0 to 250, zero bytes and control characters included.
  for (size_t i = 0; i < binary.size(); ++i) binary[i] = static_cast<char>((i * 7919) % 251);
  dir.Write("picture.bin", binary);
  CImportFileList files;
  files.Build(dir.Folder(), "*.*", "");
  const ImportReaders readers = ImportReaders::Library();
  ImportTemplates templates;
  CRecordingPara para;
  CListImport(files, readers, templates, &para).Identify(0, 0, FALSE);
  // Listed as holes.drl, picture.bin, top.gbr.
  EXPECT_EQ(KindName(files.Row(0).item.nKind), std::string("Excellon2"));
  EXPECT_FALSE(files.Row(1).bChecked);
  EXPECT_EQ(KindName(files.Row(2).item.nKind), std::string("Rs274x"));
  // Taken from the file's own header: %FSLAX24Y24*% gives leading, absolute and 2.4, and %MOIN*%
  // gives inch.
  EXPECT_EQ(CImportFileList::FormatText(files.Row(2).item), "Abs,Leading,Inch,2.4");

  std::filesystem::remove(dir.Path() / "top.gbr");
  CListImport(files, readers, templates, &para).Import();
  // One line, for the vanished file: picture.bin was left unticked, so the import does not try it.
  ASSERT_EQ(para.m_log.size(), 1u);
  EXPECT_EQ(para.m_log[0], "top.gbr: cannot be opened");
  ASSERT_EQ(para.m_calls.size(), 1u);
  EXPECT_EQ(para.m_calls[0].rfind("drill layer holes.drl", 0), 0u);
  EXPECT_FALSE(para.m_drills[0]->m_calls.empty());
}

}  // namespace

namespace {

// The library's readers on a folder holding a plain Gerber file and its aperture list, with a
// template of the template folder: the list is found by its template, the Gerber file bound to
// it and drawn with its apertures.
TEST(WheelImportTest, TheLibraryFindsAWheelByItsTemplateAndItsGerberFileTakesItsApertures) {
  TempFolder dir("wheelimport");
  dir.Write("atr/plotter.atr",
            "UNIT=INCH\nRECORD=TABLE_TITLE <\"APERTURES\">\nRECORD=CIRCLE <\"D\"><INT=DCODE><B><FLOAT=SIZE>\n");
  // Has a unit but no records, and must be missing from the loaded names.
  dir.Write("atr/broken.atr", "UNIT=inch\n");
  dir.Write("jobs/l1.apr", "Plotter report\nAPERTURES\nD10 0.010\nD11 0.020\n");
  dir.Write("jobs/l1.gbr", "X0Y0D02*\nX123456Y0D01*\nX1000Y1000D02*\nX2000Y1000D01*\nM02*\n");
  dir.Write("jobs/notes.txt", "Nothing to read here\n");
  const ImportReaders readers = ImportReaders::Library();
  ImportTemplates templates;
  // The templates have to be loaded before Identify, which recognises l1.apr by them.
  templates.Load(readers, dir.Folder() + "/atr/");
  ASSERT_EQ(templates.names, (std::vector<CString>{"plotter"}));
  CImportFileList files;
  files.Build(dir.Folder() + "/jobs", "*.*", "");
  CRecordingPara para;
  CListImport list(files, readers, templates, &para);
  list.Identify(0, 0, FALSE);
  ASSERT_EQ(files.GetCount(), 3);  // l1.apr, l1.gbr, notes.txt
  EXPECT_EQ(files.Row(0).item.nKind, kKindWheel);
  EXPECT_EQ(files.Row(0).item.sTemplateName, "plotter");
  EXPECT_EQ(files.Row(1).item.nKind, kKindRs274d);
  EXPECT_EQ(files.Row(1).item.nWheelRow, 0);
  EXPECT_EQ(files.Row(2).item.nKind, kKindNone);
  EXPECT_EQ(list.Import().nKind, CListImport::Outcome::kImported);
  ASSERT_FALSE(para.m_images.empty());
  // Image 0 holds the wheel's apertures. Sizes in inches come out times 100000: 0.010 gives 1000
  // and 0.020 gives 2000.
  EXPECT_EQ(para.m_images[0]->m_calls, (std::vector<std::string>{"circle D10 1000", "circle D11 2000"}));
  bool bCopied = false, bLayer = false;
  for (const std::string& call : para.m_calls) {
    bCopied = bCopied || call.rfind("wheel ", 0) == 0;
    bLayer = bLayer || call.rfind("layer l1.gbr", 0) == 0;
  }
  EXPECT_TRUE(bCopied);
  EXPECT_TRUE(bLayer);
  // Handed back through the same readers that loaded them, once the importer is done with them.
  templates.Release(readers);
}

}  // namespace

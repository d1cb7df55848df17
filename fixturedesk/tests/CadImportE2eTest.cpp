// The CAD design import end to end on corpus designs: each row names a command of the module
// factory and a design file; the file dialog is answered by a script, the command runs its
// import on the real import library, and the job it builds is compared with what the reader
// alone reports (parts, pins, nets), before and after a save and reload of the job.
#include <IFunctionModule.h>
#include <base/Archive.h>
#include <base/File.h>
#include <base/Geometry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <fixturedesk/IctFunctionModule.h>
#include <gtest/gtest.h>
#include <testing/AllocationWatch.h>
#include <testing/PromptScript.h>

#include <DialogScript.h>

#include <RecordingSink.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "FabRoundTrip.h"
#include "ImportHost.h"

using importtest::CImportHost;
using vx::test::Prompts;

namespace {

// The board dialog of the Unidat import and its list of names.
constexpr UINT kBoardDialog = 14008;
constexpr int kBoardList = 14009;

struct E2eRow {
  const char* pszCommand;
  const char* pszFile;  // below the corpus folder, or a full path
  /// The reader's own entry, for the reference counts.
  BOOL (IBoardfeed::*pRead)(IBoardImportSink*);
  /// The design places components (the glyph test board holds drawings alone: no board, refused).
  bool bComponents = true;
  /// The design has several silkscreen layers, so the host asks whether to compose them.
  bool bSilkQuestion = false;
  /// The design holds several boards: the board dialog is answered with this one.
  const char* pszBoard = nullptr;
  /// The design is a file a test writes first (pszFile is then empty): its path.
  const std::string& (*pfnFile)() = nullptr;
  /// The reader reads a folder: its entry asks for the folder (the file's own, for "InputCAD").
  bool bFolder = false;
};

// Adding a format is a row: its command, a corpus file and its reader's entry.
const E2eRow kRows[] = {
    {"InputPcadAccel", "cad/pcad/pcad_4layer_glyph_test_ascii.PCB", &IBoardfeed::ImportPcadAccel, false},
    {"InputCAD", "cad/pcad/pcad_4layer_glyph_test_ascii.PCB", &IBoardfeed::ImportPcadAccel, false},
    {"InputPads", "cad/pads/ClaySight_MK2.asc", &IBoardfeed::ImportPads},
    {"InputCAD", "cad/pads/ClaySight_MK2.asc", &IBoardfeed::ImportPads},
    {"InputGenCAD", "cad/gencad/pic_programmer.cad", &IBoardfeed::ImportGenCad},
    {"InputCAD", "cad/gencad/pic_programmer.cad", &IBoardfeed::ImportGenCad},
    {"InputCadence", "cad/allegro-extract/cds2f_issue7732_shape_pads2.txt", &IBoardfeed::ImportCadence},
    // No public CADIF design exists: the hand-written board of the reader's tests (an absolute path).
    {"InputCadif", FIXTUREDESK_CADIF_BOARD, &IBoardfeed::ImportCadif},
    {"InputCAD", FIXTUREDESK_CADIF_BOARD, &IBoardfeed::ImportCadif},
    // No public PDIF or CR5000 design exists: the readers' own hand-written boards stand in.
    {"InputPcadPdif", FIXTUREDESK_CAD_DATA_DIR "/pdif/board.pdf", &IBoardfeed::ImportPcadPdif, true, true},
    {"InputCAD", FIXTUREDESK_CAD_DATA_DIR "/pdif/board.pdf", &IBoardfeed::ImportPcadPdif, true, true},
    {"InputCR5000", FIXTUREDESK_CAD_DATA_DIR "/cr5000/board.ftf", &IBoardfeed::ImportCr5000},
    {"InputCAD", FIXTUREDESK_CAD_DATA_DIR "/cr5000/board.ftf", &IBoardfeed::ImportCr5000},
    // No public Unidat or Protel 2.x design exists: hand-written boards stand in.
    {"InputUnidat", FIXTUREDESK_CAD_DATA_DIR "/unidat/two-boards.uni", &IBoardfeed::ImportUnidat, true, false,
     "CONTROL"},
    {"InputCAD", FIXTUREDESK_CAD_DATA_DIR "/unidat/two-boards.uni", &IBoardfeed::ImportUnidat, true, false, "CONTROL"},
    {"InputProtel", FIXTUREDESK_CAD_DATA_DIR "/protel/board-280.pcb", &IBoardfeed::ImportProtel},
    {"InputCAD", FIXTUREDESK_CAD_DATA_DIR "/protel/board-280.pcb", &IBoardfeed::ImportProtel},
    // No public FATF design exists: the corpus PADS design as the board export writes it, whose
    // assembly layers make several silkscreen layers.
    {"InputFAB", "", &IBoardfeed::ImportFab, true, true, nullptr, fabtrip::ExportedPadsDesign},
    {"InputCAD", "", &IBoardfeed::ImportFab, true, true, nullptr, fabtrip::ExportedPadsDesign},
    // Nor does a Boardstation folder: the reader's hand-written comp and net folder stands in.
    {"InputMentor", FIXTUREDESK_CAD_DATA_DIR "/boardstation/compnet", &IBoardfeed::ImportMentor, true, false, nullptr,
     nullptr, true},
    {"InputCAD", FIXTUREDESK_CAD_DATA_DIR "/boardstation/compnet/lib.pf", &IBoardfeed::ImportMentor, true, false,
     nullptr, nullptr, true},
};

struct JobCounts {
  int nParts = 0;
  int nPins = 0;
  int nNets = 0;
  bool operator==(const JobCounts&) const = default;
};

std::ostream& operator<<(std::ostream& out, const JobCounts& c) {
  return out << c.nParts << " parts, " << c.nPins << " pins, " << c.nNets << " nets";
}

void AnswerFileDialog(const std::string& sPath) {
  Prompts().ExpectFileDialog([sPath](const vx::FilePrompt&) { return vx::FileAnswer{TRUE, {CString(sPath.c_str())}}; });
}

/// Chooses the board of a design that holds several, as a person would in the board dialog.
void AnswerBoardDialog(const E2eRow& row) {
  if (row.pszBoard == nullptr) return;
  const std::string sBoard = row.pszBoard;
  Prompts().ExpectDialog(kBoardDialog, vx::test::DriveDialog([sBoard](vx::test::CDialogDriver& d) {
                           d.Choose(kBoardList, sBoard.c_str());
                           d.Press(IDOK);
                         }));
}

/// The command's choice answered: a folder for a folder given, else the file.
void AnswerChoice(const std::string& sPath) {
  if (std::filesystem::is_directory(sPath)) {
    Prompts().ExpectFolder(sPath.c_str());
  } else {
    AnswerFileDialog(sPath);
  }
}

/// What the reader alone reports into a recording sink.
JobCounts ReaderCounts(const E2eRow& row, const std::string& sPath) {
  CRecordingSink sink;
  CQvRef<IBoardfeed> import(CreateIBoardfeed());
  AnswerChoice(row.bFolder && !std::filesystem::is_directory(sPath)
                   ? std::filesystem::path(sPath).parent_path().string()
                   : sPath);
  AnswerBoardDialog(row);
  (import.Get()->*row.pRead)(&sink);
  JobCounts counts;
  for (const std::string& sLine : sink.LinesOf("AddPart ")) {
    ++counts.nParts;
    for (size_t n = sLine.find("pad#"); n != std::string::npos; n = sLine.find("pad#", n + 1)) ++counts.nPins;
  }
  const std::vector<std::string> nets = sink.LinesOf("SetNetCount ");
  if (!nets.empty()) counts.nNets = std::stoi(nets.back().substr(std::string("SetNetCount ").size()));
  return counts;
}

JobCounts BoardCounts(IGraphicData* pData) {
  JobCounts counts;
  IPartManager* pParts = dynamic_cast<IIctGraphicData*>(pData)->GetPartManager();
  counts.nParts = pParts->GetPartCount();
  for (int i = 0; i < counts.nParts; ++i) counts.nPins += pParts->GetPart(i)->GetPinCount();
  counts.nNets = pData->GetNetCount();
  return counts;
}

/// Parts whose package is a named entry of the board's decal table.
int PackagedParts(IGraphicData* pData) {
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pData);
  IPartManager* pParts = pRoot->GetPartManager();
  int nPackaged = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    CString sName;
    if (pRoot->GetDecalTable()->GetDecalName(pParts->GetPart(i)->GetDecal(), &sName) && !sName.IsEmpty()) ++nPackaged;
  }
  return nPackaged;
}

BOOL SerializeJob(IGraphicData* pData, CArchive& ar) {
  CQvRef<IValueRecord> options(GetICreateGraphicObj()->CreateValueRecord());
  options->SetValue2(1);
  options->SetValue1(0);
  return pData->Serialize(ar, options.Get());
}

/// The job stored to a file and read into a new board (one reference for the caller).
IGraphicData* SaveAndReload(IGraphicData* pData, const std::string& sPath) {
  {
    CFile file(sPath.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    if (!SerializeJob(pData, ar)) return nullptr;
    ar.Close();
  }
  CQvRef<IGraphicData> loaded(GetICreateGraphicObj()->CreateGraphicData());
  CFile file(sPath.c_str(), CFile::modeRead);
  CArchive ar(&file, CArchive::load);
  if (!SerializeJob(loaded.Get(), ar)) return nullptr;
  ar.Close();
  return loaded.Detach();
}

TEST(CadImportE2e, CorpusDesignsBecomeJobsWithTheReadersCounts) {
  const std::filesystem::path corpus = FIXTUREDESK_CORPUS_DIR;
  for (const E2eRow& row : kRows) {
    SCOPED_TRACE(row.pszCommand);
    const std::filesystem::path file =
        row.pfnFile != nullptr ? std::filesystem::path(row.pfnFile()) : corpus / row.pszFile;
    if (!std::filesystem::exists(file)) GTEST_SKIP() << "no corpus file " << file;
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(row.pszCommand, 1));
    auto* pCommand = dynamic_cast<CFunction_InputPcb*>(module.Get());
    ASSERT_NE(pCommand, nullptr);
    const JobCounts expected = ReaderCounts(row, file.string());
    if (row.bComponents) {
      EXPECT_GT(expected.nParts, 0);
      EXPECT_GT(expected.nPins, 0);
      EXPECT_GT(expected.nNets, 0);
    }

    CImportHost host;
    AnswerChoice(file.string());
    AnswerBoardDialog(row);
    if (row.bSilkQuestion) Prompts().ExpectMessage(IDNO);
    EXPECT_NE(pCommand->RunImport(&host), -1);
    if (!row.bComponents) {
      // Drawings without a part or a pad are no board: the import fails and keeps nothing.
      EXPECT_EQ(host.output.lines.back(), "Import failed");
      EXPECT_EQ(host.Layers()->GetLayerCount(), 0);
      continue;
    }
    EXPECT_EQ(host.output.lines.back(), "Done");
    ILayerList* pLayers = host.Layers();
    ASSERT_GT(pLayers->GetLayerCount(), 0);
    for (int i = 0; i < pLayers->GetLayerCount(); ++i) {
      CString sName;
      EXPECT_FALSE(pLayers->GetLayer(i)->GetName(&sName)->IsEmpty()) << i;
    }
    EXPECT_EQ(BoardCounts(host.Root()), expected);
    EXPECT_EQ(PackagedParts(host.Root()), expected.nParts);

    const std::string sJob = (std::filesystem::temp_directory_path() / "cadimport-e2e.job").string();
    CQvRef<IGraphicData> reloaded(SaveAndReload(host.Root(), sJob));
    ASSERT_TRUE(reloaded);
    EXPECT_EQ(reloaded->GetLayerList()->GetLayerCount(), pLayers->GetLayerCount());
    EXPECT_EQ(BoardCounts(reloaded.Get()), expected);
    EXPECT_EQ(PackagedParts(reloaded.Get()), expected.nParts);
    std::filesystem::remove(sJob);
  }
}

// A design that defines one net name twice: the run names both nets as the file spells them,
// each with its net number, though the board holds every name in capitals.
TEST(CadImportE2e, NetsThatShareANameAreNamedAsTheFileSpellsThem) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule("InputPcadPdif", 1));
  auto* pCommand = dynamic_cast<CFunction_InputPcb*>(module.Get());
  ASSERT_NE(pCommand, nullptr);
  CImportHost host;
  AnswerFileDialog(FIXTUREDESK_CAD_DATA_DIR "/pdif/board.pdf");
  Prompts().ExpectMessage(IDNO);
  EXPECT_NE(pCommand->RunImport(&host), -1);
  const std::vector<std::string>& lines = host.output.lines;
  const std::string sShared = "Nets GND (0), GND (2) now share the name GND: check for a short.";
  EXPECT_EQ(std::count(lines.begin(), lines.end(), sShared), 1);
  EXPECT_EQ(lines.back(), "Done");
}

/// The board as saved to a file.
std::string SavedBytes(IGraphicData* pData) {
  const std::string sPath = (std::filesystem::temp_directory_path() / "cadimport-e2e-saved.job").string();
  {
    CFile file(sPath.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    if (!SerializeJob(pData, ar)) return "";
    ar.Close();
  }
  std::ifstream in(sPath, std::ios::binary);
  std::string sBytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(sPath);
  return sBytes;
}

/// One shape of a thousand pins placed a thousand times, as GenCAD or PADS write it: about 100 KB
/// asking for a million pins, their pads and nets.
std::string ThousandPlacements(bool bPads) {
  std::string s = bPads ? "!PADS-POWERPCB-V9.0-MILS!\n*PCB*\n*PARTDECAL*\nBIG I 0 0 0 1000 1 0 0\n"
                        : "$HEADER\nGENCAD 1.4\nUNITS INCH\n$ENDHEADER\n$PADS\nPAD P1 ROUND 0.03\n"
                          "CIRCLE 0 0 0.015\n$ENDPADS\n$SHAPES\nSHAPE \"BIG\"\nINSERT SMD\n";
  for (int i = 0; i < 1000; ++i) {
    const std::string sX = std::to_string(i * 50);
    s += bPads ? "T" + sX + " 0 " + sX + " 0 " + std::to_string(i + 1) + "\n"
               : "PIN \"" + std::to_string(i + 1) + "\" P1 0." + std::to_string(i) + " 0 TOP 0 0\n";
  }
  s += bPads ? "PAD 0 1\n-2 30 R\n*PART*\n" : "$ENDSHAPES\n$COMPONENTS\n";
  for (int i = 0; i < 1000; ++i) {
    const std::string sName = "U" + std::to_string(i);
    s += bPads ? sName + " X@BIG " + std::to_string(i * 100) + " 900 0 U N 0 -1 0 -1 0\n"
               : "COMPONENT \"" + sName + "\"\nDEVICE \"D\"\nPLACE 1 9\nLAYER TOP\nROTATION 0\nSHAPE \"BIG\" 0 0\n";
  }
  s += bPads ? "*END*\n" : "$ENDCOMPONENTS\n";
  return s;
}

// A design that asks for more than a file may bring is refused as it is read, and the board after
// "Import failed" is the board before, byte for byte as saved, and not marked modified.
TEST(CadImportE2e, ADesignPastTheBudgetLeavesTheBoardAsItWas) {
  const std::pair<const char*, bool> cases[] = {{"InputGenCAD", false}, {"InputPads", true}};
  for (const auto& [pszCommand, bPads] : cases) {
    SCOPED_TRACE(pszCommand);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (std::string("cadimport-e2e-budget") + (bPads ? ".asc" : ".cad"));
    std::ofstream(file, std::ios::binary) << ThousandPlacements(bPads);
    CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszCommand, 1));
    auto* pCommand = dynamic_cast<CFunction_InputPcb*>(module.Get());
    ASSERT_NE(pCommand, nullptr);
    CImportHost host;
    const std::string sBefore = SavedBytes(host.Root());
    const JobCounts before = BoardCounts(host.Root());
    AnswerFileDialog(file.string());
    EXPECT_NE(pCommand->RunImport(&host), -1);
    std::filesystem::remove(file);
    ASSERT_GE(host.output.lines.size(), 2U);
    EXPECT_EQ(host.output.lines.back(), "Import failed");
    const std::string& sRefusal = host.output.lines[host.output.lines.size() - 3];
    EXPECT_NE(sRefusal.find("Error: More than the 8000000 features one file may bring"), std::string::npos) << sRefusal;
    EXPECT_EQ(host.Layers()->GetLayerCount(), 0);
    EXPECT_EQ(BoardCounts(host.Root()), before);
    EXPECT_EQ(SavedBytes(host.Root()), sBefore);
    EXPECT_FALSE(host.view.m_bModified.load());
  }
}

/// A design imported whole, finish included: the bytes its allocations asked for, the board's
/// counts, the pins marked open and those the soldermask's openings give an access rectangle
/// ("part.pin").
struct FarImport {
  unsigned long long nBytes = 0;
  JobCounts counts;
  int nOpenPins = 0;
  std::set<std::string> openPins;
  std::map<std::string, CRect> accessRects;  // of the open pins, by "part.pin"
};

/// A design file imported in place by a command of the module factory.
FarImport ImportDesign(const std::filesystem::path& file, const char* pszCommand) {
  CQvRef<IFunctionModule> module(CreateIctFunctionModule(pszCommand, 1));
  auto* pCommand = dynamic_cast<CFunction_InputPcb*>(module.Get());
  FarImport result;
  if (pCommand == nullptr) return result;
  CImportHost host;
  AnswerFileDialog(file.string());
  vx::test::BeginAllocationWatch();
  EXPECT_NE(pCommand->RunImport(&host), -1);
  vx::test::EndAllocationWatch();
  result.nBytes = vx::test::WatchedBytes();
  EXPECT_EQ(host.output.lines.back(), "Done");
  result.counts = BoardCounts(host.Root());
  IPartManager* pParts = dynamic_cast<IIctGraphicData*>(host.Root())->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    for (int k = 0; k < pParts->GetPart(i)->GetPinCount(); ++k) {
      auto* pPad = dynamic_cast<IPad*>(pParts->GetPart(i)->GetPin(k, nullptr));
      if (pPad == nullptr || !pPad->IsMask()) continue;
      ++result.nOpenPins;
      RECT rcAccess;
      if (!pPad->GetAccessRect(&rcAccess)) continue;
      CString sPart;
      CString sPin;
      pParts->GetPart(i)->GetName(&sPart);
      pParts->GetPart(i)->GetPinName(&sPin, k);
      result.openPins.insert(std::string(sPart) + "." + std::string(sPin));
      result.accessRects[std::string(sPart) + "." + std::string(sPin)] = rcAccess;
    }
  }
  return result;
}

/// A design written to a file of its own and imported.
FarImport ImportPdif(const std::string& sText, const char* pszCommand = "InputPcadPdif",
                     const char* pszFile = "cadimport-e2e-far.pdf") {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / pszFile;
  std::ofstream(file, std::ios::binary) << sText;
  FarImport result = ImportDesign(file, pszCommand);
  std::filesystem::remove(file);
  return result;
}

std::string ReadWhole(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

/// The text with every occurrence of one piece replaced.
std::string Replaced(std::string s, const std::string& sFrom, const std::string& sTo) {
  for (size_t n = s.find(sFrom); n != std::string::npos; n = s.find(sFrom, n + sTo.size()))
    s.replace(n, sFrom.size(), sTo);
  return s;
}

/// The two-part design with its far part 200 inches from the first instead of 2000: a hundredth of
/// the area. (Both are far enough for the finish's point index to reach its fixed cap of cells.)
std::string TwoPartsNearer(const std::string& sFar) {
  return Replaced(sFar, "{Pl 2000000 2000000}", "{Pl 200000 200000}");
}

/// The twenty placements of the thousand-pin part 2 inches above each other instead of 200 inches
/// beside each other.
std::string PlacementsStacked(const std::string& sFar) {
  std::string s = sFar;
  for (int i = 1; i < 20; ++i)
    s = Replaced(s, "{Pl " + std::to_string(i * 200000) + " 0}", "{Pl 0 " + std::to_string(i * 2000) + "}");
  return s;
}

// Parts placed far apart are imported, finish included, with about the work of the same parts
// placed nearer: the mask step follows the pads and openings, not the area between them.
TEST(CadImportE2e, PartsFarApartCostWhatNearerOnesDo) {
  const std::filesystem::path folder = std::filesystem::path(FIXTUREDESK_FUZZ_FINDINGS_DIR) / "round7" / "pdif";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no hostile files at " << folder;
  struct Case {
    const char* pszFile;
    std::string (*pfnNear)(const std::string&);
    int nParts;
    int nPins;
  } const cases[] = {
      // Two 2-pin parts 2000 inches apart.
      {"far-apart-2000in.pdf", &TwoPartsNearer, 2, 4},
      // One 1000-pin part placed 20 times, 200 inches apart.
      {"part-1000-pins-20-times-far.pdf", &PlacementsStacked, 20, 20000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszFile);
    const std::string sFar = ReadWhole(folder / c.pszFile);
    const std::string sNear = c.pfnNear(sFar);
    ASSERT_NE(sNear, sFar);
    const FarImport far = ImportPdif(sFar);
    const FarImport near = ImportPdif(sNear);
    EXPECT_EQ(far.counts.nParts, c.nParts);
    EXPECT_EQ(far.counts.nPins, c.nPins);
    EXPECT_EQ(far.nOpenPins, c.nPins);
    EXPECT_EQ(near.nOpenPins, c.nPins);
    EXPECT_LT(far.nBytes, near.nBytes * 3 / 2) << far.nBytes << " bytes asked far apart, " << near.nBytes << " nearer";
  }
}

// Soldermask lines 5 mil wide drawn corner to corner across 200 parts 100 inches apart, or along
// the bottom edge past the first, are read and their mask step done as the pads' own openings
// give: every pin open, each with its access rectangle.
TEST(CadImportE2e, LongMaskLinesOverFarApartPartsOpenWhatTheyCross) {
  const std::filesystem::path folder = std::filesystem::path(FIXTUREDESK_FUZZ_FINDINGS_DIR) / "round8" / "pdif";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no hostile files at " << folder;
  for (const char* pszFile : {"mask-lines-across-200-parts.pdf", "mask-lines-beside-200-parts.pdf"}) {
    SCOPED_TRACE(pszFile);
    const FarImport far = ImportPdif(ReadWhole(folder / pszFile));
    EXPECT_EQ(far.counts.nParts, 200);
    EXPECT_EQ(far.counts.nPins, 400);
    EXPECT_EQ(far.nOpenPins, 400);
    EXPECT_EQ(far.openPins.size(), 400U);
  }
}

// A soldermask surface shaped as a comb of 1000 teeth, its long edges over the whole height of two
// parts 20,000 inches apart (and the same comb turned), opens the pins of the part its first tooth
// covers and not those of the part beside its last, with the work of what lies near the pads.
TEST(CadImportE2e, AMaskSurfaceOverTheBoardsHeightOpensThePinsUnderIt) {
  const std::filesystem::path folder = std::filesystem::path(FIXTUREDESK_FUZZ_FINDINGS_DIR) / "round9" / "fatf";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no hostile files at " << folder;
  for (const char* pszFile : {"fatf-comb1000-n2-d20000.fab", "fatf-comb1000-n2-d20000-turned.fab"}) {
    SCOPED_TRACE(pszFile);
    const FarImport comb = ImportPdif(ReadWhole(folder / pszFile), "InputFAB", "cadimport-e2e-comb.fab");
    EXPECT_EQ(comb.counts.nParts, 2);
    EXPECT_EQ(comb.counts.nPins, 4);
    EXPECT_EQ(comb.openPins, (std::set<std::string>{"U0.1", "U0.2"}));
    EXPECT_LT(comb.nBytes, 16ULL << 20) << comb.nBytes << " bytes asked";
  }
}

// The pins of 20 parts 100 inches apart on a diagonal, under no opening of their own, and the
// mask lines of a design: across the diagonal through pin 1 of every even part, along it through
// pin 2 of the first ten, beside it 17 mil clear of every pad, along the bottom edge, and (PDIF)
// an arc through pin 1 of U5 or (FATF) a thin surface across pin 2 of U15.
std::set<std::string> ExpectedOpenPins(bool bArc) {
  std::set<std::string> pins;
  for (int i = 0; i < 20; ++i) {
    if (i % 2 == 0 || (bArc && i == 5)) pins.insert("U" + std::to_string(i) + ".1");
    if (i < 10 || (!bArc && i == 15)) pins.insert("U" + std::to_string(i) + ".2");
  }
  return pins;
}

constexpr long long kDiagonalStep = 100000;  // mil
constexpr long long kDiagonalSize = 19 * kDiagonalStep;

/// The mask lines of the diagonal designs, as "x1 y1 x2 y2" in mil.
std::vector<std::string> DiagonalMaskLines() {
  std::vector<std::string> lines;
  const auto add = [&](long long x1, long long y1, long long x2, long long y2) {
    lines.push_back(std::to_string(x1) + " " + std::to_string(y1) + " " + std::to_string(x2) + " " +
                    std::to_string(y2));
  };
  for (long long i = 0; i < 20; i += 2) {
    const long long p = i * kDiagonalStep;
    add(p - kDiagonalSize, p + kDiagonalSize, p + kDiagonalSize, p - kDiagonalSize);
  }
  add(-kDiagonalStep / 2, -kDiagonalStep / 2 - 100, 19 * kDiagonalStep / 2, 19 * kDiagonalStep / 2 - 100);
  add(-kDiagonalStep, -kDiagonalStep + 70, kDiagonalSize + kDiagonalStep, kDiagonalSize + kDiagonalStep + 70);
  add(-kDiagonalStep, -1000, kDiagonalSize + kDiagonalStep, -1000);
  return lines;
}

std::string DiagonalPdif() {
  std::string s = "{COMPONENT diagonal\n {ENVIRONMENT {DBUNIT MIL}}\n {DETAIL\n";
  for (const char* pszMask : {"sldmsk", "mskgtp"}) {
    s += std::string("  {ANNOTATE\n   {Ly ") + pszMask + "}\n   {Wd 5}\n";
    for (const std::string& sLine : DiagonalMaskLines()) s += "   {L " + sLine + "}\n";
    // Centre, start at 120 degrees and end at 240 of a circle 300 inches wide through U5's pin 1.
    const long long cx = 5 * kDiagonalStep + 3 * kDiagonalStep;
    const long long cy = 5 * kDiagonalStep;
    s += "   {Arc " + std::to_string(cx) + " " + std::to_string(cy) + " " + std::to_string(cx - 150000) + " " +
         std::to_string(cy + 259808) + " " + std::to_string(cx - 150000) + " " + std::to_string(cy - 259808) +
         "}\n  }\n";
  }
  s += "  {PAD_STACK\n   {PAD 1 ROUND}\n   {PAD_DEF ROUND\n    {PIC {Ly comp} {Wd 0} {C 0 0 30} {Ly solder} {C 0 0 "
       "30}}\n"
       "   }\n  }\n  {SUBCOMP\n   {COMP_DEF TWO TWO\n    {PIN_DEF\n     {P 1 {Pt 1} {Ploc 0 0}}\n"
       "     {P 2 {Pt 1} {Ploc 100 0}}\n    }\n   }\n";
  for (long long i = 0; i < 20; ++i) {
    const std::string sAt = std::to_string(i * kDiagonalStep);
    s += "   {I TWO TWO U" + std::to_string(i) + " {Atr {In {Pl " + sAt + " " + sAt + "}}}}\n";
  }
  return s + "  }\n }\n}\n";
}

std::string DiagonalFatf() {
  std::string s =
      ":FABMASTER FATF REV 11.1;\n:UNITS =1/1000 INCH;\n:LAYER_NAMES\n1,TOP,TOP,2,ELECTRICAL;\n"
      "2,BOTTOM,BOTTOM,1,ELECTRICAL;\n3,SM_TOP,TOP,0,MASKING;\n4,SM_BOT,BOTTOM,0,MASKING;\n:EOD\n"
      ":LAYER_SETS\n1,\"top\",(1);\n:EOD\n:PAD_SYMBOLS\n1,P_ROUND,(60);\n:EOD\n:PAD_STACKS\n1,\"smd\",0,N,((1,1));\n:"
      "EOD\n"
      ":PACKAGES\n1,TWO,0,0,0,(PINS,(1,\"1\",0,0,T),(2,\"2\",100,0,T)),(1,PAD,(1,(0,0)),2,PAD,(1,(100,0)));\n:EOD\n"
      ":PARTS\n";
  for (long long i = 0; i < 20; ++i) {
    const std::string sAt = std::to_string(i * kDiagonalStep);
    s += std::to_string(i + 1) + ",U" + std::to_string(i) + ",,TWO," + sAt + "," + sAt + ",0,T;\n";
  }
  s += ":EOD\n:LAYERS\n0,LAYER,(3,(";
  for (const std::string& sLine : DiagonalMaskLines()) {
    std::istringstream in(sLine);
    long long x1 = 0;
    long long y1 = 0;
    long long x2 = 0;
    long long y2 = 0;
    in >> x1 >> y1 >> x2 >> y2;
    s += "TRACK,(5,(" + std::to_string(x1) + "," + std::to_string(y1) + "),(" + std::to_string(x2) + "," +
         std::to_string(y2) + ")),";
  }
  // A band 14 mil wide across the diagonal through U15's pin 2.
  const long long cx = 15 * kDiagonalStep + 100;
  const long long cy = 15 * kDiagonalStep;
  const long long l = 5 * kDiagonalStep;
  const auto at = [](long long x, long long y) { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; };
  s += "POLYGON,(" + at(cx - l - 5, cy + l - 5) + "," + at(cx + l - 5, cy - l - 5) + "," + at(cx + l + 5, cy - l + 5) +
       "," + at(cx - l + 5, cy + l + 5) + ")));\n:EOD\n:EOF\n";
  return s;
}

TEST(CadImportE2e, MaskLinesArcsAndSurfacesOverFarApartPadsOpenExactlyThePadsTheyCross) {
  const FarImport pdif = ImportPdif(DiagonalPdif(), "InputPcadPdif", "cadimport-e2e-diagonal.pdf");
  EXPECT_EQ(pdif.counts.nParts, 20);
  EXPECT_EQ(pdif.openPins, ExpectedOpenPins(true));
  const FarImport fatf = ImportPdif(DiagonalFatf(), "InputFAB", "cadimport-e2e-diagonal.fab");
  EXPECT_EQ(fatf.counts.nParts, 20);
  EXPECT_EQ(fatf.openPins, ExpectedOpenPins(false));
}

// N parts of two pins 2 inches apart on a diagonal, every pin open and without a net, and 5N long
// tracks 5 mil wide of net GND corner to corner across the diagonal, 10 mil apart: a pin takes
// GND exactly where a track's centre line runs through it, and every other pin stays without a
// net. The files are read in place.
TEST(CadImportE2e, ExposedPinsUnderLongTracksTakeTheirNet) {
  const std::filesystem::path folder = std::filesystem::path(FIXTUREDESK_FUZZ_FINDINGS_DIR) / "round9" / "pdif";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no hostile files at " << folder;
  for (const int nParts : {400, 1600}) {
    const std::filesystem::path file = folder / ("pdif-exposed-anti-n" + std::to_string(nParts) + ".pdf");
    SCOPED_TRACE(file.string());
    CImportHost host;
    ASSERT_TRUE(host.ImportDesign("InputPcadPdif", file.string()));
    EXPECT_EQ(host.output.lines.back(), "Done");
    // In mil: part j at (2000 j, 2000 j), its pin 2 100 right of pin 1; track i along
    // x + y = e + 10 i, e = 2000 (N - 1), i < 5N.
    const long long e = 2000LL * (nParts - 1);
    IPartManager* pParts = host.Root()->GetPartManager();
    ASSERT_EQ(pParts->GetPartCount(), nParts);
    int nGround = 0;
    for (int i = 0; i < nParts; ++i) {
      IPart* pPart = pParts->GetPart(i);
      CString sPart;
      pPart->GetName(&sPart);
      const long long j = std::stoll(std::string(sPart).substr(1));
      for (int k = 0; k < pPart->GetPinCount(); ++k) {
        auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(k, nullptr));
        ASSERT_NE(pPad, nullptr);
        CString sPin;
        pPart->GetPinName(&sPin, k);
        const long long nAcross = 4000 * j + (sPin == "2" ? 100 : 0) - e;
        const bool bUnder = nAcross >= 0 && nAcross < 50LL * nParts && nAcross % 10 == 0;
        SCOPED_TRACE(std::string(sPart) + "." + std::string(sPin));
        EXPECT_TRUE(pPad->IsMask());
        if (!bUnder) {
          EXPECT_EQ(pPad->GetNet(), -1);
          continue;
        }
        CString sNet;
        ASSERT_NE(pPad->GetNet(), -1);
        host.Root()->GetNetName(&sNet, pPad->GetNet());
        EXPECT_EQ(std::string(sNet), "GND");
        ++nGround;
      }
    }
    EXPECT_EQ(nGround, nParts / 40);
  }
}

/// The pins of the eight parts of an exposed-pin file read in place, and those of them that
/// took a net; both -1 when the file is not there.
std::pair<int, int> OpenPinsWithNet(const std::filesystem::path& file) {
  if (!std::filesystem::exists(file)) return {-1, -1};
  CImportHost host;
  EXPECT_TRUE(host.ImportDesign("InputPcadPdif", file.string()));
  EXPECT_EQ(host.output.lines.back(), "Done");
  IPartManager* pParts = host.Root()->GetPartManager();
  EXPECT_EQ(pParts->GetPartCount(), 8);
  std::pair<int, int> pins = {0, 0};
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    for (int k = 0; k < pPart->GetPinCount(); ++k) {
      auto* pPad = dynamic_cast<IPad*>(pPart->GetPin(k, nullptr));
      if (pPad == nullptr) continue;
      EXPECT_TRUE(pPad->IsMask());
      ++pins.first;
      pins.second += pPad->GetNet() != -1 ? 1 : 0;
    }
  }
  return pins;
}

// Eight parts, each with a GND track whose centre line runs exactly half its width from the open
// pins' centres, along x and along y, 60 and 10 mil wide (and 0.01 mil further in one file): a pin
// is under a track only strictly within half its width, so none takes GND, on either side of a
// track and in either direction. A track 0.01 mil wider, of an odd number of units, or one unit
// wide straight over the pins, covers all sixteen, as an even width 0.02 mil wider does. The files
// are read in place.
TEST(CadImportE2e, PinsExactlyHalfATracksWidthAwayStayWithoutANet) {
  const std::filesystem::path findings = FIXTUREDESK_FUZZ_FINDINGS_DIR;
  if (!std::filesystem::exists(findings / "round10" / "exposed")) GTEST_SKIP() << "no hostile files at " << findings;
  const struct {
    const char* pszFile;
    int nWithNet;
  } files[] = {{"round10/exposed/half-h-w60-off30.pdf", 0},      {"round10/exposed/half-v-w60-off30.pdf", 0},
               {"round10/exposed/half-h-w10-off5.pdf", 0},       {"round10/exposed/half-v-w10-off5.pdf", 0},
               {"round10/exposed/half-h-w60-off30.01.pdf", 0},   {"round11/exposed/half-h-w60.01-off30.00.pdf", 16},
               {"round11/exposed/half-h-w0.01-off0.00.pdf", 16}, {"round11/exposed/half-h-w60.02-off30.00.pdf", 16}};
  for (const auto& f : files) {
    SCOPED_TRACE(f.pszFile);
    const std::pair<int, int> pins = OpenPinsWithNet(findings / f.pszFile);
    if (pins.first < 0) continue;
    EXPECT_EQ(pins.first, 16);
    EXPECT_EQ(pins.second, f.nWithNet);
  }
}

/// The design with its lines left out.
std::string WithoutLines(const std::string& sText) {
  std::istringstream in(sText);
  std::string s;
  for (std::string sLine; std::getline(in, sLine);) {
    if (sLine.rfind("   {L ", 0) != 0) s += sLine + "\n";
  }
  return s;
}

// Soldermask lines 60 inches wide along 200 or 400 two-pin parts on a diagonal, every line over
// every pad, read in place: every pin open, with the access rectangle the design gives it without
// the lines (its pad's own opening holds the whole pad).
TEST(CadImportE2e, WideMaskLinesAlongEveryPadLeaveEachPinItsOpening) {
  const std::filesystem::path folder = std::filesystem::path(FIXTUREDESK_FUZZ_FINDINGS_DIR) / "round9" / "pdif";
  if (!std::filesystem::exists(folder)) GTEST_SKIP() << "no hostile files at " << folder;
  for (const int nParts : {200, 400}) {
    const std::filesystem::path file = folder / ("pdif-wide60000-n" + std::to_string(nParts) + ".pdf");
    SCOPED_TRACE(file.string());
    const FarImport wide = ImportDesign(file, "InputPcadPdif");
    const std::string sBare = WithoutLines(ReadWhole(file));
    ASSERT_EQ(sBare.find("{L "), std::string::npos);
    const FarImport bare = ImportPdif(sBare, "InputPcadPdif", "cadimport-e2e-wide-bare.pdf");
    EXPECT_EQ(wide.counts.nParts, nParts);
    EXPECT_EQ(wide.counts.nPins, 2 * nParts);
    EXPECT_EQ(wide.nOpenPins, 2 * nParts);
    EXPECT_EQ(wide.accessRects.size(), 2U * nParts);
    EXPECT_EQ(wide.accessRects, bare.accessRects);
  }
}
}  // namespace

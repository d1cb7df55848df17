// The CAD design import's load targets. The readers take a path, so each input goes through one
// in-memory file per process, rewritten for every run.
#include "BoardfeedTargets.h"

#include <base/Array.h>
#include <base/PromptService.h>
#include <base/String.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "framework/CadReader.h"
#include "framework/ListLexer.h"
#include "framework/PinNumbering.h"
#include "accel/AccelReader.h"
#include "pads/PadsReader.h"
#include "import/CadReaders.h"
#include "gencad/GenCadReader.h"
#include "fatf/FabReader.h"
#include "pdif/PdifReader.h"
#include "cr5000/Cr5000Reader.h"
#include "protel/ProtelReader.h"
#include "res/BoardfeedResource.h"
#include "unidat/SelectBoardDlg.h"
#include "unidat/UnidatReader.h"
#include "import/FormatDetect.h"
#include "testing/AnsweringPrompts.h"
#include "testing/CountingSink.h"
#include "cadif/CadifReader.h"
#include "boardstation/MentorReader.h"

namespace vxfuzz {

namespace {

/// The process's input file holding the bytes, in memory (a file system would cost more than
/// the read itself); empty when it cannot be written.
CString InputFile(const BYTE* pData, size_t nSize) {
  static const int fd = memfd_create("vx-fuzz-cad", 0);
  if (fd < 0 || ftruncate(fd, 0) != 0) return CString();
  if (nSize > 0 && pwrite(fd, pData, nSize, 0) != static_cast<ssize_t>(nSize)) return CString();
  CString sPath;
  sPath.Format("/proc/self/fd/%d", fd);
  return sPath;
}

/// Walks every item the lexer gives, in the way the readers do, and checks that it keeps its
/// word: an atom where PeekList saw one, nothing after a failure, a line counter that only grows.
LoadResult Walk(CListLexer& lexer) {
  CString sFirst;
  CStringArray rest;
  int nLine = 0;
  for (long long nStep = 0;; ++nStep) {
    if (lexer.GetLineNumber() < nLine) return LoadResult::ContractBroken;
    nLine = lexer.GetLineNumber();
    int nIsList = 0;
    if (!lexer.PeekList(nIsList)) {
      if (lexer.LeaveList()) continue;
      break;
    }
    if (nIsList == 0) {
      if (!lexer.ReadAtom(sFirst)) return LoadResult::ContractBroken;
      continue;
    }
    // Every third list is skipped as a reader skips an unknown keyword's list.
    if (lexer.ReadAtoms(sFirst, rest) && nStep % 3 == 0 && !(lexer.SkipRest() && lexer.LeaveList())) break;
  }
  char c = 0;
  if (lexer.HasFailed() && (lexer.EnterList() || lexer.ReadAtom(sFirst) || lexer.NextBracket(c)))
    return LoadResult::ContractBroken;
  return lexer.HasFailed() ? LoadResult::Refused : LoadResult::Loaded;
}

}  // namespace

LoadResult RunCadFormat(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  const int nFormat = DetectCadFormat(sPath);
  if (nFormat < -1 || nFormat > 10) return LoadResult::ContractBroken;
  return nFormat == -1 ? LoadResult::Refused : LoadResult::Loaded;
}

LoadResult RunListLexer(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  // The first byte chooses the bracket set: round brackets, or braces with square alternates
  // and '%' comments as the PDIF reader sets them.
  static CListLexer round('(', ')');
  static CListLexer braces('{', '}');
  CCadReader reader;
  CListLexer& lexer = nSize > 0 && (pData[0] & 1) != 0 ? braces : round;
  lexer.SetAltBrackets(&lexer == &braces ? '[' : 0, &lexer == &braces ? ']' : 0);
  lexer.SetCommentChar(&lexer == &braces ? '%' : ';');
  if (!lexer.Open(sPath, nullptr, &reader)) return LoadResult::Refused;
  return Walk(lexer);
}

LoadResult RunPinNames(const BYTE* pData, size_t nSize) {
  // One name a line.
  CStringArray names;
  const std::string sBytes(reinterpret_cast<const char*>(pData), nSize);
  size_t nStart = 0;
  while (nStart < sBytes.size()) {
    const size_t nEnd = std::min(sBytes.find('\n', nStart), sBytes.size());
    names.Add(CString(sBytes.substr(nStart, nEnd - nStart)));
    nStart = nEnd + 1;
  }
  std::vector<int> numbers(static_cast<size_t>(names.GetSize()) + 1, -7);
  const BOOL bResult = SortPinNames(&names, numbers.data());
  if (numbers.back() != -7) return LoadResult::ContractBroken;
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    const int nNumber = numbers[static_cast<size_t>(i)];
    if (nNumber < 0 || (!bResult && nNumber != i + 1)) return LoadResult::ContractBroken;
  }
  return bResult ? LoadResult::Loaded : LoadResult::Refused;
}

// The import answers for any bytes: on success it has named the nets once and the drill layer;
// a failure has said why in the log.
LoadResult RunAccel(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAccelReader reader;
  CCountingSink sink;
  if (!reader.Import(sPath, &sink))
    return sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 1;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// A PADS file loads, naming the drill layers and the nets once, or is refused: by the one
// format message box with nothing sent, or with a log line (a line too long to read).
LoadResult RunPads(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pPrevious = vx::SetPromptService(&prompts);
  CPadsReader reader;
  CCountingSink sink;
  const BOOL bLoaded = reader.Import(sPath, &sink);
  vx::SetPromptService(pPrevious);
  if (!bLoaded) {
    const bool bBox = prompts.GetMessages() == 1 && sink.GetCount("SetLayer") == 0;
    return bBox || sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  }
  const bool bClosed =
      prompts.GetMessages() == 0 && sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 2;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// The Allegro extract import: on success it has named the nets once and every layer; a failure
// has shown its box (a file that is no extract) or said why in the log.
LoadResult RunCadence(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CCountingSink sink;
  const BOOL bResult = ImportCadence(sPath, &sink);
  vx::SetPromptService(pBefore);
  const bool bExplained = prompts.GetMessages() > 0 || sink.GetCount("ReportMessage") > 0;
  if (!bResult) return bExplained ? LoadResult::Refused : LoadResult::ContractBroken;
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 12;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// A GenCAD file loads, naming the nets once and its layers, or is refused with a box or a log line.
LoadResult RunGenCad(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CCountingSink sink;
  CGenCadReader reader;
  const BOOL bLoaded = reader.Import(sPath, &sink);
  vx::SetPromptService(pBefore);
  if (!bLoaded) {
    // A file of another format is told in a message box, a line too long in the log.
    const bool bTold = prompts.GetMessages() > 0 || sink.GetCount("ReportMessage") > 0;
    return bTold ? LoadResult::Refused : LoadResult::ContractBroken;
  }
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 11;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// The FATF import answers for any bytes: it succeeds (a stop is never asked for) and closes with
// one net count and the drill and outline layers, unless a line too long to read failed it with
// its log line. Prompts are answered by the fuzz driver's prompt service.
LoadResult RunFab(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CFabReader reader;
  CCountingSink sink;
  if (!reader.Import(sPath, &sink))
    return sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 2;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// A CADIF import answers for any bytes: on success it has named the nets once; a failure has
// said why in the log ("File format error." at the least). Prompts are answered at once.
LoadResult RunCadif(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CCadifReader reader;
  CCountingSink sink;
  const BOOL bLoaded = reader.Import(sPath, &sink);
  vx::SetPromptService(pBefore);
  if (!bLoaded) return sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  return sink.GetCount("SetNetCount") == 1 ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// The PDIF import: a design it could read closes with one net count and the layer types; a
// broken one is refused with its log line, a file holding no design before anything is sent.
LoadResult RunPdif(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CCountingSink sink;
  CPdifReader reader;
  const BOOL bLoaded = reader.Import(sPath, &sink);
  vx::SetPromptService(pBefore);
  if (sink.GetCount("SetNetCount") > 1) return LoadResult::ContractBroken;
  if (!bLoaded) return sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 5;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

CString Cr5000Pair(const BYTE* pData, size_t nSize) {
  static const std::string sFolder = [] {
    std::string sTemplate = "/tmp/vx-fuzz-cr5000-XXXXXX";
    return mkdtemp(sTemplate.data()) == nullptr ? std::string() : sTemplate;
  }();
  if (sFolder.empty()) return CString();
  const BYTE* pEnd = pData + nSize;
  const BYTE* pSplit = std::find(pData, pEnd, BYTE(0));
  const std::string sBase = sFolder + "/board";
  FILE* pFootprints = std::fopen((sBase + ".ftf").c_str(), "wb");
  FILE* pBoard = std::fopen((sBase + ".pcf").c_str(), "wb");
  bool bWritten = pFootprints != nullptr && pBoard != nullptr;
  if (bWritten) {
    const size_t nFootprints = static_cast<size_t>(pSplit - pData);
    const size_t nBoard = pSplit == pEnd ? 0 : static_cast<size_t>(pEnd - pSplit - 1);
    bWritten = (nFootprints == 0 || std::fwrite(pData, 1, nFootprints, pFootprints) == nFootprints) &&
               (nBoard == 0 || std::fwrite(pSplit + 1, 1, nBoard, pBoard) == nBoard);
  }
  if (pFootprints != nullptr) std::fclose(pFootprints);
  if (pBoard != nullptr) std::fclose(pBoard);
  return bWritten ? CString(sBase + ".pcf") : CString();
}

// The CR5000 import reads a pair of files: the bytes up to the first NUL are the footprint file,
// the rest the board file, both written to a folder of the process's own. Whatever the bytes,
// both files exist, so the import closes with one net count and the drill layers, and a broken
// file is told in the log (a board file holding no design before anything is sent).
LoadResult RunCr5000(const BYTE* pData, size_t nSize) {
  const CString sBoard = Cr5000Pair(pData, nSize);
  if (sBoard.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CCountingSink sink;
  CCr5000Reader reader;
  const BOOL bLoaded = reader.Import(sBoard, &sink);
  vx::SetPromptService(pBefore);
  if (prompts.GetMessages() != 0 || sink.GetCount("SetNetCount") > 1) return LoadResult::ContractBroken;
  if (!bLoaded) return sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 2;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// A Unidat file (the first board and panel of several chosen) loads, closing with one net count
// and the three drill layers, or fails after a line too long to read, told in the log.
LoadResult RunUnidat(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CCountingSink sink;
  CUnidatReader reader;
  const BOOL bLoaded = reader.Import(sPath, &sink);
  vx::SetPromptService(pBefore);
  if (!bLoaded) return sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 3;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

// A Protel file loads, closing with one net count and its layer names, or is refused: by the one
// format message box with nothing sent, or with a log line (a line too long to read).
LoadResult RunProtel(const BYTE* pData, size_t nSize) {
  const CString sPath = InputFile(pData, nSize);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CCountingSink sink;
  CProtelReader reader;
  const BOOL bLoaded = reader.Import(sPath, &sink);
  vx::SetPromptService(pBefore);
  if (!bLoaded) {
    const bool bBox = prompts.GetMessages() == 1 && sink.GetCount("SetLayer") == 0;
    return bBox || sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  }
  const bool bClosed =
      prompts.GetMessages() == 0 && sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 8;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

namespace {

// The lines that make a part of a Boardstation input the file kind it stands for.
constexpr const char* kBoardstationHeads[] = {
    "UNITS TN\nST\n",
    "#\nB_UNITS mils\nBOARD b 0 x:0 y:0 0 0\n",
    "$$create_pin(\"P\");\n",
    "# reference part_number symbol geometry board_location properties\n",
    "NET A\nNET A\nNET A\nNET A\n",
};

/// The process's own folder for the five files, made once and removed when the process ends.
class CScratchFolder {
public:
  CScratchFolder() {
    std::string sTemplate = (std::filesystem::temp_directory_path() / "vx-fuzz-boardstation-XXXXXX").string();
    if (mkdtemp(sTemplate.data()) != nullptr) m_sPath = sTemplate;
  }
  CScratchFolder(const CScratchFolder&) = delete;
  CScratchFolder& operator=(const CScratchFolder&) = delete;
  ~CScratchFolder() {
    std::error_code error;
    if (!m_sPath.empty()) std::filesystem::remove_all(m_sPath, error);
  }
  const std::string& Path() const { return m_sPath; }

private:
  std::string m_sPath;
};

const std::string& BoardstationFolder() {
  static const CScratchFolder folder;
  return folder.Path();
}

bool WriteBytes(const std::string& sPath, const std::string& sBytes) {
  std::FILE* pFile = std::fopen(sPath.c_str(), "wb");
  if (pFile == nullptr) return false;
  const bool bWritten = std::fwrite(sBytes.data(), 1, sBytes.size(), pFile) == sBytes.size();
  return std::fclose(pFile) == 0 && bWritten;
}

/// The folder holding the parts of the kinds given, a stray file removed first; empty when it
/// cannot be written.
CString WriteBoardstationKinds(const std::vector<std::string>& parts, std::initializer_list<int> kinds) {
  const std::string& sFolder = BoardstationFolder();
  if (sFolder.empty()) return CString();
  for (int nKind = 0; nKind < 5; ++nKind) std::remove((sFolder + "/" + std::to_string(nKind)).c_str());
  for (int nKind : kinds) {
    const std::string sBytes = kBoardstationHeads[nKind] + parts[static_cast<size_t>(nKind)];
    if (!WriteBytes(sFolder + "/" + std::to_string(nKind), sBytes)) return CString();
  }
  return CString(sFolder);
}

/// The input cut at "\n====\n" lines into the five parts of a Boardstation folder.
std::vector<std::string> BoardstationParts(const BYTE* pData, size_t nSize) {
  const std::string sInput(reinterpret_cast<const char*>(pData), nSize);
  std::vector<std::string> parts;
  size_t nStart = 0;
  while (parts.size() < 4) {
    const size_t nCut = sInput.find("\n====\n", nStart);
    if (nCut == std::string::npos) break;
    parts.push_back(sInput.substr(nStart, nCut - nStart));
    nStart = nCut + 6;
  }
  parts.push_back(sInput.substr(std::min(nStart, sInput.size())));
  parts.resize(5);
  return parts;
}

/// Imports the folder holding the parts of the kinds given: a folder of blank files, or one with a
/// line too long to read, is refused with its log line.
LoadResult ImportBoardstationKinds(const std::vector<std::string>& parts, std::initializer_list<int> kinds) {
  const CString sFolder = WriteBoardstationKinds(parts, kinds);
  if (sFolder.IsEmpty()) return LoadResult::Refused;
  CCountingSink sink;
  CMentorReader reader;
  if (!reader.Import(sFolder, &sink))
    return sink.GetCount("ReportMessage") > 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  // Every import closes with the net count and at least the six named and three drill layers:
  // copper a record uses but no file names is named too.
  const bool bClosed = sink.GetCount("SetNetCount") == 1 && sink.GetCount("SetLayer") >= 9;
  return bClosed ? LoadResult::Loaded : LoadResult::ContractBroken;
}

}  // namespace

// A Boardstation folder: the input, cut at "\n====\n" lines into up to five parts, gives the
// route, neutral, PF, comp and net file, each behind the lines that make it that kind. The route,
// neutral and PF files are imported together, then the PF, comp and net files (a neutral file
// would make the reader pass over the last two).
LoadResult RunBoardstation(const BYTE* pData, size_t nSize) {
  if (BoardstationFolder().empty()) return LoadResult::Refused;
  const std::vector<std::string> parts = BoardstationParts(pData, nSize);
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  LoadResult result = ImportBoardstationKinds(parts, {0, 1, 2});
  if (result == LoadResult::Loaded) result = ImportBoardstationKinds(parts, {2, 3, 4});
  vx::SetPromptService(pBefore);
  if (prompts.GetMessages() != 0) return LoadResult::ContractBroken;
  return result;
}

CString CadInputPath(int nFormat, const BYTE* pData, size_t nSize) {
  if (nFormat == CAD_FORMAT_CR5000) return Cr5000Pair(pData, nSize);
  if (nFormat != CAD_FORMAT_MENTOR) return InputFile(pData, nSize);
  const std::vector<std::string> parts = BoardstationParts(pData, nSize);
  // A folder with a neutral file passes over the comp and net files: each set is read alone.
  return nSize > 0 && (pData[0] & 1) != 0 ? WriteBoardstationKinds(parts, {2, 3, 4})
                                          : WriteBoardstationKinds(parts, {0, 1, 2});
}

const LOAD_TARGET* FindCadTarget(const char* pszName) {
  static const LOAD_TARGET kCadTargets[] = {
      {"cadformat", RunCadFormat}, {"listlexer", RunListLexer},
      {"pinnames", RunPinNames},   {"accel", RunAccel},
      {"pads", RunPads},           {"cadence", RunCadence},
      {"gencad", RunGenCad},       {"fab", RunFab},
      {"cadif", RunCadif},         {"pdif", RunPdif},
      {"cr5000", RunCr5000},       {"unidat", RunUnidat},
      {"protel", RunProtel},       {"boardstation", RunBoardstation},
  };
  for (const LOAD_TARGET& target : kCadTargets) {
    if (std::strcmp(target.pszName, pszName) == 0) return &target;
  }
  return nullptr;
}

}  // namespace vxfuzz

// Reading a NAR file: the preamble up to "*/", page headers with their board numbers, record
// lines split into fields and continued over further lines, and the component pins resolved
// against the job's component list.
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/LoadError.h>
#include <base/Path.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <corekit/NumberScan.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <testforge/OutputNarMap.h>

#include <algorithm>
#include <numeric>
#include <string_view>

#include "res/NarResource.h"
#include "res/TestforgeResource.h"

namespace {

// Board numbers outside 1 to this limit are ignored, and the previous number stays in force.
constexpr int kMaxBoard = 1000;

bool IsSpace(char c) {
  // Comparing the characters directly avoids the locale and copes with negative char values, which
  // std::isspace must not be given.
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

std::string Trimmed(const std::string& s) {
  size_t nBegin = 0;
  size_t nEnd = s.size();
  while (nBegin < nEnd && IsSpace(s[nBegin])) ++nBegin;
  while (nEnd > nBegin && IsSpace(s[nEnd - 1])) --nEnd;
  return s.substr(nBegin, nEnd - nBegin);
}

size_t SkipSpace(const std::string& s, size_t i) {
  while (i < s.size() && IsSpace(s[i])) ++i;
  return i;
}

bool AllDigits(const std::string& s) {
  // True for an empty string, so IsNumbered first tests that something follows the prefix.
  return std::all_of(s.begin(), s.end(), IsDigit);
}

// "TP12", "VIA3": the prefix followed by one or more digits and nothing else.
bool IsNumbered(const std::string& sName, const char* pszPrefix) {
  const std::string sPrefix(pszPrefix);
  return sName.size() > sPrefix.size() && sName.compare(0, sPrefix.size(), sPrefix) == 0 &&
         AllDigits(sName.substr(sPrefix.size()));
}

CString Message(UINT nKind, UINT nWhat, const std::string& sText) {
  return TestforgeString(nKind) + ": " + TestforgeString(nWhat) + ": " + CString(sText);
}

// The job's live components by name: the first of each name, as the list's own search finds it.
std::unordered_map<std::string, int> PartsByName(IPartManager* pParts) {
  std::unordered_map<std::string, int> byName;
  // Without a part manager the map stays empty and records get no components, which is why Match
  // and NetByPins can use m_pParts without a null test.
  const int nCount = pParts != nullptr ? pParts->GetPartCount() : 0;
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart == nullptr || pPart->IsDeleted()) continue;
    CString sName;
    pPart->GetName(&sName);
    byName.emplace(sName.str(), i);
  }
  return byName;
}

}  // namespace

// The lines after the preamble, with the page headers (a form feed up to "---") left out and
// their "BOARD n OF" lines setting the board number.
struct CFunction_OutputNarMap::LINE_SOURCE {
  CTextLineFile& lines;
  // Refers to m_nBoard, so a page header passed in Next sets the board for the records that
  // follow.
  int& nBoard;
  std::unordered_map<std::string, int> partsByName;

  // One line without its line end.
  bool ReadLine(std::string& sLine) {
    std::string_view sView;
    if (!lines.ReadLine(sView)) return false;
    sLine.assign(sView);
    return true;
  }

  bool Next(std::string& sLine) {
    if (!ReadLine(sLine)) return false;
    // A header starts at a line holding a single form feed and nothing else. If the input ends
    // before a line starting with "---", the result is false, as at the end of the file.
    if (sLine != "\f") return true;
    std::string sHeader;
    while (ReadLine(sHeader)) {
      if (sHeader.compare(0, 3, "---") == 0) return ReadLine(sLine);
      if (sHeader.compare(0, 5, "BOARD") == 0) TakeBoard(sHeader);
    }
    return false;
  }

  void TakeBoard(const std::string& sLine) {
    const size_t nOf = sLine.find("OF");
    // In "BOARD 2 OF 4" the "OF" is at position 8, so the three characters from 5 on give "2"
    // after trimming. The lower bound also keeps the unsigned subtraction below from wrapping.
    if (nOf == std::string::npos || nOf < 6) return;
    const std::string sNumber = Trimmed(sLine.substr(5, nOf - 5));
    int nNumber = 0;
    if (AllDigits(sNumber) && CNumberScan::Int(sNumber, nNumber, 1, kMaxBoard) == NUMBER_OK) nBoard = nNumber;
  }
};

bool CFunction_OutputNarMap::ParseNail(const std::string& sField, int& nNail, CString& sWhy) {
  // Drops the leading letter without looking at it. An empty field would make substr throw, so
  // ParseRecord tests the fields before it calls.
  const std::string_view number = std::string_view(sField).substr(1);
  const NUMBER_SCAN eResult = CNumberScan::Int(number, nNail, 0);
  if (eResult != NUMBER_OK) sWhy = CNumberScan::Reason(eResult, number);
  return eResult == NUMBER_OK;
}

void CFunction_OutputNarMap::SplitFields(const std::string& sText, std::vector<std::string>& fields) {
  size_t nPos = 0;
  while (nPos < sText.size()) {
    // Without a further divider the field runs to the end of the text. Fields are appended to the
    // list, which lets ParseRecord add continuation lines to the same record.
    const size_t nEnd = std::min(sText.find_first_of(" ,\t", nPos), sText.size());
    fields.push_back(Trimmed(sText.substr(nPos, nEnd - nPos)));
    if (nEnd + 1 >= sText.size()) return;
    nPos = SkipSpace(sText, nEnd + 1);
    if (nPos >= sText.size()) return;
    // A comma after the divider's white space belongs to that divider, and so does the white
    // space after it: "a , b" is two fields.
    if (sText[nPos] == ',') nPos = SkipSpace(sText, nPos + 1);
  }
}

BOOL CFunction_OutputNarMap::Read(const CString& sPath) {
  Output(TestforgeString(IDS_NAR_INPUT_FILE) + "--Nar");
  CRegularFileStream in(sPath);
  if (!in) {
    CResourceScope scope(TestforgeResources());
    AfxMessageBox(in.OpenFailure(TestforgeString(IDS_TESTFORGE_OPEN_FILE_FAIL)));
    return FALSE;
  }
  // The length is needed for the progress steps. A failed tellg gives -1, which is passed on as 0,
  // and the file is then read without moving the bar.
  in.seekg(0, std::ios::end);
  const std::streamoff nLength = in.tellg();
  in.seekg(0, std::ios::beg);
  ReadText(in, nLength > 0 ? static_cast<std::uint64_t>(nLength) : 0);
  return TRUE;
}

void CFunction_OutputNarMap::CountProgress(size_t nLength) {
  // The added 1 stands for the line end. With 5000 bytes the step is 50: two lines of 30
  // characters count 62, move the bar once and carry 12 over. Under 100 bytes the step is 0 and
  // the bar stays put.
  m_nProgress += nLength + 1;
  if (m_nProgressStep == 0 || m_nProgress <= m_nProgressStep) return;
  m_nProgress -= m_nProgressStep;
  if (m_pProgress != nullptr) m_pProgress->StepIt();
}

void CFunction_OutputNarMap::ReadText(std::istream& in, std::uint64_t nLength) {
  m_reportedSet.clear();
  m_nBoard = 1;
  m_nProgress = 0;
  m_nProgressStep = nLength / 100;
  if (m_pProgress != nullptr) m_pProgress->SetPos(0);
  CTextLineFile lines;
  lines.Attach(in, m_sNarPath);
  LINE_SOURCE source{lines, m_nBoard, PartsByName(m_pParts)};
  std::string sLine;
  bool bPreamble = true;
  while (bPreamble && source.ReadLine(sLine)) {
    CountProgress(sLine.size());
    bPreamble = sLine.compare(SkipSpace(sLine, 0), std::string::npos, "*/") != 0;
  }
  while (!bPreamble && source.Next(sLine)) {
    CountProgress(sLine.size());
    size_t i = SkipSpace(sLine, 0);
    if (i == sLine.size()) continue;
    // A record behind "#" is parsed like the others and merely flagged.
    const BOOL bCommented = sLine[i] == '#';
    if (bCommented) i = SkipSpace(sLine, i + 1);
    if (i == sLine.size() || sLine[i] != 'F') continue;
    ParseRecord(source, Trimmed(sLine.substr(i)), bCommented);
  }
  if (lines.IsLineTooLong()) Output(lines.TooLongMessage());
  Match();
}

void CFunction_OutputNarMap::ParseRecord(LINE_SOURCE& source, const std::string& sLine, BOOL bCommented) {
  // Taken before continuation lines are read, so that a message names the line on which the record
  // starts.
  const int nLine = source.lines.GetLine();
  std::vector<std::string> fields;
  SplitFields(sLine, fields);
  bool bContinued = !sLine.empty() && sLine.back() == ',';
  bool bComplete = true;
  std::string sNext;
  // The five fields are the nail, the node, the former nail, the connection and a first pin. A
  // trailing comma asks for another line whatever the count. Next lets a record run on past a page
  // header.
  while (fields.size() < 5 || bContinued) {
    if (!source.Next(sNext)) {
      bComplete = false;
      break;
    }
    CountProgress(sNext.size());
    sNext = Trimmed(sNext);
    if (sNext.empty()) continue;
    SplitFields(sNext, fields);
    bContinued = sNext.back() == ',';
  }
  // The order of the tests matters: bComplete vouches for five fields, and the emptiness test of
  // fields[2] must precede the look at its first character.
  const bool bValid = bComplete && fields[0].size() >= 2 && !fields[1].empty() && !fields[2].empty() &&
                      !fields[3].empty() && fields[2][0] == 'F';
  if (!bValid) {
    Output(Message(IDS_NAR_ERROR, IDS_NAR_FORMAT_INCORRECT, fields[0]));
    return;
  }
  NAR_RECORD record;
  CString sWhy;
  if (!ParseNail(fields[0], record.nNail, sWhy) || !ParseNail(fields[2], record.nOldNail, sWhy)) {
    Output(CLoadError::AtLine(m_sNarPath, nLine, sWhy) + ": " +
           Message(IDS_NAR_ERROR, IDS_NAR_FORMAT_INCORRECT, fields[0]));
    return;
  }
  record.sNode = fields[1];
  record.sConnection = fields[3];
  record.bCommented = bCommented;
  record.nBoard = m_nBoard;
  ResolvePins(fields, record, source.partsByName);
  m_records.push_back(std::move(record));
}

void CFunction_OutputNarMap::ResolvePins(const std::vector<std::string>& fields, NAR_RECORD& record,
                                         const std::unordered_map<std::string, int>& partsByName) {
  for (size_t i = 4; i < fields.size(); ++i) {
    std::string sField = fields[i];
    if (!sField.empty() && sField[0] == '*') sField.erase(0, 1);
    if (sField.empty()) continue;
    const size_t nDot = sField.find('.');
    if (nDot == std::string::npos) {
      Output(Message(IDS_NAR_WARNING, IDS_NAR_FORMAT_INCORRECT, sField));
      continue;
    }
    const std::string sPart = sField.substr(0, nDot);
    // Numbered test points and vias are passed over even if the job has such a part. Numbered
    // "VTP" names are looked up first and passed over when the job lacks them.
    if (IsNumbered(sPart, "TP") || IsNumbered(sPart, "VIA")) continue;
    const auto found = partsByName.find(sPart);
    if (found != partsByName.end()) {
      record.pins.emplace_back(sField.substr(nDot + 1));
      record.components.push_back(found->second);
      continue;
    }
    if (IsNumbered(sPart, "VTP")) continue;
    record.sUnresolved = sPart;
    if (m_reportedSet.emplace(sPart, true).second) Output(Message(IDS_NAR_WARNING, IDS_NAR_PART_NOT_FOUND, sPart));
  }
  // One unknown part leaves the list incomplete, so it is dropped as a whole; NetByPins then
  // returns -1 for this record.
  if (!record.sUnresolved.IsEmpty()) {
    record.components.clear();
    record.pins.clear();
    return;
  }
  SortComponents(record.components, &record.pins);
}

void CFunction_OutputNarMap::SortComponents(std::vector<int>& components, std::vector<CString>* pPins) {
  // Sorting positions instead of the components lets the pins follow. The stable sort keeps the
  // first pin of a repeated component: components {7,3,7} with pins {1,4,2} become {3,7} with
  // {4,1}.
  std::vector<size_t> order(components.size());
  std::iota(order.begin(), order.end(), size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return components[a] < components[b]; });
  std::vector<int> sorted;
  std::vector<CString> sortedPins;
  for (size_t k : order) {
    if (!sorted.empty() && sorted.back() == components[k]) continue;
    sorted.push_back(components[k]);
    if (pPins != nullptr) sortedPins.push_back((*pPins)[k]);
  }
  components.swap(sorted);
  if (pPins != nullptr) pPins->swap(sortedPins);
}

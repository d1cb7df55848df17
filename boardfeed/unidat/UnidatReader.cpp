// CUnidatReader: the two passes over the file, the choice of board and panel, the INFO block,
// field splitting, checked numbers and the layer names.
#include "unidat/UnidatReader.h"

#include <base/ResourceScope.h>
#include <base/String.h>
#include <boardfeed/IBoardImportSink.h>
#include <common/BoardUnits.h>
#include <corekit/IMath.h>

#include <algorithm>
#include <climits>
#include <cstring>

#include "framework/AtomValues.h"
#include "framework/PlainDecimal.h"
#include "import/CadReaders.h"
#include "res/BoardfeedResource.h"
#include "unidat/SelectBoardDlg.h"

namespace {

/// The highest layer id the host's layer table holds.
constexpr int kLastLayerId = 299;

/// Hands each field of sText, split at the characters isDelimiter accepts, to add(p, n); one
/// delimiter at the very end gives no further (empty) field.
template <class IS_DELIMITER, class ADD>
void ForEachFieldSplitBy(std::string_view sText, IS_DELIMITER isDelimiter, ADD add) {
  const char* p = sText.data();
  const char* const pEnd = p + sText.size();
  const char* pField = p;
  for (; p != pEnd; ++p) {
    // Neighbouring delimiters give an empty field between them: "1||3|" yields "1", "" and "3".
    if (!isDelimiter(*p)) continue;
    add(pField, static_cast<int>(p - pField));
    pField = p + 1;
  }
  if (pField != pEnd) add(pField, static_cast<int>(pEnd - pField));
}

/// The same split at any of the delimiters. Fields are short and most files have one
/// delimiter: one pass over the characters finds the fields sooner than a search per field.
template <class ADD>
void ForEachField(std::string_view sText, std::string_view sDelimiters, ADD add) {
  if (sDelimiters.size() == 1) {
    const char cDelimiter = sDelimiters[0];
    ForEachFieldSplitBy(
        sText, [cDelimiter](char c) { return c == cDelimiter; }, add);
    return;
  }
  // The delimiters are a set, not a sequence: "a, b" split at ", " gives "a", "" and "b".
  ForEachFieldSplitBy(
      sText, [sDelimiters](char c) { return sDelimiters.find(c) != std::string_view::npos; }, add);
}

}  // namespace

CUnidatReader::CUnidatReader() {
  // Index 0 goes to an empty name, so the first layer named gets 1. m_layerNames and m_signal
  // share their indices and must grow together.
  m_layerNames.Add("");
  m_signal.push_back(0);
}

CUnidatReader::~CUnidatReader() = default;

BOOL CUnidatReader::Parse() {
  CStringArray boards;
  CStringArray panels;
  CollectBlockNames(boards, panels);
  // A stop during the first pass leaves the name lists short, so it is tested before a choice is
  // offered from them.
  if (CheckUserAbort()) return FALSE;
  if (!SelectName(boards, m_sBoardName) || !SelectName(panels, m_sPanelName)) return FALSE;
  // The first pass has used up the lines; the second needs them again from the start, now that the
  // names are known.
  Rewind();
  ReadBlocks();
  // A stop leaves the board half read: nothing is built, and the import has failed.
  if (CheckUserAbort()) return FALSE;
  EmitBoard();
  return TRUE;
}

BOOL CUnidatReader::ToBoard(const CString& sField, LONG& nValue) {
  if (RoundToLong(AtomReal(sField) * m_dScale, nValue)) return TRUE;
  ReportError(sField, CAD_ERR_SYNTAX, nullptr);
  return FALSE;
}

// A plain decimal is scaled without building a CString. Any other spelling goes to the CString
// overload, which also does the reporting, so a field is reported once.
BOOL CUnidatReader::ToBoard(std::string_view sField, LONG& nValue) {
  double dValue = 0.0;
  if (!ReadPlainDecimal(sField, dValue)) return ToBoard(CString(sField), nValue);
  if (RoundToLong(dValue * m_dScale, nValue)) return TRUE;
  ReportError(CString(sField), CAD_ERR_SYNTAX, nullptr);
  return FALSE;
}

// Both coordinates go through locals, so pt keeps its old value when either one fails.
BOOL CUnidatReader::Point(std::string_view sX, std::string_view sY, POINT& pt) {
  LONG nX = 0;
  LONG nY = 0;
  if (!ToBoard(sX, nX) || !ToBoard(sY, nY)) return FALSE;
  pt = {nX, nY};
  return TRUE;
}

BOOL CUnidatReader::Integer(std::string_view sField, int& nValue) {
  return ReadPlainInt(sField, nValue) || Integer(CString(sField), nValue);
}

// Angles are rounded to whole numbers and not multiplied by the file's scale: 89.6 becomes 90
// whatever the units.
BOOL CUnidatReader::Angle(std::string_view sField, int& nValue) {
  double dValue = 0.0;
  if (!ReadPlainDecimal(sField, dValue)) return Angle(CString(sField), nValue);
  LONG nLong = 0;
  if (!RoundToLong(dValue, nLong)) {
    ReportError(CString(sField), CAD_ERR_SYNTAX, nullptr);
    return FALSE;
  }
  nValue = static_cast<int>(nLong);
  return TRUE;
}

BOOL CUnidatReader::Point(const CString& sX, const CString& sY, POINT& pt) {
  LONG nX = 0;
  LONG nY = 0;
  if (!ToBoard(sX, nX) || !ToBoard(sY, nY)) return FALSE;
  pt = {nX, nY};
  return TRUE;
}

BOOL CUnidatReader::Integer(const CString& sField, int& nValue) {
  if (AtomInt(sField, nValue)) return TRUE;
  ReportError(sField, CAD_ERR_SYNTAX, nullptr);
  return FALSE;
}

BOOL CUnidatReader::Angle(const CString& sField, int& nValue) {
  LONG nLong = 0;
  if (!RoundToLong(AtomReal(sField), nLong)) {
    ReportError(sField, CAD_ERR_SYNTAX, nullptr);
    return FALSE;
  }
  nValue = static_cast<int>(nLong);
  return TRUE;
}

// The count returned includes fields that were there before, so a caller testing it against a
// fixed number must pass an empty array.
int CUnidatReader::SplitFields(const CString& sText, CStringArray& fields, LPCSTR pszDelimiters) {
  return SplitFieldsFrom(sText, fields, fields.GetSize(), pszDelimiters);
}

// nFirst may be at most the array's present size, because new elements are added only at its end.
int CUnidatReader::SplitFieldsFrom(const CString& sText, CStringArray& fields, INT_PTR nFirst, LPCSTR pszDelimiters) {
  INT_PTR nCount = nFirst;
  ForEachField(sText.str(), pszDelimiters, [&](const char* pField, int nField) {
    // An element already there keeps its storage: a reused array allocates nothing per line.
    if (nCount == fields.GetSize()) fields.Add(CString());
    fields[nCount++].SetString(pField, nField);
  });
  // Fields left from a longer line are cut off: after six fields, a line of four shrinks the array
  // to four.
  if (fields.GetSize() > nCount) fields.SetSize(nCount);
  return static_cast<int>(nCount);
}

int CUnidatReader::SplitFieldViews(std::string_view sText, std::vector<std::string_view>& fields,
                                   LPCSTR pszDelimiters) {
  // The views own no characters, so the text behind sText must outlive them unchanged. Clearing
  // keeps the vector's storage for the next line.
  fields.clear();
  ForEachField(sText, pszDelimiters,
               [&](const char* pField, int nField) { fields.emplace_back(pField, static_cast<size_t>(nField)); });
  return static_cast<int>(fields.size());
}

int CUnidatReader::NetOfName(int nName) {
  if (nName == 0) return m_nets.GetNetIndex(CString());
  const size_t nId = static_cast<size_t>(nName);
  // -1 marks a name not yet looked up. Id 5 in an empty table grows it to six entries, and later
  // calls with 5 skip the net table. Ids must not be negative.
  if (nId >= m_netOfName.size()) m_netOfName.resize(nId + 1, -1);
  int& nNet = m_netOfName[nId];
  if (nNet < 0) nNet = m_nets.GetNetIndex(m_names.Name(nName));
  return nNet;
}

int CUnidatReader::GetLayerIndex(const CString& sName, BOOL bSignal) {
  int nIndex = m_layerIndex.Find(sName);
  if (nIndex < 0) {
    nIndex = static_cast<int>(m_layerNames.Add(sName));
    m_layerIndex.Add(sName, nIndex);
    m_signal.push_back(0);
    // Index 300 is the first beyond the table. The message comes once per reader, and the layer
    // still gets its index.
    if (nIndex > kLastLayerId && !m_bLayerLimitReported) {
      m_bLayerLimitReported = TRUE;
      ReportMessage(sName, BoardfeedString(IDS_LAYER_BEYOND_TABLE), FALSE, nullptr);
    }
  }
  // The mark is only ever set: a later call with bSignal FALSE leaves a copper layer as copper.
  if (bSignal) m_signal[static_cast<size_t>(nIndex)] = 1;
  return nIndex;
}

BOOL CUnidatReader::SelectName(CStringArray& names, CString& sChosen) {
  sChosen.Empty();
  // No names at all is no failure: the choice stays empty, and for the board ReadBlocks then takes
  // what follows INFO.
  if (names.IsEmpty()) return TRUE;
  if (names.GetSize() == 1) {
    sChosen = names[0];
    return TRUE;
  }
  // The scope stands before the dialog so that it covers both its construction and its run.
  CResourceScope scope(BoardfeedResources());
  CSelectBoardDlg dialog(names);
  if (dialog.DoModal() != IDOK || dialog.m_nSelected < 0 || dialog.m_nSelected >= names.GetSize()) return FALSE;
  sChosen = names[dialog.m_nSelected];
  return TRUE;
}

void CUnidatReader::CollectBlockNames(CStringArray& boards, CStringArray& panels) {
  // The first pass looks at block lines alone: the others are passed as they lie in the buffer.
  std::string_view sLine;
  while (ReadLineView(sLine, FALSE)) {
    if (!sLine.starts_with("%%%")) continue;
    CStringArray header;
    // A header without exactly one name is passed over silently here; ReadBlock reports it in the
    // second pass.
    if (SplitFields(CString(sLine.substr(3)), header, " ") != 2) continue;
    if (header[0] == "PCBOARD") boards.Add(header[1]);
    if (header[0] == "PANEL") panels.Add(header[1]);
  }
}

void CUnidatReader::ReadBlocks() {
  CString sLine;
  while (ReadLine(sLine, FALSE)) {
    // This also passes over the contents of blocks that were not chosen, since ReadBlock returns
    // from those at once.
    if (std::strncmp(sLine, "%%%", 3) != 0) continue;
    CStringArray header;
    if (SplitFields(sLine.Mid(3), header, " ") == 0) {
      ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
    } else if (header[0] == "INFO") {
      // INFO sets the scale and delimiters used as records are read, so blocks ahead of it are
      // read with the defaults, 100 and "|".
      ReadInfo();
      if (!m_sBoardName.IsEmpty()) continue;
      // A file that names no board holds it right after INFO.
      CStringArray board;
      board.Add("PCBOARD");
      // The empty name equals the empty m_sBoardName, which lets the made-up header pass the name
      // test in ReadBlock.
      board.Add("");
      ReadBlock(board, sLine, FALSE);
    } else if (header[0] == "PANEL") {
      ReadBlock(header, sLine, TRUE);
    } else if (header[0] == "PCBOARD") {
      ReadBlock(header, sLine, FALSE);
    } else {
      ReportError(sLine.Mid(3), CAD_ERR_UNKNOWN_SECTION, nullptr);
    }
  }
}

void CUnidatReader::ReadInfo() {
  CString sLine;
  while (NextSectionLine(sLine)) {
    CStringArray fields;
    // "DELIMITER=" splits into one field and is skipped, which leaves the setting as it was.
    if (SplitFields(sLine, fields, "=") != 2) continue;
    const CString& sKey = fields[0];
    const CString& sValue = fields[1];
    if (sKey == "DELIMITER") {
      m_sDelimiters = sValue;
    } else if (sKey == "UNITS") {
      if (sValue == "MM")
        m_dScale = UNITS_PER_MM;
      else if (sValue == "MIL")
        m_dScale = UNITS_PER_MIL;
      else if (sValue == "INCH")
        m_dScale = UNITS_PER_INCH;
      else
        ReportError("UNITS=" + sValue, CAD_ERR_SYNTAX, nullptr);
    } else if (sKey == "TOP_LAYER") {
      m_sTopLayer = sValue;
      m_nTopLayer = GetLayerIndex(sValue, TRUE);
    } else if (sKey == "BOTTOM_LAYER") {
      m_sBottomLayer = sValue;
      m_nBottomLayer = GetLayerIndex(sValue, TRUE);
    }
  }
}

void CUnidatReader::ReadBlock(const CStringArray& header, const CString& sLine, BOOL bPanel) {
  if (header.GetSize() != 2) {
    ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
    return;
  }
  if (header[1] != (bPanel ? m_sPanelName : m_sBoardName)) return;
  UNIDAT_BLOCK_DATA& data = bPanel ? m_panel : m_board;
  CString sSection;
  while (ReadLine(sSection, FALSE)) {
    // Lines of a section that ReadSection has no reader for are skipped here up to the next "%%"
    // line.
    if (std::strncmp(sSection, "%%", 2) != 0) continue;
    if (sSection.Left(3) == "%%%") {
      // The line opens the next block, so it goes back for ReadBlocks to read as a header.
      PushBackLine(sSection);
      return;
    }
    CStringArray fields;
    if (SplitFields(sSection.Mid(2), fields, " ") == 0)
      ReportError(sSection, CAD_ERR_SYNTAX, nullptr);
    else
      ReadSection(fields[0], data, bPanel);
  }
}

// Sections common to board and panel come first, then the panel's own, then those read for the
// board alone. An unlisted name, or one of the other kind, returns without a message.
void CUnidatReader::ReadSection(const CString& sName, UNIDAT_BLOCK_DATA& data, BOOL bPanel) {
  if (sName == "COMPONENTS") return ReadComponents(data);
  if (sName == "PADS") return ReadPads(data);
  if (sName == "PACKAGES") return ReadPackages(data);
  if (sName == "FIDUCIALS") return ReadFiducials(data);
  if (sName == "TRACKS" || sName == "CONDUCTIONS") return ReadNetGraphics(data, TRUE);
  if (sName == "DRAWINGS") return ReadNetGraphics(data, FALSE);
  if (sName == "OTHER_DRILLINGS") return ReadDrillings(data);
  if (sName == "OUTLINES") return ReadOutlines(data);
  if (bPanel) {
    if (sName == "PANELSTRUCTURE") ReadPanelStructure(data);
    return;
  }
  if (sName == "COMPONENT_PINS") return ReadComponentPins(data);
  if (sName == "VIAS") return ReadVias(data);
  if (sName == "TEST_NEEDLES" || sName == "TEST_NEADLES") return ReadNeedles(data);
}

BOOL CUnidatReader::NextSectionLine(CString& sLine) {
  if (!ReadLine(sLine, FALSE)) return FALSE;
  // Two signs also match "%%%", so a section ends at the next block as well, while lines such as
  // "%POLY" with one sign still belong to it.
  if (std::strncmp(sLine, "%%", 2) != 0) return TRUE;
  PushBackLine(sLine);
  return FALSE;
}

BOOL CUnidatReader::NextSectionLine(std::string_view& sLine) {
  if (!ReadLineView(sLine, FALSE)) return FALSE;
  if (!sLine.starts_with("%%")) return TRUE;
  PushBackLine(CString(sLine));
  return FALSE;
}

BOOL CUnidatReader::RecordFields(const CString& sLine, int nMin, CStringArray& fields) {
  // Extra fields are allowed. One delimiter at the end adds no field, so "a|b|" counts as two
  // against nMin.
  if (SplitFieldsFrom(sLine, fields, 0, m_sDelimiters) >= nMin) return TRUE;
  ReportError(sLine, CAD_ERR_SYNTAX, nullptr);
  return FALSE;
}

BOOL ImportUnidat(const CString& sPath, IBoardImportSink* pSink) {
  // Each import gets its own reader, so scale, delimiters, layers and chosen names start from
  // their defaults.
  CUnidatReader reader;
  return reader.Import(sPath, pSink);
}

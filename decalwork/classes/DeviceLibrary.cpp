// The device library writer and reader.
#include <decalwork/DeviceLibrary.h>

#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <base/LoadError.h>
#include <base/SaveFile.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IPartManager.h>
#include <corekit/NumberScan.h>
#include <corekit/TextLineFile.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>

#include "res/DecalworkResource.h"
#include "scan/PartNameIndex.h"

namespace {

// Writes the parts of a board as a text library of devices and reads such a text back onto the
// parts. The writer groups live parts with equal class, decal, value and tolerance into one record
// each and folds their names into runs such as R1-R3. The reader works in two steps: Read collects
// one assignment per part index and reports errors, and Apply then changes the parts, so a caller
// can stop in between. Both steps address parts by index, so the part list must keep its order
// from the reader's construction to Apply.
constexpr int kItemsPerLine = 8;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool AllDigits(const CString& s) {
  // An empty text is no number, so a name or range end without digits fails here.
  if (s.IsEmpty()) return false;
  for (int i = 0; i < s.GetLength(); ++i) {
    if (!IsDigit(s[i])) return false;
  }
  return true;
}

/// The decimal value of a text of digits; FALSE when it does not fit an int.
bool ParseNumber(const CString& sDigits, int* pValue) {
  return CNumberScan::Int(sDigits.GetString(), *pValue, 0) == NUMBER_OK;
}

CString PartName(IPart* pPart) {
  CString sName;
  pPart->GetName(&sName);
  return sName;
}

bool IsLive(IPart* pPart) {
  return pPart != nullptr && !pPart->IsDeleted();
}

// ---- writing ----

struct SplitName {
  CString sPrefix;
  /// -1 when the name has no number.
  int nNumber = -1;
};

/// Prefix up to the first digit 1-9 (without one, all but the last character) and the number
/// the remaining digits make.
SplitName Split(const CString& sName) {
  int nCut = -1;
  for (int i = 0; i < sName.GetLength() && nCut < 0; ++i) {
    if (sName[i] >= '1' && sName[i] <= '9') nCut = i;
  }
  // Without a digit 1-9 only the last character can be the number: "R0" splits into "R" and 0.
  // Zeros before the first 1-9 stay in the prefix, so "R007" becomes "R00" and 7 and is written
  // back unchanged.
  if (nCut < 0) nCut = std::max(sName.GetLength() - 1, 0);
  const CString sRest = sName.Mid(nCut);
  SplitName split;
  // A name stays whole when it has no prefix ("12"), when something follows the digits ("C1A") or
  // when the number does not fit. INT_MAX is refused because the sort key and the run check add 1
  // to the number.
  if (nCut == 0 || !AllDigits(sRest) || !ParseNumber(sRest, &split.nNumber) || split.nNumber == INT_MAX) {
    split.sPrefix = sName;
    split.nNumber = -1;
    return split;
  }
  split.sPrefix = sName.Left(nCut);
  return split;
}

// Names that follow each other under one prefix. A name without a number sits whole in sPrefix
// with both ends at -1, and an empty sPrefix means that no run has begun.
struct Run {
  CString sPrefix;
  int nStart = -1;
  int nEnd = -1;
};

CString RunText(const Run& run) {
  CString s;
  if (run.nStart < 0) return run.sPrefix;
  if (run.nStart == run.nEnd) {
    s.Format("%s%d", run.sPrefix.GetString(), run.nStart);
  } else {
    s.Format("%s%d-%s%d", run.sPrefix.GetString(), run.nStart, run.sPrefix.GetString(), run.nEnd);
  }
  return s;
}

struct Device {
  int nClass;
  int nDecal;
  CString sValue;
  CString sTolerance;
  BOOL bHasValues;
};

Device DeviceOf(IPart* pPart) {
  CString texts[PART_TEXT_COUNT];
  // GetValues fills texts while this initialiser runs, so value and tolerance can be copied only
  // after it.
  Device device{pPart->GetPartClass(), pPart->GetDecal(), CString(), CString(), pPart->GetValues(texts)};
  device.sValue = texts[PART_TEXT_VALUE];
  device.sTolerance = texts[PART_TEXT_TOL_PLUS];
  return device;
}

CString DeviceKey(const Device& d) {
  CString sKey;
  // Adding 1 turns the -1 of a missing class or decal into 000, and the padding lets text order
  // follow the numbers up to 999. Class -1, decal 4, value 10K and tolerance 5 give
  // "000_005_10K_5".
  sKey.Format("%.3d_%.3d_%s_%s", d.nClass + 1, d.nDecal + 1, d.sValue.GetString(), d.sTolerance.GetString());
  return sKey;
}

bool SameDevice(const Device& a, const Device& b) {
  return a.nClass == b.nClass && a.nDecal == b.nDecal && a.sValue == b.sValue && a.sTolerance == b.sTolerance;
}

// An empty field is written as "?", which Assign turns back into an empty text.
CString OrQuery(const CString& s) {
  return s.IsEmpty() ? CString("?") : s;
}

void WriteDevice(COutputText& out, const Device& d, const std::vector<CString>& names, IDecalTable* pDecals,
                 IPartClassTable* pClasses) {
  for (const CString& sLine : DevicePartLines(names)) out.Line(sLine);
  CString sOutline;
  if (pDecals != nullptr) pDecals->GetDecalName(d.nDecal, &sOutline);
  sOutline = OrQuery(sOutline);
  out.Line("FIL=\"" + sOutline + "\"");
  out.Line("NAM=" + sOutline);
  // A device with neither values nor a class gets no VAL and TOL lines; the reader then leaves
  // both fields empty.
  if (d.bHasValues || d.nClass != -1) {
    out.Line("VAL=" + OrQuery(d.sValue));
    out.Line("TOL=" + OrQuery(d.sTolerance));
  }
  CString sClass;
  if (d.nClass != -1 && pClasses != nullptr) pClasses->GetDefaultClassName(&sClass, d.nClass, TRUE);
  if (!sClass.IsEmpty()) out.Line("TYP=" + sClass);
  out.Line(":EOD");
  out.Line("");
}

}  // namespace

// Sorts the names by prefix and padded number, then joins neighbours into runs. R3, C5, R1 and R2
// get the keys R0004, C0006, R0002 and R0003 and come out as "PART=C5,R1-R3". A name given twice
// does not continue a run and is written twice.
std::vector<CString> DevicePartLines(const std::vector<CString>& names) {
  struct Sorted {
    std::string sKey;
    SplitName split;
  };
  std::vector<Sorted> sorted;
  sorted.reserve(names.size());
  for (const CString& sName : names) {
    Sorted entry{std::string(), Split(sName)};
    CString sKey;
    sKey.Format("%s%.4d", entry.split.sPrefix.GetString(), entry.split.nNumber + 1);
    entry.sKey = sKey.GetString();
    sorted.push_back(std::move(entry));
  }
  std::stable_sort(sorted.begin(), sorted.end(), [](const Sorted& a, const Sorted& b) { return a.sKey < b.sKey; });
  std::vector<CString> lines(1, CString("PART="));
  int nItems = 0;
  auto emit = [&](const Run& run) {
    // The run is still in its starting state before the first name, and stays so when there are no
    // names.
    if (run.sPrefix.IsEmpty()) return;
    ++nItems;
    if (nItems > 1) lines.back() += ",";
    // The test falls on the 8th, 16th and later such items, so the first line holds seven items
    // and a full later one eight. The comma stays at the end of the line before; the reader skips
    // the empty item this makes.
    if (nItems % kItemsPerLine == 0) lines.emplace_back("PART=");
    lines.back() += RunText(run);
  };
  Run run;
  for (const Sorted& entry : sorted) {
    const SplitName& s = entry.split;
    // A run goes on only from a numbered name: "R" and "R0" are two items.
    if (run.nStart >= 0 && s.nNumber >= 0 && s.sPrefix == run.sPrefix && s.nNumber == run.nEnd + 1) {
      run.nEnd = s.nNumber;
      continue;
    }
    emit(run);
    run = Run{s.sPrefix, s.nNumber, s.nNumber};
  }
  // The loop emits a run only when the next one begins, so the last is still open here.
  emit(run);
  return lines;
}

void WriteDeviceLibrary(COutputText& out, const CString& sTitle, const CTime& time, IPartManager* pParts,
                        IDecalTable* pDecals, IPartClassTable* pClasses) {
  out.FormatLine(":REM  %s  JOB DEVICE LIBRARY  Vexa-ICT  %s", sTitle.GetString(),
                 time.Format("%d-%B-%Y  %H:%M").GetString());
  out.Line("");
  out.Line(":LIB=LIBRARY\\DEVICE");
  out.Line("");
  if (pParts == nullptr) return;
  struct Entry {
    std::string sKey;
    Device device;
    int nPart;
  };
  std::vector<Entry> entries;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    // Deleted parts get no entry, while i stays the index in the part manager, by which the name
    // is fetched later.
    if (!IsLive(pPart)) continue;
    Device device = DeviceOf(pPart);
    entries.push_back({DeviceKey(device).GetString(), device, i});
  }
  // By key; a value or tolerance holding "_" can make two devices share a key, so the fields
  // themselves break the tie and end a device.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    if (a.sKey != b.sKey) return a.sKey < b.sKey;
    const Device& x = a.device;
    const Device& y = b.device;
    if (x.nClass != y.nClass || x.nDecal != y.nDecal)
      return std::tie(x.nClass, x.nDecal) < std::tie(y.nClass, y.nDecal);
    const int nValue = std::strcmp(x.sValue.GetString(), y.sValue.GetString());
    if (nValue != 0) return nValue < 0;
    return std::strcmp(x.sTolerance.GetString(), y.sTolerance.GetString()) < 0;
  });
  for (size_t g = 0; g < entries.size();) {
    std::vector<CString> names;
    size_t e = g;
    // e stops one past the group that begins at g. The first entry always equals itself, so e
    // passes g and the outer loop moves on.
    for (; e < entries.size() && SameDevice(entries[e].device, entries[g].device); ++e)
      names.push_back(PartName(pParts->GetPart(entries[e].nPart)));
    WriteDevice(out, entries[g].device, names, pDecals, pClasses);
    g = e;
  }
}

// ---- reading ----

CDeviceLibraryReader::CDeviceLibraryReader(IPartManager* pParts, IDecalTable* pDecals, IPartClassTable* pClasses,
                                           IOutputWnd* pOutput)
    : m_pParts(pParts),
      m_pDecals(pDecals),
      m_pClasses(pClasses),
      m_pOutput(pOutput),
      m_index(std::make_unique<CPartNameIndex>(pParts)) {
  // The class table and the part manager are used unchecked here and must exist; the decal table
  // and the output window may be null. Each name is kept under its class index, which is what
  // ClassByName returns.
  for (int i = 0; i < PART_CLASS_BUILTIN_COUNT; ++i) m_pClasses->GetDefaultClassName(&m_classNames[i], i, TRUE);
  // One empty slot per part; a slot still empty in Apply means that the file gave the part no
  // valid assignment.
  m_assignments.resize(static_cast<size_t>(pParts->GetPartCount()));
}

CDeviceLibraryReader::~CDeviceLibraryReader() = default;

void CDeviceLibraryReader::Report(const CString& sText) {
  // Set even when there is no window to show the text.
  m_bError = TRUE;
  if (m_pOutput != nullptr) m_pOutput->OutputText(sText, nullptr, nullptr);
}

void CDeviceLibraryReader::Read(const char* pData, size_t nSize, IProgressBar* pProgress) {
  std::istringstream in(std::string(pData, nSize));
  CTextLineFile lines;
  lines.Attach(in, CString());
  ReadLines(lines, static_cast<LONGLONG>(nSize), pProgress);
}

void CDeviceLibraryReader::Read(CTextLineFile& lines, IProgressBar* pProgress) {
  ReadLines(lines, lines.GetLength(), pProgress);
}

void CDeviceLibraryReader::ReadLines(CTextLineFile& lines, LONGLONG nSize, IProgressBar* pProgress) {
  // One step stands for a hundredth of the size. At 5000 bytes nStep is 50; a count of 60 makes
  // one step and carries 10 over. A line makes one step at most, however long it is.
  const LONGLONG nStep = nSize / 100;
  LONGLONG nCounted = 0;
  std::string_view sLine;
  m_sFileName = lines.GetName();
  while (lines.ReadLine(sLine)) {
    m_nLine = lines.GetLine();
    nCounted += static_cast<LONGLONG>(sLine.size());
    if (nCounted > nStep) {
      nCounted -= nStep;
      if (pProgress != nullptr) pProgress->StepIt();
    }
    // Such a line is reported and skipped, and reading goes on with the next one.
    if (sLine.size() > kMaxLineLength) {
      CString sText;
      sText.Format(DecalworkString(IDS_DECALWORK_LINE_TOO_LONG), lines.GetLine());
      Report(sText);
    } else {
      ReadLine(CString(sLine));
    }
  }
  // A line past the line source's bound ends the reading, said with its place.
  if (lines.IsLineTooLong()) Report(lines.TooLongMessage());
  // A record that no ":EOD" closed is dropped.
  m_record = Record();
}

void CDeviceLibraryReader::ReadLine(CString sLine) {
  sLine.Trim();
  if (sLine.IsEmpty()) return;
  if (sLine == ":EOD") {
    ProcessRecord();
    m_record = Record();
    return;
  }
  // This has to come before the search for "=", since ":LIB=LIBRARY\DEVICE" has one too. The
  // ":REM" title line is passed over here as well.
  if (sLine[0] == ':') return;
  const int nEqual = sLine.Find('=');
  if (nEqual < 0) return;
  CString sKey = sLine.Left(nEqual);
  sKey.TrimRight();
  sKey.MakeUpper();
  CString sValue = sLine.Mid(nEqual + 1);
  sValue.TrimLeft();
  sValue.MakeUpper();
  // PART lines add up over a record, while for the other keys the last line wins. FIL has no
  // branch: the writer puts the same outline into NAM, without quotes.
  if (sKey == "PART") {
    // The comma keeps the last item of one line apart from the first of the next; ProcessRecord
    // drops the empty item it puts at the front.
    m_record.sParts += "," + sValue;
  } else if (sKey == "NAM") {
    m_record.sName = sValue;
  } else if (sKey == "VAL") {
    m_record.sValue = sValue;
  } else if (sKey == "TOL") {
    m_record.sTolerance = sValue;
  } else if (sKey == "TYP") {
    m_record.sType = sValue;
    // Kept because the type is examined only at ":EOD", when m_nLine has moved on.
    m_record.nTypeLine = m_nLine;
  } else if (sKey == "CLASS") {
    m_record.sClass = sValue;
  }
}

void CDeviceLibraryReader::ProcessRecord() {
  const CString& sList = m_record.sParts;
  // A list that ends in a comma gives one more pass with an empty item; after the last item nPos
  // is past the length and the loop ends.
  for (int nPos = 0; nPos <= sList.GetLength();) {
    int nComma = sList.Find(',', nPos);
    if (nComma < 0) nComma = sList.GetLength();
    CString sItem = sList.Mid(nPos, nComma - nPos);
    nPos = nComma + 1;
    sItem.Trim();
    if (sItem.IsEmpty()) continue;
    if (sItem.Find('-') >= 0) {
      ExpandRange(sItem);
    } else {
      Assign(sItem);
    }
  }
}

void CDeviceLibraryReader::ExpandRange(const CString& sItem) {
  const int nDash = sItem.Find('-');
  CString sLeft = sItem.Left(nDash);
  sLeft.TrimRight();
  CString sRight = sItem.Mid(nDash + 1);
  sRight.TrimLeft();
  auto prefixOf = [this](const CString& sEnd) {
    CString sPrefix;
    m_pClasses->MatchClass(&sPrefix, sEnd);
    // A prefix that takes up the whole text would leave no digits, so the last character is given
    // back as the number.
    if (sPrefix.GetLength() == sEnd.GetLength()) sPrefix = sEnd.Left(std::max(sEnd.GetLength() - 1, 0));
    return sPrefix;
  };
  const CString sPrefix = prefixOf(sLeft);
  const CString sFirst = sLeft.Mid(sPrefix.GetLength());
  const CString sLast = sRight.Mid(sPrefix.GetLength());
  int a = 0;
  int b = 0;
  // Both ends need the same prefix and plain digits; AllDigits comes before ParseNumber because
  // the number scan would also take a sign. The first number must be the smaller, so "R3-R3" is
  // reported. The difference is taken in long long, and a range yields at most kMaxRangeNames
  // names.
  const bool bValid = !sPrefix.IsEmpty() && prefixOf(sRight) == sPrefix && AllDigits(sFirst) && AllDigits(sLast) &&
                      ParseNumber(sFirst, &a) && ParseNumber(sLast, &b) && a < b &&
                      static_cast<long long>(b) - a < kMaxRangeNames;
  if (!bValid) {
    Report(DecalworkString(IDS_DECALWORK_FORMAT_ERROR) + sItem);
    return;
  }
  // A leading zero in the first number fixes the width. With the prefix "R", "R08-R10" gives R08,
  // R09 and R10, while "R8-R10" gives R8, R9 and R10.
  const int nWidth = sFirst[0] == '0' ? sFirst.GetLength() : 0;
  for (int k = a;; ++k) {
    CString sName;
    sName.Format("%s%0*d", sPrefix.GetString(), nWidth, k);
    Assign(sName);
    // Leaving before the increment keeps k from overflowing when b is INT_MAX.
    if (k == b) break;
  }
}

int CDeviceLibraryReader::ClassByName(const CString& sName) const {
  for (int i = 0; i < PART_CLASS_BUILTIN_COUNT; ++i) {
    if (m_classNames[i] == sName) return i;
  }
  return -1;
}

// CLASS decides when it is given, and TYP is looked at only without it. TRUE with -1 means that
// the record names no class; FALSE means that an error was reported and the part must not be
// assigned.
BOOL CDeviceLibraryReader::RecordClass(int* pClass) {
  const CString& sClass = m_record.sClass;
  const CString& sType = m_record.sType;
  *pClass = -1;
  if (!sClass.IsEmpty() && sClass != "?") {
    *pClass = ClassByName(sClass);
    if (*pClass >= 0) return TRUE;
    Report(DecalworkString(IDS_DECALWORK_CLASS_NOT_DEFINED) + ":" + sClass);
    return FALSE;
  }
  if (sType.IsEmpty() || sType == "?") return TRUE;
  // The writer puts class names here, and a word that names no class is type code 0, as the
  // files written before rely on; a text that begins as a number is a type code read whole.
  const int nNamed = ClassByName(sType);
  if (nNamed >= 0) {
    *pClass = nNamed;
    return TRUE;
  }
  const bool bNumber = IsDigit(sType[0]) || sType[0] == '+' || sType[0] == '-' || sType[0] == '.';
  // Stays 0 for a word, which then goes through KindToClass like a number that was read: "12"
  // passes 12, an unknown "ABC" passes 0, and "1X" is reported at the line of its TYP.
  int nKind = 0;
  const NUMBER_SCAN eRead = bNumber ? CNumberScan::Int(sType.GetString(), nKind) : NUMBER_OK;
  if (eRead != NUMBER_OK) {
    Report(CLoadError::AtLine(m_sFileName, m_record.nTypeLine, "TYP=" + CNumberScan::Reason(eRead, sType.GetString())));
    return FALSE;
  }
  *pClass = m_pClasses->KindToClass(nKind);
  return TRUE;
}

void CDeviceLibraryReader::Assign(const CString& sName) {
  const int nPart = m_index->Find(sName);
  if (nPart < 0) {
    Report(DecalworkString(IDS_DECALWORK_PART_NOT_EXIST) + ":" + sName);
    return;
  }
  auto& slot = m_assignments[static_cast<size_t>(nPart)];
  // The first valid listing wins; a later one is reported and changes nothing.
  if (slot) {
    Report(DecalworkString(IDS_DECALWORK_PART_LISTED_TWICE) + ":" + sName);
    return;
  }
  int nClass = -1;
  // The slot is filled only after the class has been settled, so a part with a bad class stays
  // unassigned. The class is worked out anew for each part, so its error is reported for each one
  // too.
  if (!RecordClass(&nClass)) return;
  auto unquery = [](const CString& s) { return s == "?" ? CString() : s; };
  slot = std::make_unique<Assignment>();
  slot->sValue = unquery(m_record.sValue);
  slot->sTolerance = unquery(m_record.sTolerance);
  slot->sOutline = unquery(m_record.sName);
  slot->nClass = nClass;
}

void CDeviceLibraryReader::Apply() {
  int nMisses = 0;
  auto miss = [&](const CString& sText, IPart* pPart) {
    ++nMisses;
    // Misses are counted beyond the limit but shown only below it, so at most kMaxMisses - 1 lines
    // appear before the closing "... ...".
    if (nMisses < kMaxMisses && m_pOutput != nullptr) m_pOutput->OutputText(sText, pPart->GetPinLayer(0), pPart);
  };
  // The slots were made when the reader was constructed; parts added since have none and are left
  // alone.
  const int nCount = std::min(m_pParts->GetPartCount(), static_cast<int>(m_assignments.size()));
  for (int i = 0; i < nCount; ++i) {
    IPart* pPart = m_pParts->GetPart(i);
    if (!IsLive(pPart)) continue;
    const Assignment* pAssigned = m_assignments[static_cast<size_t>(i)].get();
    if (pAssigned == nullptr) {
      miss(DecalworkString(IDS_DECALWORK_PART_NOT_IN_FILE) + ":" + PartName(pPart), pPart);
      continue;
    }
    pPart->SetPartClass(pAssigned->nClass);
    CString texts[PART_TEXT_COUNT];
    texts[PART_TEXT_VALUE] = pAssigned->sValue;
    texts[PART_TEXT_TOL_PLUS] = pAssigned->sTolerance;
    texts[PART_TEXT_TOL_MINUS] = pAssigned->sTolerance;
    texts[PART_TEXT_DESCRIPTION] = pAssigned->sOutline;
    pPart->SetValues(texts, 0x13);
    CString current[PART_TEXT_COUNT];
    // The part is read again after the first write, and this second call is made only when its
    // description is then empty.
    if (pPart->GetValues(current) && current[PART_TEXT_DESCRIPTION].IsEmpty()) pPart->SetValues(texts, 4);
    if (pAssigned->sOutline.IsEmpty()) {
      // An empty or "?" outline takes the decal away, whereas a name the table does not know
      // leaves the decal as it was. Class and values have been set by then in both cases.
      pPart->SetDecal(-1);
      continue;
    }
    const int nDecal = m_pDecals != nullptr ? m_pDecals->FindDecal(pAssigned->sOutline) : -1;
    if (nDecal >= 0) {
      pPart->SetDecal(nDecal);
    } else {
      miss(DecalworkString(IDS_DECALWORK_OUTLINE_NOT_DEFINED) + ":" + pAssigned->sOutline, pPart);
    }
  }
  if (nMisses >= kMaxMisses && m_pOutput != nullptr) m_pOutput->OutputText("... ...", nullptr, nullptr);
}

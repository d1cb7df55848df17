// The nails list writer and the operations on nail lists.
#include <base/SaveFile.h>
#include <base/Time.h>
#include <common/QvRef.h>
#include <corekit/ISort.h>
#include <wirebridge/NailList.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "nails/NailAt.h"

namespace {

// A coordinate in the output unit: 3 decimals for millimetres, 5 for inches.
CString CoordText(double fValue, BOOL bMetric) {
  // The doubled percent sign leaves a format with the number of places in it, "%.3f" or "%.5f", so
  // 1.5 becomes "1.500" in metric and "1.50000" in inch.
  CString sFormat;
  sFormat.Format("%%.%df", bMetric ? 3 : 5);
  CString sText;
  sText.Format(sFormat, fValue);
  return sText;
}

// Sorts records that carry each pointer beside its nail number as a double key, then writes the
// pointers back. The order stays as it is when no sorter could be created or there are fewer than
// two nails.
void SortNailsByNumber(std::vector<NAIL_INFO*>& nails) {
  CQvRef<ISort> sort(CreateISort());
  if (!sort || nails.size() < 2) return;
  std::vector<SORT_DOUBLE_RECORD> records(nails.size());
  for (size_t i = 0; i < nails.size(); ++i) {
    records[i].data.pData = nails[i];
    records[i].fKey = nails[i]->nNail;
  }
  sort->SortDoubleRecord(records.data(), static_cast<int>(records.size()));
  for (size_t i = 0; i < nails.size(); ++i) nails[i] = static_cast<NAIL_INFO*>(records[i].data.pData);
}

// Sorts records that carry the name and the nail's position, since their value is an int and
// cannot hold a pointer. Without a sorter the order stays as it is.
void SortNailsByName(std::vector<NAIL_INFO*>& nails) {
  CQvRef<ISort> sort(CreateISort());
  if (!sort || nails.size() < 2) return;
  std::vector<SORT_KEY_STRING> records(nails.size());
  for (size_t i = 0; i < nails.size(); ++i) {
    records[i].nValue = static_cast<int>(i);
    records[i].sText = nails[i]->sName;
  }
  sort->SortKeyString(records.data(), static_cast<int>(records.size()));
  // The sorted positions refer to the order before the sort, so the pointers are read from a copy;
  // reading from the list being written would lose nails already overwritten.
  const std::vector<NAIL_INFO*> before = nails;
  for (size_t i = 0; i < nails.size(); ++i) nails[i] = before[static_cast<size_t>(records[i].nValue)];
}

}  // namespace

struct CNetNameIndex::CImpl {
  std::unordered_map<std::string, int> indexes;
};

CNetNameIndex::CNetNameIndex() : m_pImpl(std::make_unique<CImpl>()) {}

CNetNameIndex::~CNetNameIndex() = default;

// Returns the index of a net and gives a new name the next free one. try_emplace leaves a known
// name alone, so the nets A, B, A give 0, 1, 0 and the count stays 2.
int CNetNameIndex::Add(const CString& sNet) {
  const int nNext = GetCount();
  return m_pImpl->indexes.try_emplace(std::string(sNet, static_cast<size_t>(sNet.GetLength())), nNext).first->second;
}

int CNetNameIndex::GetCount() const {
  return static_cast<int>(m_pImpl->indexes.size());
}

CNailListWriter::~CNailListWriter() = default;

void CNailListWriter::WriteNails(COutputText& out, CPtrArray& nails, const CString& sJobName, BOOL bMetric,
                                 double fScale) {
  CNetNameIndex nets;
  // The nets are numbered before any text is written because the heading states their count. This
  // overwrites nNet in the caller's own records.
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) NailAt(nails, i)->nNet = nets.Add(NailAt(nails, i)->sNet);
  const int nCount = static_cast<int>(nails.GetSize());
  const CString sDate = m_dateText ? m_dateText() : NailListDateNow();
  out.FormatLine(" %s        Vexa-ICT,", static_cast<const char*>(sJobName));
  out.Line("");
  out.FormatLine(" Test Fixture Nails     %d/%d  Selected Drills           %s", nCount, nCount,
                 static_cast<const char*>(sDate));
  out.FormatLine("                        %d Nails,  %d Nets               %s units", nCount, nets.GetCount(),
                 bMetric ? "Metric" : "Inch");
  out.Line("");
  out.Line("Nail         X         Y   Type Grid T/B  Net   Net Name   Virtual Pin/Via");
  out.Line("");
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    const NAIL_INFO& nail = *NailAt(nails, i);
    CString sName = nail.sName;
    // A nail without a name is printed as its number, 12 as "$12"; the record keeps its empty
    // name.
    if (sName.IsEmpty()) sName.Format("$%d", nail.nNail);
    // nNet counts from 0 and is printed from 1. The widths are minimums, so a longer name is not
    // cut but moves the rest of its row to the right.
    out.FormatLine("%-5s %9s %9s %3d %3s %5s  #%-4d %-16s %c %s", static_cast<const char*>(sName),
                   static_cast<const char*>(CoordText(nail.fX * fScale, bMetric)),
                   static_cast<const char*>(CoordText(nail.fY * fScale, bMetric)), nail.nType, "A1",
                   nail.bTop ? "(T)" : "(B)", nail.nNet + 1, static_cast<const char*>(nail.sNet), 'V', "VIA .");
  }
}

// Puts the unnamed nails first, by number, and the named ones after them, by name. Each pointer
// goes into just one of the two lists, so writing both back fills the same slots again and loses
// no nail.
void SortNails(CPtrArray& nails) {
  std::vector<NAIL_INFO*> unnamed;
  std::vector<NAIL_INFO*> named;
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) {
    NAIL_INFO* pNail = NailAt(nails, i);
    (pNail->sName.IsEmpty() ? unnamed : named).push_back(pNail);
  }
  SortNailsByNumber(unnamed);
  SortNailsByName(named);
  INT_PTR n = 0;
  for (NAIL_INFO* pNail : unnamed) nails.SetAt(n++, pNail);
  for (NAIL_INFO* pNail : named) nails.SetAt(n++, pNail);
}

// Makes a new record for each nail, to be released with FreeNails. The destination must own no
// nails on entry, because its slots are overwritten and not deleted.
void CopyNails(CPtrArray& destination, const CPtrArray& source) {
  destination.SetSize(source.GetSize());
  for (INT_PTR i = 0; i < source.GetSize(); ++i) destination.SetAt(i, new NAIL_INFO(*NailAt(source, i)));
}

// The list must own its nails, and no other list may still use the same pointers. Emptying it
// afterwards means that a second call finds nothing to delete.
void FreeNails(CPtrArray& nails) {
  for (INT_PTR i = 0; i < nails.GetSize(); ++i) delete NailAt(nails, i);
  nails.SetSize(0);
}

// Searches the names one by one and returns the index of an equal one; otherwise the name is
// appended and its new index returned, so a list filled through here holds no duplicates.
int AddNetName(CStringArray& names, const CString& sNet) {
  for (INT_PTR i = 0; i < names.GetSize(); ++i) {
    if (names.GetAt(i) == sNet) return static_cast<int>(i);
  }
  return static_cast<int>(names.Add(sNet));
}

CString NailListDateNow() {
  return CTime::GetCurrentTime().Format("%d-%B-%Y %H:%M");
}

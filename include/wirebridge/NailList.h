// The nails the fixture converters find and the nails list they write: NAIL_INFO, the nail list
// that owns such records, the operations on it and CNailListWriter, which writes a list as the
// "Test Fixture Nails" text.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <functional>
#include <memory>

#include "WirebridgeExport.h"

class COutputText;

/// One nail found by a converter; created with new and owned by the nail list holding it.
struct NAIL_INFO {
  int nNail = 0;      ///< nail number, shown as "$n" when the nail has no name
  double fX = 0.0;    ///< X in the creator's unit (the writer's scale turns it into the output unit)
  double fY = 0.0;    ///< Y in the same unit
  int nType = 0;      ///< probe type code, printed unchanged
  BOOL bTop = FALSE;  ///< nonzero: the nail probes the top side
  CString sNet;       ///< net name, compared as exact bytes
  int nNet = 0;       ///< net index, set by the writer
  CString sName;      ///< nail name; empty when the creator gives none
};

/// Writes nail lists. It has no state: any instance serves.
class WIREBRIDGE_API CNailListWriter {
public:
  virtual ~CNailListWriter();

  /// Appends the header and one row per record, in list order, to the text; numbers every
  /// record's net by first appearance. bMetric chooses "Metric" and 3 decimals, otherwise
  /// "Inch" and 5; each coordinate is multiplied by fScale.
  void WriteNails(COutputText& out, CPtrArray& nails, const CString& sJobName, BOOL bMetric, double fScale);

  /// The date text of the header; the current local time in English unless set (tests fix it).
  std::function<CString()> m_dateText;
};

/// Unnamed records by ascending number, then named records by ascending name (bytes).
WIREBRIDGE_API void SortNails(CPtrArray& nails);
/// The destination gets a new copy of every record of the source, in order.
WIREBRIDGE_API void CopyNails(CPtrArray& destination, const CPtrArray& source);
/// Deletes every record and empties the list.
WIREBRIDGE_API void FreeNails(CPtrArray& nails);
/// The index of the first name equal to sNet, appended when there is none.
WIREBRIDGE_API int AddNetName(CStringArray& names, const CString& sNet);

/// The names of a nail list's nets, indexed: AddNetName's numbers in constant time per name.
class WIREBRIDGE_API CNetNameIndex {
public:
  CNetNameIndex();
  ~CNetNameIndex();
  CNetNameIndex(const CNetNameIndex&) = delete;
  CNetNameIndex& operator=(const CNetNameIndex&) = delete;

  /// The index of sNet, numbered by first appearance.
  int Add(const CString& sNet);
  int GetCount() const;

private:
  struct CImpl;
  std::unique_ptr<CImpl> m_pImpl;
};

/// The header's date of now: "%d-%B-%Y %H:%M" with English month names.
WIREBRIDGE_API CString NailListDateNow();

// Where a load failed: loaders name the record they are reading with a CLoadStep, and the first
// step that ends without Done (a refused record, or an archive exception passing through) keeps
// the path of records open at that moment ("layer 3 / logic layer 1 / pad 1042"), the byte
// offset in the file and the cause. Every library reads its records this way; the message a user
// sees after a failed open adds Describe() to its text. Each thread keeps its own record.
// LoadArchiveFile reads a whole stored file that way. Text readers instead name the line:
// AtLine gives their one shape, "file:line: statement".
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <functional>

#include "platform_baseExport.h"

class CArchive;

class PLATFORM_BASE_API CLoadStep {
public:
  /// Opens a record; nIndex -1 names it without a number. A null name stands for the whole file
  /// (a load's outermost step), which the path leaves out.
  CLoadStep(CArchive& ar, LPCTSTR lpszRecord, int nIndex = -1);
  ~CLoadStep();
  CLoadStep(const CLoadStep&) = delete;
  CLoadStep& operator=(const CLoadStep&) = delete;

  /// The record now being read is the one numbered nIndex (a list reads its items in turn).
  void SetIndex(int nIndex) { m_nIndex = nIndex; }
  /// The record was read whole.
  void Done() { m_bDone = true; }

private:
  friend class CLoadError;
  CArchive& m_ar;
  LPCTSTR m_lpszRecord;
  int m_nIndex;
  bool m_bDone = false;
  int m_nExceptions;
  CLoadStep* m_pOuter;
};

class PLATFORM_BASE_API CLoadError {
public:
  /// Forgets the last failure of this thread; a load starts with it.
  static void Reset();
  /// Whether a step of this thread failed since the last Reset.
  static BOOL HasFailed();
  /// "layer 3 / logic layer 1 / pad 1042, byte 123456: the file ends early"; empty when no step
  /// failed.
  static CString Describe();
  /// The fault of a text reader: "file:line: text", or "file: text" for a fault of the whole
  /// file (nLine 0 or less).
  static CString AtLine(const CString& sFile, int nLine, const CString& sText);
  /// A file's text as a message quotes it: each control character but the tab written as its
  /// code, "\x1a", so that a message never carries one raw.
  static CString Visible(const CString& sText);

private:
  friend class CLoadStep;
  friend class CLoadErrorScope;
  static void Record(const CLoadStep& innermost, bool bException);
};

/// A load of its own inside another, such as a setting file read while a document loads: while
/// the scope lives its steps start a new path and its failure is recorded apart; when it ends,
/// the outer load's record and open steps are as they were.
class PLATFORM_BASE_API CLoadErrorScope {
public:
  CLoadErrorScope();
  ~CLoadErrorScope();
  CLoadErrorScope(const CLoadErrorScope&) = delete;
  CLoadErrorScope& operator=(const CLoadErrorScope&) = delete;

private:
  CLoadStep* m_pOuterInnermost;
  bool m_bOuterFailed;
  CString m_sOuterPath;
  LONGLONG m_nOuterOffset;
  bool m_bOuterException;
};

/// What reading a stored file came to.
enum class FileLoadResult {
  Done,
  CannotOpen,  ///< the file does not open
  Failed       ///< the file opened but `load` refused it or it ends early or is damaged
};

/// Reads the file at sPath through a loading archive with `load`, as a load of its own (a
/// CLoadErrorScope) whose outermost step is the file, named by its path. An exception passing
/// through `load` (the archive's, or any other: a damaged file never ends the program) counts
/// as a failure. On Failed, sWhere gets "path / record 2, byte 57: cause", and *pError, when
/// given, the message of the exception that stopped the read (the archive's unexpected error
/// when `load` refused the record without one); otherwise both are emptied. `load` keeps its
/// result apart until the whole file has read, so that a failure leaves what it loads into as
/// it was.
PLATFORM_BASE_API FileLoadResult LoadArchiveFile(const CString& sPath, const std::function<BOOL(CArchive&)>& load,
                                                 CString& sWhere, CString* pError = nullptr);

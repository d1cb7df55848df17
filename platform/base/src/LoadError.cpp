// The per-thread record of the first failed load step, the reader of a whole stored file and
// the shape of a text reader's fault.
#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/LoadError.h>

#include "BaseResources.h"

#include <exception>

namespace {

// Remembers per thread where a load first failed and turns that into text. Live CLoadStep objects
// form a chain from t_pInnermost outwards; one destroyed with m_bDone unset records the chain's
// path, the archive offset and whether an exception caused it. CLoadErrorScope gives a nested load
// an empty record and restores the outer one afterwards. LoadArchiveFile combines them around a
// caller's load function.
CString MessageOf(const CException& error) {
  char sText[512] = {};
  return error.GetErrorMessage(sText, sizeof(sText)) ? CString(sText) : CString();
}

struct LOAD_FAILURE {
  bool bFailed = false;
  CString sPath;
  LONGLONG nOffset = -1;
  bool bException = false;
};

thread_local CLoadStep* t_pInnermost = nullptr;
thread_local LOAD_FAILURE t_failure;

}  // namespace

// The exception count at the start lets the destructor tell a new exception from one already
// unwinding. Steps must end in reverse order of creation, since each puts its outer step back as
// the innermost.
CLoadStep::CLoadStep(CArchive& ar, LPCTSTR lpszRecord, int nIndex)
    : m_ar(ar),
      m_lpszRecord(lpszRecord),
      m_nIndex(nIndex),
      m_nExceptions(std::uncaught_exceptions()),
      m_pOuter(t_pInnermost) {
  t_pInnermost = this;
}

CLoadStep::~CLoadStep() {
  // The innermost step that fails records first; the outer steps then find the record taken.
  if (!m_bDone && !t_failure.bFailed) CLoadError::Record(*this, std::uncaught_exceptions() > m_nExceptions);
  t_pInnermost = m_pOuter;
}

void CLoadError::Record(const CLoadStep& innermost, bool bException) {
  CString sPath;
  // Walks outwards and puts each step in front: steps shown as A, B with index 2, and C give "A /
  // B 2 / C". A negative index is left out.
  for (const CLoadStep* p = &innermost; p != nullptr; p = p->m_pOuter) {
    if (p->m_lpszRecord == nullptr) continue;
    CString sStep = vx::base::RecordName(p->m_lpszRecord);
    if (p->m_nIndex >= 0) sStep.AppendFormat(" %d", p->m_nIndex);
    sPath = sPath.IsEmpty() ? sStep : sStep + " / " + sPath;
  }
  t_failure.bFailed = true;
  t_failure.sPath = sPath;
  t_failure.nOffset = innermost.m_ar.GetLoadOffset();
  t_failure.bException = bException;
}

void CLoadError::Reset() {
  t_failure = LOAD_FAILURE();
}

BOOL CLoadError::HasFailed() {
  return t_failure.bFailed;
}

CString CLoadError::Describe() {
  if (!t_failure.bFailed) return CString();
  CString sText = t_failure.sPath;
  // A negative offset means that no position is known.
  if (t_failure.nOffset >= 0) {
    if (!sText.IsEmpty()) sText += ", ";
    sText.AppendFormat(vx::base::BaseString(vx::base::IDS_LOAD_BYTE), static_cast<long long>(t_failure.nOffset));
  }
  sText += ": " + vx::base::BaseString(t_failure.bException ? vx::base::IDS_LOAD_DAMAGED : vx::base::IDS_LOAD_REFUSED);
  return sText;
}

CString CLoadError::AtLine(const CString& sFile, int nLine, const CString& sText) {
  CString sMessage;
  if (nLine > 0)
    sMessage.Format("%s:%d: %s", sFile.GetString(), nLine, sText.GetString());
  else
    sMessage.Format("%s: %s", sFile.GetString(), sText.GetString());
  return sMessage;
}

// Works byte by byte: a line feed becomes "\x0a", while tabs and bytes from 0x80 up pass through,
// which keeps UTF-8 text intact.
CString CLoadError::Visible(const CString& sText) {
  CString sVisible;
  for (int i = 0; i < sText.GetLength(); ++i) {
    const auto c = static_cast<unsigned char>(sText[i]);
    if ((c >= 0x20 && c != 0x7F) || c == '\t') {
      sVisible += static_cast<char>(c);
      continue;
    }
    CString sCode;
    sCode.Format("\\x%02x", c);
    sVisible += sCode;
  }
  return sVisible;
}

CLoadErrorScope::CLoadErrorScope()
    : m_pOuterInnermost(t_pInnermost),
      m_bOuterFailed(t_failure.bFailed),
      m_sOuterPath(t_failure.sPath),
      m_nOuterOffset(t_failure.nOffset),
      m_bOuterException(t_failure.bException) {
  t_pInnermost = nullptr;
  CLoadError::Reset();
}

CLoadErrorScope::~CLoadErrorScope() {
  t_pInnermost = m_pOuterInnermost;
  t_failure = LOAD_FAILURE{m_bOuterFailed, m_sOuterPath, m_nOuterOffset, m_bOuterException};
}

FileLoadResult LoadArchiveFile(const CString& sPath, const std::function<BOOL(CArchive&)>& load, CString& sWhere,
                               CString* pError) {
  sWhere.Empty();
  if (pError != nullptr) pError->Empty();
  CString sError;
  CFile file;
  if (!file.Open(sPath, CFile::modeRead)) return FileLoadResult::CannotOpen;
  CLoadErrorScope scope;
  const CString sFilePath = file.GetFilePath();
  BOOL bDone = FALSE;
  try {
    CArchive ar(&file, CArchive::load, 4096);
    // Declared after the archive so that it is destroyed first, while its destructor can still ask
    // the archive for the offset.
    CLoadStep step(ar, sFilePath);
    bDone = load(ar);
    // A load function that returns FALSE leaves the step open, and its destructor then records the
    // failure.
    if (bDone) step.Done();
  } catch (CException* pException) {
    // The text is copied out before Delete() ends the exception.
    sError = MessageOf(*pException);
    pException->Delete();
  } catch (const std::exception&) {
  }
  if (bDone) return FileLoadResult::Done;
  // Read while the scope is alive, as its destructor replaces the record with the outer one.
  sWhere = CLoadError::Describe();
  if (pError == nullptr) return FileLoadResult::Failed;
  *pError = sError.IsEmpty() ? MessageOf(CArchiveException(CArchiveException::genericException, sPath)) : sError;
  return FileLoadResult::Failed;
}

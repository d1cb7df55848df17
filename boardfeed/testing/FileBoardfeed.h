// An import object on one fixed file (or folder, for the folder formats) and one format: no file
// dialog, whichever entry the import command calls, so that a command can be driven on a given
// design by a benchmark or a fuzz target.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <boardfeed/IBoardImportSink.h>
#include <boardfeed/IBoardfeed.h>

#include <string>
#include <utility>

#include "import/CadReaders.h"

class CFileBoardfeed : public IBoardfeed {
public:
  /// nFormat: the format code of the reader (CAD_FORMAT_*, import/FormatDetect.h).
  CFileBoardfeed(std::string sPath, int nFormat) : m_sPath(std::move(sPath)), m_nFormat(nFormat) {}
  LONG AddRef() override { return ++m_nRefs; }
  LONG Release() override {
    const LONG n = --m_nRefs;
    if (n == 0) delete this;
    return n;
  }
  LONG GetRefCount() override { return m_nRefs; }
  BOOL ImportAuto(IBoardImportSink* pSink, int* pFormat) override {
    if (pFormat != nullptr) *pFormat = m_nFormat;
    return Read(pSink);
  }
  BOOL SortPinNames(CStringArray*, int*) override { return FALSE; }
  BOOL ImportPads(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportFab(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportCadence(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportGenCad(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportCadif(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportMentor(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportProtel(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportCr5000(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportPcadAccel(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportPcadPdif(IBoardImportSink* pSink) override { return Read(pSink); }
  BOOL ImportUnidat(IBoardImportSink* pSink) override { return Read(pSink); }

private:
  BOOL Read(IBoardImportSink* pSink) {
    if (pSink == nullptr) return FALSE;
    pSink->SetSourcePath(m_sPath.c_str());
    return ImportCadFile(m_nFormat, CString(m_sPath.c_str()), pSink);
  }

  std::string m_sPath;
  int m_nFormat;
  LONG m_nRefs = 1;
};

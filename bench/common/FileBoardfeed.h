// The import object of the CAD import benchmarks: one reader on a fixed file, no file dialog,
// whichever format the import command asks for.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>
#include <boardfeed/IBoardImportSink.h>
#include <boardfeed/IBoardfeed.h>

#include <string>
#include <utility>

namespace vxbench {

// Stands in for the importer by sending ImportAuto and the format-specific imports through Read,
// which hands the stored path and the sink to one reader function. The format asked for therefore
// has no effect; the function given to the constructor decides how the file is parsed. Lifetime is
// by reference count, starting at one for the creator, so the object must be made with new.
class CFileBoardfeed : public IBoardfeed {
public:
  using ReadFn = BOOL (*)(const CString& sPath, IBoardImportSink* pSink);

  CFileBoardfeed(std::string sPath, ReadFn read) : m_sPath(std::move(sPath)), m_read(read) {}
  LONG AddRef() override { return ++m_nRefs; }
  LONG Release() override {
    const LONG n = --m_nRefs;
    // The count was copied to n because the member can't be read once the object is deleted.
    if (n == 0) delete this;
    return n;
  }
  LONG GetRefCount() override { return m_nRefs; }
  // The int pointer is ignored and what it points to stays unchanged.
  BOOL ImportAuto(IBoardImportSink* pSink, int*) override { return Read(pSink); }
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
    // Set before the reader runs, so the sink has the path before data arrives.
    pSink->SetSourcePath(m_sPath.c_str());
    return m_read(CString(m_sPath.c_str()), pSink);
  }

  std::string m_sPath;
  ReadFn m_read;
  LONG m_nRefs = 1;
};

}  // namespace vxbench

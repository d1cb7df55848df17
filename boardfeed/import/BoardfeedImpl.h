// CBoardfeedImpl: the board-import object. Each entry remembers its folders per format in the
// registry, announces the import in the host's log, lets the user choose the design and runs
// that format's reader against the sink.
#pragma once

#include <boardfeed/IBoardfeed.h>
#include <common/QvUnknown.h>
#include <corekit/OptionValues.h>

#include <base/String.h>

class CBoardfeedImpl : public IQvUnknownImpl<IBoardfeed> {
public:
  BOOL ImportAuto(IBoardImportSink* pSink, int* pFormat) override;
  BOOL SortPinNames(CStringArray* pNames, int* pNumbers) override;
  BOOL ImportPads(IBoardImportSink* pSink) override;
  BOOL ImportFab(IBoardImportSink* pSink) override;
  BOOL ImportCadence(IBoardImportSink* pSink) override;
  BOOL ImportGenCad(IBoardImportSink* pSink) override;
  BOOL ImportCadif(IBoardImportSink* pSink) override;
  BOOL ImportMentor(IBoardImportSink* pSink) override;
  BOOL ImportProtel(IBoardImportSink* pSink) override;
  BOOL ImportCr5000(IBoardImportSink* pSink) override;
  BOOL ImportPcadAccel(IBoardImportSink* pSink) override;
  BOOL ImportPcadPdif(IBoardImportSink* pSink) override;
  BOOL ImportUnidat(IBoardImportSink* pSink) override;

  /// Whether a format's entry was called with a NULL sink in this process.
  static BOOL IsFormatEnabled(int nFormat);
  /// Forgets every enabled format (for tests that start from none).
  static void ResetEnabledFormats();

private:
  BOOL ImportFormat(int nFormat, IBoardImportSink* pSink);
  BOOL ChooseFile(IBoardImportSink* pSink, const CString& sFilter, CString& sPath);
  BOOL ChooseFolder(IBoardImportSink* pSink, CString& sFolder);
  void LoadMemory(const char* pszSubkey);
  /// Writes the folders changed since LoadMemory, under the store's hold.
  void StoreMemory(const char* pszSubkey) const;
  /// The folders as the key of pszSubkey keeps them, as they are now.
  COptionValues Memory(const char* pszSubkey) const;

  CString m_sCurPath;
  CString m_sBrowsePath;
  COptionValues m_startMemory;  ///< the folders as LoadMemory read them
};

// The draw-information file of the engine: every view and the view-file commands read and
// write the display settings through here, so the file has one form.
#include <base/Archive.h>
#include <base/FileLock.h>
#include <base/LoadError.h>
#include <base/MemFile.h>
#include <base/SaveFile.h>

#include "Draw.h"
#include "DrawSettings.h"

namespace {

constexpr const char* kDrawInfoHeader = "Vexa-ICT Draw information";

BOOL ReadDrawInfo(CArchive& ar, CDrawSettings& settings) {
  CString sHeader;
  ar >> sHeader;
  return sHeader == kDrawInfoHeader && settings.Load(ar);
}

// An image a draw-information file was stored as, read; FALSE when it does not read.
BOOL ReadDrawInfoImage(const std::string& image, CDrawSettings& settings) {
  if (image.empty()) return FALSE;
  const CLoadErrorScope scope;
  CMemFile file;
  file.Write(image.data(), static_cast<UINT>(image.size()));
  file.SeekToBegin();
  try {
    CArchive ar(&file, CArchive::load);
    return ReadDrawInfo(ar, settings);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

BOOL WriteDrawInfo(const CString& sPath, const CDrawSettings& settings) {
  return SaveArchiveReplacing(sPath, [&settings](CArchive& ar) {
    ar << CString(kDrawInfoHeader);
    settings.Store(ar);
    return TRUE;
  });
}

}  // namespace

BOOL CDraw::SerializeDrawInfo(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << CString(kDrawInfoHeader);
    return Serialize(ar);
  }
  CString sHeader;
  ar >> sHeader;
  if (sHeader != kDrawInfoHeader) return FALSE;
  return Serialize(ar);
}

FileLoadResult CDraw::LoadDrawInfo(const CString& sPath, CString& sWhere) {
  return LoadArchiveFile(
      sPath, [this](CArchive& ar) { return SerializeDrawInfo(ar); }, sWhere);
}

BOOL CDraw::StoreDrawInfo(const CString& sPath) {
  // Under the file's lock, as every program that changes the file writes it: never over a change
  // another program is making.
  const CFileLock lock = CFileLock::ForSave(sPath);
  if (!lock.IsHeld()) return FALSE;
  return SaveArchiveReplacing(sPath, [this](CArchive& ar) { return SerializeDrawInfo(ar); });
}

BOOL CDraw::StoreDrawInfoChanges(const CString& sPath, const std::string& kept, DWORD nWaitMs) {
  // Read and replaced under the file's lock, so that another program's change between the two
  // is not lost. Where the lock cannot be had nothing is written: the caller keeps the change.
  const CFileLock lock = CFileLock::ForSave(sPath, nWaitMs);
  if (!lock.IsHeld()) return FALSE;
  CDrawSettings settings;
  Capture(settings);
  CDrawSettings keptSettings;
  // A value an older file lacks is taken as this engine has it.
  CDrawSettings stored = settings;
  CString sWhere;
  if (ReadDrawInfoImage(kept, keptSettings) &&
      LoadArchiveFile(
          sPath, [&stored](CArchive& ar) { return ReadDrawInfo(ar, stored); }, sWhere) == FileLoadResult::Done) {
    settings.TakeUnchanged(keptSettings, stored);
  }
  return WriteDrawInfo(sPath, settings);
}

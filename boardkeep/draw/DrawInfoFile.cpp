// The draw-information file of the engine: every view and the view-file commands read and
// write the display settings through here, so the file has one form.
#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/SaveFile.h>

#include "Draw.h"

namespace {

constexpr const char* kDrawInfoHeader = "Vexa-ICT Draw information";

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
  return SaveArchiveReplacing(sPath, [this](CArchive& ar) { return SerializeDrawInfo(ar); });
}

// The panel file's writer and reader.
#include "panel/PanelFile.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <boardkeep/IPanel.h>
#include <corekit/ICorekit.h>

namespace {

// Writes and reads a panel behind a tag, a file version and a record version, in that order on
// both sides. Load refuses a foreign or newer file before the panel itself is read.
constexpr const char* kTag = "Panel File.";
constexpr UINT kFileVersion = 0;

}  // namespace

namespace panelfile {

BOOL Store(CArchive& ar, IPanel* pPanel) {
  ar << CString(kTag);
  UINT nVersion = kFileVersion;
  ICorekit::Serialize_Version(ar, kFileVersion, nVersion);
  // Stored separately from the file version, so Load can tell Serialize which record layout
  // follows.
  ar << static_cast<UINT>(pPanel->GetVersion());
  return pPanel->Serialize(ar, -1);
}

LoadResult Load(CArchive& ar, IPanel* pPanel) {
  CString sTag;
  {
    CLoadStep step(ar, "tag");
    ar >> sTag;
    if (sTag != kTag) return LoadResult::NotPanelFile;
    step.Done();
  }
  UINT nFileVersion = 0;
  if (!ICorekit::Serialize_Version(ar, kFileVersion, nFileVersion)) return LoadResult::VersionHigher;
  UINT nRecordVersion = 0;
  ar >> nRecordVersion;
  // Equal or older records pass.
  if (nRecordVersion > static_cast<UINT>(pPanel->GetVersion())) return LoadResult::VersionHigher;
  CLoadStep step(ar, "panel");
  if (!pPanel->Serialize(ar, static_cast<int>(nRecordVersion))) return LoadResult::Damaged;
  step.Done();
  return LoadResult::Done;
}

}  // namespace panelfile

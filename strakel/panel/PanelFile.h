// The panel file (".pnl"): one step-and-repeat entry in an archive. The tag "Panel File.", the
// file version (0), the entry's record version and the entry's own record, written by the panel
// output and read by the add-panel tool through this one writer and reader.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class IPanel;

namespace panelfile {

/// What reading a panel file came to.
enum class LoadResult {
  Done,
  NotPanelFile,   ///< the tag is not "Panel File."
  VersionHigher,  ///< the file or record version is newer than this program reads
  Damaged         ///< the record is refused or ends early; CLoadError says where
};

/// Writes the tag, the versions and the entry's record; FALSE when the record refuses.
BOOL Store(CArchive& ar, IPanel* pPanel);
/// Reads a whole panel file into the entry. A failed record is named with a load step, so an
/// archive exception passing through leaves its place in CLoadError.
LoadResult Load(CArchive& ar, IPanel* pPanel);

}  // namespace panelfile

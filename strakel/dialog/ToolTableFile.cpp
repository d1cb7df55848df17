// Tool table files.
#include "ToolTableFile.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/IDrlLayer.h>

#include "res/StrakelResource.h"

namespace {

// Moves one drill layer between memory and an archive file; the layer's own Serialize does both
// directions, so loading and saving share one format. The layer is renamed only after a read has
// succeeded, and a failure in either direction ends in a message box and FALSE.
BOOL Fail(UINT nMessage) {
  AfxMessageBox(StrakelString(nMessage));
  return FALSE;
}

}  // namespace

CString ToolTableName(const CString& fileName) {
  // ReverseFind gives -1 without a slash, so Mid then starts at 0 and keeps the whole text;
  // "jobs/a.TOL" becomes "a".
  CString name = fileName.Mid(fileName.ReverseFind('/') + 1);
  if (name.GetLength() >= 4 && name.Right(4).CompareNoCase(".tol") == 0) name = name.Left(name.GetLength() - 4);
  return name;
}

BOOL LoadToolTable(CString fileName, IDrlLayer* layer) {
  CString where;
  const FileLoadResult result = LoadArchiveFile(
      fileName, [layer](CArchive& ar) { return layer->Serialize(ar, nullptr, nullptr); }, where);
  if (result == FileLoadResult::CannotOpen) return Fail(IDS_FAIL_TO_LOAD_SETTING);
  if (result == FileLoadResult::Failed) {
    AfxMessageBox(StrakelString(IDS_FAIL_TO_LOAD_SETTING) + "\n" + where);
    return FALSE;
  }
  layer->SetName(ToolTableName(fileName));
  return TRUE;
}

BOOL SaveToolTable(CString fileName, IDrlLayer* layer) {
  if (SaveArchiveReplacing(fileName, [layer](CArchive& ar) { return layer->Serialize(ar, nullptr, nullptr); }))
    return TRUE;
  return Fail(IDS_FAIL_TO_SAVE_SETTING);
}

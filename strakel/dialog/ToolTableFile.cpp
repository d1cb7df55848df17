// Tool table files.
#include "ToolTableFile.h"

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/File.h>
#include <base/LoadError.h>
#include <base/Prompt.h>
#include <boardkeep/IDrlLayer.h>

#include <cstdio>

#include "res/StrakelResource.h"

namespace {

constexpr UINT kArchiveBuffer = 4096;

BOOL Fail(UINT nMessage) {
  AfxMessageBox(StrakelString(nMessage));
  return FALSE;
}

BOOL WriteLayer(const CString& fileName, IDrlLayer* layer) {
  CFile file;
  if (!file.Open(fileName, CFile::modeCreate | CFile::modeWrite)) return FALSE;
  try {
    CArchive ar(&file, CArchive::store, kArchiveBuffer);
    const BOOL bStored = layer->Serialize(ar, nullptr, nullptr);
    ar.Close();
    file.Close();
    return bStored;
  } catch (CException* e) {
    e->Delete();
    file.Abort();
  }
  return FALSE;
}

}  // namespace

CString ToolTableName(const CString& fileName) {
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
  const CString temp = fileName + ".tmp";
  if (WriteLayer(temp, layer) && std::rename(temp, fileName) == 0) return TRUE;
  std::remove(temp);
  return Fail(IDS_FAIL_TO_SAVE_SETTING);
}

// The viewer document target. The document reads into the viewer's host board; a file that
// opens leaves a board that must store and load again, and a file refused leaves it empty.
#include "ViewerDocTargets.h"

#include <base/Archive.h>
#include <base/Exception.h>
#include <base/MemFile.h>
#include <base/Registry.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <stagehand/SystemManager.h>

#include <memory>

#include "BoardRoadTargets.h"
#include "app/PinscopeApp.h"
#include "doc/PinscopeDoc.h"

namespace vxfuzz {
namespace {

/// Opens the bytes as the framework opens a file: a refusal throws after its one message.
bool Open(CPinscopeDoc& doc, const BYTE* pData, size_t nSize) {
  CMemFile file;
  if (nSize > 0) file.Write(pData, static_cast<UINT>(nSize));
  file.SeekToBegin();
  try {
    CArchive ar(&file, CArchive::load);
    doc.Serialize(ar);
    return true;
  } catch (CException* e) {
    e->Delete();
    return false;
  }
}

/// Releases the viewer's manager at exit, as the application's exit does: the manager saves its
/// settings on the way out, so it must go before the settings store it writes into closes. The
/// store and the manager are made first, so that both are torn down after this.
class CManagerRelease {
public:
  CManagerRelease() {
    HKEY hKey = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &hKey) == ERROR_SUCCESS) RegCloseKey(hKey);
    TheSystemManager();
  }
  CManagerRelease(const CManagerRelease&) = delete;
  CManagerRelease& operator=(const CManagerRelease&) = delete;
  ~CManagerRelease() { ReleaseSystemManager(); }
};

}  // namespace

LoadResult RunViewerDocument(const BYTE* pData, size_t nSize) {
  static CManagerRelease release;
  COkPromptScope prompts;
  auto pDoc = std::make_unique<CPinscopeDoc>();
  const bool bOpened = Open(*pDoc, pData, nSize);
  IGraphicData* pBoard = TheSystemManager().GetGraphicData();
  LoadResult result = LoadResult::Refused;
  if (bOpened)
    result = StoreAndReload(pBoard);
  else if (pBoard->GetLayerList()->GetLayerCount() != 0)
    result = LoadResult::ContractBroken;
  pDoc->DeleteContents();
  return result;
}

}  // namespace vxfuzz

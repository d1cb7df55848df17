// The application framework library's string table.
#include "StagehandResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {

constexpr vx::StringEntry kStrings[] = {
    {IDS_STAGEHAND_DELETE_COMPONENT, "Delete component", "删除元件", "刪除元件"},
    {IDS_STAGEHAND_UNDO_ACTIONS, "Undo %d Actions", "撤消 %d 个操作", "復原 %d 個動作"},
};

}  // namespace

const CResourceModule& StagehandResources() {
  static const CResourceModule module("Stagehand", kStrings);
  return module;
}

CString StagehandString(UINT nId) {
  CResourceScope scope(StagehandResources());
  CString s;
  s.LoadString(nId);
  return s;
}

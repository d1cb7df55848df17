// The connectivity library's string table.
#include "res/JoinscanResource.h"

#include <base/ResourceModule.h>
#include <base/ResourceScope.h>

namespace {
// Each row holds the id, then the English, simplified Chinese and traditional Chinese text.
constexpr vx::StringEntry kStrings[] = {
    {IDS_NET_LINKING, "Net linking", "网络连接", "網路連接"},
    {IDS_INITIALIZE_NET, "Initialize net", "初始化网络", "初始化網路"},
    {IDS_ERROR, "Error", "错误", "錯誤"},
    {IDS_USER_TO_STOP, "User to stop", "用户停止", "使用者停止"},
};
}  // namespace

const CResourceModule& JoinscanResources() {
  // Built on the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const CResourceModule module("Joinscan", kStrings);
  return module;
}

CString JoinscanString(UINT nId) {
  // The scope has to be open before LoadString and last through it.
  CResourceScope scope(JoinscanResources());
  CString s;
  s.LoadString(nId);
  return s;
}

// CFunction_InputDocInfo: the document-information import. It reads a ".vdi" file back into the
// open board: the two test layers with their net-name map and any further stored layers. A file
// that fails anywhere changes nothing and says where it failed.
#pragma once

#include <FunctionModuleBase.h>
#include <base/String.h>

class CFunction_InputDocInfo : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Reads the file into the board; TRUE when it was read and appended. The boxes of a file
  /// that does not open or does not read are shown.
  static BOOL ImportFile(const CString& sPath, IFunctionModuleInfo* pInfo);
};

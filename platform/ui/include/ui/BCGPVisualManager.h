// CBCGPVisualManager and its looks: the docking framework's drawing style, chosen by run-time
// class. Qt's style draws the bars here; the choice is kept for the program to ask.
#pragma once

#include <ui/Object.h>

#include "platform_uiExport.h"

class PLATFORM_UI_API CBCGPVisualManager : public CObject {
  DECLARE_DYNCREATE(CBCGPVisualManager)

public:
  CBCGPVisualManager() = default;
  ~CBCGPVisualManager() override = default;

  /// Makes a look of that class the current one; FALSE when it is no visual manager.
  static BOOL SetDefaultManager(CRuntimeClass* pRTI);
  /// The current look (the plain one until another is chosen).
  static CBCGPVisualManager* GetInstance();
};

class PLATFORM_UI_API CBCGPVisualManager2003 : public CBCGPVisualManager {
  DECLARE_DYNCREATE(CBCGPVisualManager2003)
};

// The commands that look after a wiring map as a whole: "BackupMapLayer" copies each side's map
// into a free-standing map layer, "CustomStepText" gives every nail of a chosen number a custom
// tip ("Custom tip"), and "DeleteAllMapLine" deletes the work layer's map lines and clears its
// nail numbers. Each change is an undo step.
#pragma once

#include <FunctionModuleBase.h>
#include <base/String.h>

#include "WireweaveExport.h"

class ICreateGraphicObj;
class ILayer;
class IMapManager;
class IProbeDB;

class WIREWEAVE_API CFunction_BackupMapLayer : public CFunctionModuleBase {
public:
  /// A "Top_map" and a "Bot_map" layer for the sides the board has, added beside any earlier.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Fills pCopy with free-standing clones of the live map of pSource: nails, the lines
  /// between two copied nails (made by the factory), step texts and colour lines.
  static void CopyMap(IMapManager* pSource, IMapManager* pCopy, IProbeDB* pProbeDB, ICreateGraphicObj* pFactory);
};

class WIREWEAVE_API CFunction_CustomStepText : public CFunctionModuleBase {
public:
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  // The last values of the dialog, kept for the life of the module.
  BOOL m_bTestPoints = TRUE;
  BOOL m_bPressBars = TRUE;
  BOOL m_bTransition = TRUE;
  CString m_sTip;
  int m_nNumber = 0;
};

class WIREWEAVE_API CFunction_DeleteAllMapLine : public CFunctionModuleBase {
public:
  /// After the question: "Delete map-lines", then "Clear all nail no.", each a step of its own
  /// when it changed something.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
};

extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_BackupMapLayer();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_CustomStepText();
extern "C" WIREWEAVE_API IFunctionModule* CreateFunction_DeleteAllMapLine();

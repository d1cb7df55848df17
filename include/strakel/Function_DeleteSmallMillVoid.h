// CFunction_DeleteSmallMillVoid: the command "DeleteSmallMillVoid". The voids of a mill layer's
// polygons whose area is at most a limit in square millimetres are removed; each void's area is
// measured by drawing it filled on a canvas and counting its pixels. One undo step. Runs on the
// worker thread.
#pragma once

#include <strakel/ThreadFunctionModule.h>

#include "StrakelExport.h"

class IDib;
class IMillLayer;

class STRAKEL_API CFunction_DeleteSmallMillVoid : public CThreadFunctionModule {
public:
  /// Board units a canvas pixel covers.
  static constexpr int PIXEL_UNITS = 200;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  /// "Delete small mill-void".
  void GetDoingDescription(CString& sDescription) override;

  /// Removes the small voids; answers how many, -1 when no canvas could be made.
  int DeleteSmallMillVoid(IMillLayer* pLayer, double fArea, IFunctionModuleInfo* pInfo);
  /// TRUE when the canvas holds at most nLimit painted pixels; the count stops beyond it.
  static BOOL AreaSmallThan(IDib* pDib, int nLimit);
  /// The side of the measuring window in board units for an area limit in mm2.
  static long WindowSide(double fArea);
  /// The pixels that cover the area limit.
  static int PixelLimit(double fArea);
};

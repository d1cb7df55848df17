// IGraphicTool: routines the command libraries share: a report grid saved as an HTML table file
// and the reason a report cannot be saved at a path,
// the count of a board's step units, clearing the output-pane marks, moving a layer by the user
// origin and finding the pad under a view point.
#pragma once

#include <base/Geometry.h>
#include <base/String.h>
#include <base/Time.h>
#include <boardkeep/IDraw.h>

#include "StrakelExport.h"

class CGridCtrl;
class CWnd;
class IFunctionModuleInfo;
class ILayer;
class ILayerList;

class STRAKEL_API IGraphicTool {
public:
  IGraphicTool() = delete;

  /// Every grid row, fixed rows included, as right-aligned cells under the title, the program's
  /// stamp with the time of now and the job line. FALSE when the file cannot be created or written.
  static BOOL SaveTableToFile(CString& path, CGridCtrl& grid, CString& title, CString& job, const CTime& now);
  /// As above, stamped with the current local time.
  static BOOL SaveTableToFile(CString& path, CGridCtrl& grid, CString& title, CString& job);
  /// Why a report cannot be saved at the path, naming it and what is missing: no path, a folder
  /// or a device, pipe or socket at it, its folder missing or taking no new file. Empty when a
  /// save can begin there.
  static CString WhyCannotSave(const CString& path);
  /// TRUE when a report can be saved at the path; otherwise FALSE after a message that says why,
  /// with the focus then in the field the path was typed in when there is one.
  static BOOL AskCanSave(const CString& path, CWnd* pPathField = nullptr);
  /// The units that are not deleted, by mirroring.
  static void GetUnitCount(ILayerList* list, int& normalCount, int& mirroredCount);
  static void ResetMarks(ILayerList* list);
  /// Moves the layer by the board's origin when the view shows user coordinates.
  static void MoveLayerByUserOrigin(IFunctionModuleInfo* info, ILayer* layer);
  /// The pad under a point of the view, when pads can be edited; the view's editable flags are
  /// left as they were.
  static BOOL PtInPad(IFunctionModuleInfo* info, CPoint& screenPoint, IDraw::PT_OBJ_INFO* result);
};

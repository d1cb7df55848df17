// IFunctionModuleInfo: the host services every command module receives in each call: the
// frame's progress display, the board view, the docking panes, the current undo window, the
// display unit, the board data root and the data-model factory. Not reference counted: the
// getters hand out the stored pointers without a new reference.
#pragma once

class ICreateGraphicObj;
class IDCodeManagerWnd;
class IGraphicData;
class IGraphicWnd;
class IHelpView;
class IOutputWnd;
class IPartWnd;
class IPreviewWnd;
class IProgressBar;
class IPropertyGrid;
class IUndoWnd;
class IUnitInfo;

class IFunctionModuleInfo {
public:
  virtual IProgressBar* GetProgressBar() = 0;
  virtual IGraphicWnd* GetGraphicWnd() = 0;
  virtual IOutputWnd* GetOutputWnd() = 0;
  virtual IPropertyGrid* GetPropertyGrid() = 0;
  virtual IUndoWnd* GetUndoWnd() = 0;
  virtual IPreviewWnd* GetPreviewWnd() = 0;
  virtual IDCodeManagerWnd* GetDCodeManagerWnd() = 0;
  virtual IPartWnd* GetPartWnd() = 0;
  virtual IUnitInfo* GetUnitInfo() = 0;
  virtual IGraphicData* GetGraphicData() = 0;
  virtual ICreateGraphicObj* GetCreateGraphicObj() = 0;
  virtual IHelpView* GetHelpView() = 0;

  virtual ~IFunctionModuleInfo() = default;
};

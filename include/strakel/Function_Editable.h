// CFunction_Editable: the command "Editable": which kinds of board object the view draws and
// which the editing tools may pick, chosen in the "Visible,Editable" dialog. The base knows lines
// (with arcs and surfaces) and pads (with texts); a subclass adds its kinds after the base's
// through the four list operations below.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/Collections.h>

#include "StrakelExport.h"

class IDraw;

class STRAKEL_API CFunction_Editable : public CFunctionModuleBase {
public:
  /// The dialog over the view's drawing engine; after OK both lists are applied and the whole
  /// view repainted.
  void OnCommand(IFunctionModuleInfo* pInfo) override;
  ~CFunction_Editable() override = default;

protected:
  /// Apply the front entries of states to the base's kinds and remove them, so that a subclass
  /// calling these first finds its own states at the front.
  virtual void SetVisibles(IDraw* pDraw, CArray<int, int>& states);
  virtual void SetEditables(IDraw* pDraw, CArray<int, int>& states);
  /// Append the base's kinds and their states; a subclass calls these first, then appends.
  virtual void GetVisibles(IDraw* pDraw, CStringArray& names, CArray<int, int>& states);
  virtual void GetEditables(IDraw* pDraw, CStringArray& names, CArray<int, int>& states);
};

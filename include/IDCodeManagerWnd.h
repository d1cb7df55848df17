// IDCodeManagerWnd: the host's D-code pane as the libraries see it: the aperture table (or tool
// table) of one layer, with the row the user picked. The pane lives as long as its frame and has
// no reference count of its own.
#pragma once

class ILayer;

class IDCodeManagerWnd {
public:
  /// Shows the table of a layer (null: none); the pane keeps a reference on it.
  virtual void SetFocusLayer(ILayer* pLayer) = 0;
  /// The layer shown, without a new reference; null when none.
  virtual ILayer* GetFocusLayer() = 0;
  /// Rebuilds the list for the focus layer.
  virtual void Update() = 0;
  /// The D-code or tool number of the selected row: -1 without a focus layer or selected row,
  /// 0 for the totals row.
  virtual int GetSelNo() = 0;
  /// Rewrites the selected row from the table.
  virtual void UpdateSelNo() = 0;

protected:
  virtual ~IDCodeManagerWnd() = default;
};

// ILayer: what every layer kind answers: names, type on the board, display flags and colours,
// the checked mark of layer-choice dialogs, marked positions, bounding rectangle, purging,
// copying and the archive record.
#pragma once

#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IPropertyObj.h>

class CArchive;
class IValueRecord;

/// Bits of a layer's flag word (run-time state, never stored).
enum LAYER_FLAG : DWORD {
  LAYER_FLAG_VISIBLE = 0x01,
  LAYER_FLAG_CURRENT = 0x02,
  LAYER_FLAG_LOCKED = 0x04,
  LAYER_FLAG_SELECTION = 0x08,
  LAYER_FLAG_LINES = 0x10,
  LAYER_FLAG_PADS = 0x20
};

class ILayer : public IPropertyObj {
public:
  /// Sets the name; returns the stored name.
  virtual CString SetName(LPCSTR pszName) = 0;
  virtual CString* GetName(CString* pName) = 0;
  /// The name the layer had when it was imported.
  virtual void SetInitName(LPCSTR pszName) = 0;
  virtual CString* GetInitName(CString* pName) = 0;
  /// Stores the type only when IsLayerTypeValid accepts it.
  virtual BOOL SetLayerType(int nType) = 0;
  virtual int GetLayerType() = 0;
  /// Empties the array, then appends the 13 type names in LAYER_TYPE order.
  virtual void GetLayerTypeNames(CStringArray* pNames) = 0;
  /// Exact, case-sensitive lookup of a type name.
  virtual BOOL FindLayerTypeName(LPCSTR pszName, UINT* pType) = 0;
  /// The type's name; "" above 12.
  virtual void GetLayerTypeName(UINT nType, CString* pName) = 0;
  virtual DWORD SetVisible(BOOL bSet) = 0;
  virtual DWORD IsVisible() = 0;
  virtual DWORD SetHasSelection(BOOL bSet) = 0;
  virtual DWORD HasSelection() = 0;
  /// Sets the selection bit exactly when a non-deleted feature is selected.
  virtual DWORD UpdateHasSelection() = 0;
  virtual DWORD SetCurrent(BOOL bSet) = 0;
  virtual DWORD IsCurrent() = 0;
  virtual DWORD SetLocked(BOOL bSet) = 0;
  virtual DWORD IsLocked() = 0;
  /// Returns the previous colour.
  virtual COLORREF SetPadColor(COLORREF cr) = 0;
  virtual COLORREF GetPadColor() = 0;
  /// Returns the previous colour.
  virtual COLORREF SetLineColor(COLORREF cr) = 0;
  virtual COLORREF GetLineColor() = 0;
  virtual DWORD SetLinesVisible(BOOL bSet) = 0;
  virtual DWORD IsLinesVisible() = 0;
  virtual DWORD SetPadsVisible(BOOL bSet) = 0;
  virtual DWORD IsPadsVisible() = 0;
  virtual void SetChecked(int nChecked) = 0;
  virtual int IsChecked() = 0;
  /// Bounding rectangle of the non-deleted features; FALSE and (0, 0, 0, 0) when none counts.
  virtual BOOL GetRect(RECT* pRect, BOOL bPointsOnly, NET_FILTER pFilter, BOOL bStrokes,
                       BOOL bFlashes) = 0;
  /// Stores or loads the layer. A layer that converts an old record may hand back a layer
  /// that replaces it through *ppReplacement (when the slot is given).
  virtual BOOL Serialize(CArchive& ar, ILayer** ppReplacement, IValueRecord* pOptions) = 0;
  /// Releases the features marked deleted.
  virtual void PurgeDeleted() = 0;
  /// LAYER_KIND of the class.
  virtual int GetLayerKind() = 0;
  virtual BOOL IsLayerTypeValid(int nType) = 0;
  /// Copies a layer of the same kind (not its marks); the copy is never current.
  virtual int CopyFrom(ILayer* pSource) = 0;
  /// Whether the layer holds any feature, deleted ones included.
  virtual BOOL HasFeatures() = 0;
  /// The file the layer was imported from.
  virtual void SetInitPath(LPCSTR pszPath) = 0;
  virtual CString* GetInitPath(CString* pPath) = 0;
  /// Marked positions that the output pane lists against the layer.
  virtual void AddMark(const POINT& pt) = 0;
  virtual int GetMarkCount() = 0;
  virtual POINT* GetMark(POINT* pPt, int nIndex) = 0;
  virtual void RemoveAllMarks() = 0;
};

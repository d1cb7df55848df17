// IPartManager: the ordered list of the components of one board. The list owns one reference
// of each component; a component marked deleted stays until the list is stored.
#pragma once

#include <base/WinTypes.h>

class CArchive;
class CPtrArray;
class ILayer;
class ILayerList;
class IPart;
class IPartClassTable;
class IPhysicLayer;

/// Sort keys of the part list.
enum PART_SORT_KEY { PART_SORT_NAME = 0, PART_SORT_VALUE = 1, PART_SORT_PINS = 2, PART_SORT_DESCRIPTION = 3, PART_SORT_SIDE = 4 };

class IPartManager {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// Entries, deleted ones included.
  virtual int GetPartCount() = 0;
  /// Entry i; i must be valid.
  virtual IPart* GetPart(int i) = 0;
  /// The first live entry of that exact name; -1 when none.
  virtual int FindPart(const char* sName) = 0;
  /// Index of this very object; -1 when absent or deleted.
  virtual int FindPartIndex(IPart* pPart) = 0;
  /// A new empty component appended to the list, which owns it; its index into *pIndex.
  virtual IPart* CreatePart(int* pIndex) = 0;
  virtual void RemovePart(int i) = 0;
  virtual void RemoveAll() = 0;
  virtual BOOL Serialize(CArchive& ar, ILayerList* pLayers, IPhysicLayer* pOldFormatLayer) = 0;
  virtual void Sort(int nKey) = 0;
  virtual BOOL AnyPartOnLayer(ILayer* pLayer) = 0;
  /// Classes every component from its name and reports test points with several pins.
  virtual void AssignClassesByName(IPartClassTable* pClasses) = 0;
  /// Union of the rectangles of the live components on the layer; FALSE when none.
  virtual BOOL CalcRect(RECT* pRect, ILayer* pLayer) = 0;
  /// A sorted copy of the list in *pParts (no references added); its size.
  virtual int GetSortedParts(int nKey, CPtrArray* pParts) = 0;

  virtual ~IPartManager() = default;
};

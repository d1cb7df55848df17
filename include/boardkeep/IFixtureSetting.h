// IFixtureSetting: one side of the test fixture: a named list of items, each of which may carry
// a drill layer, with a current item and an origin. Stored with every job and in the ".dfs"
// files (the archive record alone, no header).
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;
class IDrlLayer;
class ILayer;

/// One item of a fixture setting; the three texts belong to the fixture dialog that fills them.
struct FIXTURE_ITEM {
  CString sText1;
  CString sText2;
  /// Stored only together with a layer.
  CString sText3;
  /// Owned by the setting that holds the item; null for none.
  IDrlLayer* pLayer = nullptr;
};

class IFixtureSetting {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual int GetItemCount() = 0;
  /// Copies the texts and the layer pointer of item i (not checked); the layer stays owned by
  /// the setting.
  virtual void GetItem(int i, FIXTURE_ITEM* pItem) = 0;
  /// No items, current item 0, origin (0, 0); the name stays.
  virtual void RemoveAll() = 0;
  /// Appends a record made on the heap by the caller; the setting owns it and its layer.
  virtual void AddItem(FIXTURE_ITEM* pItem) = 0;
  /// Stores or loads the record. A load that fails leaves the setting as it was.
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// Loads the system default file of the side ("TopFixtureSetting.dfs" or
  /// "BotFixtureSetting.dfs" in the setting folder); FALSE, unchanged, when it is missing or
  /// damaged.
  virtual BOOL Load(BOOL bTop) = 0;
  /// A deep copy of pSource; returns the item count.
  virtual int CopyFrom(IFixtureSetting* pSource) = 0;
  virtual void SetName(const CString& sName) = 0;
  virtual void GetName(CString* pName) = 0;
  virtual void SetCurrentItem(int nItem) = 0;
  virtual int GetCurrentItem() = 0;
  virtual void GetOrigin(POINT* pPt) = 0;
  virtual void SetOrigin(const POINT& pt) = 0;
  /// The current item's layer when it shows something, else the first item's layer that does;
  /// null when none does.
  virtual ILayer* GetCurrentLayer() = 0;
  /// Makes the next item whose layer shows something current (wrapping round); FALSE when no
  /// other item does.
  virtual BOOL SelectNextItem() = 0;
  /// Writes the setting as the system default file of the side, which Load reads; the old
  /// file is replaced only by a complete new one. FALSE when it cannot be written.
  virtual BOOL Save(BOOL bTop) = 0;

  virtual ~IFixtureSetting() = default;
};

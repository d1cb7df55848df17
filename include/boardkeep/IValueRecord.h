// IValueRecord: the options of one save of a board. Value 1 nonzero stores unchecked layers as
// empty layers of their kind; value 2 zero makes logic layers store their pads only. The owner
// is the graphic-data root (its IIctGraphicData) while it serialises.
#pragma once

#include <base/WinTypes.h>

class IValueRecord {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual int GetValue1() = 0;
  virtual int GetValue2() = 0;
  virtual void SetValue1(int nValue) = 0;
  virtual void SetValue2(int nValue) = 0;
  virtual void* GetOwner() = 0;
  virtual void SetOwner(void* pOwner) = 0;

  virtual ~IValueRecord() = default;
};

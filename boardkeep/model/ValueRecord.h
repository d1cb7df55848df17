// CValueRecord: the save options of one board save (value 1, value 2, owner).
#pragma once

#include <boardkeep/IValueRecord.h>
#include <common/QvUnknown.h>

// Plain storage for two integers and an owner pointer, starting as 0, 1 and null. The owner is
// kept as a bare pointer that the record neither references nor releases.
class CValueRecord : public IQvUnknownImpl<IValueRecord> {
public:
  int GetValue1() override { return m_nValue1; }
  int GetValue2() override { return m_nValue2; }
  void SetValue1(int nValue) override { m_nValue1 = nValue; }
  void SetValue2(int nValue) override { m_nValue2 = nValue; }
  void* GetOwner() override { return m_pOwner; }
  void SetOwner(void* pOwner) override { m_pOwner = pOwner; }

private:
  int m_nValue1 = 0;
  int m_nValue2 = 1;
  void* m_pOwner = nullptr;
};

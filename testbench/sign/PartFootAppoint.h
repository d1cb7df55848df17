// CPartFootAppoint: the list of parts with the pins that count as their feet.
#pragma once

#include <common/QvUnknown.h>
#include <testbench/IPartFootAppoint.h>

#include <memory>
#include <vector>

class CPartFootAppoint : public IQvUnknownImpl<IPartFootAppoint> {
public:
  void SetPartManager(IPartManager* pParts) override { m_pParts = pParts; }
  BOOL AddPartFeet(const CString& sText) override;
  int GetCount() override { return static_cast<int>(m_entries.size()); }
  CByteArray* GetAt(int i, int* pPart) override;

private:
  struct ENTRY {
    int nPart = -1;
    CByteArray aFlags;  // indexed by pin value; empty: every pin
  };

  ENTRY* FindEntry(int nPart);
  static void Merge(CByteArray& aInto, const CByteArray& aFlags);

  IPartManager* m_pParts = nullptr;
  std::vector<std::unique_ptr<ENTRY>> m_entries;
};

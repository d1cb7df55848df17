// CPackageLib: the package library and its file (IPackageLib).
#pragma once

#include <boardkeep/IPackageLib.h>
#include <common/QvUnknown.h>

#include <vector>

// Keeps packages in a list where the position is the handle and each entry holds one reference,
// released on removal or destruction.
class CPackageLib : public IQvUnknownImpl<IPackageLib> {
public:
  static constexpr UINT kVersion = 1;
  // Stored after the version and compared exactly on loading, so changing it makes existing
  // library files unreadable.
  static constexpr const char* kTag = "Vexa-ICT Package LIB";

  CPackageLib() = default;
  ~CPackageLib() override { RemoveAll(); }

  int AddPackage(IPackage* pPackage) override;
  void RemovePackage(int i) override;
  void RemoveAll() override;
  int GetPackageCount() override { return static_cast<int>(m_packages.size()); }
  // The index must lie in 0..GetPackageCount() - 1; the pointer is borrowed.
  IPackage* GetPackage(int i) override { return m_packages[static_cast<size_t>(i)]; }
  BOOL Serialize(CArchive& ar) override;
  int CopyFrom(IPackageLib* pSource) override;
  BOOL LoadDefault() override;
  void SetName(const char* sName) override { m_sName = sName; }
  CString* GetName(CString* pName) override;

private:
  CString m_sName;
  std::vector<IPackage*> m_packages;
};

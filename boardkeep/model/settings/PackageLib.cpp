// CPackageLib: the ordered package list, its library file and the system default file.
#include "model/settings/PackageLib.h"

#include <base/Archive.h>
#include <base/LoadError.h>
#include <base/File.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IPackage.h>
#include <corekit/ICorekit.h>

#include "model/settings/SettingFile.h"

// Maintains the ordered list of packages and moves it to and from an archive. Adding a package
// takes over the caller's reference: no reference is added here, and RemovePackage and RemoveAll
// release it. Loading, and copying from another library, empty the list first and rebuild it
// through AddPackage, so earlier indices and borrowed package pointers must not be used
// afterwards.
int CPackageLib::AddPackage(IPackage* pPackage) {
  m_packages.push_back(pPackage);
  return GetPackageCount() - 1;
}

void CPackageLib::RemovePackage(int i) {
  if (i < 0 || i >= GetPackageCount()) return;
  m_packages[static_cast<size_t>(i)]->Release();
  // Packages behind the removed one move down by one index.
  m_packages.erase(m_packages.begin() + i);
}

void CPackageLib::RemoveAll() {
  for (IPackage* pPackage : m_packages) pPackage->Release();
  m_packages.clear();
}

CString* CPackageLib::GetName(CString* pName) {
  *pName = m_sName;
  return pName;
}

int CPackageLib::CopyFrom(IPackageLib* pSource) {
  if (pSource == this) return GetPackageCount();
  RemoveAll();
  pSource->GetName(&m_sName);
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  for (int i = 0; i < pSource->GetPackageCount(); ++i) {
    IPackage* pPackage = pFactory->CreatePackage();
    // A package that cannot be created is skipped, so the returned count can be lower than the
    // source's and later packages get smaller indices.
    if (pPackage == nullptr) continue;
    pPackage->CopyFrom(pSource->GetPackage(i));
    AddPackage(pPackage);
  }
  return GetPackageCount();
}

BOOL CPackageLib::Serialize(CArchive& ar) {
  UINT nVersion = kVersion;
  if (!ICorekit::Serialize_Version(ar, kVersion, nVersion)) return FALSE;
  if (ar.IsStoring()) {
    ar << CString(kTag) << m_sName << GetPackageCount();
    for (IPackage* pPackage : m_packages) {
      if (!pPackage->Serialize(ar)) return FALSE;
    }
    return TRUE;
  }
  RemoveAll();
  CString sTag;
  ar >> sTag;
  if (sTag != kTag) return FALSE;
  if (nVersion >= 1) {
    ar >> m_sName;
  } else {
    m_sName = ar.GetFile() != nullptr ? ar.GetFile()->GetFileTitle() : CString();
    // Version 0 stores no name, so the file title serves instead. An ending of .pkg in upper or
    // lower case is cut: Line1.PKG becomes Line1.
    if (m_sName.GetLength() >= 4) {
      CString sEnd = m_sName.Right(4);
      sEnd.MakeLower();
      if (sEnd == ".pkg") m_sName = m_sName.Left(m_sName.GetLength() - 4);
    }
  }
  int nCount = 0;
  ar >> nCount;
  // A stored package takes at least its version, two presence words, a name and two values.
  if (nCount < 0 || !ar.CanHold(static_cast<ULONGLONG>(nCount), 17)) return FALSE;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CLoadStep step(ar, "package");
  for (int i = 0; i < nCount; ++i) {
    step.SetIndex(i);
    IPackage* pPackage = pFactory->CreatePackage();
    if (pPackage == nullptr) return FALSE;
    // Added before it is read, so that the list already owns the package if its record is refused.
    AddPackage(pPackage);
    if (!pPackage->Serialize(ar)) return FALSE;
  }
  step.Done();
  return TRUE;
}

BOOL CPackageLib::LoadDefault() {
  RemoveAll();
  BOOL bRefused = FALSE;
  auto read = [this, &bRefused](CArchive& ar) {
    bRefused = !Serialize(ar);
    return !bRefused;
  };
  // A refused file is shown like a damaged one but still counts as read: the library is then
  // simply empty.
  return LoadSettingFile(GetSettingFilePath("PackageLIB.pkg"), read, SettingErrorReport::MessageBox) || bRefused;
}

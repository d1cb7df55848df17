// CPartClassTable: the part class table, its name rules and its setting file "PartClass".
#pragma once

#include <boardkeep/IPartClassTable.h>
#include <common/QvUnknown.h>

#include <memory>
#include <vector>

class CPartClassTable : public IQvUnknownImpl<IPartClassTable> {
public:
  enum { VERSION = 4 };

  BOOL Load() override;
  BOOL Save() override;
  BOOL Serialize(CArchive& ar) override;
  PART_CLASS* GetClass(int i) override;
  void SetClass(int i, const PART_CLASS* pSource) override;
  CString* GetDefaultClassName(CString* pName, int nClass, BOOL bFixed) override;
  int FindClass(const CString& sName) override;
  int ClassToKind(int nClass) override;
  int KindToClass(int nKind) override;
  CString* MatchClass(CString* pPrefix, const CString& sName) override;

  int GetClassCount() const { return static_cast<int>(m_classes.size()); }

  /// Reads the table from a file. A file that is missing, damaged or newer leaves the table as
  /// it was; an archive or file error is reported in a message box first.
  BOOL LoadFile(const CString& sPath);
  /// Writes the table to a file.
  BOOL SaveFile(const CString& sPath);
  /// The path of the setting file in the program folder.
  static CString GetSettingPath();

private:
  static BOOL SerializeClass(CArchive& ar, PART_CLASS& cls, int nVersion);

  std::vector<std::unique_ptr<PART_CLASS>> m_classes;
};

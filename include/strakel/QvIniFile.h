// CQvIniFile: a sectioned key file of text lines, held whole in memory as an ordered list of
// section and key entries. Section lines are written "[ name ]", key lines "key =value"; a key
// belongs to the nearest section before it, and keys before the first section are kept and
// written back but never found. Lookups are exact and case-sensitive; a value set again is
// inserted before the older one, which stays in the file.
#pragma once

#include <base/String.h>

#include <vector>

#include "StrakelExport.h"

class STRAKEL_API CQvIniFile {
public:
  CQvIniFile() = default;
  virtual ~CQvIniFile();

  /// Empties the list and reads the file's lines; FALSE when it cannot be opened.
  BOOL ReadFile(const CString& sPath);
  /// Writes every entry in order with CR LF line ends, making the folder of the path first
  /// (one level); FALSE when the file cannot be written.
  BOOL WriteFile(const CString& sPath);
  void ResetContent();

  BOOL GetVarStr(const CString& sSection, const CString& sKey, CString& sValue);
  /// The typed getters take a value that is a number as a whole (an int for the whole numbers);
  /// FALSE, the output unchanged, for a missing key and for a value that is no such number.
  BOOL GetVarDou(const CString& sSection, const CString& sKey, double& dValue);
  BOOL GetVarInt(const CString& sSection, const CString& sKey, int& nValue);
  BOOL GetVarLon(const CString& sSection, const CString& sKey, long& nValue);
  void SetVarStr(const CString& sSection, const CString& sKey, const CString& sValue);
  void SetVarDou(const CString& sSection, const CString& sKey, double dValue);
  void SetVarInt(const CString& sSection, const CString& sKey, int nValue);
  void SetVarLon(const CString& sSection, const CString& sKey, long nValue);

private:
  enum { KIND_SECTION = 0, KIND_KEY = 1 };
  struct ENTRY {
    int nKind;
    CString sName;
    CString sValue;
  };

  /// Index of the first section entry of the name, -1 when none.
  int SearchSection(const CString& sName);
  BOOL GetVar(const CString& sSection, const CString& sKey, CString& sValue);
  void SetVar(const CString& sSection, const CString& sKey, const CString& sValue);
  /// One line as read, without its line break.
  void ParseLine(CString sLine);

  std::vector<ENTRY> m_entries;
};

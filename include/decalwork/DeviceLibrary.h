// The device library: the text file that carries the classes, values, tolerances and outlines
// of a job's components, one record per group of components that share them. The writer groups
// the job and lists each group's names with runs such as R1-R3; the reader gathers the records
// of a file, checks every name against the job and only then applies what it found.
#pragma once

#include <base/Array.h>
#include <base/String.h>
#include <base/Time.h>
#include <base/WinTypes.h>

#include <memory>
#include <vector>

#include "DecalworkExport.h"

class COutputText;
class CTextLineFile;
class CPartNameIndex;
class IDecalTable;
class IOutputWnd;
class IPartClassTable;
class IPartManager;
class IProgressBar;

/// The lines that list the names of one device: items joined by ",", numbered runs written
/// "R1-R3", and a new "PART=" line before every eighth item. Names without a number stand alone;
/// empty names are left out.
DECALWORK_API std::vector<CString> DevicePartLines(const std::vector<CString>& names);

/// Writes the whole library of the job: the header with the view title and the time, then one
/// record per device.
DECALWORK_API void WriteDeviceLibrary(COutputText& out, const CString& sTitle, const CTime& time, IPartManager* pParts,
                                      IDecalTable* pDecals, IPartClassTable* pClasses);

/// Reads a device library into assignments for the job's components and applies them. Problems
/// found while reading go to the output pane and set the error flag; nothing changes until Apply.
class DECALWORK_API CDeviceLibraryReader {
public:
  /// The longest line read; longer ones are reported and skipped.
  static constexpr size_t kMaxLineLength = 65536;
  /// The most names one range may stand for.
  static constexpr int kMaxRangeNames = 100000;
  /// Missing components and outlines reported before the list is cut short.
  static constexpr int kMaxMisses = 100;

  CDeviceLibraryReader(IPartManager* pParts, IDecalTable* pDecals, IPartClassTable* pClasses, IOutputWnd* pOutput);
  ~CDeviceLibraryReader();

  /// Reads the file's bytes (lines ended by LF, CR or CR LF), stepping the progress bar (may be
  /// null) once per hundredth of them.
  void Read(const char* pData, size_t nSize, IProgressBar* pProgress);
  /// The same for a file opened in the line source; a line past its bound ends the reading as
  /// an error naming that line.
  void Read(CTextLineFile& lines, IProgressBar* pProgress);
  BOOL HasErrors() const { return m_bError; }
  /// Gives the assigned components their class, value, tolerances, description and outline and
  /// reports the components the file left out and the outlines the job lacks.
  void Apply();

private:
  struct Assignment {
    CString sValue;
    CString sTolerance;
    CString sOutline;
    int nClass = -1;
  };
  struct Record {
    CString sParts;
    CString sName;
    CString sValue;
    CString sTolerance;
    CString sType;
    CString sClass;
    int nTypeLine = 0;  ///< the line of TYP, named when it is neither a class nor a number
  };

  void ReadLines(CTextLineFile& lines, LONGLONG nSize, IProgressBar* pProgress);
  void ReadLine(CString sLine);
  void ProcessRecord();
  void ExpandRange(const CString& sItem);
  void Assign(const CString& sName);
  /// The record's class; FALSE (reported) when CLASS names no class, or TYP neither a class nor a
  /// whole type code.
  BOOL RecordClass(int* pClass);
  int ClassByName(const CString& sName) const;
  void Report(const CString& sText);

  IPartManager* m_pParts;
  IDecalTable* m_pDecals;
  IPartClassTable* m_pClasses;
  IOutputWnd* m_pOutput;
  std::unique_ptr<CPartNameIndex> m_index;
  CString m_classNames[31];
  std::vector<std::unique_ptr<Assignment>> m_assignments;
  Record m_record;
  CString m_sFileName;
  int m_nLine = 0;  ///< the line being read
  BOOL m_bError = FALSE;
};

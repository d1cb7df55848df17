// The setting-file helpers: the files of the program's setting folder that hold one archive
// record ("PartClass", "ProbeDB.pdb", "PackageLIB.pkg"), read and written whole.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

#include <functional>

class CArchive;

/// The file sName in the setting folder beside the program.
CString GetSettingFilePath(const char* sName);

/// How a setting file's archive or file error is handled while it is read.
enum class SettingErrorReport { Silent, MessageBox };

/// Opens the file and runs `serialize` on a loading archive. FALSE when the file cannot be
/// opened, when `serialize` answers FALSE, or when the archive or file throws; when asked, a
/// read that fails is first shown in a message box: the error's text (a refused record reads as
/// the archive's unexpected error) and the where-line below it. A read that fails part-way gives, in
/// pWhere when given and on the message's second line, the file, the record and the byte where
/// it stopped; a missing file leaves pWhere empty. The read is a load of its own: the record of
/// a document load around it stays as it was.
BOOL LoadSettingFile(const CString& sPath, const std::function<BOOL(CArchive&)>& serialize,
                     SettingErrorReport report, CString* pWhere = nullptr);

/// sText with, on a second line, sWhere when it is not empty.
CString WithLoadWhere(const CString& sText, const CString& sWhere);

/// Runs `serialize` on a storing archive and, when it succeeds, replaces the file in one save
/// (SaveArchiveReplacing), so that a failed write never leaves a half file where a good one was.
BOOL SaveSettingFile(const CString& sPath, const std::function<BOOL(CArchive&)>& serialize);

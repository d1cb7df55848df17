// The entry operations of the readers the board-import object runs: each reads one design
// (a file, or a folder for the folder formats) into the sink and answers TRUE on success.
#pragma once

#include <base/String.h>
#include <base/WinTypes.h>

class IBoardImportSink;

/// P-CAD ACCEL ASCII.
BOOL ImportAccel(const CString& sPath, IBoardImportSink* pSink);
/// PADS ASCII.
BOOL ImportPads(const CString& sPath, IBoardImportSink* pSink);
/// Allegro extract.
BOOL ImportCadence(const CString& sPath, IBoardImportSink* pSink);
/// GenCAD.
BOOL ImportGenCad(const CString& sPath, IBoardImportSink* pSink);
/// FABmaster FATF.
BOOL ImportFab(const CString& sPath, IBoardImportSink* pSink);
/// Redac CADIF.
BOOL ImportCadif(const CString& sPath, IBoardImportSink* pSink);
/// P-CAD PDIF.
BOOL ImportPcadPdif(const CString& sPath, IBoardImportSink* pSink);
/// Zuken CR5000 (either file of the footprint and board pair).
BOOL ImportCr5000(const CString& sPath, IBoardImportSink* pSink);
/// Eagle Unidat (one board and one panel of the file, chosen when it holds several).
BOOL ImportUnidat(const CString& sPath, IBoardImportSink* pSink);
/// Protel PCB 2.7/2.8 ASCII.
BOOL ImportProtel(const CString& sPath, IBoardImportSink* pSink);
/// Boardstation neutral folder (the path names the folder).
BOOL ImportMentor(const CString& sFolder, IBoardImportSink* pSink);
/// The reader of a format code of the board-import object (CAD_FORMAT_*, import/FormatDetect.h)
/// on its file or folder; a code without a reader in this library is logged and fails.
BOOL ImportCadFile(int nFormat, const CString& sPath, IBoardImportSink* pSink);

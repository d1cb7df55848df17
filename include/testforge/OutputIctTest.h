// CFunction_OutputIctTest: the command that writes the test program of one tester (seventeen
// tester types, fixed when the module is made) for the finished job. Its run, on the worker
// thread, asks for the output folder and the common options, shows the tester's own dialog,
// makes sure the folder exists, writes the basic ASCII set for the in-circuit testers and lets
// the tester's writer write; the output pane then says "End" or "Fail to do!". Every option of
// every tester lives in one record, kept in the registry per tester type.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Collections.h>
#include <base/Registry.h>
#include <base/String.h>
#include <base/SaveFile.h>
#include <common/Version.h>
#include <strakel/ThreadFunctionModule.h>
#include <testforge/BasicOptions.h>
#include <testforge/DeviceSettingTable.h>
#include <testforge/TesterWriter.h>

#include "TestforgeExport.h"

class IOutputWnd;

/// The option record of the tester output, in the order it is loaded and stored.
struct TESTFORGE_API COutputIctOptions {
  BOOL m_bAddNP = TRUE;
  BOOL m_bAddNC = TRUE;
  BOOL m_bUseBCE = TRUE;
  BOOL m_bAddNameHead = TRUE;
  BOOL m_bConnectorAsIC = TRUE;
  int m_nTR_FileVer = 0;
  BOOL m_bOutputSecondNail = FALSE;
  BOOL m_bOutputDiodeInReverse = TRUE;
  BOOL m_bGndPinFirst = TRUE;
  BOOL m_bGridExchange = FALSE;
  BOOL m_bAddSkip = FALSE;
  BOOL m_bAddSP = FALSE;
  BOOL m_bIgnoreO = FALSE;
  BOOL m_bSetSkipSign = FALSE;
  BOOL m_bTransistorExtraStep = FALSE;
  BOOL m_bIcToTx3 = FALSE;
  BOOL m_bNoLimitPartName = FALSE;
  BOOL m_bOutputNP = TRUE;
  BOOL m_bOutputIcShort = TRUE;
  BOOL m_bOutputConnectorShort = TRUE;
  BOOL m_bOutputMechanical = TRUE;
  BOOL m_bOutputMask = TRUE;
  BOOL m_bOutputTestPoint = TRUE;
  BOOL m_bAddTB = FALSE;
  BOOL m_bAddBl_R = FALSE;
  BOOL m_bAddBl_C = FALSE;
  int m_nHPUnitIndex = 0;
  BOOL m_bHPAllUnits = FALSE;
  BOOL m_bTransistorToPinArray = TRUE;
  BOOL m_bOutputSensorSign = TRUE;
  BOOL m_bHPDiodeAC = FALSE;
  int m_nOutputGenradUse = 0;
  BOOL m_bGenradSignInaccessNet = FALSE;
  BOOL m_bGenrad_DCR = TRUE;
  CString m_sGenrad_DCR = "5";
  BOOL m_bGenrad_VBE = TRUE;
  CString m_sGenrad_VBE = "7";
  BOOL m_bGenrad_OutputInaccessNet = TRUE;
  DWORD m_dwGenradDesItems = 24;
  /// 0 means no limit.
  int m_nNetNameLengthMax = 20;
  /// 0 means no limit.
  int m_nPartNameLengthMax = 18;
  BOOL m_bGenradAddN = FALSE;
  BOOL m_bGenradAddNP = FALSE;
  BOOL m_bOutputKv = FALSE;
  int m_nKvFStart = 5000;
  double m_fKVRes1 = 0.0;
  double m_fKVRes2 = 33.0;
  /// 0 the TDF writer, any other value the ICS writer.
  int m_nSrcFileType = 0;
  BOOL m_bOutputIcCap = TRUE;
  BOOL m_bOutputIcDiode = TRUE;
  BOOL m_bOutputIcOpen = TRUE;
  BOOL m_bOutputBGAandCustom = FALSE;
  BOOL m_bOutputBGA = TRUE;
  BOOL m_bMergeByBomR = TRUE;
  BOOL m_bMergeByBomC = TRUE;
  BOOL m_bTakayaAddNC = TRUE;
  CArray<int, int> m_aSmdOffset;
  CArray<int, int> m_aSmdOffsetThreshold;
  BOOL m_bOutputBT = TRUE;
  BOOL m_bOutputBRPs[4] = {FALSE, FALSE, FALSE, FALSE};
  BOOL m_bOutputGndVccTest = TRUE;
  int m_iICOpenMethod = 0;
  /// Board units (2.8 mm).
  LONG m_nICOpenMinDist = 11024;
  /// Board units (2.5 mm).
  LONG m_nSensorOffset = 9843;
  DWORD m_dwSpectrumDesItems = 99;
  CString m_sSpectrumValR = "5O";
  CString m_sSpectrumTolR = "20";
  BOOL m_bTeradyneQMX = FALSE;
  BOOL m_bTeradyneCont = FALSE;
  BasicOptions m_BasicOptions;

  /// Every value back to its default; both offset arrays empty.
  void ResetOptions();
  /// Defaults, then every value the key holds; a null key leaves the offset table {1000}.
  /// Values out of their range, and values of another registry type, keep the default.
  void LoadOptions(HKEY hKey);
  void SaveOptions(COptionValues& options) const;
};

class TESTFORGE_API CFunction_OutputIctTest : public CThreadFunctionModule, public COutputIctOptions {
public:
  /// The tester type's options loaded from its key.
  explicit CFunction_OutputIctTest(int nTesterType);
  /// Stores the options into the tester type's key.
  ~CFunction_OutputIctTest() override;

  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  int GetTesterType() const { return m_nTesterType; }
  /// "Vexa-ICT\Testforge\OutputIctTest" and the tester type's suffix.
  CString GetRegPath() const;
  /// The writers and dialogs the run uses (the library's own unless replaced).
  TesterWriterTable& Writers() { return m_writers; }

  /// Decides m_bOutputBySelect: asks when a live, selected part with pins exists.
  void AskSelectedOnly(IFunctionModuleInfo* pInfo);
  /// The basic ASCII set into sFolder; FALSE when the writer cannot prepare.
  BOOL WriteBasicAsciiSet(const CString& sFolder, IFunctionModuleInfo* pInfo);
  /// The run routine of the tester type: tester dialog, folder check, basic set, writer.
  BOOL RunTesterType(const CString& sFolder, IFunctionModuleInfo* pInfo);

  /// Not stored: decided anew by every run.
  BOOL m_bOutputBySelect = FALSE;
  /// Set by the Flying-TAKAYA options dialog of each run; never stored.
  BOOL m_bCA8 = FALSE;
  BOOL m_bCA9 = FALSE;
  BOOL m_bOffsetLayers = FALSE;
  CArray<int, int> m_aIcOpenParts;
  /// The TRI run's device table: read at every run, its transistor texts edited in "Transistor
  /// setting"; a member, so that it always exists.
  CDeviceSettingTable m_deviceTable;
  /// Transistor kinds per part of the board's part list from "Transistor setting"; set by each
  /// TRI run, empty when the dialog was not shown.
  CByteArray m_abTransKindByPart;

private:
  /// The first dialog ("Output option" or "Output Path"); FALSE when cancelled.
  BOOL RunFirstDialog(CString& sFolder, IFunctionModuleInfo* pInfo);
  BOOL RunTesterDialog(IFunctionModuleInfo* pInfo);
  BOOL RunWriter(const CString& sFolder, IFunctionModuleInfo* pInfo);
  BOOL RunFlyingTakaya(const CString& sFolder, IFunctionModuleInfo* pInfo);
  /// Sets the writer up as the tester type wants and lets it write; FALSE without a writer.
  BOOL SetUpAndOutput(WriterPtr pWriter, const CString& sFolder, IFunctionModuleInfo* pInfo);
  void Print(IOutputWnd* pOutput, const CString& sText) const;

  int m_nTesterType;
  CString m_sRegSuffix;
  CString m_sBoardName;
  TesterWriterTable m_writers;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// The proposed output folder: job, "\", board name and folder suffix; with no job the board's
/// folder under the current folder. The board name is made one safe file-name component.
TESTFORGE_API CString ProposedOutputFolder(const CString& sJobName, const CString& sTitle, const CString& sSuffix);
/// sName joined to the confirmed output folder; empty when the result would leave the folder
/// (an absolute name, a ".." component, an empty name).
TESTFORGE_API CString JoinOutputPath(const CString& sFolder, const CString& sName);
/// Saves text as the file sName of the confirmed output folder in one step (the platform's save
/// helper); FALSE, writing nothing, when the name would leave the folder or the save fails.
TESTFORGE_API BOOL SaveOutputFile(const CString& sFolder, const CString& sName, const COutputText& text);
/// Makes sure the output folder exists: an existing one is overwritten only when the user says
/// so; a missing one is created (one level); an existing file is refused. Messages shown here.
TESTFORGE_API BOOL EnsureOutputFolder(const CString& sFolder);
/// The "Output Path" dialog on sFolder; on OK the text loses trailing blanks and one "\".
TESTFORGE_API BOOL RunOutputPathDialog(CString& sFolder);

class TESTFORGE_API CTestforge_Ver {
public:
  /// A new version object (count 1): version 209, compatible with 209, "Testforge.dll".
  static IVersion* CreateVersion();
};

extern "C" {
TESTFORGE_API IFunctionModule* CreateFunction_OutputJet();
TESTFORGE_API IFunctionModule* CreateFunction_OutputTR();
TESTFORGE_API IFunctionModule* CreateFunction_OutputTeradyne();
TESTFORGE_API IFunctionModule* CreateFunction_OutputHP();
TESTFORGE_API IFunctionModule* CreateFunction_OutputGenrad();
TESTFORGE_API IFunctionModule* CreateFunction_OutputTakaya();
TESTFORGE_API IFunctionModule* CreateFunction_OutputTescon();
TESTFORGE_API IFunctionModule* CreateFunction_OutputOkano();
TESTFORGE_API IFunctionModule* CreateFunction_OutputSrc();
TESTFORGE_API IFunctionModule* CreateFunction_OutputFlyingTakaya();
TESTFORGE_API IFunctionModule* CreateFunction_OutputHIOKI();
TESTFORGE_API IFunctionModule* CreateFunction_OutputWILLTECH();
TESTFORGE_API IFunctionModule* CreateFunction_OutputFlyingSeica();
TESTFORGE_API IFunctionModule* CreateFunction_OutputSanXing();
TESTFORGE_API IFunctionModule* CreateFunction_OutputSpectrum();
TESTFORGE_API IFunctionModule* CreateFunction_OutputFlyingTeradyne();
TESTFORGE_API IFunctionModule* CreateFunction_OutputAgilentI1000();
}

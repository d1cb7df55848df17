// The seam between the tester output command and the tester writers: the interface every writer
// offers the command, the constructor arguments of each tester's writer, the basic ASCII set's
// writer, and the table through which the command makes them. A writer lives for one run: it is
// made, set up, asked to write once and destroyed. A table entry left empty means the tester's
// writer is not available: the run of that tester fails.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

#include <functional>
#include <memory>

#include "TestforgeExport.h"

class CDeviceSettingTable;
class CFunction_OutputIctTest;
class IFunctionModuleInfo;
struct BasicOptions;

/// The tester type ids.
enum TESTER_TYPE {
  TESTER_JET = 0,
  TESTER_TRI = 1,
  TESTER_TERADYNE = 2,
  TESTER_HP = 3,
  TESTER_GENRAD = 4,
  TESTER_TAKAYA = 5,
  TESTER_TESCON = 6,
  TESTER_OKANO = 7,
  TESTER_SRC = 8,
  TESTER_FLYING_TAKAYA = 9,
  TESTER_HIOKI = 10,
  TESTER_WILLTECH = 11,
  TESTER_FLYING_SEICA = 12,
  TESTER_SANXING = 13,
  TESTER_SPECTRUM = 14,
  TESTER_FLYING_TERADYNE = 15,
  TESTER_AGILENT_I1000 = 16,
  TESTER_TYPE_COUNT = 17
};

class ITesterWriter {
public:
  virtual ~ITesterWriter() = default;
  /// The set-up every in-circuit writer receives before it writes.
  virtual void SetCommonOptions(BOOL bOutputMechanical, BOOL bOutputMask, BOOL bOutputTestPoint, BOOL bOutputBySelect,
                                BOOL bGndPinFirst, BOOL bGridExchange, BOOL bReplaceNetName) = 0;
  /// Which of the board's four reference-point records the flying-probe program writes
  /// (top first, top second, bottom first, bottom second).
  virtual void SetReferencePoints(const BOOL abOutput[4]) { static_cast<void>(abOutput); }
  /// Writes the tester's files into sFolder; FALSE when the main file could not be written.
  virtual BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) = 0;
};

/// The basic ASCII fixture lists. Each list call gets the file's full path and gives FALSE when
/// that file could not be written.
class IBasicAsciiWriter {
public:
  virtual ~IBasicAsciiWriter() = default;
  virtual BOOL PrepareOutput(IFunctionModuleInfo* pInfo) = 0;
  virtual BOOL WriteNailsList(const CString& sPath) = 0;
  virtual BOOL WriteNetsList(const CString& sPath) = 0;
  virtual BOOL WritePartsList(const CString& sPath) = 0;
  virtual BOOL WritePinsList(const CString& sPath) = 0;
  virtual BOOL WriteOutlineList(const CString& sPath) = 0;
  virtual BOOL WriteTestabilityReport(const CString& sPath) = 0;
  /// nMode: 0 Teradyne, 1 GenRad, 2 HP 3070.
  virtual BOOL WriteWireList(const CString& sPath, int nMode) = 0;
};

// Constructor arguments of the writers, by tester.
struct JetWriterArgs {
  BOOL bAddNC, bAddNP, bConnectorAsIC, bOutputDiodeInReverse, bAddNameHead, bAddTB, bOutputSecondNail, bUseBCE,
      bAddSkip, bAddBl_R, bAddBl_C;
};
struct TriWriterArgs {
  BOOL bAddNC, bAddNP, bAddTB, bUseBCE, bAddNameHead, bConnectorAsIC;
  int nTR_FileVer;
  BOOL bOutputSecondNail, bOutputDiodeInReverse, bAddSkip, bAddSP, bAddBl_R, bAddBl_C, bIgnoreO, bSetSkipSign,
      bNoLimitPartName;
  CDeviceSettingTable* pDeviceTable;   // the command's; null fails the run
  const CByteArray* pTransKindByPart;  // from "Transistor setting"; null or empty for none
};
struct TeradyneWriterArgs {
  BOOL bTeradyneQMX, bTeradyneCont;
};
struct HpWriterArgs {
  int nHPUnitIndex;
  BOOL bHPAllUnits, bTransistorToPinArray, bOutputSensorSign, bHPDiodeAC;
};
struct GenradWriterArgs {
  int nOutputGenradUse;
  BOOL bGenradSignInaccessNet;
  CString sVBE;  // empty when the VBE test is off
  CString sDCR;  // empty when the DCR test is off
  BOOL bGenrad_OutputInaccessNet;
  DWORD dwGenradDesItems;
  int nNetNameLengthMax;   // 10000 for "no limit"
  int nPartNameLengthMax;  // 10000 for "no limit"
  BasicOptions* pBasicOptions;
  BOOL bOutputKv;
  double fKVRes1, fKVRes2;
  int nKvFStart;
  BOOL bGenradAddN, bGenradAddNP;
};
/// Takaya, TESCON and Okano (bIcToTx3 is Okano's only).
struct StepWriterArgs {
  BOOL bAddNP, bAddNC, bAddNameHead, bOutputDiodeInReverse, bIcToTx3;
};
/// Either SRC writer.
struct SrcWriterArgs {
  BOOL bAddNC, bAddNP;
};
/// The Flying Takaya CA8 and CA9 writers; each reads the fields of its own program.
struct FlyingTakayaWriterArgs {
  BOOL bOutputIcCap, bOutputIcDiode, bOutputIcOpen;
  const CArray<int, int>* pSmdOffset;
  const CArray<int, int>* pSmdOffsetThreshold;
  BOOL bOutputBGAandCustom;                                // CA8
  BOOL bOffsetLayers;                                      // CA8: from the options dialog
  BOOL bOutputBT, bOutputBGA, bMergeByBomR, bMergeByBomC;  // CA9
  BOOL bTakayaAddNC, bOutputGndVccTest;
  int iICOpenMethod;
  const CArray<int, int>* pIcOpenParts;  // from the options dialog; empty means all
  LONG nSensorOffset, nICOpenMinDist;
};
struct SanXingWriterArgs {
  BOOL bOutputIcShort, bOutputConnectorShort, bOutputNP, bAddNP;
};
struct SpectrumWriterArgs {
  BasicOptions* pBasicOptions;
  DWORD dwSpectrumDesItems;
  CString sSpectrumValR, sSpectrumTolR;
};

using WriterPtr = std::unique_ptr<ITesterWriter>;
template <class Args>
using WriterMaker = std::function<WriterPtr(const Args&)>;

/// The tester's own option dialog of a run: it edits the command's options and gives FALSE when
/// cancelled.
using TesterDialog = std::function<BOOL(CFunction_OutputIctTest&, IFunctionModuleInfo*)>;

struct TesterWriterTable {
  WriterMaker<JetWriterArgs> jet;
  WriterMaker<TriWriterArgs> tri;
  WriterMaker<TeradyneWriterArgs> teradyne;
  WriterMaker<HpWriterArgs> hp;
  WriterMaker<GenradWriterArgs> genrad;
  WriterMaker<StepWriterArgs> takaya;
  WriterMaker<StepWriterArgs> tescon;
  WriterMaker<StepWriterArgs> okano;
  WriterMaker<SrcWriterArgs> srcTdf;
  WriterMaker<SrcWriterArgs> srcIcs;
  WriterMaker<FlyingTakayaWriterArgs> takayaCA8;
  WriterMaker<FlyingTakayaWriterArgs> takayaCA9;
  std::function<WriterPtr()> hioki;
  std::function<WriterPtr()> seica;
  WriterMaker<SanXingWriterArgs> sanXing;
  WriterMaker<SpectrumWriterArgs> spectrum;
  std::function<WriterPtr()> flyingTeradyne;
  std::function<WriterPtr()> agilentI1000;
  /// The basic ASCII set: the selection flag and the basic options of the run.
  std::function<std::unique_ptr<IBasicAsciiWriter>(BOOL bOutputBySelect, BasicOptions* pOptions)> basicAscii;
  /// The tester dialogs, by tester type id; an empty entry shows none.
  TesterDialog dialogs[TESTER_TYPE_COUNT];
};

/// The writers and dialogs of the library, as far as they exist.
TESTFORGE_API TesterWriterTable DefaultTesterWriters();

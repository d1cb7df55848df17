// The run routines of the tester types: the tester's dialog, the folder check, the basic ASCII
// set, and the writer made with the tester's arguments, set up and asked to write.
#include <IFunctionModuleInfo.h>
#include <base/Prompt.h>
#include <testforge/OutputIctTest.h>

#include "TesterTypes.h"

namespace {

// One list of the basic ASCII set: its file, how it is written and what is said when it fails.
struct BasicList {
  const char* pszFile;
  // Null means that the list keeps its fixed name for every tester.
  const char* pszBoardExtension;  // for the testers that name the list after the board
  BOOL (IBasicAsciiWriter::*pfnWrite)(const CString&);
  const char* pszFailure;
};

// The lists are written in this order. For a type with board-named lists, a board "X1" gives
// "X1.nal" and "X1.pin", while the other four keep their .asc names.
constexpr BasicList kBasicLists[] = {
    {"Nails.asc", ".nal", &IBasicAsciiWriter::WriteNailsList, "Output Nails Fail!"},
    {"Nets.asc", nullptr, &IBasicAsciiWriter::WriteNetsList, "Output Nets Fail!"},
    {"Parts.asc", nullptr, &IBasicAsciiWriter::WritePartsList, "Output Parts Fail!"},
    {"Pins.asc", ".pin", &IBasicAsciiWriter::WritePinsList, "Output Pins Fail!"},
    {"Format.asc", nullptr, &IBasicAsciiWriter::WriteOutlineList, "Output Format Fail!"},
    {"Status.asc", nullptr, &IBasicAsciiWriter::WriteTestabilityReport, "Output Status Fail!"},
};

// The values are matched by position, so their order must follow the members of JetWriterArgs; two
// swapped flags would still compile.
JetWriterArgs JetArgs(const COutputIctOptions& o) {
  return {o.m_bAddNC,       o.m_bAddNP,   o.m_bConnectorAsIC,    o.m_bOutputDiodeInReverse,
          o.m_bAddNameHead, o.m_bAddTB,   o.m_bOutputSecondNail, o.m_bUseBCE,
          o.m_bAddSkip,     o.m_bAddBl_R, o.m_bAddBl_C};
}

// Takes the command itself and not const, because the last two values are pointers to its own
// tables; the writer works on those, so the command must outlive it.
TriWriterArgs TriArgs(CFunction_OutputIctTest& o) {
  return {o.m_bAddNC,
          o.m_bAddNP,
          o.m_bAddTB,
          o.m_bUseBCE,
          o.m_bAddNameHead,
          o.m_bConnectorAsIC,
          o.m_nTR_FileVer,
          o.m_bOutputSecondNail,
          o.m_bOutputDiodeInReverse,
          o.m_bAddSkip,
          o.m_bAddSP,
          o.m_bAddBl_R,
          o.m_bAddBl_C,
          o.m_bIgnoreO,
          o.m_bSetSkipSign,
          o.m_bNoLimitPartName,
          &o.m_deviceTable,
          &o.m_abTransKindByPart};
}

// Zero stands for no limit and becomes 10000, the largest length the options accept from the
// registry; 32 stays 32.
int LengthLimit(int nLimit) {
  return nLimit == 0 ? 10000 : nLimit;
}

// The VBE and DCR texts go out empty while their flags are off, yet the option record keeps them
// for later runs.
GenradWriterArgs GenradArgs(COutputIctOptions& o) {
  return {o.m_nOutputGenradUse,
          o.m_bGenradSignInaccessNet,
          o.m_bGenrad_VBE ? o.m_sGenrad_VBE : CString(),
          o.m_bGenrad_DCR ? o.m_sGenrad_DCR : CString(),
          o.m_bGenrad_OutputInaccessNet,
          o.m_dwGenradDesItems,
          LengthLimit(o.m_nNetNameLengthMax),
          LengthLimit(o.m_nPartNameLengthMax),
          &o.m_BasicOptions,
          o.m_bOutputKv,
          o.m_fKVRes1,
          o.m_fKVRes2,
          o.m_nKvFStart,
          o.m_bGenradAddN,
          o.m_bGenradAddNP};
}

// Shared by the Takaya, Tescon and Okano writers, so a change here reaches all three.
StepWriterArgs StepArgs(const COutputIctOptions& o) {
  return {o.m_bAddNP, o.m_bAddNC, o.m_bAddNameHead, o.m_bOutputDiodeInReverse, o.m_bIcToTx3};
}

// An empty maker yields a null writer, which SetUpAndOutput reports as a failed run instead of
// calling an empty function.
template <class Args>
WriterPtr Make(const WriterMaker<Args>& maker, const Args& args) {
  return maker ? maker(args) : nullptr;
}

WriterPtr Make(const std::function<WriterPtr()>& maker) {
  return maker ? maker() : nullptr;
}

}  // namespace

// The order matters: the tester's dialog may still cancel the run, so it comes before the folder
// is created, and the folder must exist before the first list is written. The first step that
// fails ends the run.
BOOL CFunction_OutputIctTest::RunTesterType(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  if (!RunTesterDialog(pInfo) || !EnsureOutputFolder(sFolder)) return FALSE;
  if (TesterTypeOf(m_nTesterType).bBasicSet && !WriteBasicAsciiSet(sFolder, pInfo)) return FALSE;
  return RunWriter(sFolder, pInfo);
}

BOOL CFunction_OutputIctTest::RunTesterDialog(IFunctionModuleInfo* pInfo) {
  if (m_nTesterType == TESTER_FLYING_TAKAYA) {
    // The choice of programs and the IC list belong to one run.
    m_bCA8 = m_bCA9 = m_bOffsetLayers = FALSE;
    m_aIcOpenParts.RemoveAll();
  }
  // The tester type is used directly as the index, so the dialog table needs a slot for each type.
  const TesterDialog& dialog = m_writers.dialogs[m_nTesterType];
  // A type without a dialog counts as confirmed and the run goes on.
  if (!TesterTypeOf(m_nTesterType).bTesterDialog || !dialog) return TRUE;
  // The answer is held back until the options are stored, so the store takes place after a cancel
  // as well.
  const BOOL bConfirmed = dialog(*this, pInfo);
  // A tester dialog confirmed before a later one of the run is cancelled keeps its options.
  Options().StoreConfirmed(m_startOptions);
  return bConfirmed;
}

BOOL CFunction_OutputIctTest::WriteBasicAsciiSet(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  // Without a maker the set is skipped and counts as done.
  if (!m_writers.basicAscii) return TRUE;
  // The writer gets a pointer to the options member, not a copy made here.
  const std::unique_ptr<IBasicAsciiWriter> pWriter = m_writers.basicAscii(m_bOutputBySelect, &m_BasicOptions);
  // Preparation comes before any list, and its failure ends the run; a failed list further down
  // does not.
  if (pWriter == nullptr || !pWriter->PrepareOutput(pInfo)) return FALSE;
  const TesterTypeInfo& type = TesterTypeOf(m_nTesterType);
  for (const BasicList& list : kBasicLists) {
    const bool bBoardNamed = type.bBoardNamedLists && list.pszBoardExtension != nullptr;
    const CString sName = bBoardNamed ? m_sBoardName + list.pszBoardExtension : CString(list.pszFile);
    // A failed list is reported and the loop goes on, so the function still returns TRUE and the
    // tester's own writer runs. The joined path is empty if the name would lead out of the folder.
    if (!(pWriter.get()->*list.pfnWrite)(JoinOutputPath(sFolder, sName))) AfxMessageBox(list.pszFailure, MB_OK);
  }
  // A negative mode means that the type has no wire list; 0 is a valid mode.
  if (type.nWireListMode >= 0 && !pWriter->WriteWireList(JoinOutputPath(sFolder, "wirelist.asc"), type.nWireListMode))
    AfxMessageBox("Output wirelist Fail!", MB_OK);
  return TRUE;
}

// Each case builds the arguments within its return statement, so these temporaries live until
// Output has finished.
BOOL CFunction_OutputIctTest::RunWriter(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  const TesterWriterTable& w = m_writers;
  switch (m_nTesterType) {
    case TESTER_JET: return SetUpAndOutput(Make(w.jet, JetArgs(*this)), sFolder, pInfo);
    case TESTER_TRI: return SetUpAndOutput(Make(w.tri, TriArgs(*this)), sFolder, pInfo);
    case TESTER_TERADYNE:
      return SetUpAndOutput(Make(w.teradyne, TeradyneWriterArgs{m_bTeradyneQMX, m_bTeradyneCont}), sFolder, pInfo);
    case TESTER_HP:
      return SetUpAndOutput(Make(w.hp, HpWriterArgs{m_nHPUnitIndex, m_bHPAllUnits, m_bTransistorToPinArray,
                                                    m_bOutputSensorSign, m_bHPDiodeAC}),
                            sFolder, pInfo);
    case TESTER_GENRAD: return SetUpAndOutput(Make(w.genrad, GenradArgs(*this)), sFolder, pInfo);
    case TESTER_TAKAYA: return SetUpAndOutput(Make(w.takaya, StepArgs(*this)), sFolder, pInfo);
    case TESTER_TESCON: return SetUpAndOutput(Make(w.tescon, StepArgs(*this)), sFolder, pInfo);
    case TESTER_OKANO: return SetUpAndOutput(Make(w.okano, StepArgs(*this)), sFolder, pInfo);
    case TESTER_SRC:
      // File type 0 takes the TDF maker and any other value the ICS maker, both with the same
      // arguments.
      return SetUpAndOutput(Make(m_nSrcFileType != 0 ? w.srcIcs : w.srcTdf, SrcWriterArgs{m_bAddNC, m_bAddNP}), sFolder,
                            pInfo);
    case TESTER_FLYING_TAKAYA: return RunFlyingTakaya(sFolder, pInfo);
    case TESTER_HIOKI: return SetUpAndOutput(Make(w.hioki), sFolder, pInfo);
    case TESTER_FLYING_SEICA: return SetUpAndOutput(Make(w.seica), sFolder, pInfo);
    case TESTER_SANXING:
      return SetUpAndOutput(
          Make(w.sanXing, SanXingWriterArgs{m_bOutputIcShort, m_bOutputConnectorShort, m_bOutputNP, m_bAddNP}), sFolder,
          pInfo);
    case TESTER_SPECTRUM:
      return SetUpAndOutput(
          Make(w.spectrum, SpectrumWriterArgs{&m_BasicOptions, m_dwSpectrumDesItems, m_sSpectrumValR, m_sSpectrumTolR}),
          sFolder, pInfo);
    case TESTER_FLYING_TERADYNE: return SetUpAndOutput(Make(w.flyingTeradyne), sFolder, pInfo);
    case TESTER_AGILENT_I1000: return SetUpAndOutput(Make(w.agilentI1000), sFolder, pInfo);
    // Also covers TESTER_WILLTECH, which OnThreadCommand ends before it gets here.
    default: return FALSE;
  }
}

BOOL CFunction_OutputIctTest::RunFlyingTakaya(const CString& sFolder, IFunctionModuleInfo* pInfo) {
  // Both programs get the same arguments. The offset tables and the IC list are passed as pointers
  // to members, which stay alive for both runs.
  const FlyingTakayaWriterArgs args{m_bOutputIcCap,         m_bOutputIcDiode,      m_bOutputIcOpen, &m_aSmdOffset,
                                    &m_aSmdOffsetThreshold, m_bOutputBGAandCustom, m_bOffsetLayers, m_bOutputBT,
                                    m_bOutputBGA,           m_bMergeByBomR,        m_bMergeByBomC,  m_bTakayaAddNC,
                                    m_bOutputGndVccTest,    m_iICOpenMethod,       &m_aIcOpenParts, m_nSensorOffset,
                                    m_nICOpenMinDist};
  // One program failing does not stop the other, but it turns the result to FALSE. With neither
  // chosen nothing is written and the result is TRUE.
  BOOL bDone = TRUE;
  if (m_bCA8 && !SetUpAndOutput(Make(m_writers.takayaCA8, args), sFolder, pInfo)) bDone = FALSE;
  if (m_bCA9 && !SetUpAndOutput(Make(m_writers.takayaCA9, args), sFolder, pInfo)) bDone = FALSE;
  return bDone;
}

// Holds the writer for the length of the call, and all setup must be done before Output starts.
BOOL CFunction_OutputIctTest::SetUpAndOutput(WriterPtr pWriter, const CString& sFolder, IFunctionModuleInfo* pInfo) {
  if (pWriter == nullptr) return FALSE;
  const BOOL bReplace = m_BasicOptions.bReplaceNetName;
  if (m_nTesterType == TESTER_FLYING_TAKAYA) {
    // The first three flags stand for mechanical parts, masks and test points, as the other branch
    // shows; here they are fixed to TRUE whatever the option record says.
    pWriter->SetCommonOptions(TRUE, TRUE, TRUE, m_bOutputBySelect, m_bGndPinFirst, m_bGridExchange, bReplace);
    pWriter->SetReferencePoints(m_bOutputBRPs);
  } else if (m_nTesterType != TESTER_FLYING_SEICA && m_nTesterType != TESTER_FLYING_TERADYNE) {
    pWriter->SetCommonOptions(m_bOutputMechanical, m_bOutputMask, m_bOutputTestPoint, m_bOutputBySelect, m_bGndPinFirst,
                              m_bGridExchange, bReplace);
  }
  return pWriter->Output(sFolder, pInfo);
}

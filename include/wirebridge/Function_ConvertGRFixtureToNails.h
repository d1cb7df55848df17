// CFunction_ConvertGRFixtureToNails: the command "ConvertGRFixtureToNails", which reads the top
// and bottom GenRad fixture reports of a board, writes the top and bottom nails lists (with
// their transfer lists), renumbered through a NAR file when asked, and the eight Excellon drill
// files for making the fixture plates.
#pragma once

#include <corekit/OptionValues.h>
#include <base/Collections.h>
#include <base/String.h>
#include <datainput/FileFormatInfo.h>
#include <strakel/ThreadFunctionModule.h>
#include <wirebridge/GRFixtureReport.h>
#include <wirebridge/NailList.h>
#include <wirebridge/NarMap.h>

#include "WirebridgeExport.h"

class IDrlLayer;
class IFunctionModuleInfo;

/// The registry key of the command's settings.
constexpr char kGRFixtureToNailsKey[] = "Vexa-ICT\\Wirebridge\\GRFixtureToNails";

class WIREBRIDGE_API CFunction_ConvertGRFixtureToNails : public CThreadFunctionModule,
                                                         public CNailListWriter,
                                                         public CGRFixtureReport {
public:
  /// The defaults, then the settings that are stored.
  CFunction_ConvertGRFixtureToNails();
  /// Stores the settings.
  ~CFunction_ConvertGRFixtureToNails() override;

  /// The dialog; on OK the conversion, and "Success." when it wrote every file.
  void OnThreadCommand(IFunctionModuleInfo* pInfo) override;
  void GetDoingDescription(CString& sDescription) override;

  /// One conversion; FALSE (the pane ends with "Fail") when a report or the chosen NAR file
  /// cannot be read or the folder does not exist (nothing is written then), or when a file
  /// could not be saved (it keeps its old content; the others are written).
  BOOL ConvertFixture(IFunctionModuleInfo* pInfo, const CString& sTopPath, const CString& sBotPath,
                      const CString& sOutputFolder);

  /// The top report beside the bottom one: a last "BOT" (any case) becomes "TOP", else ".TOP".
  static CString TopReportPath(const CString& sBotPath);
  /// The top report's file name without its folder and its last extension.
  static CString JobName(const CString& sTopPath);
  /// 0.001 for inch, 0.0254 for millimetres (from mils), 1 otherwise.
  static double GetNailUnitScale(UINT nUnit);

  /// Builds the nail lists and writes the nails files; FALSE when one could not be saved.
  BOOL OutputNails(const CString& sJobName, const CString& sOutputFolder, NAR_INFO* pNar);
  /// Writes the eight drill files; FALSE when one could not be written.
  BOOL OutputDrills(IFunctionModuleInfo* pInfo, const CString& sOutputFolder);

  // The nail builders, in the order the lists are built.
  void AddSparePinNails(CPtrArray* pInsertions, BOOL bTop, CPtrArray* pNails);
  void AddTopAccessInsertionNails(CPtrArray* pTopInsertions, CPtrArray* pBotAdditional, CPtrArray* pTopTransfers);
  void AddTopAccessWireNails(CPtrArray* pTopWires, CPtrArray* pTopDrills, CPtrArray* pTopTransfers,
                             CPtrArray* pBotTransfers);
  void AddWireNails(CPtrArray* pWires, CPtrArray* pInsertions, BOOL bTop, BOOL bPowerInjection, CPtrArray* pNails);
  void AddToolingNails(CPtrArray* pTooling, BOOL bTop, CPtrArray* pNails);
  void AddAdditionalWiringNails(CPtrArray* pAdditional, CPtrArray* pInsertions, CPtrArray* pBotAdditional, BOOL bTop,
                                CPtrArray* pNails, CPtrArray* pTransfers);

  /// The name with its last '.' removed, looked up exactly in an index of the records' names;
  /// the first such record or null.
  static GR_INSERTION_INFO* FindInsertionByName(const CString& sName, const CNameIndex& insertions);
  static GR_DRILL_INFO* FindDrillByName(const CString& sName, const CNameIndex& drills);
  /// The nail of the first entry named exactly so.
  static BOOL FindAdditionalNailByName(const CString& sName, const CNameIndex& additional, int* pNail);
  /// The records of a section list by their names, the first of each name.
  template <class T>
  static void IndexByName(const CPtrArray& list, CNameIndex& index) {
    for (INT_PTR i = 0; i < list.GetSize(); ++i) index.Add(static_cast<T*>(list.GetAt(i))->m_sName, list.GetAt(i));
  }

  /// Every feature of the drill layer that a receptacle hole covers at exactly its centre is
  /// flagged deleted, at most one per receptacle hole, the first not yet deleted.
  static void RemoveCoveredHoles(IDrlLayer* pDrills, IDrlLayer* pReceptacles);
  /// Internal units of a position in mils.
  static LONG MilsToUnits(double fMils);
  /// Classes outside 1 to 4 count as 1.
  static int ClampProbeClass(int nClass);
  /// The hole size of a probe class, internal units.
  static LONG GetProbeHoleSize(int nClass);
  /// Tool and size of an insertion's hole.
  static void GetInsertionTool(const GR_INSERTION_INFO* pInsertion, int* pTool, LONG* pSize);

  CString m_sBotFixturePath;
  CString m_sOutputPath;
  /// 0 inch, 1 millimetres.
  UINT m_nNailUnit = 0;
  BOOL m_bConvertNailByNar = FALSE;
  CString m_sNarPath;
  BOOL m_bNarByNet = FALSE;
  BOOL m_bPowerUseProbe = FALSE;
  BOOL m_bNoPin = TRUE;
  BOOL m_bTransferPin = TRUE;
  BOOL m_bPowerInjection = TRUE;
  /// Shown and kept; no step reads it.
  BOOL m_bLED = TRUE;
  BOOL m_bSparePin = TRUE;
  BOOL m_bTestjetHole = TRUE;
  BOOL m_bToolingPin = TRUE;
  _FILE_FORMAT_INFO m_FileFormat = kDefaultFileFormat;

private:
  BOOL WriteNailsFile(const CString& sPath, CPtrArray* pNails, const CString& sJobName, BOOL bFreeRecords);
  BOOL WriteExcellonFile(const CString& sPath, IDrlLayer* pLayer);
  void OutputDrillHoles(IDrlLayer* pTop, IDrlLayer* pBot);
  void OutputReceptacleHoles(IDrlLayer* pTop, IDrlLayer* pBot);
  void OutputNailHoles(IDrlLayer* pTop, IDrlLayer* pBot);
  void AddTopAccessWireHoles(IDrlLayer* pTop, IDrlLayer* pBot);
  void AddToolingHoles(IDrlLayer* pTop, IDrlLayer* pBot);
  void AddNoPinHoles(IDrlLayer* pTop, IDrlLayer* pBot);
  void AddWireHoles(const CPtrArray& wires, const CPtrArray& insertions, IDrlLayer* pLayer);
  void AddAdditionalWiringHoles(const CPtrArray& additional, const CPtrArray& insertions, IDrlLayer* pLayer);

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new ConvertGRFixtureToNails module (count 1), its settings loaded.
extern "C" WIREBRIDGE_API IFunctionModule* CreateFunction_GRFixtureToNails();

// COutputTRI: the test program of a TRI in-circuit tester: the ".dat" test data listing with a
// two-line record per step (transistor junction steps, LED and EC records included), the IC
// list ".icn" and the IC pin list ".icp". Tolerances and the device texts come from the command's
// device table, read anew from "Tri518Setting.txt" at every run.
#pragma once

#include <base/Collections.h>
#include <testforge/DeviceSettingTable.h>
#include <testforge/OutputIctStep.h>
#include <testforge/TesterWriter.h>

#include <functional>

#include "TestforgeExport.h"

/// Transistor kinds of the "Transistor setting" dialog.
enum TRANSISTOR_KIND { TRANS_NONE = 0, TRANS_NPN = 1, TRANS_PNP = 2, TRANS_NFET = 3, TRANS_PFET = 4 };

class TESTFORGE_API COutputTRI : public COutputIctStep {
public:
  /// args.pDeviceTable is the command's table; without one every run fails.
  explicit COutputTRI(const TriWriterArgs& args);
  ~COutputTRI() override;

  /// The device table, the base run, then ".icn" and ".icp"; TRUE only when all three were saved.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  /// The step list's preparation, then each collected part's transistor kind.
  BOOL PrepareOutput(IFunctionModuleInfo* pInfo) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  /// TRI programs have no IC ground steps.
  void AddIcGroundSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  /// None for the parts written in the IC files.
  void AddPartSteps(COutputText& file, IPart* pPart, int nIndex) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;
  void BeginSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WritePinNailStep(COutputText& file, IPart* pPart, int nPin, int nNail, int nNode) override;
  void WriteSwitchStep(COutputText& file, IPart* pPart, int nNail1, int nNail2) override;

  BOOL IsIcClass(int nClass) const;
  /// The ".icn" and ".icp" texts of the collected ICs.
  void BuildIcFiles(COutputText& icn, COutputText& icp);

  BOOL m_bAddNC;
  BOOL m_bAddNP;
  BOOL m_bAddSkip;
  BOOL m_bAddSP;
  BOOL m_bAddTB;
  BOOL m_bUseBCE;
  BOOL m_bAddNameHead;
  BOOL m_bConnectorAsIC;
  int m_nTR_FileVer;
  BOOL m_bIgnoreO;
  BOOL m_bSetSkipSign;
  /// Per part of the board's part list, from the "Transistor setting" dialog; empty without it.
  CByteArray m_abTransKindByPart;
  /// Per collected part, filled by PrepareOutput; empty without dialog data.
  CByteArray m_abTransKind;
  BOOL m_bNoLimitPartName;
  CDeviceSettingTable* m_pDeviceTable;
  /// The header's time text; the current local time ("%d-%B-%Y  %H:%M") unless set.
  std::function<CString()> m_timeText;

protected:
  /// Reads "Tri518Setting.txt" of the program's Setting folder into the table.
  virtual BOOL LoadDeviceTable(CDeviceSettingTable& table, IFunctionModuleInfo* pInfo);

private:
  struct STEP_RECORD;
  BOOL ApplyTransistorRules(IPart* pPart, int nIndex, const CString& sPinText, STEP_RECORD& r);
  int TransistorKind(IPart* pPart, int nIndex) const;
  void AddEcRecord(IPart* pPart, const CString& sName, const STEP_RECORD& r, int nEcNail);
  void WriteNailRecord(COutputText& file, const CString& sName, IPart* pPart, int nNode1, int nNode2,
                       const char* pszTail);
  /// The node text of the part's pin numbered nNumber; "0" when it has none.
  CString NodeOfPinNumber(IPart* pPart, int nNumber);
  CString PartGrid(IPart* pPart);
};

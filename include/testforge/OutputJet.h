// COutputJet: the test program of a Jet in-circuit tester, one ".dat" file: a header with the
// pin map of every IC, one line per test step between two nodes, then the EC, second-nail and
// switch steps. Tolerances come from the "jetsetting.txt" table of the run when it has a record
// for the part's class and value.
#pragma once

#include <testforge/DeviceSettingTable.h>
#include <testforge/OutputIctStep.h>
#include <testforge/TesterWriter.h>

#include "TestforgeExport.h"

class TESTFORGE_API COutputJet : public COutputIctStep {
public:
  explicit COutputJet(const JetWriterArgs& args);
  ~COutputJet() override;

  /// Loads the run's device table (a failed load leaves the run without one), then the base run.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  /// The base's value; a part without one gets its class's: 3 V, 2 JP or 0.
  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  /// Jet programs have no IC ground steps.
  void AddIcGroundSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  /// None for the parts written in the pin map.
  void AddPartSteps(COutputText& file, IPart* pPart, int nIndex) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;
  void BeginSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WritePinNailStep(COutputText& file, IPart* pPart, int nPin, int nNail, int nNode) override;
  void WriteSwitchStep(COutputText& file, IPart* pPart, int nNail1, int nNail2) override;

  /// Integrated circuits, and connectors when they are written as ICs.
  BOOL IsIcClass(int nClass) const;

  BOOL m_bAddNC;
  BOOL m_bAddNP;
  BOOL m_bConnectorAsIC;
  BOOL m_bAddSkip;
  BOOL m_bAddTB;
  BOOL m_bAddNameHead;
  BOOL m_bUseBCE;
  /// The run's table; null when it could not be loaded.
  const CDeviceSettingTable* m_pDeviceTable = nullptr;

protected:
  /// Reads "jetsetting.txt" of the program's Setting folder.
  virtual BOOL LoadDeviceTable(CDeviceSettingTable& table, IFunctionModuleInfo* pInfo);

private:
  void WritePinMapLines(COutputText& file, IPart* pPart);
  /// The part's grid cell: its bounding rectangle's centre, exchanged for a bottom-side part.
  CString PartGrid(IPart* pPart);

  CDeviceSettingTable m_table;
};

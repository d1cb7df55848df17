// The step-list programs of seven in-circuit testers, each written from the test steps between
// tester nodes that the step-list base hands on: Agilent i1000 (".atd" sections and ".bom"),
// HIOKI (".dxt"), Okano (".tx1", with the ICs in ".tx3" on request), SanXing and TESCON (".pga"
// with fixed raw bytes around the steps), SRC (".tdf", with ".ics" IC files and "Anet.QD" in
// its second form) and Takaya (".ta3"). Every file is composed in memory and saved whole; the
// writers whose header carries the step count compose twice and save once.
#pragma once

#include <base/SaveFile.h>
#include <base/String.h>
#include <testforge/OutputIctStep.h>
#include <testforge/TesterWriter.h>

#include <ctime>
#include <functional>
#include <vector>

#include "TestforgeExport.h"

class TESTFORGE_API COutputAgilentI1000 : public COutputIctStep {
public:
  COutputAgilentI1000();
  ~COutputAgilentI1000() override;

  /// ".atd" and ".bom"; FALSE when the preparation fails or either file cannot be saved.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  static CString GetMeasureCode(IPart* pPart);
  static CString GetBomType(IPart* pPart);
  /// The steps of every collected part of the class, and their BOM lines.
  void WriteClass(COutputText& file, int nClass);

  int m_nSectionStepNo = 1;
  COutputText* m_pBomFile = nullptr;
};

class TESTFORGE_API COutputHIOKI : public COutputIctStep {
public:
  COutputHIOKI();
  ~COutputHIOKI() override;

  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;
};

class TESTFORGE_API COutputOkano : public COutputIctStep {
public:
  explicit COutputOkano(const StepWriterArgs& args);
  ~COutputOkano() override;

  /// The base's run into ".tx1"; with the ICs in ".tx3", both files with their headers.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void GetPartTypeCode(CString& sCode, IPart* pPart) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  /// The measuring mode and range of a class and value; bForceDiode gives the diode mode.
  static void GetOkanoMode(int nClass, BOOL bForceDiode, CString& sValue, CString& sUnit, CString& sTolPlus,
                           CString& sTolMinus, int& nMode, int& nRange);

  BOOL m_bAddNP;
  BOOL m_bAddNC;
  BOOL m_bAddNameHead;
  BOOL m_bIcToTx3;

private:
  BOOL OutputWithIcFile(const CString& sFolder, IFunctionModuleInfo* pInfo);
  void WriteIcBlock(COutputText& file, IPart* pPart, int nIndex, const CIntArray& groundNets);
};

class TESTFORGE_API COutputSanXing : public COutputIctStep {
public:
  explicit COutputSanXing(const SanXingWriterArgs& args);
  ~COutputSanXing() override;

  /// Counts, then writes; FALSE, writing nothing, when a node text does not fit its field.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WriteSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void AddPartSteps(COutputText& file, IPart* pPart, int nIndex) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  int m_nStepCount = 0;
  BOOL m_bOutputIcShort;
  BOOL m_bOutputConnectorShort;
  BOOL m_bOutputNP;
  BOOL m_bAddNP;
  /// The local time of the header.
  std::function<std::tm()> m_clock;

private:
  BOOL m_bNodeTooLong = FALSE;
};

class TESTFORGE_API COutputSrcTdf : public COutputIctStep {
public:
  explicit COutputSrcTdf(const SrcWriterArgs& args);
  ~COutputSrcTdf() override;

  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  static CString GetSrcType(IPart* pPart, BOOL bIcGround);

  int m_nStepCount = 0;
  BOOL m_bAddNC;
  BOOL m_bAddNP;

protected:
  /// Name, value with unit, type and grid of a step, as both step files write them.
  struct StepFields {
    CString sName, sValue, sType, sGrid, sTolPlus, sTolMinus;
  };
  StepFields BuildStep(IPart* pPart, const CString& sNode1, const CString& sNode2, const CString& sPinText,
                       BOOL bIcGround);
};

class TESTFORGE_API COutputSrcIcs : public COutputSrcTdf {
public:
  explicit COutputSrcIcs(const SrcWriterArgs& args);
  ~COutputSrcIcs() override;

  /// The step file, an ".ics" file per IC and "Anet.QD"; FALSE when any could not be saved.
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void AddPartSteps(COutputText& file, IPart* pPart, int nIndex) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  /// The IC's file under sName; FALSE, named in the output pane, when it cannot be saved.
  BOOL WriteIcFile(const CString& sFolder, const CString& sName, IPart* pPart);
  BOOL WriteAnetFile(const CString& sFolder);
};

class TESTFORGE_API COutputTakaya : public COutputIctStep {
public:
  explicit COutputTakaya(const StepWriterArgs& args);
  ~COutputTakaya() override;

  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WriteSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  /// The highest nail number that is a net's node; 0 without one.
  int GetMaxPinNumber() const;

  int m_nStepCount = 0;
  BOOL m_bAddNP;
  BOOL m_bAddNC;
  BOOL m_bAddNameHead;
};

class TESTFORGE_API COutputTescon : public COutputIctStep {
public:
  static constexpr int kStepsPerFile = 4000;

  explicit COutputTescon(const StepWriterArgs& args);
  ~COutputTescon() override;

  /// Counts, then writes the board's file and its continuation files; FALSE when any of them
  /// could not be saved (each such file is named in the output pane).
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WriteSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void GetPartTypeCode(CString& sCode, IPart* pPart) override;
  void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                 const CString& sPinText, BOOL bIcGround) override;

  void WritePartLine(const CString& sLine);
  void ClosePartFile();

  BOOL m_bAddNC;
  BOOL m_bAddNP;
  BOOL m_bAddNameHead;
  int m_nStepsLeft = 0;
  int m_nStepsPerFile = kStepsPerFile;

private:
  struct PartFile {
    CString sName;
    COutputText text;
  };
  std::vector<PartFile> m_partFiles;
  bool m_bPartFileOpen = false;
  int m_nNextFileNo = 2;
  int m_nStepsInFile = 0;
};

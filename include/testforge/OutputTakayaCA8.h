// COutputTakayaCA8: the Takaya flying-probe program in the CA8 text format, one file per board
// side ("<board>_top.ca8", "<board>_bot.ca8"). Each file holds the reference points, the steps
// of the passive parts with both probe positions in micrometres, the short tests between the
// ground and supply nets, and the IC capacitance, diode and open tests. A step end is probed at
// the drilled hole of a through-hole pin (from the other side) or, on an SMD part, at the pad
// centre moved inwards by the SMD offset table.
#pragma once

#include <base/Collections.h>
#include <testforge/OutputFlyingTest.h>
#include <testforge/TesterWriter.h>

#include <ctime>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "TestforgeExport.h"

class CPhysicLayerEditor;
class ICreateGraphicObj;
class IPhysicLayer;
struct SIDE_RECORD;

class TESTFORGE_API COutputTakayaCA8 : public COutputFlyingTest {
public:
  explicit COutputTakayaCA8(const FlyingTakayaWriterArgs& args);
  ~COutputTakayaCA8() override;

  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void SetReferencePoints(const BOOL abOutput[4]) override;
  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WritePinPairStep(COutputText& file, IPart* pPart, int nIndex, int nNet1, int nNet2, int nPos1, int nPos2,
                        int nValue, BOOL bIcGround) override;
  void DispatchStep(COutputText&, IPart*, int, const CString&, const CString&, int, int, int, BOOL) override {}
  void GetNodeText(CString& sNode, int, IPart*, int) override { sNode.Empty(); }
  BOOL GetTestPinPairs(IPart* pPart, CPinPairArray& pairs, CIntArray& values, BOOL* pbByNumber) override;
  void AddIcPinSteps(COutputText& file, IPart* pPart, int nIndex, int nGroundNet, int nGroundPos) override;
  void GetPartTypeCode(CString& sCode, IPart* pPart) override;
  void FilterParts(CPartArray& parts) override;

  /// One side file; FALSE when it cannot be saved.
  virtual BOOL WriteSide(const CString& sPath, BOOL bTop, IFunctionModuleInfo* pInfo);
  /// The text of one side file.
  void ComposeSide(COutputText& file, BOOL bTop, IFunctionModuleInfo* pInfo);
  /// Lets the user keep overlapped components; the others leave the list.
  virtual void CheckOverlappedParts(CPartArray& parts);
  virtual void WriteNetPairStep(COutputText& file, int nNet1, int nNet2);
  virtual BOOL IsIcOpenPart(IPart* pPart);
  virtual void WriteIcOpenPins(COutputText& file, IPart* pPart, const CString& sValue, const CPointArray& sensors);

  // The fields of one step line.
  struct STEP_FIELDS {
    CString sName, sValue, sColumn3, sElement, sPos1, sPos2, sCommand;
    BOOL bHasValue = FALSE;
  };

  BOOL IsTestedPart(IPart* pPart) const;
  BOOL GetStepFields(IPart* pPart, int nNet1, int nNet2, int nPos1, int nPos2, int nValue, BOOL bIcGround,
                     STEP_FIELDS& f);
  void GetStepCommand(IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround, STEP_FIELDS& f);
  /// "%7d %7d" of the point in user coordinates and micrometres, x negated on the bottom.
  CString FormatXY(POINT pt) const;
  BOOL FindNetProbePoint(int nNet, BOOL bTop, POINT& pt);
  BOOL FindNetPairPoints(int nNet1, int nNet2, CString& sPos1, CString& sPos2);
  BOOL IsNewOpenPair(IPart* pPart, int nNet1, int nNet2);
  BOOL IsNewGndPair(IPart* pPart, int nNet1, int nNet2);
  static CString DoubleValue(const CString& sValue);
  BOOL FindFiducialCenter(const CString& sName, POINT& pt);
  void WriteReferencePoint(COutputText& file, const SIDE_RECORD& record, BOOL bSecond);
  void WriteReferencePoints(COutputText& file, BOOL bTop);
  /// The generator and board lines of a side file, then its reference points.
  void WriteHeaderLines(COutputText& file, const char* pszBoard);
  void PrepareProbePositions(IFunctionModuleInfo* pInfo);
  void PrepareIcOpenGround(IFunctionModuleInfo* pInfo);
  void ReleaseSensorEditors();
  void ReleasePositionTables();
  void WriteGndVccTests(COutputText& file);
  void WriteIcOpenTests(COutputText& file, IFunctionModuleInfo* pInfo);
  void WriteIcOpenPart(COutputText& file, IPart* pPart);
  BOOL GetIcOpenPinFields(IPart* pPart, int nPos, const CPointArray& sensors, CString& sProbe, CString& sSensor);
  BOOL IsSensorTooClose(const POINT& ptProbe, const POINT& ptSensor) const;
  /// Where a pin is probed and from which side: the hole from the other side for a drilled
  /// pin of a non-SMD part, else the SMD position table; FALSE when the pin has neither.
  BOOL GetPinProbe(IPart* pPart, int nPos, POINT& pt, BOOL& bTop);
  /// The pin's entry in its part's position table; FALSE, naming the part once in the output
  /// pane, when the part has none (a pin of a non-SMD part without drilled hole).
  BOOL GetPositionEntry(IPart* pPart, int nPos, POINT& pt);
  /// Marks the pads that lie inside the outline of another part with item data 1.
  void MarkFootPadsUnderParts();

  BOOL m_bTopSide = TRUE;
  BOOL m_bIcCapMode = FALSE;
  BOOL m_bOutputIcCap;
  BOOL m_bOutputIcDiode;
  BOOL m_bOutputIcOpen;
  BOOL m_bMarkSmd = TRUE;
  CArray<int, int> m_aSmdOffset;
  CArray<int, int> m_aSmdOffsetThreshold;
  BOOL m_bOutputBGAandCustom;
  BOOL m_bOffsetLayers;
  BOOL m_bOutputBGA = TRUE;
  BOOL m_bTakayaAddNC;
  BOOL m_bOutputGndVccTest;
  int m_iICOpenMethod;
  CArray<int, int> m_aIcOpenParts;
  ICreateGraphicObj* m_pCreateObj = nullptr;
  POINT m_ptIcOpenG1[2];
  POINT m_ptIcOpenG2[2];
  BOOL m_bG1Reported[2] = {FALSE, FALSE};
  std::unique_ptr<CPhysicLayerEditor> m_pSensorEditor[2];
  int m_nIcOpenGndNet = -1;
  LONG m_nSensorOffset;
  LONG m_nICOpenMinDist;
  BOOL m_bOutputBRPs[4] = {FALSE, FALSE, FALSE, FALSE};
  /// The clock of the file headers; the system's when empty.
  std::function<std::time_t()> m_clock;

private:
  struct PIN_ON_NET {
    IPart* pPart;
    int nPos;
  };
  BOOL IsNewPair(std::unordered_set<unsigned>& pairs, IPart*& pLast, IPart* pPart, int nNet1, int nNet2);
  void ReportNoProbe(IPart* pPart);
  void IndexPinsByNet();
  IPhysicLayer* LookLayer(IFunctionModuleInfo* pInfo, const char* pszName);
  void TellLayerListeners(IFunctionModuleInfo* pInfo);

  std::unordered_set<unsigned> m_openPairs;
  IPart* m_pOpenPairsPart = nullptr;
  std::unordered_set<unsigned> m_gndPairs;
  IPart* m_pGndPairsPart = nullptr;
  /// The probe positions of each SMD part, one per pin position.
  std::unordered_map<IPart*, CPointArray> m_positions;
  std::unordered_set<IPart*> m_reportedNoProbe;
  /// The collected parts' pins, by net.
  std::vector<std::vector<PIN_ON_NET>> m_pinsByNet;
  bool m_bLookLayersMade = false;
};

// COutputTakayaCA9: the Takaya flying-probe program in the CA9 text format. It keeps the CA8
// writer's run, side files, step choice and probe positions, but a step names its two probe
// positions by node numbers "N%d", and each side file ends with the node list that gives every
// number its position and net. A net probed at its own test point takes the number of its nail;
// any other position is numbered above the highest nail. Steps between two pins of one net go
// to a report beside the side file, and resistor or capacitor steps between the same two nodes
// can be merged into one step with the combined value.
#pragma once

#include <base/SaveFile.h>
#include <testforge/OutputTakayaCA8.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "TestforgeExport.h"

class IMapManager;

class TESTFORGE_API COutputTakayaCA9 : public COutputTakayaCA8 {
public:
  explicit COutputTakayaCA9(const FlyingTakayaWriterArgs& args);
  ~COutputTakayaCA9() override;

  void WriteHeader(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WriteSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void WritePinPairStep(COutputText& file, IPart* pPart, int nIndex, int nNet1, int nNet2, int nPos1, int nPos2,
                        int nValue, BOOL bIcGround) override;
  BOOL PrepareOutput(IFunctionModuleInfo* pInfo) override;
  void ClearData() override;
  /// The report file around the CA8 side: both are saved, the report first; FALSE when either
  /// cannot be saved (a side file that fails leaves its report empty).
  BOOL WriteSide(const CString& sPath, BOOL bTop, IFunctionModuleInfo* pInfo) override;
  void CheckOverlappedParts(CPartArray&) override {}
  void WriteNetPairStep(COutputText& file, int nNet1, int nNet2) override;
  BOOL IsIcOpenPart(IPart*) override { return TRUE; }
  void WriteIcOpenPins(COutputText& file, IPart* pPart, const CString& sValue, const CPointArray& sensors) override;

  /// One end of a step: its XY text and the nail number it prefers (-1 for none).
  struct NODE_END {
    CString sXY;
    int nPreferred = -1;
  };
  /// A node table: texts by number, and the highest number of each text.
  struct NODE_TABLE {
    std::map<int, CString> texts;
    std::unordered_map<std::string, int> numbers;
    long long nSize = 0;  // one more than the highest number in use
    void Clear();
    void Set(int nNumber, const CString& sText);
  };
  /// A line held back while a merge option is on. A step line keeps its name and value apart
  /// (a merge changes them); any other line is all in sRest.
  struct PENDING_LINE {
    CString sName, sValue, sRest;
    bool bStep = false;
    CString Text() const { return bStep ? " " + sName + " " + sValue + sRest : sRest; }
  };

  /// The net's ordinary nail number; -1 when it has none.
  int GetNetNode(int nNet) const;
  void BuildNetNails(IMapManager* pMap);
  /// The node number of a text: the preferred number when free or holding the text, else the
  /// highest number holding it, else a new number above the nails; -1 when numbers run out.
  int GetNodeNumber(const CString& sNode, BOOL bSameNet, int nPreferred);
  BOOL GetRoleTestPoint(int nNet, BOOL bTop, POINT& pt) const;
  BOOL GetNodeStepFields(IPart* pPart, int nNet1, int nNet2, int nPos1, int nPos2, int nValue, BOOL bIcGround,
                         STEP_FIELDS& f, NODE_END ends[2]);
  BOOL GetNetPairNodes(int nNet1, int nNet2, NODE_END ends[2]);
  BOOL FindFreeProbePoint(int nNet, POINT& pt, const POINT* pSensor);
  BOOL GetIcOpenProbe(IPart* pPart, int nPos, const CPointArray& sensors, CString& sPin, CString& sSensor,
                      int& nPreferred);
  /// Merges a step into the held-back line; the reference name without its "*".
  CString MergeStep(PENDING_LINE& kept, const CString& sValue, const CString& sName);
  void WriteNodeList(COutputText& file, const NODE_TABLE& table);
  void WriteReport();
  void ResetMergeData();
  void CollectRoleTestPoints(IPhysicLayer* pLayer, BOOL bTop);
  void MarkPartPins();
  void CollectFreePads(IPhysicLayer* pLayer);
  void CollectSmdPins();
  void FreeNetLists();

  NODE_TABLE m_nodes;
  NODE_TABLE m_shortNodes;
  COutputText* m_pReportFile = nullptr;
  BOOL m_bOutputBT;
  BOOL m_bMergeByBomR;
  BOOL m_bMergeByBomC;
  /// Per net: whether it has a role test point on the side, and where.
  std::vector<BYTE> m_abRoleTest[2];  // index 0 top, 1 bottom
  std::vector<POINT> m_aRoleTestPt[2];
  /// Per merge group (0 resistors, 1 capacitors): the pending line of each node pair.
  std::unordered_map<unsigned long long, size_t> m_mergeGroups[2];
  std::vector<PENDING_LINE> m_pendingLines;
  CStringArray m_saShortLines;
  CStringArray m_saMergeReport;
  CStringArray m_saMergeKeys;
  /// Per net: its ordinary nail number, -1 for none.
  std::vector<int> m_aNetNail;
  int m_nMaxNail = 0;

  struct SMD_PIN {
    IPart* pPart;
    int nPos;
    BOOL bTop;
  };
  struct FREE_PAD {
    BOOL bTop;
    POINT pt;
  };
  std::vector<std::vector<SMD_PIN>> m_aNetSmdPins;
  std::vector<std::vector<FREE_PAD>> m_aNetFreePads;

private:
  CString NodeText(const CString& sXY, int nNet) const;
  BOOL PlaceOwnPin(IPart* pPart, int nPos, int nNet, POINT& pt);
  void MoveToOneSide(int nNet1, int nNet2, POINT pts[2], BOOL bTops[2], BOOL bMoved[2]) const;
  void PlaceLine(COutputText& file, IPart* pPart, const PENDING_LINE& line, BOOL bHasValue, int nNet1, int nNet2,
                 int nNode1, int nNode2);
  int NetCount() const;

  COutputText m_report;
};

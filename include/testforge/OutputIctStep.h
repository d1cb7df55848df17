// COutputIctStep: the base of the in-circuit writers that write their program as test steps
// between tester nodes. Over the writer base it keeps the board's numbered nails of both sides
// sorted by number and checked for numbers serving two nets, gives each net the number of a nail
// standing on it (a pin with its own second nail may take that one), hands every step to the
// vendor writer with its node and pin texts, builds the steps of second-nail pins, switch probes
// and the EC nail of each part, and answers the grid cell of a point and a class's designator.
#pragma once

#include <base/Collections.h>
#include <base/Map.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <testforge/OutputIctWriter.h>

#include <unordered_map>
#include <vector>

#include "TestforgeExport.h"

class IMapManager;
class IMapPt;
class IPhysicLayer;

/// A part pin that carries a second nail of its own.
struct PIN_NAIL {
  IPart* pPart;
  int nPin;  ///< pin position within the part
  int nNail;
};

using CMapPtArray = CArray<IMapPt*, IMapPt*>;

class TESTFORGE_API COutputIctStep : public COutputIctTest {
public:
  explicit COutputIctStep(BOOL bOutputBySelect);
  ~COutputIctStep() override;

  void WriteSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo) override;
  void DispatchStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                    int nPin1, int nPin2, int nValue, BOOL bIcGround) override;
  /// "%d" of the pin's own second nail, else of the net's node number.
  void GetNodeText(CString& sNode, int nNet, IPart* pPart, int nPos) override;
  /// The base's preparation, then the nails, their check and the pin nails; FALSE stops the run.
  BOOL PrepareOutput(IFunctionModuleInfo* pInfo) override;
  void ClearData() override;

  /// The number of the nail that is the net's node; 0 (or -1 with m_bUnmappedNetIsZero off)
  /// for a net without one.
  virtual int GetNetNumber(int nNet);
  /// Empty for a part of fewer than three pins unless the step is an IC ground step or the
  /// reversed pair; else GetPinText.
  virtual void QueryPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround);
  virtual void GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int nValue, BOOL bIcGround);
  virtual void WriteStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                         const CString& sPinText, BOOL bIcGround) = 0;
  virtual void BeginSpecialSteps(COutputText& file, IFunctionModuleInfo* pInfo);
  /// nPin is the pin number; nNode the node number of the pin's net.
  virtual void WritePinNailStep(COutputText& file, IPart* pPart, int nPin, int nNail, int nNode);
  virtual void WriteSwitchStep(COutputText& file, IPart* pPart, int nNail1, int nNail2);

  /// The grid cell ("A1") of a point; the two characters exchanged when m_bGridExchange is on
  /// and bNoExchange is FALSE.
  void GetGridLocation(CString& sText, BOOL bNoExchange, const POINT* pPt);
  /// The class's designator letter; with bApply the name gets it in front unless it has it.
  void GetClassPrefix(CString& sName, int nClass, CString& sPrefix, BOOL bApply);
  /// Nails by ascending number (equal numbers in no defined order).
  static void SortMapPtsByNumber(CMapPtArray& nails);
  /// 1 for every net of the board that a pin of the parts touches, 0 elsewhere.
  void MarkPartNets(CByteArray& flags, const CPartArray& parts);

  // The stages of the preparation.
  void CollectEcNails(IFunctionModuleInfo* pInfo);
  void CollectSideNails(IMapManager* pMap, int nSide);
  /// Reports every pair of neighbours in the sorted list that share a number but not a net;
  /// FALSE when any was reported.
  BOOL CheckNailNumbers();
  void BuildPinNailTable();
  /// Second nails on the layer's pads that reach through-hole pins of the other side, found by
  /// their hole centres.
  void AddOppositePinNails(IPhysicLayer* pLayer, const std::vector<PIN_NAIL>& holePins,
                           const std::vector<POINT>& holeCentres);

  IMapManager* m_pTopMap = nullptr;
  IMapManager* m_pBottomMap = nullptr;
  CMapPtArray m_aNails;
  /// Per net: number + 1 of the nail that is its node; 0 for none.
  CArray<int, int> m_aNetNail;
  BOOL m_bUnmappedNetIsZero = TRUE;
  BOOL m_bCheckNails = TRUE;
  BOOL m_bUsePinNails = FALSE;
  CArray<PIN_NAIL, const PIN_NAIL&> m_aPinNails;
  int m_nMinNail = 0;
  int m_nMaxNail = 0;
  BOOL m_bSpecialProbes = FALSE;
  /// Part name to the number of the single nail of its EC probe.
  CMap<CString, LPCTSTR, int, int> m_mapEcNails;
  CStringArray m_asExtraSteps;

protected:
  IPhysicLayer* SideLayer(int nSide) const;
  /// The pads of both copper layers hold the number of the listed nail they carry, else -1.
  void MarkNailOwners(BOOL bListedOnly);
  void WritePinNailSteps(COutputText& file);
  void WriteSwitchSteps(COutputText& file, IFunctionModuleInfo* pInfo);
  /// The message and the part name, leading to the part.
  void ReportPartLine(UINT nMessage, IPart* pPart);

private:
  BOOL IsFilteredOut(int nNet) const;

  CByteArray m_abNetFilter;
  BOOL m_bNetFilter = FALSE;
  /// First pin nail of each (part, pin position).
  std::unordered_map<IPart*, std::unordered_map<int, int>> m_pinNailIndex;
};

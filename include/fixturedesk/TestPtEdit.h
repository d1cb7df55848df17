// The hand editing of test points on the pads of the Top and Bottom layers: four add tools, one
// per test-point kind ("E_AddTest" First TP, "E_AddAssistantTest", "E_AddSecondTest",
// "E_AddBakTest"), a delete tool for one clicked pad or an area ("E_DeleteTest"), a tool that
// changes the kind of the test points of an area ("E_ChangeTestType"), and the commands
// "AddTestPts" (the pins of named parts) and "ClearAllTestPts". Within a net the tools keep at
// most one First TP and add Second and Assistant TPs only beside it; removing a net's First TP
// removes all of the net's test points. None of them makes an undo record.
#pragma once

#include <base/Array.h>
#include <strakel/EditFunctionModuleObj.h>
#include <strakel/FunctionE_SelectArea.h>

#include "FixturedeskExport.h"

class CNetPadIndex;
class IPad;
class IPart;
class IPartManager;
class IPhysicLayer;

/// Test-point kinds, kept with the pad's test point.
enum TEST_POINT_KIND { TP_KIND_FIRST = 0, TP_KIND_ASSISTANT = 1, TP_KIND_SECOND = 2, TP_KIND_BACKUP = 3 };

class FIXTUREDESK_API CFunctionE_AddTest : public CEditFunctionModuleObj {
public:
  /// A tool that adds test points of the kind; the pointer is not snapped.
  explicit CFunctionE_AddTest(int nKind);

  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;

  /// Makes the pad a test point of the kind, under the rules of the net; with bAsk a pad the
  /// solder mask covers needs the user's consent. TRUE when the pad got the test point.
  static BOOL AddTestPoint(IPad* pPad, IPhysicLayer* pLayer, int nKind, IFunctionModuleInfo* pInfo, BOOL bAsk);
  /// As above, with the net's side pads looked up in sides.
  static BOOL AddTestPoint(IPad* pPad, IPhysicLayer* pLayer, int nKind, IFunctionModuleInfo* pInfo, BOOL bAsk,
                           CNetPadIndex& sides);
  /// Removes the net's test points of the kind (-1: all kinds) on the Top and Bottom layers.
  static void RemoveNetTestPoints(IFunctionModuleInfo* pInfo, int nNet, int nKind);
  static BOOL NetHasFirstTestPoint(IFunctionModuleInfo* pInfo, int nNet);
  /// Redraws the square of 4000 units each way around the pad's test point.
  static void InvalidateTestPoint(IPad* pPad, IFunctionModuleInfo* pInfo);
  /// Redraws the pad's aperture rectangle on its layer.
  static void InvalidatePad(IPad* pPad, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo);

  int GetKind() const { return m_nKind; }

private:
  int m_nKind;
};

class FIXTUREDESK_API CFunctionE_DeleteTest : public CFunctionE_SelectArea {
public:
  CFunctionE_DeleteTest() : CFunctionE_SelectArea(1) {}

  /// In area or polygon mode the selection of the base; else the test point of the pad under
  /// the point goes, and a First TP takes its net's other test points along.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// Removes the test points of the selected pads after "Delete Test Point[n]?".
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Pads with a net and a test point.
  static BOOL CanSelect(IFeature* pFeature, void* pParam);
};

class FIXTUREDESK_API CFunctionE_ChangeTestType : public CFunctionE_SelectArea {
public:
  CFunctionE_ChangeTestType() : CFunctionE_SelectArea(1) {}

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  /// "Change TestPoint Type": the selected test points of the old kind get the new kind.
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Pads with a test point that is no First TP.
  static BOOL CanSelect(IFeature* pFeature, void* pParam);
  /// The kind of a radio of "Change TestPoint Type": 0 Second, 1 Assistant, 2 Backup TP.
  static int KindOfChoice(int nChoice);
};

class FIXTUREDESK_API CFunction_AddTestPts : public CFunctionModuleBase {
public:
  /// "Add Tests", then the test points of the named parts and a redraw.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// One pin of each part (a ground or supply pin, else pin 1, else the first) becomes a Second
  /// TP, the others Backup TPs; the document is modified when any pad got a test point.
  static void AddPartTests(IFunctionModuleInfo* pInfo, IPartManager* pParts, const CArray<int, int>& indices);
  /// A flag per net of the ground and supply lists.
  static void GetSpecialNetFlags(CByteArray& flags, IFunctionModuleInfo* pInfo);
  /// The first pin whose net is flagged; -1 when none.
  static int FindSpecialNetPin(IPart* pPart, const CByteArray& flags);
};

class FIXTUREDESK_API CFunction_ClearAllTestPts : public CFunctionModuleBase {
public:
  /// After the warning: the test points, probes and wiring maps of both sides are removed.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  static void ClearLayer(IPhysicLayer* pLayer);
};

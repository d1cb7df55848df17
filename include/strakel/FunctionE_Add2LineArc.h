// CFunctionE_Add2LineArc ("E_Add2LineArc"): rounds the corner of two picked lines of the current
// graphic layer with a tangent arc through the cursor or of a typed radius, shortening both
// lines to the arc; in one-line mode it adds a circle tangent to one picked line.
#pragma once

#include <common/QvRef.h>

#include "MoveFunctionModule.h"

class IArc;
class IFeature;
class ILayer;
class ILine;

class STRAKEL_API CFunctionE_Add2LineArc : public CMoveFunctionModule {
public:
  CFunctionE_Add2LineArc();
  ~CFunctionE_Add2LineArc() override;
  CFunctionE_Add2LineArc(const CFunctionE_Add2LineArc&) = delete;
  CFunctionE_Add2LineArc& operator=(const CFunctionE_Add2LineArc&) = delete;

  /// Picks a line, or completes with the arc under the cursor.
  void OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) override;
  /// Space: two lines and an arc, or one line and a circle; Enter: the typed radius.
  int OnChar(IFunctionModuleInfo* pInfo, CDC* pDC, UINT nChar) override;
  int GetCommandStr(CString& sText) override;
  void DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) override;
  int HasContent() override;
  /// Gives the picked lines back, neither selected nor deleted.
  int ResetContent(IFunctionModuleInfo* pInfo) override;

  /// Builds the arc (and the shortened lines) for the cursor; 0 when there is none.
  int CreateArcAndLine(IFunctionModuleInfo* pInfo);
  /// The corner arc of the two picked lines through the cursor, or of the radius when positive.
  int RecArcPara(CPoint& cursor, LONG nRadius, CPoint& centre, LONG& r, float& fStart, float& fSweep, CPoint& end1,
                 CPoint& end2);
  /// The circle of the radius (or through the cursor) tangent to the first picked line, on the
  /// side of the raw cursor.
  int RecArcPara(CPoint cursor, CPoint rawCursor, LONG nRadius, CPoint& centre, LONG& r);
  /// The end of the line that remains when it is cut at t (values along one axis of the frame).
  static CPoint GetEndPos(double t, double tBegin, double tEnd, ILine* pLine, int bKeepLarger);
  static int InArcAngle(double fAngle, double fStart, double fSweep);
  /// The crossing of two unbounded lines; 0 when a line has no length or they are parallel.
  static int RecLineIntercross(double x1, double y1, double x2, double y2, double x3, double y3, double x4, double y4,
                               double& x, double& y);
  static double RecAngle(double x, double y);
  static void Rotate(double& x, double& y, double fDegrees);
  static void Convert(double& x, double& y, double fOriginX, double fOriginY, double fDegrees);
  /// Lines that are not selected.
  static BOOL CanSelect_Line(IFeature* pFeature, void* pParam);

private:
  void Pick(IFunctionModuleInfo* pInfo);
  void Complete(IFunctionModuleInfo* pInfo);
  void ReleaseResult();
  /// Shows or hides the picked first line to match the mode.
  void MatchFirstLine(IFunctionModuleInfo* pInfo);
  void InputRadius(IFunctionModuleInfo* pInfo, CDC* pDC);
  void InvalidateLine(IFunctionModuleInfo* pInfo, IFeature* pLine);
  /// Puts a picked line back into its layer when a store has purged it.
  void KeepInLayer(IFeature* pLine);

  CQvRef<IFeature> m_pLine1;
  CQvRef<IFeature> m_pLine2;
  CQvRef<ILine> m_pNewLine1;
  CQvRef<ILine> m_pNewLine2;
  CQvRef<IArc> m_pArc;
  CQvRef<ILayer> m_pLayer;
  LONG m_nRadius = 0;
  int m_nArcMode = 0;
};

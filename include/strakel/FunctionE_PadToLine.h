// CFunctionE_PadToLine ("E_PadToLine"): replaces the selected pads of the current graphic layer
// by the outline of their apertures, drawn with lines, arcs and filled polygons. The aperture
// table hands each outline through the IDCodeToLineInfo sink this tool implements. Every pad
// starts on a positive logic layer; a clear part of a macro goes to a clear one.
//
// CFunctionE_TextToLine ("E_TextToLine"): replaces the selected texts by the strokes of their
// stroke-font rendering, drawn with round lines of the text's stroke width.
#pragma once

#include <apertory/IDCodeToLineInfo.h>
#include <common/QvRef.h>

#include <memory>

#include "FunctionE_SelectArea.h"

class CPhysicLayerEditor;
class CUndoEditStep;
class IGraphicEdit;
class IPhysicLayer;

class STRAKEL_API CFunctionE_PadToLine : public CFunctionE_SelectArea, public IDCodeToLineInfo {
public:
  CFunctionE_PadToLine();
  ~CFunctionE_PadToLine() override;

  // One reference count serves the module and the sink.
  LONG AddRef() override;
  LONG Release() override;
  LONG GetRefCount() override;

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Converts the pads, which belong to the layer; with bUndo the step goes to the undo window
  /// and marks the document modified, without it neither happens. A pad whose aperture the
  /// table cannot outline stays unchanged.
  void DoPadToLines(CPtrArray& aPads, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo, BOOL bUndo);

  void AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int bRoundEnds) override;
  void AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth) override;
  void AddPoly(POINT* pPoints, int nCount) override;
  void SetPositive(int nPositive) override;

  /// Pads only.
  static BOOL PadToLine_CanSelect(IFeature* pFeature, void* pParam);

private:
  void Keep(IFeature* pFeature);

  std::unique_ptr<CPhysicLayerEditor> m_pEditor;
  CQvRef<CUndoEditStep> m_pUndo;
  POINT m_ptCenter = {0, 0};
  CQvRef<IGraphicEdit> m_pEdit;
  int m_nAdded = 0;
};

class STRAKEL_API CFunctionE_TextToLine : public CFunctionE_SelectArea {
public:
  CFunctionE_TextToLine();

  int GetCommandStr(CString& sText) override;
  IDraw::OBJ_FILTER GetFunction_CanSelect() override;
  int DoFunction(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) override;

  /// Texts only.
  static BOOL TextToLine_CanSelect(IFeature* pFeature, void* pParam);

private:
  void DoTextToLines(CPtrArray& aTexts, IPhysicLayer* pLayer, IFunctionModuleInfo* pInfo);
};

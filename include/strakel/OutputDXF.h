// COutputDXF: writes a set of board layers as one ASCII DXF drawing (layer table, round
// aperture blocks, entities; no header section). Graphic, drill, mill, panel and test layers
// each give their own records; a drill layer is written through a temporary graphic layer.
// Derived writers (pin maps, part outlines, the ICT variant) replace the layer writers and
// reuse the record writers.
#pragma once

#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/String.h>
#include <base/WinTypes.h>
#include <common/QvRef.h>

#include <string>

#include "StrakelExport.h"

class CHeldLayers;
class COutputText;
class IArc;
class ICreateGraphicObj;
class IDCodeManager;
class IDrlLayer;
class IFunctionModuleInfo;
class IGraphicEdit;
class ILayer;
class ILine;
class ILogicLayer;
class IMillLayer;
class IMillPoly;
class IPanelLayer;
class IPhysicLayer;
class ISurface;
class ITestLayer;
class IText;

class STRAKEL_API COutputDXF {
public:
  /// nUnit: 0 inch, 1 mm, 2 mil.
  COutputDXF(IFunctionModuleInfo* pInfo, long nDefaultLineWidth, UINT nUnit);
  virtual ~COutputDXF();
  COutputDXF(const COutputDXF&) = delete;
  COutputDXF& operator=(const COutputDXF&) = delete;

  /// Writes the layers as sPath through a temporary file; 1 when saved, 0 (after "Fail to open
  /// file!" with the name) when it cannot be written, the old file kept.
  int Output(CString& sPath, CPtrArray& layers);

  /// A length in board units in the output unit, four decimals.
  CString FormatValue(double fValue) const;
  /// The layer's name as a DXF layer name: characters DXF refuses in names become "_".
  static CString GetLayerName(ILayer* pLayer);
  /// Cuts at each line feed; one carriage return ending a line is dropped; a final line feed
  /// adds no empty line.
  static void ConvertTextToStrings(CString sText, CStringArray& lines);

protected:
  virtual int OutputEntity_PhysicLayer(COutputText& file, IPhysicLayer* pLayer, int nBlockBase);
  virtual int OutputEntity_MillLayer(COutputText& file, IMillLayer* pLayer);
  virtual int OutputEntity_PanelLayer(COutputText& file, IPanelLayer* pLayer);
  virtual int OutputEntity_TestLayer(COutputText& file, ITestLayer* pLayer, int nBlockBase);

  int OutputTable_Layers(COutputText& file, CPtrArray& layers);
  int OutputBlock_Layers(COutputText& file, CPtrArray& layers);
  int OutputBlock_DCodeManager(COutputText& file, IDCodeManager* pTable, int nBlockBase);
  void OutputBlock_Round(COutputText& file, int nBlock, long nDiameter);
  int OutputEntity_Layers(COutputText& file, CPtrArray& layers);

  void OutputEntity_Line(COutputText& file, long nWidth, const CPoint& start, const CPoint& end, const CString& sLayer);
  int OutputEntity_Line(COutputText& file, IDCodeManager* pTable, ILine* pLine, const CString& sLayer);
  void OutputEntity_Arc(COutputText& file, IDCodeManager* pTable, IArc* pArc, const CString& sLayer);
  void OutputEntity_Circle(COutputText& file, const CPoint& centre, long nRadius, long nWidth, const CString& sLayer);
  void OutputEntity_Round(COutputText& file, const CPoint& position, int nBlock, const CString& sLayer);
  int OutputEntity_Pad(COutputText& file, IDCodeManager* pTable, CPoint position, int nDCode, int nBlockBase,
                       const CString& sLayer);
  void OutputEntity_Poly(COutputText& file, const POINT* pPoints, int nCount, const CString& sLayer);
  int OutputEntity_Surface(COutputText& file, ISurface* pSurface, const CString& sLayer);
  int OutputEntity_MillPoly(COutputText& file, IMillPoly* pPoly, const CString& sLayer);
  int OutputEntity_Text(COutputText& file, IText* pText, const CString& sLayer);

  void ConvertLayers(CPtrArray& given, CHeldLayers& list);
  IPhysicLayer* ConvertLayer_DrlLayer(IDrlLayer* pLayer);
  void Slot_Outline(const CPoint& start, const CPoint& end, long nWidth, int nDCode, ILogicLayer* pLogic);

  ICreateGraphicObj* m_pFactory = nullptr;
  CQvRef<IGraphicEdit> m_pEdit;
  long m_nDefaultLineWidth;
  double m_fScale;

private:
  /// The blocks a table adds to the numbering: its D-codes from 10 on.
  static int BlockSpan(IDCodeManager* pTable);
  long ApertureWidth(IDCodeManager* pTable, int nDCode) const;
  void AppendValue(std::string& s, double fValue) const;
  void AppendPolylineHead(std::string& s, const CString& sLayer, long nWidth, bool bClosed) const;
  void AppendVertex(std::string& s, const CString& sLayer, const POINT& p) const;
};

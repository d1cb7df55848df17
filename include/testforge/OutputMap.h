// CFunction_OutputMap: the command "OutputMap", which writes the fixture's wiring map of the top
// side, the bottom side and chosen misc-map layers as RS-274-X Gerber or DXF drawings. The map of
// a layer is built in memory as ordinary graphic layers (one for Gerber, a named set for DXF),
// turned and mirrored where asked and handed to the CAM writers. The nail symbols are static so
// that other drawings of the fixture draw their probes the same way.
#pragma once

#include <corekit/OptionValues.h>
#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/Collections.h>
#include <base/Geometry.h>
#include <base/String.h>
#include <datainput/FileFormatInfo.h>

#include <vector>

#include "TestforgeExport.h"

class CDC;
class CPhysicLayerEditor;
class ICreateGraphicObj;
class IGraphicData;
class ILayer;
class IMapPt;
class IPhysicLayer;
class IProbe;
class IProbeDB;
class IUnit;

/// How nail labels are spread over the twenty colour sections of the view.
struct MAP_TEXT_SECTIONS {
  BOOL bOn = FALSE;
  /// The length every section shares; 0 when they differ.
  int nCommon = 0;
  /// Label index -> section, the lengths laid end to end (used when nCommon is 0).
  std::vector<BYTE> table;
};

class TESTFORGE_API CFunction_OutputMap : public CFunctionModuleBase {
public:
  /// The settings from "Vexa-ICT\Testforge\OutputMap", each applied when present.
  CFunction_OutputMap();
  ~CFunction_OutputMap() override;

  /// The dialog, then every drawing asked for.
  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// Writes the ticked sides and the ticked misc layers (folder + safe name + extension).
  void OutputMaps(IFunctionModuleInfo* pInfo, CPtrArray& miscLayers, CString sTopPath, CString sBottomPath,
                  CByteArray& miscChecks, CString& sMiscFolder, CString& sExtension, CArray<int, int>& rotations,
                  CArray<int, int>& mirrors);
  /// Builds, turns, mirrors and writes one drawing; TRUE when the writer reported success.
  BOOL OutputMapLayer(CString sPath, ILayer* pLayer, IFunctionModuleInfo* pInfo, BOOL bMirrorX, BOOL bMirrorY,
                      int nRotation, BOOL bMisc);
  /// Draws the map of the source layer into the target layer, or, without one, into named
  /// layers appended to pLayerSet as they are first asked for.
  void BuildMapLayers(IGraphicData* pData, ILayer* pSource, IPhysicLayer* pTarget, CPtrArray* pLayerSet, BOOL bMisc,
                      CDC* pDC, CString& sTitle, BOOL bMirrorLabels);

  /// One nail or fixture hole, into the editor or (editor null) the layer of its probe type in
  /// the set, with the module's nails-filled flag.
  void DrawNail(CPhysicLayerEditor* pEditor, CPtrArray* pLayerSet, POINT position, IProbe* pProbe, IMapPt* pMapPt,
                IProbeDB* pProbeDB, IUnit* pUnit, LONG nWidth);
  /// The symbol of a probe (by its probe-database entry) or of a map point without a probe;
  /// the database, the unit and one of probe and point may be null.
  static void DrawNailSymbol(CPhysicLayerEditor* pEditor, POINT position, IProbe* pProbe, IMapPt* pMapPt,
                             IProbeDB* pProbeDB, IUnit* pUnit, LONG nWidth, BOOL bFilled);
  /// One outline figure (shape codes 0-16) of radius r about the centre.
  static void DrawNailShape(CPhysicLayerEditor* pEditor, POINT* pCentre, int nShape, LONG r, LONG w, BOOL bNoCross);

  /// The label sections read from the view's drawing engine; a table of total length 0 leaves
  /// every label in the first section.
  void SetTextSections(const MAP_TEXT_SECTIONS& sections) { m_sections = sections; }
  void SetNailsFilled(BOOL bFilled) { m_bNailsFilled = bFilled; }
  void SetFactory(ICreateGraphicObj* pFactory) { m_pFactory = pFactory; }
  /// The section (0-19) of a label numbered n.
  int LabelSection(int nNumber) const;
  /// Whether map points of that nail kind are drawn.
  BOOL IsKindOn(int nKind) const;

  int m_nFileFormat = 0;
  BOOL m_bTop = FALSE;
  BOOL m_bTopMirrorX = FALSE;
  BOOL m_bTopMirrorY = FALSE;
  BOOL m_bBot = FALSE;
  BOOL m_bBotMirrorX = FALSE;
  BOOL m_bBotMirrorY = FALSE;
  _FILE_FORMAT_INFO m_fileFormat = kDefaultFileFormat;
  LONG m_nPolyLineWidth = 1000;
  LONG m_nTextLineWidth = 1000;
  LONG m_nShapeLineWidth = 1000;
  BOOL m_bOutputGuide = TRUE;
  BOOL m_bOutputSupport = FALSE;
  BOOL m_bOutputAssistant = FALSE;
  CString m_sMiscPath;
  UINT m_nDXFUnit = 0;
  BOOL m_bMapPtNormal = TRUE;
  BOOL m_bMapPtEc = TRUE;
  BOOL m_bMapPtSw = TRUE;
  BOOL m_bMapPtPress = TRUE;
  BOOL m_bMapPtTurn = TRUE;
  BOOL m_bMapPtTestjet = TRUE;
  /// Assistant-hole types (probe-database columns of kind 3) drawn although not in the map.
  CByteArray m_assistTypes;

private:
  friend class CMapLayerBuilder;

  void LoadSettings();
  void ReadDrawSettings(IFunctionModuleInfo* pInfo);

  ICreateGraphicObj* m_pFactory = nullptr;
  BOOL m_bNailsFilled = FALSE;
  MAP_TEXT_SECTIONS m_sections;

  /// The options kept in the settings store, as they are now.
  COptionValues Options() const;
  COptionValues m_startOptions;  ///< the options as read at the start
};

/// A new OutputMap module (count 1) with its settings loaded.
extern "C" TESTFORGE_API IFunctionModule* CreateFunction_OutputMap();

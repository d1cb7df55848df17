// ICreateGraphicObj: the one factory of every board object, and the library's entry point
// GetICreateGraphicObj. Every object it returns is new, has a count of 1 and belongs to the
// caller; a kind that cannot be made gives null.
#pragma once

#include <base/WinTypes.h>

#include "BoardkeepExport.h"

class IArc;
class IColorLine;
class IDCodeManager;
class IDraw;
class IDrlArc;
class IDrlCircle;
class IDrlHole;
class IDrlLayer;
class IDrlSlot;
class IFixtureSetting;
class IGraphicData;
class IGraphicEdit;
class IIndexPainter;
class ILayer;
class ILayerList;
class ILine;
class ILogicLayer;
class IMapLine;
class IMapPt;
class IMapPtRemark;
class IMillLayer;
class IMillPoly;
class IMillZBrushRemark;
class INetName;
class IObjExtraInfo;
class IPackage;
class IPackageLib;
class IPad;
class IPanel;
class IPanelLayer;
class IPart;
class IPartClassTable;
class IPartManager;
class IPhysicLayer;
class IProbe;
class IProbeDB;
class ISelectTestPtRules;
class ISurface;
class ITestLayer;
class ITestPad;
class IText;
class IUnit;
class IValueRecord;
class IVectorFont;

class ICreateGraphicObj {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  virtual IGraphicData* CreateGraphicData() = 0;
  /// A layer of the LAYER_KIND (0 graphic, 1 drill, 2 mill, 3 panel, 4 test); null otherwise.
  virtual ILayer* CreateLayer(int nKind) = 0;
  virtual IDrlLayer* CreateDrlLayer() = 0;
  virtual IPhysicLayer* CreatePhysicLayer() = 0;
  virtual IMillLayer* CreateMillLayer() = 0;
  virtual IPanelLayer* CreatePanelLayer() = 0;
  virtual ITestLayer* CreateTestLayer() = 0;
  virtual ILogicLayer* CreateLogicLayer() = 0;
  virtual ILayerList* CreateLayerList() = 0;
  virtual IVectorFont* CreateVectorFont() = 0;
  virtual IPad* CreatePad() = 0;
  virtual ILine* CreateLine() = 0;
  virtual IArc* CreateArc() = 0;
  virtual ISurface* CreateSurface() = 0;
  virtual IText* CreateText() = 0;
  virtual IDrlHole* CreateDrlHole() = 0;
  virtual IDrlCircle* CreateDrlCircle() = 0;
  virtual IDrlSlot* CreateDrlSlot() = 0;
  virtual IDrlArc* CreateDrlArc() = 0;
  virtual IMillPoly* CreateMillPoly() = 0;
  virtual IMillZBrushRemark* CreateMillZBrushRemark() = 0;
  virtual IPanel* CreatePanel() = 0;
  virtual ITestPad* CreateTestPad() = 0;
  virtual IDraw* CreateDraw() = 0;
  virtual IIndexPainter* CreateIndexPainter() = 0;
  virtual IGraphicEdit* CreateGraphicEdit() = 0;
  virtual IUnit* CreateUnit() = 0;
  /// An empty aperture table.
  virtual IDCodeManager* CreateDCodeManager() = 0;
  virtual IObjExtraInfo* CreateObjExtraInfo() = 0;
  /// Save options: value 1 = 0, value 2 = 1, no owner.
  virtual IValueRecord* CreateValueRecord() = 0;
  virtual INetName* CreateNetName() = 0;
  virtual IColorLine* CreateColorLine() = 0;
  virtual IProbe* CreateProbe() = 0;
  virtual IMapPt* CreateMapPt() = 0;
  virtual IMapLine* CreateMapLine() = 0;
  virtual IProbeDB* CreateProbeDB() = 0;
  virtual IFixtureSetting* CreateFixtureSetting() = 0;
  virtual IPartClassTable* CreatePartClassTable() = 0;
  virtual IPartManager* CreatePartManager() = 0;
  virtual ISelectTestPtRules* CreateRecordList() = 0;
  virtual IPart* CreatePart() = 0;
  virtual IPackage* CreatePackage() = 0;
  virtual IPackageLib* CreatePackageLib() = 0;
  virtual IMapPtRemark* CreateMapPtRemark() = 0;

  virtual ~ICreateGraphicObj() = default;
};

/// The process-wide factory, created when the library is loaded; no reference is added (a
/// holder that outlives the library adds its own). Null only when it could not be made.
BOARDKEEP_API ICreateGraphicObj* GetICreateGraphicObj();

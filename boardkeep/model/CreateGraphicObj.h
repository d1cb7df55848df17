// CCreateGraphicObj: the one factory of the board objects. It holds nothing but its count; the
// library makes it once when it is loaded and releases it when it is unloaded.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <common/QvUnknown.h>

// Gives callers board objects as interfaces, so that they need not know the concrete classes. Each
// method makes a new object on its own, and no method depends on an earlier call. CreateLayer
// chooses among the layer creators by a kind number, while the others have a fixed result. With no
// state besides the reference count, one shared instance is enough for the whole library. A new
// kind of object needs a method in the interface, an override here and its body in the source
// file.
class CCreateGraphicObj : public IQvUnknownImpl<ICreateGraphicObj> {
public:
  IGraphicData* CreateGraphicData() override;
  // Returns null for a kind it does not know, so callers must test the result.
  ILayer* CreateLayer(int nKind) override;
  IDrlLayer* CreateDrlLayer() override;
  IPhysicLayer* CreatePhysicLayer() override;
  IMillLayer* CreateMillLayer() override;
  IPanelLayer* CreatePanelLayer() override;
  ITestLayer* CreateTestLayer() override;
  ILogicLayer* CreateLogicLayer() override;
  ILayerList* CreateLayerList() override;
  IVectorFont* CreateVectorFont() override;
  IPad* CreatePad() override;
  ILine* CreateLine() override;
  IArc* CreateArc() override;
  ISurface* CreateSurface() override;
  IText* CreateText() override;
  IDrlHole* CreateDrlHole() override;
  IDrlCircle* CreateDrlCircle() override;
  IDrlSlot* CreateDrlSlot() override;
  IDrlArc* CreateDrlArc() override;
  IMillPoly* CreateMillPoly() override;
  IMillZBrushRemark* CreateMillZBrushRemark() override;
  IPanel* CreatePanel() override;
  ITestPad* CreateTestPad() override;
  IDraw* CreateDraw() override;
  IIndexPainter* CreateIndexPainter() override;
  IGraphicEdit* CreateGraphicEdit() override;
  IUnit* CreateUnit() override;
  IDCodeManager* CreateDCodeManager() override;
  IObjExtraInfo* CreateObjExtraInfo() override;
  IValueRecord* CreateValueRecord() override;
  INetName* CreateNetName() override;
  IColorLine* CreateColorLine() override;
  IProbe* CreateProbe() override;
  IMapPt* CreateMapPt() override;
  IMapLine* CreateMapLine() override;
  IProbeDB* CreateProbeDB() override;
  IFixtureSetting* CreateFixtureSetting() override;
  IPartClassTable* CreatePartClassTable() override;
  IPartManager* CreatePartManager() override;
  // The returned object is a rule set for choosing test points, not a general list.
  ISelectTestPtRules* CreateRecordList() override;
  IPart* CreatePart() override;
  IPackage* CreatePackage() override;
  IPackageLib* CreatePackageLib() override;
  IMapPtRemark* CreateMapPtRemark() override;
};

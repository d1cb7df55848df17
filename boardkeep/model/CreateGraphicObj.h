// CCreateGraphicObj: the one factory of the board objects. It holds nothing but its count; the
// library makes it once when it is loaded and releases it when it is unloaded.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <common/QvUnknown.h>

class CCreateGraphicObj : public IQvUnknownImpl<ICreateGraphicObj> {
public:
  IGraphicData* CreateGraphicData() override;
  ILayer* CreateLayer(int nKind) override;
  IDrlLayer* CreateDrlLayer() override;
  IPhysicLayer* CreatePhysicLayer() override;
  IMillLayer* CreateMillLayer() override { return nullptr; }
  IPanelLayer* CreatePanelLayer() override { return nullptr; }
  ITestLayer* CreateTestLayer() override { return nullptr; }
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
  IMillPoly* CreateMillPoly() override { return nullptr; }
  IMillZBrushRemark* CreateMillZBrushRemark() override { return nullptr; }
  IPanel* CreatePanel() override { return nullptr; }
  ITestPad* CreateTestPad() override { return nullptr; }
  IDraw* CreateDraw() override;
  IIndexPainter* CreateIndexPainter() override { return nullptr; }
  IGraphicEdit* CreateGraphicEdit() override;
  IUnit* CreateUnit() override;
  IDCodeManager* CreateDCodeManager() override;
  IObjExtraInfo* CreateObjExtraInfo() override { return nullptr; }
  IValueRecord* CreateValueRecord() override;
  INetName* CreateNetName() override;
  IColorLine* CreateColorLine() override;
  IProbe* CreateProbe() override;
  IMapPt* CreateMapPt() override { return nullptr; }
  IMapLine* CreateMapLine() override { return nullptr; }
  IProbeDB* CreateProbeDB() override { return nullptr; }
  IFixtureSetting* CreateFixtureSetting() override;
  IPartClassTable* CreatePartClassTable() override { return nullptr; }
  IPartManager* CreatePartManager() override { return nullptr; }
  ISelectTestPtRules* CreateRecordList() override;
  IPart* CreatePart() override;
  IPackage* CreatePackage() override;
  IPackageLib* CreatePackageLib() override;
  IMapPtRemark* CreateMapPtRemark() override { return nullptr; }
};

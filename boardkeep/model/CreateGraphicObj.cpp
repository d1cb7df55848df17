// CCreateGraphicObj: the one factory of the board objects, and the library's entry point.
#include "model/CreateGraphicObj.h"

#include <apertory/IDCodeManager.h>
#include <common/QvRef.h>

#include <new>

#include "draw/Draw.h"
#include "model/features/Arc.h"
#include "model/features/ColorLine.h"
#include "model/ict/Component.h"
#include "model/features/DrlArc.h"
#include "model/features/DrlCircle.h"
#include "model/features/DrlHole.h"
#include "model/layers/DrlLayer.h"
#include "model/features/DrlSlot.h"
#include "model/settings/FixtureSetting.h"
#include "model/GraphicData.h"
#include "model/features/GraphicEdit.h"
#include "model/layers/GraphicLayer.h"
#include "model/IndexPainter.h"
#include "model/layers/LayerList.h"
#include "model/features/Line.h"
#include "model/layers/LogicLayer.h"
#include "model/ict/MapLine.h"
#include "model/ict/MapPt.h"
#include "model/ict/MapPtRemark.h"
#include "model/layers/MillLayer.h"
#include "model/features/MillPoly.h"
#include "model/features/MillZBrushRemark.h"
#include "model/layers/NetName.h"
#include "model/ict/ObjExtraInfo.h"
#include "model/settings/Package.h"
#include "model/settings/PackageLib.h"
#include "model/features/Panel.h"
#include "model/layers/PanelLayer.h"
#include "model/features/Pad.h"
#include "model/settings/PartClassTable.h"
#include "model/ict/PartManager.h"
#include "model/ict/Probe.h"
#include "model/settings/ProbeDB.h"
#include "model/settings/SelectTestPtRules.h"
#include "model/features/Surface.h"
#include "model/layers/TestLayer.h"
#include "model/ict/TestPad.h"
#include "model/text/Text.h"
#include "model/layers/Unit.h"
#include "model/ValueRecord.h"
#include "model/text/VectorFont.h"

namespace {

// Makes the factory when the library is loaded and returns the reference at unload.
class CFactoryHolder {
public:
  // A failed allocation leaves a null pointer instead of throwing while the library loads; Get
  // then returns null.
  CFactoryHolder() : m_pFactory(new (std::nothrow) CCreateGraphicObj) {}
  ~CFactoryHolder() {
    // This gives back the one reference the holder has had since construction.
    if (m_pFactory != nullptr) m_pFactory->Release();
  }
  // A copy would release the same reference a second time, so copying is ruled out.
  CFactoryHolder(const CFactoryHolder&) = delete;
  CFactoryHolder& operator=(const CFactoryHolder&) = delete;

  ICreateGraphicObj* Get() const { return m_pFactory; }

private:
  ICreateGraphicObj* m_pFactory;
};

// Function-local, so that other libraries' static objects may ask for the factory while they
// are constructed, whatever the order of initialisation.
CFactoryHolder& Holder() {
  // The language constructs this on the first call and only once, even when several threads arrive
  // together.
  static CFactoryHolder holder;
  return holder;
}

// Constructed at load time even when nobody asks before.
[[maybe_unused]] const CFactoryHolder& g_holderAtLoad = Holder();

}  // namespace

// The pointer is lent: the holder keeps its reference, so a caller that has not added one of its
// own must not release it. It is null when the factory could not be allocated.
ICreateGraphicObj* GetICreateGraphicObj() { return Holder().Get(); }

// Picks the creator by layer kind and passes on its result, so null means either an unknown kind
// or a creation that failed. Logic layers have no kind here and are made through CreateLogicLayer
// only.
ILayer* CCreateGraphicObj::CreateLayer(int nKind) {
  if (nKind == LAYER_KIND_GRAPHIC) return CreatePhysicLayer();
  if (nKind == LAYER_KIND_DRILL) return CreateDrlLayer();
  if (nKind == LAYER_KIND_MILL) return CreateMillLayer();
  if (nKind == LAYER_KIND_PANEL) return CreatePanelLayer();
  if (nKind == LAYER_KIND_TEST) return CreateTestLayer();
  return nullptr;
}

IPhysicLayer* CCreateGraphicObj::CreatePhysicLayer() {
  CQvRef<CGraphicLayer> layer(new (std::nothrow) CGraphicLayer);
  // The layer is usable only after Init has succeeded. On failure the holder still owns the new
  // object and drops it on return, so no half-made layer leaves the factory.
  if (!layer || !layer->Init()) return nullptr;
  // Detach hands the reference over to the caller; without it the holder would release the layer
  // on the way out.
  return layer.Detach();
}

// This and the other one-line creators need no second step: the caller receives the new object
// with its first reference, or null when memory runs out.
ILogicLayer* CCreateGraphicObj::CreateLogicLayer() { return new (std::nothrow) CLogicLayer; }

ILayerList* CCreateGraphicObj::CreateLayerList() { return new (std::nothrow) CLayerList; }

IPad* CCreateGraphicObj::CreatePad() { return new (std::nothrow) CPad; }

ILine* CCreateGraphicObj::CreateLine() { return new (std::nothrow) CLine; }

IArc* CCreateGraphicObj::CreateArc() { return new (std::nothrow) CArc; }

IDraw* CCreateGraphicObj::CreateDraw() { return new (std::nothrow) CDraw; }

// The one object here that is not constructed directly: the aperture library's own creation
// function supplies it.
IDCodeManager* CCreateGraphicObj::CreateDCodeManager() { return CreateIDCodeManager(); }

IValueRecord* CCreateGraphicObj::CreateValueRecord() { return new (std::nothrow) CValueRecord; }

ISurface* CCreateGraphicObj::CreateSurface() { return new (std::nothrow) CSurface; }

IPart* CCreateGraphicObj::CreatePart() { return new (std::nothrow) CComponent; }
// These creators hand out a bare object. Loading defaults, as the graphic-data root does for its
// package library and probe table, is left to the owner.
IPackage* CCreateGraphicObj::CreatePackage() { return new (std::nothrow) CPackage; }
IPackageLib* CCreateGraphicObj::CreatePackageLib() { return new (std::nothrow) CPackageLib; }
IProbe* CCreateGraphicObj::CreateProbe() { return new (std::nothrow) CProbe; }
IProbeDB* CCreateGraphicObj::CreateProbeDB() { return new (std::nothrow) CProbeDB; }
IPartClassTable* CCreateGraphicObj::CreatePartClassTable() { return new (std::nothrow) CPartClassTable; }
IPartManager* CCreateGraphicObj::CreatePartManager() { return new (std::nothrow) CPartManager; }
IMapPt* CCreateGraphicObj::CreateMapPt() { return new (std::nothrow) CMapPt; }
IMapLine* CCreateGraphicObj::CreateMapLine() { return new (std::nothrow) CMapLine; }
IMapPtRemark* CCreateGraphicObj::CreateMapPtRemark() { return new (std::nothrow) CMapPtRemark; }
IUnit* CCreateGraphicObj::CreateUnit() { return new (std::nothrow) CUnit; }
IVectorFont* CCreateGraphicObj::CreateVectorFont() { return new (std::nothrow) CVectorFont; }
INetName* CCreateGraphicObj::CreateNetName() { return new (std::nothrow) CNetName; }
IDrlLayer* CCreateGraphicObj::CreateDrlLayer() { return new (std::nothrow) CDrlLayer; }
IDrlHole* CCreateGraphicObj::CreateDrlHole() { return new (std::nothrow) CDrlHole; }
IDrlCircle* CCreateGraphicObj::CreateDrlCircle() { return new (std::nothrow) CDrlCircle; }
IDrlSlot* CCreateGraphicObj::CreateDrlSlot() { return new (std::nothrow) CDrlSlot; }
IDrlArc* CCreateGraphicObj::CreateDrlArc() { return new (std::nothrow) CDrlArc; }

IText* CCreateGraphicObj::CreateText() { return new (std::nothrow) CText; }

IColorLine* CCreateGraphicObj::CreateColorLine() { return new (std::nothrow) CColorLine; }

IFixtureSetting* CCreateGraphicObj::CreateFixtureSetting() { return new (std::nothrow) CFixtureSetting; }

// Despite its name this makes a set of test point rules; the graphic-data root uses it to hold its
// own copy and to load a stored one.
ISelectTestPtRules* CCreateGraphicObj::CreateRecordList() {
  return new (std::nothrow) CSelectTestPtRules;
}

IGraphicEdit* CCreateGraphicObj::CreateGraphicEdit() { return new (std::nothrow) CGraphicEdit; }

IGraphicData* CCreateGraphicObj::CreateGraphicData() {
  // The cast names the base through which the object is turned into an IGraphicData; a null from
  // the allocation stays null. The constructor of CGraphicData itself calls GetICreateGraphicObj
  // for its layer list and tool table, so the factory must already exist by then.
  return static_cast<IIctGraphicData*>(new (std::nothrow) CGraphicData);
}

IMillLayer* CCreateGraphicObj::CreateMillLayer() { return new (std::nothrow) CMillLayer; }
IMillPoly* CCreateGraphicObj::CreateMillPoly() { return new (std::nothrow) CMillPoly; }
IMillZBrushRemark* CCreateGraphicObj::CreateMillZBrushRemark() { return new (std::nothrow) CMillZBrushRemark; }
IPanelLayer* CCreateGraphicObj::CreatePanelLayer() { return new (std::nothrow) CPanelLayer; }

IPanel* CCreateGraphicObj::CreatePanel() {
  CQvRef<CPanel> panel(new (std::nothrow) CPanel);
  // The constructor cannot return a failure, so IsMade is asked afterwards. A panel that was not
  // made completely is dropped by the holder, and the caller sees null.
  if (!panel || !panel->IsMade()) return nullptr;
  return panel.Detach();
}

ITestPad* CCreateGraphicObj::CreateTestPad() { return new (std::nothrow) CTestPad; }

ITestLayer* CCreateGraphicObj::CreateTestLayer() {
  CQvRef<CTestLayer> layer(new (std::nothrow) CTestLayer);
  // Same pattern as the graphic layer: a test layer whose Init fails is not handed out.
  if (!layer || !layer->Init()) return nullptr;
  return layer.Detach();
}

IIndexPainter* CCreateGraphicObj::CreateIndexPainter() { return new (std::nothrow) CIndexPainter; }
IObjExtraInfo* CCreateGraphicObj::CreateObjExtraInfo() { return new (std::nothrow) CObjExtraInfo; }

// The map drawing tools: colour lines, rectangles and texts added to the map, copied, deleted
// and mirrored.
#include <wireweave/MapDrawTools.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IColorLine.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPtRemark.h>
#include <boardkeep/IText.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/UndoAddOrDeleteFeature.h>
#include <ui/ClientDC.h>

#include <new>

#include "draw/MirrorMapDlg.h"
#include "lines/MapToolSupport.h"
#include "map/MapLayerEditor.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

namespace {

// Adds colour lines and texts to the wiring map and copies, deletes and mirrors them. The drawing
// tools ask CurrentDrawingMap for the target map on each action, create the object through the
// factory, put it into the map and then invalidate its rectangle. Copying to the opposite side
// finds the target through MapOfLayer, adds clones with AddToMap and closes with CommitRecord,
// while mirroring changes the selected features in place. The mirror settings are read from the
// registry when the tool is built, replaced when its dialog is confirmed and offered for storing
// again when the tool is destroyed.
constexpr char kTextRegPath[] = "Vexa-ICT\\Wireweave\\AddTextInMap";
constexpr char kMirrorRegPath[] = "Vexa-ICT\\Wireweave\\TidyStepText";

// Null for a null layer, for a layer that is not of the graphic kind and for one that is not an
// IIctPhysicLayer, so one null test on the result covers all three cases.
IMapManager* MapOfLayer(ILayer* pLayer) {
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pIct != nullptr ? pIct->GetMapManager() : nullptr;
}

// A colour line or a text into the map; false for anything else.
bool AddToMap(IMapManager* pMap, IFeature* pFeature) {
  // Accepting null here lets DoOffset_AddToLayer pass on the result of MapOfLayer untested.
  if (pMap == nullptr) return false;
  // The type code alone decides the static_cast below, so a feature reporting one of these codes
  // must really implement the matching interface.
  if (pFeature->GetTypeCode() == OBJ_COLORLINE) {
    pMap->AddColorLine(static_cast<IColorLine*>(pFeature));
    return true;
  }
  if (pFeature->GetTypeCode() == OBJ_TEXT) {
    pMap->AddStepText(static_cast<IText*>(pFeature));
    return true;
  }
  return false;
}

// The area comes from the feature itself, so call this after its position and size are set.
void Repaint(IFunctionModuleInfo* pInfo, IFeature* pFeature) {
  RECT rc = {0, 0, 0, 0};
  pFeature->GetRect(&rc, nullptr);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&rc, TRUE);
}

void CommitRecord(IFunctionModuleInfo* pInfo, CQvRef<CUndoAddOrDeleteFeature> record) {
  // An empty record is dropped here: no undo step appears and the document is not marked as
  // modified, so callers need not count what they added.
  if (record->GetFeatureCount() == 0) return;
  if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(record.Detach());
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
}

// Width and colour are the static members of CFunctionE_AddLine, so the line and rectangle tools
// of the map draw with the same pen settings as that tool.
IColorLine* NewColorLine(IFunctionModuleInfo* pInfo, POINT from, POINT to) {
  IColorLine* pLine = pInfo->GetCreateGraphicObj()->CreateColorLine();
  if (pLine != nullptr) pLine->Set(from, to, CFunctionE_AddLine::m_nLineWidth, CFunctionE_AddLine::m_crColor);
  return pLine;
}

}  // namespace

// Looked up afresh on each call and not kept, so the tools follow a change of the work layer.
IMapManager* CurrentDrawingMap(IFunctionModuleInfo* pInfo) {
  return CMapLayerEditor().GetWorkMapManager(pInfo);
}

void CFunctionE_AddLineInMap::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  m_nLayerMode = MODE_MILL;
  // Without a map to draw into, input already begun is dropped.
  if (CurrentDrawingMap(pInfo) == nullptr) ResetContent(pInfo);
}

// No undo record is made here. The new line goes back to the caller, and null means that nothing
// was added to the map.
IFeature* CFunctionE_AddLineInMap::DoAdd_Line(IFunctionModuleInfo* pInfo, CPoint& from, CPoint& to) {
  IMapManager* pMap = CurrentDrawingMap(pInfo);
  if (pMap == nullptr) return nullptr;
  IColorLine* pLine = NewColorLine(pInfo, from, to);
  if (pLine == nullptr) return nullptr;
  pMap->AddColorLine(pLine);
  Repaint(pInfo, pLine);
  return pLine;
}

void CFunctionE_AddRectInMap::OnCommand(IFunctionModuleInfo* pInfo) {
  CFunctionE_AddRect::OnCommand(pInfo);
  // Set after the base command has run, so this mode stands whatever the base left in it.
  m_nLayerMode = MODE_MILL;
  CClientDC dc(pInfo->GetGraphicWnd()->GetWnd());
  InputPara(pInfo, &dc);
}

void CFunctionE_AddRectInMap::Moving(IFunctionModuleInfo* pInfo, CPoint pt) {
  CMoveFunctionModule::Moving(pInfo, pt);
  m_nLayerMode = MODE_MILL;
  if (CurrentDrawingMap(pInfo) == nullptr) ResetContent(pInfo);
}

// The rectangle becomes four independent colour lines that share one undo record, so a single undo
// step covers them all.
void CFunctionE_AddRectInMap::DoAdd_Rect(IFunctionModuleInfo* pInfo, CRect& rect, LONG) {
  IMapManager* pMap = CurrentDrawingMap(pInfo);
  if (pMap == nullptr) return;
  // The first corner is repeated at the end so that side i runs from corners[i] to corners[i + 1].
  // For left 0, top 0, right 10, bottom 5 the last side, i = 3, runs from (0,5) back to (0,0).
  const POINT corners[5] = {{rect.left, rect.top},
                            {rect.right, rect.top},
                            {rect.right, rect.bottom},
                            {rect.left, rect.bottom},
                            {rect.left, rect.top}};
  CQvRef<CUndoAddOrDeleteFeature> record(new CUndoAddOrDeleteFeature(true));
  for (int i = 0; i < 4; ++i) {
    IColorLine* pLine = NewColorLine(pInfo, corners[i], corners[i + 1]);
    // A side that cannot be created is skipped, and the remaining sides are still added and
    // recorded.
    if (pLine == nullptr) continue;
    pMap->AddColorLine(pLine);
    record->PushFeature(pLine);
    Repaint(pInfo, pLine);
  }
  CommitRecord(pInfo, std::move(record));
}

CFunctionE_AddTextInMap::CFunctionE_AddTextInMap() : CFunctionE_AddText(kTextRegPath) {}

// pText serves as a template: a new text takes over its content and goes into the map, and the
// caller's object stays out of it. Returns 1 when a text was added, otherwise 0.
int CFunctionE_AddTextInMap::DoAddText(IFunctionModuleInfo* pInfo, IText* pText) {
  IMapManager* pMap = CurrentDrawingMap(pInfo);
  if (pMap == nullptr) return 0;
  IText* pNew = pInfo->GetCreateGraphicObj()->CreateText();
  if (pNew == nullptr) return 0;
  pNew->CopyFrom(pText);
  // Has to follow CopyFrom, so that the tool's colour wins over anything the copy brought along.
  pNew->SetColor(m_cr);
  pMap->AddStepText(pNew);
  Repaint(pInfo, pNew);
  AddUndoInfo(pInfo, pNew);
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->SetModifiedFlag(TRUE);
  return 1;
}

// These are the two types AddToMap accepts. A type added here but not there could be selected yet
// would not be copied. The mirror tool uses this filter too.
BOOL CFunctionE_CopyFeatureInMap::MapDrawing_CanSelect(IFeature* pFeature, void*) {
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_TEXT || nType == OBJ_COLORLINE;
}

int CFunctionE_CopyFeatureInMap::IsWorkLayerOnly() {
  return TRUE;
}

IDraw::OBJ_FILTER CFunctionE_CopyFeatureInMap::GetFunction_CanSelect() {
  return MapDrawing_CanSelect;
}

int CFunctionE_CopyFeatureInMap::DoOffset_AddToLayer(IFeature* pFeature, ILayer* pLayer) {
  return AddToMap(MapOfLayer(pLayer), pFeature) ? 1 : 0;
}

// Returns 0 when nothing is selected, the user declines or the opposite side has no map. After
// that it returns 1, even if no feature could be cloned.
int CFunctionE_CopyFeatureInMap::CopyToOtherLayer(IFunctionModuleInfo* pInfo) {
  CPtrArray features;
  CPtrArray layers;
  CRect extent;
  if (!GetSelectedFeatures(pInfo, features, extent, nullptr, &layers) || features.IsEmpty()) return 0;
  if (AfxMessageBox(WireweaveString(IDS_WIREWEAVE_COPY_OTHER_SIDE), MB_YESNO | MB_ICONQUESTION) != IDYES) return 0;
  // The first layer entry decides for the whole selection: top goes to bottom, and anything else,
  // null included, goes to top.
  auto* pFirstLayer = static_cast<ILayer*>(layers[0]);
  const int nOpposite =
      pFirstLayer != nullptr && pFirstLayer->GetLayerType() == LAYER_TYPE_TOP ? LAYER_TYPE_BOTTOM : LAYER_TYPE_TOP;
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nIndex = pList->FindLayerByType(nOpposite);
  IMapManager* pMap = nIndex >= 0 ? MapOfLayer(pList->GetLayer(nIndex)) : nullptr;
  if (pMap == nullptr) return 0;
  CQvRef<CUndoAddOrDeleteFeature> record(
      new CUndoAddOrDeleteFeature(WireweaveString(IDS_WIREWEAVE_UNDO_COPY_OTHER_LAYER)));
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    CQvRef<IFeature> clone(static_cast<IFeature*>(features[i])->Clone());
    if (!clone) continue;
    // The clone may carry the selected state of its source; clearing it keeps the copies
    // unselected in the map.
    clone->SetSelected(FALSE);
    if (!AddToMap(pMap, clone.Get())) continue;
    // Recorded after the map has accepted the clone, so the undo record lists just what was added.
    record->PushFeature(clone.Detach());
  }
  CommitRecord(pInfo, std::move(record));
  // The clones get no offset, so the extent of the original selection covers them as well.
  if (IGraphicWnd* pWnd = pInfo->GetGraphicWnd()) pWnd->Invalidate(&extent, TRUE);
  return 1;
}

// Unlike the copy and mirror filter, this one also lets OBJ_MAPPTREMARK through.
BOOL CFunctionE_DeleteFeatureInMap::DeleteInMap_CanSelect(IFeature* pFeature, void*) {
  const int nType = pFeature->GetTypeCode();
  return nType == OBJ_TEXT || nType == OBJ_MAPPTREMARK || nType == OBJ_COLORLINE;
}

IDraw::OBJ_FILTER CFunctionE_DeleteFeatureInMap::GetFunction_CanSelect() {
  return DeleteInMap_CanSelect;
}

CFunctionE_MirrorFeatureInMap::CFunctionE_MirrorFeatureInMap() : CFunctionE_SelectArea(1) {
  if (HKEY hKey = IReg::GetRegLoadKey(kMirrorRegPath); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_bTextRelOwnerCenter", m_setting.m_bTextRelOwnerCenter);
    IReg::RegLoadInt(hKey, "m_iMirrorOrient", m_setting.m_iMirrorOrient);
    IReg::RegLoadInt(hKey, "m_iRelPointType", m_setting.m_iRelPointType);
    IReg::RegLoadLong(hKey, "m_ptRel.x", m_setting.m_ptRel.x);
    IReg::RegLoadLong(hKey, "m_ptRel.y", m_setting.m_ptRel.y);
    RegCloseKey(hKey);
  }
  // Taken after loading, so the snapshot describes the settings the tool started with. Taken
  // earlier, the loaded values themselves would differ from it.
  m_startOptions = Options();
}

CFunctionE_MirrorFeatureInMap::~CFunctionE_MirrorFeatureInMap() {
  Options().StoreChanged(m_startOptions);
}

// The value names must match those read in the constructor; a new setting has to be added in both
// places.
COptionValues CFunctionE_MirrorFeatureInMap::Options() const {
  COptionValues options(kMirrorRegPath);
  options.DWord("m_bTextRelOwnerCenter", static_cast<DWORD>(m_setting.m_bTextRelOwnerCenter));
  options.DWord("m_iMirrorOrient", static_cast<DWORD>(m_setting.m_iMirrorOrient));
  options.DWord("m_iRelPointType", static_cast<DWORD>(m_setting.m_iRelPointType));
  // The cast keeps the bits of a negative coordinate: -1 becomes 4294967295, which is -1 again
  // when read as a 32-bit LONG.
  options.DWord("m_ptRel.x", static_cast<DWORD>(m_setting.m_ptRel.x));
  options.DWord("m_ptRel.y", static_cast<DWORD>(m_setting.m_ptRel.y));
  return options;
}

int CFunctionE_MirrorFeatureInMap::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_MIRROR_TEXT_LINE);
  return 1;
}

int CFunctionE_MirrorFeatureInMap::IsWorkLayerOnly() {
  return TRUE;
}

IDraw::OBJ_FILTER CFunctionE_MirrorFeatureInMap::GetFunction_CanSelect() {
  return CFunctionE_CopyFeatureInMap::MapDrawing_CanSelect;
}

// Changes the features themselves and returns how many were mirrored. Types other than colour line
// and text are passed over.
int CFunctionE_MirrorFeatureInMap::MirrorFeatures(IFunctionModuleInfo* pInfo, const CPtrArray& features) {
  CQvRef<IGraphicEdit> edit(pInfo->GetCreateGraphicObj()->CreateGraphicEdit());
  if (!edit) return 0;
  // The values 0 and 1 are the button positions in the dialog's radio group, whose first button is
  // IDC_MIRROR_X.
  const bool bX = m_setting.m_iMirrorOrient == 0;
  const bool bY = m_setting.m_iMirrorOrient == 1;
  POINT ref = m_setting.m_ptRel;
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  // Type 1 keeps the typed point. Other types take the centre of the map region, for example
  // (100,50) for a region from (0,0) to (200,100), or fall back to the typed point when the
  // graphic data is not an IIctGraphicData.
  if (m_setting.m_iRelPointType != 1 && pData != nullptr) {
    const RECT& rc = pData->GetIctPara()->rcMapRegion;
    ref = {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
  }
  int nMirrored = 0;
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (pFeature->GetTypeCode() == OBJ_COLORLINE) {
      edit->MirrorColorLine(pFeature, bX, bY, &ref);
      ++nMirrored;
      continue;
    }
    if (pFeature->GetTypeCode() != OBJ_TEXT) continue;
    // A fresh copy for each text, so the centre of one text does not carry over to the next.
    POINT about = ref;
    if (m_setting.m_bTextRelOwnerCenter) {
      RECT rc = {0, 0, 0, 0};
      pFeature->GetRect(&rc, nullptr);
      // A text spanning 10 to 30 along the mirrored direction has its centre at 20 and stays in
      // place; about a reference at 100 it would land at 170 to 190.
      about = {Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
    }
    edit->MirrorText(pFeature, bX, bY, &about);
    ++nMirrored;
  }
  if (nMirrored > 0) maptool::MarkChanged(pInfo, nullptr);
  return nMirrored;
}

void CFunctionE_MirrorFeatureInMap::EndSelect(IFunctionModuleInfo* pInfo, CRect& rcDirty) {
  CFunctionE_SelectArea::EndSelect(pInfo, rcDirty);
  CPtrArray features;
  CRect rcExtent;
  if (!GetSelectedFeatures(pInfo, features, rcExtent)) return;
  // Must outlive the dialog, which is built from the resources of this library.
  CResourceScope scope(WireweaveResources());
  CMirrorMapDlg dlg(m_setting, pInfo->GetUnitInfo());
  if (dlg.DoModal() != IDOK) return;
  // Assigned before Options() is called, because Options() reads m_setting.
  m_setting = dlg.m_setting;
  Options().StoreConfirmed(m_startOptions);
  MirrorFeatures(pInfo, features);
}

// With nothrow, this factory and the ones below return null when memory runs out instead of
// throwing.
IFunctionModule* CreateFunctionE_AddLineInMap() {
  return new (std::nothrow) CFunctionE_AddLineInMap;
}

IFunctionModule* CreateFunctionE_AddRectInMap() {
  return new (std::nothrow) CFunctionE_AddRectInMap;
}

IFunctionModule* CreateFunctionE_AddTextInMap() {
  return new (std::nothrow) CFunctionE_AddTextInMap;
}

IFunctionModule* CreateFunctionE_CopyFeatureInMap() {
  return new (std::nothrow) CFunctionE_CopyFeatureInMap;
}

IFunctionModule* CreateFunctionE_DeleteFeatureInMap() {
  return new (std::nothrow) CFunctionE_DeleteFeatureInMap;
}

IFunctionModule* CreateFunctionE_MirrorFeatureInMap() {
  return new (std::nothrow) CFunctionE_MirrorFeatureInMap;
}

// The layer-building callback object of an import: sinks, adoption of their layers, nets,
// progress, whole-image edits and the end of the import.
#include <common/QvRef.h>
#include <strakel/DataInputPara.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/LayerName.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/ConvertLayerObjType.h>
#include <strakel/Function_DataInput.h>
#include <strakel/LayerDefaultColorSetting.h>
#include <strakel/LayerDefaultOrder.h>

#include "dialog/ErrorReportDlg.h"
#include "input/DrlInput.h"
#include "input/ImageInput.h"
#include "res/StrakelResource.h"

namespace {

// Collects what an import reads into sinks, each filling one layer, and hands finished layers over
// to the board. CreateIImageInput and CreateIDrlInput open sinks; CreateLayer and CreateLayer2
// pass their layers through AddLayer, which names, colours and lists them and notes copper and
// drill layers for later. End must come last, because final types and drill spans depend on the
// complete stack of adopted layers. The sinks stay owned by the object until its destructor, so
// their pointers serve as handles for net, copy and move calls in between. The small helpers below
// let a missing host or service turn a call into a no-op.
ICreateGraphicObj* Factory(IFunctionModuleInfo* pHost) {
  return pHost != nullptr ? pHost->GetCreateGraphicObj() : nullptr;
}

ILayerList* BoardLayers(IFunctionModuleInfo* pHost) {
  IGraphicData* pData = pHost != nullptr ? pHost->GetGraphicData() : nullptr;
  return pData != nullptr ? pData->GetLayerList() : nullptr;
}

IGraphicWnd* View(IFunctionModuleInfo* pHost) {
  return pHost != nullptr ? pHost->GetGraphicWnd() : nullptr;
}

// Gives the drill layer's tools the view's drill colours, so that it is shown as the view
// shows drill layers.
void RegisterWithView(IDrlLayer* pDrill, IFunctionModuleInfo* pHost) {
  IGraphicWnd* pView = View(pHost);
  pDrill->ApplyDrillColors(pView != nullptr ? pView->GetDraw() : nullptr);
}

bool IsCopper(int nType) {
  return nType == LAYER_TYPE_SIGNAL || nType == LAYER_TYPE_POWERGROUND;
}

bool IsTopSideType(int nType) {
  return nType == LAYER_TYPE_SOLDERMASK_TOP || nType == LAYER_TYPE_SILKSCREEN_TOP || nType == LAYER_TYPE_PASTE_TOP;
}

// Runs an edit with a graphic edit object of the factory.
template <class Edit>
void WithGraphicEdit(IFunctionModuleInfo* pHost, Edit edit) {
  // Without a host or factory the edit is silently skipped. An edit that does run can therefore
  // rely on Factory(pHost) being non-null, as CopyImageInput does. The edit object is released
  // after the callback returns, so the callback must not keep it.
  ICreateGraphicObj* pFactory = Factory(pHost);
  const CQvRef<IGraphicEdit> graphicEdit(pFactory != nullptr ? pFactory->CreateGraphicEdit() : nullptr);
  if (graphicEdit) edit(graphicEdit.Get());
}

}  // namespace

// bKeepFeatures makes sinks record their features so that SetFeatureNet can reach them by index.
// bDefaultLayout chooses between the two endings in End: default colours and order, or the
// question about the origin.
CDataInputPara::CDataInputPara(IFunctionModuleInfo* pHost, int bKeepFeatures, int bDefaultLayout)
    : m_pHost(pHost), m_bKeepFeatures(bKeepFeatures), m_bDefaultLayout(bDefaultLayout) {
  if (pHost != nullptr) m_pProgressBar = pHost->GetProgressBar();
}

CDataInputPara::~CDataInputPara() {
  // The arrays hold untyped pointers, so each element is cast back to the class it was created as;
  // deleting a void pointer would run no destructor. The feature lists go after the sinks that
  // were given them. m_arLayerFeatures is not walked, since it only repeats pointers owned through
  // m_arAllFeatures.
  for (INT_PTR i = 0; i < m_arImages.GetSize(); ++i) delete static_cast<CImageInput*>(m_arImages[i]);
  for (INT_PTR i = 0; i < m_arDrlInputs.GetSize(); ++i) delete static_cast<CDrlInput*>(m_arDrlInputs[i]);
  for (INT_PTR i = 0; i < m_arAllFeatures.GetSize(); ++i) delete static_cast<CPtrArray*>(m_arAllFeatures[i]);
}

CPtrArray* CDataInputPara::NewFeatureList() {
  // Null tells the sink to record nothing. A list that is created is owned here from the start, so
  // it is freed even if its sink's layer never joins the board.
  if (m_bKeepFeatures == 0) return nullptr;
  auto* pFeatures = new CPtrArray;
  m_arAllFeatures.Add(pFeatures);
  return pFeatures;
}

IImageInput* CDataInputPara::CreateIImageInput(IImageInput* pSource) {
  ILayer* pSourceLayer = ImageLayer(pSource);
  // A sink that starts as a copy gets no feature list, because the copied features did not pass
  // through its callbacks and would have no recorded index.
  auto* pImage = new CImageInput(Factory(m_pHost), m_pProgressBar, pSource == nullptr ? NewFeatureList() : nullptr);
  m_arImages.Add(pImage);
  pImage->CopyLayerFrom(pSourceLayer);
  return pImage;
}

ILayer* CDataInputPara::ImageLayer(IImageInput* pImage) const {
  // Looks the handle up among the sinks created here and dereferences it only after a match, so
  // null or a foreign pointer gives null. The match compares raw addresses, which works only while
  // IImageInput sits at the start of CImageInput.
  for (INT_PTR i = 0; pImage != nullptr && i < m_arImages.GetSize(); ++i) {
    if (m_arImages[i] == pImage) return static_cast<CImageInput*>(m_arImages[i])->GetPhysicLayer();
  }
  return nullptr;
}

void CDataInputPara::CreateLayer(IImageInput* pImage, CString& sName, CString& sPath, int nCode, int nPositive,
                                 CString sStartName, CString sEndName) {
  ILayer* pLayer = ImageLayer(pImage);
  if (pLayer == nullptr) return;
  // AddLayer consumes one reference whether it succeeds or not. This extra one keeps the sink's
  // own reference intact, so the sink can still be copied or moved after adoption.
  pLayer->AddRef();
  if (!AddLayer(pLayer, sName, sPath, nCode, nPositive, sStartName, sEndName)) return;
  // The cast is valid because ImageLayer has already found the pointer among the sinks of this
  // object.
  auto* pSink = static_cast<CImageInput*>(pImage);
  AdoptFeaturesAndMessages(pSink->GetFeatures(), pSink->GetErrorLogs());
}

void CDataInputPara::CopyWheel(IImageInput* pWheel, IImageInput* pTarget) {
  // A static_cast of null stays null, so one test after both casts covers unknown handles too. The
  // downcast relies on image sinks holding physical layers.
  auto* pFrom = static_cast<IPhysicLayer*>(ImageLayer(pWheel));
  auto* pTo = static_cast<IPhysicLayer*>(ImageLayer(pTarget));
  if (pFrom == nullptr || pTo == nullptr) return;
  pTo->GetDCodeManager()->CopyFrom(pFrom->GetDCodeManager(), -1, 0, 0);
}

IDrlInput* CDataInputPara::CreateIDrlInput() {
  auto* pDrl = new CDrlInput(m_pProgressBar, Factory(m_pHost), NewFeatureList());
  m_arDrlInputs.Add(pDrl);
  return pDrl;
}

void CDataInputPara::CreateLayer2(IDrlInput* pDrl, CString& sName, CString& sPath) {
  CDrlInput* pSink = nullptr;
  for (INT_PTR i = 0; pDrl != nullptr && i < m_arDrlInputs.GetSize(); ++i) {
    // The cast is made only for a pointer found in the array, as in ImageLayer; an unknown handle
    // leaves pSink null and the call does nothing.
    if (m_arDrlInputs[i] == pDrl) pSink = static_cast<CDrlInput*>(pDrl);
  }
  if (pSink == nullptr || pSink->GetDrlLayer() == nullptr) return;
  IDrlLayer* pLayer = pSink->GetDrlLayer();
  pLayer->AddRef();
  RegisterWithView(pLayer, m_pHost);
  // Code -1 makes AddLayer leave the layer's type alone and keep it out of the drill candidates:
  // it is a drill layer already and needs no conversion in End.
  if (!AddLayer(pLayer, sName, sPath, -1, 1, CString(), CString())) return;
  AdoptFeaturesAndMessages(pSink->GetFeatures(), pSink->GetErrorLogs());
}

void CDataInputPara::AdoptFeaturesAndMessages(CPtrArray* pFeatures, const CStringArray& messages) {
  // Runs once per successful AddLayer, so with features kept, index n here and in m_arAddedLayers
  // means the same layer. A null list is added as well; skipping it would shift the indexes of
  // later layers.
  if (m_bKeepFeatures != 0) m_arLayerFeatures.Add(pFeatures);
  m_arMessages.Append(messages);
}

int CDataInputPara::ConvertType(int nCode, int nPositive) {
  // Codes 0 to 2 give the same result and differ only by polarity: code 1 with nPositive 1 is a
  // signal layer, with 0 a power/ground layer. Masks, paste and silkscreen get the top type first,
  // since the side is known only once the last copper layer is; TidyGraphicLayerTypes corrects it.
  switch (nCode) {
    case 0:
    case 1:
    case 2: return nPositive != 0 ? LAYER_TYPE_SIGNAL : LAYER_TYPE_POWERGROUND;
    case 3: return LAYER_TYPE_SOLDERMASK_TOP;
    case 4: return LAYER_TYPE_PASTE_TOP;
    case 5: return LAYER_TYPE_SILKSCREEN_TOP;
    case 6: return LAYER_TYPE_DRILL;
    case 7: return LAYER_TYPE_ROUL;
    default: return LAYER_TYPE_DOCUMENT;
  }
}

bool CDataInputPara::AddLayer(ILayer* pLayer, CString& sName, CString& sPath, int nCode, int nPositive,
                              const CString& sStartName, const CString& sEndName) {
  // Takes over the caller's reference. Each early return releases it, and Detach below passes it
  // to the board's list.
  CQvRef<ILayer> adopted(pLayer);
  ILayerList* pList = BoardLayers(m_pHost);
  // A layer adopted twice, or with no board to join, keeps only the sink's reference.
  if (pList == nullptr || pList->IndexOf(pLayer) >= 0) return false;
  pLayer->SetName(sName);
  pLayer->SetInitName(sName);
  pLayer->SetInitPath(sPath);
  const COLORREF crLayer = CFunction_DataInput::RandColor();
  pLayer->SetLineColor(crLayer);
  pLayer->SetPadColor(crLayer);
  // Drill and rout images are still graphic layers at this point, so the wanted type is only
  // noted. The four arrays run in parallel and must grow together, because TidyDrillLayerTypes
  // reads them with one index.
  if (nCode == 6 || nCode == 7) {
    m_arDrlCandidates.Add(pLayer);
    m_arStartNames.Add(sStartName);
    m_arEndNames.Add(sEndName);
    m_arRequestedTypes.Add(ConvertType(nCode, nPositive));
  } else if (nCode != -1) {
    pLayer->SetLayerType(ConvertType(nCode, nPositive));
  }
  pList->AddLayer(adopted.Detach());
  m_arAddedLayers.Add(pLayer);
  const int nType = pLayer->GetLayerType();
  // The first copper layer is remembered once, and each later one overwrites the last. With copper
  // layers A, B, C the result is A and C; with A alone m_pLastCopper stays null and no bottom
  // layer is set.
  if (IsCopper(nType)) (m_pFirstCopper == nullptr ? m_pFirstCopper : m_pLastCopper) = pLayer;
  // This list holds its own references and keeps the order of adoption, which stands for the stack
  // from top to bottom in the tidy steps and in FindStartEnd.
  if (IsCopper(nType) || IsTopSideType(nType)) m_tidyLayers.push_back(CQvRef<ILayer>::Share(pLayer));
  return true;
}

ILayer* CDataInputPara::GetFirstDrillLayer() const {
  for (INT_PTR i = 0; i < m_arDrlCandidates.GetSize(); ++i) {
    // Rout candidates are passed over. The pointer is borrowed, and after End it may be a
    // different object, since conversion replaces the candidate.
    if (m_arRequestedTypes[i] == LAYER_TYPE_DRILL) return static_cast<ILayer*>(m_arDrlCandidates[i]);
  }
  return nullptr;
}

int CDataInputPara::SetFeatureNet(int nLayer, int nFeature, int nNet) {
  // nLayer counts adopted layers and nFeature counts recorded features, both from 0. Without kept
  // features the outer array is empty, so the result is 0 for any index.
  if (nLayer < 0 || nLayer >= m_arLayerFeatures.GetSize()) return 0;
  auto* pFeatures = static_cast<CPtrArray*>(m_arLayerFeatures[nLayer]);
  if (pFeatures == nullptr || nFeature < 0 || nFeature >= pFeatures->GetSize()) return 0;
  auto* pFeature = static_cast<IFeature*>((*pFeatures)[nFeature]);
  // The class is checked before each downcast. A feature of another class is left untouched, yet
  // the call still returns 1, because the indexes were valid.
  if (pFeature->GetFeatureClass() == FEATURE_GRAPHIC) static_cast<IGraphicFeature*>(pFeature)->SetNet(nNet);
  if (pFeature->GetFeatureClass() == FEATURE_DRILL) static_cast<IDrlFeature*>(pFeature)->SetNet(nNet);
  return 1;
}

void CDataInputPara::SetNetName(int nNet, CString& sName) {
  IGraphicData* pData = m_pHost != nullptr ? m_pHost->GetGraphicData() : nullptr;
  if (pData != nullptr) pData->SetNetName(nNet, sName);
}

void CDataInputPara::SetNetCount(int nCount) {
  // Only stored here, unlike net names, which go straight to the board data. The import passes the
  // count on after a successful ODB input.
  m_nNetCount = nCount;
}

int CDataInputPara::AddPart(CString&, POINT*, int, int) {
  // Part data is not kept by this class: the part, package and pad callbacks from here on ignore
  // their arguments.
  return -1;
}
int CDataInputPara::AddPart_Foot(CString&, POINT*, int) {
  return 0;
}
void CDataInputPara::SetBomValue(int, CString&) {}
void CDataInputPara::SetBomTol(int, CString&, CString&) {}
void CDataInputPara::SetBomDescription(int, CString&) {}
void CDataInputPara::SetPartPackage(int, int) {}
void CDataInputPara::SetPartHeight(int, LONG) {}
void CDataInputPara::AddPackage(CString&, POINT*, int) {}
void CDataInputPara::SetPadTP(CString&, POINT*) {}
void CDataInputPara::TidyFootNoneNets() {}
void CDataInputPara::DoEnd() {}

void CDataInputPara::Show(int bShow) {
  if (m_pProgressBar != nullptr) m_pProgressBar->Show(bShow);
}

void CDataInputPara::SetPos(int nPos) {
  if (m_pProgressBar != nullptr) m_pProgressBar->SetPos(nPos);
}

void CDataInputPara::StepIt() {
  if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
}

void CDataInputPara::SetBarText(const char* pszText) {
  if (pszText == nullptr) return;
  if (m_pProgressBar != nullptr) m_pProgressBar->SetText(pszText);
  // The text also goes to the output window, so it is shown there even when there is no progress
  // bar.
  IOutputWnd* pOutput = m_pHost != nullptr ? m_pHost->GetOutputWnd() : nullptr;
  if (pOutput != nullptr) pOutput->OutputText(pszText, nullptr, nullptr);
}

void CDataInputPara::SetTitle(const char* pszText) {
  IGraphicWnd* pView = View(m_pHost);
  if (pView == nullptr || pszText == nullptr) return;
  CString sTitle(pszText);
  pView->SetTitle(sTitle);
}

int CDataInputPara::IsStop() {
  IGraphicWnd* pView = View(m_pHost);
  // With no view there is nothing to stop the import, and the answer is 0.
  return pView != nullptr && pView->IsStopDoing() ? 1 : 0;
}

void CDataInputPara::ResetStop() {
  IGraphicWnd* pView = View(m_pHost);
  if (pView != nullptr) pView->StopDoing(FALSE);
}

void CDataInputPara::OffsetImageInput(IImageInput* pImage, int nDx, int nDy) {
  // Works on the sink's own layer, so a layer already adopted by the board moves there too. An
  // unknown handle is ignored.
  ILayer* pLayer = ImageLayer(pImage);
  if (pLayer == nullptr) return;
  const POINT offset = {nDx, nDy};
  WithGraphicEdit(m_pHost, [&](IGraphicEdit* pEdit) { pEdit->MoveLayer(pLayer, &offset); });
}

void CDataInputPara::RotateImageInput(IImageInput* pImage, float fAngle, POINT* pCentre) {
  ILayer* pLayer = ImageLayer(pImage);
  if (pLayer == nullptr || pCentre == nullptr) return;
  WithGraphicEdit(m_pHost, [&](IGraphicEdit* pEdit) { pEdit->RotateLayer(pLayer, fAngle, pCentre); });
}

void CDataInputPara::MirrorImageInput(IImageInput* pImage, int bMirrorX, int bMirrorY, POINT* pCentre) {
  ILayer* pLayer = ImageLayer(pImage);
  if (pLayer == nullptr || pCentre == nullptr) return;
  WithGraphicEdit(m_pHost,
                  [&](IGraphicEdit* pEdit) { pEdit->MirrorLayer(pLayer, bMirrorX != 0, bMirrorY != 0, pCentre); });
}

void CDataInputPara::CopyImageInput(IImageInput* pTarget, IImageInput* pSource, int nDx, int nDy) {
  ILayer* pTo = ImageLayer(pTarget);
  ILayer* pFrom = ImageLayer(pSource);
  if (pTo == nullptr || pFrom == nullptr) return;
  WithGraphicEdit(m_pHost, [&](IGraphicEdit* pEdit) {
    // Without an offset the content can be copied directly. Otherwise a temporary layer takes the
    // shift, since moving pFrom itself would displace the source for later copies. With an offset
    // of (100, 0) the copy lands 100 further in x and the source stays where it was.
    if (nDx == 0 && nDy == 0) {
      pEdit->CopyLayerContent(pFrom, pTo);
      return;
    }
    const CQvRef<IPhysicLayer> moved(Factory(m_pHost)->CreatePhysicLayer());
    if (!moved) return;
    moved->CopyFrom(pFrom);
    const POINT offset = {nDx, nDy};
    pEdit->MoveLayer(moved.Get(), &offset);
    pEdit->CopyLayerContent(moved.Get(), pTo);
  });
}

void CDataInputPara::InputErrorLog(const char* pszText) {
  // A null text is stored as an empty entry, which still counts as a message and makes End show
  // the report.
  m_arMessages.Add(CString(pszText != nullptr ? pszText : ""));
}

void CDataInputPara::End() {
  // An import that adopted no layer (refused, or cancelled before its first) leaves the board as
  // it was: nothing is typed, ordered, moved or added by the end step; only its log is shown.
  if (m_arAddedLayers.IsEmpty()) {
    if (!m_arMessages.IsEmpty()) ShowErrorReport();
    return;
  }
  // Graphic types must be settled first: drill spans are counted from the layer types in
  // m_tidyLayers. Conversion then replaces layers in the board's list, so colouring, ordering and
  // moving come after it and act on the final objects.
  if (!m_tidyLayers.empty()) TidyGraphicLayerTypes();
  if (!m_arDrlCandidates.IsEmpty()) TidyDrillLayerTypes();
  DoEnd();
  ILayerList* pList = BoardLayers(m_pHost);
  if (m_bDefaultLayout != 0 && pList != nullptr) {
    CFunction_LayerDefaultColorSetting::DoDefaultColor(pList);
    CLayerDefaultOrder(pList).DefaultOrder();
  } else if (m_bDefaultLayout == 0) {
    TidyOrigins();
  }
  if (!m_arMessages.IsEmpty()) ShowErrorReport();
}

void CDataInputPara::TidyGraphicLayerTypes() {
  if (m_pFirstCopper != nullptr) SetCopperType(m_pFirstCopper, LAYER_TYPE_TOP);
  if (m_pLastCopper == nullptr) return;
  SetCopperType(m_pLastCopper, LAYER_TYPE_BOTTOM);
  bool bBelowBottom = false;
  for (const CQvRef<ILayer>& layer : m_tidyLayers) {
    ILayer* pLayer = layer.Get();
    const int nType = pLayer->GetLayerType();
    // Adding 1 relies on each bottom type directly following its top type in the constants. For
    // the order top mask, copper, copper, top mask, only the final mask changes sides.
    if (bBelowBottom && IsTopSideType(nType)) pLayer->SetLayerType(nType + 1);
    // Updated after the test, so the change of side starts with the layer after the last copper
    // one.
    bBelowBottom = bBelowBottom || pLayer == m_pLastCopper;
  }
}

void CDataInputPara::SetCopperType(ILayer* pLayer, int nType) {
  // A negative outer layer is reported but still becomes top or bottom. The check has to precede
  // SetLayerType, which overwrites the type it looks at.
  if (pLayer->GetLayerType() == LAYER_TYPE_POWERGROUND) {
    m_arMessages.Add(StrakelString(IDS_TOP_BOTTOM_NOT_NEGATIVE) + LayerNameOf(pLayer));
  }
  pLayer->SetLayerType(nType);
}

void CDataInputPara::TidyDrillLayerTypes() {
  for (INT_PTR i = 0; i < m_arDrlCandidates.GetSize(); ++i) {
    auto* pLayer = static_cast<ILayer*>(m_arDrlCandidates[i]);
    if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) ConvertDrillCandidate(static_cast<int>(i));
    // Read again because a successful conversion puts a new object in this slot. After a failed
    // one the layer is still graphic, and the next test leaves it without a drill type or span.
    pLayer = static_cast<ILayer*>(m_arDrlCandidates[i]);
    if (pLayer->GetLayerKind() != LAYER_KIND_DRILL) continue;
    pLayer->SetLayerType(m_arRequestedTypes[i]);
    // With both names empty the layer keeps the span it has. One empty name means the outer end of
    // the board: start "L2" and no end on a four-layer board gives 2 to 4. A name that is not
    // found leaves the span unchanged.
    if (m_arStartNames[i].IsEmpty() && m_arEndNames[i].IsEmpty()) continue;
    const int nStart = m_arStartNames[i].IsEmpty() ? 1 : FindStartEnd(m_arStartNames[i]);
    const int nEnd = m_arEndNames[i].IsEmpty() ? GetBoardLayerCount() : FindStartEnd(m_arEndNames[i]);
    if (nStart == -1 || nEnd == -1) continue;
    auto* pDrill = static_cast<IDrlLayer*>(pLayer);
    pDrill->SetFromLayer(nStart);
    pDrill->SetToLayer(nEnd);
  }
}

void CDataInputPara::ConvertDrillCandidate(int i) {
  auto* pLayer = static_cast<ILayer*>(m_arDrlCandidates[i]);
  ILayerList* pList = BoardLayers(m_pHost);
  const int nIndex = pList != nullptr ? pList->IndexOf(pLayer) : -1;
  // Only a layer still in the board's list can be replaced, as the new one needs its index.
  if (nIndex < 0) return;
  CFunction_ConvertLayerObjType convert(true);
  IDrlLayer* pDrill = convert.DoConvertToDrl(Factory(m_pHost), static_cast<IPhysicLayer*>(pLayer));
  if (pDrill == nullptr) {
    m_arMessages.Add(StrakelString(IDS_FAIL_TO_CONVERT_TO_DRILL) + LayerNameOf(pLayer));
    return;
  }
  RegisterWithView(pDrill, m_pHost);
  // The added layers hold no reference: the new layer takes the old one's place there too.
  for (INT_PTR k = 0; k < m_arAddedLayers.GetSize(); ++k) {
    if (m_arAddedLayers[k] == pLayer) m_arAddedLayers[k] = pDrill;
  }
  // Removing first and inserting at the same index keeps the layer's place in the stack.
  pList->RemoveLayer(nIndex);
  pList->InsertLayer(nIndex, pDrill);
  m_arDrlCandidates[i] = pDrill;
}

bool CDataInputPara::IsBoardLayer(int nType) {
  // A range test, so it depends on the numeric order of the layer type constants.
  return nType >= LAYER_TYPE_TOP && nType <= LAYER_TYPE_POWERGROUND;
}

int CDataInputPara::FindStartEnd(const CString& sName) const {
  int nCount = 0;
  for (const CQvRef<ILayer>& layer : m_tidyLayers) {
    ILayer* pLayer = layer.Get();
    if (IsBoardLayer(pLayer->GetLayerType())) ++nCount;
    // Returns the 1-based number of the board layer reached so far. With mask, L1, L2, L3, where
    // the last three are board layers, "L2" gives 2, and the mask above them gives 1 instead of 0.
    // The first match wins if a name occurs twice.
    if (LayerNameOf(pLayer) == sName) return nCount == 0 ? 1 : nCount;
  }
  return -1;
}

int CDataInputPara::GetBoardLayerCount() const {
  int nCount = 0;
  for (const CQvRef<ILayer>& layer : m_tidyLayers) {
    if (IsBoardLayer(layer->GetLayerType())) ++nCount;
  }
  return nCount;
}

void CDataInputPara::TidyOrigins() {
  IGraphicWnd* pView = View(m_pHost);
  IGraphicData* pData = m_pHost != nullptr ? m_pHost->GetGraphicData() : nullptr;
  // The question arises only when the view reports 1 here and the origin is not zero; otherwise
  // the layers stay where the files put them.
  if (pView == nullptr || pData == nullptr || pView->GetAbsUserXY() != 1) return;
  POINT origin = {0, 0};
  pData->GetOrigin(&origin);
  if (origin.x == 0 && origin.y == 0) return;
  // The prompt text is looked up by its id, so this module's resources must be selected while the
  // message box is opened.
  CResourceScope scope(StrakelResources());
  if (AfxMessageBox(IDS_SET_INPUT_ORIGIN, MB_YESNO) != IDYES) return;
  WithGraphicEdit(m_pHost, [&](IGraphicEdit* pEdit) {
    for (INT_PTR i = 0; i < m_arAddedLayers.GetSize(); ++i) {
      // Each added layer is shifted by the origin: with origin (1000, 500), a pad read at (0, 0)
      // ends at (1000, 500). Layers that were on the board before are not in this array and stay
      // put.
      pEdit->MoveLayer(static_cast<ILayer*>(m_arAddedLayers[i]), &origin);
    }
  });
}

void CDataInputPara::ShowErrorReport() {
  CErrorReportDlg dlg(&m_arMessages);
  // Modal, so End, and with it the announcement of the new layers, waits until the user closes the
  // report.
  dlg.DoModal();
}

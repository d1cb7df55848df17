// The CAD import callbacks for layers, features, custom pad shapes, pad details, nets, progress
// and messages, and the preparation of a run.
#include "cadimport/BoardImportSink.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IArc.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IDrlCircle.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlHole.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IDrlSlot.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILine.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <common/BoardUnits.h>
#include <strakel/ConvertLayerObjType.h>
#include <strakel/DrlLayerEditor.h>
#include <strakel/PhysicLayerEditor.h>

#include <algorithm>
#include <string>
#include <utility>

#include "cadimport/ImportValues.h"
#include "res/FixturedeskResource.h"

using importvalues::CleanNet;
using importvalues::Degrees;
using importvalues::MAX_NET;
using importvalues::Sweep;
using importvalues::Text;

CBoardImportSink::CBoardImportSink() = default;

CBoardImportSink::~CBoardImportSink() {
  ReleaseImport();
}

// Asked of the host at each call, so it is null until PrepareImport has been given one.
ICreateGraphicObj* CBoardImportSink::Factory() const {
  return m_pHost != nullptr ? m_pHost->GetCreateGraphicObj() : nullptr;
}

ILayer* CBoardImportSink::GetImportLayer(int nLayer, BOOL bDrill) const {
  // If PrepareImport found no factory, both arrays are empty and each id counts as out of range.
  if (nLayer < 0) return nullptr;
  const auto n = static_cast<size_t>(nLayer);
  if (bDrill) return n < m_drillLayers.size() ? m_drillLayers[n].Get() : nullptr;
  return n < m_layers.size() ? m_layers[n].Get() : nullptr;
}

IPhysicLayer* CBoardImportSink::GraphicLayer(int nLayer) const {
  ILayer* pLayer = GetImportLayer(nLayer, FALSE);
  // The kind test guards the cast: after a rout conversion the entry holds an IDrlLayer. Drawing
  // calls on such an id therefore get null and do nothing.
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_GRAPHIC) return nullptr;
  return static_cast<IPhysicLayer*>(pLayer);
}

IDrlLayer* CBoardImportSink::DrillLayer(int nLayer) const {
  // The cast holds because the drill array contains only IDrlLayer objects. A rout layer made by
  // SetLayer sits in the graphic array and is not reached from here.
  return static_cast<IDrlLayer*>(GetImportLayer(nLayer, TRUE));
}

void CBoardImportSink::ReleaseShapeLayers() {
  for (CQvRef<IPhysicLayer>& layer : m_shapeLayers) layer.Reset();
}

void CBoardImportSink::ReleaseCustomTables() {
  m_customTables.clear();
  // This plain pointer refers to a table the vector owned, so it must be cleared together with it.
  m_pCustomTable = nullptr;
}

// Drops what the sink owns, plus the plain pointers into it. The part manager, decal table and
// host pointers stay set, because DiscardImport still uses them after this call.
void CBoardImportSink::ReleaseImport() {
  m_layers.clear();
  m_retiredLayers.clear();
  m_drillLayers.clear();
  ReleaseCustomTables();
  ReleaseShapeLayers();
  m_pLastSurface = nullptr;
  m_nLastSurfaceLayer = -1;
}

void CBoardImportSink::PrepareImport(IFunctionModuleInfo* pInfo) {
  // The host must be set before Factory() is asked below, as that reads it from here.
  m_pHost = pInfo;
  ReleaseImport();
  ICreateGraphicObj* pFactory = Factory();
  if (pFactory != nullptr) {
    m_layers.reserve(LAYER_COUNT);
    m_drillLayers.reserve(LAYER_COUNT);
    for (int i = 0; i < LAYER_COUNT; ++i) {
      // Both arrays grow in step, so one id indexes either. A layer the factory could not make
      // stays as a null entry and later ids keep their places.
      m_layers.emplace_back(pFactory->CreatePhysicLayer());
      m_drillLayers.emplace_back(pFactory->CreateDrlLayer());
    }
  }
  // Parts and decals need this interface. With other board data both managers stay null: AddPart
  // returns null and CreatePackageShape -1, while nets still work through the plain IGraphicData.
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pInfo != nullptr ? pInfo->GetGraphicData() : nullptr);
  m_pPartManager = pRoot != nullptr ? pRoot->GetPartManager() : nullptr;
  if (m_pPartManager != nullptr) m_pPartManager->RemoveAll();
  m_pProgressBar = pInfo != nullptr ? pInfo->GetProgressBar() : nullptr;
  if (m_pProgressBar != nullptr) {
    m_pProgressBar->Show(1);
    m_pProgressBar->SetPos(0);
  }
  m_pOutput = pInfo != nullptr ? pInfo->GetOutputWnd() : nullptr;
  if (m_pOutput != nullptr) m_pOutput->ResetContent();
  m_pDecalTable = pRoot != nullptr ? pRoot->GetDecalTable() : nullptr;
  if (m_pDecalTable != nullptr) m_pDecalTable->RemoveAll();
  m_sSourcePath.Empty();
  m_netSpellings.clear();
  m_sJobName.Empty();
  m_bJobNamed = false;
  // The names are copied before the reader can change them; DiscardImport writes them back. The
  // parts and decals removed above have no such copy.
  m_netsBefore.clear();
  IGraphicData* pData = pInfo != nullptr ? pInfo->GetGraphicData() : nullptr;
  const int nNets = pData != nullptr ? pData->GetNetCount() : 0;
  // A negative count is raised to 0 for the resize, and the loop below then does not run. The same
  // holds without board data, so pData is not touched when null.
  m_netsBefore.resize(static_cast<size_t>(std::max(nNets, 0)));
  for (int i = 0; i < nNets; ++i) pData->GetNetName(&m_netsBefore[static_cast<size_t>(i)], i);
}

void CBoardImportSink::DiscardImport() {
  ReleaseImport();
  if (m_pPartManager != nullptr) m_pPartManager->RemoveAll();
  if (m_pDecalTable != nullptr) m_pDecalTable->RemoveAll();
  IGraphicData* pData = m_pHost != nullptr ? m_pHost->GetGraphicData() : nullptr;
  if (pData == nullptr) return;
  // The count goes back first, then the names by index: if the run found 5 nets and the reader
  // made 8, the count is set to 5 and names 0 to 4 are rewritten.
  pData->SetNetCount(static_cast<int>(m_netsBefore.size()));
  for (size_t i = 0; i < m_netsBefore.size(); ++i) pData->SetNetName(static_cast<int>(i), m_netsBefore[i]);
}

void CBoardImportSink::OutputLine(const CString& sText) {
  if (m_pOutput != nullptr) m_pOutput->OutputText(sText, nullptr, nullptr);
}

namespace {

// Sets the cleaned net on a feature an editor has just made and passes the pointer through with
// its own type. A null from a failed add stays null, so callers can return the result directly.
template <class Feature>
Feature* WithNet(Feature* pFeature, int nNet) {
  if (pFeature != nullptr) pFeature->SetNet(CleanNet(nNet));
  return pFeature;
}

}  // namespace

void CBoardImportSink::AddLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  // Width 0 is accepted for lines and arcs, whereas pads, drill features and custom strokes need
  // sizes above 0.
  if (pLayer == nullptr || pFrom == nullptr || pTo == nullptr || nWidth < 0) return;
  CPhysicLayerEditor editor(pLayer, Factory());
  WithNet(editor.AddLine(*pFrom, *pTo, nWidth, 1, -1), nNet);
}

void CBoardImportSink::AddArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, BOOL bClockwise, LONG nWidth, int nLayer,
                               int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  // No radius is checked, since the points define it; AddArc gets one as a number and must refuse
  // 0 or less itself.
  if (pLayer == nullptr || pCentre == nullptr || pStart == nullptr || pEnd == nullptr || nWidth < 0) return;
  CPhysicLayerEditor editor(pLayer, Factory());
  WithNet(editor.AddArc(CPoint(*pCentre), CPoint(*pStart), CPoint(*pEnd), bClockwise, nWidth, -1), nNet);
}

void CBoardImportSink::AddArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth, int nLayer,
                              int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pCentre == nullptr || nRadius <= 0 || nWidth < 0) return;
  CPhysicLayerEditor editor(pLayer, Factory());
  WithNet(editor.AddArc(CPoint(*pCentre), nRadius, Degrees(fStart), Sweep(fSweep), nWidth, -1), nNet);
}

// The reader can pass the returned pad on to SetPadHole, the mask calls or AddPart as a pin. A
// refused pad is null, which those calls skip, so the reader need not test it.
IPad* CBoardImportSink::AddPadCircle(POINT* pPos, LONG nDiameter, int nLayer, int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr || nDiameter <= 0) return nullptr;
  CPhysicLayerEditor editor(pLayer, Factory());
  return WithNet(editor.AddPad_Circle(pPos, nDiameter), nNet);
}

IPad* CBoardImportSink::AddPadSquare(POINT* pPos, LONG nSize, double dAngle, int nLayer, int nNet) {
  // A size of 0 or less is refused in AddPadRect, as width and height alike.
  return AddPadRect(pPos, nSize, nSize, dAngle, nLayer, nNet);
}

IPad* CBoardImportSink::AddPadRect(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr || nWidth <= 0 || nHeight <= 0) return nullptr;
  CPhysicLayerEditor editor(pLayer, Factory());
  return WithNet(editor.AddPad_Rect(pPos, nWidth, nHeight, Degrees(dAngle)), nNet);
}

IPad* CBoardImportSink::AddPadOblong(POINT* pPos, LONG nWidth, LONG nHeight, double dAngle, int nLayer, int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr || nWidth <= 0 || nHeight <= 0) return nullptr;
  CPhysicLayerEditor editor(pLayer, Factory());
  return WithNet(editor.AddPad_Oblong(pPos, nWidth, nHeight, Degrees(dAngle)), nNet);
}

IPad* CBoardImportSink::AddPadDonut(POINT* pPos, LONG nOuter, LONG nInner, int nLayer, int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr || nOuter <= 0 || nInner < 0) return nullptr;
  CPhysicLayerEditor editor(pLayer, Factory());
  return WithNet(editor.AddPad_Donut(pPos, nOuter, nInner), nNet);
}

// Places a pad shape built between BeginCustomPad and EndCustomPad. Codes are looked up in the
// table of the same layer id, so a shape built for layer 3 has to be placed on layer 3.
IPad* CBoardImportSink::AddPadDCode(POINT* pPos, float fAngle, BOOL bMirror, int nDCode, int nLayer, int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr) return nullptr;
  // The editor is made first: like every pad call it leaves the layer a logic layer.
  CPhysicLayerEditor editor(pLayer, Factory());
  const auto n = static_cast<size_t>(nLayer);
  IDCodeManager* pTable = n < m_customTables.size() ? m_customTables[n].Get() : nullptr;
  if (pTable == nullptr || !pTable->IsDCodeDefined(nDCode)) return nullptr;
  const float fTurn = static_cast<float>(Degrees(fAngle));
  // The turn comes before the mirror, and the order matters: for a mirror across the vertical
  // axis, a shape pointing to 0 degrees and turned by 30 ends at 150, but mirroring first would
  // leave it at 210. A turn of 0 keeps the code as it is.
  if (fTurn != 0.0f) nDCode = pTable->GetRotatedDCode(nDCode, fTurn);
  // A failed turn gives a negative code, which skips the mirror and ends in the null return below.
  if (bMirror && nDCode >= 0) nDCode = pTable->GetMirroredDCode(nDCode, 1, 0);
  if (nDCode < 0) return nullptr;
  return WithNet(editor.AddPad_DCode(pPos, pTable, nDCode), nNet);
}

BOOL CBoardImportSink::AddPadThermal(POINT* pPos, LONG nOuter, LONG nInner, LONG nGap, float fAngle, int nLayer,
                                     int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr || nOuter <= 0 || nInner < 0 || nGap < 0) return FALSE;
  CPhysicLayerEditor editor(pLayer, Factory());
  // The reader learns only whether the pad was made. Having no pointer, it cannot give this pad a
  // hole or a mask opening.
  return WithNet(editor.AddPad_Thermal(pPos, nOuter, nInner, nGap, Degrees(fAngle)), nNet) != nullptr ? TRUE : FALSE;
}

// Drill ids index the drill array, so hole layer 5 and graphic layer 5 are different layers.
void CBoardImportSink::AddDrlHole(POINT* pPos, LONG nDiameter, int nLayer, int nNet) {
  IDrlLayer* pLayer = DrillLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr || nDiameter <= 0) return;
  CDrlLayerEditor editor(pLayer);
  WithNet(editor.AddDrlHole(pPos, nDiameter), nNet);
}

void CBoardImportSink::AddDrlSlot(POINT* pFrom, POINT* pTo, LONG nWidth, int nLayer, int nNet) {
  IDrlLayer* pLayer = DrillLayer(nLayer);
  if (pLayer == nullptr || pFrom == nullptr || pTo == nullptr || nWidth <= 0) return;
  CDrlLayerEditor editor(pLayer);
  WithNet(editor.AddDrlSlot(pFrom, pTo, nWidth), nNet);
}

void CBoardImportSink::AddDrlCircle(POINT* pCentre, LONG nDiameter, LONG nToolSize, int nLayer, int nNet) {
  IDrlLayer* pLayer = DrillLayer(nLayer);
  if (pLayer == nullptr || pCentre == nullptr || nDiameter <= 0 || nToolSize <= 0) return;
  CDrlLayerEditor editor(pLayer);
  WithNet(editor.AddDrlCircle(pCentre, nDiameter, nToolSize), nNet);
}

// Remembers the new surface so that the AddSurfaceHole calls that follow can cut into it; the
// holes must come before the next surface.
void CBoardImportSink::AddSurface(POINT* pPoints, int nCount, LONG nWidth, int nLayer, int nNet) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr) return;
  CPhysicLayerEditor editor(pLayer, Factory());
  const bool bValid = pPoints != nullptr && nCount >= 3 && nWidth >= 0;
  // An invalid outline clears the remembered surface. Otherwise the holes meant for it would be
  // cut into the surface before it on the same layer.
  m_pLastSurface = bValid ? WithNet(editor.AddSurface(pPoints, nCount, nWidth), nNet) : nullptr;
  m_nLastSurfaceLayer = nLayer;
}

BOOL CBoardImportSink::AddSurfaceHole(POINT* pPoints, int nCount, int nLayer) {
  // The id test matters when AddSurface was refused for its layer: the earlier surface is then
  // still remembered, and holes for the refused id must not reach it.
  if (m_pLastSurface == nullptr || nLayer != m_nLastSurfaceLayer || pPoints == nullptr || nCount < 3) return FALSE;
  return m_pLastSurface->AddVoid(pPoints, nCount, 0);
}

void CBoardImportSink::AddTextBox(LPCSTR pszText, RECT* pBox, int nAngle, BOOL bMirror, int nLayer) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pBox == nullptr) return;
  CPhysicLayerEditor editor(pLayer, Factory());
  editor.AddText(Text(pszText), pBox, importvalues::WholeDegrees(nAngle), bMirror);
}

void CBoardImportSink::AddText(LPCSTR pszText, POINT* pPos, LONG nHeight, LONG nWeight, int nAngle, BOOL bMirror,
                               int nHorzJust, int nVertJust, int nLayer) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pLayer == nullptr || pPos == nullptr || nHeight <= 0 || nWeight < 0) return;
  CPhysicLayerEditor editor(pLayer, Factory());
  editor.AddText(Text(pszText), pPos, nHeight, nWeight, importvalues::WholeDegrees(nAngle), bMirror, nHorzJust,
                 nVertJust);
}

// Opens a custom pad for one layer id. The AddCustom calls then add to its macro, and EndCustomPad
// closes it and returns the code for AddPadDCode.
BOOL CBoardImportSink::BeginCustomPad(int nLayer) {
  // Cleared first, so that after a failed start the AddCustom calls do nothing and EndCustomPad
  // returns -1, instead of continuing a pad left open.
  m_pCustomTable = nullptr;
  if (nLayer < 0 || nLayer >= LAYER_COUNT || Factory() == nullptr) return FALSE;
  const auto n = static_cast<size_t>(nLayer);
  // The vector grows only as far as needed: a first pad on layer 7 makes 8 entries, with 0 to 6
  // null. The range check above bounds this growth.
  if (m_customTables.size() <= n) m_customTables.resize(n + 1);
  // An existing table is kept, because codes returned for earlier pads of this layer are looked up
  // in it.
  if (!m_customTables[n]) m_customTables[n].Reset(Factory()->CreateDCodeManager());
  IDCodeManager* pTable = m_customTables[n].Get();
  if (pTable == nullptr || !pTable->BeginMacro("Custom")) return FALSE;
  m_pCustomTable = pTable;
  return TRUE;
}

// Like the other AddCustom calls, this writes to whichever table BeginCustomPad opened and drops
// the shape if no pad is open or a size is not positive.
void CBoardImportSink::AddCustomCircle(POINT* pCentre, LONG nDiameter, int nExposure) {
  if (m_pCustomTable == nullptr || pCentre == nullptr || nDiameter <= 0) return;
  m_pCustomTable->MacroAddCircle(pCentre, nDiameter, nExposure);
}

void CBoardImportSink::AddCustomRect(POINT* pCentre, LONG nWidth, LONG nHeight, float fAngle, int nExposure) {
  if (m_pCustomTable == nullptr || pCentre == nullptr || nWidth <= 0 || nHeight <= 0) return;
  m_pCustomTable->MacroAddRect(pCentre, nWidth, nHeight, static_cast<float>(Degrees(fAngle)), nExposure);
}

void CBoardImportSink::AddCustomLine(POINT* pFrom, POINT* pTo, LONG nWidth, int nExposure) {
  if (m_pCustomTable == nullptr || pFrom == nullptr || pTo == nullptr || nWidth <= 0) return;
  m_pCustomTable->MacroAddLine(pFrom, pTo, nWidth, nExposure);
}

// The unnamed int, nIgnored in the header, has no effect on the arc.
void CBoardImportSink::AddCustomArc3(POINT* pCentre, POINT* pStart, POINT* pEnd, int, LONG nWidth, int nExposure) {
  if (m_pCustomTable == nullptr || pCentre == nullptr || pStart == nullptr || pEnd == nullptr || nWidth <= 0) return;
  m_pCustomTable->MacroAddArc3(pCentre, pStart, pEnd, nWidth, nExposure);
}

void CBoardImportSink::AddCustomArc(POINT* pCentre, LONG nRadius, float fStart, float fSweep, LONG nWidth,
                                    int nExposure) {
  if (m_pCustomTable == nullptr || pCentre == nullptr || nRadius <= 0 || nWidth <= 0) return;
  // MacroAddArc takes the angles before the radius, the reverse of this method's own order.
  m_pCustomTable->MacroAddArc(pCentre, static_cast<float>(Degrees(fStart)), static_cast<float>(Sweep(fSweep)), nRadius,
                              nWidth, nExposure);
}

void CBoardImportSink::AddCustomPolygon(POINT* pPoints, int nCount, int nExposure) {
  if (m_pCustomTable == nullptr || pPoints == nullptr || nCount < 3) return;
  m_pCustomTable->MacroAddPolygon(pPoints, nCount, nExposure);
}

int CBoardImportSink::EndCustomPad() {
  if (m_pCustomTable == nullptr) return -1;
  // The pointer is cleared before the macro is closed, so shapes sent after this are ignored until
  // the next BeginCustomPad.
  IDCodeManager* pTable = std::exchange(m_pCustomTable, nullptr);
  return pTable->EndMacro(-1, 0);
}

void CBoardImportSink::StepProgress() {
  if (m_pProgressBar != nullptr) m_pProgressBar->StepIt();
}

void CBoardImportSink::SetProgressPos(int nPos) {
  if (m_pProgressBar != nullptr) m_pProgressBar->SetPos(nPos);
}

// The text goes to the progress bar and also becomes a line in the output pane; either may be
// missing without affecting the other.
void CBoardImportSink::SetProgressText(LPCSTR pszText) {
  const CString sText = Text(pszText);
  if (m_pProgressBar != nullptr) m_pProgressBar->SetText(sText);
  OutputLine(sText);
}

double CBoardImportSink::GetUnitScale(int nUnit) {
  if (nUnit == 0) return UNITS_PER_INCH;
  if (nUnit == 1) return UNITS_PER_MM;
  // Any number other than 0 and 1, negative ones included, counts as mil. ReportMessage labels
  // units by the same numbering.
  return UNITS_PER_MIL;
}

// Names and types a prepared layer, and replaces a graphic layer by a drill layer when its type is
// rout. Features must be drawn before that call, since GraphicLayer returns null for the id
// afterwards.
void CBoardImportSink::SetLayer(int nLayer, LPCSTR pszName, int nType, BOOL bDrill, int nSpanFrom, int nSpanTo) {
  ILayer* pLayer = GetImportLayer(nLayer, bDrill);
  if (pLayer == nullptr) return;
  const CString sName = Text(pszName);
  pLayer->SetName(sName);
  pLayer->SetInitName(sName);
  // A repeated rout call finds a drill layer in the entry and skips the conversion, so only the
  // name and type are set again.
  if (nType == LAYER_TYPE_ROUL && !bDrill && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC) {
    CFunction_ConvertLayerObjType convert(true);
    IDrlLayer* pRout = convert.DoConvertToDrl(Factory(), static_cast<IPhysicLayer*>(pLayer));
    if (pRout == nullptr) return;
    // The surface remembered for voids belonged to the layer that goes. The old layer is kept
    // to the end of the run: pads the reader was handed from it may still come back as pins.
    if (m_nLastSurfaceLayer == nLayer) m_pLastSurface = nullptr;
    // Moving the reference out first keeps the old layer alive; Reset on the entry would otherwise
    // drop it.
    m_retiredLayers.push_back(std::move(m_layers[static_cast<size_t>(nLayer)]));
    m_layers[static_cast<size_t>(nLayer)].Reset(pRout);
    // The type set below has to land on the new drill layer, not on the retired one.
    pLayer = pRout;
  }
  pLayer->SetLayerType(nType);
  // A converted rout layer is of drill kind but came in without bDrill, so it gets no span.
  if (pLayer->GetLayerKind() != LAYER_KIND_DRILL || !bDrill) return;
  static_cast<IDrlLayer*>(pLayer)->SetFromLayer(nSpanFrom);
  static_cast<IDrlLayer*>(pLayer)->SetToLayer(nSpanTo);
}

void CBoardImportSink::SetNetName(int nNet, LPCSTR pszName) {
  IGraphicData* pData = m_pHost != nullptr ? m_pHost->GetGraphicData() : nullptr;
  if (pData == nullptr || nNet < 0 || nNet >= MAX_NET) return;
  pData->SetNetName(nNet, Text(pszName));
  // The reader's own spelling is kept beside the board's name, for TellSharedNetNames to print.
  m_netSpellings[nNet] = Text(pszName);
}

// Groups the nets by the name read back from the board. If the reader called net 3 "Clk" and net 5
// "CLK", both come back as CLK and one message lists "Clk (3), CLK (5)". Unnamed nets are left
// out.
void CBoardImportSink::TellSharedNetNames() {
  IGraphicData* pData = m_pHost != nullptr ? m_pHost->GetGraphicData() : nullptr;
  if (pData == nullptr) return;
  std::map<std::string, std::vector<int>> netsOfName;
  CString sName;
  for (int i = 0; i < pData->GetNetCount(); ++i)
    if (!pData->GetNetName(&sName, i)->IsEmpty()) netsOfName[sName.GetString()].push_back(i);
  for (const auto& [sShared, nets] : netsOfName) {
    if (nets.size() < 2) continue;
    CString sNets;
    for (int nNet : nets) {
      // A net the reader did not name in this run has no spelling of its own and is shown with the
      // board's name.
      const auto spelled = m_netSpellings.find(nNet);
      sNets.AppendFormat("%s%s (%d)", sNets.IsEmpty() ? "" : ", ",
                         (spelled != m_netSpellings.end() ? spelled->second : CString(sShared.c_str())).GetString(),
                         nNet);
    }
    CString sText;
    sText.Format(FixturedeskString(IDS_NETS_SHARE_NAME), sNets.GetString(), sShared.c_str());
    OutputLine(sText);
  }
}

void CBoardImportSink::SetNetCount(int nCount) {
  IGraphicData* pData = m_pHost != nullptr ? m_pHost->GetGraphicData() : nullptr;
  // MAX_NET itself is valid as a count, though not as an id in SetNetName: ids end one below the
  // count.
  if (pData == nullptr || nCount < 0 || nCount > MAX_NET) return;
  pData->SetNetCount(nCount);
}

// Must come before the mask call for the same pad, because SetPadMaskOpening compares the opening
// with the hole stored here.
void CBoardImportSink::SetPadHole(int, IPad* pPad, POINT* pCentre, LONG nDiameter, BOOL bPlated) {
  if (pPad == nullptr || pCentre == nullptr || nDiameter <= 0) return;
  pPad->SetHole(pCentre, nDiameter, nDiameter);
  // The extension pointer serves as a flag: null for a plated hole, 1 for an unplated one. The 1
  // is no address and must not be followed.
  pPad->SetExtPtr(bPlated ? nullptr : reinterpret_cast<void*>(1));
}

// Uses the bounding rectangle of the mask feature, so a round opening counts as the square around
// it. A null or non-graphic feature leaves the pad unchanged, whereas a null rectangle in
// SetPadMaskOpening stands for the whole pad.
void CBoardImportSink::SetPadMaskFeature(int nLayer, IPad* pPad, int nMaskLayer, IFeature* pMask) {
  IPhysicLayer* pMaskLayer = GraphicLayer(nMaskLayer);
  auto* pGraphic = dynamic_cast<IGraphicFeature*>(pMask);
  if (pMaskLayer == nullptr || pGraphic == nullptr) return;
  RECT rect = {0, 0, 0, 0};
  pGraphic->GetRectByDCode(&rect, pMaskLayer->GetDCodeManager());
  SetPadMaskOpening(nLayer, pPad, &rect);
}

void CBoardImportSink::SetPadMaskOpening(int nLayer, IPad* pPad, RECT* pOpening) {
  IPhysicLayer* pLayer = GraphicLayer(nLayer);
  if (pPad == nullptr || pLayer == nullptr) return;
  RECT rect = {0, 0, 0, 0};
  pPad->GetRectByDCode(&rect, pLayer->GetDCodeManager());
  RECT opening = rect;
  // The opening is clipped to the pad. If the two do not meet, IntersectRect leaves an empty
  // rectangle and the pad keeps its mask and access area.
  if (pOpening != nullptr) IntersectRect(&opening, &rect, pOpening);
  if (IsRectEmpty(&opening)) return;
  POINT hole = {0, 0};
  int nHoleWidth = 0;
  int nHoleHeight = 0;
  if (!pPad->GetHole(&hole, &nHoleWidth, &nHoleHeight)) {
    pPad->SetMask(1);
  } else {
    // With a hole, the mask is 1 only if the opening is larger than it both ways. For a hole of
    // 30, an opening of 40 by 40 gives 1, but 40 by 30 gives 0. The differences are taken in 64
    // bits so that far edges cannot overflow.
    const bool bWider = static_cast<long long>(opening.right) - opening.left > nHoleWidth;
    const bool bTaller = static_cast<long long>(opening.bottom) - opening.top > nHoleHeight;
    pPad->SetMask(bWider && bTaller ? 1 : 0);
  }
  pPad->SetAccessRect(&opening);
}

void CBoardImportSink::SetJobName(LPCSTR pszName) {
  m_sJobName = Text(pszName);
  // The flag tells an empty name from none at all: an empty one still replaces the title in
  // NameJob.
  m_bJobNamed = true;
}

// The name waits in the sink until this call, so a discarded run leaves the view's title alone.
void CBoardImportSink::NameJob() {
  IGraphicWnd* pView = m_pHost != nullptr ? m_pHost->GetGraphicWnd() : nullptr;
  if (pView == nullptr || !m_bJobNamed) return;
  pView->SetTitle(m_sJobName);
}

void CBoardImportSink::SetSourcePath(LPCSTR pszPath) {
  m_sSourcePath = Text(pszPath);
}

// Without a position or unit information the text goes out plain; otherwise the coordinates are
// added in the user's current unit and the point is passed along with the line.
void CBoardImportSink::ReportMessage(LPCSTR pszText, POINT* pPos) {
  CString sText = Text(pszText);
  if (m_pOutput == nullptr) return;
  IUnitInfo* pUnits = m_pHost != nullptr ? m_pHost->GetUnitInfo() : nullptr;
  if (pPos == nullptr || pUnits == nullptr) {
    m_pOutput->OutputText(sText, nullptr, nullptr);
    return;
  }
  const UINT nUnit = pUnits->GetUnit();
  const char* pszUnit = nUnit == 0 ? "Inch" : (nUnit == 1 ? "mm" : "mil");
  CString sPos;
  sPos.Format("[%s,%s%s]", static_cast<const char*>(pUnits->ValueToString(pPos->x, kCurrentUnit, kUnitDecimals, 0, 0)),
              static_cast<const char*>(pUnits->ValueToString(pPos->y, kCurrentUnit, kUnitDecimals, 0, 0)), pszUnit);
  const char cLast = sText.IsEmpty() ? '\0' : sText[sText.GetLength() - 1];
  // A comma separates text and position unless the text already ends in a space or colon: "Bad
  // pad" becomes "Bad pad,[x,ymm]", while "Pad:" becomes "Pad:[x,ymm]".
  if (cLast != ' ' && cLast != ':') sText += ",";
  m_pOutput->OutputPos(sText + sPos, nullptr, pPos);
}

BOOL CBoardImportSink::IsCancelled() {
  IGraphicWnd* pView = m_pHost != nullptr ? m_pHost->GetGraphicWnd() : nullptr;
  // Without a view there is nothing to stop the run, and the answer is FALSE.
  return pView != nullptr && pView->IsStopDoing() ? TRUE : FALSE;
}

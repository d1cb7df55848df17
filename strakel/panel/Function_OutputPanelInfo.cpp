// The panel output command: the dialog, the reference point, the panel and its file.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicEdit.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPanel.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <common/Saturate.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <strakel/Function_OutputPanelInfo.h>

#include "panel/OutputPanelDlg.h"
#include "panel/PanelFile.h"
#include "res/PanelResource.h"
#include "res/StrakelResource.h"

namespace {

// Builds a panel from chosen board layers and writes it to a file. OnCommand runs the dialog,
// stores the confirmed options, builds the outline from the chosen drill layer, and passes the
// result through CreatePanel to SavePanel. The reference point becomes the panel's origin, because
// the outline and the layer copies are all shifted by its negative. The board's own layers are
// only read; the shifts apply to copies. The reference mode and point persist in the registry
// between runs.
constexpr const char* kPanelInfoRegKey = "Vexa-Cam\\Strakel\\OuputPanelInfo";

// The centre of the outline's extent, truncated toward zero.
POINT OutlineCentre(ISurface* pOutline) {
  RECT rect;
  pOutline->GetRectByDCode(&rect, nullptr);
  return {Midpoint(rect.left, rect.right), Midpoint(rect.top, rect.bottom)};
}

// The drill layer at the index, or null.
IDrlLayer* DrillLayerAt(ILayerList* pLayers, int nIndex) {
  if (nIndex < 0 || nIndex >= pLayers->GetLayerCount()) return nullptr;
  ILayer* pLayer = pLayers->GetLayer(nIndex);
  // The kind check is what makes the cast valid.
  return pLayer->GetLayerKind() == LAYER_KIND_DRILL ? static_cast<IDrlLayer*>(pLayer) : nullptr;
}

}  // namespace

CFunction_OutputPanelInfo::CFunction_OutputPanelInfo() {
  HKEY hKey = IReg::GetRegLoadKey(kPanelInfoRegKey);
  // Called even with a null key, because it also sets the defaults.
  LoadEnvionment(hKey);
  if (hKey != nullptr) ::RegCloseKey(hKey);
  m_startOptions = Options();
}

CFunction_OutputPanelInfo::~CFunction_OutputPanelInfo() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_OutputPanelInfo::Options() const {
  COptionValues options(kPanelInfoRegKey);
  SaveEnvionment(options);
  return options;
}

void CFunction_OutputPanelInfo::LoadEnvionment(HKEY hKey) {
  // Defaults come first, so a missing key leaves mode 0 and the point (0, 0).
  m_nRefPoint = 0;
  m_ptRefPoint = {0, 0};
  if (hKey == nullptr) return;
  IReg::RegLoadInt(hKey, "m_nRefPoint", m_nRefPoint);
  IReg::RegLoadLong(hKey, "m_ptRefPoint.x", m_ptRefPoint.x);
  IReg::RegLoadLong(hKey, "m_ptRefPoint.y", m_ptRefPoint.y);
}

void CFunction_OutputPanelInfo::SaveEnvionment(COptionValues& options) const {
  // The value names must match those in LoadEnvionment. A negative coordinate is stored as its
  // 32-bit pattern: -1 becomes 4294967295.
  options.DWord("m_nRefPoint", static_cast<DWORD>(m_nRefPoint));
  options.DWord("m_ptRefPoint.x", static_cast<DWORD>(m_ptRefPoint.x));
  options.DWord("m_ptRefPoint.y", static_cast<DWORD>(m_ptRefPoint.y));
}

void CFunction_OutputPanelInfo::OnCommand(IFunctionModuleInfo* pInfo) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  const double fScale = pUnitInfo->GetUnitScale(kCurrentUnit);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  COutputPanelDlg dlg(pInfo, pWnd != nullptr ? pWnd->GetWnd() : nullptr);
  // The member is in board units and the dialog works in the display unit, so the scale divides
  // here and ValueFromUnit converts back after IDOK.
  dlg.m_dX = m_ptRefPoint.x / fScale;
  dlg.m_dY = m_ptRefPoint.y / fScale;
  dlg.m_nRefMode = m_nRefPoint;
  if (dlg.DoModal() != IDOK) return;
  m_nRefPoint = dlg.m_nRefMode;
  m_ptRefPoint = {SatLong(pUnitInfo->ValueFromUnit(dlg.m_dX, kCurrentUnit)),
                  SatLong(pUnitInfo->ValueFromUnit(dlg.m_dY, kCurrentUnit))};
  if (m_nRefPoint == 1 && pWnd != nullptr && pWnd->GetAbsUserXY() == 1) pUnitInfo->UserToAbsXY(&m_ptRefPoint);
  Options().StoreConfirmed(m_startOptions);

  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  ILayerList* pLayers = pInfo->GetGraphicData()->GetLayerList();
  const CQvRef<ISurface> outline(pFactory->CreateSurface());
  IDrlLayer* pDrill = DrillLayerAt(pLayers, dlg.m_nOutlineLayer);
  // The dialog offered only layers that built an outline, but it is built again here because the
  // dialog kept just the layer's index. Without a drill layer the message has an empty name.
  if (!outline || pDrill == nullptr || !pDrill->GetOutline(outline.Get(), nullptr, nullptr, 0, 0)) {
    CString sName;
    if (pDrill != nullptr) pDrill->GetName(&sName);
    CString sText;
    sText.Format(StrakelString(IDS_PANEL_NO_OUTLINE), static_cast<const char*>(sName));
    AfxMessageBox(sText);
    return;
  }
  // In mode 0 the centre is used for this run only; m_ptRefPoint keeps the given point for later.
  const CPoint reference = m_nRefPoint == 0 ? CPoint(OutlineCentre(outline.Get())) : CPoint(m_ptRefPoint);
  const CQvRef<IPanel> panel(CreatePanel(pFactory, pLayers, dlg.m_anLayers, dlg.m_asNames, outline.Get(), reference));
  if (!panel) return;
  if (!SavePanel(panel.Get(), dlg.m_sPath)) AfxMessageBox(StrakelString(IDS_FAIL_TO_OPEN_FILE) + "\n" + dlg.m_sPath);
}

IPanel* CFunction_OutputPanelInfo::CreatePanel(ICreateGraphicObj* pFactory, ILayerList* pLayers,
                                               CArray<int, int>& layers, CStringArray& names, ISurface* pOutline,
                                               CPoint reference) {
  CQvRef<IPanel> panel(pFactory->CreatePanel());
  const CQvRef<IGraphicEdit> edit(pFactory->CreateGraphicEdit());
  if (!panel || !edit) return nullptr;
  // With the reference at (500, 200) the offset is (-500, -200), and an outline corner at (100,
  // 50) lands on (-400, -150). SatNeg is used because plain negation of the lowest LONG overflows.
  const POINT offset = {SatNeg(reference.x), SatNeg(reference.y)};
  // Shifts the caller's surface itself, so the caller must not use it as the board's outline
  // afterwards.
  edit->MoveSurface(pOutline, &offset);
  // The panel gets a reference of its own; the caller's CQvRef still releases the first one.
  pOutline->AddRef();
  const POINT origin = {0, 0};
  panel->Create("", &origin, 0, pOutline);
  for (INT_PTR i = 0; i < layers.GetSize(); ++i) {
    // An index outside the list is skipped. Names are looked up by the same i, so a skipped layer
    // does not shift the names of later ones.
    if (layers[i] < 0 || layers[i] >= pLayers->GetLayerCount()) continue;
    ILayer* pSource = pLayers->GetLayer(layers[i]);
    CQvRef<ILayer> copy(pFactory->CreateLayer(pSource->GetLayerKind()));
    if (!copy) continue;
    copy->CopyFrom(pSource);
    edit->MoveLayer(copy.Get(), &offset);
    copy->SetName(i < names.GetSize() ? names[i] : CString());
    // Detach hands the copy's reference over to the panel.
    panel->AddLayer(copy.Detach());
  }
  return panel.Detach();
}

BOOL CFunction_OutputPanelInfo::SavePanel(IPanel* pPanel, CString& sPath) {
  return SaveArchiveReplacing(sPath, [pPanel](CArchive& ar) { return panelfile::Store(ar, pPanel); });
}

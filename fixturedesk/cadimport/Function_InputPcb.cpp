// The CAD design import command: the run on its worker and the finishing of the board.
#include "cadimport/Function_InputPcb.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IPartWnd.h>
#include <IProgressBar.h>
#include <base/ResourceScope.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/WorkerBusy.h>
#include <strakel/Function_DataInput.h>
#include <strakel/LayerDefaultColorSetting.h>
#include <strakel/LayerDefaultOrder.h>
#include <strakel/PhysicLayerEditor.h>

#include <array>

#include "cadimport/ImportFinish.h"
#include "res/FixturedeskResource.h"

namespace {

using ImportOperation = BOOL (IBoardfeed::*)(IBoardImportSink*);

// Rows stand in the order of the command's format index, so row 3 must be the reader behind
// FORMAT_FAB and row 9 the null one of FORMAT_AUTO. The constructor, CallImport and FormatName all
// index the table directly, and a moved row would pair a command with another reader.
struct FormatRow {
  ImportOperation pOperation;  // null for the detecting import
  const char* pszName;
};

constexpr std::array<FormatRow, CFunction_InputPcb::FORMAT_COUNT> kFormats = {{
    {&IBoardfeed::ImportPads, "PADS"},
    {&IBoardfeed::ImportCadence, "Cadence"},
    {&IBoardfeed::ImportMentor, "Mentor"},
    {&IBoardfeed::ImportFab, "Fab FATF"},
    {&IBoardfeed::ImportGenCad, "Gencad"},
    {&IBoardfeed::ImportCadif, "Redac Cadif"},
    {&IBoardfeed::ImportProtel, "Protel PCB Ascii"},
    {&IBoardfeed::ImportCr5000, "Zuken CR5000"},
    {&IBoardfeed::ImportPcadAccel, "Pcad Accel"},
    {nullptr, ""},
    {&IBoardfeed::ImportPcadPdif, "Pcad Pdif"},
    {&IBoardfeed::ImportUnidat, "Cadsoft Eagle Unidat"},
}};

// The command's format index of each format code of the import library.
constexpr std::array<int, 11> kFormatOfLibraryCode = {0, 3, 1, 4, 5, 2, 6, 7, 8, 10, 11};

// Tells whether a layer holds anything worth keeping. The kind is checked before each cast because
// the count lives on a different interface for graphic and drill layers. Null and any other kind
// count as unused.
bool IsUsed(ILayer* pLayer) {
  if (pLayer == nullptr) return false;
  if (pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC)
    return static_cast<IPhysicLayer*>(pLayer)->GetLogicLayerCount() != 0;
  if (pLayer->GetLayerKind() == LAYER_KIND_DRILL) return static_cast<IDrlLayer*>(pLayer)->GetFeatureCount() != 0;
  return false;
}

/// Hands a used layer to the list (which takes the holder's reference), named by its id when the
/// reader left it unnamed; whether it was used.
bool HandOver(ILayerList* pList, CQvRef<ILayer> layer, int nLayer, const CString& sSourcePath) {
  // An unused layer is left here with the holder still owning it, so the list never sees it.
  if (pList == nullptr || !IsUsed(layer.Get())) return false;
  CString sName;
  layer->GetName(&sName);
  if (sName.IsEmpty()) {
    // The number is one above the index: an unnamed layer at index 0 becomes "Layer1".
    sName.Format("Layer%d", nLayer + 1);
    layer->SetName(sName);
    layer->SetInitName(sName);
  }
  layer->SetInitPath(sSourcePath);
  // One random colour serves lines and pads alike. Finish then runs the default colour setting
  // over the whole list.
  const COLORREF crLayer = CFunction_DataInput::RandColor();
  layer->SetLineColor(crLayer);
  layer->SetPadColor(crLayer);
  pList->AddLayer(layer.Detach());
  return true;
}

}  // namespace

// An index outside 0 to 11 falls back to FORMAT_AUTO, so m_nFormat can index kFormats without a
// further check: 12 or -1 both become 9.
CFunction_InputPcb::CFunction_InputPcb(int nFormat)
    : m_nFormat(nFormat >= 0 && nFormat < FORMAT_COUNT ? nFormat : FORMAT_AUTO) {
  const ImportOperation pOperation = kFormats[static_cast<size_t>(m_nFormat)].pOperation;
  CQvRef<IBoardfeed> import(CreateIBoardfeed());
  // The null sink and the dropped result show that this call is made for its effect on the library
  // alone. FORMAT_AUTO has no reader of its own and skips it.
  if (import && pOperation != nullptr) (import.Get()->*pOperation)(nullptr);
}

CFunction_InputPcb::~CFunction_InputPcb() = default;

const char* CFunction_InputPcb::FormatName(int nFormat) {
  return nFormat >= 0 && nFormat < FORMAT_COUNT ? kFormats[static_cast<size_t>(nFormat)].pszName : "";
}

int CFunction_InputPcb::FormatOfLibraryCode(int nCode) {
  // The table has 11 entries, so codes 0 to 10 are looked up and anything else, including the -1
  // that CallImport starts with, gives FORMAT_AUTO. Code 9, for example, maps to index 10,
  // FORMAT_PCAD_PDIF.
  if (nCode < 0 || static_cast<size_t>(nCode) >= kFormatOfLibraryCode.size()) return FORMAT_AUTO;
  return kFormatOfLibraryCode[static_cast<size_t>(nCode)];
}

void CFunction_InputPcb::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_INPUT) + FormatName(m_nFormat);
}

void CFunction_InputPcb::OnCommand(IFunctionModuleInfo* pInfo) {
  // A new document under a running worker would empty the board that worker is building.
  if (m_bDoing.load() != 0 || CWorkerBusy::IsBusy()) return;
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  // The document is replaced here, before the worker starts, and a view that refuses ends the
  // command with the worker not started.
  if (pView == nullptr || !pView->OnNewDocument()) return;
  CThreadFunctionModule::OnCommand(pInfo);
}

void CFunction_InputPcb::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  RunImport(pInfo);
}

void CFunction_InputPcb::AddPartShapeSurface(POINT* pPoints, int nCount, int nShapeLayer) {
  IPhysicLayer* pLayer = BodyShapeLayer(nShapeLayer);
  // Fewer than three points enclose no area, so such a shape is dropped, as is one whose body
  // shape layer cannot be had.
  if (pLayer == nullptr || pPoints == nullptr || nCount < 3) return;
  CPhysicLayerEditor(pLayer, Factory()).AddSurface(pPoints, nCount, 0);
}

IBoardfeed* CFunction_InputPcb::CreateImport() {
  return CreateIBoardfeed();
}

// Runs the fixed reader, or the detecting one for FORMAT_AUTO. nFormat is written only when
// detecting; otherwise the caller's starting value stands, which is why RunImport sets it to
// m_nFormat first.
BOOL CFunction_InputPcb::CallImport(IBoardfeed* pImport, int& nFormat) {
  const ImportOperation pOperation = kFormats[static_cast<size_t>(m_nFormat)].pOperation;
  if (pOperation != nullptr) return (pImport->*pOperation)(this);
  int nCode = -1;
  const BOOL bRead = pImport->ImportAuto(this, &nCode);
  nFormat = FormatOfLibraryCode(nCode);
  return bRead;
}

int CFunction_InputPcb::RunImport(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  PrepareImport(pInfo);
  int nFormat = m_nFormat;
  BOOL bRead = FALSE;
  {
    // The inner block ends the import object's life before any finishing step runs. With no
    // object, bRead stays FALSE and the run counts as left or failed.
    CQvRef<IBoardfeed> import(CreateImport());
    if (import) bRead = CallImport(import.Get(), nFormat);
  }
  OnStage("read");
  // Without a source path the user left the file choice: nothing was read and nothing follows.
  if (!bRead && m_sSourcePath.IsEmpty()) {
    ReleaseImport();
    if (m_pProgressBar != nullptr) m_pProgressBar->Show(0);
    return -1;
  }
  ImportOutcome outcome = ImportOutcome::Read;
  // Cancellation is asked only after an unsuccessful read, so a cancel that comes after a complete
  // read still counts as Read. Stopped goes on to Finish with the layers read so far.
  if (!bRead) outcome = IsCancelled() ? ImportOutcome::Stopped : ImportOutcome::Failed;
  Finish(nFormat, outcome);
  return nFormat;
}

// Read and Stopped take the same path and differ only in the closing message. Layers must join the
// list before merging, colouring and ordering, since those steps work on the list and not on the
// sink's holders.
bool CFunction_InputPcb::Finish(int nFormat, ImportOutcome outcome) {
  if (outcome == ImportOutcome::Failed) {
    // A refused or failed reading leaves the board as it was: the log alone says why.
    DiscardImport();
    if (m_pProgressBar != nullptr) m_pProgressBar->Show(0);
    OutputLine("");
    OutputLine(FixturedeskString(IDS_IMPORT_FAILED));
    return false;
  }
  IGraphicData* pData = m_pHost->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  int nAdopted = 0;
  for (size_t i = 0; i < m_drillLayers.size(); ++i) {
    // Detach empties the sink's holder, so each layer has one owner at a time. The bool result
    // adds 1 per layer adopted.
    nAdopted += HandOver(pList, CQvRef<ILayer>(m_drillLayers[i].Detach()), static_cast<int>(i), m_sSourcePath);
  }
  for (size_t i = 0; i < m_layers.size(); ++i) {
    nAdopted += HandOver(pList, CQvRef<ILayer>(m_layers[i].Detach()), static_cast<int>(i), m_sSourcePath);
  }
  ReleaseImport();
  OnStage("hand-over");
  importfinish::MergeSilkscreens(pList, Factory());
  if (pList != nullptr) {
    CFunction_LayerDefaultColorSetting::DoDefaultColor(pList);
    CLayerDefaultOrder(pList).DefaultOrder();
  }
  OnStage("layers");
  auto* pRoot = dynamic_cast<IIctGraphicData*>(pData);
  if (m_pPartManager != nullptr && pRoot != nullptr) m_pPartManager->AssignClassesByName(pRoot->GetPartClassTable());
  OnStage("classes");
  importfinish::CentrePackages(m_pPartManager, m_pDecalTable, Factory());
  OnStage("centring");
  // The count is taken before PackageTestPoints and reused for bAdopted below. Parts with one pin
  // or none have no order to sort.
  const int nParts = m_pPartManager != nullptr ? m_pPartManager->GetPartCount() : 0;
  for (int i = 0; i < nParts; ++i) {
    IPart* pPart = m_pPartManager->GetPart(i);
    if (pPart->GetPinCount() > 1) pPart->SortPins();
  }
  OnStage("pin order");
  importfinish::PackageTestPoints(m_pPartManager, m_pDecalTable, Factory());
  OnStage("test points");
  if (IPartWnd* pPartWnd = m_pHost->GetPartWnd()) pPartWnd->Update(nullptr);
  if (pList != nullptr) pList->NotifyCallBacks(nullptr);
  // Either a layer or a part is enough: one used drill layer on a board without parts still marks
  // the document as modified.
  const bool bAdopted = nAdopted > 0 || nParts > 0;
  IGraphicWnd* pView = m_pHost->GetGraphicWnd();
  if (bAdopted && pView != nullptr) pView->SetModifiedFlag(1);
  NameJob();
  if (pData != nullptr) pData->SetJobName(m_sSourcePath);
  OnStage("job");
  // nFormat is the detected format here, so "InputCAD" reading library code 1 arrives as index 3,
  // FORMAT_FAB, and gets its pin masks like the dedicated command.
  if (nFormat == FORMAT_FAB || nFormat == FORMAT_PCAD_PDIF) importfinish::MarkPinMasks(m_pHost);
  OnStage("masks");
  importfinish::NetsOfExposedPads(pList);
  OnStage("exposed pads");
  if (m_pProgressBar != nullptr) m_pProgressBar->Show(0);
  TellSharedNetNames();
  OutputLine("");
  OutputLine(FixturedeskString(outcome == ImportOutcome::Read ? IDS_DONE : IDS_IMPORT_STOPPED));
  return bAdopted;
}

// The board built from a fixture's test files: nails as test-point pads, parts and pins as
// components on pads, probe types, the wiring map with its tips, and the board's net names.
#include "testimport/Function_InputTestAsPcb.h"

#include <corekit/LenientNumber.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <IUnitInfo.h>
#include <base/ResourceScope.h>
#include <boardfeed/IBoardfeed.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/INetName.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <corekit/RegularFile.h>
#include <corekit/TextLineFile.h>
#include <strakel/PhysicLayerEditor.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "refertest/Function_ReferTest.h"
#include "refertest/MapRuns.h"
#include "res/FixturedeskResource.h"
#include "testimport/InputTestAsPcbDlg.h"
#include "testimport/TestListReader.h"

namespace {

// Builds a board in one pass over a short-lived Run: it makes two copper layers, reads the nails
// and then the pins, and derives probe types, map numbers and net names from what was read. Each
// list is read to its end before its rows are applied, so a refused list leaves no pads or
// components. Nail records, looked up by pad, link the phases: the pins phase marks the nails that
// sit on part pins, and the probe and map phases use those records. The order of the phases
// therefore matters.
constexpr LONG kPadDiameter = 1000;

/// One accepted nail row of a run.
struct NAIL_RECORD {
  // Starts as the number in the list; SetNailKinds replaces a 0 when another nail of the net has a
  // number.
  int nNumber = 0;
  CString sLabel;
  int nType = 0;
  // Set by AddPinRow when a part pin lands on this nail's pad, or when a through-hole pin goes
  // through it from the other side. ChooseProbeTypes reads it.
  bool bOnPartPin = false;
};

/// A non-blank line of the pins list, held until the list has read to its end.
struct PIN_LIST_LINE {
  CString sText;
  // The rows are parsed only after the whole list has been read, so each keeps its own line number
  // for ParsePinRow.
  int nLine = 0;
};

/// Steps the progress bar once per hundredth of a list's characters.
class CListProgress {
public:
  // Measures the stream by seeking to its end and then goes back to where it stood, so reading
  // continues at the same place. A list of 5000 characters gives a step of 50. Under 100
  // characters, or when the position cannot be told, the step is 0 and the bar is shown but never
  // moves.
  CListProgress(IProgressBar* pBar, std::istream& in) : m_pBar(pBar) {
    const std::streampos start = in.tellg();
    in.seekg(0, std::ios::end);
    const std::streampos end = in.tellg();
    in.seekg(start);
    m_nStep = start >= 0 && end > start ? static_cast<int64_t>(end - start) / 100 : 0;
    if (m_pBar == nullptr) return;
    m_pBar->SetPos(0);
    m_pBar->Show(TRUE);
  }
  void Add(int64_t nChars) {
    if (m_nStep <= 0 || m_pBar == nullptr) return;
    // One long line may be worth several steps, and the remainder is carried over. With a step of
    // 50, a line counted as 120 moves the bar twice and leaves 20.
    for (m_nCount += nChars; m_nCount > m_nStep; m_nCount -= m_nStep) m_pBar->StepIt();
  }
  ~CListProgress() {
    if (m_pBar != nullptr) m_pBar->Show(FALSE);
  }
  CListProgress(const CListProgress&) = delete;
  CListProgress& operator=(const CListProgress&) = delete;

private:
  IProgressBar* m_pBar;
  int64_t m_nStep = 0;
  int64_t m_nCount = 0;
};

// Packs x into the high and y into the low 32 bits. The casts to unsigned matter for negative
// coordinates: x = 1, y = -1 gives 0x00000001FFFFFFFF, whereas a sign-extended y would overwrite
// the half that holds x.
uint64_t PositionKey(const POINT& pt) {
  return (static_cast<uint64_t>(static_cast<uint32_t>(pt.x)) << 32) | static_cast<uint32_t>(pt.y);
}

}  // namespace

/// The working data of one build.
struct CFunction_InputTestAsPcb::Run {
  Run(CFunction_InputTestAsPcb& command, IFunctionModuleInfo* pInfo) : self(command), pInfo(pInfo) {}

  BOOL MakeLayers();
  /// Marks the document modified: the layers stay. Returns bDone.
  BOOL Keep(BOOL bDone);
  /// Removes the two layers again: no list was applied. Returns FALSE.
  BOOL TakeBack();
  BOOL Stopped();
  void TellStop();
  void ReadNails(std::istream& in);
  /// Tells why the list ends here and notes it refused: it adds nothing.
  void Refuse(const CTextLineFile& lines);
  void AddNail(const CTestListReader::NAIL_ROW& row);
  void SetNailKinds();
  void ReadParts(std::istream* pParts, std::istream& pins);
  void AddPinLines(const std::vector<PIN_LIST_LINE>& rows);
  void AddPinRow(IPart* pPart, BOOL bPartTop, const CTestListReader::PIN_ROW& row, std::vector<CString>& names);
  void RemovePinlessParts();
  void NumberPins();
  void ChooseProbeTypes(int nSide);
  void BuildMap(int nSide);
  void NameNets();
  IPad* PadAt(int nSide, const POINT& pt) const;
  IPad* AddPad(int nSide, POINT pt, int nNet);
  NAIL_RECORD* RecordOf(IFeature* pPad);
  void Output(const CString& sText, ILayer* pLayer = nullptr, IFeature* pObject = nullptr);

  CFunction_InputTestAsPcb& self;
  IFunctionModuleInfo* pInfo;
  IIctGraphicData* pRoot = nullptr;
  ICreateGraphicObj* pFactory = nullptr;
  std::array<IIctPhysicLayer*, 2> layers = {nullptr, nullptr};
  // Each editor works on the layer at the same index and must be gone before that layer is
  // removed.
  std::array<std::unique_ptr<CPhysicLayerEditor>, 2> editors;
  CQvRef<INetName> nets;
  // Lives for the whole build, because the angles read from the parts list are asked for later,
  // while the pins are applied.
  std::unique_ptr<CTestListReader> reader;
  // Begins with one blank record, so the first nail has index 1.
  std::vector<NAIL_RECORD> records = std::vector<NAIL_RECORD>(1);
  std::unordered_map<IFeature*, size_t> recordOfPad;
  // Holds nail pads only, in list order; pads made for part pins are not entered. SetNailKinds
  // depends on both.
  std::unordered_map<int, std::vector<IPad*>> padsOfNet;
  std::array<std::unordered_map<uint64_t, IPad*>, 2> padAt;
  // The names of the pins added to each part, in the order they were added, so that an index here
  // is also the pin's index in the part.
  std::unordered_map<IPart*, std::vector<CString>> pinNames;
  bool bStopTold = false;
  /// Whether a nails or pins list was applied to the layers.
  bool bApplied = false;
};

CFunction_InputTestAsPcb::CFunction_InputTestAsPcb() {
  // Without the key both members keep the defaults given in the class.
  if (HKEY hKey = IReg::GetRegLoadKey(REG_KEY); hKey != nullptr) {
    IReg::RegLoadInt(hKey, "m_nStepText", m_nStepText);
    IReg::RegLoadLong(hKey, "m_nHoleSize", m_nHoleSize);
    ::RegCloseKey(hKey);
  }
  // Values the dialog would not have taken load as their defaults.
  if (m_nStepText < 1) m_nStepText = DEFAULT_STEP_TEXT;
  if (m_nHoleSize <= 0) m_nHoleSize = DEFAULT_HOLE_SIZE;
  // Taken after the corrections above, so the starting state that later stores are given holds the
  // values really in use.
  m_startOptions = Options();
}

CFunction_InputTestAsPcb::~CFunction_InputTestAsPcb() {
  Options().StoreChanged(m_startOptions);
}

COptionValues CFunction_InputTestAsPcb::Options() const {
  COptionValues options(REG_KEY);
  options.DWord("m_nStepText", static_cast<DWORD>(m_nStepText));
  options.DWord("m_nHoleSize", static_cast<DWORD>(m_nHoleSize));
  return options;
}

void CFunction_InputTestAsPcb::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_INPUT_AS_PCB_DOING);
}

// A new document while a run is under way would pull the board from under the worker.
void CFunction_InputTestAsPcb::OnCommand(IFunctionModuleInfo* pInfo) {
  if (m_bDoing.load() != 0) return;
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  // Nothing is started without a view, or when the view does not let the current document go.
  if (pView == nullptr || !pView->OnNewDocument()) return;
  CFunction_InputTest::OnCommand(pInfo);
}

// An unticked list and one that cannot be opened both come back as null; only the latter is noted,
// since the user asked for it.
std::unique_ptr<CRegularFileStream> CFunction_InputTestAsPcb::OpenList(BOOL bTicked, const CString& sPath) {
  if (!bTicked) return nullptr;
  auto pFile = std::make_unique<CRegularFileStream>(sPath);
  if (*pFile) return pFile;
  NoteUnread(sPath);
  return nullptr;
}

BOOL CFunction_InputTestAsPcb::ImportTestFiles(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  IUnitInfo* pUnits = pInfo->GetUnitInfo();
  CInputTestAsPcbDlg dlg;
  dlg.m_pUnitInfo = pUnits;
  // The hole size is kept in board units but shown in the user's current unit. At a scale of 1000,
  // a stored 2000 would appear as 2 and be multiplied back after OK. Without unit information
  // inches are used.
  const double dScale = pUnits != nullptr ? pUnits->GetUnitScale(pUnits->GetUnit()) : UNITS_PER_INCH;
  dlg.m_dHoleSize = m_nHoleSize / dScale;
  dlg.m_nStepText = m_nStepText;
  if (dlg.DoModal() != IDOK) return FALSE;
  m_nHoleSize = IMath::Long(dlg.m_dHoleSize * dScale);
  m_nStepText = dlg.m_nStepText;
  // The settings are stored as soon as the dialog is confirmed, so they stay even if no list can
  // be opened afterwards.
  Options().StoreConfirmed(m_startOptions);
  // The three streams are owned here and outlive BuildBoard, which only borrows them.
  const std::unique_ptr<CRegularFileStream> pNails = OpenList(m_bReadNails, m_sNailsPath);
  const std::unique_ptr<CRegularFileStream> pPins = OpenList(m_bReadParts, m_sPinsPath);
  const std::unique_ptr<CRegularFileStream> pParts = OpenList(m_bReadParts, m_sPartsPath);
  return BuildBoard(pInfo, pNails.get(), pParts.get(), pPins.get());
}

BOOL CFunction_InputTestAsPcb::BuildBoard(IFunctionModuleInfo* pInfo, std::istream* pNails, std::istream* pParts,
                                          std::istream* pPins) {
  CResourceScope scope(FixturedeskResources());
  Run run(*this, pInfo);
  // The layers come first because every pad is created through the editor of its side.
  if (!run.MakeLayers()) return FALSE;
  if (pNails != nullptr) run.ReadNails(*pNails);
  // A stop ends the build between the phases. The rows applied so far stay on the board, and the
  // run counts as not done.
  if (run.Stopped()) return run.Keep(FALSE);
  // The parts list supplies only angles for the components that the pins list creates, so it is
  // read together with the pins or not at all.
  if (pPins != nullptr) run.ReadParts(pParts, *pPins);
  if (run.Stopped()) return run.Keep(FALSE);
  // Lists that were all refused or unread leave the board as it was, its nets included.
  if (!run.bApplied) return run.TakeBack();
  if (pNails != nullptr) {
    // Probe types wait until the pins have been applied, because the choice depends on whether a
    // nail sits on a part pin. If the nails list was refused there are no records, and both loops
    // leave probes and map points without types or numbers from the list.
    for (int nSide : {0, 1}) run.ChooseProbeTypes(nSide);
    for (int nSide : {0, 1}) run.BuildMap(nSide);
  }
  run.NameNets();
  return run.Keep(TRUE);
}

void CFunction_InputTestAsPcb::Run::Output(const CString& sText, ILayer* pLayer, IFeature* pObject) {
  if (self.m_pOutput != nullptr) self.m_pOutput->OutputText(sText, pLayer, pObject);
}

BOOL CFunction_InputTestAsPcb::Run::MakeLayers() {
  // The build needs the document's ICT interface; a document without it ends the run before
  // anything is created.
  pRoot = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  pFactory = pInfo->GetCreateGraphicObj();
  if (pRoot == nullptr || pFactory == nullptr) return FALSE;
  nets = CQvRef<INetName>(pFactory->CreateNetName());
  if (!nets) return FALSE;
  ILayerList* pList = pRoot->GetLayerList();
  const char* const names[] = {"Top", "Bot"};
  for (int nSide : {0, 1}) {
    CQvRef<IPhysicLayer> layer(pFactory->CreatePhysicLayer());
    auto* pLayer = dynamic_cast<IIctPhysicLayer*>(layer.Get());
    if (pLayer == nullptr) return FALSE;
    pLayer->SetName(names[nSide]);
    pLayer->SetLayerType(nSide == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
    // The list takes the layer over here. The raw pointer kept in layers stays usable as long as
    // the layer is in the list.
    pList->AddLayer(layer.Detach());
    layers[nSide] = pLayer;
    editors[nSide] = std::make_unique<CPhysicLayerEditor>(pLayer, pFactory);
  }
  pList->NotifyCallBacks(nullptr);
  // No test layers are passed, since this build uses the reader only to find headers, parse rows
  // and look up angles, and places the pads itself.
  reader = std::make_unique<CTestListReader>(nullptr, nullptr, nets.Get(), self.m_dScale, self.m_pOutput);
  return TRUE;
}

BOOL CFunction_InputTestAsPcb::Run::Keep(BOOL bDone) {
  // RunImport marks the document only after a TRUE result, so a stopped run, which also leaves its
  // layers behind, has to be marked here.
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd()) pView->SetModifiedFlag(TRUE);
  return bDone;
}

BOOL CFunction_InputTestAsPcb::Run::TakeBack() {
  ILayerList* pList = pRoot->GetLayerList();
  for (int nSide : {0, 1}) {
    // The editor holds a pointer to the layer, so it goes first.
    editors[nSide].reset();
    // The index is looked up for each side, because removing the first layer can shift the second.
    const int nIndex = pList->IndexOf(layers[nSide]);
    if (nIndex >= 0) pList->RemoveLayer(nIndex);
    layers[nSide] = nullptr;
  }
  pList->NotifyCallBacks(nullptr);
  return FALSE;
}

// Without a view there is nobody to stop the run, so the answer is FALSE. It is asked for every
// line read, and TellStop sees to it that the message appears only once.
BOOL CFunction_InputTestAsPcb::Run::Stopped() {
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (pView == nullptr || !pView->IsStopDoing()) return FALSE;
  TellStop();
  return TRUE;
}

void CFunction_InputTestAsPcb::Run::TellStop() {
  if (bStopTold) return;
  bStopTold = true;
  CString sCaption;
  CString sText;
  self.GetStopText(sCaption, sText);
  Output(sCaption + ": " + sText + "!");
}

IPad* CFunction_InputTestAsPcb::Run::PadAt(int nSide, const POINT& pt) const {
  const auto found = padAt[nSide].find(PositionKey(pt));
  return found != padAt[nSide].end() ? found->second : nullptr;
}

IPad* CFunction_InputTestAsPcb::Run::AddPad(int nSide, POINT pt, int nNet) {
  IPad* pPad = editors[nSide]->AddPad_Circle(&pt, kPadDiameter);
  if (pPad == nullptr) return nullptr;
  pPad->SetNet(nNet);
  // Only the first pad at a point is found again, as a walk over the layer would find it.
  padAt[nSide].emplace(PositionKey(pt), pPad);
  return pPad;
}

// Gives null for a pad that was made for a part pin. The pointer leads into the records vector, so
// it must not be held across AddNail, which may move the records.
NAIL_RECORD* CFunction_InputTestAsPcb::Run::RecordOf(IFeature* pPad) {
  const auto found = recordOfPad.find(pPad);
  return found != recordOfPad.end() ? &records[found->second] : nullptr;
}

// The rows are held until the list has read to its end, so that a refused list adds nothing.
void CFunction_InputTestAsPcb::Run::ReadNails(std::istream& in) {
  const CString sFile = self.m_sNailsPath;
  CTextLineFile lines;
  lines.Attach(in, sFile);
  if (!reader->FindHeader(lines, "Nail")) return Refuse(lines);
  Output(FixturedeskString(IDS_INPUT_NAIL));
  std::vector<CTestListReader::NAIL_ROW> rows;
  {
    // The inner block ends the progress object, which hides the bar, before the rows are applied.
    CListProgress progress(pInfo->GetProgressBar(), in);
    CString sLine;
    CTestListReader::NAIL_ROW row;
    while (lines.ReadLine(sLine)) {
      // Leaving the loop does not refuse the list: the rows read up to here are still added, and
      // BuildBoard then sees the stop.
      if (Stopped()) break;
      // The extra one stands for the line end, which is not part of the text.
      progress.Add(sLine.GetLength() + 1);
      if (!CTestListReader::IsBlank(sLine) && reader->ParseNailRow(sLine, row, sFile, lines.GetLine()))
        rows.push_back(row);
    }
  }
  // An overlong line refuses the whole list. It is tested before the first AddNail, while the
  // board is still untouched.
  if (lines.IsLineTooLong()) return Refuse(lines);
  for (const CTestListReader::NAIL_ROW& nail : rows) AddNail(nail);
  reader->EndFile(lines);
  self.NoteRead(sFile, TRUE);
  // Set even when no row could be parsed: a list with a good header that was read through counts
  // as applied, and the layers stay.
  bApplied = true;
  SetNailKinds();
}

void CFunction_InputTestAsPcb::Run::Refuse(const CTextLineFile& lines) {
  reader->EndFile(lines);
  self.NoteRead(lines.GetName(), FALSE);
}

void CFunction_InputTestAsPcb::Run::AddNail(const CTestListReader::NAIL_ROW& row) {
  const int nNet = nets->Add(row.sNet);
  POINT at = row.at;
  // Two nails at one point and side each get a pad and a record, but only the first is found by
  // position.
  IPad* pPad = AddPad(row.bTop ? 0 : 1, at, nNet);
  if (pPad == nullptr) return;
  pPad->SetTestPoint(&at);
  padsOfNet[nNet].push_back(pPad);
  // The index is taken before the record is appended, so these two lines must keep their order.
  recordOfPad[pPad] = records.size();
  records.push_back({row.nNumber, row.sLabel, row.nType, false});
}

// Within a net the smallest nail number makes the first test point; nails numbered 0 stand for
// the net's first nonzero number.
void CFunction_InputTestAsPcb::Run::SetNailKinds() {
  // For nails numbered 0, 7 and 3 in one net, nFirst is 7 and the 0 becomes 7. Sorting gives 3, 7,
  // 7, so the third pad gets kind 0 and the other two get kind 2. Equal numbers keep list order
  // through the index in the pair. A net with a single nail keeps its number, even 0.
  for (auto& [nNet, pads] : padsOfNet) {
    if (pads.size() == 1) {
      pads.front()->SetExtInt(0);
      continue;
    }
    int nFirst = 0;
    for (IPad* pPad : pads)
      if (nFirst == 0) nFirst = RecordOf(pPad)->nNumber;
    std::vector<std::pair<int, size_t>> order;
    order.reserve(pads.size());
    for (size_t i = 0; i < pads.size(); ++i) {
      // Never null here, because AddNail enters a pad in padsOfNet and recordOfPad together.
      NAIL_RECORD* pRecord = RecordOf(pads[i]);
      if (pRecord->nNumber == 0) pRecord->nNumber = nFirst;
      order.emplace_back(pRecord->nNumber, i);
    }
    std::sort(order.begin(), order.end());
    for (size_t k = 0; k < order.size(); ++k) pads[order[k].second]->SetExtInt(k == 0 ? 0 : 2);
  }
}

void CFunction_InputTestAsPcb::Run::ReadParts(std::istream* pParts, std::istream& pins) {
  // A refused parts list is noted but does not end the reading; its components then lack an angle,
  // and AddPinLines says so for each.
  if (pParts != nullptr) self.NoteRead(self.m_sPartsPath, reader->ReadPartAngles(*pParts, self.m_sPartsPath));
  const CString sFile = self.m_sPinsPath;
  CTextLineFile lines;
  lines.Attach(pins, sFile);
  if (!reader->FindHeader(lines, "Pin")) return Refuse(lines);
  Output(FixturedeskString(IDS_INPUT_PART));
  std::vector<PIN_LIST_LINE> rows;
  {
    CListProgress progress(pInfo->GetProgressBar(), pins);
    CString sLine;
    while (lines.ReadLine(sLine)) {
      if (Stopped()) break;
      progress.Add(sLine.GetLength() + 1);
      if (!CTestListReader::IsBlank(sLine)) rows.push_back({sLine, lines.GetLine()});
    }
  }
  if (lines.IsLineTooLong()) return Refuse(lines);
  AddPinLines(rows);
  reader->EndFile(lines);
  self.NoteRead(sFile, TRUE);
  bApplied = true;
  // Parts without pins go first, so the numbering works only on parts that stay.
  RemovePinlessParts();
  NumberPins();
}

void CFunction_InputTestAsPcb::Run::AddPinLines(const std::vector<PIN_LIST_LINE>& rows) {
  IPartManager* pParts = pRoot->GetPartManager();
  CString sName;
  CString sText;
  CTestListReader::PIN_ROW row;
  IPart* pPart = nullptr;
  BOOL bPartTop = TRUE;
  for (const PIN_LIST_LINE& line : rows) {
    // A part line opens a component, and the rows below it belong to that component until the next
    // part line.
    if (CTestListReader::ParsePartLine(line.sText, sName, bPartTop)) {
      pPart = pParts->CreatePart(nullptr);
      // With pPart null, the pin rows that follow are reported as ignored instead of being added
      // to the component before.
      if (pPart == nullptr) continue;
      pPart->SetName(sName);
      // A part without an angle in the parts list is reported and placed at 0.
      int nAngle = 0;
      if (!reader->FindPartAngle(sName, nAngle)) {
        sText.Format(FixturedeskString(IDS_COMPONENT_NO_ANGLE), sName.GetString());
        Output(sText);
      }
      pPart->SetAngle(nAngle);
      pinNames[pPart];
      continue;
    }
    if (pPart == nullptr) {
      sText.Format(FixturedeskString(IDS_IGNORE_ROW), line.sText.GetString());
      Output(sText);
      continue;
    }
    if (reader->ParsePinRow(line.sText, row, self.m_sPinsPath, line.nLine))
      AddPinRow(pPart, bPartTop, row, pinNames[pPart]);
  }
}

void CFunction_InputTestAsPcb::Run::AddPinRow(IPart* pPart, BOOL bPartTop, const CTestListReader::PIN_ROW& row,
                                              std::vector<CString>& names) {
  // Layer 0 is a through-hole pin and takes the side of its part, 1 is the top, and any other
  // value the bottom. A pin with layer 1 on a bottom part thus lands on the top side.
  const int nSide = row.nLayer == 0 ? (bPartTop ? 0 : 1) : (row.nLayer == 1 ? 0 : 1);
  const int nNet = nets->Add(row.sNet);
  // A pad already at this point, from a nail or an earlier pin, is reused. If its net differs, the
  // conflict is only reported and the pad keeps its net.
  IPad* pPad = PadAt(nSide, row.at);
  if (pPad == nullptr) {
    pPad = AddPad(nSide, row.at, nNet);
    if (pPad == nullptr) return;
  } else if (pPad->GetNet() != nNet) {
    CString sPart;
    CString sText;
    sText.Format(FixturedeskString(IDS_PIN_NET_ERR), pPart->GetName(&sPart)->GetString(), row.sName.GetString());
    Output(sText);
  }
  if (row.nLayer == 0) {
    pPad->SetHole(&row.at, self.m_nHoleSize, self.m_nHoleSize);
    // The hole goes through the board, so a pad that already lies opposite is drilled too and its
    // nail counts as being on a part pin. No opposite pad is created when there is none.
    if (IPad* pOpposite = PadAt(1 - nSide, row.at)) {
      pOpposite->SetHole(&row.at, self.m_nHoleSize, self.m_nHoleSize);
      if (NAIL_RECORD* pRecord = RecordOf(pOpposite)) pRecord->bOnPartPin = true;
    }
  }
  // A pin name that spells no number (A1) numbers no pin (0).
  const int nPin =
      pPart->AddPin(pPad, CLenientNumber::IntOr(row.sName.GetString(), 0), layers[nSide]);  // lenient: a name
  // A pin that was not added gets no entry in names, which keeps names in step with the part's pin
  // indexes.
  if (nPin < 0) return;
  pPart->SetPinName(nPin, row.sName);
  names.push_back(row.sName);
  if (NAIL_RECORD* pRecord = RecordOf(pPad)) pRecord->bOnPartPin = true;
}

void CFunction_InputTestAsPcb::Run::RemovePinlessParts() {
  IPartManager* pParts = pRoot->GetPartManager();
  CString sName;
  CString sText;
  // Runs backwards because RemovePart shifts the parts behind the removed one.
  for (int i = pParts->GetPartCount(); i-- > 0;) {
    IPart* pPart = pParts->GetPart(i);
    if (pPart->GetPinCount() > 0) continue;
    sText.Format(FixturedeskString(IDS_COMPONENT_NO_PIN), pPart->GetName(&sName)->GetString());
    Output(sText);
    pinNames.erase(pPart);
    pParts->RemovePart(i);
  }
}

void CFunction_InputTestAsPcb::Run::NumberPins() {
  Output(FixturedeskString(IDS_SET_PART_PIN));
  CQvRef<IBoardfeed> sorter(CreateIBoardfeed());
  // Without a sorter the pins keep the values they were given in AddPin.
  if (!sorter) return;
  IPartManager* pParts = pRoot->GetPartManager();
  IProgressBar* pBar = pInfo->GetProgressBar();
  const int nCount = pParts->GetPartCount();
  // At least 1, since the count is taken modulo this step; with 40 parts the division alone would
  // give 0.
  const int nStep = std::max(1, nCount / 100);
  if (pBar != nullptr) pBar->Show(TRUE);
  CString sName;
  for (int i = nCount; i-- > 0;) {
    if (pBar != nullptr && (nCount - i) % nStep == 0) pBar->StepIt();
    IPart* pPart = pParts->GetPart(i);
    const std::vector<CString>& names = pinNames[pPart];
    CStringArray named;
    for (const CString& s : names)
      if (!s.IsEmpty()) named.Add(s);
    // One spare element keeps the buffer from being empty when no pin of the part has a name.
    std::vector<int> numbers(static_cast<size_t>(named.GetSize()) + 1, 0);
    if (!sorter->SortPinNames(&named, numbers.data())) {
      Output(FixturedeskString(IDS_PIN_NO_ERR) + ":" + *pPart->GetName(&sName));
      continue;
    }
    // Only named pins were sorted, so their numbers are dealt out in turn. For the names "A1", ""
    // and "A2", the first pin gets numbers[0], the second 0 and the third numbers[1].
    size_t nNext = 0;
    for (int p = 0; p < pPart->GetPinCount() && static_cast<size_t>(p) < names.size(); ++p)
      pPart->SetPinValue(p, names[p].IsEmpty() ? 0 : numbers[nNext++]);
  }
  if (pBar != nullptr) pBar->Show(FALSE);
}

void CFunction_InputTestAsPcb::Run::ChooseProbeTypes(int nSide) {
  IIctPhysicLayer* pLayer = layers[nSide];
  IProbeList* pProbes = pLayer->GetProbeList();
  IProbeDB* pDatabase = pRoot->GetProbeDB();
  if (pProbes == nullptr) return;
  pProbes->SyncTestPointProbes(pLayer, FALSE);
  CString sRow;
  CString sKind;
  CString sText;
  for (int i = 0; i < pProbes->GetProbeCount(); ++i) {
    IProbe* pProbe = pProbes->GetProbe(i);
    const NAIL_RECORD* pRecord = RecordOf(pProbe->GetAttached());
    // Probes whose pad came from a part pin have no record and are passed over, as are nails with
    // a type outside 1 to 8.
    if (pRecord == nullptr || pRecord->nType < 1 || pRecord->nType > 8) continue;
    const int nRow = pProbe->GetType();
    const int nPinKind = pRecord->bOnPartPin ? 0 : 1;
    const int nType = CFunction_ReferTest::FindProbeType(pDatabase, nRow, pRecord->nType, nPinKind, 0, 0);
    // A negative index means that the database has no match; the probe then keeps its type and is
    // named in the output with its layer.
    if (nType >= 0) {
      pProbe->SetTypeIndex(nType);
      continue;
    }
    if (pDatabase != nullptr) {
      pDatabase->GetKindName(&sRow, nRow);
      pDatabase->GetUsageName(&sKind, nPinKind);
    }
    sText.Format(FixturedeskString(IDS_NO_PROBE_IN_DATABASE), sRow.GetString(), pRecord->nType, sKind.GetString());
    Output(sText, pLayer, pProbe);
  }
  // At this stage a stop is only told. The remaining work is still carried out, and BuildBoard
  // does not turn it into a FALSE result.
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd(); pView != nullptr && pView->IsStopDoing()) TellStop();
}

void CFunction_InputTestAsPcb::Run::BuildMap(int nSide) {
  IIctPhysicLayer* pLayer = layers[nSide];
  CString sName;
  Output(FixturedeskString(IDS_SET_TEXT) + "--" + *pLayer->GetName(&sName));
  IMapManager* pMap = pLayer->GetMapManager();
  if (pMap == nullptr) return;
  pMap->CheckTargets(pLayer, FALSE, nullptr, 1, 0);
  // Copies the nail's number to its map point and tells whether the point takes part in runs and
  // tips. Points without a nail record do not, nor do nails numbered -1, although these still get
  // their number.
  auto number = [this](IMapPt* pPt) {
    const NAIL_RECORD* pRecord = RecordOf(pPt->GetOwner());
    if (pRecord == nullptr) return false;
    pPt->SetNumber(pRecord->nNumber);
    CString sPlain;
    sPlain.Format("%d", pRecord->nNumber);
    // A label that merely repeats the number needs no tip of its own: for nail 12, "12" and "$12"
    // are skipped, while "N12" becomes the tip.
    if (pRecord->sLabel != sPlain && pRecord->sLabel != "$" + sPlain) pPt->SetCustomTip(pRecord->sLabel);
    return pRecord->nNumber != -1;
  };
  std::vector<MAP_RUN_POINT> points;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i)
    if (IMapPt* pPt = pMap->GetMapPt(i); !pPt->IsDeleted() && number(pPt)) points.push_back({pPt, pPt->GetNumber()});
  CPtrArray tips;
  // Passes on the tip step, so that consecutive nails share tips, and collects the points that are
  // to carry one.
  JoinMapRuns(points, self.m_nStepText, pMap, pFactory, tips);
  // The points of the second list are not joined into runs; each one with a usable number gets a
  // tip whatever the step.
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i)
    if (IMapPt* pPt = pMap->GetMapPt2(i); !pPt->IsDeleted() && number(pPt)) tips.Add(pPt);
  PlaceMapTips(tips, pMap, pInfo);
  if (IGraphicWnd* pView = pInfo->GetGraphicWnd(); pView != nullptr && pView->IsStopDoing()) TellStop();
}

void CFunction_InputTestAsPcb::Run::NameNets() {
  // The names are rebuilt before they are read. This phase is reached only when a list was applied
  // and the reading was not stopped, so TakeBack never has net names to undo.
  nets->RebuildNames();
  for (int i = 0; i < nets->GetSize(); ++i) {
    const CString sName = nets->GetName(i);
    // A net without a name is left out, but it still counts in the total set below.
    if (!sName.IsEmpty()) pRoot->SetNetName(i, sName);
  }
  pRoot->SetNetCount(nets->GetSize());
}

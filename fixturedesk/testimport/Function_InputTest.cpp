// The test-file import command: its run on the worker and the building of the test layers.
#include "testimport/Function_InputTest.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestLayer.h>
#include <common/QvRef.h>
#include <corekit/RegularFile.h>
#include <strakel/Function_DataInput.h>
#include <strakel/GraphicTool.h>

#include <array>

#include "res/FixturedeskResource.h"
#include "testimport/InputTestDlg.h"
#include "testimport/NailMerge.h"
#include "testimport/TestFootNumbering.h"
#include "testimport/TestListReader.h"

// Runs the import of fixture lists on the worker thread: the dialog's answers are copied into the
// command, RunImport sets up the state of one run, and ImportTestFiles fills two test layers that
// share one net object. Whether each list was applied or refused is gathered in two string arrays
// while reading goes on, and the closing lines and boxes are built from them. Both arrays, the
// output pane and the scale belong to a run, so ImportTestFiles and its helpers rely on RunImport
// having set them first.
void CFunction_InputTest::GetDoingDescription(CString& sDescription) {
  sDescription = FixturedeskString(IDS_INPUT_TEST_DOING);
}

// The dialog starts from the values of the last confirmed run. They are copied back only after OK,
// so a cancelled dialog changes nothing and starts no import.
void CFunction_InputTest::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  CInputTestDlg dlg;
  dlg.m_sNailsPath = m_sNailsPath;
  dlg.m_sPartsPath = m_sPartsPath;
  dlg.m_sPinsPath = m_sPinsPath;
  dlg.m_bReadNails = m_bReadNails;
  dlg.m_bReadParts = m_bReadParts;
  dlg.m_nUnit = m_nUnit;
  if (dlg.DoModal() != IDOK) return;
  m_sNailsPath = dlg.m_sNailsPath;
  m_sPartsPath = dlg.m_sPartsPath;
  m_sPinsPath = dlg.m_sPinsPath;
  m_bReadNails = dlg.m_bReadNails;
  m_bReadParts = dlg.m_bReadParts;
  m_nUnit = dlg.m_nUnit;
  RunImport(pInfo);
}

BOOL CFunction_InputTest::RunImport(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(FixturedeskResources());
  m_pOutput = pInfo->GetOutputWnd();
  if (m_pOutput != nullptr) {
    m_pOutput->ResetContent();
    m_pOutput->OutputText(FixturedeskString(IDS_INPUT_TEST_START), nullptr, nullptr);
  }
  // Only 1 selects millimetres; every other value is read as inches.
  m_dScale = m_nUnit == 1 ? CTestListReader::SCALE_MM : CTestListReader::SCALE_INCH;
  // The command object outlives a run, so the names noted by the previous run must go before the
  // first list is read.
  m_appliedFiles.RemoveAll();
  m_refusedFiles.RemoveAll();
  const BOOL bAdded = ImportTestFiles(pInfo);
  IGraphicWnd* pView = pInfo->GetGraphicWnd();
  if (bAdded && pView != nullptr) pView->SetModifiedFlag(TRUE);
  // Layers alone do not make a run done. With the nails applied and the pins refused, bAdded is
  // TRUE and the document is marked modified, yet the run closes with the failure text and returns
  // FALSE.
  const BOOL bDone = bAdded && m_refusedFiles.GetSize() == 0;
  if (m_refusedFiles.GetSize() != 0) TellRefusedLists();
  if (m_pOutput != nullptr) m_pOutput->OutputText(FixturedeskString(bDone ? IDS_DONE : IDS_FAILURE), nullptr, nullptr);
  if (m_refusedFiles.GetSize() != 0) {
    CString sText = FixturedeskString(IDS_TEST_FILES_UNREAD);
    for (INT_PTR i = 0; i < m_refusedFiles.GetSize(); ++i) sText += "\n" + m_refusedFiles[i];
    AfxMessageBox(sText, MB_OK | MB_ICONWARNING);
  }
  // The pane is fetched anew for each run, and the helpers test this pointer before they write.
  m_pOutput = nullptr;
  return bDone;
}

namespace {

// Puts the separator before every path but the first: "a.txt" and "b.txt" give "a.txt, b.txt", and
// an empty array gives an empty string.
CString JoinPaths(const CStringArray& paths) {
  CString sJoined;
  for (INT_PTR i = 0; i < paths.GetSize(); ++i) sJoined += (i == 0 ? "" : ", ") + paths[i];
  return sJoined;
}

}  // namespace

void CFunction_InputTest::TellRefusedLists() {
  if (m_pOutput == nullptr) return;
  CString sText;
  if (m_appliedFiles.GetSize() != 0) {
    sText.Format(FixturedeskString(IDS_TEST_FILES_APPLIED), JoinPaths(m_appliedFiles).GetString());
    m_pOutput->OutputText(sText, nullptr, nullptr);
  }
  sText.Format(FixturedeskString(IDS_TEST_FILES_REFUSED), JoinPaths(m_refusedFiles).GetString());
  m_pOutput->OutputText(sText, nullptr, nullptr);
}

// An unopened list goes into the same array as a refused one, so it too keeps the run from ending
// as done.
void CFunction_InputTest::NoteUnread(const CString& sPath) {
  m_refusedFiles.Add(sPath);
  if (m_pOutput == nullptr) return;
  CString sText;
  sText.Format(FixturedeskString(IDS_TEST_FILE_UNREAD), sPath.GetString());
  m_pOutput->OutputText(sText, nullptr, nullptr);
}

void CFunction_InputTest::NoteRead(const CString& sPath, BOOL bApplied) {
  (bApplied ? m_appliedFiles : m_refusedFiles).Add(sPath);
}

// One reader serves both lists, with the parts list first, so that the angles are known when the
// pins are read. A parts list that fails does not stop the pins list from being read.
BOOL CFunction_InputTest::ReadPartsAndPins(ITestLayer* pTop, ITestLayer* pBottom, INetName* pNets) {
  CTestListReader reader(pTop, pBottom, pNets, m_dScale, m_pOutput);
  CRegularFileStream parts(m_sPartsPath);
  if (parts)
    NoteRead(m_sPartsPath, reader.ReadPartAngles(parts, m_sPartsPath));
  else
    NoteUnread(m_sPartsPath);
  CRegularFileStream pins(m_sPinsPath);
  if (!pins) {
    NoteUnread(m_sPinsPath);
    return FALSE;
  }
  NoteRead(m_sPinsPath, reader.ReadPins(pins, m_sPinsPath));
  // Both counts run over the two layers, so that the user gets at most one box for each kind of
  // problem.
  int nFootless = 0;
  int nMisnumbered = 0;
  BOOL bParts = FALSE;
  for (ITestLayer* pLayer : {pTop, pBottom}) {
    if (pLayer->GetTestPartCount() == 0) continue;
    bParts = TRUE;
    // Parts without feet are removed first, so the renumbering meets only parts that have feet to
    // number.
    nFootless += RemoveFootlessTestParts(pLayer, m_pOutput);
    nMisnumbered += RenumberTestFeetByPinNames(pLayer, m_pOutput);
  }
  ShowClosingBoxes(nFootless, nMisnumbered);
  return bParts;
}

void CFunction_InputTest::ShowClosingBoxes(int nFootless, int nMisnumbered) {
  if (nFootless > 0) AfxMessageBox(FixturedeskString(IDS_SOME_COMPONENT_NO_PIN), MB_OK);
  if (nMisnumbered > 0) AfxMessageBox(FixturedeskString(IDS_PIN_NO_ERR), MB_OK);
}

BOOL CFunction_InputTest::ImportTestFiles(IFunctionModuleInfo* pInfo) {
  ICreateGraphicObj* pFactory = pInfo->GetCreateGraphicObj();
  IGraphicData* pData = pInfo->GetGraphicData();
  // Without a factory or a document nothing is created, and RunImport reports the failure.
  if (pFactory == nullptr || pData == nullptr) return FALSE;
  // The references own the layers until Detach, so an early return or a layer left empty needs no
  // cleanup of its own.
  std::array<CQvRef<ITestLayer>, 2> layers = {CQvRef<ITestLayer>(pFactory->CreateTestLayer()),
                                              CQvRef<ITestLayer>(pFactory->CreateTestLayer())};
  CQvRef<INetName> nets(pFactory->CreateNetName());
  if (!layers[0] || !layers[1] || !nets) return FALSE;
  if (m_bReadNails) {
    CRegularFileStream nails(m_sNailsPath);
    CTestListReader reader(layers[0].Get(), layers[1].Get(), nets.Get(), m_dScale, m_pOutput);
    if (nails)
      NoteRead(m_sNailsPath, reader.ReadNails(nails, m_sNailsPath));
    else
      NoteUnread(m_sNailsPath);
  }
  if (m_bReadParts) ReadPartsAndPins(layers[0].Get(), layers[1].Get(), nets.Get());
  // Both readers add nets to this one object, so the names are rebuilt once, after the last list.
  nets->RebuildNames();
  // Merging needs nails and feet, hence both ticks. It comes before the layers are tested for
  // features, so each layer is judged by what is left on it after the merge.
  if (m_bReadNails && m_bReadParts) {
    MergeNailsIntoFeet(layers[0].Get(), layers[1].Get());
    MergeNailsIntoFeet(layers[1].Get(), layers[0].Get());
  }
  ILayerList* pList = pData->GetLayerList();
  const char* const names[] = {"Top_Test", "Bot_Test"};
  // Detach empties the reference, so the raw pointers are kept here for the steps after the layers
  // have been handed to the list. If only the bottom layer has features, kept[0] stays null.
  std::array<ITestLayer*, 2> kept = {nullptr, nullptr};
  for (size_t i = 0; i < layers.size(); ++i) {
    if (!layers[i]->HasFeatures()) continue;
    layers[i]->SetName(names[i]);
    const COLORREF crLayer = CFunction_DataInput::RandColor();
    layers[i]->SetLineColor(crLayer);
    layers[i]->SetPadColor(crLayer);
    layers[i]->SetLinkedObject(nets.Get());
    kept[i] = layers[i].Get();
    pList->AddLayer(layers[i].Detach());
  }
  // Without a view there are no user coordinates to undo.
  for (ITestLayer* pLayer : kept)
    if (pLayer != nullptr && pInfo->GetGraphicWnd() != nullptr) IGraphicTool::MoveLayerByUserOrigin(pInfo, pLayer);
  if (kept[0] == nullptr && kept[1] == nullptr) return FALSE;
  // Told once, after both layers have been added and moved, so that listeners do not see a
  // half-built pair.
  pList->NotifyCallBacks(nullptr);
  return TRUE;
}

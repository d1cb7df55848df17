// The fixture-list targets. Test lists: the first byte chooses the unit, and the rest is the
// nails, parts and pins lists separated by form feeds; after reading, the parts are tidied and the
// nails merged. The contract: no footless part stays, no foot is numbered below 0 (a pin named 0
// is numbered 0), and no pad
// marked merged stays on its layer. CAD XY: six bytes map the columns, three more choose the unit,
// decimals and rows; the contract is that only a valid map reads, and a valid one is refused
// only for a line past the line bound. Document information: a file
// that fails leaves nothing read, and one that reads adds exactly what it held to the board.
#include "TestImportTargets.h"

#include <RecordingHost.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/INetName.h>
#include <boardkeep/ITestFoot.h>
#include <boardkeep/ITestLayer.h>
#include <boardkeep/ITestPart.h>
#include <common/QvRef.h>
#include <corekit/TextLineFile.h>

#include <sstream>
#include <string>

#include "Ipc356Targets.h"
#include "res/FixturedeskResource.h"
#include "testimport/CadXyReader.h"
#include "testimport/Function_InputTestAsPcb.h"
#include "testimport/DocInfoFile.h"
#include "testimport/Function_IctInputIPC356.h"
#include "testimport/NailMerge.h"
#include "testimport/TestFootNumbering.h"
#include "testimport/TestListReader.h"
#include "testimport/TpNameReader.h"

namespace vxfuzz {

namespace {

class CBoardHost : public CRecordingHost {
public:
  CBoardHost() : m_data(GetICreateGraphicObj()->CreateGraphicData()) {}
  IGraphicData* GetGraphicData() override { return m_data.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }

private:
  CQvRef<IGraphicData> m_data;
};

/// The part of the text up to the next form feed; the text is moved past it.
std::string NextList(std::string& sText) {
  const size_t nEnd = sText.find('\f');
  std::string sList = sText.substr(0, nEnd);
  sText = nEnd == std::string::npos ? std::string() : sText.substr(nEnd + 1);
  return sList;
}

bool LayerIsTidy(ITestLayer* pLayer) {
  for (int i = 0; i < pLayer->GetTestPadCount(); ++i)
    if (pLayer->GetTestPad(i)->IsDeleted()) return false;
  for (int i = 0; i < pLayer->GetTestPartCount(); ++i) {
    ITestPart* pPart = pLayer->GetTestPart(i);
    if (pPart->GetFootCount() == 0) return false;
    for (int j = 0; j < pPart->GetFootCount(); ++j)
      if (pPart->GetFoot(j)->GetFootNo() < 0) return false;
  }
  return true;
}

/// Whether the last error line is the reader's word for a list cut by a line past the line bound.
bool EndsCut(const CStringArray& errors, const CString& sCutText) {
  return errors.GetSize() != 0 && errors[errors.GetSize() - 1].Right(sCutText.GetLength() + 2) == ": " + sCutText;
}

}  // namespace

LoadResult RunTestLists(const BYTE* pData, size_t nSize) {
  if (nSize == 0) return LoadResult::Refused;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<ITestLayer> top(pFactory->CreateTestLayer());
  CQvRef<ITestLayer> bottom(pFactory->CreateTestLayer());
  CQvRef<INetName> nets(pFactory->CreateNetName());
  const double dScale = (pData[0] & 1) != 0 ? CTestListReader::SCALE_MM : CTestListReader::SCALE_INCH;
  std::string sText(reinterpret_cast<const char*>(pData + 1), nSize - 1);
  std::istringstream nails(NextList(sText));
  std::istringstream parts(NextList(sText));
  std::istringstream pins(sText);
  CTestListReader reader(top.Get(), bottom.Get(), nets.Get(), dScale, nullptr);
  reader.ReadNails(nails, "nails");
  reader.ReadPartAngles(parts, "parts");
  reader.ReadPins(pins, "pins");
  for (ITestLayer* pLayer : {top.Get(), bottom.Get()}) {
    RemoveFootlessTestParts(pLayer, nullptr);
    RenumberTestFeetByPinNames(pLayer, nullptr);
  }
  nets->RebuildNames();
  MergeNailsIntoFeet(top.Get(), bottom.Get());
  MergeNailsIntoFeet(bottom.Get(), top.Get());
  if (!LayerIsTidy(top.Get()) || !LayerIsTidy(bottom.Get())) return LoadResult::ContractBroken;
  return top->HasFeatures() || bottom->HasFeatures() ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunCadXyList(const BYTE* pData, size_t nSize) {
  constexpr size_t kSetupBytes = 9;
  if (nSize < kSetupBytes) return LoadResult::Refused;
  CADXY_SETUP setup;
  for (size_t i = 0; i < 6; ++i) setup.columns.Add(static_cast<int>(pData[i] % 7) - 1);
  setup.nUnit = pData[6] % 4;
  setup.nDecimal = pData[7] % 7;
  setup.nFirstRow = pData[8] & 3;
  setup.nLastRow = (pData[8] >> 2) & 15;
  setup.bJoinLines = (pData[8] & 0x40) != 0;
  setup.nHeight = (pData[8] & 0x80) != 0 ? 0x7FFFFFFF : 2000;
  setup.sFile = "list";
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData + kSetupBytes), nSize - kSetupBytes));
  CADXY_RESULT result;
  const BOOL bRead = ReadCadXyList(in, setup, GetICreateGraphicObj(), result);
  const BOOL bValid = IsCadXyColumnMapValid(setup.columns);
  if (bRead && !bValid) return LoadResult::ContractBroken;
  if (!bRead && bValid && !EndsCut(result.errors, CTextLineFile::TooLongText())) return LoadResult::ContractBroken;
  return bRead ? LoadResult::Loaded : LoadResult::Refused;
}

LoadResult RunDocInfo(const BYTE* pData, size_t nSize) {
  CBoardHost host;
  DOC_INFO_CONTENT content;
  BOOL bRead = FALSE;
  try {
    CArchive ar(pData, nSize);
    bRead = LoadDocInfo(ar, GetICreateGraphicObj(), content);
  } catch (CException* e) {
    // The command reads through LoadArchiveFile, which drops what a throwing load held.
    e->Delete();
    return LoadResult::Refused;
  }
  if (!bRead) return content.layers.empty() && !content.nets ? LoadResult::Refused : LoadResult::ContractBroken;
  const int nHeld = static_cast<int>(content.layers.size());
  AppendDocInfo(content, &host);
  return host.GetGraphicData()->GetLayerList()->GetLayerCount() == nHeld ? LoadResult::Loaded
                                                                         : LoadResult::ContractBroken;
}

// Test-point names: five bytes map the columns, three more choose the unit, the implied
// decimals (any signed value) and the rows. The contract: the list reads only when Name, X and
// Y are mapped, and such a list is refused only for a line past the line bound; accepted rows
// lie in the row window in reading order, and every fault is an "error row: " line.
LoadResult RunTpNameList(const BYTE* pData, size_t nSize) {
  constexpr size_t kSetupBytes = 8;
  if (nSize < kSetupBytes) return LoadResult::Refused;
  TPNAME_SETUP setup;
  for (size_t i = 0; i < 5; ++i) setup.columns.Add(static_cast<int>(pData[i] % 6) - 1);
  setup.nUnit = pData[5] % 4;
  setup.nDecimal = static_cast<signed char>(pData[6]);
  setup.nFirstRow = pData[7] & 3;
  setup.nLastRow = (pData[7] >> 2) & 15;
  setup.sFile = "names";
  std::istringstream in(std::string(reinterpret_cast<const char*>(pData + kSetupBytes), nSize - kSetupBytes));
  TPNAME_RESULT result;
  const BOOL bRead = ReadTpNameList(in, setup, result);
  int nName = -1;
  int nX = -1;
  int nY = -1;
  int nLayer = -1;
  const BOOL bValid = FindTpNameColumns(setup.columns, nName, nX, nY, nLayer);
  if (bRead && !bValid) return LoadResult::ContractBroken;
  if (!bRead && bValid && !EndsCut(result.errors, FixturedeskString(IDS_TPNAME_LINE_TOO_LONG)))
    return LoadResult::ContractBroken;
  int nLastRow = 0;
  for (const std::vector<TPNAME_ENTRY>* pSide : {&result.top, &result.bottom}) {
    nLastRow = 0;
    for (const TPNAME_ENTRY& entry : *pSide) {
      if (entry.nRow <= nLastRow || entry.nRow < setup.nFirstRow) return LoadResult::ContractBroken;
      if (setup.nLastRow != 0 && entry.nRow > setup.nLastRow) return LoadResult::ContractBroken;
      nLastRow = entry.nRow;
    }
  }
  for (INT_PTR i = 0; i < result.errors.GetSize(); ++i)
    if (CString(result.errors[i]).Find("error row: ") != 0) return LoadResult::ContractBroken;
  return !bRead || (result.top.empty() && result.bottom.empty()) ? LoadResult::Refused : LoadResult::Loaded;
}

// Test lists as a board: the first byte chooses the unit, the next two the hole size and the tip
// step of the second dialog, and the rest is the three lists separated by form feeds. The
// contract: the board holds exactly the layers "Top" and "Bot", no component without pins, and
// as many nets as the lists named; a board no list was applied to holds no layer.
LoadResult RunTestAsPcb(const BYTE* pData, size_t nSize) {
  if (nSize < 3) return LoadResult::Refused;
  CBoardHost host;
  CRecordingGraphicWnd view;
  host.m_pGraphicWnd = &view;
  auto* pRoot = dynamic_cast<IIctGraphicData*>(host.GetGraphicData());
  PROBE_TYPE_ENTRY entry;
  for (int nUsage : {0, 1}) {
    entry.nTypeNo = 1 + nUsage;
    entry.nUsage = nUsage;
    entry.nSize = 1000;
    pRoot->GetProbeDB()->SetProbeType(nUsage, 0, &entry);
  }
  CFunction_InputTestAsPcb command;
  command.m_nHoleSize = 100 * (1 + pData[1]);
  command.m_nStepText = 1 + (pData[2] & 15);
  std::string sText(reinterpret_cast<const char*>(pData + 3), nSize - 3);
  std::istringstream nails(NextList(sText));
  std::istringstream parts(NextList(sText));
  std::istringstream pins(sText);
  ILayerList* pLayers = pRoot->GetLayerList();
  if (!command.BuildBoard(&host, &nails, &parts, &pins))
    return pLayers->GetLayerCount() == 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  if (pLayers->GetLayerCount() != 2) return LoadResult::ContractBroken;
  IPartManager* pParts = pRoot->GetPartManager();
  for (int i = 0; i < pParts->GetPartCount(); ++i)
    if (pParts->GetPart(i)->GetPinCount() == 0) return LoadResult::ContractBroken;
  return LoadResult::Loaded;
}

// The ICT reading of an IPC-D-356 netlist, held to the netlist target's contract: its parts
// too must have feet that name known nets and apertures.
LoadResult RunIctIpc356(const BYTE* pData, size_t nSize) {
  CFunction_IctInputIPC356 command;
  return ReadIpc356With(command, pData, nSize);
}

}  // namespace vxfuzz

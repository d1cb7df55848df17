// The whole CAD design import driven by bytes: the first byte names the reader (its format code,
// modulo the number of formats), the rest is the design as that reader takes it (one file, the
// CR5000 pair cut at the first NUL, or a Boardstation folder). The import command runs on a new
// board from the model's factory, its finishing steps included. The contract: nothing crashes,
// a design that is refused leaves the board as it was (no layer, part or net) and says why in
// the output pane, and a design that reads leaves a part or a layer on the board and no part
// without its pins' layer.
#include "CadCommandTargets.h"

#include <IOutputWnd.h>
#include <RecordingHost.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>

#include <string>
#include <utility>

#include "BoardfeedTargets.h"
#include "cadimport/Function_InputPcb.h"
#include "import/FormatDetect.h"
#include "testing/AnsweringPrompts.h"
#include "testing/FileBoardfeed.h"

namespace vxfuzz {

namespace {

/// The output pane: the count of the lines it was given.
class CCountingOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override { ++m_nLines; }
  void OutputNet(const char*, int) override { ++m_nLines; }
  void ResetContent() override {}
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override { ++m_nLines; }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  int GetLines() const { return m_nLines; }

private:
  int m_nLines = 0;
};

/// A host with a new board, the model's factory and the output pane; no view and no panes.
class CCommandHost : public CRecordingHost {
public:
  CCommandHost() : m_data(GetICreateGraphicObj()->CreateGraphicData()) {}
  IGraphicData* GetGraphicData() override { return m_data.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IIctGraphicData* Root() { return dynamic_cast<IIctGraphicData*>(m_data.Get()); }
  int GetLines() const { return m_output.GetLines(); }

private:
  CQvRef<IGraphicData> m_data;
  CCountingOutput m_output;
};

/// The import command reading the given design with the given reader.
class CDesignInputPcb : public CFunction_InputPcb {
public:
  CDesignInputPcb(CString sPath, int nCode)
      : CFunction_InputPcb(FormatOfLibraryCode(nCode)), m_sPath(std::move(sPath)), m_nCode(nCode) {}
  /// Whether the reading's layers were handed to the board: a refused reading goes from its end
  /// straight to the failure line, with no stage after "read".
  bool WasHandedOver() const { return m_bHandedOver; }

protected:
  IBoardfeed* CreateImport() override { return new CFileBoardfeed(m_sPath.GetString(), m_nCode); }
  void OnStage(const char* pszStage) override { m_bHandedOver = m_bHandedOver || std::string(pszStage) != "read"; }

private:
  CString m_sPath;
  int m_nCode;
  bool m_bHandedOver = false;
};

}  // namespace

LoadResult RunCadCommand(const BYTE* pData, size_t nSize) {
  if (nSize == 0) return LoadResult::Refused;
  const int nCode = pData[0] % CAD_FORMAT_COUNT;
  const CString sPath = CadInputPath(nCode, pData + 1, nSize - 1);
  if (sPath.IsEmpty()) return LoadResult::Refused;
  CCommandHost host;
  IIctGraphicData* pRoot = host.Root();
  if (pRoot == nullptr) return LoadResult::ContractBroken;
  CAnsweringPrompts prompts;
  vx::IPromptService* pBefore = vx::SetPromptService(&prompts);
  CDesignInputPcb command(sPath, nCode);
  command.RunImport(&host);
  vx::SetPromptService(pBefore);
  IPartManager* pParts = pRoot->GetPartManager();
  if (!command.WasHandedOver()) {
    // Refused: the board is as it was, and the pane says why before its failure line.
    const bool bAsItWas = pRoot->GetLayerList()->GetLayerCount() == 0 && pParts->GetPartCount() == 0;
    const bool bTold = host.GetLines() > 2 || prompts.GetMessages() > 0;
    return bAsItWas && bTold ? LoadResult::Refused : LoadResult::ContractBroken;
  }
  // A design that reads put on the board what it kept: a part, or a layer of its pads.
  if (pRoot->GetLayerList()->GetLayerCount() == 0 && pParts->GetPartCount() == 0) return LoadResult::ContractBroken;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    IPart* pPart = pParts->GetPart(i);
    for (int k = 0; k < pPart->GetPinCount(); ++k)
      if (pPart->GetPinLayer(k) == nullptr) return LoadResult::ContractBroken;
  }
  return LoadResult::Loaded;
}

}  // namespace vxfuzz

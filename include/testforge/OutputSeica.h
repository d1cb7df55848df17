// COutputSeica: the board description a Seica flying-probe tester reads. The node file
// ("<board>.nod") lists, net by net, every component pin and then every free pad (via) of the
// net with its position in millimetres, pad size, probing side, technology, test access and
// the net's channel; the part file ("<board>.par") has one line per component and one per via
// that the node file had to split into two lines. The writer builds no test steps.
#pragma once

#include <base/Collections.h>
#include <testforge/OutputIctWriter.h>

#include <vector>

#include "TestforgeExport.h"

class CSearchPadByPos;
class IDCodeManager;
class IMapManager;
class IPad;
class IPhysicLayer;

class TESTFORGE_API COutputSeica : public COutputIctTest {
public:
  COutputSeica();
  ~COutputSeica() override;

  /// The node file, then the part file; FALSE when the preparation fails or a file cannot be
  /// saved (the other is still written and the failure named in the output pane).
  BOOL Output(const CString& sFolder, IFunctionModuleInfo* pInfo) override;
  void DispatchStep(COutputText&, IPart*, int, const CString&, const CString&, int, int, int, BOOL) override {}
  void GetNodeText(CString& sNode, int, IPart*, int) override { sNode.Empty(); }
  void ClearData() override {}

  /// A free pad position: at most one pad of each side, numbered in position order from 1.
  struct VIA_RECORD {
    int nNumber = 0;
    IPad* pTop = nullptr;
    IPad* pBottom = nullptr;
    POINT pt{};
  };
  /// One component pin of a net.
  struct NET_PIN {
    IPart* pPart;
    int nPos;
  };
  using CViaRecords = std::vector<VIA_RECORD>;

  BOOL WriteNodeFile(const CString& sName, IFunctionModuleInfo* pInfo);
  BOOL WritePartFile(const CString& sName);
  /// "R<size>H<hole>", "R<size>", "<size>" or "X<width>Y<height>" in whole mils; "0" unknown.
  CString GetPadSizeText(IPad* pPad, IDCodeManager* pApertures) const;
  static void CollectViaPads(IPhysicLayer* pLayer, CViaRecords& records, BOOL bTop);
  /// One record per distinct position, sorted by x and then y.
  static void MergeViaRecords(CViaRecords& records);

  CStringArray m_saViaNames;

private:
  void SignFootPads(IFunctionModuleInfo* pInfo);
  void CollectNetPins(std::vector<std::vector<NET_PIN>>& pins) const;
  void CollectNetVias(std::vector<CViaRecords>& vias) const;
  void BuildNetChannels(CIntArray& channels) const;
  static void ScanNails(IMapManager* pMap, CIntArray& channels);
  BOOL WriteNetPinLines(COutputText& file, int nNet, const std::vector<std::vector<NET_PIN>>& pins,
                        CSearchPadByPos& top, CSearchPadByPos& bottom, const CIntArray& channels);
  void WriteViaLines(COutputText& file, int nNet, const VIA_RECORD& via, int nChannel);
  void WriteNodeLine(COutputText& file, const CString& sSignal, const CString& sComp, int nPin, POINT pt,
                     const CString& sPadSize, char cPos, char cTecn, char cTest, int nChannel);
  CString NetName(int nNet) const;
  CString MillimetreText(long long nValue) const;
  CString MilText(long long nValue) const;

  IDCodeManager* m_pTopApertures = nullptr;
  IDCodeManager* m_pBottomApertures = nullptr;
};

// A small board for the writer base tests, built with the model's factory: a top and a bottom
// copper layer, named nets, parts of any class with their pins on given nets, and host services
// whose output pane and progress bar keep what they were told. The step writer logs every step
// it is asked to write, with the node texts it gave for it.
#pragma once

#include <IProgressBar.h>
#include <base/SaveFile.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <common/QvRef.h>
#include <testforge/OutputIctWriter.h>

#include <string>
#include <vector>

#include "TesterHost.h"

namespace tftest {

class CCountingProgress : public IProgressBar {
public:
  void Show(BOOL bShow) override { m_log.push_back(bShow ? "show" : "hide"); }
  void SetPos(int nPos) override { m_log.push_back("pos " + std::to_string(nPos)); }
  void SetText(const char*) override {}
  void StepIt() override { ++m_nSteps; }

  std::vector<std::string> m_log;
  int m_nSteps = 0;
};

class CWriterBoard : public CRecordingHost {
public:
  CWriterBoard() : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pGraphicWnd = &m_wnd;
    m_pTop = bktest::CDrawBoard::AddLayerTo(m_root->GetLayerList(), LAYER_TYPE_TOP, 0xFF, 0xFF);
    m_pBottom = bktest::CDrawBoard::AddLayerTo(m_root->GetLayerList(), LAYER_TYPE_BOTTOM, 0xFF00, 0xFF00);
  }
  IGraphicData* GetGraphicData() override { return m_root.Get(); }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IProgressBar* GetProgressBar() override { return &m_progress; }

  /// Nets 0 to n-1 with these names ("" for a nameless net).
  void SetNets(const std::vector<const char*>& names) {
    m_root->SetNetCount(static_cast<int>(names.size()));
    for (size_t i = 0; i < names.size(); ++i) m_root->SetNetName(static_cast<int>(i), names[i]);
  }
  /// A part of the class with one pin per net, numbered 1 up unless numbers are given: its pins
  /// 1000 apart along X from m_origin, each part 2000 above the one before.
  IPart* AddPart(const char* pszName, int nClass, const std::vector<int>& nets, bool bBottom = false,
                 const std::vector<int>& numbers = {}) {
    IPhysicLayer* pLayer = bBottom ? m_pBottom : m_pTop;
    IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
    pPart->SetName(pszName);
    pPart->SetPartClass(nClass);
    for (size_t i = 0; i < nets.size(); ++i) {
      IPad* pPad = bktest::CDrawBoard::AddPad(pLayer, {m_origin.x + static_cast<LONG>(i) * 1000, m_origin.y + m_nNextY},
                                              nets[i]);
      pPart->AddPin(pPad, numbers.empty() ? static_cast<int>(i) + 1 : numbers[i], pLayer);
    }
    m_nNextY += 2000;
    return pPart;
  }
  /// The value texts: value, TOL+, TOL-, description.
  static void SetValues(IPart* pPart, const char* pszValue, const char* pszTolPlus = "", const char* pszTolMinus = "",
                        const char* pszDescription = "") {
    const CString texts[PART_TEXT_COUNT] = {pszValue, pszTolPlus, pszTolMinus, pszDescription, ""};
    pPart->SetValues(texts, -1);
  }
  void SetGroundNets(const std::vector<int>& nets) {
    CArray<int, int> a;
    for (int n : nets) a.Add(n);
    m_root->SetSideArray(FALSE, a);
  }

  CQvRef<IIctGraphicData> m_root;
  POINT m_origin{0, 0};
  IPhysicLayer* m_pTop;
  IPhysicLayer* m_pBottom;
  CTesterWnd m_wnd;
  CLinesOutputWnd m_output;
  CCountingProgress m_progress;

private:
  LONG m_nNextY = 0;
};

/// A writer that logs each step as "part index node1 node2 pin1 pin2 value" (" G" for an IC
/// ground step), writes the same line into its file, and names a net's node "N" and its number.
class CStepLogWriter : public COutputIctTest {
public:
  CStepLogWriter() : COutputIctTest(FALSE) { m_sExtension = ".tst"; }
  void DispatchStep(COutputText& file, IPart* pPart, int nIndex, const CString& sNode1, const CString& sNode2,
                    int nPin1, int nPin2, int nValue, BOOL bIcGround) override {
    CString sName, sLine;
    pPart->GetName(&sName);
    sLine.Format("%s %d %s %s %d %d %d%s", sName, nIndex, sNode1, sNode2, nPin1, nPin2, nValue, bIcGround ? " G" : "");
    m_steps.emplace_back(sLine.GetString());
    file.Line(sLine);
  }
  void GetNodeText(CString& sNode, int nNet, IPart*, int nPos) override {
    sNode.Format("N%d", nNet);
    m_nodes.push_back(std::to_string(nNet) + "@" + std::to_string(nPos));
  }

  std::vector<std::string> m_steps;
  std::vector<std::string> m_nodes;
};

}  // namespace tftest

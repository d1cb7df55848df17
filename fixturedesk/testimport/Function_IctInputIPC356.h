// CFunction_IctInputIPC356: the ICT reading of an IPC-D-356 netlist. The records of each
// component become the feet of one test part, built on the side every record reaches (top
// when all reach it, else bottom), numbered by their pin names; the test pads that became feet
// leave the test layers, so only free test points (vias and unowned points) stay test pads.
#pragma once

#include <base/String.h>
#include <boardkeep/ITestPad.h>
#include <common/QvRef.h>
#include <strakel/Function_InputIPC356.h>

#include <string>
#include <unordered_map>
#include <vector>

class ITestPart;

class CFunction_IctInputIPC356 : public CFunction_InputIPC356 {
public:
  CFunction_IctInputIPC356() = default;
  ~CFunction_IctInputIPC356() override;

  /// The reader's own start, then an empty component list.
  void Initialize(IFunctionModuleInfo* pInfo) override;
  /// Files the record under its trimmed component name; "VIA" records stay free test pads.
  void AddPartFoot(CString& sReference, CString& sPin, ITestPad* pTop, ITestPad* pBottom, int nNet) override;
  /// Builds the test parts, numbers their feet and removes the pads that became feet.
  void AddParts() override;

private:
  /// One record of a component; the pads belong to the test layers.
  struct FOOT_RECORD {
    CString sPin;
    ITestPad* pTop = nullptr;
    ITestPad* pBottom = nullptr;
    int nNet = -1;
  };
  struct COMPONENT {
    CString sName;
    std::vector<FOOT_RECORD> feet;
  };

  void BuildPart(const COMPONENT& component);
  void AddFoot(ITestPart* pPart, const FOOT_RECORD& record, bool bTopPart);
  void RenumberFeet();
  void PurgeKeptPads();
  void Clear();

  std::vector<COMPONENT> m_components;  ///< in the order the names first appear
  std::unordered_map<std::string, size_t> m_componentIndex;
  std::vector<CQvRef<ITestPad>> m_keptPads;  ///< the source pads of the feet built
};

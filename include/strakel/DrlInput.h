// CDrlInput: the drill sink that pours one drill file into a new drill layer: holes, slots,
// arcs and circles by tool number, and the tool table. Other libraries read drill files into a
// layer of their own through it.
#pragma once

#include <base/Array.h>
#include <common/QvRef.h>
#include <datainput/IDrlInput.h>

#include "StrakelExport.h"

class ICreateGraphicObj;
class IDrlLayer;
class IFeature;
class IProgressBar;

class STRAKEL_API CDrlInput : public IDrlInput {
public:
  /// The factory is used here only; the progress bar and the feature list may be null (the list
  /// is not owned: every new feature is appended to it in creation order).
  CDrlInput(IProgressBar* pProgress, ICreateGraphicObj* pFactory, CPtrArray* pFeatures);
  ~CDrlInput() override;
  CDrlInput(const CDrlInput&) = delete;
  CDrlInput& operator=(const CDrlInput&) = delete;

  int AddDrl(POINT* pPos, int nTool) override;
  int AddLine(POINT* pFrom, POINT* pTo, int nFlag, int nTool) override;
  int AddArc(POINT* pCentre, POINT* pStart, POINT* pEnd, int bClockwise, int nTool) override;
  int AddCircle(POINT* pCentre, LONG nRadius, int nFlag, int nTool) override;
  int DefineTool(int nTool, LONG nSize, double fF, double fS, double fB, double fH, LONG nZ) override;
  void SetPos(int nPos) override;
  void StepIt() override;
  void SetBarText(const char* pszText) override;
  LONG FormatValue(double fValue, UINT nUnit) override;
  void InputErrorLog(const char* pszText) override;
  void GetFileFormat(_FILE_FORMAT_INFO* pFormat) override;
  void SetFileFormat(_FILE_FORMAT_INFO* pFormat) override;

  IDrlLayer* GetDrlLayer() const { return m_pLayer.Get(); }
  const CStringArray& GetErrorLogs() const { return m_aMessages; }
  CPtrArray* GetFeatures() const { return m_pFeatures; }

private:
  void Record(IFeature* pFeature);

  CQvRef<IDrlLayer> m_pLayer;
  IProgressBar* m_pProgress;
  CPtrArray* m_pFeatures;
  _FILE_FORMAT_INFO m_format;
  CStringArray m_aMessages;
};

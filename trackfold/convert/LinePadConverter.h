// CLinePadConverter: the working object of one whole-layer line-to-pad conversion. Every net of
// the line layer becomes one pad on a new layer; the pads are down-sized, checked for shorts
// against the target layer and copied into it.
#pragma once

#include <base/WinTypes.h>

#include <vector>

class CTrackfoldUndo;
class ICreateGraphicObj;
class IDCodeManager;
class IFeature;
class ILayerList;
class IOutputWnd;
class IPhysicLayer;
class IProgressBar;
class IUndo;

class CLinePadConverter {
public:
  CLinePadConverter(ICreateGraphicObj* pFactory, IOutputWnd* pOutputWnd);

  /// Non-zero on success; the counts hold what the copy stage counted.
  BOOL Run(IPhysicLayer* pLineLayer, IPhysicLayer* pTargetLayer, int nShrink, ILayerList* pLayerList,
           BOOL bKeepOverlapped, IProgressBar* pProgressBar, IUndo** ppUndo);

  int m_nOverlapped = 0;
  int m_nShorted = 0;
  int m_nCopied = 0;

private:
  // What the short check learns per net of the new layer.
  struct NetMarks {
    std::vector<int> netMap;
    std::vector<unsigned char> onPad;
    std::vector<unsigned char> shorted;
  };

  void Output(UINT nString) const;
  BOOL BuildPads(IPhysicLayer* pLineLayer, IPhysicLayer* pNewLayer, IProgressBar* pProgressBar);
  void BuildOnePad(IFeature* pFeature, IDCodeManager* pSource, IDCodeManager* pDest, IPhysicLayer* pNewLayer);
  void BuildMacroPad(const std::vector<IFeature*>& group, IDCodeManager* pSource, IDCodeManager* pDest,
                     IPhysicLayer* pNewLayer);
  BOOL BeginNextMacro(IDCodeManager* pDest);
  void DownSize(IPhysicLayer* pNewLayer, int nShrink, IProgressBar* pProgressBar);
  BOOL CheckShorts(IPhysicLayer* pNewLayer, IPhysicLayer* pTargetLayer, IProgressBar* pProgressBar, NetMarks* pMarks);
  void CopyPads(IPhysicLayer* pNewLayer, IPhysicLayer* pTargetLayer, BOOL bKeepOverlapped, const NetMarks& marks,
                IUndo** ppUndo);

  ICreateGraphicObj* m_pFactory;
  IOutputWnd* m_pOutputWnd;
  int m_nMacro = 1;
};

// CRecordingOdbPara: a test callback object of a job import that keeps parts: it numbers the
// parts it is given, accepts pins after a part and nets on any feature, and writes every part,
// net, package, test-point and step-and-repeat call as one line of text.
#pragma once

#include "RecordingPara.h"

class CRecordingOdbPara : public CRecordingPara {
public:
  int SetFeatureNet(int nLayer, int nFeature, int nNet) override;
  void SetNetName(int nNet, CString& sName) override;
  void SetNetCount(int nCount) override;
  int AddPart(CString& sName, POINT* pPos, int nAngle, int bTop) override;
  int AddPart_Foot(CString& sPinName, POINT* pPos, int nNet) override;
  void SetBomValue(int nPart, CString& sText) override;
  void SetBomTol(int nPart, CString& sPlus, CString& sMinus) override;
  void SetBomDescription(int nPart, CString& sText) override;
  void SetPartPackage(int nPart, int nPackage) override;
  void SetPartHeight(int nPart, LONG nHeight) override;
  void AddPackage(CString& sName, POINT* pOutline, int nCount) override;
  void SetTitle(const char* pszText) override;
  void SetPadTP(CString& sLayerName, POINT* pPos) override;
  void OffsetImageInput(IImageInput* pImage, int nDx, int nDy) override;
  void RotateImageInput(IImageInput* pImage, float fAngle, POINT* pCentre) override;
  void MirrorImageInput(IImageInput* pImage, int bMirrorX, int bMirrorY, POINT* pCentre) override;
  void CopyImageInput(IImageInput* pTarget, IImageInput* pSource, int nDx, int nDy) override;
  IImageInput* CreateIImageInput(IImageInput* pSource) override;

  /// The part, net, package and placement calls, in order.
  std::vector<std::string> m_odb;
  int m_nParts = 0;

private:
  void Add(const CString& s) { m_odb.emplace_back(s.GetString()); }
};

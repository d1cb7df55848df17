// CRecordingOdbPara: the recorded part, net and placement calls.
#include "RecordingOdbPara.h"

// Formats each part, net, package and image call as one line of text and hands it to Add, so a
// test can compare the sequence with expected lines. Parts are numbered by m_nParts, which AddPart
// advances; the later value, tolerance, package and height calls print whatever part number they
// are given, without checking it. Images appear as numbers from ImageNumber, since addresses would
// differ from run to run.
int CRecordingOdbPara::SetFeatureNet(int nLayer, int nFeature, int nNet) {
  CString s;
  s.Format("featurenet L%d F%d N%d", nLayer, nFeature, nNet);
  Add(s);
  return 1;
}

void CRecordingOdbPara::SetNetName(int nNet, CString& sName) {
  CString s;
  s.Format("net %d %s", nNet, sName.GetString());
  Add(s);
}

void CRecordingOdbPara::SetNetCount(int nCount) {
  CString s;
  s.Format("netcount %d", nCount);
  Add(s);
}

int CRecordingOdbPara::AddPart(CString& sName, POINT* pPos, int nAngle, int bTop) {
  CString s;
  // The casts make the coordinates match %ld whatever type LONG has on the platform.
  s.Format("part %d %s %ld,%ld @%d %s", m_nParts, sName.GetString(), static_cast<long>(pPos->x),
           static_cast<long>(pPos->y), nAngle, bTop ? "top" : "bot");
  Add(s);
  // Returns the number just written and then advances: the first part is 0, the second 1.
  return m_nParts++;
}

int CRecordingOdbPara::AddPart_Foot(CString& sPinName, POINT* pPos, int nNet) {
  CString s;
  s.Format("pin %s %ld,%ld N%d", sPinName.GetString(), static_cast<long>(pPos->x), static_cast<long>(pPos->y), nNet);
  Add(s);
  // The pin is recorded in either case, but the answer is 0 while no part has been added.
  return m_nParts > 0 ? 1 : 0;
}

void CRecordingOdbPara::SetBomValue(int nPart, CString& sText) {
  CString s;
  s.Format("value %d %s", nPart, sText.GetString());
  Add(s);
}

void CRecordingOdbPara::SetBomTol(int nPart, CString& sPlus, CString& sMinus) {
  CString s;
  s.Format("tol %d %s %s", nPart, sPlus.GetString(), sMinus.GetString());
  Add(s);
}

void CRecordingOdbPara::SetBomDescription(int nPart, CString& sText) {
  CString s;
  s.Format("description %d %s", nPart, sText.GetString());
  Add(s);
}

void CRecordingOdbPara::SetPartPackage(int nPart, int nPackage) {
  CString s;
  s.Format("package %d %d", nPart, nPackage);
  Add(s);
}

void CRecordingOdbPara::SetPartHeight(int nPart, LONG nHeight) {
  CString s;
  s.Format("height %d %ld", nPart, static_cast<long>(nHeight));
  Add(s);
}

void CRecordingOdbPara::AddPackage(CString& sName, POINT* pOutline, int nCount) {
  CString s = "addpackage " + sName;
  // The outline goes on the same line as the name; a count of zero leaves the name alone.
  for (int i = 0; i < nCount; ++i) s += " " + CString(PointText(pOutline[i]).c_str());
  Add(s);
}

void CRecordingOdbPara::SetTitle(const char* pszText) {
  Add(CString("title ") + pszText);
}

void CRecordingOdbPara::SetPadTP(CString& sLayerName, POINT* pPos) {
  Add("testpoint " + sLayerName + " " + CString(PointText(*pPos).c_str()));
}

IImageInput* CRecordingOdbPara::CreateIImageInput(IImageInput* pSource) {
  // The base class makes the image first, because the line below needs its number.
  IImageInput* pImage = CRecordingPara::CreateIImageInput(pSource);
  // Without a source there is nothing to copy, so no copy line is added.
  if (pSource != nullptr) {
    CString s;
    s.Format("copy image %d -> %d", ImageNumber(pSource), ImageNumber(pImage));
    Add(s);
  }
  return pImage;
}

void CRecordingOdbPara::OffsetImageInput(IImageInput* pImage, int nDx, int nDy) {
  CString s;
  s.Format("offset %d by %d,%d", ImageNumber(pImage), nDx, nDy);
  Add(s);
}

void CRecordingOdbPara::RotateImageInput(IImageInput* pImage, float fAngle, POINT* pCentre) {
  CString s;
  s.Format("rotate %d by %g about %s", ImageNumber(pImage), fAngle, PointText(*pCentre).c_str());
  Add(s);
}

void CRecordingOdbPara::MirrorImageInput(IImageInput* pImage, int bMirrorX, int bMirrorY, POINT* pCentre) {
  CString s;
  s.Format("mirror %d %d,%d about %s", ImageNumber(pImage), bMirrorX, bMirrorY, PointText(*pCentre).c_str());
  Add(s);
}

void CRecordingOdbPara::CopyImageInput(IImageInput* pTarget, IImageInput* pSource, int nDx, int nDy) {
  CString s;
  // Prints the source before the target, the reverse of the parameter order.
  s.Format("paste %d into %d at %d,%d", ImageNumber(pSource), ImageNumber(pTarget), nDx, nDy);
  Add(s);
}

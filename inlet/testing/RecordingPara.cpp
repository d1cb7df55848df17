// CRecordingPara: the recorded calls.
#include "RecordingPara.h"

// Images and drill sinks are made on request and owned in m_images and m_drills, so the raw
// pointers given out last as long as those entries. A recorded line names an image by its index
// there, which is why entries must stay in creation order.
IImageInput* CRecordingPara::CreateIImageInput(IImageInput*) {
  m_images.push_back(std::make_unique<CRecordingImage>());
  return m_images.back().get();
}

int CRecordingPara::ImageNumber(IImageInput* pImage) const {
  for (size_t i = 0; i < m_images.size(); ++i)
    if (m_images[i].get() == pImage) return static_cast<int>(i);
  return -1;
}

void CRecordingPara::CreateLayer(IImageInput* pImage, CString& sName, CString& sPath, int nCode, int nPositive,
                                 CString sStartName, CString sEndName) {
  CString s;
  s.Format("layer %s %s %d %d '%s' '%s' image %d", sName.GetString(), sPath.GetString(), nCode, nPositive,
           sStartName.GetString(), sEndName.GetString(), ImageNumber(pImage));
  m_calls.emplace_back(s.GetString());
}

void CRecordingPara::CopyWheel(IImageInput* pWheel, IImageInput* pTarget) {
  CString s;
  s.Format("wheel %d -> %d", ImageNumber(pWheel), ImageNumber(pTarget));
  m_calls.emplace_back(s.GetString());
}

IDrlInput* CRecordingPara::CreateIDrlInput() {
  // A null answer adds nothing to m_drills.
  if (m_bNoDrill) return nullptr;
  m_drills.push_back(std::make_unique<CRecordingDrill>());
  return m_drills.back().get();
}

void CRecordingPara::CreateLayer2(IDrlInput*, CString& sName, CString& sPath) {
  m_calls.push_back("drill layer " + std::string(sName.GetString()) + " " + sPath.GetString());
}

int CRecordingPara::IsStop() {
  // The poll is numbered before the count rises: with m_nStopAtPoll at 2, polls 0 and 1 answer 0,
  // poll 2 and later ones 1.
  const int nPoll = m_nPolls++;
  return m_nStopAtPoll >= 0 && nPoll >= m_nStopAtPoll ? 1 : 0;
}

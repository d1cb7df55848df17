// The callback object of an import that makes its layers as real images, so that they can be
// drawn, and keeps each layer with its name.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "input/ImageInput.h"
#include "testing/RecordingPara.h"

namespace importtest {

class CImagePara : public CRecordingPara {
public:
  IImageInput* CreateIImageInput(IImageInput*) override {
    m_images.push_back(std::make_unique<CImageInput>(GetICreateGraphicObj(), nullptr, nullptr));
    return m_images.back().get();
  }
  void CreateLayer(IImageInput* pImage, CString& sName, CString&, int, int, CString, CString) override {
    m_layers.emplace_back(sName.GetString(), static_cast<CImageInput*>(pImage)->GetPhysicLayer());
  }

  std::vector<std::unique_ptr<CImageInput>> m_images;
  std::vector<std::pair<std::string, ILayer*>> m_layers;
};

}  // namespace importtest

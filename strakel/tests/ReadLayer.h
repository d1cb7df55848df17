// A photoplot or drill file of the corpus read as the import dialog reads it (identified, then
// imported in the format the identification gives, into the sink of its kind), and a layer drawn
// as a black and white picture for comparisons.
#pragma once

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <gdi/Gdi.h>
#include <inlet/IImportExcellon2.h>
#include <inlet/IImportRs274.h>

#include <filesystem>
#include <memory>
#include <common/QvRef.h>

#include "input/DrlInput.h"
#include "input/ImageInput.h"

namespace corpus {

/// A file read through its reader into the sink of its kind: Excellon drill files into a drill
/// sink, extended Gerber into an image sink.
class CReadLayer {
public:
  bool Read(const std::filesystem::path& path) { return ReadDrill(path) || ReadImage(path); }
  ILayer* Layer() const {
    if (m_pDrill) return m_pDrill->GetDrlLayer();
    return m_pImage ? m_pImage->GetPhysicLayer() : nullptr;
  }

private:
  bool ReadDrill(const std::filesystem::path& path) {
    CQvRef<IImportExcellon2> pReader(CreateIImportExcellon2());
    _FILE_FORMAT_INFO format = kDefaultFileFormat;
    const bool bDrill = pReader->Identify(path.c_str(), -1, &format, nullptr);
    if (bDrill) {
      m_pDrill = std::make_unique<CDrlInput>(nullptr, GetICreateGraphicObj(), nullptr);
      m_pDrill->SetFileFormat(&format);
      pReader->ImportToDrill(path.c_str(), m_pDrill.get());
    }
    return bDrill;
  }
  bool ReadImage(const std::filesystem::path& path) {
    CQvRef<IImportRs274X> pReader(CreateIImportRs274X());
    bool bStated = false;
    _FILE_FORMAT_INFO format = kDefaultFileFormat;
    const bool bImage = pReader->Identify(path.c_str(), -1, bStated, &format, nullptr) == 1;
    if (bImage) {
      m_pImage = std::make_unique<CImageInput>(GetICreateGraphicObj(), nullptr, nullptr);
      m_pImage->SetFileFormat(&format);
      pReader->Import(path.c_str(), m_pImage.get());
    }
    return bImage;
  }

  std::unique_ptr<CDrlInput> m_pDrill;
  std::unique_ptr<CImageInput> m_pImage;
};

/// The layer drawn by the drawing engine in white on the black of the picture.
inline void DrawWhiteOnBlack(CDC* pDC, IZoom* pZoom, ILayer* pLayer) {
  pLayer->SetLineColor(0xFFFFFF);
  pLayer->SetPadColor(0xFFFFFF);
  pDC->SetBkColor(0);
  CQvRef<IDraw>(GetICreateGraphicObj()->CreateDraw())->DrawLayer(pDC, pZoom, pLayer);
}

}  // namespace corpus

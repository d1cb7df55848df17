// The import targets: one damaged photoplot or drill file read by its reader into the image and
// drill sinks a real import uses, the new layer then joining a board and measured, as the
// data-input command does with every layer it reads.
#include "ImportTargets.h"

#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <inlet/IImportExcellon2.h>
#include <inlet/IImportFire9XXX.h>
#include <inlet/IImportRs274.h>
#include <inlet/IImportSiebMeyer3.h>

#include "FuzzFile.h"
#include "input/DrlInput.h"
#include "input/ImageInput.h"

namespace vxfuzz {
namespace {

/// The file format the first byte chooses: digits, zero mode, unit, quadrant mode and the tool
/// unit, as a user sets them in the import dialog.
_FILE_FORMAT_INFO ChosenFormat(BYTE nChoice) {
  return {2 + (nChoice & 3),  3 + ((nChoice >> 2) & 3), (nChoice >> 4) & 1, 1,
          (nChoice >> 5) & 3, (nChoice >> 7) & 1,       (nChoice >> 4) & 1, 0};
}

/// Adopts the sink's layer into a new board and measures it, as the data-input command does.
void JoinBoard(ILayer* pLayer) {
  if (pLayer == nullptr) return;
  ICreateGraphicObj* pFactory = GetICreateGraphicObj();
  CQvRef<IGraphicData> board(pFactory->CreateGraphicData());
  pLayer->AddRef();
  board->GetLayerList()->AddLayer(pLayer);
  RECT rc;
  pLayer->GetRect(&rc, FALSE, nullptr, TRUE, TRUE);
}

/// The file the reader opens: the bytes after the choice byte.
class CInputFile {
public:
  CInputFile(const BYTE* pData, size_t nSize) : m_pszPath(nSize > 0 ? File().Fill(pData + 1, nSize - 1) : nullptr) {}
  const char* Path() const { return m_pszPath; }

private:
  static FuzzFile& File() {
    static FuzzFile file;
    return file;
  }
  const char* m_pszPath;
};

LoadResult Outcome(int nResult) {
  return nResult == 0 ? LoadResult::Loaded : LoadResult::Refused;
}

}  // namespace

/// An extended Gerber file, or a plain one when the top bit of the choice is set.
LoadResult RunGerberImport(const BYTE* pData, size_t nSize) {
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr) return LoadResult::Refused;
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  image.SetFileFormat(&format);
  int nResult = 0;
  if (pData[0] & 0x80) {
    CQvRef<IImportRs274D> reader(CreateIImportRs274D());
    nResult = reader->Import(file.Path(), &image);
  } else {
    CQvRef<IImportRs274X> reader(CreateIImportRs274X());
    nResult = reader->Import(file.Path(), &image);
  }
  if (nResult == 0) JoinBoard(image.GetPhysicLayer());
  return Outcome(nResult);
}

/// An Excellon file into a drill layer, or into an image when bit 6 of the choice is set.
LoadResult RunExcellonImport(const BYTE* pData, size_t nSize) {
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr) return LoadResult::Refused;
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  CQvRef<IImportExcellon2> reader(CreateIImportExcellon2());
  if (pData[0] & 0x40) {
    CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
    image.SetFileFormat(&format);
    const int nResult = reader->ImportToImage(file.Path(), &image);
    if (nResult == 0) JoinBoard(image.GetPhysicLayer());
    return Outcome(nResult);
  }
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  drill.SetFileFormat(&format);
  const int nResult = reader->ImportToDrill(file.Path(), &drill);
  if (nResult == 0) JoinBoard(drill.GetDrlLayer());
  return Outcome(nResult);
}

/// A Fire 9xxx file, read with the format its identification finds (or the chosen one).
LoadResult RunFireImport(const BYTE* pData, size_t nSize) {
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr) return LoadResult::Refused;
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  CQvRef<IImportFire9XXX> reader(CreateIImportFire9XXX());
  reader->Identify(file.Path(), 0, &format, nullptr);
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  image.SetFileFormat(&format);
  CQvRef<IImportFire9XXX> importer(CreateIImportFire9XXX());
  const int nResult = importer->Import(file.Path(), &image);
  if (nResult == 0) JoinBoard(image.GetPhysicLayer());
  return Outcome(nResult);
}

/// A Sieb & Meyer drill file, which always becomes an image.
LoadResult RunSiebMeyerImport(const BYTE* pData, size_t nSize) {
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr) return LoadResult::Refused;
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  image.SetFileFormat(&format);
  CQvRef<IImportSiebMeyer3> reader(CreateIImportSiebMeyer3());
  const int nResult = reader->Import(file.Path(), &image);
  if (nResult == 0) JoinBoard(image.GetPhysicLayer());
  return Outcome(nResult);
}

}  // namespace vxfuzz

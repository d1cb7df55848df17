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
#include <inlet/IImportAperture.h>
#include <inlet/IImportDPF.h>
#include <inlet/IImportDXF.h>
#include <inlet/IImportExcellon2.h>
#include <inlet/IImportFire9XXX.h>
#include <inlet/IImportHPGL.h>
#include <inlet/IImportRs274.h>
#include <inlet/IImportSiebMeyer3.h>

#include <array>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "FuzzFile.h"
#include "input/DrlInput.h"
#include "input/ImageInput.h"
#include "testing/RecordingPara.h"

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

/// Reads the file into a sink of the chosen format; the layer of a file read joins a board. The
/// read may change the format first, as an identification does.
template <class Sink>
LoadResult ReadInto(Sink& sink, const BYTE* pData, size_t nSize,
                    const std::function<int(const char*, _FILE_FORMAT_INFO&, Sink&)>& read) {
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr) return LoadResult::Refused;
  _FILE_FORMAT_INFO format = ChosenFormat(pData[0]);
  sink.SetFileFormat(&format);
  if (read(file.Path(), format, sink) != 0) return LoadResult::Refused;
  if constexpr (std::is_same_v<Sink, CDrlInput>) {
    JoinBoard(sink.GetDrlLayer());
  } else {
    JoinBoard(sink.GetPhysicLayer());
  }
  return LoadResult::Loaded;
}

}  // namespace

/// An extended Gerber file, or a plain one when the top bit of the choice is set.
LoadResult RunGerberImport(const BYTE* pData, size_t nSize) {
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  return ReadInto<CImageInput>(image, pData, nSize, [&](const char* pszPath, _FILE_FORMAT_INFO&, CImageInput& sink) {
    if (pData[0] & 0x80) return CQvRef<IImportRs274D>(CreateIImportRs274D())->Import(pszPath, &sink);
    return CQvRef<IImportRs274X>(CreateIImportRs274X())->Import(pszPath, &sink);
  });
}

/// An Excellon file into a drill layer, or into an image when bit 6 of the choice is set.
LoadResult RunExcellonImport(const BYTE* pData, size_t nSize) {
  CQvRef<IImportExcellon2> reader(CreateIImportExcellon2());
  if (nSize > 0 && (pData[0] & 0x40)) {
    CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
    return ReadInto<CImageInput>(image, pData, nSize, [&](const char* pszPath, _FILE_FORMAT_INFO&, CImageInput& sink) {
      return reader->ImportToImage(pszPath, &sink);
    });
  }
  CDrlInput drill(nullptr, GetICreateGraphicObj(), nullptr);
  return ReadInto<CDrlInput>(drill, pData, nSize, [&](const char* pszPath, _FILE_FORMAT_INFO&, CDrlInput& sink) {
    return reader->ImportToDrill(pszPath, &sink);
  });
}

/// A Fire 9xxx file, read with the format its identification finds (or the chosen one).
LoadResult RunFireImport(const BYTE* pData, size_t nSize) {
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  return ReadInto<CImageInput>(
      image, pData, nSize, [&](const char* pszPath, _FILE_FORMAT_INFO& format, CImageInput& sink) {
        CQvRef<IImportFire9XXX>(CreateIImportFire9XXX())->Identify(pszPath, 0, &format, nullptr);
        sink.SetFileFormat(&format);
        return CQvRef<IImportFire9XXX>(CreateIImportFire9XXX())->Import(pszPath, &sink);
      });
}

/// A Sieb & Meyer drill file, which always becomes an image.
LoadResult RunSiebMeyerImport(const BYTE* pData, size_t nSize) {
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  return ReadInto<CImageInput>(image, pData, nSize, [&](const char* pszPath, _FILE_FORMAT_INFO&, CImageInput& sink) {
    return CQvRef<IImportSiebMeyer3>(CreateIImportSiebMeyer3())->Import(pszPath, &sink);
  });
}

namespace {

/// The templates the aperture-list target reads with: every shape, a titled table with units,
/// an end line and comma decimals, and letters joined to numbers.
constexpr std::array<const char*, 3> kWheelTemplates = {
    "UNIT=MIL\n"
    "RECORD=RECT <\"R\"><B><INT=DCODE><B><FLOAT=WIDTH><B><FLOAT=HEIGHT><B><FLOAT=ANGLE>\n"
    "RECORD=THERMAL <\"T\"><B><INT=DCODE><B><FLOAT=OUTER>\n"
    "RECORD=ROUND_RECT <\"RR\"><B><INT=DCODE><B><FLOAT=WIDTH><B><FLOAT=HEIGHT><B><FLOAT=ROUND_RADIO><B><FLOAT=ANGLE>\n"
    "RECORD=OBLONG <\"O\"><B><INT=DCODE><B><FLOAT=WIDTH><B><FLOAT=HEIGHT><B><FLOAT=ANGLE>\n"
    "RECORD=DONUT <\"DN\"><B><INT=DCODE><B><FLOAT=OUTER><B><FLOAT=INNER>\n"
    "RECORD=SQUARE <\"S\"><B><INT=DCODE><B><FLOAT=SIZE><B><FLOAT=ANGLE>\n"
    "RECORD=CIRCLE <\"C\"><B><INT=DCODE><B><FLOAT=SIZE>\n",
    "UNIT=INCH\nSCALE=0.001\nDECIMAL=,\n"
    "RECORD=UNIT_MM <\"UNIT\"><B><\"MM\">\n"
    "RECORD=UNIT_MIL <\"UNIT\"><B><\"MIL\">\n"
    "RECORD=TABLE_TITLE <\"APERTURES\"><NL>\n"
    "RECORD=TABLE_TITLE <\"CODE\"><B><ANY>\n"
    "RECORD=END_RECORD <\"END\">\n"
    "RECORD=CIRCLE <\"D\"><INT=DCODE><B><\"ROUND\"><B><FLOAT=SIZE>\n"
    "RECORD=THERMAL "
    "<\"D\"><INT=DCODE><B><\"THERMAL\"><B><FLOAT=OUTER><B><FLOAT=INNER><B><FLOAT=GRAP><B><FLOAT=ANGLE>\n",
    "UNIT=MM\n"
    "RECORD=TABLE_TITLE <\"D-CODE\"><NL>\n"
    "RECORD=RECT <ALPHA><INT=DCODE><B><FLOAT=WIDTH><\"X\"><FLOAT=HEIGHT><NL>\n"
    "RECORD=CIRCLE <ALPHA><INT=DCODE><B><FLOAT=SIZE><ALPHA>\n",
};

/// The templates loaded once, each from its own file, and released when the program ends.
std::vector<CQvRef<IImportApertureTemplate>>& WheelTemplates() {
  static std::vector<CQvRef<IImportApertureTemplate>> templates = [] {
    std::vector<CQvRef<IImportApertureTemplate>> loaded;
    for (const char* pszText : kWheelTemplates) {
      FuzzFile file;
      CQvRef<IImportApertureTemplate> pTemplate(CreateIImportApertureTemplate());
      const char* pszPath =
          file.Fill(reinterpret_cast<const uint8_t*>(pszText), std::char_traits<char>::length(pszText));
      if (pTemplate && pszPath != nullptr && pTemplate->Load(pszPath, nullptr) == 0)
        loaded.push_back(std::move(pTemplate));
    }
    return loaded;
  }();
  return templates;
}

}  // namespace

/// An aperture template loaded with an image as its error sink; a template that loads then reads
/// the same bytes as a report.
LoadResult RunApertureTemplate(const BYTE* pData, size_t nSize) {
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr) return LoadResult::Refused;
  CQvRef<IImportApertureTemplate> loader(CreateIImportApertureTemplate());
  if (!loader || loader->Load(file.Path(), &image) != 0) return LoadResult::Refused;
  CQvRef<IImportAperture> reader(CreateIImportAperture());
  reader->Check(file.Path(), loader.Get(), nullptr);
  if (reader->Import(file.Path(), &image, loader.Get()) != 0) return LoadResult::Refused;
  JoinBoard(image.GetPhysicLayer());
  return LoadResult::Loaded;
}

/// An aperture list checked and read with the template the choice's two low bits pick, and
/// matched as the study does.
LoadResult RunApertureList(const BYTE* pData, size_t nSize) {
  const std::vector<CQvRef<IImportApertureTemplate>>& templates = WheelTemplates();
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr || templates.empty()) return LoadResult::Refused;
  IImportApertureTemplate* pTemplate = templates[pData[0] % templates.size()].Get();
  CQvRef<IImportAperture> reader(CreateIImportAperture());
  reader->Check(file.Path(), pTemplate, nullptr);
  reader->ImportWithCallback(file.Path(), pTemplate, [](int, int, const int*, int) {});
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  if (reader->Import(file.Path(), &image, pTemplate) != 0) return LoadResult::Refused;
  JoinBoard(image.GetPhysicLayer());
  return LoadResult::Loaded;
}

namespace {

/// The callback object of a DXF import: real images, each layer made joining a board.
class CFuzzPara : public CRecordingPara {
public:
  IImageInput* CreateIImageInput(IImageInput*) override {
    m_real.push_back(std::make_unique<CImageInput>(GetICreateGraphicObj(), nullptr, nullptr));
    return m_real.back().get();
  }
  void CreateLayer(IImageInput* pImage, CString&, CString&, int, int, CString, CString) override {
    JoinBoard(static_cast<CImageInput*>(pImage)->GetPhysicLayer());
  }

private:
  std::vector<std::unique_ptr<CImageInput>> m_real;
};

}  // namespace

/// An HP-GL file identified, then (unless bit 0 of the choice is set) imported.
LoadResult RunHpglImport(const BYTE* pData, size_t nSize) {
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  return ReadInto<CImageInput>(image, pData, nSize, [&](const char* pszPath, _FILE_FORMAT_INFO&, CImageInput& sink) {
    CQvRef<IImportHPGL> reader(CreateIImportHPGL());
    int nUnused = 0;
    const BOOL bHpgl = reader->Identify(pszPath, &nUnused, nullptr);
    if (pData[0] & 1) return bHpgl ? 0 : 2;
    return reader->Import(pszPath, &sink);
  });
}

/// A DXF file identified, then (unless bit 2 of the choice is set) imported into its layers.
LoadResult RunDxfImport(const BYTE* pData, size_t nSize) {
  const CInputFile file(pData, nSize);
  if (file.Path() == nullptr) return LoadResult::Refused;
  CQvRef<IImportDXF> reader(CreateIImportDXF());
  const BOOL bDxf = reader->Identify(file.Path(), nullptr);
  int nResult = bDxf ? 0 : 2;
  if (!(pData[0] & 4)) {
    CFuzzPara para;
    nResult = reader->Import(file.Path(), pData[0] & 3, &para);
  }
  return nResult == 0 ? LoadResult::Loaded : LoadResult::Refused;
}

/// A DPF file identified, then (unless bit 2 of the choice is set) imported.
LoadResult RunDpfImport(const BYTE* pData, size_t nSize) {
  CImageInput image(GetICreateGraphicObj(), nullptr, nullptr);
  return ReadInto<CImageInput>(image, pData, nSize, [&](const char* pszPath, _FILE_FORMAT_INFO&, CImageInput& sink) {
    CQvRef<IImportDPF> reader(CreateIImportDPF());
    int nUnit = pData[0] & 3;
    const BOOL bDpf = reader->Identify(pszPath, &nUnit, nullptr);
    return (pData[0] & 4) ? (bDpf ? 0 : 2) : reader->Import(pszPath, pData[0] & 3, &sink);
  });
}

}  // namespace vxfuzz

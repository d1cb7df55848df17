// The library's reader table.
#include "ImportReaders.h"

#include <common/QvRef.h>
#include <inlet/IImportAperture.h>
#include <inlet/IImportDPF.h>
#include <inlet/IImportDXF.h>
#include <inlet/IImportExcellon2.h>
#include <inlet/IImportFire9XXX.h>
#include <inlet/IImportHPGL.h>
#include <inlet/IImportRs274.h>

#include "ImportFileList.h"

namespace {

// Fills the table of functions through which files are identified and imported, on top of the
// library's reader objects. Each function creates its own reader for one call, so no state passes
// from one file to the next through this table. The probes work on local values and change the
// item only after Identify succeeds, which leaves a rejected file's item as it was. If a reader
// cannot be created, a probe answers FALSE and an import returns 1.
BOOL ProbeExcellon(const char* pszPath, const IdentifyHints& hints, ImportFileItem& item) {
  CQvRef<IImportExcellon2> reader(CreateIImportExcellon2());
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  if (!reader || !reader->Identify(pszPath, hints.nDrillUnit, &format, hints.pProgress)) return FALSE;
  item.nKind = kKindExcellon2;
  item.SetFormat(format);
  return TRUE;
}

// Takes the Gerber unit hint, not the drill one, and treats a result of 0 from Identify as not
// recognised.
BOOL ProbeFire(const char* pszPath, const IdentifyHints& hints, ImportFileItem& item) {
  CQvRef<IImportFire9XXX> reader(CreateIImportFire9XXX());
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  if (!reader || reader->Identify(pszPath, hints.nGerberUnit, &format, hints.pProgress) == 0) return FALSE;
  item.nKind = kKindFire9xxx;
  item.SetFormat(format);
  return TRUE;
}

// One reader recognises both Gerber kinds: bStated, set by Identify, decides between kKindRs274x
// and kKindRs274d. Only the latter gets a wheel in the parameter dialog.
BOOL ProbeRs274x(const char* pszPath, const IdentifyHints& hints, ImportFileItem& item) {
  CQvRef<IImportRs274X> reader(CreateIImportRs274X());
  _FILE_FORMAT_INFO format = kDefaultFileFormat;
  bool bStated = false;
  if (!reader || reader->Identify(pszPath, hints.nGerberUnit, bStated, &format, hints.pProgress) == 0) return FALSE;
  item.nKind = bStated ? kKindRs274x : kKindRs274d;
  item.SetFormat(format);
  return TRUE;
}

BOOL ProbeDpf(const char* pszPath, const IdentifyHints& hints, ImportFileItem& item) {
  CQvRef<IImportDPF> reader(CreateIImportDPF());
  // Identify starts from the item's present unit and may replace it; the result goes back into the
  // item only on success.
  int nUnit = item.nUnit;
  if (!reader || !reader->Identify(pszPath, &nUnit, hints.pProgress)) return FALSE;
  item.nKind = kKindDpf;
  item.nUnit = nUnit;
  return TRUE;
}

BOOL ProbeHpgl(const char* pszPath, const IdentifyHints& hints, ImportFileItem& item) {
  CQvRef<IImportHPGL> reader(CreateIImportHPGL());
  // The reader reports a unit, but HPGL rows do not use one, so it is dropped and item.nUnit
  // stays.
  int nUnused = 0;
  if (!reader || !reader->Identify(pszPath, &nUnused, hints.pProgress)) return FALSE;
  item.nKind = kKindHpgl;
  return TRUE;
}

BOOL ProbeDxf(const char* pszPath, const IdentifyHints& hints, ImportFileItem& item) {
  CQvRef<IImportDXF> reader(CreateIImportDXF());
  if (!reader || !reader->Identify(pszPath, hints.pProgress)) return FALSE;
  item.nKind = kKindDxf;
  // Identify reports no unit for DXF, so the row starts with inch, the same value SetKind gives
  // it.
  item.nUnit = 0;
  return TRUE;
}

// Creates a reader of type T, keeps it for the length of one call and passes on the result of
// read. The value 1 stands in for that result when create gives null.
template <class T, class Create, class Read>
int ReadWith(Create create, Read read) {
  CQvRef<T> reader(create());
  return reader ? read(*reader.Get()) : 1;
}

IImportApertureTemplate* LoadTemplate(const char* pszPath) {
  CQvRef<IImportApertureTemplate> pTemplate(CreateIImportApertureTemplate());
  // Load reports success with 0. Detach then hands the template to the caller, who must give it
  // back through releaseTemplate; after a failed Load the reference keeps it and the caller gets
  // null.
  if (!pTemplate || pTemplate->Load(pszPath, nullptr) == 0) return pTemplate.Detach();
  return nullptr;
}

}  // namespace

ImportReaders ImportReaders::Library() {
  ImportReaders readers;
  // No probe here yields kKindWheel: wheel files are tested by checkWheel, which takes an aperture
  // template as well.
  readers.probes = {ProbeExcellon, ProbeFire, ProbeRs274x, ProbeDpf, ProbeHpgl, ProbeDxf};
  readers.imageReaders[kKindRs274x] = [](const char* pszPath, IImageInput* pImage, const ImportFileItem&) {
    return ReadWith<IImportRs274X>(CreateIImportRs274X, [&](IImportRs274X& r) { return r.Import(pszPath, pImage); });
  };
  readers.imageReaders[kKindRs274d] = [](const char* pszPath, IImageInput* pImage, const ImportFileItem&) {
    return ReadWith<IImportRs274D>(CreateIImportRs274D, [&](IImportRs274D& r) { return r.Import(pszPath, pImage); });
  };
  readers.imageReaders[kKindExcellon2] = [](const char* pszPath, IImageInput* pImage, const ImportFileItem&) {
    return ReadWith<IImportExcellon2>(CreateIImportExcellon2,
                                      [&](IImportExcellon2& r) { return r.ImportToImage(pszPath, pImage); });
  };
  readers.imageReaders[kKindFire9xxx] = [](const char* pszPath, IImageInput* pImage, const ImportFileItem&) {
    return ReadWith<IImportFire9XXX>(CreateIImportFire9XXX,
                                     [&](IImportFire9XXX& r) { return r.Import(pszPath, pImage); });
  };
  // Passes on the item's unit, which may come from the probe, from SetKind or from the unit
  // dialog.
  readers.imageReaders[kKindDpf] = [](const char* pszPath, IImageInput* pImage, const ImportFileItem& item) {
    return ReadWith<IImportDPF>(CreateIImportDPF, [&](IImportDPF& r) { return r.Import(pszPath, item.nUnit, pImage); });
  };
  readers.imageReaders[kKindHpgl] = [](const char* pszPath, IImageInput* pImage, const ImportFileItem&) {
    return ReadWith<IImportHPGL>(CreateIImportHPGL, [&](IImportHPGL& r) { return r.Import(pszPath, pImage); });
  };
  // DXF has its own slot because its reader takes the host object and a unit where the image
  // readers take an image.
  readers.dxfReader = [](const char* pszPath, int nUnit, IDataInputPara* pPara) {
    return ReadWith<IImportDXF>(CreateIImportDXF, [&](IImportDXF& r) { return r.Import(pszPath, nUnit, pPara); });
  };
  // Excellon files have two ways in: this one fills a drill target, while the entry in
  // imageReaders draws the same kind of file into an image.
  readers.drillReader = [](const char* pszPath, IDrlInput* pDrl) {
    return ReadWith<IImportExcellon2>(CreateIImportExcellon2,
                                      [&](IImportExcellon2& r) { return r.ImportToDrill(pszPath, pDrl); });
  };
  readers.loadTemplate = LoadTemplate;
  // Accepts null, which loadTemplate returns on failure.
  readers.releaseTemplate = [](IImportApertureTemplate* pTemplate) {
    if (pTemplate != nullptr) pTemplate->Release();
  };
  // A wheel counts as not matching when no reader can be created.
  readers.checkWheel = [](const char* pszPath, IImportApertureTemplate* pTemplate, IProgressBar* pProgress) {
    CQvRef<IImportAperture> reader(CreateIImportAperture());
    return reader ? reader->Check(pszPath, pTemplate, pProgress) : FALSE;
  };
  readers.importWheel = [](const char* pszPath, IImageInput* pImage, IImportApertureTemplate* pTemplate) {
    return ReadWith<IImportAperture>(CreateIImportAperture,
                                     [&](IImportAperture& r) { return r.Import(pszPath, pImage, pTemplate); });
  };
  return readers;
}

// Wheel and DXF are not in the imageReaders map, so their own slots are tested. Other kinds need a
// map entry; with the table from Library, kKindNone has none and gives FALSE.
BOOL ImportReaders::CanImport(int nKind) const {
  if (nKind == kKindWheel) return importWheel != nullptr;
  if (nKind == kKindDxf) return dxfReader != nullptr;
  return imageReaders.count(nKind) != 0;
}

// The load targets: one damaged input through one load, then what follows a good load.
#include "LoadTargets.h"

#include <apertory/IDCodeManager.h>
#include <base/Archive.h>
#include <base/Exception.h>
#include <base/MemFile.h>
#include <base/Path.h>
#include <base/Registry.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IFixtureSetting.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPartClassTable.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/IValueRecord.h>
#include <common/QvRef.h>
#include <corekit/IDib.h>
#include <gdi/GdiApi.h>
#include <gdi/ImageFiles.h>
#include <panes/HelpIndex.h>
#include <strakel/OrgInfo.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "model/text/VectorFont.h"
#include "BoardfeedTargets.h"
#include "CadCommandTargets.h"
#include "dialog/TextSampleFile.h"
#include "BoardRoadTargets.h"
#include "ImportTargets.h"
#include "Ipc356Targets.h"
#include "PanelKeyTargets.h"
#include "SmdOffsetTargets.h"
#include "TestImportTargets.h"
#include "ViewerDocTargets.h"
#include "OdbTargets.h"
#include "PatternTargets.h"
#include "PressBarTargets.h"
#include "SinkTargets.h"
#include "SelectTargets.h"
#include "IcNamesTargets.h"
#include "WriterTextTargets.h"
#include "StepTextTargets.h"
#include "WirebridgeTargets.h"
#include "ListwiseTargets.h"
#include "NailMapTargets.h"
#include "NarTargets.h"
#include "DeviceLibraryTargets.h"
#include "ScanEdgeTargets.h"

namespace vxfuzz {
namespace {

/// Runs load over an archive reading the bytes; FALSE when it answered FALSE or threw.
BOOL LoadFrom(const BYTE* pData, size_t nSize, const std::function<BOOL(CArchive&)>& load) {
  // The bytes are copied into a memory file, and writing leaves its position at the end, so it has
  // to go back to the start before the archive reads.
  CMemFile file;
  if (nSize > 0) file.Write(pData, static_cast<UINT>(nSize));
  file.SeekToBegin();
  try {
    // Declared inside the try, so the archive is gone before the file it reads from, also when
    // load throws. Only a CException pointer is turned into FALSE; anything else thrown passes on
    // to the caller.
    CArchive ar(&file, CArchive::load);
    return load(ar);
  } catch (CException* e) {
    e->Delete();
    return FALSE;
  }
}

/// Runs store over an archive writing to memory; the bytes written (empty when it failed).
std::vector<BYTE> StoreTo(const std::function<BOOL(CArchive&)>& store) {
  CMemFile file;
  try {
    CArchive ar(&file, CArchive::store);
    if (!store(ar)) return {};
    // Closing flushes the archive's buffer into the file. It has to happen before GetLength, or
    // the tail of the data would be missing, and inside the try, because the flush can throw as
    // well.
    ar.Close();
  } catch (CException* e) {
    e->Delete();
    // An empty result stands for a store that answered FALSE, one that threw, and one that wrote
    // no bytes; callers cannot tell these apart.
    return {};
  }
  std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty()) file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

/// A record with a plain Serialize(CArchive&): load, then store what loaded.
template <class T>
LoadResult RunRecord(T* pObject, const BYTE* pData, size_t nSize) {
  // Holds the object for the length of the run, across the early returns too. A factory that made
  // nothing counts as a refusal.
  CQvRef<T> object(pObject);
  if (!object) return LoadResult::Refused;
  if (!LoadFrom(pData, nSize, [&](CArchive& ar) { return object->Serialize(ar); })) return LoadResult::Refused;
  // The stored bytes are dropped. The point is to run the store code over whatever values the
  // damaged input put into the object, so a store that fails does not change the result.
  StoreTo([&](CArchive& ar) { return object->Serialize(ar); });
  return LoadResult::Loaded;
}

ICreateGraphicObj* Factory() {
  return GetICreateGraphicObj();
}

// A job goes through load, layer extents, store and a second load. Two outcomes break the
// contract: a refused load that leaves layers behind, and a stored job that does not load again.
LoadResult RunJob(const BYTE* pData, size_t nSize) {
  CQvRef<IGraphicData> root(Factory()->CreateGraphicData());
  CQvRef<IValueRecord> options(Factory()->CreateValueRecord());
  if (!LoadFrom(pData, nSize, [&](CArchive& ar) { return root->Serialize(ar, options.Get()); })) {
    // A job that fails to load leaves the root empty.
    return root->GetLayerList()->GetLayerCount() == 0 ? LoadResult::Refused : LoadResult::ContractBroken;
  }
  ILayerList* pList = root->GetLayerList();
  for (int i = 0; i < pList->GetLayerCount(); ++i) {
    RECT rc;
    // The rectangle itself is not used; asking for it makes the layer work through the geometry it
    // loaded.
    pList->GetLayer(i)->GetRect(&rc, FALSE, nullptr, TRUE, TRUE);
  }
  const std::vector<BYTE> stored = StoreTo([&](CArchive& ar) { return root->Serialize(ar, options.Get()); });
  // What was stored loads again.
  CQvRef<IGraphicData> again(Factory()->CreateGraphicData());
  // The second load gets a new root and new options, so nothing left from the first can help it
  // succeed. Only its success is checked; the two boards are not compared. If the store failed,
  // the second load is given zero bytes.
  CQvRef<IValueRecord> againOptions(Factory()->CreateValueRecord());
  const BOOL bAgain =
      LoadFrom(stored.data(), stored.size(), [&](CArchive& ar) { return again->Serialize(ar, againOptions.Get()); });
  return bAgain ? LoadResult::Loaded : LoadResult::ContractBroken;
}

LoadResult RunDCode(const BYTE* pData, size_t nSize) {
  CQvRef<IDCodeManager> table(CreateIDCodeManager());
  if (!LoadFrom(pData, nSize, [&](CArchive& ar) { return table->Serialize(ar); })) return LoadResult::Refused;
  StoreTo([&](CArchive& ar) { return table->Serialize(ar); });
  // Lives outside the loop because its address goes into each GetRs274xText call, so one count
  // serves the whole table instead of starting over with each code.
  int nMacros = 0;
  for (int n = 0; n < table->GetDCodeCount(); ++n) {
    // The numbering can have gaps, so the loop runs over the whole count and passes over codes
    // without a definition.
    if (!table->IsDCodeDefined(n)) continue;
    RECT rc;
    table->GetDCodeInfo(n, nullptr, nullptr, nullptr, &rc, nullptr, nullptr);
    // The plain and the 45 degree extent both land in rc and are not looked at; the calls are made
    // to run the size calculations on loaded shapes.
    table->GetRotatedExtent(n, 45, &rc);
    CString sText;
    table->GetRs274xText(n, 0, 0, &nMacros, &sText);
  }
  return LoadResult::Loaded;
}

LoadResult RunDraw(const BYTE* pData, size_t nSize) {
  return RunRecord(Factory()->CreateDraw(), pData, nSize);
}

// Does the steps of RunRecord by hand, because the loaded library is needed once more afterwards
// as the source of a copy.
LoadResult RunPackageLib(const BYTE* pData, size_t nSize) {
  CQvRef<IPackageLib> lib(Factory()->CreatePackageLib());
  if (!LoadFrom(pData, nSize, [&](CArchive& ar) { return lib->Serialize(ar); })) return LoadResult::Refused;
  StoreTo([&](CArchive& ar) { return lib->Serialize(ar); });
  CQvRef<IPackageLib> copy(Factory()->CreatePackageLib());
  // Copying walks the loaded contents by another route than storing does. The copy is made after
  // the store, and lib is still held while it is read.
  copy->CopyFrom(lib.Get());
  return LoadResult::Loaded;
}

LoadResult RunProbeDB(const BYTE* pData, size_t nSize) {
  return RunRecord(Factory()->CreateProbeDB(), pData, nSize);
}

LoadResult RunPartClass(const BYTE* pData, size_t nSize) {
  return RunRecord(Factory()->CreatePartClassTable(), pData, nSize);
}

LoadResult RunFixture(const BYTE* pData, size_t nSize) {
  return RunRecord(Factory()->CreateFixtureSetting(), pData, nSize);
}

LoadResult RunRules(const BYTE* pData, size_t nSize) {
  return RunRecord(Factory()->CreateRecordList(), pData, nSize);
}

/// The view-information file: its header, then the display settings; a loaded one stores again.
LoadResult RunViewInfo(const BYTE* pData, size_t nSize) {
  // Calls SerializeDrawInfo rather than Serialize, which is why RunRecord does not fit here,
  // although the object is the same kind as in RunDraw.
  CQvRef<IDraw> draw(Factory()->CreateDraw());
  if (!LoadFrom(pData, nSize, [&](CArchive& ar) { return draw->SerializeDrawInfo(ar); })) return LoadResult::Refused;
  StoreTo([&](CArchive& ar) { return draw->SerializeDrawInfo(ar); });
  return LoadResult::Loaded;
}

/// Writes the input as the file pszName of a folder of its own, runs read over the folder
/// (ending in "/") and removes both again.
BOOL ReadAsFile(const BYTE* pData, size_t nSize, const char* pszName, const std::function<BOOL(const CString&)>& read) {
  // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
  // pointer to a literal. When no folder can be made, read is not called and the caller's
  // variables keep their starting values.
  char szFolder[] = "/tmp/vxfuzz-fileXXXXXX";
  if (mkdtemp(szFolder) == nullptr) return FALSE;
  const std::string sFile = std::string(szFolder) + "/" + pszName;
  if (FILE* f = std::fopen(sFile.c_str(), "wb")) {
    if (nSize > 0) std::fwrite(pData, 1, nSize, f);
    std::fclose(f);
  }
  // The callback runs even if the file could not be created, and then finds an empty folder.
  // Whatever it needs from the file must be taken before it returns, since the file is removed
  // right after.
  const BOOL bRead = read(CString(szFolder) + "/");
  std::remove(sFile.c_str());
  // rmdir removes only an empty folder, so a callback that causes further files to appear must
  // delete them itself, as RunRegistry does with the lock file.
  rmdir(szFolder);
  return bRead;
}

/// The input as the file "romans.aft", read as the stroke font set.
LoadResult RunStrokeFont(const BYTE* pData, size_t nSize) {
  CQvRef<CVectorFont> font(new CVectorFont);
  // This LoadFrom is the font's own method, not the archive helper above. It is given only the
  // folder, so the file has to carry the name the font looks for.
  return ReadAsFile(pData, nSize, "romans.aft", [&](const CString& sFolder) { return font->LoadFrom(sFolder); })
             ? LoadResult::Loaded
             : LoadResult::Refused;
}

/// Text templates: a refused file leaves the arrays as they were; a loaded one stores again.
LoadResult RunTextSample(const BYTE* pData, size_t nSize) {
  CStringArray asNames;
  CStringArray asTexts;
  // A marker that shows whether a refused read touched the arrays: afterwards there must still be
  // this one name and no text.
  asNames.Add("Kept");
  TextSampleResult result = TextSampleResult::CannotOpen;
  CString sWhere;
  ReadAsFile(pData, nSize, "samples.tsp", [&](const CString& sFolder) {
    result = ReadTextSampleFile(sFolder + "samples.tsp", asNames, asTexts, sWhere);
    return result == TextSampleResult::Done;
  });
  if (result != TextSampleResult::Done) {
    const bool bKept = asNames.GetSize() == 1 && asNames[0] == "Kept" && asTexts.IsEmpty();
    return bKept ? LoadResult::Refused : LoadResult::ContractBroken;
  }
  // Names and texts are matched by index. The check also notices a marker left in place by a good
  // read: three templates added behind it would give four names against three texts.
  if (asNames.GetSize() != asTexts.GetSize()) return LoadResult::ContractBroken;
  StoreTo([&](CArchive& ar) { return SerializeTextSamples(ar, asNames, asTexts); });
  return LoadResult::Loaded;
}

/// The zero-setting file: a refused file leaves the origin as it was.
LoadResult RunZeroSetting(const BYTE* pData, size_t nSize) {
  CStringArray layerNames;
  layerNames.Add("Top");
  layerNames.Add("Bottom");
  ORG_INFO org;
  // Arbitrary values that differ from zero, so a refused read that clears or overwrites the offset
  // is noticed.
  org.ptOffset = {7, 9};
  ZeroSettingResult result = ZeroSettingResult::CannotOpen;
  ReadAsFile(pData, nSize, "board.zst", [&](const CString& sFolder) {
    CString sWhere;
    result = LoadZeroSetting(sFolder + "board.zst", org, layerNames, sWhere);
    return result == ZeroSettingResult::Done;
  });
  if (result == ZeroSettingResult::Done) return LoadResult::Loaded;
  // The reference layer was not set above, so this relies on a new ORG_INFO starting with
  // iRefLayer at -1. Changing that default means changing this check.
  const bool bKept = org.iRefLayer == -1 && org.ptOffset.x == 7 && org.ptOffset.y == 9;
  return bKept ? LoadResult::Refused : LoadResult::ContractBroken;
}

/// The help index: every parent comes before its child.
LoadResult RunHelpIndex(const BYTE* pData, size_t nSize) {
  std::vector<HELP_ENTRY> entries;
  ReadAsFile(pData, nSize, "index.txt", [&](const CString& sFolder) {
    CString sProblem;
    entries = help::ReadIndex(sFolder + "index.txt", sProblem);
    return TRUE;
  });
  for (size_t i = 0; i < entries.size(); ++i) {
    // Entry 3 may name 0, 1 or 2 as its parent, or a negative number, but not itself or a later
    // entry. Code that builds the tree in one pass can then count on the parent being there
    // already.
    if (entries[i].nParent >= static_cast<int>(i)) return LoadResult::ContractBroken;
    // The answer is dropped; the call runs the path check on file names taken from the input.
    help::IsInsideFolder(entries[i].sFile);
  }
  // ReadIndex reports trouble only through sProblem, which is not looked at, so an index without
  // entries is what counts as refused.
  return entries.empty() ? LoadResult::Refused : LoadResult::Loaded;
}

/// Walks every key and value below pKey, at most nDepth levels deep.
void WalkKey(HKEY hKey, int nDepth) {
  char szName[256];
  BYTE data[512];
  for (DWORD i = 0;; ++i) {
    // Both sizes are in and out values: the call replaces them with the lengths it found, so they
    // are set anew on each round.
    DWORD nName = sizeof szName;
    DWORD nData = sizeof data;
    DWORD dwType = 0;
    const LONG nResult = RegEnumValue(hKey, i, szName, &nName, nullptr, &dwType, data, &nData);
    // A value too large for the buffers is passed over and the walk goes on to the next index. Any
    // other failure, the normal end of the list included, stops it.
    if (nResult != ERROR_SUCCESS && nResult != ERROR_MORE_DATA) break;
  }
  // Values are read before this test, so depth 0 still reads the key's own values. Starting with 8
  // covers the top key and eight levels below it, which bounds the recursion however deep the
  // input nests its keys.
  if (nDepth == 0) return;
  for (DWORD i = 0;; ++i) {
    DWORD nName = sizeof szName;
    if (RegEnumKeyEx(hKey, i, szName, &nName, nullptr, nullptr, nullptr, nullptr) != ERROR_SUCCESS) break;
    HKEY hSub = nullptr;
    // A subkey that is listed but does not open is skipped, and its neighbours are still walked.
    if (RegOpenKeyEx(hKey, szName, 0, KEY_READ, &hSub) != ERROR_SUCCESS) continue;
    WalkKey(hSub, nDepth - 1);
    RegCloseKey(hSub);
  }
}

/// The input as the registry file: every key is read, then a value written through the store
/// must read back, the damaged lines around it notwithstanding; a file that is not a store's is
/// refused and left byte for byte as it was.
LoadResult RunRegistry(const BYTE* pData, size_t nSize) {
  const char* pszOld = std::getenv("VEXA_REGISTRY");
  // The text is copied at once, because the pointer from getenv may no longer be valid after the
  // setenv below.
  const std::string sOld = pszOld != nullptr ? pszOld : "";
  DWORD dwBack = 0;
  bool bKept = false;
  ReadAsFile(pData, nSize, "registry.reg", [&](const CString& sFolder) {
    // Points the registry store at the input file. The environment belongs to the whole process,
    // so the old setting has to come back before this function returns.
    setenv("VEXA_REGISTRY", (sFolder + "registry.reg").GetString(), 1);
    WalkKey(HKEY_CURRENT_USER, 8);
    HKEY hKey = nullptr;
    if (RegCreateKey(HKEY_CURRENT_USER, "Software\\Vexa-ICT\\Fuzz", &hKey) == ERROR_SUCCESS) {
      const DWORD dwValue = 1234567;
      // The results of the write and the read are not tested one by one. dwBack starts at 0 and
      // reaches the written number only if the value could be read back.
      RegSetValueEx(hKey, "Probe", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dwValue), sizeof dwValue);
      DWORD nData = sizeof dwBack;
      RegQueryValueEx(hKey, "Probe", nullptr, nullptr, reinterpret_cast<BYTE*>(&dwBack), &nData);
      RegCloseKey(hKey);
    }
    std::string bytes;
    int nErrno = 0;
    // Compared here, inside the callback, because ReadAsFile deletes the file afterwards. It comes
    // after the write attempt, so it shows whether that attempt changed a file the store would not
    // accept.
    bKept = vx::ReadRegularFile(sFolder + "registry.reg", bytes, nErrno) &&
            bytes == std::string(reinterpret_cast<const char*>(pData), nSize);
    std::remove((sFolder + "registry.reg.lock").GetString());
    return TRUE;
  });
  // A variable that was unset is removed again rather than set to an empty text, as the two are
  // different states for getenv.
  if (pszOld != nullptr) {
    setenv("VEXA_REGISTRY", sOld.c_str(), 1);
  } else {
    unsetenv("VEXA_REGISTRY");
  }
  // The value read back decides first. bKept counts only when it did not come back: an unchanged
  // file is then a refusal, a changed one a broken contract.
  if (dwBack == 1234567) return LoadResult::Loaded;
  return bKept ? LoadResult::Refused : LoadResult::ContractBroken;
}

LoadResult RunJpeg(const BYTE* pData, size_t nSize) {
  CQvRef<IDib> dib(CreateIDib());
  return LoadFrom(pData, nSize, [&](CArchive& ar) { return dib->SerializeJpeg(ar); }) ? LoadResult::Loaded
                                                                                      : LoadResult::Refused;
}

LoadResult RunPng(const BYTE* pData, size_t nSize) {
  // Decodes straight from the input, with no archive between, unlike the JPEG target. The bitmap
  // is the caller's to free; without DeleteObject a long run would pile up handles.
  HBITMAP hBitmap = Png_Decode(pData, nSize);
  if (hBitmap == nullptr) return LoadResult::Refused;
  DeleteObject(hBitmap);
  return LoadResult::Loaded;
}

// Pairs the name a caller asks for with the function to run. FindTarget returns the first match,
// so a name used twice would hide the later entry. A new target needs its line here to be found by
// name or counted by GetTargets.
const LOAD_TARGET kTargets[] = {
    {"job", RunJob},
    {"dcode", RunDCode},
    {"draw", RunDraw},
    {"packagelib", RunPackageLib},
    {"probedb", RunProbeDB},
    {"partclass", RunPartClass},
    {"fixture", RunFixture},
    {"rules", RunRules},
    {"strokefont", RunStrokeFont},
    {"jpeg", RunJpeg},
    {"png", RunPng},
    {"textsample", RunTextSample},
    {"zerosetting", RunZeroSetting},
    {"helpindex", RunHelpIndex},
    {"viewinfo", RunViewInfo},
    {"registry", RunRegistry},
    {"cadformat", RunCadFormat},
    {"listlexer", RunListLexer},
    {"pinnames", RunPinNames},
    {"accel", RunAccel},
    {"pads", RunPads},
    {"cadence", RunCadence},
    {"gencad", RunGenCad},
    {"fab", RunFab},
    {"cadif", RunCadif},
    {"gerber", RunGerberImport},
    {"excellon", RunExcellonImport},
    {"fire", RunFireImport},
    {"siebmeyer", RunSiebMeyerImport},
    {"hpgl", RunHpglImport},
    {"dxf", RunDxfImport},
    {"dpf", RunDpfImport},
    {"smdoffset", RunSmdOffsetText},
    {"odbfeatures", RunOdbFeatures},
    {"odbeda", RunOdbEda},
    {"odbmatrix", RunOdbMatrix},
    {"odblzw", RunOdbLzw},
    {"importsink", RunImportSink},
    {"patternmatch", RunPatternMatch},
    {"select", RunSelectRules},
    {"pressbar", RunPressBarList},
    {"testlists", RunTestLists},
    {"cadxylist", RunCadXyList},
    {"docinfo", RunDocInfo},
    {"icnames", RunIcNames},
    {"ipc356", RunIpc356},
    {"tpnamelist", RunTpNameList},
    {"pdif", RunPdif},
    {"cr5000", RunCr5000},
    {"writertext", RunWriterText},
    {"devicesetting", RunDeviceSetting},
    {"bomtext", RunBomText},
    {"hpoptions", RunHPOptions},
    {"spnreport", RunSpnReport},
    {"hpboard", RunHPBoard},
    {"jettext", RunJetText},
    {"tristeps", RunTriSteps},
    {"tritext", RunTriText},
    {"testvalues", RunTestValues},
    {"unidat", RunUnidat},
    {"protel", RunProtel},
    {"gerberboard", RunGerberBoard},
    {"excellonboard", RunExcellonBoard},
    {"fireboard", RunFireBoard},
    {"siebmeyerboard", RunSiebMeyerBoard},
    {"imagesink", RunImageSink},
    {"viewerdoc", RunViewerDocument},
    {"boardstation", RunBoardstation},
    {"aperturetemplate", RunApertureTemplate},
    {"aperturelist", RunApertureList},
    {"bomreport", RunBomReport},
    {"nailmap", RunNailMap},
    {"panelfile", RunPanelFile},
    {"keyfile", RunKeyFile},
    {"narread", RunNarRead},
    {"devicelibrary", RunDeviceLibrary},
    {"grfixturereport", RunGRFixtureReport},
    {"narfile", RunNarFile},
    {"hptrace", RunHPTrace},
    {"transfernails", RunTransferNails},
    {"wirelisting", RunWireListing},
    {"hpwirereport", RunHPWireReport},
    {"testaspcb", RunTestAsPcb},
    {"ictipc356", RunIctIpc356},
    {"scanedge", RunScanEdge},
    {"cadcommand", RunCadCommand},
};

}  // namespace

// The pointer leads to the static table, so it stays valid for the whole program and must not be
// freed. pCount is written without a test and cannot be null.
const LOAD_TARGET* GetTargets(int* pCount) {
  *pCount = static_cast<int>(std::size(kTargets));
  return kTargets;
}

// The match is exact, upper and lower case included, and an unknown name gives null. Making a
// std::string compares the characters instead of the two pointers; pszName itself must not be
// null.
const LOAD_TARGET* FindTarget(const char* pszName) {
  for (const LOAD_TARGET& target : kTargets) {
    if (std::string(target.pszName) == pszName) return &target;
  }
  return nullptr;
}

}  // namespace vxfuzz

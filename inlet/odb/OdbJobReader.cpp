// The job walk: matrix, step choice, user symbols, steps and their headers, step-and-repeat
// flattening, layer creation, EDA data and components of plain steps, and the profile.
#include "OdbJobReader.h"

#include <base/FileFind.h>
#include <common/Saturate.h>
#include <corekit/NumberScan.h>
#include <datainput/IDataInputPara.h>
#include <datainput/IImageInput.h>
#include <datainput/InputBudget.h>
#include <datainput/ReadBudget.h>

#include <algorithm>

#include "OdbText.h"
#include "res/InletResource.h"

namespace {

// Pairs a type word of the matrix with the layer code that CreateLayer receives.
struct CLayerType {
  const char* pszType;
  int nCode;
};

// The words are lower case because KeyLine lowers the values compared with them. A type not listed
// here gets -1 from LayerCode, and ReadMatrixText then drops its row.
constexpr CLayerType kLayerTypes[] = {
    {"signal", 0},      {"power_ground", 1}, {"mixed", 2}, {"solder_mask", 3}, {"solder_paste", 4},
    {"silk_screen", 5}, {"drill", 6},        {"rout", 8},  {"document", 8},
};
// Also given to rows of any type whose context is not "board".
constexpr int kDocumentCode = 8;
// Not in the table above: no matrix type maps to it, and ReadStepProfile uses it for the profile
// layer.
constexpr int kProfileCode = 7;

int LayerCode(const CString& sType) {
  for (const CLayerType& type : kLayerTypes)
    if (sType == type.pszType) return type.nCode;
  return -1;
}

// A matrix or step-header line as key and value, lower-cased and trimmed; false when either is
// empty.
bool KeyLine(const CString& line, CString& sKey, CString& sValue) {
  // Splits at the first equals sign, so "NAME=A=B" gives the key "name" and the value "a=b".
  const int nEqual = line.Find('=');
  if (nEqual < 0) return false;
  sKey = line.Left(nEqual);
  sKey.Trim();
  sKey.MakeLower();
  sValue = line.Mid(nEqual + 1);
  sValue.Trim();
  sValue.MakeLower();
  return !sKey.IsEmpty() && !sValue.IsEmpty();
}

// Tests a prefix only: the word may run on, so "step" also matches "STEP {" and "steps".
bool StartsWithNoCase(const CString& line, const char* pszWord) {
  const int n = static_cast<int>(std::char_traits<char>::length(pszWord));
  return line.GetLength() >= n && line.Left(n).CompareNoCase(pszWord) == 0;
}

// "jobs/demo/" gives "demo". A path without a slash gives an empty string, and Run then sets no
// title.
CString FolderTitle(CString sFolder) {
  sFolder.TrimRight("/\\");
  const int nSlash = std::max(sFolder.ReverseFind('/'), sFolder.ReverseFind('\\'));
  return nSlash >= 0 ? sFolder.Mid(nSlash + 1) : CString();
}

}  // namespace

// Both pointers may be null. pStepName goes both ways: it preselects a step in the chooser and
// receives the chosen one.
OdbJobReader::OdbJobReader(CString* pStepName, StepChooser fnChooser)
    : m_pStepName(pStepName), m_fnChooser(fnChooser) {}

OdbJobReader::~OdbJobReader() = default;

void OdbJobReader::SetTarget(IDataInputPara* pPara, IImageInput* pImage) {
  m_pPara = pPara;
  m_pImage = pImage;
  // Only the first target becomes the step image; later calls change m_pImage alone.
  if (m_pStepImage == nullptr) m_pStepImage = pImage;
}

// Keeps m_imageFeatures in step with the images: a copy starts with the count of its source, an
// empty image with 0. The cost of step repeats is worked out from these counts, so images that
// take part in them must be made here.
IImageInput* OdbJobReader::NewImage(IImageInput* pSource) {
  IImageInput* pImage = m_pPara->CreateIImageInput(pSource);
  if (pImage != nullptr) m_imageFeatures[pImage] = pSource != nullptr ? m_imageFeatures[pSource] : 0;
  return pImage;
}

// Returns an empty string, with a message, for a name that OdbSafeName refuses, so callers must be
// ready for that. A safe name that is not found still gives a path, which then fails the caller's
// file or folder test.
CString OdbJobReader::JoinName(const CString& sFolder, const CString& sName) {
  if (!OdbSafeName(sName.GetString())) {
    CString s;
    s.Format(InletString(IDS_ODB_UNSAFE_NAME), sName.GetString());
    m_pPara->InputErrorLog(s);
    return CString();
  }
  const CString sFound = OdbFindEntry(sFolder, sName);
  return sFound.IsEmpty() ? sFolder + "/" + sName : sFound;
}

// The order matters: the matrix names the steps and layers, the user symbols must be there before
// any layer's symbol table refers to them, and layers are created only once the step and its
// repeats are complete.
BOOL OdbJobReader::Run(const char* pszJobFolder, IDataInputPara* pPara) {
  if (pPara == nullptr || pszJobFolder == nullptr) return FALSE;
  m_pPara = pPara;
  m_sJobFolder = pszJobFolder;
  m_sJobFolder.TrimRight("/\\");
  m_sJobRoot = OdbRealPath(m_sJobFolder);
  m_pPara->SetBarText(InletString(IDS_ODB_CAPTION));
  m_packages.clear();
  // The step image shows the progress text and converts step-header numbers, so it has to exist
  // before the first step is read.
  m_pStepImage = m_pImage = NewImage(nullptr);
  if (m_pStepImage == nullptr) return FALSE;
  const CString sTitle = FolderTitle(m_sJobFolder);
  if (!sTitle.IsEmpty()) m_pPara->SetTitle(sTitle);
  if (!ReadMatrix()) {
    CString s;
    s.Format(InletString(IDS_ODB_NO_STEP), m_sJobFolder.GetString());
    m_pPara->InputErrorLog(s);
    return FALSE;
  }
  const CString sStep = ChooseStep();
  if (sStep.IsEmpty()) return FALSE;
  // Before ReadStep: a "$" record naming a user symbol is refused if that symbol is not yet in
  // m_symbolNames.
  ReadUserSymbols();
  OdbStep root;
  if (!ReadStep(sStep, root, true)) return FALSE;
  const CString sStepFolder = JoinName(m_sJobFolder + "/steps", sStep);
  if (root.repeats.empty()) {
    CreateStepLayers(root);
    // Comes after CreateStepLayers, which fills m_rowLayer, and only for a step without repeats.
    ReadEdaAndComponents(sStepFolder);
    if (m_pPara->IsStop()) return FALSE;
  } else {
    // The root is on the chain from the start, so a child that repeats the root is found to be a
    // cycle.
    std::vector<CString> chain{root.sName};
    if (!Flatten(root, chain)) return FALSE;
    CreateStepLayers(root);
  }
  // Its outcome does not change the result: a job without a profile still succeeds.
  ReadStepProfile(sStepFolder);
  return TRUE;
}

bool OdbJobReader::ReadMatrix() {
  std::vector<CString> lines;
  const CString sMatrix = JoinName(m_sJobFolder, "matrix");
  // The folder is tested on its own because JoinName can turn an empty folder into "/matrix", a
  // path outside the job.
  if (sMatrix.IsEmpty() || !ReadJobLines(JoinName(sMatrix, "matrix"), lines)) return false;
  return ReadMatrixText(lines);
}

// Walks the lines with two flags that tell which kind of block is open. Layers are kept in the
// order of the file, and that row index is used from here on for images, feature maps and layer
// numbers. Success needs at least one step, but not a layer.
bool OdbJobReader::ReadMatrixText(const std::vector<CString>& lines) {
  m_steps.clear();
  m_layers.clear();
  bool bStep = false;
  bool bLayer = false;
  OdbMatrixLayer row;
  bool bBoard = false;
  // Called at "}", at the start of another block and at the end of the text, so a missing brace
  // does not lose a row. Clearing bLayer keeps a row from being stored twice.
  auto finishRow = [&]() {
    if (bLayer && row.nCode >= 0 && !row.sName.IsEmpty()) {
      // Applied here and not at the key itself, since context may come before or after type. A
      // "signal" row with another context than "board" ends with code 8 instead of 0.
      if (!bBoard) row.nCode = kDocumentCode;
      m_layers.push_back(row);
    }
    bLayer = false;
  };
  for (CString line : lines) {
    line.TrimLeft();
    line.TrimRight();
    CString sKey;
    CString sValue;
    if (line == "}") {
      finishRow();
      bStep = false;
    } else if (StartsWithNoCase(line, "step")) {
      finishRow();
      bStep = true;
    } else if (StartsWithNoCase(line, "layer")) {
      finishRow();
      bStep = false;
      bLayer = true;
      // A row without a context line therefore counts as a document layer.
      bBoard = false;
      row = OdbMatrixLayer();
    } else if (KeyLine(line, sKey, sValue)) {
      if (bStep && sKey == "name") m_steps.push_back(sValue);
      if (!bLayer) continue;
      if (sKey == "type") row.nCode = LayerCode(sValue);
      if (sKey == "context") bBoard = sValue == "board";
      if (sKey == "name") row.sName = sValue;
      // Any value but "positive" makes the layer negative; without the line the row keeps its
      // default.
      if (sKey == "polarity") row.bPositive = sValue == "positive";
      if (sKey == "start_name") row.sStartName = sValue;
      if (sKey == "end_name") row.sEndName = sValue;
    }
  }
  finishRow();
  return !m_steps.empty();
}

// A single step is taken without asking, and *m_pStepName is then left as it was. An empty result
// means that nothing was chosen, which ends Run.
CString OdbJobReader::ChooseStep() {
  if (m_steps.size() == 1) return m_steps.front();
  CStringArray names;
  int nPreselect = -1;
  for (size_t i = 0; i < m_steps.size(); ++i) {
    names.Add(m_steps[i]);
    // The names in m_steps are lower case, so the preselected name must be too; without a match -1
    // is passed on.
    if (m_pStepName != nullptr && m_steps[i] == *m_pStepName) nPreselect = static_cast<int>(i);
  }
  const int nChosen = m_fnChooser != nullptr ? m_fnChooser(names, nPreselect) : -1;
  // Covers a missing chooser, which counts as -1, as well as any index outside the list.
  if (nChosen < 0 || nChosen >= static_cast<int>(m_steps.size())) return CString();
  if (m_pStepName != nullptr) *m_pStepName = m_steps[static_cast<size_t>(nChosen)];
  return m_steps[static_cast<size_t>(nChosen)];
}

// Gives each symbol folder an image of its own. m_symbolNames and m_symbolImages run in parallel,
// so an entry must go into both or neither.
void OdbJobReader::ReadUserSymbols() {
  const CString sFolder = JoinName(m_sJobFolder, "symbols");
  if (sFolder.IsEmpty() || !OdbIsFolder(sFolder)) return;
  std::vector<CString> names;
  CFileFind find;
  BOOL bMore = find.FindFile(sFolder + "/*");
  while (bMore) {
    // FindNextFile has to run before the first name can be read. Its result tells whether another
    // entry follows, so the last entry is still handled after it returns zero.
    bMore = find.FindNextFile();
    if (find.IsDirectory() && !find.IsDots()) names.push_back(find.GetFileName());
  }
  for (const CString& sName : names) {
    if (!OdbSafeName(sName.GetString())) continue;
    m_pImage = NewImage(nullptr);
    if (m_pImage == nullptr) return;
    // Sends the log lines to the import's log and selects the messages worded for symbols.
    m_bReadingLayer = false;
    const std::string sLower = OdbLower(sName.GetString());
    // A symbol that could not be read goes into neither list, and records that define it by name
    // are refused later. The folder is opened by its name as found, while the lower-case form is
    // the one stored.
    if (!ReadFeatures(sFolder + "/" + sName, sLower.c_str())) continue;
    m_symbolNames.push_back(sLower);
    m_symbolImages.push_back(m_pImage);
  }
}

// Fills step.images by matrix row, with null for a row that was not read. One readable layer is
// enough for success; missing layer folders are then passed over without a message.
bool OdbJobReader::ReadStep(const CString& sName, OdbStep& step, bool bRoot) {
  step.sName = sName;
  m_pStepImage->SetBarText("Input Step..." + sName);
  const CString sStepFolder = JoinName(m_sJobFolder + "/steps", sName);
  if (sStepFolder.IsEmpty()) return false;
  if (!ReadStepHeader(JoinName(sStepFolder, "stephdr"), step)) return false;
  const CString sLayers = JoinName(sStepFolder, "layers");
  step.images.assign(m_layers.size(), nullptr);
  // Only the root's rows become layers of the import, so child steps must not touch these two
  // tables.
  if (bRoot) {
    m_rowFeatureMaps.assign(m_layers.size(), std::vector<int>());
    m_rowLayer.assign(m_layers.size(), -1);
  }
  bool bAny = false;
  std::vector<size_t> absent;
  for (size_t i = 0; i < m_layers.size(); ++i) {
    const CString sLayer = JoinName(sLayers, m_layers[i].sName);
    if (sLayer.IsEmpty()) continue;
    if (!OdbIsFolder(sLayer)) {
      absent.push_back(i);
      continue;
    }
    if (m_pPara->IsStop()) return false;
    // ReadFeatures draws into m_pImage, so each layer needs a fresh image here.
    m_pImage = NewImage(nullptr);
    if (m_pImage == nullptr) return false;
    m_bReadingLayer = true;
    // The slot stays null, so an image that may be partly filled is not used.
    if (!ReadFeatures(sLayer, m_layers[i].sName)) continue;
    step.images[i] = m_pImage;
    // Moved out at once, because the next feature file clears m_featureMap.
    if (bRoot) m_rowFeatureMaps[i] = std::move(m_featureMap);
    bAny = true;
  }
  if (bAny) return true;
  // A step of which no layer could be read names the layers whose folders it lacks: their
  // features are missing.
  m_bReadingLayer = true;
  for (size_t i : absent) NameMissingFeatures(JoinName(sLayers, m_layers[i].sName), m_layers[i].sName);
  return NoLayerRead(sName);
}

// Returns false in every case, so that ReadStep can log and fail in one statement.
bool OdbJobReader::NoLayerRead(const CString& sStep) {
  CString s;
  s.Format(InletString(IDS_ODB_NO_LAYER_READ), sStep.GetString());
  m_pPara->InputErrorLog(s);
  return false;
}

// A step without a header is accepted and keeps its defaults; a header that is there but cannot be
// read fails the step. Single rejected lines are logged and do not.
bool OdbJobReader::ReadStepHeader(const CString& sPath, OdbStep& step) {
  std::vector<CString> lines;
  if (sPath.IsEmpty() || !OdbIsFile(sPath)) return true;
  if (!ReadJobLines(sPath, lines)) return false;
  for (const CString& line : ParseStepHeader(lines, m_pStepImage, step)) m_pPara->InputErrorLog("stephdr: " + line);
  return true;
}

// Step-header numbers are kept as read until the end of the file, since the units line of newer
// jobs may follow them.
std::vector<CString> ParseStepHeader(const std::vector<CString>& lines, IImageInput* pImage, OdbStep& step) {
  // The values stand in the order x, y, dx, dy, each with the line it came from. An empty line
  // means that the value was not given.
  struct CRawRepeat {
    OdbStepRepeat entry;
    double fValues[4] = {};
    CString sLines[4];
    CString sRefusal;  ///< the count line that is no whole number, with the reason
  };
  std::vector<CRawRepeat> repeats;
  double fDatum[2] = {};
  CString sDatumLines[2];
  int nUnit = 0;
  bool bBlock = false;
  for (CString line : lines) {
    line.Trim();
    CString sKey;
    CString sValue;
    int nLineUnit = 0;
    if (OdbUnitsLine(OdbLower(line.GetString()), nLineUnit)) {
      // The last units line applies to all numbers of the header, including those above it.
      nUnit = nLineUnit;
    } else if (StartsWithNoCase(line, "step-repeat")) {
      bBlock = true;
      repeats.emplace_back();
    } else if (line == "}") {
      bBlock = false;
    } else if (KeyLine(line, sKey, sValue)) {
      double fValue = 0.0;
      // A value that is no number is treated as if its line were absent, which leaves the default
      // in place.
      const bool bNumber = OdbNumber(sValue.GetString(), fValue);
      if (!bBlock) {
        const int nAxis = sKey == "x_datum" ? 0 : sKey == "y_datum" ? 1 : -1;
        if (nAxis >= 0 && bNumber) {
          fDatum[nAxis] = fValue;
          sDatumLines[nAxis] = line;
        }
        continue;
      }
      // There is an entry to take, since bBlock is set only together with emplace_back.
      CRawRepeat& r = repeats.back();
      static const char* const kCoords[] = {"x", "y", "dx", "dy"};
      for (int k = 0; k < 4; ++k)
        if (sKey == kCoords[k] && bNumber) {
          r.fValues[k] = fValue;
          r.sLines[k] = line;
        }
      if (sKey == "name") r.entry.sName = sValue;
      if (sKey == "nx" || sKey == "ny") {
        const CString sCount = line.Mid(line.Find('=') + 1);
        const NUMBER_SCAN eCount = OdbWhole(sCount.GetString(), sKey == "nx" ? r.entry.nx : r.entry.ny);
        // The first bad count is kept as the reason; a later one in the same block does not
        // replace it.
        if (eCount != NUMBER_OK && r.sRefusal.IsEmpty())
          r.sRefusal = line + ": " + CNumberScan::Reason(eCount, sCount.GetString());
      }
      if (sKey == "angle" && bNumber) r.entry.fAngle = fValue;
      if (sKey == "mirror") r.entry.bMirror = sValue == "yes";
    }
  }
  std::vector<CString> rejected;
  const double fFactor = OdbUnitFactor(nUnit);
  // Does nothing for a value that was not given. One too large for a LONG puts its line on the
  // rejected list and leaves the default, and the repeat it belongs to is still kept.
  auto convert = [&](double fValue, const CString& sLine, LONG& nOut) {
    if (sLine.IsEmpty()) return;
    if (!FitsLong(fValue * fFactor)) {
      rejected.push_back(sLine);
      return;
    }
    nOut = pImage->FormatValue(fValue, static_cast<UINT>(nUnit));
  };
  convert(fDatum[0], sDatumLines[0], step.nDatumX);
  convert(fDatum[1], sDatumLines[1], step.nDatumY);
  for (CRawRepeat& r : repeats) {
    // Without a name there is no step to place, so the block is dropped without a message.
    if (r.entry.sName.IsEmpty()) continue;
    // Without both counts the number of copies is unknown, so the repeat is left out as a whole,
    // not placed with a default count.
    if (!r.sRefusal.IsEmpty()) {
      CString s;
      s.Format(InletString(IDS_ODB_REPEAT_NUMBER), r.sRefusal.GetString(), r.entry.sName.GetString());
      rejected.push_back(s);
      continue;
    }
    convert(r.fValues[0], r.sLines[0], r.entry.x);
    convert(r.fValues[1], r.sLines[1], r.entry.y);
    convert(r.fValues[2], r.sLines[2], r.entry.dx);
    convert(r.fValues[3], r.sLines[3], r.entry.dy);
    step.repeats.push_back(r.entry);
  }
  return rejected;
}

// Charges the job's budget before the work is done. The cost is capped at SIZE_MAX because size_t
// may be narrower than 64 bits, where a plain cast could turn a huge cost into a small one.
bool OdbJobReader::SpendOnRepeat(const OdbStep& parent, const OdbStepRepeat& entry, uint64_t nCost) {
  return m_budget.Take(static_cast<size_t>(std::min<uint64_t>(nCost, SIZE_MAX)), [&] {
    CString s;
    s.Format(InletString(IDS_ODB_REPEAT_BUDGET), parent.sName.GetString(), entry.sName.GetString(), entry.nx, entry.ny,
             static_cast<unsigned long long>(kInputBudget));
    m_pPara->InputErrorLog(s);
  });
}

// Works depth first: a child is read and has its own repeats placed into it before it is copied
// into this step. The chain holds the steps from the root down to this one, so a step may be used
// in several branches but not inside itself.
bool OdbJobReader::Flatten(OdbStep& step, std::vector<CString>& chain) {
  // A child named by several repeats of this step is read and flattened once. Each level of the
  // recursion has its own cache.
  std::map<std::string, std::unique_ptr<OdbStep>> cache;
  for (const OdbStepRepeat& entry : step.repeats) {
    if (std::find(chain.begin(), chain.end(), entry.sName) != chain.end()) {
      CString s;
      s.Format(InletString(IDS_ODB_REPEAT_CYCLE), entry.sName.GetString());
      m_pPara->InputErrorLog(s);
      return false;
    }
    // Skips this repeat only. The test also makes sure that PlaceChild can turn the counts into
    // unsigned numbers.
    if (entry.nx < 1 || entry.ny < 1) {
      CString s;
      s.Format(InletString(IDS_ODB_REPEAT_COUNT), entry.sName.GetString(), entry.nx, entry.ny);
      m_pPara->InputErrorLog(s);
      continue;
    }
    std::unique_ptr<OdbStep>& pChild = cache[entry.sName.GetString()];
    if (!pChild) {
      pChild = std::make_unique<OdbStep>();
      if (!ReadStep(entry.sName, *pChild, false)) return false;
      // On the chain only while its own repeats are placed, so that its siblings may use it too.
      chain.push_back(entry.sName);
      const bool bFlat = Flatten(*pChild, chain);
      chain.pop_back();
      if (!bFlat) return false;
    }
    m_pStepImage->SetBarText("Step repeat..." + entry.sName + "->" + step.sName);
    if (!PlaceChild(step, *pChild, entry)) return false;
  }
  return true;
}

bool OdbJobReader::PlaceChild(OdbStep& parent, const OdbStep& child, const OdbStepRepeat& entry) {
  // The shift that brings the child's datum onto the entry's point: with x 500 and a datum of 100
  // the child moves by 400.
  const LONG dx = SatSub(entry.x, child.nDatumX);
  const LONG dy = SatSub(entry.y, child.nDatumY);
  const bool bMoved = dx != 0 || dy != 0 || entry.fAngle != 0.0 || entry.bMirror;
  const uint64_t nCopies = static_cast<uint64_t>(entry.nx) * static_cast<uint64_t>(entry.ny);
  // The same index means the same matrix row in both steps, so a child's layer lands on the
  // parent's layer of that name.
  for (size_t i = 0; i < child.images.size() && i < parent.images.size(); ++i) {
    IImageInput* pChild = child.images[i];
    if (pChild == nullptr) continue;
    const uint64_t nChild = m_imageFeatures[pChild];
    IImageInput* pParent = parent.images[i];
    const uint64_t nParent = pParent != nullptr ? m_imageFeatures[pParent] : 0;
    // Every copy costs at least one unit, so that copies of an empty layer are bounded too.
    const uint64_t nCopyCost = SatMulCount(nCopies, std::max<uint64_t>(nChild, 1));
    // Covers the copy of the parent, the moved copy of the child and the grid. With 100 features
    // in the parent, 20 in a moved child and 2 by 3 copies, that is 100 + 20 + 120 = 240, charged
    // before any image is made.
    if (!SpendOnRepeat(parent, entry, SatAddCount(SatAddCount(nParent, bMoved ? nChild : 0), nCopyCost))) return false;
    // A copy of the parent's layer takes the copies, so that a layer another step placed
    // unchanged is never written to.
    pParent = NewImage(pParent);
    if (pParent == nullptr) return false;
    parent.images[i] = pParent;
    IImageInput* pPlaced = pChild;
    // The child is cached and may be placed again by another repeat, so the movement is applied to
    // a copy.
    if (bMoved) {
      pPlaced = NewImage(pChild);
      if (pPlaced == nullptr) return false;
      POINT centre = {entry.x, entry.y};
      // The order counts: after the shift the datum lies on centre, so the rotation and the
      // mirroring that follow leave it there.
      if (dx != 0 || dy != 0) m_pPara->OffsetImageInput(pPlaced, dx, dy);
      if (entry.fAngle != 0.0) m_pPara->RotateImageInput(pPlaced, static_cast<float>(entry.fAngle), &centre);
      if (entry.bMirror) m_pPara->MirrorImageInput(pPlaced, 1, 0, &centre);
    }
    for (int r = 0; r < entry.ny; ++r)
      for (int c = 0; c < entry.nx; ++c) {
        // nx counts columns spaced by dx, ny rows spaced by dy, and the first copy stays in place:
        // 3 columns with dx 1000 lie at 0, 1000 and 2000. The product is formed in 64 bits before
        // it is cut to a LONG.
        const LONG nX = SatLong(static_cast<int64_t>(c) * entry.dx);
        const LONG nY = SatLong(static_cast<int64_t>(r) * entry.dy);
        m_pPara->CopyImageInput(pParent, pPlaced, nX, nY);
      }
    // Keeps the count right for the next repeat, and for the case where this parent is itself
    // placed in another step. In the example above it becomes 100 + 120 = 220.
    m_imageFeatures[pParent] += nCopies * nChild;
  }
  return true;
}

void OdbJobReader::CreateStepLayers(const OdbStep& step) {
  for (size_t i = 0; i < m_layers.size() && i < step.images.size(); ++i) {
    if (step.images[i] == nullptr) continue;
    OdbMatrixLayer& row = m_layers[i];
    CString sPath = m_sJobFolder;
    m_pPara->CreateLayer(step.images[i], row.sName, sPath, row.nCode, row.bPositive ? 1 : 0, row.sStartName,
                         row.sEndName);
    // Layers are numbered in the order of creation, and a row without an image keeps -1: if rows 0
    // and 2 were read, the table holds 0, -1, 1. The counter must therefore go up with each
    // CreateLayer call.
    if (i < m_rowLayer.size()) m_rowLayer[i] = m_nCreatedLayers;
    ++m_nCreatedLayers;
  }
}

// Grows both tables as needed, with -1 for rows in between that have no layer. A negative row is
// ignored.
void OdbJobReader::SetRowLayer(int nRow, int nLayer, std::vector<int> featureMap) {
  if (nRow < 0) return;
  const size_t nIndex = static_cast<size_t>(nRow);
  if (m_rowLayer.size() <= nIndex) m_rowLayer.resize(nIndex + 1, -1);
  if (m_rowFeatureMaps.size() <= nIndex) m_rowFeatureMaps.resize(nIndex + 1);
  m_rowLayer[nIndex] = nLayer;
  m_rowFeatureMaps[nIndex] = std::move(featureMap);
}

// Missing EDA data or component folders are no error, and the reading goes on without them. The
// packages are handed over last, and not at all once the import has been stopped.
void OdbJobReader::ReadEdaAndComponents(const CString& sStepFolder) {
  ReadEdaData(JoinName(sStepFolder, "eda"));
  if (m_pPara->IsStop()) return;
  const CString sLayers = JoinName(sStepFolder, "layers");
  const CString sTop = JoinName(sLayers, "comp_+_top");
  if (OdbIsFolder(sTop)) {
    ReadComponents(sTop, true);
    if (m_pPara->IsStop()) return;
  }
  const CString sBottom = JoinName(sLayers, "comp_+_bot");
  if (OdbIsFolder(sBottom)) {
    ReadComponents(sBottom, false);
    if (m_pPara->IsStop()) return;
  }
  for (OdbPackage& package : m_packages)
    m_pPara->AddPackage(package.sName, package.outline.data(), static_cast<int>(package.outline.size()));
}

// The profile becomes one more layer, after the matrix layers. Without a file, or when it cannot
// be read, no layer is created and the count stays as it was.
void OdbJobReader::ReadStepProfile(const CString& sStepFolder) {
  const CString sProfile = JoinName(sStepFolder, "profile");
  if (!OdbIsFile(sProfile)) return;
  m_pImage = NewImage(nullptr);
  if (m_pImage == nullptr || !ReadProfile(sProfile)) return;
  CString sName = "profile";
  CString sPath = sStepFolder;
  m_pPara->CreateLayer(m_pImage, sName, sPath, kProfileCode, 1, CString(), CString());
  ++m_nCreatedLayers;
}

// Shortens paths for messages: with the job folder "/jobs/demo", "/jobs/demo/steps/a/profile"
// becomes "steps/a/profile". The slash in the prefix keeps "/jobs/demo2" from matching.
CString OdbJobReader::JobName(const CString& sPath) const {
  const CString sFolder = m_sJobFolder + "/";
  return sPath.Left(sFolder.GetLength()) == sFolder ? sPath.Mid(sFolder.GetLength()) : sPath;
}

// Logs the reason for a failure itself, so callers only pass the result on. A result that is
// neither of the two tested below is reported as not regular.
bool OdbJobReader::OpenJobFile(const CString& sPath, bool bCompressed, COdbTextFile& file) {
  const COdbTextFile::OPEN_RESULT eResult = file.Open(sPath, JobName(sPath), m_sJobRoot, bCompressed);
  if (eResult == COdbTextFile::kOpened) return true;
  UINT nMessage = IDS_ODB_NOT_REGULAR;
  if (eResult == COdbTextFile::kNotCompressed) nMessage = IDS_ODB_NOT_COMPRESSED;
  if (eResult == COdbTextFile::kNotOpened) nMessage = IDS_CANNOT_OPEN;
  CString s;
  s.Format(InletString(nMessage), file.GetName().GetString());
  m_pPara->InputErrorLog(s);
  return false;
}

// A missing file gives false without a message. When a line is too long, the lines before it are
// already in the vector, so callers must not use it after a failure.
bool OdbJobReader::ReadJobLines(const CString& sPath, std::vector<CString>& lines) {
  COdbTextFile file;
  if (!OdbIsFile(sPath) || !OpenJobFile(sPath, false, file)) return false;
  CString line;
  while (file.ReadLine(line)) lines.push_back(line);
  if (!file.IsLineTooLong()) return true;
  m_pPara->InputErrorLog(file.TooLongMessage());
  return false;
}

// The plain file wins over the one with ".z", and if it is there but refused, the compressed one
// is not tried. If neither exists, the result is false and nothing is logged.
bool OdbJobReader::OpenFeatureFile(const CString& sFolder, const char* pszBase, COdbTextFile& file) {
  const CString sPlain = JoinName(sFolder, pszBase);
  if (OdbIsFile(sPlain)) return OpenJobFile(sPlain, false, file);
  const CString sCompressed = JoinName(sFolder, CString(pszBase) + ".z");
  return OdbIsFile(sCompressed) && OpenJobFile(sCompressed, true, file);
}

// Hands the lines to fnLine one by one and moves the progress bar. Lines before a refusal have
// already been handled by then, so on false the caller has to discard what they produced.
template <class F>
bool OdbJobReader::ReadLines(COdbTextFile& file, const CString& sName, F fnLine) {
  const uint64_t nStep = file.GetLength() / 100;
  uint64_t nTotal = 0;
  uint64_t nConsumed = 0;
  CString line;
  while (file.ReadLine(line)) {
    const uint64_t nNow = file.GetConsumed();
    nTotal += nNow - nConsumed;
    nConsumed = nNow;
    // nTotal holds the bytes not yet shown on the bar. With 1000 bytes a step is 10, so a line of
    // 35 moves the bar three times and carries 5 over. Below 100 bytes nStep is 0, and the test
    // for it keeps this loop from running for ever.
    while (nStep > 0 && nTotal > nStep) {
      m_pImage->StepIt();
      nTotal -= nStep;
    }
    fnLine(line);
  }
  if (file.IsLineTooLong()) {
    // The file is refused whole: what came before the line would be a part of it passed off as
    // the whole.
    m_pPara->InputErrorLog(file.TooLongMessage());
    return false;
  }
  // Unlike a line that is too long, damaged compressed data does not refuse the file: the lines
  // read up to there are kept and a message is logged.
  if (file.GetError() == CompressedFileReader::kCorrupt) {
    CString s;
    s.Format(InletString(IDS_ODB_CORRUPT), sName.GetString());
    LogText(s);
  }
  return true;
}

// Reads into m_pImage, which the caller must have set to a new image, and leaves the feature
// numbering in m_featureMap for the caller to take. A refused record is logged and the reading
// goes on.
BOOL OdbJobReader::ReadFeatures(const CString& sFolder, const char* pszName) {
  COdbTextFile file;
  if (!OpenFeatureFile(sFolder, "features", file)) {
    NameMissingFeatures(sFolder, pszName);
    return FALSE;
  }
  BeginFeatureFile(pszName);
  m_pImage->SetBarText(CString(m_bReadingLayer ? "Input Layer..." : "Input Symbol...") + pszName);
  m_pImage->SetPos(0);
  const bool bRead = ReadLines(file, m_sFileName, [this](const CString& line) {
    if (!ParseFeatureLine(line)) LogLine(line);
  });
  // BeginFeatureFile leaves the unit alone, so without this the next file would start in the unit
  // of this one.
  m_nUnit = 0;
  // The count that PlaceChild later uses to work out the cost of copying this image.
  m_imageFeatures[m_pImage] += static_cast<uint64_t>(m_nImageFeatures);
  return bRead ? TRUE : FALSE;
}

// A folder without a features file, or whose file is a link to nothing or to itself, is named:
// its layer or symbol is left out. A file that is there but refused was named when it was opened.
void OdbJobReader::NameMissingFeatures(const CString& sFolder, const char* pszName) {
  const CString sPlain = JoinName(sFolder, "features");
  if (OdbIsFile(sPlain) || OdbIsFile(JoinName(sFolder, "features.z"))) return;
  CString s;
  s.Format(InletString(m_bReadingLayer ? IDS_ODB_LAYER_NO_FEATURES : IDS_ODB_SYMBOL_NO_FEATURES), pszName,
           JobName(sPlain).GetString());
  m_pPara->InputErrorLog(s);
}

// Uses the same record parser as the layers, and like ReadFeatures needs a new m_pImage. No
// feature count is stored, since the profile takes no part in step repeats.
BOOL OdbJobReader::ReadProfile(const CString& sPath) {
  COdbTextFile file;
  if (!OpenJobFile(sPath, false, file)) return FALSE;
  BeginFeatureFile("Profile");
  m_pImage->SetBarText(CString(m_bReadingLayer ? "Input Layer..." : "Input Symbol...") + "Profile");
  m_pImage->SetPos(0);
  const bool bRead = ReadLines(file, m_sFileName, [this](const CString& line) {
    if (!ParseFeatureLine(line)) LogLine(line);
  });
  m_nUnit = 0;
  return bRead ? TRUE : FALSE;
}

BOOL OdbJobReader::ReadEdaData(const CString& sFolder) {
  COdbTextFile file;
  // An empty folder means that JoinName refused the name and has already logged it.
  if (sFolder.IsEmpty() || !OpenFeatureFile(sFolder, "data", file)) return FALSE;
  BeginEdaFile();
  m_pImage->SetBarText("Input Eda...data");
  m_pImage->SetPos(0);
  const bool bRead = ReadLines(file, "eda", [this](const CString& line) {
    if (!ParseEdaLine(line)) LogEda("eda", line);
  });
  // Runs even if the file was refused part way, so that each BeginEdaFile is matched by its end.
  EndEdaFile();
  return bRead ? TRUE : FALSE;
}

BOOL OdbJobReader::ReadComponents(const CString& sFolder, bool bTop) {
  COdbTextFile file;
  if (!OpenFeatureFile(sFolder, "components", file)) return FALSE;
  BeginComponentsFile(bTop);
  m_pImage->SetBarText("Input Layer..." + m_sComponentLayer);
  m_pImage->SetPos(0);
  const bool bRead = ReadLines(file, m_sComponentLayer, [this](const CString& line) {
    if (!ParseComponentsLine(line)) LogEda(m_sComponentLayer, line);
  });
  // As with the EDA data, the end call is made whether or not all lines could be read.
  EndComponentsFile();
  return bRead ? TRUE : FALSE;
}

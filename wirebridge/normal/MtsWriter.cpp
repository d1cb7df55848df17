// The MTS program: the steps sorted into nine part classes, a part number per distinct value of
// a class, the sections from "$BOARD" to "$VERSION", and the IC definitions file beside it.
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <base/SaveFile.h>
#include <wirebridge/NormalTestData.h>

#include <algorithm>

#include "normal/SelectIcDlg.h"
#include "res/WirebridgeResource.h"
#include "text/PaneLine.h"
#include "text/TextView.h"
#include "normal/TestLimits.h"

namespace {

// Writes the MTS program from the steps and the definitions of the ICs the user picks. A table of
// part classes drives the composer: for each class it groups the matching steps by value, names
// one part for each distinct value and stores the part's index in the step. The component and
// message sections look the name up through that index, so the part numbers have to be built
// first. WriteMts asks for the ICs, composes both texts in memory and only then saves them.
enum class EFilter { None, AtLeast, Below };

// The prefix starts the part names, the model selects the row layout in WritePartNumbers, and an
// empty title means that the rows go on under the heading before them.
struct MTS_CLASS {
  const char* pszPrefix;
  const char* pszModel;
  const char* pszTitle;
  int nType;  ///< -1 matches no step
  EFilter filter;
  double fLimit;
};

constexpr double kPolarizedCapacitance = 1.0;

// The order here is the order in each section. A class without a title must follow the one whose
// heading it shares, as RJ and IND follow JMP, and TP follows D. No step may match two classes,
// because it has room for one part index only.
constexpr MTS_CLASS kClasses[] = {
    {"R", "R", "RESISTOR", kTestResistor, EFilter::AtLeast, kLowResistance},
    {"JMP", "JMP", "JUMPER", kTestJumper, EFilter::None, 0.0},
    {"RJ", "JMP", "", kTestResistor, EFilter::Below, kLowResistance},
    {"IND", "JMP", "", kTestInductor, EFilter::None, 0.0},
    {"C", "C", "CAPACITOR", kTestCapacitor, EFilter::Below, kPolarizedCapacitance},
    {"D", "D", "DIODE", kTestDiode, EFilter::None, 0.0},
    {"TP", "D", "", kTestTransistor, EFilter::None, 0.0},
    {"CP", "CP", "POLARIZED CAPACITOR", kTestCapacitor, EFilter::AtLeast, kPolarizedCapacitance},
    {"", "", "TRANSISTOR PNP", -1, EFilter::None, 0.0},
};
constexpr size_t kClassCount = std::size(kClasses);

bool InClass(const TEST_STEP_INFO& step, const MTS_CLASS& c) {
  if (step.m_nType != c.nType) return false;
  switch (c.filter) {
    case EFilter::AtLeast: return step.m_fBaseValue >= c.fLimit;
    case EFilter::Below: return step.m_fBaseValue < c.fLimit;
    default: return true;
  }
}

// The text of a format with its "\n" written as CR LF.
template <typename... Args>
void Put(COutputText& out, vx::FormatString<Args...> format, const Args&... args) {
  CString s;
  s.Format(format, args...);
  out.TextLines(s);
}

// The part numbers of one class and, for each, the step that stands for it.
struct PART_NUMBERS {
  // The two lists grow together, so one index serves both. The pointers are not owned and hold
  // only as long as the steps do.
  std::vector<CString> names;
  std::vector<const TEST_STEP_INFO*> representatives;
};

// Chooses by the title text, so a title changed in kClasses must be changed here too; otherwise
// its class falls back to the heading with a Value column.
const char* ColumnHeader(const char* pszTitle) {
  const CString sTitle(pszTitle);
  if (sTitle == "DIODE") return "// Electrical Model      Part Number Type  For.Bias     Rev.Bias     HTol   LTol\n";
  if (sTitle == "TRANSISTOR PNP")
    return "// Electrical Model      Part Number Type  BE           BC           Ampl.    HTol   LTol\n";
  return "// Electrical Model      Part Number Type  Value          HTol   LTol\n";
}

class CMtsComposer {
public:
  // Keeps references and copies nothing, so the steps and the node flags must outlive the
  // composer.
  CMtsComposer(const std::vector<std::unique_ptr<TEST_STEP_INFO>>& steps, const std::vector<BYTE>& nodeFlags)
      : m_steps(steps), m_nodeFlags(nodeFlags) {}

  // Building appends to m_parts without clearing it, so a composer is meant for a single call of
  // this method.
  void Compose(COutputText& out) {
    out.TextLines("$BOARD\n\n$PART NUMBER\n");
    for (size_t c = 0; c < kClassCount; ++c) {
      BuildPartNumbers(c);
      WritePartNumbers(out, c);
    }
    out.TextLines("\n$COMPONENT\n");
    for (size_t c = 0; c < kClassCount; ++c) WriteComponents(out, c);
    out.TextLines("\n$POWER\n\nVCC : \nGND : \n");
    out.TextLines("\n$MESSAGE\n\n// Comp Name       Message\n");
    for (size_t c = 0; c < kClassCount; ++c) WriteMessages(out, c);
    out.TextLines("\n$NETWORK\n\n// Net Name                         Channel#\n");
    WriteNetwork(out);
    out.TextLines("\n$VERSION\n\n// Version Name\n// Comp Name     Part Code\n");
  }

private:
  // Sorting brings equal value texts together, so comparing with the last representative is enough
  // to find a new one. Resistors of 4k7, 10k and 4k7 sort to 10k, 4k7, 4k7 and give the parts R10k
  // with index 0 and R4k7 with index 1.
  void BuildPartNumbers(size_t c) {
    std::vector<TEST_STEP_INFO*> records;
    for (const auto& pStep : m_steps) {
      if (InClass(*pStep, kClasses[c])) records.push_back(pStep.get());
    }
    // The order is that of the text, so "10k" comes before "2k". The stable sort keeps equal
    // values in step order, which makes the earliest step the representative whose tolerances are
    // printed for the part.
    std::stable_sort(records.begin(), records.end(), [](const TEST_STEP_INFO* a, const TEST_STEP_INFO* b) {
      return View(a->m_sValue) < View(b->m_sValue);
    });
    PART_NUMBERS& parts = m_parts[c];
    for (TEST_STEP_INFO* pStep : records) {
      if (parts.representatives.empty() || View(parts.representatives.back()->m_sValue) != View(pStep->m_sValue)) {
        parts.names.push_back(kClasses[c].pszPrefix + pStep->m_sValue);
        parts.representatives.push_back(pStep);
      }
      // The vector is const here, but the steps it points to are not: the index is written into
      // the shared step record.
      pStep->m_nPartIndex = static_cast<int>(parts.names.size()) - 1;
    }
  }

  void WritePartNumbers(COutputText& out, size_t c) const {
    const MTS_CLASS& mts = kClasses[c];
    if (*mts.pszTitle != '\0') Put(out, "\n// %s\n%s", mts.pszTitle, ColumnHeader(mts.pszTitle));
    const PART_NUMBERS& parts = m_parts[c];
    const CString sModel(mts.pszModel);
    for (size_t i = 0; i < parts.names.size(); ++i) {
      const TEST_STEP_INFO& s = *parts.representatives[i];
      const double fHigh = s.m_nHighTol;
      const double fLow = s.m_nLowTol;
      const CString& sName = parts.names[i];
      if (sModel == "JMP") {
        // Three classes share this layout: a low resistor keeps its value text, while jumpers and
        // inductors are written as "0o".
        const CString sValue = s.m_nType == kTestResistor ? s.m_sValue : CString("0o");
        Put(out, "   %-22s; %-11s; %-4s; %-13s; %2.1f %% ; %2.1f %%\n", sName, sName, "JMP", sValue, fHigh, fLow);
      } else if (sModel == "D") {
        // This layout has one column more than the others, for the forward and reverse bias, which
        // are the same fixed texts for each part.
        Put(out, "   %-22s; %-11s; %-4s; %-13s; %-13s; %2.1f %% ; %2.1f %%\n", sName, sName, "D", "700mV", "1500mV",
            fHigh, fLow);
      } else {
        Put(out, "   %-22s; %-11s; %-4s; %-13s; %2.1f %% ; %2.1f %%\n", sName, sName, sModel, s.m_sValue, fHigh, fLow);
      }
    }
  }

  // Goes through the steps in their own order, not by value, so several components can name the
  // same part.
  void WriteComponents(COutputText& out, size_t c) const {
    if (*kClasses[c].pszTitle != '\0')
      Put(out, "\n// %s\n//Comp Name     Part Number               A                      B\n", kClasses[c].pszTitle);
    for (const auto& pStep : m_steps) {
      if (!InClass(*pStep, kClasses[c])) continue;
      Put(out, "   %-12s; %-11s; N%-20d; N%-19d\n", pStep->m_sName, PartName(c, *pStep), pStep->m_nHighPin,
          pStep->m_nLowPin);
    }
  }

  // Writes no class headings, so the lines of all classes follow one another under the single
  // section heading.
  void WriteMessages(COutputText& out, size_t c) const {
    for (const auto& pStep : m_steps) {
      if (!InClass(*pStep, kClasses[c])) continue;
      Put(out, "   %-14s; %s=<%s><N%d><N%d>\n", pStep->m_sName, pStep->m_sName, PartName(c, *pStep), pStep->m_nHighPin,
          pStep->m_nLowPin);
    }
  }

  void WriteNetwork(COutputText& out) const {
    for (size_t n = 0; n < m_nodeFlags.size(); ++n) {
      // The position in the flags is the node number, and a nonzero flag selects it: node 12 is
      // written as net N12 on channel 12.
      if (m_nodeFlags[n] != 0) Put(out, "   N%-30d; %d \n", static_cast<int>(n), static_cast<int>(n));
    }
  }

  // Valid only after BuildPartNumbers has run for the class and only for a step of that class, as
  // the index counts within that class's list. An index outside the list makes at() throw.
  const CString& PartName(size_t c, const TEST_STEP_INFO& step) const {
    return m_parts[c].names.at(static_cast<size_t>(step.m_nPartIndex));
  }

  const std::vector<std::unique_ptr<TEST_STEP_INFO>>& m_steps;
  const std::vector<BYTE>& m_nodeFlags;
  PART_NUMBERS m_parts[kClassCount];
};

void WriteIcDefinitions(COutputText& out, const std::vector<TEST_IC_INFO*>& chosen) {
  for (const TEST_IC_INFO* pIc : chosen) {
    const int nPins = static_cast<int>(pIc->m_aPins.size());
    Put(out,
        "\n// DevName  ProbeNr VCCPin GNDPin #Pins \n%10s ;%5d ;%5d ;%5d ;%5d\n//   DPin   TPin   Thresh   Aver.    "
        "Max "
        "    Min    #Meas. Stimulus  Mode    Speed   Test\n",
        pIc->m_sName, 0, 1, 32, nPins);
    for (int k = 1; k <= nPins; ++k) {
      Put(out, "   %4d;  %5d;      0;      0;      0;      0;      0;    250;      2;      1;      1;\n", k,
          pIc->m_aPins[static_cast<size_t>(k - 1)]);
    }
  }
}

}  // namespace

// Hands the dialog all ICs and takes the list it holds after OK as the choice; on cancel the
// caller's list is untouched. The ICs still belong to m_aIcs, so the pointers must not be used
// after ClearData.
BOOL CNormalTestData::SelectIcs(std::vector<TEST_IC_INFO*>& chosen) {
  CResourceScope scope(WirebridgeResources());
  CSelectIcDlg dlg;
  for (const auto& pIc : m_aIcs) dlg.m_aIcs.push_back(pIc.get());
  if (dlg.DoModal() != IDOK) return FALSE;
  chosen = dlg.m_aIcs;
  return TRUE;
}

// Not const, because composing the program writes the part indexes into the steps.
void CNormalTestData::ComposeMts(COutputText& mts, COutputText& icDefinitions,
                                 const std::vector<TEST_IC_INFO*>& chosen) {
  CMtsComposer(m_aSteps, m_aNodeFlags).Compose(mts);
  WriteIcDefinitions(icDefinitions, chosen);
}

BOOL CNormalTestData::WriteMts(const CString& sPath, IOutputWnd* pOut) {
  PaneLine(pOut, "Output MTS...");
  std::vector<TEST_IC_INFO*> chosen;
  // The choice comes before any file is touched, so a cancel ends here with nothing written.
  if (!SelectIcs(chosen)) return FALSE;
  COutputText mts;
  COutputText icDefinitions;
  ComposeMts(mts, icDefinitions, chosen);
  // The definitions are saved while the program waits in its temporary file: when either
  // cannot be saved, both old files stay as they were.
  const CString sIcPath = GetPathWithoutExt(sPath) + ".txt";
  // Records which save failed, since the outer result is FALSE in both cases and the message has
  // to name the right file.
  bool bIcFailed = false;
  const BOOL bSaved = SaveFileReplacing(sPath, [&](CFile& file) {
    file.Write(mts.GetText().data(), static_cast<UINT>(mts.GetText().size()));
    bIcFailed = !SaveFileReplacing(sIcPath, icDefinitions);
    return bIcFailed ? FALSE : TRUE;
  });
  if (bSaved) return TRUE;
  AfxMessageBox(WirebridgeString(IDS_WIREBRIDGE_OPEN_FAIL) + "--" + (bIcFailed ? sIcPath : sPath), MB_OK);
  return FALSE;
}

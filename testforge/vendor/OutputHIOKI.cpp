// The HIOKI program: one "WCOS" record per test step, typed and toleranced by part class.
#include <boardkeep/IPart.h>
#include <testforge/StepListWriters.h>

#include "vendor/StepText.h"

namespace {

// Writes each test step as one comma-separated WCOS record. WriteStep joins the part name and pin
// text, takes the value from GetPartValue and the type with its tolerance from TypeOf. The dashes
// of kNoValue link these methods: GetPartValue puts them in for a missing value, and WriteStep
// compares against them to decide whether a tolerance is printed.
constexpr char kNoValue[] = "---------";

struct HiokiType {
  const char* pszType;
  int nTolerance;  // 0: none
};

// Class 0 is typed "IC" only for a ground step; its other steps fall in with the unlisted classes
// as "O" without tolerance.
HiokiType TypeOf(int nClass, BOOL bIcGround) {
  if (vendor::IsResistorClass(nClass)) return {"R", 10};
  if (vendor::IsCapacitorClass(nClass)) return {"C", 30};
  switch (nClass) {
    case 14: return {"L", 30};
    case 1: return {"D", 25};
    case 2: return {"Q", 25};
    case 7: return {"Z", 25};
    case 13: return {"F", 25};
    case 16: return {"SW", 25};
    case 17: return {"CN", 25};
    case 0:
      if (bIcGround) return {"IC", 25};
      return {"O", 0};
    default: return {"O", 0};
  }
}

}  // namespace

COutputHIOKI::COutputHIOKI() : COutputIctStep(FALSE) {
  m_sExtension = ".dxt";
  m_bUnmappedNetIsZero = FALSE;
  m_bReversePair = FALSE;
}

COutputHIOKI::~COutputHIOKI() = default;

void COutputHIOKI::GetPartValue(IPart* pPart, CString& sValue, CString& sUnit, CString& sTolPlus, CString& sTolMinus) {
  COutputIctStep::GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  const int nClass = pPart->GetPartClass();
  if (vendor::IsResistorClass(nClass) || vendor::IsCapacitorClass(nClass) || nClass == 14) {
    // The unit must go as well, because WriteStep compares value plus unit with kNoValue and a
    // leftover unit would break the match.
    if (sValue.IsEmpty()) {
      sValue = kNoValue;
      sUnit.Empty();
    }
    return;
  }
  // From here the base class's value is dropped: classes 1, 2 and 7 get fixed figures without a
  // unit, the others the dashes.
  sUnit.Empty();
  switch (nClass) {
    case 1: sValue = "8.000E-001"; break;
    case 2: sValue = "3.000E+000"; break;
    case 7: sValue = "1.000E+001"; break;
    default: sValue = kNoValue;
  }
}

void COutputHIOKI::GetPinText(CString& sText, IPart* pPart, int nPin1, int nPin2, int, BOOL bIcGround) {
  if (bIcGround) {
    // For signal pin 5 the text is " 5-G", or " G-5" when the ground pin comes first.
    sText.Format(vx::RuntimeFormat(m_bGndPinFirst ? " G-%d" : " %d-G"), vendor::SignalPin(*this, nPin1, nPin2));
    return;
  }
  // Letters are tried first; if the call declines, pins 1 and 2 give " 1_2".
  if (GetTransistorPinText(sText, pPart, nPin1, nPin2, " %c-%c")) return;
  sText = vendor::PinPairText(" %d_%d", nPin1, nPin2);
}

void COutputHIOKI::WriteStep(COutputText& file, IPart* pPart, int, const CString& sNode1, const CString& sNode2,
                             const CString& sPinText, BOOL bIcGround) {
  const CString sName = vendor::PartName(pPart) + sPinText;
  CString sValue, sUnit, sTolPlus, sTolMinus;
  GetPartValue(pPart, sValue, sUnit, sTolPlus, sTolMinus);
  vendor::OneLineValues(sValue, sUnit, sTolPlus, sTolMinus);
  const CString sValueText = sValue + sUnit;
  const HiokiType type = TypeOf(pPart->GetPartClass(), bIcGround);
  CString sTolerance = "---------,---------";
  // A resistor with a value gets " 10.0 [%],-10.0 [%]". An IC ground step stays dashed despite its
  // 25, since GetPartValue leaves class 0 without a value.
  if (type.nTolerance != 0 && sValueText != kNoValue)
    sTolerance.Format(" %d.0 [%%],-%d.0 [%%]", type.nTolerance, type.nTolerance);
  vendor::WriteLines(file,
                     "WCOS,%.5d,%-12s,%s,%s,00,00,%4s,%4s,%10s,%10s,%s,0,0,0,0,0,0.000,0.000E+000,0000,0000,0000,0000,"
                     "0000,00,0.000E+000,0\n",
                     m_nStepNo++, sName.GetString(), vendor::PartGrid(*this, pPart).GetString(), type.pszType,
                     sNode1.GetString(), sNode2.GetString(), sValueText.GetString(), sValueText.GetString(),
                     sTolerance.GetString());
}

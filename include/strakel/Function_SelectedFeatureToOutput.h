// CFunction_SelectedFeatureToOutput ("SelectedFeatureToOutput"): lists the features selected in
// the board view in the output pane, grouped by type, after the user has ticked the types to
// list. Each line points at its feature and layer. Subclasses override GetFeatureDes for their
// own line text.
#pragma once

#include <FunctionModuleBase.h>
#include <base/Array.h>
#include <base/Collections.h>

#include "StrakelExport.h"

class IFeature;

class STRAKEL_API CFunction_SelectedFeatureToOutput : public CFunctionModuleBase {
public:
  CFunction_SelectedFeatureToOutput() = default;
  ~CFunction_SelectedFeatureToOutput() override = default;
  CFunction_SelectedFeatureToOutput(const CFunction_SelectedFeatureToOutput&) = delete;
  CFunction_SelectedFeatureToOutput& operator=(const CFunction_SelectedFeatureToOutput&) = delete;

  void OnCommand(IFunctionModuleInfo* pInfo) override;

  /// The text after a feature's number; FALSE for none. Pads give "X... Y... D...".
  virtual BOOL GetFeatureDes(IFeature* pFeature, CString& sText, IFunctionModuleInfo* pInfo);

protected:
  /// Asks which of the selected features' types to list; TRUE on OK with the ticked types and
  /// their counts in list order.
  BOOL OutputEnsure(CPtrArray& features, CArray<int, int>& types, CArray<int, int>& counts);
};

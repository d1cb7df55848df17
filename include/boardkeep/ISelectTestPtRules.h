// ISelectTestPtRules: the rule set of the test-point selection: an ordered list of selection
// rules (which pads may carry a test point) and a block of global settings and lists. The
// selection command reads and edits the settings in place; the set owns its rules.
#pragma once

#include <base/Collections.h>
#include <base/String.h>
#include <base/WinTypes.h>

class CArchive;

/// One selection rule.
struct SELECT_TP_RULE {
  int nNumber = 0;
  int nSide = 0;          ///< 0 top, 1 bottom, 2 both sides
  int nDrill = 0;         ///< 0 pads without drill, 1 drilled pads, 2 both
  int nHoleMin = 0;       ///< hole diameter range, board units
  int nHoleMax = 0;
  int nPadMin = 0;        ///< pad size range, board units
  int nPadMax = 0;
  int nOnPartPin = 0;     ///< 1 the pad must be a part pin, 0 it must not
  int nNetOnPartPin = 0;
  int nCompFilter = 0;    ///< 0 none, 1 by part class, 2 by component name, 3 by description
  int nClass = 0;         ///< part class number for filter 1
  CString sCompName;      ///< for filter 2
  CString sCompDesc;      ///< for filter 3
  int nShape = 0;         ///< 0 round, 1 rectangle, 2 both
  int nBackup = 0;
  int nBackupOnly = 0;
  int nTPFlag = 0;
  CByteArray abyWork;     ///< scratch of the selection command; never copied or stored
  int nProbeSizes = 0;    ///< bit i allows probe size class i + 1
};

/// How many test points one net needs.
struct NET_TP_COUNT {
  int nNet = 0;
  int nCount = 0;
};

class ISelectTestPtRules {
public:
  virtual LONG AddRef() = 0;
  virtual LONG Release() = 0;
  virtual LONG GetRefCount() = 0;

  /// RemoveAll with defaults, then a copy of every rule (without work lists), pair, setting and
  /// list of pSource, the name last.
  virtual void CopyFrom(ISelectTestPtRules* pSource) = 0;
  /// Stores (version 19) or loads versions 0 to 19; FALSE for a newer version (nothing
  /// changed) or for a count the remaining data cannot hold.
  virtual BOOL Serialize(CArchive& ar) = 0;
  /// Copies every field but the work list.
  virtual void CopyRule(SELECT_TP_RULE* pDest, const SELECT_TP_RULE* pSource) = 0;
  /// Frees the rules and pairs and clears the D-code, force-select, two-probe and second-pass
  /// settings; with bDefaults every other setting and list gets its default and the name "".
  virtual void RemoveAll(BOOL bDefaults) = 0;

  virtual ~ISelectTestPtRules() = default;

  CString m_sName;                                   ///< "Title:"
  CArray<SELECT_TP_RULE*, SELECT_TP_RULE*> m_aRules; ///< owned by the set
  CArray<NET_TP_COUNT, const NET_TP_COUNT&> m_aNetTPCounts; ///< "Nets need many TP:"
  int m_nNoDCode = 0;                                ///< "Not select D-code"
  CArray<int, int> m_anDCodeTop;                     ///< "Top:"
  CArray<int, int> m_anDCodeBottom;                  ///< "Bottom:"
  int m_nForceSelect = 0;                            ///< "Force select Pin:"
  CStringArray m_asForceNames[3];                    ///< "Other-side", "The-side", "Both side"
  int m_nTwoProbe = 0;                               ///< "Pins net select 2 Probe:"
  CStringArray m_asTwoProbePins;
  int m_nSecondTime = 0;                             ///< "Select second time."
  int m_nSolderMask = 1;                             ///< "Refer to solder mask"
  int m_nAllTPAttr = 0;                              ///< "Select all TP attribute"
  int m_nNcPin = 1;                                  ///< "NC pin/PAD need to select"
  int m_nProbeExclude = 0;                           ///< "Not use some probes (type):"
  CArray<int, int> m_anExcludedProbeTypes;
  int m_nNailAccess = 0;                             ///< "Check nail access [ probe -- Component]"
  int m_nOptimizeMode = 0;                           ///< 0 "By size", 1 "By level"
  int m_nLevelLimit = 8;                             ///< "Level upper than:"
  int m_nBomAssemble = 0;                            ///< "Check DIP Assemble By Bom"
  int m_nBackupSizeOpt = 1;                          ///< "Optimize Backup-Probe size on DIP pin"
  int m_nCountPerNet = 1;                            ///< "Select count per net:"
  int m_nTwoNailSmd = 0;                             ///< "Select 2 nail for net that SMD be selected"
  int m_nSameSide = 1;                               ///< "selected on the same side"
  int m_nViaMask = 0;                                ///< "Not select via that it's mask less than:"
  int m_nViaMaskLimit = 1969;                        ///< board units (0.5 mm)
  int m_nUnconnectedNets = 0;                        ///< "Select nail for net that no connects to component"
  int m_nBackupLimit = 0;                            ///< "Limit backup-tp num per net:", 0 no limit
  int m_nSmdOffset = 0;                              ///< "SMD pin TP center offset ..."
  CArray<int, int> m_anSmdOffsetThresholds;          ///< pad sizes, board units
  CArray<int, int> m_anSmdOffsets;                   ///< one more than the thresholds; -N is N %
};

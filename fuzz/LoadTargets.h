// The loads a fuzzer drives and the regression tests replay: each reads one damaged record or
// setting file from memory through its own load, and when the load succeeds also exercises
// what a user would do next (store it again, measure it, draw it). A target never lets an
// exception escape; a broken load contract (a failed load leaving a half-loaded object) is
// reported through the result.
#pragma once

#include <base/WinTypes.h>

#include <cstddef>

namespace vxfuzz {

enum class LoadResult { Refused, Loaded, ContractBroken };

struct LOAD_TARGET {
  const char* pszName;
  LoadResult (*pfnRun)(const BYTE* pData, size_t nSize);
};

/// Every target, by name: "job", "dcode", "draw", "packagelib", "probedb", "partclass", "fixture",
/// "rules", "strokefont", "jpeg", "png", "textsample", "zerosetting", "helpindex", "viewinfo",
/// "registry", "cadformat", "listlexer", "pinnames", the CAD imports "accel", "pads", "cadence",
/// "gencad", "fab", "cadif", "pdif", "cr5000", the photoplot imports "gerber", "excellon", "fire",
/// "siebmeyer", the plot and drawing imports "hpgl", "dxf", "dpf", the ODB++ job reader's parts
/// "odbfeatures", "odbeda", "odbmatrix", "odblzw", the typed SMD offset text "smdoffset", the CAD
/// import sink "importsink", the package recognition "patternmatch", the test-point selection
/// "select", the press-bar component list "pressbar", the fixture-list imports "testlists",
/// "cadxylist" and "docinfo", the typed part-name list "icnames", the IPC-D-356 netlist "ipc356",
/// the test-point name list "tpnamelist", the tester writers' text operations "writertext", the
/// device setting file "devicesetting", the BOM value and name texts "bomtext", and the fixture
/// converters' SPN report "spnreport" and board file "hpboard", and the board-road targets
/// "gerberboard", "excellonboard", "fireboard", "siebmeyerboard" and "imagesink", and the viewer
/// document "viewerdoc", and the aperture templates "aperturetemplate" and aperture lists
/// "aperturelist", and the HP 3070 options file "hpoptions", and the normal test converter's JET
/// program "jettext", TRI step file alone "tristeps", TRI program with its IC files "tritext"
/// and step values "testvalues", and the BOM imports "bomreport", and the nail correspondence
/// file "nailmap", and the panel file "panelfile" and the key file "keyfile", and the NAR files
/// of the NAR compare "narread", and the device library "devicelibrary", and the GenRad fixture
/// report "grfixturereport" and NAR listing "narfile", the test lists built into a board
/// "testaspcb", the scan-edge value and link texts "scanedge", and the whole CAD import command,
/// its finishing included, "cadcommand".
const LOAD_TARGET* FindTarget(const char* pszName);
const LOAD_TARGET* GetTargets(int* pCount);

}  // namespace vxfuzz

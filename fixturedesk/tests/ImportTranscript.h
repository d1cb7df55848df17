// A fake CAD reader for the import tests: it replays a transcript of reader calls into the
// host's sink. A transcript has one call per line, words separated by blanks, '#' starting a
// comment. Pads, parts and custom D-codes are named where they are made and referred to by that
// name later:
//   source PATH | job NAME | message WORDS...
//   layer ID NAME TYPE            | drilllayer ID NAME TYPE FROM TO
//   line L NET W X1 Y1 X2 Y2      | arc L NET W CX CY R START SWEEP
//   pad NAME L NET D X Y          | square NAME L NET S X Y
//   hole PAD D PLATED             | mask PAD L
//   drill L NET D X Y             | surface L NET X Y X Y X Y ...   | void L X Y X Y X Y ...
//   net INDEX NAME                | netcount N
//   part NAME ANGLE HEIGHT PAD:L[:PINNAME] ...   (centred on its pins)
//   partat NAME X Y ANGLE PAD:L[:PINNAME] ...    (centred at the point)
//   shape | shapeline S W X1 Y1 X2 Y2 | place PART ANGLE MIRROR | package NAME ANGLE MIRROR PART...
//   custom L | ccircle D X Y | crect W H X Y | endcustom NAME | dpad NAME L NET DCODE ANGLE MIRROR X Y
//   stop                          (the user's stop: the reading ends there and fails)
#pragma once

#include <boardfeed/IBoardfeed.h>
#include <boardfeed/IBoardImportSink.h>

#include <string>

/// Replays the transcript into the sink; FALSE at a line it cannot read or at "stop", after
/// every earlier line ran.
BOOL PlayTranscript(const std::string& sTranscript, IBoardImportSink* pSink);

/// An import object whose every import operation replays one transcript. The automatic import
/// reports the given library format code.
class CTranscriptBoardfeed : public IBoardfeed {
public:
  CTranscriptBoardfeed(std::string sTranscript, int nLibraryCode, BOOL bResult = TRUE);
  ~CTranscriptBoardfeed() override = default;

  LONG AddRef() override { return ++m_nRefs; }
  LONG Release() override;
  LONG GetRefCount() override { return m_nRefs; }
  BOOL ImportAuto(IBoardImportSink* pSink, int* pFormat) override;
  BOOL SortPinNames(CStringArray* pNames, int* pNumbers) override;
  BOOL ImportPads(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportFab(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportCadence(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportGenCad(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportCadif(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportMentor(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportProtel(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportCr5000(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportPcadAccel(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportPcadPdif(IBoardImportSink* pSink) override { return Play(pSink); }
  BOOL ImportUnidat(IBoardImportSink* pSink) override { return Play(pSink); }

private:
  BOOL Play(IBoardImportSink* pSink);

  std::string m_sTranscript;
  int m_nLibraryCode;
  BOOL m_bResult;
  LONG m_nRefs = 1;
};

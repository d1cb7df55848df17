// CAccelReader: the P-CAD ACCEL ASCII reader. It walks the file once with the list lexer; pads,
// vias, free graphics and components go to the host's sink as their sections are read, the nets,
// part bodies and the drill layer's name at the end.
#pragma once

#include "accel/AccelBuilder.h"
#include "accel/AccelDesign.h"
#include "framework/CadReader.h"
#include "framework/ListLexer.h"

#include <base/String.h>

class CAccelReader : public CCadReader {
protected:
  const char* DesignKind() const override { return "ACCEL"; }

public:
  CAccelReader();

  /// The lexer's line counter.
  int GetLineNumber() override;

private:
  /// Reads the design at sPath; a reader may import one design after another. FALSE when the file cannot be opened
  /// ("Fail to open file!" has been shown) and after a format error ("File format error.(row: N)" and the path are
  /// logged; what was sent stays, and the nets, part bodies and drill layer are still sent).
  BOOL ReadDesign(const CString& sPath) override;

  CListLexer m_lexer;
  AccelDesign m_design;
  CAccelBuilder m_builder;
};

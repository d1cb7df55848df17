// CLoggedImage and CLoggedDrill: a sink handed to a reader in place of the callback object's
// own, passing every call through and keeping a copy of what the reader logged. When the file
// is refused no layer takes the sink's log, so the import names the file in its own error log
// and adds these lines.
#pragma once

#include <base/String.h>
#include <datainput/IDrlInput.h>
#include <datainput/IImageInput.h>

#include <vector>

// Lets an import read into an image or drill sink and still have the reader's messages at hand if
// the file is refused. The importer creates the real sink, wraps it in a local object and gives
// the reader the wrapper. Once the reader returns, the importer either makes a layer from the real
// sink or takes the messages from Lines(). Geometry, apertures and format live in the real sink
// alone; a wrapper's own state is the pointer and the collected lines.
class CLoggedImage final : public IImageInput {
public:
  explicit CLoggedImage(IImageInput* pImage) : m_p(pImage) {}
  // The reference points into the wrapper, so use it while the wrapper is alive and after the
  // reader has finished adding lines.
  const std::vector<CString>& Lines() const { return m_lines; }

  // Here and below, the sink's result goes back unchanged, so the reader reacts as if it held the
  // real sink.
  int AddPad(POINT* a, int b, int c) override { return m_p->AddPad(a, b, c); }
  int AddLine(POINT* a, POINT* b, int c, int d) override { return m_p->AddLine(a, b, c, d); }
  // The two AddArc overloads are told apart by their argument types alone; each must forward to
  // its own counterpart with the types intact.
  int AddArc(POINT* a, LONG b, float c, float d, int e, int f) override { return m_p->AddArc(a, b, c, d, e, f); }
  int AddArc(POINT* a, POINT* b, POINT* c, int d, int e, int f) override { return m_p->AddArc(a, b, c, d, e, f); }
  int AddSurface(POINT* a, int b, int c, int d) override { return m_p->AddSurface(a, b, c, d); }
  int AddSurfaceVoid(POINT* a, int b, int c) override { return m_p->AddSurfaceVoid(a, b, c); }
  int AddText(const char* a, POINT* b, LONG c, LONG d, int e, int f, UINT g, UINT h, int i) override {
    return m_p->AddText(a, b, c, d, e, f, g, h, i);
  }
  int ApertureDefine_Circle(LONG a, int b) override { return m_p->ApertureDefine_Circle(a, b); }
  int ApertureDefine_Donut(LONG a, LONG b, int c) override { return m_p->ApertureDefine_Donut(a, b, c); }
  int ApertureDefine_Rect(LONG a, LONG b, int c) override { return m_p->ApertureDefine_Rect(a, b, c); }
  int ApertureDefine_Oblong(LONG a, LONG b, int c) override { return m_p->ApertureDefine_Oblong(a, b, c); }
  int ApertureDefine_RoundRect(LONG a, LONG b, LONG c, int d) override {
    return m_p->ApertureDefine_RoundRect(a, b, c, d);
  }
  // Calls are forwarded at once and never queued, so the parts of a macro reach the sink between
  // Begin and End in the reader's order.
  void MacroApertureDefine_Begin(const char* a, int b) override { m_p->MacroApertureDefine_Begin(a, b); }
  void MacroApertureDefine_End() override { m_p->MacroApertureDefine_End(); }
  int MacroApertureDefine_Circle(LONG a, LONG b, LONG c, int d) override {
    return m_p->MacroApertureDefine_Circle(a, b, c, d);
  }
  int MacroApertureDefine_Rect(LONG a, LONG b, LONG c, LONG d, int e) override {
    return m_p->MacroApertureDefine_Rect(a, b, c, d, e);
  }
  int MacroApertureDefine_Poly(POINT* a, int b, int c) override { return m_p->MacroApertureDefine_Poly(a, b, c); }
  int MacroApertureDefine_Moire(LONG a, LONG b, LONG c, LONG d, LONG e, int f, LONG g, LONG h, double i,
                                int j) override {
    return m_p->MacroApertureDefine_Moire(a, b, c, d, e, f, g, h, i, j);
  }
  int MacroApertureDefine_Thermal(LONG a, LONG b, LONG c, LONG d, LONG e, double f, int g) override {
    return m_p->MacroApertureDefine_Thermal(a, b, c, d, e, f, g);
  }
  int MacroApertureDefine_Line(POINT* a, POINT* b, LONG c, int d) override {
    return m_p->MacroApertureDefine_Line(a, b, c, d);
  }
  int MacroApertureDefine_Arc(POINT* a, POINT* b, POINT* c, LONG d, int e) override {
    return m_p->MacroApertureDefine_Arc(a, b, c, d, e);
  }
  void MacroApertureDefine_Features(const char* a, int b, IImageInput* c) override {
    m_p->MacroApertureDefine_Features(a, b, c);
  }
  int IsApertureDefined(int a) override { return m_p->IsApertureDefined(a); }
  int IsCircleDCode(int a) override { return m_p->IsCircleDCode(a); }
  void SetPos(int a) override { m_p->SetPos(a); }
  void StepIt() override { m_p->StepIt(); }
  void SetBarText(const char* a) override { m_p->SetBarText(a); }
  void Offset(POINT* a) override { m_p->Offset(a); }
  void Mirror(int a, int b) override { m_p->Mirror(a, b); }
  void Rotate(int a) override { m_p->Rotate(a); }
  void Scale(double a, double b) override { m_p->Scale(a, b); }
  LONG FormatValue(double a, UINT b) override { return m_p->FormatValue(a, b); }
  // The text is copied into a CString before it is passed on, so the reader may reuse its buffer.
  // The sink still gets the message, so a file that is read keeps its log there.
  void InputErrorLog(const char* a) override {
    m_lines.emplace_back(a);
    m_p->InputErrorLog(a);
  }
  // The format is the real sink's, so one that ImportImage() sets before wrapping is what the
  // reader gets here.
  void GetFileFormat(_FILE_FORMAT_INFO* a) override { m_p->GetFileFormat(a); }
  void SetFileFormat(_FILE_FORMAT_INFO* a) override { m_p->SetFileFormat(a); }
  int RotateMirrorAperture(int a, float b, bool c, bool d) override { return m_p->RotateMirrorAperture(a, b, c, d); }
  void PadToLines(CByteArray& a) override { m_p->PadToLines(a); }
  void SetDCodeUndefinedSign(int a) override { m_p->SetDCodeUndefinedSign(a); }
  void FillNegative() override { m_p->FillNegative(); }

private:
  // Not owned: the wrapper never deletes it. It must not be null and must outlive the wrapper,
  // since calls go through it unchecked.
  IImageInput* m_p;
  // In call order, repeats included, and without a limit; LogRefused() cuts the list when writing
  // it out.
  std::vector<CString> m_lines;
};

// The counterpart for drill files, used by ImportDrill(). It stands on its own because IDrlInput
// is a separate interface with its own set of calls, so a change to the logging has to be made in
// both classes.
class CLoggedDrill final : public IDrlInput {
public:
  explicit CLoggedDrill(IDrlInput* pDrl) : m_p(pDrl) {}
  const std::vector<CString>& Lines() const { return m_lines; }

  int AddDrl(POINT* a, int b) override { return m_p->AddDrl(a, b); }
  int AddLine(POINT* a, POINT* b, int c, int d) override { return m_p->AddLine(a, b, c, d); }
  int AddArc(POINT* a, POINT* b, POINT* c, int d, int e) override { return m_p->AddArc(a, b, c, d, e); }
  int AddCircle(POINT* a, LONG b, int c, int d) override { return m_p->AddCircle(a, b, c, d); }
  int DefineTool(int a, LONG b, double c, double d, double e, double f, LONG g) override {
    return m_p->DefineTool(a, b, c, d, e, f, g);
  }
  void SetPos(int a) override { m_p->SetPos(a); }
  void StepIt() override { m_p->StepIt(); }
  void SetBarText(const char* a) override { m_p->SetBarText(a); }
  LONG FormatValue(double a, UINT b) override { return m_p->FormatValue(a, b); }
  // Keeps its own copy and then forwards, as the image wrapper does.
  void InputErrorLog(const char* a) override {
    m_lines.emplace_back(a);
    m_p->InputErrorLog(a);
  }
  void GetFileFormat(_FILE_FORMAT_INFO* a) override { m_p->GetFileFormat(a); }
  // Changes the real sink, so a format the reader sets remains after the wrapper is gone.
  void SetFileFormat(_FILE_FORMAT_INFO* a) override { m_p->SetFileFormat(a); }

private:
  // Not owned and must not be null; ImportDrill() turns to the image reader before wrapping when
  // it has no sink.
  IDrlInput* m_p;
  std::vector<CString> m_lines;
};

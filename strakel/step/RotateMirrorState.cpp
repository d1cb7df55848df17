// The rotate-mirror state, composed through a probe vector without symmetry of its own.
#include <base/Geometry.h>
#include <corekit/IMath.h>
#include <strakel/RotateMirrorState.h>

namespace {

// Folds one more turn or mirroring into a state of at most one quarter turn followed by mirrors,
// by replaying the state on a probe and decoding where it lands.
constexpr LONG kProbeX = 6;
constexpr LONG kProbeY = 3;

}  // namespace

void CRotateMirrorState::Apply(int nStep) {
  POINT v = {kProbeX, kProbeY};
  if (m_nAngle == 90) IMath::RotateInt(&v, 90);
  if (m_bMirrorX) v.x = -v.x;
  if (m_bMirrorY) v.y = -v.y;
  if (nStep == 0) IMath::Rotate90(&v);
  if (nStep == 1) v.x = -v.x;
  if (nStep == 2) v.y = -v.y;

  m_nAngle = 0;
  m_bMirrorX = FALSE;
  m_bMirrorY = FALSE;
  if (v.x == kProbeX && v.y == kProbeY) return;
  if (v.x == kProbeX || v.x == -kProbeX) {
    m_bMirrorX = v.x < 0;
    m_bMirrorY = v.y < 0;
    return;
  }
  // Here (-3, 6) decodes as the unmirrored quarter turn, hence the opposite sign test for x.
  m_nAngle = 90;
  m_bMirrorX = v.x > 0;
  m_bMirrorY = v.y < 0;
}

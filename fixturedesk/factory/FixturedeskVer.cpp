// The ICT command host library's version object.
#include <common/VersionInfo.h>
#include <fixturedesk/FixturedeskVer.h>

#include <new>

IVersion* CFixturedesk_Ver::CreateVersion() {
  return new (std::nothrow) CVersionInfo(209, 209, "Fixturedesk.dll");
}

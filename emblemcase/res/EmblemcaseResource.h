// The icon carrier's resources: its two icon groups, menu, toolbar, About box and strings.
#pragma once

#include <base/WinTypes.h>

class CResourceModule;

constexpr UINT IDR_EMBLEMCASE = 128;
constexpr UINT IDD_EMBLEMCASE_ABOUT = 100;
constexpr UINT IDS_EMBLEMCASE_CAPS = 59137;
constexpr UINT IDS_EMBLEMCASE_NUM = 59138;
constexpr UINT IDS_EMBLEMCASE_SCRL = 59139;

const CResourceModule& EmblemcaseResources();

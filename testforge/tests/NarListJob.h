// The job of the NAR compare's file tests: a few named nets and components, four nails on
// either side, one with a probe, a 4 x 4 map region grid and a step unit.
#pragma once

#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>

#include "NarJob.h"

namespace nartest {

// Nets GND 0, VCC 1, N1 2, an unnamed net 3 and N2 4. U1 on the first three, Q1 on the unnamed
// net, R1 on N2. Nails: GND 1 at (1, 2) inch on top with a probe of code 104, VCC 2 at (3, 1)
// inch on the bottom, N1 3 at (0.5, 3.5) inch, the unnamed net's 4 at (2.5, 2.5) inch; none on
// N2. Map regions 4 x 4 over (0, 0)-(4, 4) inch, counted from the left and from the bottom. One
// step unit moved 5 inch right whose nails start at 101.
struct CListJob : CNarJob {
  CListJob() {
    Nets({"GND", "VCC", "N1", "", "N2"});
    Part("U1", {0, 1, 2});
    Part("Q1", {3});
    Part("R1", {4});
    IMapPt* pGnd = Nail(0, 1, {100000, 200000});
    Nail(1, 2, {300000, 100000}, true);
    Nail(2, 3, {50000, 350000});
    Nail(3, 4, {250000, 250000});
    PROBE_TYPE_ENTRY entry;
    entry.sName = "P104";
    entry.nTypeNo = 104;
    m_root->GetProbeDB()->SetProbeType(PROBE_KIND_SMD, 0, &entry);
    IProbe* pProbe = GetICreateGraphicObj()->CreateProbe();
    pProbe->Init({100000, 200000}, PROBE_KIND_SMD, 0);
    m_pTop->GetProbeList()->AddProbe(pProbe);
    pGnd->SetTargetObject(pProbe);
    ICT_PARA* pPara = m_root->GetIctPara();
    pPara->rcMapRegion = {0, 0, 400000, 400000};
    pPara->nRegionCountX = 4;
    pPara->nRegionCountY = 4;
    pPara->bLeftToRight = 1;
    pPara->bBottomToTop = 1;
    CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
    const POINT square[] = {{0, 0}, {400000, 0}, {400000, 400000}, {0, 400000}};
    outline->SetOutline(square, 4, 0);
    IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
    pUnit->InitUnit(outline.Get(), 1);
    pUnit->Apply({500000, 0}, nullptr, 0, {0, 0});
    pUnit->SetStartNail(101);
    m_root->GetLayerList()->AddUnit(pUnit);
  }
};

}  // namespace nartest

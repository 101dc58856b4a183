/*
 * Pairs the names used in the data with members of the neighbour components, and states for many
 * of them what values are acceptable. Navigation and render types are registered first, then each
 * component gets its own entry: plain fields take a value as it is, ranged fields carry a minimum
 * and maximum, and one field has a test with its own message. Members left out of an entry are
 * run-time state that the game fills in itself.
 */
#include "neighbours/RegisterNeighbourTypes.h"

#include "helper/MFieldOfView.h"
#include "neighbours/DazedLook.h"
#include "neighbours/NeighBors.h"
#include "neighbours/NeighBorsHome.h"
#include "neighbours/PlayArea.h"
#include "neighbours/StateMachine.h"
#include "platform/anim/Animator.h"
#include "platform/core/Transform.h"
#include "platform/data/Reflect.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshObstacle.h"
#include "platform/navigation/NavigationTypes.h"
#include "platform/render/Material.h"
#include "platform/render/RegisterRenderTypes.h"

#include <functional>

void RegisterNeighbourTypes() {
    // A neighbour walks on the navmesh and his cone is drawn: the loader must know the agents,
    // obstacles, mesh filters, renderers and materials his templates name.
    hh::RegisterNavigationTypes();
    hh::RegisterRenderTypes();
    using Varnok::Helper::MFieldOfView;
    hh::Reflect<MFieldOfView> cone("MFieldOfView");
    cone.Field("layerMask", &MFieldOfView::layerMask);
    // The cone's angular width in degrees: a cone of no width sees nothing.
    cone.RangedField("m_radius", &MFieldOfView::m_radius, 0.001, 360);
    // Zero is accepted here, unlike for the width above.
    cone.RangedField("m_viewDistance", &MFieldOfView::m_viewDistance, 0, 1000);
    // Each step is a ray a frame: a few hundred would already cost a frame's budget.
    cone.RangedField("m_rayCount", &MFieldOfView::m_rayCount, 1, 1000);
    cone.RangedField("m_offset", &MFieldOfView::m_offset, -100, 100);

    hh::Reflect<DazedLook>("DazedLook")
        .Field("body", &DazedLook::body)
        .Field("stars", &DazedLook::stars)
        .RangedField("spinSpeed", &DazedLook::spinSpeed, -100000, 100000);
    // BaseSpeed, BaseAngularSpeed and Baseacceleration are not listed: they hold the agent's own
    // values, so a level sets them on the NavMeshAgent.
    hh::Reflect<NeighBors> n("NeighBors");
    n.Field("home", &NeighBors::home).RangedField("checkObsRange", &NeighBors::checkObsRange, 0, 100);
    // The patrol test works on the lowest set bit, and a mask of 0 has none. A mask of 40 (layers
    // 3 and 5) passes.
    n.CheckedField<NeighBors, hh::LayerMask>(
        "watIsObs", &NeighBors::watIsObs, [](const hh::LayerMask& m) { return m.value != 0; },
        "names no layer: no patrol point could ever be accepted");
    n.RangedField("chaseSpeed", &NeighBors::chaseSpeed, 0, 100)
        .RangedField("AngularSpeed", &NeighBors::AngularSpeed, 0, 100000)
        .RangedField("acceleration", &NeighBors::acceleration, 0, 1000)
        .RangedField("timeDizzy", &NeighBors::timeDizzy, 0, 3600)
        .RangedField("checkStealerRanger", &NeighBors::checkStealerRanger, 0, 100)
        .Field("watIsStealer", &NeighBors::watIsStealer)
        .Field("m_fieldOfView", &NeighBors::m_fieldOfView)
        .Field("m_anim", &NeighBors::m_anim)
        .Field("fieldOfViewMaterialDetectPlayer", &NeighBors::fieldOfViewMaterialDetectPlayer)
        .Field("fieldOfViewMaterialNonDetectPlayer", &NeighBors::fieldOfViewMaterialNonDetectPlayer);

    // The range is a full side: 20 lets him walk 10 units either way from the house's centre.
    hh::Reflect<NeighBorsHome>("NeighBorsHome")
        .Field("hostName", &NeighBorsHome::hostName)
        .Field("floorobstacle", &NeighBorsHome::floorobstacle)
        .RangedField("checkMoveRange", &NeighBorsHome::checkMoveRange, 0, 1000);
    hh::Reflect<PlayArea>("PlayArea").RangedField("checkMoveRange", &PlayArea::checkMoveRange, 0, 1000);
    // No fields to set, but the entry still makes the component known by name.
    hh::Reflect<StateMachine>("StateMachine");
}

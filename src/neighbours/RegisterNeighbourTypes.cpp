/*
 * Tells the data loader which fields of the neighbours' components can be set by name, and which
 * values it must refuse. It is a single pass with no state kept between the types: the navigation
 * and render types come first, then the vision cone, then the neighbour, his home and his state
 * machine.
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
    // The test is strict, so 0 itself is refused, and so is a NaN, for which the comparison is
    // false.
    cone.CheckedField<MFieldOfView, float>(
        "m_radius", &MFieldOfView::m_radius, [](const float& v) { return v > 0; },
        "the cone's angular width must be above 0 degrees");
    cone.RangedField("m_viewDistance", &MFieldOfView::m_viewDistance, 0, 1000);
    // Each step is a ray a frame: a few hundred would already cost a frame's budget.
    cone.RangedField("m_rayCount", &MFieldOfView::m_rayCount, 1, 1000);
    cone.Field("m_offset", &MFieldOfView::m_offset);

    hh::Reflect<DazedLook>("DazedLook")
        .Field("body", &DazedLook::body)
        .Field("stars", &DazedLook::stars)
        .Field("spinSpeed", &DazedLook::spinSpeed);
    hh::Reflect<NeighBors> n("NeighBors");
    n.Field("home", &NeighBors::home).Field("checkObsRange", &NeighBors::checkObsRange);
    n.CheckedField<NeighBors, hh::LayerMask>(
        "watIsObs", &NeighBors::watIsObs, [](const hh::LayerMask& m) { return m.value != 0; },
        "names no layer: no patrol point could ever be accepted");
    // The quoted names are the keys that data uses. They are not tied to the members' names, so
    // renaming a member leaves the data valid, while changing a string breaks it.
    n.Field("chaseSpeed", &NeighBors::chaseSpeed)
        .Field("AngularSpeed", &NeighBors::AngularSpeed)
        .Field("acceleration", &NeighBors::acceleration)
        .Field("timeDizzy", &NeighBors::timeDizzy)
        .Field("checkStealerRanger", &NeighBors::checkStealerRanger)
        .Field("watIsStealer", &NeighBors::watIsStealer)
        .Field("m_fieldOfView", &NeighBors::m_fieldOfView)
        .Field("m_anim", &NeighBors::m_anim)
        .Field("fieldOfViewMaterialDetectPlayer", &NeighBors::fieldOfViewMaterialDetectPlayer)
        .Field("fieldOfViewMaterialNonDetectPlayer", &NeighBors::fieldOfViewMaterialNonDetectPlayer);

    hh::Reflect<NeighBorsHome>("NeighBorsHome")
        .Field("hostName", &NeighBorsHome::hostName)
        .Field("floorobstacle", &NeighBorsHome::floorobstacle)
        .Field("checkMoveRange", &NeighBorsHome::checkMoveRange);
    // The home above registers the same key for a member of its own; the two values are set
    // separately.
    hh::Reflect<PlayArea>("PlayArea").Field("checkMoveRange", &PlayArea::checkMoveRange);
    // It has no fields to load: Awake finds the neighbour on the same object and Start chooses the
    // first state.
    hh::Reflect<StateMachine>("StateMachine");
}

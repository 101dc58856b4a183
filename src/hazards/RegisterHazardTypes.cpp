/*
 * Describes the hazard, scenery and wrecker classes to the data loader, pairing a text name with
 * the address of each member that data may set. The one public function runs three file-local
 * helpers, split by theme. Ranges and predicates given here turn bad values away at load, so the
 * components can rely on them at run time. The texts are the names data files use, so changing one
 * breaks the files that use it, even if the C++ member keeps its name.
 */
#include "hazards/RegisterHazardTypes.h"

#include "hazards/CombatManager.h"
#include "hazards/DoorController.h"
#include "hazards/DoorSound.h"
#include "hazards/Floor.h"
#include "hazards/GameArea.h"
#include "hazards/GroundPalette.h"
#include "hazards/Rotate.h"
#include "hazards/SecurityCamera.h"
#include "hazards/SecurityCameraBeam.h"
#include "hazards/SetupGround.h"
#include "neighbours/PlayArea.h"
#include "platform/data/Reflect.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"
#include "wrecker/DesStateMachine.h"
#include "wrecker/Destructor.h"
#include "wrecker/WreckerAlert.h"

#include <functional>
#include <string>

namespace {

// Predicate for CheckedField: true accepts the loaded list, false refuses it with the message
// given beside it.
template <class V> bool NotEmpty(const V& v) {
    return !v.empty();
}

// Only the camera's set-up values are listed. The headings, the sweep direction and the single
// layer bit are working state, so data cannot name them.
void RegisterCamera() {
    using GameAssets::Scripts::Common::GamePlay::SecurityCamera;
    hh::Reflect<SecurityCamera> cam("SecurityCamera");
    cam.Field("m_objCameraDetect", &SecurityCamera::m_objCameraDetect)
        .Field("m_objPointRay", &SecurityCamera::m_objPointRay);
    // A mask of 0 has no lowest set bit, so the camera would have no layer to cast its ray
    // against. With several bits set the mask passes, though only the lowest layer is used.
    cam.CheckedField<SecurityCamera, hh::LayerMask>(
        "groundLayerMask", &SecurityCamera::groundLayerMask,
        [](const hh::LayerMask& m) { return m.value != 0; },
        "names no layer: the camera's line of sight needs one ground layer");
    // Negative speeds are accepted too. The value is a factor rather than degrees per second: a
    // start heading of 0 with speed 0.5 sweeps at (0 + 90) * 0.5 = 45 degrees per second.
    cam.RangedField("speed", &SecurityCamera::speed, -100, 100)
        .Field("IsHideCamera", &SecurityCamera::IsHideCamera)
        .Method("SetHideCamera", &SecurityCamera::SetHideCamera);
    hh::Reflect<SecurityCameraBeam>("SecurityCameraBeam")
        .Field("beam", &SecurityCameraBeam::beam)
        .Field("spot", &SecurityCameraBeam::spot)
        .RangedField("radius", &SecurityCameraBeam::radius, 0, 100)
        .Field("dangerColor", &SecurityCameraBeam::dangerColor)
        .Field("safeColor", &SecurityCameraBeam::safeColor)
        .Field("spotSound", &SecurityCameraBeam::spotSound);
}

void RegisterScenery() {
    hh::Reflect<GroundColours>("GroundColours")
        .Field("coneCalm", &GroundColours::coneCalm)
        .Field("coneAlert", &GroundColours::coneAlert)
        .Field("homeFloor", &GroundColours::homeFloor);
    // Each element of this list is a GroundColours, which is why that plain struct is registered
    // too although it is no component.
    hh::Reflect<GroundPalette>("GroundPalette").Field("palettes", &GroundPalette::palettes);
    // The animator, IsOpen and the last trigger are left out, so a data file cannot set them.
    hh::Reflect<DoorController>("DoorController")
        .Field("openInSider", &DoorController::openInSider)
        .Field("closeInSider", &DoorController::closeInSider)
        .Field("openOutSider", &DoorController::openOutSider)
        .Field("closeOutSider", &DoorController::closeOutSider)
        .Field("checkOutSider", &DoorController::checkOutSider)
        .Field("checkInSider", &DoorController::checkInSider)
        .RangedField("checkSize", &DoorController::checkSize, 0, 500);
    // The range has to include 0, which stands for a door heard at every distance.
    hh::Reflect<DoorSound>("DoorSound")
        .Field("openSound", &DoorSound::openSound)
        .RangedField("hearRange", &DoorSound::hearRange, 0, 1000);

    hh::Reflect<GameArea> area("GameArea");
    // The count is a float because it divides the circle: 20 trees stand 360 / 20 = 18 degrees
    // apart.
    area.RangedField("numberOfTree", &GameArea::numberOfTree, 0, 1000)
        .RangedField("gameRange", &GameArea::gameRange, 0, 1000);
    area.CheckedField<GameArea, std::vector<hh::AssetRef<hh::Template>>>(
        "treeTemplates", &GameArea::treeTemplates, NotEmpty<std::vector<hh::AssetRef<hh::Template>>>,
        "is empty: the ring needs at least one tree template");

    // Whether the list covers every level is checked against the play scene's loader in the
    // tests; here at least the empty list, which no level can use, is refused.
    hh::Reflect<SetupGround> ground("SetupGround");
    ground.CheckedField<SetupGround, std::vector<hh::AssetRef<hh::Material>>>(
        "materials", &SetupGround::materials, NotEmpty<std::vector<hh::AssetRef<hh::Material>>>,
        "is empty: every level needs a ground material");

    // Registered by name alone, so data can attach the component but has no field to set; the same
    // holds for Floor below.
    hh::Reflect<Rotate>("Rotate");
    hh::Reflect<Floor>("Floor");

    using GameAssets::Scripts::Common::UIScripts::Base::CombatManager;
    // m_IsNeedDestroy is not declared in CombatManager itself but comes from its base, and is
    // registered here through the derived class.
    hh::Reflect<CombatManager>("CombatManager")
        .Field("m_IsNeedDestroy", &CombatManager::m_IsNeedDestroy)
        .Field("m_uiProgressBar", &CombatManager::m_uiProgressBar)
        .Field("m_progressBar", &CombatManager::m_progressBar)
        .RangedField("lerpSpeed", &CombatManager::lerpSpeed, 0, 1000);
}

void RegisterWrecker() {
    hh::Reflect<Destructor>("Destructor")
        .Field("m_fieldOfView", &Destructor::m_fieldOfView)
        .Field("m_body", &Destructor::m_body)
        .Field("m_anim", &Destructor::m_anim)
        .Field("playArea", &Destructor::playArea)
        .RangedField("checkObsRange", &Destructor::checkObsRange, 0, 100)
        .Field("watIsObs", &Destructor::watIsObs)
        .RangedField("CheckPlayerRange", &Destructor::CheckPlayerRange, 0, 100)
        .Field("watIsPlayer", &Destructor::watIsPlayer);
    hh::Reflect<DesStateMachine>("DesStateMachine");
    hh::Reflect<WreckerAlert>("WreckerAlert")
        .Field("m_format", &WreckerAlert::m_format)
        .Field("m_sound", &WreckerAlert::m_sound);
}

} // namespace

void RegisterHazardTypes() {
    RegisterCamera();
    RegisterScenery();
    RegisterWrecker();
}

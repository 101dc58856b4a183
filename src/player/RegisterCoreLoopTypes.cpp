/*
 * Ties the names used in data to the members they fill, for the player, loot, home and pool types,
 * and adds a loader for furniture records. The two halves meet in the type registry:
 * RegisterCoreLoopTypes() describes Obstacles there, and LoadFurniture() looks that description up
 * whenever a record is read, so registration has to come before the first load. State that a type
 * keeps for itself while playing is left unregistered, and the ranges state which numbers a field
 * accepts.
 */
#include "player/RegisterCoreLoopTypes.h"

#include "loot/MaskObstacles.h"
#include "loot/Obstacles.h"
#include "loot/PlayerHome.h"
#include "loot/RealObstacles.h"
#include "loot/RequireBox.h"
#include "loot/RequireUI.h"
#include "loot/SlotPop.h"
#include "loot/WinConfetti.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "player/CameraShake.h"
#include "player/DFieldOfView.h"
#include "player/ElectricGun.h"
#include "player/FieldOfView.h"
#include "player/GunAim.h"
#include "player/MainChar.h"
#include "player/PlayerSounds.h"
#include "services/UPooling.h"

namespace {

// Seconds of a wait or a pause in play: an hour is beyond any level.
constexpr double kMaxSeconds = 3600;

// A furniture record file: the fields of Obstacles as one JSON object.
std::unique_ptr<hh::Asset> LoadFurniture(const std::string& fullPath, const std::string& assetPath,
                                         hh::AssetDatabase& db, hh::LoadErrors& errors) {
    const std::string display = db.DisplayName(fullPath);
    std::optional<hh::Json> j = hh::AssetDatabase::ReadJson(fullPath, display, errors);
    if (!j)
        return nullptr;
    hh::DecodeContext ctx;
    ctx.errors = &errors;
    ctx.file = display;
    // A record names a sprite and a prefab, so decoding needs the database as well as the JSON.
    ctx.assets = &db;
    const hh::TypeInfo* info = hh::TypeRegistry::Get().Find(std::type_index(typeid(Obstacles)));
    if (!j->is_object()) {
        ctx.Error("", "expected an object (Obstacles)");
        return nullptr;
    }
    auto record = std::make_unique<Obstacles>();
    // A missing registration of Obstacles ends here too, not just a field that fails to decode.
    if (!info || !hh::DecodeFields(*info, record.get(), *j, ctx, ""))
        return nullptr;
    // The path comes from where the record lies, not from its JSON, so it is set by hand after
    // decoding.
    record->path = assetPath;
    return record;
}

// Both view types have the same two members, so one template keeps their names and limits alike. A
// full circle, 360, is the widest angle.
template <class T> void ReflectFieldOfView(const char* name) {
    hh::Reflect<T>(name)
        .RangedField("m_viewRadius", &T::m_viewRadius, 0, 1000)
        .RangedField("m_viewAngle", &T::m_viewAngle, 0, 360);
}

} // namespace

void RegisterCoreLoopTypes() {
    // Data refers to a type by the exact string given here, so changing a spelling breaks each
    // record that uses it. Every number must stay equal to the value of its enumerator in
    // ObstaclesType.
    hh::ReflectEnum<ObstaclesType>("ObstaclesType", {{"Armchair", 0},
                                                     {"Bed", 1},
                                                     {"Cabinet", 2},
                                                     {"Armsofa", 3},
                                                     {"Shelf", 4},
                                                     {"Table", 5},
                                                     {"Toilet", 6},
                                                     {"Washer", 7},
                                                     {"Refregerator", 8},
                                                     {"Storage", 9},
                                                     {"Swing", 10},
                                                     {"WallBase", 11},
                                                     {"WallWindow", 12},
                                                     {"WallDoor", 13}});
    hh::Reflect<Obstacles>("Obstacles")
        .Field("m_name", &Obstacles::m_name)
        .Field("icon", &Obstacles::icon)
        .Field("m_obstaclesType", &Obstacles::m_obstaclesType)
        .Field("m_model", &Obstacles::m_model);
    hh::AssetDatabase::RegisterKind("furniture", "furniture", ".json", LoadFurniture);

    // The upper limits bound what a single warm-up entry can ask for: at most 32 of one template.
    hh::Reflect<Utilities::UPooling::WarmUp>("PoolWarmUp")
        .RangedField("index", &Utilities::UPooling::WarmUp::index, 0, 64)
        .RangedField("count", &Utilities::UPooling::WarmUp::count, 0, 32)
        .Field("parent", &Utilities::UPooling::WarmUp::parent);
    hh::Reflect<Utilities::UPooling>("UPooling")
        .Field("templates", &Utilities::UPooling::templates)
        .Field("warmUp", &Utilities::UPooling::warmUp);

    ReflectFieldOfView<DFieldOfView>("DFieldOfView");
    ReflectFieldOfView<FieldOfView>("FieldOfView");
    // GunAim needs both shoot points: if either is left unset, its mark and line stay hidden for
    // this gun.
    hh::Reflect<ElectricGun>("ElectricGun")
        .Field("_particleEff", &ElectricGun::_particleEff)
        .Field("textures", &ElectricGun::textures)
        .Field("shootPointStart", &ElectricGun::shootPointStart)
        .Field("shootPointEnd", &ElectricGun::shootPointEnd)
        .RangedField("distance", &ElectricGun::distance, 0, 1000)
        .RangedField("fps", &ElectricGun::fps, 0, 240)
        .RangedField("lineDrawSpeed", &ElectricGun::lineDrawSpeed, 0, 1000)
        .RangedField("timeDestroy", &ElectricGun::timeDestroy, 0, kMaxSeconds);
    // m_line and m_mark may each be left out, as GunAim checks them separately. m_lift starts at
    // 0, so the line cannot be set below the thief's feet.
    hh::Reflect<GunAim>("GunAim")
        .Field("m_line", &GunAim::m_line)
        .Field("m_mark", &GunAim::m_mark)
        .Field("m_clearColor", &GunAim::m_clearColor)
        .Field("m_hitColor", &GunAim::m_hitColor)
        .RangedField("m_lift", &GunAim::m_lift, 0, 10);
    // Only tuning values and scene links are listed; hands, timers and drum are play state.
    // m_fieldOfView may be left unset, since Start() then looks on the first child. A speed below
    // 0 would send him away from the finger, so the range starts at 0.
    hh::Reflect<MainChar>("MainChar")
        .Field("m_fieldOfView", &MainChar::m_fieldOfView)
        .Field("m_body", &MainChar::m_body)
        .Field("m_anim", &MainChar::m_anim)
        .RangedField("m_MoveSpeed", &MainChar::m_MoveSpeed, 0, 100)
        .RangedField("m_timeRayOff", &MainChar::m_timeRayOff, 0, kMaxSeconds)
        .RangedField("m_timeHidden", &MainChar::m_timeHidden, 0, kMaxSeconds);
    // The lower limit of 0.05 keeps steps to at most 20 a second; with 0, PlayerSounds would play
    // one in every frame of a run.
    hh::Reflect<PlayerSounds>("PlayerSounds")
        .Field("stepSound", &PlayerSounds::stepSound)
        .RangedField("stepSeconds", &PlayerSounds::stepSeconds, 0.05, kMaxSeconds)
        .Field("drumSound", &PlayerSounds::drumSound);
    hh::Reflect<CameraShake>("CameraShake")
        .RangedField("amplitude", &CameraShake::amplitude, 0.0f, 10.0f)
        .RangedField("seconds", &CameraShake::seconds, 0.01f, 5.0f)
        .RangedField("frequency", &CameraShake::frequency, 0.0f, 100.0f);

    // These ranges reach below zero, since an item may be shifted or turned either way in the
    // hands.
    hh::Reflect<RealObstacles>("RealObstacles")
        .RangedField("m_HoldingPos", &RealObstacles::m_HoldingPos, -100, 100)
        .RangedField("m_HoldingRot", &RealObstacles::m_HoldingRot, -360, 360)
        .Field("m_Obstacle", &RealObstacles::m_Obstacle)
        .Field("ofWhom", &RealObstacles::ofWhom);
    hh::Reflect<MaskObstacles>("MaskObstacles")
        .Field("m_Obstacle", &MaskObstacles::m_Obstacle)
        .Field("GotRealObstacle", &MaskObstacles::GotRealObstacle);
    hh::Reflect<SlotPop>("SlotPop")
        .Field("burst", &SlotPop::burst)
        .RangedField("count", &SlotPop::count, 0, 1000)
        .Field("praise", &SlotPop::praise);
    hh::Reflect<WinConfetti>("WinConfetti")
        .Field("bursts", &WinConfetti::bursts)
        .RangedField("count", &WinConfetti::count, 0, 1000);
    // checkRange is a whole side, which MainChar halves: the limit of 1000 allows 500 units each
    // way from the home.
    hh::Reflect<PlayerHome>("PlayerHome")
        .Field("m_IsNeedDestroy", &PlayerHome::m_IsNeedDestroy)
        .Field("m_realObstacles", &PlayerHome::m_realObstacles)
        .RangedField("checkRange", &PlayerHome::checkRange, 0, 1000);
    hh::Reflect<RequireBox>("RequireBox")
        .Field("txtName", &RequireBox::txtName)
        .Field("icon", &RequireBox::icon);
    hh::Reflect<RequireUI>("RequireUI").Field("requireBox", &RequireUI::requireBox);
}

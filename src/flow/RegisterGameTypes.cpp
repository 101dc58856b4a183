/*
 * Tells the reflection registry which types, fields and methods the data files may name, with the
 * ranges and checks their values must pass. RegisterGameTypes is the entry point and calls one
 * function for each area, some of them defined here and the rest in the areas' own code. The type
 * names given here are also the strings PlayabilityCheck compares against, so renaming a type
 * means changing both places and the data.
 */
#include "flow/RegisterGameTypes.h"

#include "flow/DebugWinKey.h"
#include "flow/GameEvents.h"
#include "flow/GameManager.h"
#include "flow/GlobalVariable.h"
#include "flow/LevelFactory.h"
#include "flow/LevelInfo.h"
#include "flow/LevelLoader.h"
#include "flow/LevelManager.h"
#include "flow/Loader.h"
#include "flow/PlayabilityCheck.h"
#include "hazards/RegisterHazardTypes.h"
#include "helper/Vibrate.h"
#include "neighbours/RegisterNeighbourTypes.h"
#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/data/Template.h"
#include "platform/data/TypeRegistry.h"
#include "player/RegisterCoreLoopTypes.h"
#include "profile/HeistReward.h"
#include "profile/ItemFactory.h"
#include "profile/PlayerProgress.h"
#include "profile/SkinFactory.h"
#include "profile/StoreCatalog.h"
#include "profile/StoreLooks.h"
#include "profile/UserDataManager.h"
#include "services/AudioManager.h"
#include "ui/RegisterPageTypes.h"

#include <string>
#include <vector>

namespace {

// Prices and day counts of the shop's items: far beyond any shop, short of overflowing a purse.
constexpr int kMaxPrice = 1000000000;
constexpr int kMaxDays = 3650;

// Returns the first problem as the rest of a sentence about the field, or an empty string when the
// list is accepted. `at` is set only when one entry is to blame: a null third entry gives "/2",
// while an empty list leaves it as it came.
std::string LevelListProblem(const std::vector<hh::AssetRef<hh::Template>>& levels, std::string& at) {
    if (levels.empty())
        return "is empty: the game needs at least one level";
    for (size_t i = 0; i < levels.size(); ++i)
        if (!levels[i]) {
            at = "/" + std::to_string(i);
            return "must name a level template, not null";
        }
    return "";
}

void RegisterFlowTypes() {
    // The numbers must match the values in GameState. A state added to the enumeration needs an
    // entry here before scene data can name it, and a case in GameStateName and Manager::Update as
    // well.
    hh::ReflectEnum<GameState>("GameState", {{"Lobby", 0},
                                             {"Playing", 1},
                                             {"Pause", 2},
                                             {"Win", 3},
                                             {"Lose", 4},
                                             {"Custom", 5},
                                             {"Preparing", 6}});
    hh::Reflect<LevelConfig>("LevelConfig").Field("m_levelObject", &LevelConfig::m_levelObject);
    hh::Reflect<Manager>("Manager")
        .Field("m_gameState", &Manager::m_gameState)
        .Field("m_currentLevel", &Manager::m_currentLevel);
    // m_gameState and m_currentLevel are listed again although Manager's entry has them; each
    // entry spells out the inherited fields it offers. OnWin and OnLose are listed so that they
    // can be reached by name.
    hh::Reflect<GameManager>("GameManager")
        .Field("m_gameState", &GameManager::m_gameState)
        .Field("m_currentLevel", &GameManager::m_currentLevel)
        .Field("m_IsNeedDestroy", &GameManager::m_IsNeedDestroy)
        .Field("m_AwayFromHome", &GameManager::m_AwayFromHome)
        .Method("OnWin", &GameManager::OnWin)
        .Method("OnLose", &GameManager::OnLose);
    // The events are static members shared by the whole program, so an object of this type has
    // nothing to set.
    hh::Reflect<GameEvents>("GameEvents");
    hh::Reflect<GlobalVariable>("GlobalVariable")
        .Field("m_IsNeedDestroy", &GlobalVariable::m_IsNeedDestroy)
        .Field("m_gamePause", &GlobalVariable::m_gamePause)
        .Field("m_vibrate", &GlobalVariable::m_vibrate);
    // The par runs from 0, which means no par, to 3600 seconds, one hour.
    hh::Reflect<LevelInfo>("LevelInfo")
        .Field("m_hint", &LevelInfo::m_hint)
        .RangedField("m_parTime", &LevelInfo::m_parTime, 0, 3600);
    // levelPlaying and levelBuilt are not offered to the data, because Awake works them out. The
    // list check turns down an empty list and null entries, the same two cases LoadData would
    // otherwise log and leave unbuilt.
    hh::Reflect<LevelLoader>("LevelLoader")
        .Field("m_IsNeedDestroy", &LevelLoader::m_IsNeedDestroy)
        .ValidatedField<LevelLoader, std::vector<hh::AssetRef<hh::Template>>>("levels", &LevelLoader::levels,
                                                                              LevelListProblem)
        .Method("SetTutorialManagerActive", &LevelLoader::SetTutorialManagerActive)
        .Method("LevelUp", &LevelLoader::LevelUp);
    // These two are registered for the scene as a whole because they compare components with one
    // another, which a check on a single field cannot do.
    hh::AssetDatabase::RegisterStartSceneCheck("services", PlayabilityCheck::Services);
    hh::AssetDatabase::RegisterStartSceneCheck("playable levels", PlayabilityCheck::Levels);
    // The member wrappers are registered, not the static functions behind them. The replay flag
    // stays out, since only the code sets and clears it.
    hh::Reflect<Loader>("Loader")
        .Method("LoadActiveScene", &Loader::LoadActiveScene)
        .Method("ReplayLevel", &Loader::ReplayLevel);
    hh::Reflect<LevelFactory>("LevelFactory").Field("m_listLevel", &LevelFactory::m_listLevel);
    hh::Reflect<LevelManager>("LevelManager")
        .Field("m_IsNeedDestroy", &LevelManager::m_IsNeedDestroy)
        .Field("m_levelFactory", &LevelManager::m_levelFactory)
        .Field("m_listLevel", &LevelManager::m_listLevel);
    // Has no settings: putting it on a template is what turns the shortcut on.
    hh::Reflect<DebugWinKey>("DebugWinKey");
}

void RegisterProfileTypes() {
    hh::ReflectEnum<ItemType>("ItemType", {{"Brush", 0}, {"Chisel", 1}, {"Pattern", 2}});
    hh::ReflectEnum<UnlockType>("UnlockType",
                                {{"None", 0}, {"Money", 1}, {"Diamond", 2}, {"Ads", 3}, {"Day", 4}});
    // Zero is allowed but negative amounts are not; a negative price would pay the buyer once
    // subtracted. Each range looks at its own field alone and does not compare it with the unlock
    // type.
    hh::Reflect<ItemConfig>("ItemConfig")
        .Field("m_ui", &ItemConfig::m_ui)
        .Field("m_template", &ItemConfig::m_template)
        .Field("m_itemType", &ItemConfig::m_itemType)
        .Field("m_unlockType", &ItemConfig::m_unlockType)
        .RangedField("m_moneyUnlock", &ItemConfig::m_moneyUnlock, 0, kMaxPrice)
        .RangedField("m_diamondUnlock", &ItemConfig::m_diamondUnlock, 0, kMaxPrice)
        .RangedField("m_dayUnlock", &ItemConfig::m_dayUnlock, 0, kMaxDays)
        .Field("m_isCurrent", &ItemConfig::m_isCurrent);
    hh::Reflect<ItemFactory>("ItemFactory")
        .Field("m_IsNeedDestroy", &ItemFactory::m_IsNeedDestroy)
        .Field("m_itemConfigs", &ItemFactory::m_itemConfigs);
    // Shares its limits with ItemConfig through the constants, so a changed limit reaches both.
    hh::Reflect<SkinConfig>("SkinConfig")
        .Field("m_unlockType", &SkinConfig::m_unlockType)
        .Field("m_template", &SkinConfig::m_template)
        .RangedField("m_moneyUnlock", &SkinConfig::m_moneyUnlock, 0, kMaxPrice)
        .RangedField("m_diamondUnlock", &SkinConfig::m_diamondUnlock, 0, kMaxPrice)
        .RangedField("m_dayUnlock", &SkinConfig::m_dayUnlock, 0, kMaxDays)
        .Field("m_isCurrent", &SkinConfig::m_isCurrent);
    hh::Reflect<SkinFactory>("SkinFactory").Field("m_listSkin", &SkinFactory::m_listSkin);
    hh::Reflect<PlayerProgress>("PlayerProgress").Field("m_IsNeedDestroy", &PlayerProgress::m_IsNeedDestroy);
    hh::ReflectEnum<StoreKind>("StoreKind", {{"Colour", 0}, {"Floor", 1}});
    // The store has its own limits, a price up to 1,000,000 and up to 3660 days. Changing
    // kMaxPrice or kMaxDays does not move them.
    hh::Reflect<StoreItem>("StoreItem")
        .Field("m_id", &StoreItem::m_id)
        .Field("m_kind", &StoreItem::m_kind)
        .Field("m_name", &StoreItem::m_name)
        .Field("m_color", &StoreItem::m_color)
        .Field("m_unlockType", &StoreItem::m_unlockType)
        .RangedField("m_price", &StoreItem::m_price, 0, 1000000)
        .RangedField("m_days", &StoreItem::m_days, 0, 3660);
    hh::Reflect<StoreCatalog>("StoreCatalog")
        .Field("m_IsNeedDestroy", &StoreCatalog::m_IsNeedDestroy)
        .Field("m_items", &StoreCatalog::m_items);
    hh::Reflect<StoreLooks>("StoreLooks").Field("m_clothColors", &StoreLooks::m_clothColors);
    // Each amount is bounded separately, with 0 switching that part off and no negative amount
    // accepted.
    hh::Reflect<HeistReward>("HeistReward")
        .RangedField("m_baseCoins", &HeistReward::m_baseCoins, 0, 1000000)
        .RangedField("m_coinsPerLevel", &HeistReward::m_coinsPerLevel, 0, 1000000)
        .RangedField("m_unseenBonus", &HeistReward::m_unseenBonus, 0, 1000000)
        .RangedField("m_parBonus", &HeistReward::m_parBonus, 0, 1000000);
    // m_userDataSave is not registered, so scene data cannot preset the player's progress through
    // this entry; only the singleton's switch and the named methods are open to it.
    hh::Reflect<UserDataManager>("UserDataManager")
        .Field("m_IsNeedDestroy", &UserDataManager::m_IsNeedDestroy)
        .Method("ResetMe", &UserDataManager::ResetMe)
        .Method("ClearData", &UserDataManager::ClearData)
        .Method("Save", &UserDataManager::Save)
        .Method("LevelUp", &UserDataManager::LevelUp)
        .Method("UnlockItem", &UserDataManager::UnlockItem);
}

void RegisterServiceTypes() {
    hh::ReflectEnum<Varnok::Helper::VibrateType>("VibrateType", {{"Light", 0}, {"Medium", 1}, {"Heavy", 2}});
    hh::Reflect<AudioConfig>("AudioConfig")
        .Field("m_name", &AudioConfig::m_name)
        .Field("m_soundClip", &AudioConfig::m_soundClip);
    // The two audio fields and the clip list come from the scene. Manager::Start calls
    // OnUpdateAudio directly; its entry here makes it reachable by name too.
    hh::Reflect<AudioManager>("AudioManager")
        .Field("m_IsNeedDestroy", &AudioManager::m_IsNeedDestroy)
        .Field("m_listAudio", &AudioManager::m_listAudio)
        .Field("m_audioMusic", &AudioManager::m_audioMusic)
        .Field("m_audioSound", &AudioManager::m_audioSound)
        .Method("StopLoop", &AudioManager::StopLoop)
        .Method("OnUpdateAudio", &AudioManager::OnUpdateAudio);
}

} // namespace

// Has to run before a scene is loaded, since the data can name only what is registered by then. A
// new area's function must be called from here, or its types stay unknown to the data files.
void RegisterGameTypes() {
    RegisterFlowTypes();
    RegisterProfileTypes();
    RegisterServiceTypes();
    RegisterPageTypes();
    RegisterCoreLoopTypes();
    RegisterNeighbourTypes();
    RegisterHazardTypes();
}

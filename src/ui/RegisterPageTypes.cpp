/*
 * Describes the interface's pages, panel animations and HUD, the camera and the object pools to
 * the reflection layer: under a text name it lists a type's fields, limits for many of the
 * numbers, and the methods that can be named. Control enters through RegisterPageTypes, which runs
 * four file-local groups in turn. Two templates write out what a family shares, ReflectAnim for
 * animations and ReflectPage for pages, and return the registration so that a class can chain what
 * it adds. The text names stand apart from the C++ identifiers, so renaming one leaves the other
 * as it was.
 */
#include "ui/RegisterPageTypes.h"

#include "helper/DPool.h"
#include "helper/PoolManager.h"
#include "platform/data/Reflect.h"
#include "platform/render/RegisterRenderTypes.h"
#include "player/CamControll.h"
#include "ui/ActiveAnim.h"
#include "ui/ButtonBase.h"
#include "ui/DragHand.h"
#include "ui/FillColorAnim.h"
#include "ui/JoyStickFeedback.h"
#include "ui/MoveAnim.h"
#include "ui/ScaleAnim.h"
#include "ui/ScreenPopup.h"
#include "ui/SettingMenuHelpers.h"
#include "ui/SpriteLoader.h"
#include "ui/TopAlert.h"
#include "ui/UIAwake.h"
#include "ui/UICard.h"
#include "ui/UIComplete.h"
#include "ui/UIConfetti.h"
#include "ui/UIConfig.h"
#include "ui/UIDailyReward.h"
#include "ui/UIFade.h"
#include "ui/UIGameOver.h"
#include "ui/UILevelMap.h"
#include "ui/UIManager.h"
#include "ui/UIPlay.h"
#include "ui/UIRevive.h"
#include "ui/UISetting.h"
#include "ui/UIShop.h"
#include "ui/UIStart.h"
#include "ui/UIStore.h"

namespace {

// Lengths on the 1080x1920 reference screen and durations of page animations and waits: far
// beyond any page, short of sending a panel or a wait out of reach.
constexpr double kMaxPanelUnits = 100000;
// One hour. CamControll's m_smoothSpeed borrows this bound too, so a change here reaches beyond
// the page durations.
constexpr double kMaxSeconds = 3600;
// Bounds the daily reward's base and its per-day amount separately, not their sum.
constexpr double kMaxCoins = 1000000;

// Writes out the fields and methods CanvasAnim declares, once for each animation class registered
// through it. T must have these members publicly, or the instantiation does not compile. The
// private show counter m_shows is left out: it is running state that DeactivatePanel compares, not
// a setting.
template <class T> hh::Reflect<T> ReflectAnim(const char* name) {
    hh::Reflect<T> r(name);
    // Positions may be negative, since a hidden panel can lie to either side of its parent's
    // origin; the duration may not. m_duration comes with every class registered here because it
    // lives in the base, while the slide and fade times of MoveAnim and FillColorAnim are
    // compile-time constants and have no entry.
    r.RangedField("m_hidePos", &T::m_hidePos, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("m_showPos", &T::m_showPos, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("m_duration", &T::m_duration, 0, kMaxSeconds)
        .Field("m_panelRect", &T::m_panelRect)
        .Field("m_canvas", &T::m_canvas)
        .Method("AnimOn", &T::AnimOn)
        .Method("AnimOff", &T::AnimOff);
    // Handed back so that the caller can go on chaining; ScaleAnim and FillColorAnim add a field
    // of their own this way.
    return r;
}

// The part that pages share is the single field m_uiConfig. A type without an accessible member of
// that name does not compile here, which is why helper components and CardEntry use hh::Reflect
// directly.
template <class T> hh::Reflect<T> ReflectPage(const char* name) {
    hh::Reflect<T> r(name);
    r.Field("m_uiConfig", &T::m_uiConfig);
    return r;
}

// Each concrete animation gets its own registration with the base's entries repeated in it. AnimOn
// and AnimOff are virtual, so even a call through CanvasAnim's member pointer runs the override of
// the object's real class.
void RegisterAnimations() {
    ReflectAnim<CanvasAnim>("CanvasAnim");
    ReflectAnim<ActiveAnim>("ActiveAnim");
    ReflectAnim<MoveAnim>("MoveAnim");
    ReflectAnim<ScaleAnim>("ScaleAnim").Field("m_animLine", &ScaleAnim::m_animLine);
    ReflectAnim<FillColorAnim>("FillColorAnim").Field("m_fillPanel", &FillColorAnim::m_fillPanel);
    // UIFade does not go through ReflectAnim: it lists its own members and none of the show and
    // hide positions.
    hh::Reflect<UIFade>("UIFade")
        .Field("m_fadeColor", &UIFade::m_fadeColor)
        .Field("m_fadeImg", &UIFade::m_fadeImg)
        .Field("m_canvansGroup", &UIFade::m_canvansGroup)
        .Method("OnFadeWithTime", &UIFade::OnFadeWithTime);
}

void RegisterManagerAndHud() {
    // The numbers are written out, so the order of the lines carries no meaning, but a changed
    // number changes what a stored one stands for. None is 10 and sits in the middle: UILevelMap,
    // UIDailyReward and UICard follow as 11 to 13, so a test such as "below None" would miss them.
    // The entry "UIGameover" differs in one letter's case from the component name "UIGameOver";
    // they are two separate strings.
    hh::ReflectEnum<UIType>("UIType", {{"UIStart", 0},
                                       {"UIComplete", 1},
                                       {"UIRevive", 2},
                                       {"UIGameover", 3},
                                       {"UISetting", 4},
                                       {"UIShop", 5},
                                       {"UIStore", 6},
                                       {"UIloading", 7},
                                       {"UIWaiting", 8},
                                       {"UIAwake", 9},
                                       {"None", 10},
                                       {"UILevelMap", 11},
                                       {"UIDailyReward", 12},
                                       {"UICard", 13}});
    // The enum is nested in UIManager but is registered under the bare name "UIMode", so another
    // enum of that short name would meet the same string.
    hh::ReflectEnum<UIManager::UIMode>("UIMode", {{"None", 0}, {"Awake", 1}, {"Start", 2}});
    hh::Reflect<UIConfig>("UIConfig").Field("m_type", &UIConfig::m_type).Field("m_anim", &UIConfig::m_anim);
    ReflectPage<UIPage>("UIPage");
    // ButtonBase has no fields, so its name is all there is to register; its work is done in
    // Start.
    hh::Reflect<ButtonBase>("ButtonBase");
    // For a method the compiler checks the member pointer but not the text beside it. Renaming the
    // C++ method shows up as a build error here, while a mistyped or changed string builds without
    // complaint.
    hh::Reflect<UIManager>("UIManager")
        .Field("m_IsNeedDestroy", &UIManager::m_IsNeedDestroy)
        .Field("m_listUIPage", &UIManager::m_listUIPage)
        .Field("m_uiPlay", &UIManager::m_uiPlay)
        .Field("m_uiFade", &UIManager::m_uiFade)
        .Field("combatCanvas", &UIManager::combatCanvas)
        .Field("tutorialCanvas", &UIManager::tutorialCanvas)
        .Field("m_editMode", &UIManager::m_editMode)
        .Field("m_UI", &UIManager::m_UI)
        .Field("m_UIMode", &UIManager::m_UIMode)
        .Field("m_replayShowsStart", &UIManager::m_replayShowsStart)
        .Method("HideAllUIs", &UIManager::HideAllUIs)
        .Method("OpenSetting", &UIManager::OpenSetting)
        .Method("CloseSetting", &UIManager::CloseSetting)
        .Method("DestroyAlertPlayer", &UIManager::DestroyAlertPlayer)
        .Method("GetUICanvas", &UIManager::GetUICanvas)
        .Method("UIEditMode", &UIManager::UIEditMode);
    // lerpSpeed has a literal limit of its own, whereas offsetJoyStick follows kMaxPanelUnits and
    // cannot be negative.
    hh::Reflect<UIPlay>("UIPlay")
        .Field("borderJoyStick", &UIPlay::borderJoyStick)
        .Field("circleJoyStick", &UIPlay::circleJoyStick)
        .RangedField("offsetJoyStick", &UIPlay::offsetJoyStick, 0, kMaxPanelUnits)
        .Field("m_anim", &UIPlay::m_anim)
        .Field("progressFill", &UIPlay::progressFill)
        .RangedField("lerpSpeed", &UIPlay::lerpSpeed, 0, 1000)
        .Method("DeActivateJoyStick", &UIPlay::DeActivateJoyStick);
    // The two heights accept negative values, the three times do not. Each limit applies to one
    // field by itself: the times could add up to 10800 s with all three at their maximum.
    hh::Reflect<ScreenPopup>("ScreenPopup")
        .Field("group", &ScreenPopup::group)
        .RangedField("worldHeight", &ScreenPopup::worldHeight, -100, 100)
        .RangedField("riseHeight", &ScreenPopup::riseHeight, -100, 100)
        .RangedField("popSeconds", &ScreenPopup::popSeconds, 0, kMaxSeconds)
        .RangedField("holdSeconds", &ScreenPopup::holdSeconds, 0, kMaxSeconds)
        .RangedField("fadeSeconds", &ScreenPopup::fadeSeconds, 0, kMaxSeconds);
    hh::Reflect<TopAlert>("TopAlert")
        .Field("m_line", &TopAlert::m_line)
        .Field("m_text", &TopAlert::m_text)
        .Field("m_group", &TopAlert::m_group)
        .RangedField("m_holdSeconds", &TopAlert::m_holdSeconds, 0, kMaxSeconds)
        .RangedField("m_fadeSeconds", &TopAlert::m_fadeSeconds, 0, kMaxSeconds);
    // deadZone counts screen pixels, not reference units, although it shares the panel limit.
    // m_uiPlay may stay empty, as the component then uses the HUD on its own object, so it is not
    // marked as required.
    hh::Reflect<JoyStickFeedback>("JoyStickFeedback")
        .Field("m_uiPlay", &JoyStickFeedback::m_uiPlay)
        .RangedField("deadZone", &JoyStickFeedback::deadZone, 0, kMaxPanelUnits);
}

void RegisterPages() {
    // The strings repeat the member names letter for letter, including the odd one out,
    // m_btn_Store. Keep that spelling in the string when tidying the member.
    ReflectPage<UIStart>("UIStart")
        .Field("m_moneyText", &UIStart::m_moneyText)
        .Field("m_btnStart", &UIStart::m_btnStart)
        .Field("m_btnSetting", &UIStart::m_btnSetting)
        .Field("m_btn_Store", &UIStart::m_btn_Store)
        .Field("m_btnHome", &UIStart::m_btnHome)
        .Field("m_btnColor", &UIStart::m_btnColor)
        .Field("m_txtLevel", &UIStart::m_txtLevel)
        .Field("m_dragtomove", &UIStart::m_dragtomove)
        .Field("m_taptoplay", &UIStart::m_taptoplay)
        .Field("m_hideOnStart", &UIStart::m_hideOnStart)
        .Field("m_txtHint", &UIStart::m_txtHint)
        .Field("m_extrasOpenPages", &UIStart::m_extrasOpenPages);
    // Required() takes no field name here, so its place in the chain matters: the two calls come
    // right after m_loaddingBar and m_loadingText. A field inserted between such a pair would
    // change which one the call follows.
    ReflectPage<UIAwake>("UIAwake")
        .Field("m_isLoadingBar", &UIAwake::m_isLoadingBar)
        .Field("m_loaddingBar", &UIAwake::m_loaddingBar)
        .Required()
        .Field("m_loaddingCircle", &UIAwake::m_loaddingCircle)
        .Field("m_loadingText", &UIAwake::m_loadingText)
        .Required()
        .RangedField("m_timeLoading", &UIAwake::m_timeLoading, 0, kMaxSeconds);
    ReflectPage<UIStore>("UIStore")
        .Field("m_btnClose", &UIStore::m_btnClose)
        .Field("m_colourList", &UIStore::m_colourList)
        .Field("m_floorList", &UIStore::m_floorList)
        .Field("m_itemTemplate", &UIStore::m_itemTemplate)
        .Field("m_txtCoins", &UIStore::m_txtCoins)
        .Field("m_txtMessage", &UIStore::m_txtMessage)
        .Field("m_ownedText", &UIStore::m_ownedText)
        .Field("m_chosenText", &UIStore::m_chosenText)
        .Field("m_daysFormat", &UIStore::m_daysFormat)
        .Field("m_tooFewFormat", &UIStore::m_tooFewFormat)
        .Field("m_streakFormat", &UIStore::m_streakFormat)
        .Field("m_boughtFormat", &UIStore::m_boughtFormat);
    // Field names belong to their type, so m_btnClose can recur on several pages and
    // m_dragDistance can appear both here and in DragHand with a separate value.
    ReflectPage<UILevelMap>("UILevelMap")
        .Field("m_btnClose", &UILevelMap::m_btnClose)
        .Field("m_viewport", &UILevelMap::m_viewport)
        .Field("m_content", &UILevelMap::m_content)
        .Field("m_nodeTemplate", &UILevelMap::m_nodeTemplate)
        .Field("m_wonColor", &UILevelMap::m_wonColor)
        .Field("m_currentColor", &UILevelMap::m_currentColor)
        .Field("m_lockedColor", &UILevelMap::m_lockedColor)
        .Field("m_starOn", &UILevelMap::m_starOn)
        .Field("m_starOff", &UILevelMap::m_starOff)
        .RangedField("m_dragDistance", &UILevelMap::m_dragDistance, 0, kMaxPanelUnits);
    // m_maxDays starts at 1 while the coin amounts may be 0. At the upper limits, 366 days of
    // 1000000 coins plus a base of 1000000 make 367000000, which still fits a 32-bit int.
    ReflectPage<UIDailyReward>("UIDailyReward")
        .Field("m_btnCollect", &UIDailyReward::m_btnCollect)
        .Field("m_txtDay", &UIDailyReward::m_txtDay)
        .Field("m_txtBest", &UIDailyReward::m_txtBest)
        .Field("m_txtCoins", &UIDailyReward::m_txtCoins)
        .Field("m_dayFormat", &UIDailyReward::m_dayFormat)
        .Field("m_bestFormat", &UIDailyReward::m_bestFormat)
        .Field("m_coinsFormat", &UIDailyReward::m_coinsFormat)
        .RangedField("m_baseCoins", &UIDailyReward::m_baseCoins, 0, kMaxCoins)
        .RangedField("m_coinsPerDay", &UIDailyReward::m_coinsPerDay, 0, kMaxCoins)
        .RangedField("m_maxDays", &UIDailyReward::m_maxDays, 1, 366);
    // A CardEntry is a plain record and not a page, so it is registered without m_uiConfig.
    hh::Reflect<CardEntry>("CardEntry")
        .Field("m_id", &CardEntry::m_id)
        .Field("m_kind", &CardEntry::m_kind)
        .Field("m_icon", &CardEntry::m_icon)
        .Field("m_line", &CardEntry::m_line);
    ReflectPage<UICard>("UICard")
        .Field("m_icon", &UICard::m_icon)
        .Field("m_text", &UICard::m_text)
        .Field("m_cards", &UICard::m_cards);
    // The lower limit of 1 for m_levels leaves out 0, the number DragHand::Update works with when
    // there is no LevelLoader. Zero is meaningful for two others: a period of 0 holds the hand at
    // m_from instead of dividing by zero, and a drag distance of 0 lets any touch during play
    // count as the first drag. The touch and clock state is private and has no entry.
    hh::Reflect<DragHand>("DragHand")
        .Field("m_hand", &DragHand::m_hand)
        .RangedField("m_levels", &DragHand::m_levels, 1, 10000)
        .RangedField("m_from", &DragHand::m_from, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("m_to", &DragHand::m_to, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("m_period", &DragHand::m_period, 0, kMaxSeconds)
        .RangedField("m_dragDistance", &DragHand::m_dragDistance, 0, kMaxPanelUnits);
    // The namespace is dropped from the registered name. spacing and offset take either sign, so
    // the items can be laid out in either direction. The move and fade durations are limited one
    // by one; nothing here ties a fade to the length of the move it goes with.
    hh::Reflect<Helpers::SettingMenuHelpers>("SettingMenuHelpers")
        .Field("items", &Helpers::SettingMenuHelpers::items)
        .Required("Image")
        .Field("mainButton", &Helpers::SettingMenuHelpers::mainButton)
        .Required()
        .RangedField("spacing", &Helpers::SettingMenuHelpers::spacing, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("offset", &Helpers::SettingMenuHelpers::offset, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("rotationDuration", &Helpers::SettingMenuHelpers::rotationDuration, 0, kMaxSeconds)
        .Field("rotationEase", &Helpers::SettingMenuHelpers::rotationEase)
        .RangedField("expandDuration", &Helpers::SettingMenuHelpers::expandDuration, 0, kMaxSeconds)
        .RangedField("collapseDuration", &Helpers::SettingMenuHelpers::collapseDuration, 0, kMaxSeconds)
        .Field("expandEase", &Helpers::SettingMenuHelpers::expandEase)
        .Field("collapseEase", &Helpers::SettingMenuHelpers::collapseEase)
        .RangedField("expandFadeDuration", &Helpers::SettingMenuHelpers::expandFadeDuration, 0, kMaxSeconds)
        .RangedField("collapseFadeDuration", &Helpers::SettingMenuHelpers::collapseFadeDuration, 0,
                     kMaxSeconds)
        .Method("ShowMenu", &Helpers::SettingMenuHelpers::ShowMenu);
    // Some member names are oddly spelled, such as m_uiUseWactchAds and m_uhono, and the strings
    // match them exactly. Correcting a string alone would make it a different field name.
    hh::Reflect<SpriteLoader>("SpriteLoader")
        .Field("m_IsNeedDestroy", &SpriteLoader::m_IsNeedDestroy)
        .Field("m_uiSoundOn", &SpriteLoader::m_uiSoundOn)
        .Field("m_uiSoundOff", &SpriteLoader::m_uiSoundOff)
        .Field("m_uiMusicOn", &SpriteLoader::m_uiMusicOn)
        .Field("m_uiMusicOff", &SpriteLoader::m_uiMusicOff)
        .Field("m_uiHapticOn", &SpriteLoader::m_uiHapticOn)
        .Field("m_uiHapticOff", &SpriteLoader::m_uiHapticOff)
        .Field("m_uiItemLock", &SpriteLoader::m_uiItemLock)
        .Field("m_uiNewItem", &SpriteLoader::m_uiNewItem)
        .Field("m_uiTransparent", &SpriteLoader::m_uiTransparent)
        .Field("m_uiUseWactchAds", &SpriteLoader::m_uiUseWactchAds)
        .Field("m_uiUseByMoney", &SpriteLoader::m_uiUseByMoney)
        .Field("m_uiUseByDiamond", &SpriteLoader::m_uiUseByDiamond)
        .Field("m_uiUseByConsecutiveDay", &SpriteLoader::m_uiUseByConsecutiveDay)
        .Field("m_uibtnBuyColor", &SpriteLoader::m_uibtnBuyColor)
        .Field("m_uibtnBought", &SpriteLoader::m_uibtnBought)
        .Field("m_uhono", &SpriteLoader::m_uhono)
        .Field("m_Oops", &SpriteLoader::m_Oops);
    // m_countStep and m_coinCountTime have a literal limit of 10, far tighter than kMaxSeconds, so
    // raising that constant does not loosen them.
    ReflectPage<UIComplete>("UIComplete")
        .Field("m_nextLevel", &UIComplete::m_nextLevel)
        .Field("m_nextAfterKeptWin", &UIComplete::m_nextAfterKeptWin)
        .Field("m_txtTitle", &UIComplete::m_txtTitle)
        .Field("m_txtItems", &UIComplete::m_txtItems)
        .Field("m_txtNextLabel", &UIComplete::m_txtNextLabel)
        .Field("m_titleFormat", &UIComplete::m_titleFormat)
        .Field("m_itemsFormat", &UIComplete::m_itemsFormat)
        .Field("m_nextText", &UIComplete::m_nextText)
        .Field("m_allDoneTitle", &UIComplete::m_allDoneTitle)
        .Field("m_allDoneItems", &UIComplete::m_allDoneItems)
        .Field("m_allDoneNextText", &UIComplete::m_allDoneNextText)
        .RangedField("m_countStep", &UIComplete::m_countStep, 0, 10)
        .Field("m_txtCoins", &UIComplete::m_txtCoins)
        .Field("m_coinsFormat", &UIComplete::m_coinsFormat)
        .RangedField("m_coinCountTime", &UIComplete::m_coinCountTime, 0, 10)
        .Field("m_starImages", &UIComplete::m_starImages)
        .Field("m_starOn", &UIComplete::m_starOn)
        .Field("m_starOff", &UIComplete::m_starOff)
        .Field("m_replaysKeepLevel", &UIComplete::m_replaysKeepLevel)
        .Method("CompleteAllLevel", &UIComplete::CompleteAllLevel);
    ReflectPage<UIGameOver>("UIGameOver")
        .Field("btn_try_again", &UIGameOver::btn_try_again)
        .Field("m_txtReason", &UIGameOver::m_txtReason)
        .Field("m_caughtByFormat", &UIGameOver::m_caughtByFormat)
        .Field("m_caughtText", &UIGameOver::m_caughtText)
        .Field("m_cameraText", &UIGameOver::m_cameraText);
    // speed cannot be negative but gravity can, so the pull may be turned round through gravity.
    // speed, gravity and size share the panel limit and move with it, while count and spread have
    // limits of their own. A count of 0 is within range.
    hh::Reflect<UIConfetti>("UIConfetti")
        .Field("sprite", &UIConfetti::sprite)
        .Field("colors", &UIConfetti::colors)
        .RangedField("count", &UIConfetti::count, 0, 1000)
        .RangedField("origin", &UIConfetti::origin, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("speed", &UIConfetti::speed, 0, kMaxPanelUnits)
        .RangedField("spread", &UIConfetti::spread, 0, 180)
        .RangedField("gravity", &UIConfetti::gravity, -kMaxPanelUnits, kMaxPanelUnits)
        .RangedField("lifetime", &UIConfetti::lifetime, 0, kMaxSeconds)
        .RangedField("size", &UIConfetti::size, 0, kMaxPanelUnits);
    // UIShop and UIRevive add nothing to the shared part, so the result of ReflectPage is dropped
    // and m_uiConfig is their one registered field.
    ReflectPage<UIShop>("UIShop");
    ReflectPage<UIRevive>("UIRevive");
    // Music has two named methods, MusicClick and ToggleMusic, where sound and haptic have one
    // each. The string "m_imgMucsic" follows the member's spelling and has to change together with
    // whatever refers to it by name.
    ReflectPage<UISetting>("UISetting")
        .Field("m_btnClose", &UISetting::m_btnClose)
        .Field("m_btnSound", &UISetting::m_btnSound)
        .Field("m_btnHaptic", &UISetting::m_btnHaptic)
        .Field("m_btnMusic", &UISetting::m_btnMusic)
        .Field("m_imgSound", &UISetting::m_imgSound)
        .Field("m_imgHaptic", &UISetting::m_imgHaptic)
        .Field("m_imgMucsic", &UISetting::m_imgMucsic)
        .Field("m_txtTitle", &UISetting::m_txtTitle)
        .Field("m_txtSound", &UISetting::m_txtSound)
        .Field("m_txtMusic", &UISetting::m_txtMusic)
        .Field("m_txtHaptic", &UISetting::m_txtHaptic)
        .Field("m_title", &UISetting::m_title)
        .Field("m_pausedTitle", &UISetting::m_pausedTitle)
        .Field("m_soundFormat", &UISetting::m_soundFormat)
        .Field("m_musicFormat", &UISetting::m_musicFormat)
        .Field("m_hapticFormat", &UISetting::m_hapticFormat)
        .Field("m_onText", &UISetting::m_onText)
        .Field("m_offText", &UISetting::m_offText)
        .Method("SoundClick", &UISetting::SoundClick)
        .Method("MusicClick", &UISetting::MusicClick)
        .Method("HapticClick", &UISetting::HapticClick)
        .Method("ToggleMusic", &UISetting::ToggleMusic);
}

// The render types come first, ahead of CamControll and the pools that lean on them. Keep new
// registrations that name a particle component below that call.
void RegisterCameraAndPools() {
    // The camera's confetti and the pools' particle restarts name the engine's particle
    // component, so scene files that use them need it whoever registers first.
    hh::RegisterRenderTypes();
    // The upper limit of m_leadShare is 0.95, so the lead stops short of a whole share. m_hudBand
    // and m_groundBorder end at one half.
    hh::Reflect<CamControll>("CamControll")
        .RangedField("m_originOffset", &CamControll::m_originOffset, -1000, 1000)
        .RangedField("m_smoothSpeed", &CamControll::m_smoothSpeed, 0, kMaxSeconds)
        .Field("confettiFx", &CamControll::confettiFx)
        .RangedField("m_leadShare", &CamControll::m_leadShare, 0, 0.95f)
        .RangedField("m_leadRate", &CamControll::m_leadRate, 0, 100)
        .RangedField("m_hudBand", &CamControll::m_hudBand, 0, 0.5f)
        .RangedField("m_groundBorder", &CamControll::m_groundBorder, 0, 0.5f)
        .Method("EnableConfetti", &CamControll::EnableConfetti);

    using namespace Varnok::Helper;
    // The using directive above ends with this function, so the helper names it brings in do not
    // mix with the page types elsewhere in the file.
    hh::Reflect<TemplateParticles>("TemplateParticles")
        .Field("Name", &TemplateParticles::Name)
        .RangedField("Total", &TemplateParticles::Total, 0, 1000)
        .Field("Template", &TemplateParticles::Template);
    hh::Reflect<TypePool>("TypePool")
        .Field("Name", &TypePool::Name)
        .Field("ListObject", &TypePool::ListObject);
    hh::Reflect<PoolManager>("PoolManager").Field("typesOfPool", &PoolManager::typesOfPool);
    // m_total carries the same 0 to 1000 limit as Total in TemplateParticles, but as a separate
    // literal: a change to one has to be repeated in the other to keep them equal.
    hh::Reflect<ObjectPool>("ObjectPool")
        .Field("m_namePool", &ObjectPool::m_namePool)
        .Field("m_poolTemplate", &ObjectPool::m_poolTemplate)
        .RangedField("m_total", &ObjectPool::m_total, 0, 1000);
    hh::Reflect<PoolGroup>("PoolGroup").Field("m_listPoolObject", &PoolGroup::m_listPoolObject);
    hh::Reflect<DPool>("DPool")
        .Field("m_listPools", &DPool::m_listPools)
        .Method("GetPoolConfig", &DPool::GetPoolConfig);
}

} // namespace

// The one function here that other files can call, since the four groups sit in an unnamed
// namespace. A type added to one of them is picked up by itself, but a new group does nothing
// until it is called from here.
void RegisterPageTypes() {
    RegisterAnimations();
    RegisterManagerAndHud();
    RegisterPages();
    RegisterCameraAndPools();
}

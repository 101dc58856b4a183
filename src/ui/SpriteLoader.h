#pragma once

#include "flow/DSingleton.h"
#include "platform/data/Asset.h"
#include "platform/ui/Image.h"

// The interface's shared pictures. Only the six settings icons are read by code.
class SpriteLoader : public DSingleton<SpriteLoader> {
public:
    const char* TypeName() const override { return "SpriteLoader"; }

    using SpriteRef = hh::AssetRef<hh::Sprite>;
    SpriteRef m_uiSoundOn, m_uiSoundOff;
    SpriteRef m_uiMusicOn, m_uiMusicOff;
    SpriteRef m_uiHapticOn, m_uiHapticOff;
    SpriteRef m_uiItemLock, m_uiNewItem, m_uiTransparent;
    SpriteRef m_uiUseWactchAds, m_uiUseByMoney, m_uiUseByDiamond, m_uiUseByConsecutiveDay;
    SpriteRef m_uibtnBuyColor, m_uibtnBought;
    SpriteRef m_uhono, m_Oops;
};

#pragma once

#include <cstdint>

// The kinds of page the UI manager shows.
enum class UIType : int32_t {
    UIStart = 0,
    UIComplete = 1,
    UIRevive = 2,
    UIGameover = 3,
    UISetting = 4,
    UIShop = 5,
    UIStore = 6,
    UIloading = 7,
    UIWaiting = 8,
    UIAwake = 9,
    None = 10,
    // Pages beyond these take the numbers after None, so stored and bound values never change.
    UILevelMap = 11,
    UIDailyReward = 12,
    UICard = 13,
};

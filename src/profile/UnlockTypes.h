#pragma once

#include <cstdint>

enum class ItemType : int32_t { Brush = 0, Chisel = 1, Pattern = 2 };

// How an item or theme is unlocked; Day counts consecutive log-in days.
enum class UnlockType : int32_t { None = 0, Money = 1, Diamond = 2, Ads = 3, Day = 4 };

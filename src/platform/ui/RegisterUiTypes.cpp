#include "platform/ui/RegisterUiTypes.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace hh {

void RegisterUiTypes() {
    ReflectEnum<Image::Type>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    ReflectEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                           {"UpperCenter", 1},
                                           {"UpperRight", 2},
                                           {"MiddleLeft", 3},
                                           {"MiddleCenter", 4},
                                           {"MiddleRight", 5},
                                           {"LowerLeft", 6},
                                           {"LowerCenter", 7},
                                           {"LowerRight", 8}});

    Reflect<Canvas>("Canvas")
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    Reflect<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::initialAnchoredPosition);
    Reflect<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("type", &Image::type)
        .Field("fillAmount", &Image::fillAmount);
    Reflect<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("raycastTarget", &Text::raycastTarget);
    Reflect<Button>("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    Reflect<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    AssetDatabase::RegisterKind("sprite", "sprites", ".png", LoadSprite);
}

} // namespace hh

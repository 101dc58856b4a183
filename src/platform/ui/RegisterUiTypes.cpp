/*
 * Binds text names to the C++ enums and fields of the UI components, so that data can refer to
 * them by name. Enums are given as name and number pairs, while components are given as a type
 * name followed by a chain of keys, each tied to a member pointer. The last step ties the "sprite"
 * asset kind to LoadSprite. The strings are independent of the C++ identifiers: renaming a member
 * leaves its key alone, while changing a key breaks data that uses the old one.
 */
#include "platform/ui/RegisterUiTypes.h"

#include "platform/data/AssetDatabase.h"
#include "platform/data/Reflect.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace hh {

void RegisterUiTypes() {
    // The numbers are written by hand and the compiler does not compare them with the enumerators,
    // so reordering an enum means updating its list here too.
    ReflectEnum<Image::Type>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    ReflectEnum<Image::FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    ReflectEnum<Canvas::ScreenMatchMode>("ScreenMatchMode",
                                         {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    ReflectEnum<GridLayoutGroup::Constraint>(
        "GridConstraint", {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    ReflectEnum<ContentSizeFitter::FitMode>("FitMode", {{"Unconstrained", 0}, {"PreferredSize", 1}});
    Reflect<RectOffset>("RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
    // Values run row by row in steps of three, in the order TextAnchor declares them: MiddleCenter
    // is row 1, column 1, so 1 * 3 + 1 = 4.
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
        .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
        .Field("screenMatchMode", &Canvas::screenMatchMode);
    // The key "anchoredPosition" is bound to initialAnchoredPosition, so data fills that member
    // and does not go through SetAnchoredPosition, which running code such as the tweens uses.
    Reflect<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("sizeDelta", &RectTransform::sizeDelta)
        .Field("anchoredPosition", &RectTransform::initialAnchoredPosition)
        .Field("safeArea", &RectTransform::safeArea);
    // The key for Image::type is "imageType", not "type"; the other keys match their members.
    Reflect<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("border", &Image::border)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    // Text declares text, fontSize and alignment itself; color and raycastTarget come from its
    // base class Graphic.
    Reflect<Text>("Text")
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("raycastTarget", &Text::raycastTarget);
    Reflect<Button>("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    // UiSystem reads blocksRaycasts and ignoreParentGroups when it looks for the element under a
    // touch.
    Reflect<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    Reflect<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("padding", &HorizontalLayoutGroup::padding)
        .Field("spacing", &HorizontalLayoutGroup::spacing)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment);
    Reflect<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("padding", &VerticalLayoutGroup::padding)
        .Field("spacing", &VerticalLayoutGroup::spacing)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment);
    Reflect<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::padding)
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // UiSystem::Layout runs a fitter by way of the layout group on the same object, just before
    // that group arranges its children.
    Reflect<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);

    // The kind given here is the same string that SpriteFromPngBytes stores in each Sprite, so the
    // two have to change together.
    AssetDatabase::RegisterKind("sprite", "sprites", ".png", LoadSprite);
}

} // namespace hh

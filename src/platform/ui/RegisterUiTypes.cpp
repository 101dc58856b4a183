/*
 * Binds the members of the UI components to the names that data uses for them, and registers the
 * loader for sprites. Enums and RectOffset are entered before the components whose fields have
 * those types. A ranged field also carries the limits for its value, while a plain field carries
 * none. Members left out here, such as a button's code listeners, have no name in data.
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

// Lengths on the reference screen: far beyond any page, short of overflowing the layout's sums.
constexpr double kMaxUnits = 100000;

void RegisterUiTypes() {
    // The numbers repeat the enumerators' values by hand, here and for the enums below. Reordering
    // or inserting an enumerator in a header needs the same change here, or a name in data would
    // select a different value.
    ReflectEnum<Image::Type>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    ReflectEnum<Image::FillMethod>("FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    ReflectEnum<Canvas::ScreenMatchMode>("ScreenMatchMode",
                                         {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    ReflectEnum<GridLayoutGroup::Constraint>(
        "GridConstraint", {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    ReflectEnum<ContentSizeFitter::FitMode>("FitMode", {{"Unconstrained", 0}, {"PreferredSize", 1}});
    // Shared by the padding of layout groups and the border of an image, so a changed limit
    // affects both. Negative insets are within range.
    Reflect<RectOffset>("RectOffset")
        .RangedField("left", &RectOffset::left, -kMaxUnits, kMaxUnits)
        .RangedField("right", &RectOffset::right, -kMaxUnits, kMaxUnits)
        .RangedField("top", &RectOffset::top, -kMaxUnits, kMaxUnits)
        .RangedField("bottom", &RectOffset::bottom, -kMaxUnits, kMaxUnits);
    ReflectEnum<TextAnchor>("TextAnchor", {{"UpperLeft", 0},
                                           {"UpperCenter", 1},
                                           {"UpperRight", 2},
                                           {"MiddleLeft", 3},
                                           {"MiddleCenter", 4},
                                           {"MiddleRight", 5},
                                           {"LowerLeft", 6},
                                           {"LowerCenter", 7},
                                           {"LowerRight", 8}});

    // The order is held in an int, but data is limited to the signed 16-bit range.
    Reflect<Canvas>("Canvas")
        .RangedField("sortingOrder", &Canvas::sortingOrder, -32768, 32767)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .RangedField("matchWidthOrHeight", &Canvas::matchWidthOrHeight, 0, 1)
        .Field("screenMatchMode", &Canvas::screenMatchMode);
    // The name "anchoredPosition" fills initialAnchoredPosition, not the live position, which is
    // derived from the Transform. A negative sizeDelta is meaningful: with anchors at 0 and 1 in a
    // parent 1080 wide, -40 gives a width of 1040. A pivot outside 0..1 lies outside the
    // rectangle.
    Reflect<RectTransform>("RectTransform")
        .RangedField("anchorMin", &RectTransform::anchorMin, 0, 1)
        .RangedField("anchorMax", &RectTransform::anchorMax, 0, 1)
        .RangedField("pivot", &RectTransform::pivot, -10, 10)
        .RangedField("sizeDelta", &RectTransform::sizeDelta, -kMaxUnits, kMaxUnits)
        .RangedField("anchoredPosition", &RectTransform::initialAnchoredPosition, -kMaxUnits, kMaxUnits)
        .Field("safeArea", &RectTransform::safeArea);
    // The fillOrigin range spans the four origins of Radial360; the straight methods define just 0
    // and 1. The colour and raycastTarget come from Graphic and are listed again for Text, since
    // each component is registered with its own full set.
    Reflect<Image>("Image")
        .Field("sprite", &Image::sprite)
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("imageType", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .RangedField("fillOrigin", &Image::fillOrigin, 0, 3)
        .Field("fillClockwise", &Image::fillClockwise)
        .RangedField("fillAmount", &Image::fillAmount, 0, 1)
        .Field("border", &Image::border)
        .RangedField("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier, 0, 100);
    Reflect<Text>("Text")
        .Field("text", &Text::text)
        .RangedField("fontSize", &Text::fontSize, 0, 1000)
        .Field("color", &Text::color)
        .Field("alignment", &Text::alignment)
        .Field("raycastTarget", &Text::raycastTarget);
    Reflect<Button>("Button").Field("interactable", &Button::interactable).Field("onClick", &Button::onClick);
    Reflect<CanvasGroup>("CanvasGroup")
        .RangedField("alpha", &CanvasGroup::alpha, 0, 1)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);

    // The direction is no field: the constructor fixes it, so the component's name in data decides
    // between row and column. A field added to the shared base must be entered in both
    // registrations.
    Reflect<HorizontalLayoutGroup>("HorizontalLayoutGroup")
        .Field("padding", &HorizontalLayoutGroup::padding)
        .RangedField("spacing", &HorizontalLayoutGroup::spacing, -kMaxUnits, kMaxUnits)
        .Field("childAlignment", &HorizontalLayoutGroup::childAlignment);
    Reflect<VerticalLayoutGroup>("VerticalLayoutGroup")
        .Field("padding", &VerticalLayoutGroup::padding)
        .RangedField("spacing", &VerticalLayoutGroup::spacing, -kMaxUnits, kMaxUnits)
        .Field("childAlignment", &VerticalLayoutGroup::childAlignment);
    // Unlike the row and column groups, spacing is a vector here, with one gap per axis.
    Reflect<GridLayoutGroup>("GridLayoutGroup")
        .Field("padding", &GridLayoutGroup::padding)
        .RangedField("cellSize", &GridLayoutGroup::cellSize, 0, kMaxUnits)
        .RangedField("spacing", &GridLayoutGroup::spacing, -kMaxUnits, kMaxUnits)
        .Field("childAlignment", &GridLayoutGroup::childAlignment)
        .Field("constraint", &GridLayoutGroup::constraint)
        .RangedField("constraintCount", &GridLayoutGroup::constraintCount, 0, 1000);
    Reflect<ContentSizeFitter>("ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);

    // The kind name must match the one SpriteFromPngBytes stores in the sprite.
    AssetDatabase::RegisterKind("sprite", "sprites", ".png", LoadSprite);
}

} // namespace hh

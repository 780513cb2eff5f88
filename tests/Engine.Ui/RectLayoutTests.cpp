/*
 * Checks where rectangles land on a 1000 x 2000 pixel screen whose origin is the bottom left
 * corner. Each test builds its own UiScene with a canvas, places elements through anchors, pivot,
 * size delta and anchored position, then reads the result back as a screen rectangle, corners or a
 * point query. The remaining tests change something afterwards, such as the parent's anchors, the
 * screen size, the scale or the Transform, and check which values hold and which follow. Screen
 * rectangles are mostly read straight after a change, without running a frame, so they have to be
 * current on demand.
 */
#include <Engine/Ui/RectTransformUtility.h>
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <stdexcept>

#include "UiScene.h"

namespace {

using Engine::Rect;
using Engine::RectTransform;
using Engine::RectTransformUtility;
using Engine::Vector2;
using Engine::Vector3;
using UiTest::UiScene;

// Compares within a thousandth of a pixel, because anchors such as 0.1 and 0.9 have no exact float
// form and the error grows with the screen size.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.width, expected.width, 1e-3f);
    EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

struct LayoutCase {
    // Becomes the last part of the test's name, so it must be unique among the cases and hold only
    // letters, digits and underscores.
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    Rect expectedOnScreen;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// LayoutCase. Without it a failing case would be printed as raw bytes.
void PrintTo(const LayoutCase& c, std::ostream* out) { *out << c.name; }

class RectLayout : public testing::TestWithParam<LayoutCase> {};

TEST_P(RectLayout, PlacesTheRectangleInTheCanvas) {
    const LayoutCase& c = GetParam();
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& object = canvas.sceneObject().CreateChild("element");
    auto& rect = RectTransform::Of(object);
    rect.SetAnchors(c.anchorMin, c.anchorMax);
    rect.SetPivot(c.pivot);
    rect.SetSizeDelta(c.sizeDelta);
    rect.SetAnchoredPosition(c.anchoredPosition);

    ExpectRect(rect.GetScreenRect(), c.expectedOnScreen);
    // Laying out must not write back into the anchored position, whatever the anchors are.
    EXPECT_EQ(rect.anchoredPosition(), c.anchoredPosition);
    // The object's Transform stands at its pivot, in screen pixels.
    const Vector3 pivot = object.transform().position();
    // The pivot is a fraction of the rectangle, measured from its bottom left corner. For "Centre"
    // that gives x = 460 + 0.5 * 100 = 510 and y = 995 + 0.5 * 50 = 1020.
    EXPECT_NEAR(pivot.x, c.expectedOnScreen.x + c.pivot.x * c.expectedOnScreen.width, 1e-3f);
    EXPECT_NEAR(pivot.y, c.expectedOnScreen.y + c.pivot.y * c.expectedOnScreen.height, 1e-3f);
}

// The size is the span between the anchors plus the size delta, and the pivot stands at its own
// fraction of that span plus the anchored position. "Centre": the anchor is at (500, 1000), the
// pivot at (510, 1020), and taking off half the size (50, 25) gives (460, 995).
// "StretchedWithMargins": the size is 1000 - 20 by 2000 - 40, centred, which leaves margins of 10
// and 20. "RightColumnHalfHeight" mixes both: x is pinned to the right edge with width 200, y
// spans 500 to 1500.
INSTANTIATE_TEST_SUITE_P(
    Anchors, RectLayout,
    testing::Values(
        LayoutCase{
            "Centre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {460, 995, 100, 50}},
        LayoutCase{"BottomLeft", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {5, 6}, {5, 6, 100, 50}},
        LayoutCase{"TopRight", {1, 1}, {1, 1}, {1, 1}, {100, 100}, {-10, -10}, {890, 1890, 100, 100}},
        LayoutCase{
            "PivotOffCentre", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {100, 50}, {0, 0}, {500, 950, 100, 50}},
        LayoutCase{
            "StretchedWithMargins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-20, -40}, {0, 0}, {10, 20, 980, 1960}},
        LayoutCase{
            "StretchedAndShifted", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {30, -40}, {30, -40, 1000, 2000}},
        LayoutCase{"BottomBar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 100}, {0, 0}, {0, 0, 1000, 100}},
        LayoutCase{"RightColumnHalfHeight",
                   {1, 0.25f},
                   {1, 0.75f},
                   {1, 0.5f},
                   {200, 0},
                   {0, 0},
                   {800, 500, 200, 1000}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the parent or the screen is changed here, never the badge or the fill, so their new places
// come from the parent chain alone.
TEST(RectLayoutNesting, ChildrenFollowTheirParentWhenItsAnchorsOrTheScreenChange) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    // A panel fitted to a safe area, and a badge pinned 10 pixels inside its top left corner.
    auto& panelObject = UiScene::MakeStretched(canvas.sceneObject(), "panel");
    auto& panel = RectTransform::Of(panelObject);
    panel.SetAnchors({0.f, 0.1f}, {1.f, 0.9f});
    auto& badge =
        RectTransform::Of(UiScene::MakeRect(panelObject, "badge", {10, -10}, {50, 50}, {0, 1}, {0, 1}));
    auto& fill = RectTransform::Of(UiScene::MakeStretched(panelObject, "fill"));

    // The panel spans y from 200 to 1800. The badge's top left pivot is then at (10, 1790), and
    // its height of 50 puts the bottom edge at 1740.
    ExpectRect(panel.GetScreenRect(), {0, 200, 1000, 1600});
    ExpectRect(badge.GetScreenRect(), {10, 1740, 50, 50});
    ExpectRect(fill.GetScreenRect(), {0, 200, 1000, 1600});

    panel.SetAnchors({0.f, 0.f}, {1.f, 1.f});
    ExpectRect(badge.GetScreenRect(), {10, 1940, 50, 50});
    ExpectRect(fill.GetScreenRect(), {0, 0, 1000, 2000});

    // No frame runs between the resize and the reads. The badge keeps its size in pixels and its
    // distance from the top: 1200 - 10 - 50 = 1140.
    ui.runtime.screen().SetSize(600, 1200);
    ExpectRect(badge.GetScreenRect(), {10, 1140, 50, 50});
    ExpectRect(fill.GetScreenRect(), {0, 0, 600, 1200});
    EXPECT_EQ(badge.anchoredPosition(), Vector2(10, -10));

    // The frame's layout pass also brings the Transforms along, for code that reads positions.
    ui.runtime.screen().SetSize(1000, 2000);
    ui.Frame();
    // The position is that of the pivot, the badge's top left corner, hence 2000 - 10 and not the
    // bottom edge at 1940.
    EXPECT_NEAR(badge.sceneObject().transform().position().y, 1990.f, 1e-3f);
}

TEST(RectLayoutNesting, RectanglesUnderAPlainObjectArePlacedAroundIt) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& group = canvas.sceneObject().CreateChild("plain");  // no rectangle of its own
    group.transform().SetLocalPosition({100, 50, 0});
    auto& child = RectTransform::Of(UiScene::MakeRect(group, "child", {0, 0}, {40, 20}));
    // The plain object stands at the canvas centre plus its local position, (600, 1050). The child
    // is centred on that point, so half of 40 x 20 comes off: (580, 1040).
    ExpectRect(child.GetScreenRect(), {580, 1040, 40, 20});
}

TEST(RectLayoutScale, TheCanvasScaleFactorScalesItsUnitsToPixels) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas("Canvas", 0, 2.f);
    // At scale 2 the 1000 x 2000 pixels are 500 x 1000 canvas units. rect() is in those units and
    // relative to the pivot, so its corner is at minus half the size.
    ExpectRect(canvas.rectTransform().rect(), {-250, -500, 500, 1000});
    auto& centred = RectTransform::Of(UiScene::MakeRect(canvas.sceneObject(), "centred", {10, 0}, {100, 50}));
    // Both offset and size are doubled: the centre is at 500 + 2 * 10 = 520, the size is 200 x
    // 100, and the left edge is at 520 - 100 = 420.
    ExpectRect(centred.GetScreenRect(), {420, 950, 200, 100});
    auto& full = RectTransform::Of(UiScene::MakeStretched(canvas.sceneObject(), "full"));
    ExpectRect(full.GetScreenRect(), {0, 0, 1000, 2000});
    ExpectRect(full.rect(), {-250, -500, 500, 1000});

    Vector2 local;
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(canvas.rectTransform(), {0, 0}, local));
    EXPECT_EQ(local, Vector2(-250, -500));

    // A zero or NaN factor has to be refused before it is stored, so the factor set earlier is
    // still there afterwards.
    EXPECT_THROW(canvas.SetScaleFactor(0.f), std::invalid_argument);
    EXPECT_THROW(canvas.SetScaleFactor(NAN), std::invalid_argument);
    EXPECT_EQ(canvas.scaleFactor(), 2.f);
}

TEST(RectLayoutScale, ScalingAnElementGrowsItAroundItsPivot) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& object = UiScene::MakeRect(canvas.sceneObject(), "e", {0, 0}, {100, 50}, {0, 0}, {0, 0});
    object.transform().SetLocalScale({2, 2, 1});
    // With the pivot in the bottom left corner, that corner stays put and the element grows only
    // to the right and upwards.
    ExpectRect(RectTransform::Of(object).GetScreenRect(), {0, 0, 200, 100});
    object.transform().SetLocalScale({1, 1, 1});
    RectTransform::Of(object).SetPivot({0.5f, 0.5f});
    object.transform().SetLocalScale({2, 2, 1});
    // The pivot moved to the centre while the anchored position stayed: the centre is now at the corner.
    ExpectRect(RectTransform::Of(object).GetScreenRect(), {-100, -50, 200, 100});
}

TEST(RectLayoutTransform, MovingTheTransformMovesTheAnchoredPosition) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& object = UiScene::MakeRect(canvas.sceneObject(), "e", {0, 0}, {100, 100}, {0, 0}, {0, 0});
    auto& rect = RectTransform::Of(object);
    // A tween or a following pop-up writes the local position (relative to the canvas centre).
    object.transform().SetLocalPosition({-400, -900, 5});
    // Writing the local position is turned back into an anchored position: the canvas centre (500,
    // 1000) plus (-400, -900) is (100, 100), measured from the bottom left anchor.
    EXPECT_EQ(rect.anchoredPosition(), Vector2(100, 100));
    ExpectRect(rect.GetScreenRect(), {100, 100, 100, 100});
    // Depth has no counterpart among the anchored values, so it must survive the conversion
    // untouched.
    EXPECT_EQ(object.transform().localPosition().z, 5.f);
    // ...and the element still follows its anchor afterwards.
    ui.runtime.screen().SetSize(500, 1000);
    ExpectRect(rect.GetScreenRect(), {100, 100, 100, 100});
}

TEST(RectLayoutTransform, ReparentingKeepsTheAnchoredPosition) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& left = UiScene::MakeRect(canvas.sceneObject(), "left", {0, 0}, {200, 200}, {0, 0}, {0, 0});
    auto& right = UiScene::MakeRect(canvas.sceneObject(), "right", {0, 0}, {200, 200}, {1, 0}, {1, 0});
    auto& item = RectTransform::Of(UiScene::MakeRect(left, "item", {5, 5}, {10, 10}, {0, 0}, {0, 0}));
    ExpectRect(item.GetScreenRect(), {5, 5, 10, 10});
    item.sceneObject().transform().SetParent(&right.transform(), false);
    // The same (5, 5) now counts from the new parent's bottom left corner. That parent is 200 wide
    // and ends at x = 1000, so the item is at 800 + 5.
    ExpectRect(item.GetScreenRect(), {805, 5, 10, 10});
}

TEST(RectLayoutEdges, OffsetsAndSizesWithCurrentAnchors) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& rect = RectTransform::Of(UiScene::MakeStretched(canvas.sceneObject(), "e"));
    rect.SetOffsetMin({10, 20});
    rect.SetOffsetMax({-30, -40});
    // The offsets are the distances of the corners from their anchors: the width is 1000 - 10 - 30
    // and the height 2000 - 20 - 40.
    ExpectRect(rect.GetScreenRect(), {10, 20, 960, 1940});
    EXPECT_EQ(rect.offsetMin(), Vector2(10, 20));
    EXPECT_EQ(rect.offsetMax(), Vector2(-30, -40));

    // The anchors still span the whole width, so the size delta has to make up the difference, 300
    // - 1000 = -700. The other axis keeps its height.
    rect.SetSizeWithCurrentAnchors(Engine::RectAxis::Horizontal, 300.f);
    EXPECT_FLOAT_EQ(rect.rect().width, 300.f);
    EXPECT_FLOAT_EQ(rect.rect().height, 1940.f);
}

TEST(RectLayoutEdges, NonFiniteValuesAreRefusedAndChangeNothing) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& rect = RectTransform::Of(UiScene::MakeRect(canvas.sceneObject(), "e", {1, 2}, {10, 10}));
    EXPECT_THROW(rect.SetAnchoredPosition({NAN, 0}), std::invalid_argument);
    EXPECT_THROW(rect.SetSizeDelta({INFINITY, 0}), std::invalid_argument);
    // One bad component is enough to refuse the call, even when the other anchor is valid.
    EXPECT_THROW(rect.SetAnchors({0, 0}, {NAN, 1}), std::invalid_argument);
    EXPECT_EQ(rect.anchoredPosition(), Vector2(1, 2));
    EXPECT_EQ(rect.sizeDelta(), Vector2(10, 10));
    EXPECT_EQ(rect.anchorMax(), Vector2(0.5f));
}

TEST(RectContains, FollowsRotationAndTheHalfOpenEdges) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& object = UiScene::MakeRect(canvas.sceneObject(), "e", {0, 0}, {100, 100});
    auto& rect = RectTransform::Of(object);
    // The square covers x from 450 to 550 and y from 950 to 1050. The left and bottom edges belong
    // to it, the right edge does not, so neighbours sharing an edge don't both claim a point.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {450, 950}));  // bottom left corner
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {550, 1000}));  // right edge
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {449, 1000}));

    object.transform().SetLocalEulerAngles({0, 0, 45});
    // The square now stands on a corner: its old corners are outside, its tips are inside.
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {455, 955}));
    // Half the diagonal of a 100 pixel square is about 70.7, so a point 69 above the centre is
    // inside the tip and one 72 above is beyond it.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {500, 1000 + 69}));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {500, 1000 + 72}));

    // Turned edge-on to the screen, nothing of it is under any point.
    object.transform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {500, 1000}));
}

TEST(RectCorners, AreInScreenPixelsInTheUsualOrder) {
    UiScene ui;
    auto& canvas = ui.MakeCanvas();
    auto& rect =
        RectTransform::Of(UiScene::MakeRect(canvas.sceneObject(), "e", {0, 0}, {100, 50}, {0, 0}, {0, 0}));
    // The order is bottom left, top left, top right, bottom right, which is clockwise as seen on
    // the screen.
    const auto corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[1], Vector3(0, 50, 0));
    EXPECT_EQ(corners[2], Vector3(100, 50, 0));
    EXPECT_EQ(corners[3], Vector3(100, 0, 0));
}

}  // namespace

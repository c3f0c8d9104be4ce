/*
 * Places small rectangles under a 1000x600 group, adds a layout component, runs a frame and reads
 * back where the children ended up. Build makes the group and children, and Corner and Size read
 * the result by creation index. The layout is worked out during the frame, so changes to settings,
 * order or active state show after the next Frames call. Expected numbers are lower-left corners
 * with y pointing up, so later rows have smaller y.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "ui/UiFixture.h"

using namespace Pellmoor::Platform;

namespace {

// A 1000x600 group whose lower-left corner is at (0, 0) of the screen, with
// `count` children of 10x10.
class LayoutFixture : public UiFixture {
protected:
    // Must run before Corner or Size, since group is null and children is empty until then. The
    // children vector keeps creation order even when a test changes the sibling order, so an index
    // keeps naming the same child.
    void Build(int count) {
        Canvas* canvas = MakeCanvas();
        group = MakeRect("Group", canvas->transform(), {0, 0}, {1, 1});
        group->SetLayout({0, 0}, {0, 0}, {0, 0}, {0, 0}, {1000, 600});
        for (int i = 0; i < count; ++i) children.push_back(MakeRect("C" + std::to_string(i), group, {0, 0}, {10, 10}));
    }
    // Lower-left corner of a child on the screen.
    Vector2 Corner(int i) {
        Vector3 c[4];
        children[static_cast<size_t>(i)]->GetWorldCorners(c);
        return c[0].ToVector2();
    }
    Vector2 Size(int i) { return children[static_cast<size_t>(i)]->rect().size(); }
    RectTransform* group = nullptr;
    std::vector<RectTransform*> children;
};

// corners may list fewer than the five children built; the rest are not checked.
struct GridCase {
    const char* name;
    GridLayoutGroup::Constraint constraint;
    int constraintCount;
    GridLayoutGroup::Corner corner;
    GridLayoutGroup::Axis axis;
    TextAnchor alignment;
    std::vector<Vector2> corners;  // of the first children
};

class GridTable : public LayoutFixture, public ::testing::WithParamInterface<GridCase> {};

// startCorner sets the order in which cells fill the block, while childAlignment moves the block
// as a whole. In the lower-right case the block therefore stays at the upper left, and its last
// column starts at 10 + 250 = 260 and its bottom row at 470 - 240 = 230.
TEST_P(GridTable, CellsGoWhereTheSettingsSay) {
    const GridCase& c = GetParam();
    Build(5);
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {200, 100};
    grid->spacing = {50, 20};
    // The order is left, right, top, bottom: 970 of width and 530 of height remain.
    grid->padding = {10, 20, 30, 40};
    grid->constraint = c.constraint;
    grid->constraintCount = c.constraintCount;
    grid->startCorner = c.corner;
    grid->startAxis = c.axis;
    grid->childAlignment = c.alignment;
    Frames(1);
    for (size_t i = 0; i < c.corners.size(); ++i) {
        EXPECT_NEAR(Corner(static_cast<int>(i)).x, c.corners[i].x, 1e-3f) << c.name << " child " << i;
        EXPECT_NEAR(Corner(static_cast<int>(i)).y, c.corners[i].y, 1e-3f) << c.name << " child " << i;
        EXPECT_EQ(Size(static_cast<int>(i)), Vector2(200, 100)) << c.name;
    }
}

// Room for (1000 - 30 + 50) / 250 = 4 columns; the top padding is 30, so the
// first row's cells span y 470..570.
INSTANTIATE_TEST_SUITE_P(
    GridCases, GridTable,
    ::testing::Values(
        GridCase{"flexible rows", GridLayoutGroup::Constraint::Flexible, 0, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Horizontal, TextAnchor::UpperLeft,
                 {{10, 470}, {260, 470}, {510, 470}, {760, 470}, {10, 350}}},
        GridCase{"two columns", GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Horizontal, TextAnchor::UpperLeft, {{10, 470}, {260, 470}, {10, 350}}},
        GridCase{"columns first", GridLayoutGroup::Constraint::FixedRowCount, 2, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Vertical, TextAnchor::UpperLeft, {{10, 470}, {10, 350}, {260, 470}}},
        GridCase{"from the lower right", GridLayoutGroup::Constraint::FixedColumnCount, 2,
                 GridLayoutGroup::Corner::LowerRight, GridLayoutGroup::Axis::Horizontal, TextAnchor::UpperLeft,
                 // 3 rows x 2 columns: the first child sits in the last column, bottom row.
                 {{260, 230}, {10, 230}, {260, 350}}},
        GridCase{"centred block", GridLayoutGroup::Constraint::FixedColumnCount, 2, GridLayoutGroup::Corner::UpperLeft,
                 GridLayoutGroup::Axis::Horizontal, TextAnchor::MiddleCenter,
                 // block 450 x 340 inside 970 x 530 of room: x from 10 + 260, top from 30 + 95
                 {{270, 375}, {520, 375}, {270, 255}}}));

// Without spacing or padding, child 2 starts at 200 and moves to 100 once child 1 is inactive.
// Making child 0 the last sibling then puts child 2 first and child 0 at 100, so placement follows
// sibling order.
TEST_F(LayoutFixture, GridFollowsChildrenComingAndGoing) {
    Build(3);
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 100};
    Frames(1);
    EXPECT_NEAR(Corner(2).x, 200, 1e-3f);
    children[1]->gameObject()->SetActive(false);
    Frames(1);
    EXPECT_NEAR(Corner(2).x, 100, 1e-3f) << "inactive children leave no gap";
    children[0]->SetAsLastSibling();
    Frames(1);
    EXPECT_NEAR(Corner(0).x, 100, 1e-3f);
}

TEST_F(LayoutFixture, RowsAndColumnsStackWithSpacing) {
    Build(3);
    auto* row = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 15;
    row->padding = {5, 0, 0, 0};
    // A wider middle child shows that the row uses each child's own width: 5 + 10 + 15 = 30, then
    // 30 + 40 + 15 = 85.
    children[1]->SetSizeDelta({40, 10});
    Frames(1);
    EXPECT_NEAR(Corner(0).x, 5, 1e-3f);
    EXPECT_NEAR(Corner(1).x, 30, 1e-3f);
    EXPECT_NEAR(Corner(2).x, 85, 1e-3f);
    EXPECT_NEAR(Corner(0).y, 590, 1e-3f) << "upper-left alignment";

    // With control and expansion on, the children share the room equally, about 321.67 each, and
    // the width of 40 set above no longer counts.
    row->childControlWidth = row->childForceExpandWidth = true;
    row->childControlHeight = row->childForceExpandHeight = true;
    Frames(1);
    EXPECT_NEAR(Size(1).x, (1000 - 5 - 30) / 3.0f, 1e-3f);
    EXPECT_NEAR(Size(1).y, 600, 1e-3f);

    // The row is switched off before the column is added, so that two layout groups do not
    // position the same children.
    row->SetEnabled(false);
    auto* column = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    column->spacing = 10;
    column->childAlignment = TextAnchor::LowerCenter;
    Frames(1);
    // Sizes stay as the row left them; the column stacks them from the bottom up.
    float h = Size(0).y;
    // The last child rests on the bottom edge and the first stays on top. Each is 600 high, so the
    // first starts at 2 * 610 = 1220: the column runs past the top of the group and is not shrunk
    // to fit.
    EXPECT_NEAR(Corner(2).y, 0, 1e-3f);
    EXPECT_NEAR(Corner(0).y, 2 * (h + 10), 1e-3f);
}

}  // namespace

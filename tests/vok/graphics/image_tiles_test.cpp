#include "vok/graphics/image_tiles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(ImageTiles, FittingALineGivesTheWorkedRecord) {
  const std::vector<TileItem> items = {TileLine{{0, 0}, {10, 5}}};
  const auto fitted = FitTile({100, 60, 1, 0, 0}, items);
  ASSERT_TRUE(fitted);
  EXPECT_DOUBLE_EQ(fitted->scale, 9.2);
  EXPECT_DOUBLE_EQ(fitted->ox, (100 / 9.2 - 10) / 2);
  EXPECT_DOUBLE_EQ(fitted->oy, (60 / 9.2 - 5) / 2);
  const auto records = DrawTile(*fitted, items);
  ASSERT_TRUE(records);
  EXPECT_EQ(*records, (std::vector<TileRecord>{{4, 52, 96, 6, 7}}));
}

TEST(ImageTiles, ColourAppliesToTheRecordsThatFollow) {
  const std::vector<TileItem> items = {TileLine{{0, 0}, {1, 0}}, TileColour{1}, TileLine{{0, 0}, {0, 1}}};
  const auto records = DrawTile({20, 20, 1, 0, 0}, items);
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 2u);
  EXPECT_EQ((*records)[0], (TileRecord{0, 19, 1, 19, 7}));
  EXPECT_EQ((*records)[1], (TileRecord{0, 19, 0, 18, 1}));
}

TEST(ImageTiles, CrossArmsAndRectangle) {
  const TileTransform tile{100, 100, 1, 0, 0};
  const std::vector<TileItem> cross = {TileCross{{50, 50}, -2}};
  const auto c = DrawTile(tile, cross);
  ASSERT_TRUE(c);
  ASSERT_EQ(c->size(), 2u);
  // Arms of 10/|r| = 5 pixels at 45 degrees: about 3.5 pixels each way.
  EXPECT_EQ((*c)[0], (TileRecord{54, 45, 46, 53, 7}));
  EXPECT_EQ((*c)[1], (TileRecord{46, 45, 54, 53, 7}));
  const auto zero = DrawTile(tile, std::vector<TileItem>{TileCross{{50, 50}, 0}});
  EXPECT_EQ((*zero)[0], (TileRecord{57, 42, 43, 56, 7}));

  const auto rect = DrawTile(tile, std::vector<TileItem>{TileRectangle{{10, 10}, 20, 5}});
  EXPECT_EQ(*rect, (std::vector<TileRecord>{
                       {10, 89, 30, 89, 7}, {30, 89, 30, 84, 7}, {30, 84, 10, 84, 7}, {10, 84, 10, 89, 7}}));
}

TEST(ImageTiles, CircleStepDependsOnItsSizeInTheTile) {
  const TileTransform tile{200, 200, 10, 0, 0};
  const auto large = DrawTile(tile, std::vector<TileItem>{TileArc{{100, 100}, 90, 0, TwoPi}});
  const auto small = DrawTile(tile, std::vector<TileItem>{TileArc{{100, 100}, 2, 0, TwoPi}});
  ASSERT_TRUE(large && small);
  // π/15 steps: 30 chords (and a last one of no length where the steps meet the end).
  EXPECT_GE(large->size(), 30u);
  EXPECT_LE(large->size(), 31u);
  EXPECT_LT(small->size(), large->size());
  EXPECT_GE(small->size(), 4u);
  // The circle closes.
  EXPECT_EQ(large->front().x1, large->back().x2);
  EXPECT_EQ(large->front().y1, large->back().y2);
}

TEST(ImageTiles, ArcThroughAngleZeroAndBoundedSweep) {
  const TileTransform tile{100, 100, 1, 0, 0};
  const auto wrap = DrawTile(tile, std::vector<TileItem>{TileArc{{50, 50}, 40, 3 * HalfPi, HalfPi}});
  ASSERT_TRUE(wrap);
  EXPECT_EQ(wrap->front().x1, 50);
  EXPECT_EQ(wrap->front().y1, 89);  // starts at the bottom (pixel rows count down)
  EXPECT_EQ(wrap->back().y2, 9);    // ends at the top
  for (const TileRecord& r : *wrap) EXPECT_GE(r.x1, 50);
  // A sweep of many turns is drawn as one.
  const auto many = DrawTile(tile, std::vector<TileItem>{TileArc{{50, 50}, 40, -1e9, 1e9}});
  ASSERT_TRUE(many);
  EXPECT_LE(many->size(), 32u);
}

// An arc of radius 0 draws dots at its centre, one below 0 its points mirrored
// through the centre; the items around them are drawn all the same.
TEST(ImageTiles, ArcsOfRadiusZeroOrBelow) {
  const TileTransform tile{100, 100, 1, 0, 0};
  const auto records = DrawTile(tile, std::vector<TileItem>{TileLine{{0, 0}, {10, 0}}, TileArc{{50, 50}, 0, 1, 2},
                                                            TileArc{{50, 50}, -40, 0, HalfPi},
                                                            TileLine{{0, 0}, {0, 10}}});
  ASSERT_TRUE(records);
  ASSERT_EQ(records->size(), 1u + 4u + 8u + 1u);  // quarter steps for the dot, π/15 for the mirrored arc
  EXPECT_EQ((*records)[0], (TileRecord{0, 99, 10, 99, 7}));
  for (int k = 1; k <= 4; ++k) EXPECT_EQ((*records)[k], (TileRecord{50, 49, 50, 49, 7})) << k;
  EXPECT_EQ((*records)[5].x1, 10);
  EXPECT_EQ((*records)[5].y1, 49);
  EXPECT_EQ((*records)[12].x2, 50);
  EXPECT_EQ((*records)[12].y2, 89);
  EXPECT_EQ(records->back(), (TileRecord{0, 99, 0, 89, 7}));
}

TEST(ImageTiles, FittingRefusesDegenerateExtents) {
  const TileTransform tile{100, 60, 1, 0, 0};
  EXPECT_FALSE(FitTile(tile, std::vector<TileItem>{TileColour{3}}));
  EXPECT_FALSE(FitTile(tile, std::vector<TileItem>{TileCross{{5, 5}, 0}}));
  EXPECT_FALSE(FitTile({8, 8, 1, 0, 0}, std::vector<TileItem>{TileLine{{0, 0}, {1, 1}}}));
  // Zero height fits by the width alone.
  const auto flat = FitTile(tile, std::vector<TileItem>{TileLine{{0, 0}, {10, 0}}});
  ASSERT_TRUE(flat);
  EXPECT_DOUBLE_EQ(flat->scale, 9.2);
}

TEST(ImageTiles, PixelsBeyondSixteenBitsAreRefused) {
  const TileTransform tile{100, 100, 1000, 0, 0};
  EXPECT_FALSE(DrawTile(tile, std::vector<TileItem>{TileLine{{0, 0}, {40, 0}}}));
  EXPECT_TRUE(DrawTile(tile, std::vector<TileItem>{TileLine{{0, 0}, {32, 0}}}));
}

}  // namespace

#include "services/notice.h"

#include <gtest/gtest.h>

#include "services/overlay_test_canvas.h"

namespace qv {
namespace {

TEST(Notice, ShowsEachMessageInTurnUntilTappedOrTimedOut) {
    notice_board n;
    EXPECT_FALSE(n.active());
    n.post("first");
    n.post("second");
    n.post("first");           // waiting already: not queued twice
    EXPECT_FALSE(n.active());  // shown from the end of the step it came in
    n.step();
    ASSERT_TRUE(n.active());
    EXPECT_EQ(*n.current(), "first");

    n.press(10, 700);
    n.release(240, 400);  // a tap anywhere closes it
    ASSERT_TRUE(n.active());
    EXPECT_EQ(*n.current(), "second");

    for (int i = 1; i < notice_board::show_steps; ++i) n.step();
    EXPECT_TRUE(n.active());
    n.step();
    EXPECT_FALSE(n.active());

    n.post("first");  // a new happening of the same cause is told again
    n.step();
    EXPECT_TRUE(n.active());
    n.key("back");
    EXPECT_FALSE(n.active());
}

TEST(Notice, ALongMessageWithAPathStaysOnTheCanvas) {
    notice_board n;
    const std::string path = "/home/player/" + std::string(120, 'x') + "/quillvale";
    n.post("Your save could not be read. It was kept as savegame.unreadable.ini in " + path +
           " and a new game began.");
    n.step();
    testing::test_canvas canvas;
    n.draw(canvas);
    EXPECT_FALSE(canvas.off_canvas);
    EXPECT_TRUE(canvas.drew("savegame.unreadable.ini"));
    EXPECT_TRUE(canvas.drew("Tap to close"));
    for (const std::string& t : canvas.texts)
        EXPECT_LE(canvas.metrics().text_width(font_id::buttons_small, t), canvas_w);
}

}  // namespace
}  // namespace qv

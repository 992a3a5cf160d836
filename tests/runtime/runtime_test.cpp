#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "runtime/runtime_fixture.h"

namespace qv {
namespace {

using test::runtime_fixture;

std::vector<std::string>* g_log = nullptr;
void note(std::string s) {
    if (g_log) g_log->push_back(std::move(s));
}

struct test_group : entity {};

// Logs every event it receives, to check the order inside one step.
struct logger : test_group {
    static inline const kind_id wanted[] = {id_of<test_group>()};
    void on_create() override {
        set_sprite("spr_square");
        image_speed = 0;
        touchable = true;
    }
    void on_step() override { note("step " + std::to_string(int(x))); }
    void on_timer(int n) override { note("timer " + std::to_string(n)); }
    void on_tap() override { note("tap"); }
    void on_held() override { note("held"); }
    void on_release() override { note("release"); }
    void on_double_tap() override { note("double"); }
    void on_collision(entity& other, kind_id) override {
        note("collision " + std::to_string(int(x)) + " " + std::to_string(int(other.x)));
    }
    std::span<const kind_id> collision_kinds() const override { return wanted; }
    void on_destroy() override { note("destroy " + std::to_string(int(x))); }
    void on_animation_end() override { note("animation end"); }
    void on_draw(renderer&) override { note("draw " + std::to_string(int(x))); }
    void on_late_draw(renderer&) override { note("late " + std::to_string(int(x))); }
};

struct mover : entity {};

struct runtime : ::testing::Test {
    std::vector<std::string> log;
    runtime() {
        g_log = &log;
        kinds().add_group<test_group, entity>("test_group");
        kinds().add<logger, test_group>("test_logger");
        kinds().add<mover, entity>("test_mover");
        room_def r;
        r.name = "rm_test";
        game::add_room(r);
        room_def other;
        other.name = "rm_other";
        other.build = [](game& g) { g.create<mover>(5, 5); };
        game::add_room(other);
    }
    ~runtime() override { g_log = nullptr; }
    int count(const std::string& s) const { return int(std::count(log.begin(), log.end(), s)); }
};

TEST_F(runtime, OneStepRunsInputTimersStepsMotionCollisionsInThatOrder) {
    runtime_fixture f;
    auto& a = f.g->create<logger>(100, 100);
    auto& b = f.g->create<logger>(140, 100);
    a.timer[2] = 1;
    b.speed = 30;
    b.direction = 180;  // moves left onto a during the motion phase
    f.press(100, 100);
    f.steps(1);
    std::vector<std::string> want = {
        "tap", "held", "timer 2", "step 100", "step 140", "collision 100 110", "collision 110 100"};
    EXPECT_EQ(log, want);
    log.clear();
    recording_renderer rec(f.fonts);
    f.g->draw(rec);
    EXPECT_EQ(log, (std::vector<std::string>{"draw 100", "draw 110", "late 100", "late 110"}));
}

TEST_F(runtime, DrawingGoesByDepthLowerLastAndEqualDepthsInCreationOrder) {
    runtime_fixture f;
    f.g->create<logger>(1, 0).depth = -5;
    f.g->create<logger>(2, 0).depth = 10;
    f.g->create<logger>(3, 0).depth = -5;
    f.g->create<logger>(4, 0).visible = false;
    recording_renderer rec(f.fonts);
    f.g->draw(rec);
    std::vector<std::string> draws(log.begin(), log.begin() + 3);
    EXPECT_EQ(draws, (std::vector<std::string>{"draw 2", "draw 1", "draw 3"}));
    EXPECT_EQ(count("draw 4"), 0);
}

TEST_F(runtime, TimersCountDownToZeroAndFireOnceThenStayOff) {
    runtime_fixture f;
    auto& a = f.g->create<logger>(0, 0);
    a.timer[0] = 3;
    a.timer[11] = 0;  // 0 is not a countdown: it never fires
    f.steps(2);
    EXPECT_EQ(count("timer 0"), 0);
    f.steps(1);
    EXPECT_EQ(count("timer 0"), 1);
    EXPECT_EQ(a.timer[0], -1);
    f.steps(5);
    EXPECT_EQ(count("timer 0"), 1);
    EXPECT_EQ(count("timer 11"), 0);
}

TEST_F(runtime, DestroyRunsItsHandlerAtOnceAndFreesAtTheEndOfTheStep) {
    runtime_fixture f;
    auto& a = f.g->create<logger>(7, 0);
    f.g->create<logger>(8, 0);
    a.destroy();
    EXPECT_EQ(log, (std::vector<std::string>{"destroy 7"}));
    EXPECT_EQ(f.g->count<logger>(), 1);
    a.destroy();  // a second call does nothing
    EXPECT_EQ(count("destroy 7"), 1);
    f.steps(1);
    EXPECT_EQ(count("step 7"), 0);  // a destroyed instance takes part in nothing further
    EXPECT_EQ(f.g->instances().size(), 1u);
}

TEST_F(runtime, RoomChangeDiscardsInstancesWithoutDestroyHandlers) {
    runtime_fixture f;
    f.g->create<logger>(1, 1);
    f.g->goto_room("rm_other");
    EXPECT_EQ(f.g->count<logger>(), 1);  // applied at the end of the step
    f.steps(1);
    EXPECT_EQ(f.g->count<logger>(), 0);
    EXPECT_EQ(f.g->count<mover>(), 1);
    EXPECT_EQ(count("destroy 1"), 0);
    EXPECT_EQ(f.g->room()->name, "rm_other");
}

TEST_F(runtime, AHoldIsOneTapManyHeldStepsAndOneRelease) {
    runtime_fixture f;
    f.g->create<logger>(50, 50);
    f.press(50, 50);
    f.steps(10);
    f.release(50, 50);
    f.steps(1);
    EXPECT_EQ(count("tap"), 1);
    EXPECT_EQ(count("held"), 10);
    EXPECT_EQ(count("release"), 1);
    EXPECT_EQ(count("double"), 0);
}

TEST_F(runtime, HeldStopsWhenTheFingerLeavesTheEntity) {
    runtime_fixture f;
    f.g->create<logger>(50, 50);
    f.press(50, 50);
    f.steps(2);
    f.g->queue_input({raw_input::kind::move, 200, 200, {}, {}});
    f.steps(3);
    EXPECT_EQ(count("held"), 2);
}

struct double_tap_case {
    const char* name;
    int gap_steps;
    double second_x;
    bool second_on_other;
    bool is_double;
};

TEST_F(runtime, DoubleTapNeedsTheSameEntityWithinTimeAndDistance) {
    const double_tap_case cases[] = {
        {"quick, same place", 5, 50, false, true},
        {"at the edge of the window", double_tap_steps, 50, false, true},
        {"too slow", double_tap_steps + 5, 50, false, false},
        {"other entity", 5, 150, true, false},
    };
    for (const auto& c : cases) {
        log.clear();
        runtime_fixture f;
        f.g->create<logger>(50, 50);
        f.g->create<logger>(150, 50);
        f.press(50, 50);
        f.steps(1);
        f.release(50, 50);
        f.steps(c.gap_steps - 1);
        f.press(c.second_x, 50);
        f.steps(1);
        f.release(c.second_x, 50);
        f.steps(1);
        EXPECT_EQ(count("double"), c.is_double ? 1 : 0) << c.name;
        EXPECT_EQ(count("tap"), 2) << c.name;
    }
}

TEST_F(runtime, TouchGoesToTheTopmostTouchableEntityOnly) {
    runtime_fixture f;
    auto& below = f.g->create<logger>(50, 50);
    auto& above = f.g->create<logger>(52, 50);
    below.depth = 0;
    above.depth = -10;
    auto& untouchable = f.g->create<mover>(50, 50);
    untouchable.set_sprite("spr_square");
    untouchable.depth = -100;
    f.press(51, 50);
    f.steps(1);
    EXPECT_EQ(count("tap"), 1);
    EXPECT_EQ(count("held"), 1);
    // the one above took it: a step later the log holds no tap for the lower one
    log.clear();
    above.depth = 5;
    f.release(51, 50);
    f.press(51, 50);
    f.steps(1);
    EXPECT_EQ(count("tap"), 1);
}

TEST_F(runtime, AnimationEndFiresWhenTheLastFrameIsPassed) {
    runtime_fixture f;
    sprite_def two = test::square_sprite("spr_two");
    two.frames.emplace_back(16, 16);
    two.frame_speed = 0.5;
    const sprite_def& s = f.sprites.add(two);
    auto& a = f.g->create<logger>(0, 0);
    a.set_sprite(&s);
    a.image_speed = 1;
    f.steps(3);
    EXPECT_EQ(count("animation end"), 0);
    f.steps(1);
    EXPECT_EQ(count("animation end"), 1);
    EXPECT_NEAR(a.image_index, 0.0, 1e-9);
}

// ---- grid against brute force ----

struct grid_member : entity {};

TEST_F(runtime, NearestAndOverlapThroughTheGridMatchBruteForce) {
    kinds().add<grid_member, entity>("test_grid_member");
    runtime_fixture f;
    rng r(42);
    std::vector<entity*> members;
    for (int i = 0; i < 400; ++i) {
        auto& m = f.g->create<grid_member>(r.real(-1500, 1500), r.real(-1500, 1500));
        m.set_sprite("spr_square");
        m.image_xscale = r.real(0.5, 4);
        members.push_back(&m);
    }
    for (int q = 0; q < 300; ++q) {
        double px = r.real(-2000, 2000), py = r.real(-2000, 2000);
        entity* best = nullptr;
        double best_d = 1e18;
        for (entity* m : members) {
            double d = std::hypot(m->x - px, m->y - py);
            if (d < best_d) best_d = d, best = m;
        }
        ASSERT_EQ(f.g->nearest<grid_member>(px, py), best) << "query " << q;

        box b{px, py, px + r.real(1, 200), py + r.real(1, 200)};
        std::set<entity*> want;
        for (entity* m : members)
            if (m->bbox().overlaps(b)) want.insert(m);
        std::vector<entity*> got;
        f.g->overlapping(id_of<grid_member>(), b, got);
        EXPECT_EQ(std::set<entity*>(got.begin(), got.end()), want) << "query " << q;
    }
}

// A crowd packed round one spot, boxes of every size across cell edges: each answer holds
// every overlapping member once, in creation order, whether its box met one cell or many.
TEST_F(runtime, OverlapOnACrowdedFieldAnswersEachMemberOnceInCreationOrder) {
    kinds().add<grid_member, entity>("test_grid_member");
    runtime_fixture f;
    rng r(7);
    std::vector<entity*> members;
    for (int i = 0; i < 900; ++i) {
        auto& m = f.g->create<grid_member>(r.real(100, 300), r.real(100, 300));
        m.set_sprite("spr_square");
        m.image_xscale = r.real(0.25, 9);
        m.image_yscale = r.real(0.25, 3);
        members.push_back(&m);
    }
    for (int i = 0; i < 900; i += 9) members[std::size_t(i)]->destroy();
    for (int q = 0; q < 400; ++q) {
        const double px = r.real(60, 320), py = r.real(60, 320);
        const double size = q % 2 ? r.real(1, 20) : r.real(20, 160);
        const box b{px, py, px + size, py + size};
        std::vector<entity*> want;
        for (entity* m : members)
            if (m->alive() && m->bbox().overlaps(b)) want.push_back(m);
        std::vector<entity*> got;
        f.g->overlapping(id_of<grid_member>(), b, got);
        ASSERT_EQ(got, want) << "query " << q;
    }
}

// Crowds of every size, packed and spread, on whole-pixel spots so that distances tie: the
// nearest member is the brute-force scan's (the earliest created among equals) and every
// overlap answer is the scan's list, in creation order. A member thrown far off the field
// makes the grid keep its cells by search instead of by index; the answers stay the same.
TEST_F(runtime, CrowdsOfEverySizeAnswerAsABruteForceScan) {
    kinds().add<grid_member, entity>("test_grid_member");
    struct crowd {
        int members;
        double spread;   // the side of the square they stand in
        bool far_flung;  // one more member far beyond the field
    };
    // clang-format off
    const crowd crowds[] = {
        {   40,   60, false},
        {  300,  600, false},
        {  300,  600, true },
        { 2400,  600, false},
        { 2400, 1400, false},
        { 2400,  600, true },
        { 9600,  900, false},
    };
    // clang-format on
    for (const crowd& c : crowds) {
        runtime_fixture f;
        rng r(std::uint64_t(c.members) * 31 + std::uint64_t(c.spread));
        std::vector<entity*> members;
        for (int i = 0; i < c.members; ++i) {
            auto& m = f.g->create<grid_member>(std::floor(r.real(0, c.spread)),
                                               std::floor(r.real(0, c.spread)));
            m.set_sprite("spr_square");
            m.image_xscale = r.real(0.25, 6);
            m.image_yscale = r.real(0.25, 3);
            members.push_back(&m);
        }
        if (c.far_flung) {
            auto& m = f.g->create<grid_member>(3e9, -2e9);
            m.set_sprite("spr_square");
            members.push_back(&m);
        }
        for (std::size_t i = 0; i < members.size(); i += 7) members[i]->destroy();
        const std::string name = std::to_string(c.members) + " members over " +
                                 std::to_string(int(c.spread)) +
                                 (c.far_flung ? " px, one far off" : " px");
        for (int q = 0; q < 300; ++q) {
            const double px = std::floor(r.real(-100, c.spread + 100)),
                         py = std::floor(r.real(-100, c.spread + 100));
            entity* best = nullptr;
            double best_d = 0;
            for (entity* m : members) {
                const double d = std::hypot(m->x - px, m->y - py);
                if (m->alive() && (!best || d < best_d)) best_d = d, best = m;
            }
            ASSERT_EQ(f.g->nearest<grid_member>(px, py), best) << name << ", query " << q;

            const double size = q % 3 ? r.real(1, 40) : r.real(40, 300);
            const box b{px, py, px + size, py + size * r.real(0.2, 2)};
            std::vector<entity*> want;
            for (entity* m : members)
                if (m->alive() && m->bbox().overlaps(b)) want.push_back(m);
            std::vector<entity*> got;
            f.g->overlapping(id_of<grid_member>(), b, got);
            ASSERT_EQ(got, want) << name << ", query " << q;
        }
    }
}

TEST_F(runtime, BoxDistancesAreZeroOnContactAndEuclideanApart) {
    EXPECT_DOUBLE_EQ(box_distance({0, 0, 10, 10}, {5, 5, 20, 20}), 0);
    EXPECT_DOUBLE_EQ(box_distance({0, 0, 10, 10}, {13, 0, 20, 10}), 3);
    EXPECT_DOUBLE_EQ(box_distance({0, 0, 10, 10}, {13, 14, 20, 20}), 5);
    EXPECT_DOUBLE_EQ(box_point_distance({0, 0, 10, 10}, 5, 5), 0);
    EXPECT_DOUBLE_EQ(box_point_distance({0, 0, 10, 10}, 13, 14), 5);
}

struct wall : entity {};

TEST_F(runtime, SteeringGoesAroundAWallAndAwayWithANegativeLength) {
    kinds().add<wall, entity>("test_wall");
    runtime_fixture f;
    sprite_def tall = test::square_sprite("spr_wall");
    tall.height = 80;
    tall.yorig = 40;
    tall.box = {0, 0, 15, 79};
    const sprite_def& ws = f.sprites.add(tall);
    auto& w = f.g->create<wall>(100, 100);
    w.set_sprite(&ws);
    auto& m = f.g->create<mover>(40, 110);
    m.set_sprite("spr_square");
    for (int i = 0; i < 300 && m.x < 160; ++i) {
        ASSERT_TRUE(m.step_toward(200, 110, 2, id_of<wall>()));
        ASSERT_FALSE(m.bbox().overlaps(w.bbox())) << "step " << i;
    }
    EXPECT_GT(m.x, 110);  // got past the wall
    double before = std::hypot(m.x - 200, m.y - 110);
    m.step_toward(200, 110, -5, id_of<wall>());
    EXPECT_NEAR(std::hypot(m.x - 200, m.y - 110), before + 5, 1e-6);
}

// Put down half on a wall, every way at first still touches it: steps that go no deeper are
// taken, straight on where that is so, and it comes off and carries on.
TEST_F(runtime, SteeringStartedOnAWallWorksItsWayOffWithoutGoingDeeper) {
    kinds().add<wall, entity>("test_wall");
    const double goals[][2] = {{200, 100}, {0, 100}, {100, 300}, {100, -100}};
    for (const auto& goal : goals) {
        runtime_fixture f;
        auto& w = f.g->create<wall>(100, 100);
        w.set_sprite("spr_square");
        for (double start_x : {95.0, 100.0, 112.0}) {
            auto& m = f.g->create<mover>(start_x, 103);
            m.set_sprite("spr_square");
            double overlap = m.overlap_at(m.x, m.y, id_of<wall>());
            ASSERT_GT(overlap, 0);
            int i = 0;
            for (; i < 100 && overlap > 0; ++i) {
                ASSERT_TRUE(m.step_toward(goal[0], goal[1], 2, id_of<wall>()));
                const double now = m.overlap_at(m.x, m.y, id_of<wall>());
                EXPECT_LE(now, overlap);
                overlap = now;
            }
            EXPECT_EQ(overlap, 0) << "still on the wall after " << i << " steps";
            m.destroy();
        }
    }
}

// A step longer than the way left ends on the point, and the next one stays there.
TEST_F(runtime, ASteppingInstanceArrivesInsteadOfOvershooting) {
    runtime_fixture f;
    auto& m = f.g->create<mover>(10, 10);
    ASSERT_TRUE(m.step_toward(13, 14, 10, id_of<wall>()));
    EXPECT_DOUBLE_EQ(m.x, 13);
    EXPECT_DOUBLE_EQ(m.y, 14);
    ASSERT_TRUE(m.step_toward(13, 14, 10, id_of<wall>()));
    EXPECT_DOUBLE_EQ(m.x, 13);
    EXPECT_DOUBLE_EQ(m.y, 14);
    m.step_toward(13, 14, -10, id_of<wall>());  // moving away is never shortened
    EXPECT_NEAR(std::hypot(m.x - 13, m.y - 14), 10, 1e-9);
}

// A modal that closes itself at its first step, counting its steps.
struct closing_overlay : overlay {
    bool open = true;
    int steps = 0;
    bool active() const override { return open; }
    void step() override {
        ++steps;
        open = false;
    }
    void draw(renderer&) const override {}
};

TEST_F(runtime, AnOverlayThatClosesInItsStepStepsOnlyOnce) {
    sprite_bank sprites;
    estimated_metrics fonts;
    test::recording_audio sound;
    closing_overlay modal, other;
    other.open = false;
    services svc;
    svc.sprites = &sprites;
    svc.fonts = &fonts;
    svc.sound = &sound;
    svc.overlays = {&other, &modal};
    game g(svc, {}, 1);
    g.step();
    EXPECT_EQ(modal.steps, 1);
    EXPECT_EQ(other.steps, 1);
    g.step();
    EXPECT_EQ(modal.steps, 2);
}

// Queries made between a removal and the end of the step pass over the removed instance.
TEST_F(runtime, ADestroyedInstanceIsNoLongerFoundBeforeItIsFreed) {
    kinds().add<grid_member, entity>("test_grid_member");
    runtime_fixture f;
    std::vector<entity*> row;
    for (int i = 0; i < 40; ++i) {  // enough that the grid answers, not a plain list
        row.push_back(&f.g->create<grid_member>(i * 20.0, 0));
        row.back()->set_sprite("spr_square");
    }
    std::vector<entity*> got;
    ASSERT_EQ(f.g->nearest<grid_member>(0, 0), row[0]);
    f.g->overlapping(id_of<grid_member>(), box{-4, -4, 24, 4}, got);
    ASSERT_EQ(got, (std::vector<entity*>{row[0], row[1]}));
    row[0]->destroy();
    EXPECT_EQ(f.g->nearest<grid_member>(0, 0), row[1]);
    f.g->overlapping(id_of<grid_member>(), box{-4, -4, 24, 4}, got);
    EXPECT_EQ(got, std::vector<entity*>{row[1]});
    EXPECT_EQ(f.g->first<grid_member>(), row[1]);
}

// ---- edge cases of the step and the frame ----

// Destroys the logger it is given from inside its own draw, and creates a logger there too.
struct draw_breaker : entity {
    entity* victim = nullptr;
    void on_draw(renderer&) override {
        note("breaker draws");
        if (victim) victim->destroy();
        victim = nullptr;
        g().create<logger>(9, 9);
    }
};

TEST_F(runtime, AnInstanceDestroyedWhileTheFrameIsDrawnIsDrawnNoMore) {
    kinds().add<draw_breaker, entity>("test_draw_breaker");
    runtime_fixture f;
    auto& breaker = f.g->create<draw_breaker>(0, 0);
    breaker.depth = 10;  // drawn first
    breaker.victim = &f.g->create<logger>(5, 0);
    recording_renderer rec(f.fonts);
    f.g->draw(rec);
    EXPECT_EQ(count("destroy 5"), 1);
    EXPECT_EQ(count("draw 5"), 0);
    EXPECT_EQ(count("late 5"), 0);
    EXPECT_EQ(count("draw 9"), 0);  // made during the frame: it first shows in the next one
    EXPECT_EQ(f.g->count<logger>(), 1);
    f.steps(1);
    EXPECT_EQ(f.g->instances().size(), 2u);  // the destroyed one freed, the new one kept
    log.clear();
    f.g->draw(rec);
    EXPECT_EQ(count("draw 9"), 1);  // last frame's new one, not this frame's
}

// Touches every test_group member it overlaps and destroys itself at the first.
struct self_destroyer : test_group {
    static inline const kind_id wanted[] = {id_of<test_group>()};
    int touched = 0;
    void on_create() override { set_sprite("spr_square"); }
    std::span<const kind_id> collision_kinds() const override { return wanted; }
    void on_collision(entity& other, kind_id) override {
        ++touched;
        other.destroy();
        destroy();
    }
};

TEST_F(runtime, AnInstanceDestroyedInItsOwnCollisionTouchesNothingMore) {
    kinds().add<self_destroyer, test_group>("test_self_destroyer");
    runtime_fixture f;
    auto& a = f.g->create<self_destroyer>(100, 100);
    f.g->create<logger>(102, 100);
    f.g->create<logger>(98, 100);
    f.steps(1);
    EXPECT_EQ(a.touched, 1);
    EXPECT_EQ(f.g->count<logger>(), 1);  // one was hit, the other left alone
    EXPECT_EQ(count("destroy 102") + count("destroy 98"), 1);
    // The survivor's own collision with the two that went in this step does not happen.
    EXPECT_EQ(count("collision 102 100") + count("collision 98 100"), 0);
    EXPECT_EQ(f.g->instances().size(), 1u);
}

TEST_F(runtime, TwoRoomChangesInOneStepGoToTheLastAskedFor) {
    runtime_fixture f;
    f.g->goto_room("rm_other");
    f.g->goto_room("rm_test");
    f.g->goto_room("rm_nowhere");  // no such room: not a request at all
    f.steps(1);
    EXPECT_EQ(f.g->room()->name, "rm_test");
    EXPECT_EQ(f.g->count<mover>(), 0);  // rm_other was never built
}

// Positions far beyond any field, even broken ones, still give right answers quickly.
TEST_F(runtime, FarFlungInstancesAreStillFoundThroughTheGrid) {
    kinds().add<grid_member, entity>("test_grid_member");
    runtime_fixture f;
    for (int i = 0; i < 40; ++i) f.g->create<grid_member>(i * 3.0, 0).set_sprite("spr_square");
    auto& far = f.g->create<grid_member>(1e12, 5e11);
    far.set_sprite("spr_square");
    f.g->create<grid_member>(std::nan(""), 0);
    EXPECT_EQ(f.g->nearest<grid_member>(1e12 + 50, 5e11), &far);
    EXPECT_EQ(f.g->nearest<grid_member>(-1e15, 0)->x, 0);
    std::vector<entity*> got;
    f.g->overlapping(id_of<grid_member>(), box{1e12 - 4, 5e11 - 4, 1e12 + 4, 5e11 + 4}, got);
    EXPECT_EQ(got, std::vector<entity*>{&far});
}

}  // namespace
}  // namespace qv

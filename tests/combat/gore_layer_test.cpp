// Resting remains are drawn from a kept ground layer: the picture must be the one drawn piece
// by piece, frame after frame, as pieces land, fade and go.
#include <gtest/gtest.h>

#include "battle_fixture.h"
#include "combat/effects.h"
#include "platform/backend.h"
#include "state/access.h"

namespace qv::test {
namespace {

// Passes every call on to a surface of its own and counts the sprites; with `layers` off it
// keeps no layer, so everything is drawn straight into the frame.
class counting_surface final : public renderer {
  public:
    counting_surface(const sprite_bank& bank, bool layers)
        : s_(make_surface_renderer(bank, load_fonts())), layers_(layers) {}
    void begin_frame(rgba c) override { sprites = 0, s_->begin_frame(c); }
    void end_frame() override { s_->end_frame(); }
    void sprite(const sprite_def& spr, const sprite_draw& d) override {
        ++sprites;
        s_->sprite(spr, d);
    }
    void rect(double a, double b, double c, double d, const gradient& g, double al,
              bool o) override {
        s_->rect(a, b, c, d, g, al, o);
    }
    void line(double a, double b, double c, double d, rgba col, double al, double w) override {
        s_->line(a, b, c, d, col, al, w);
    }
    void circle(double x, double y, double r, rgba c, double a, bool o) override {
        s_->circle(x, y, r, c, a, o);
    }
    void text(double x, double y, std::string_view t, const text_style& st) override {
        s_->text(x, y, t, st);
    }
    const font_metrics& metrics() const override { return s_->metrics(); }
    std::vector<long long>* layer_contents() override {
        return layers_ ? s_->layer_contents() : nullptr;
    }
    void begin_layer(bool afresh) override { s_->begin_layer(afresh); }
    void end_layer() override { s_->end_layer(); }
    void draw_layer() override { s_->draw_layer(); }
    rgba pixel(int x, int y) const { return s_->pixel(x, y); }
    int sprites = 0;

  private:
    std::unique_ptr<surface_renderer> s_;
    bool layers_;
};

int differing_pixels(const counting_surface& a, const counting_surface& b) {
    int n = 0;
    for (int y = 0; y < 800; ++y)
        for (int x = 0; x < 480; ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

TEST(GoreLayer, ThePictureIsThePieceByPieceOneAsRemainsLandFadeAndGo) {
    battle_fixture f;
    f.run_in_play();
    f.place_tower();
    rng scatter(5);
    auto fling = [&](int n) {
        for (int i = 0; i < n; ++i)
            f.make<gore>(scatter.real(150, 330), scatter.real(230, 430));  // heaped, overlapping
    };
    fling(400);
    counting_surface layered(battle_sprites(), true), plain(battle_sprites(), false);
    auto frame = [&](const char* what) {
        f.g->draw(layered);
        f.g->draw(plain);
        EXPECT_EQ(differing_pixels(layered, plain), 0) << what;
    };
    frame("in flight");
    f.steps(60);
    frame("all at rest");
    frame("the same again");
    EXPECT_LT(layered.sprites, plain.sprites - 300) << "the resting pieces came from the layer";
    fling(40);
    frame("new pieces in flight over the rest");
    f.steps(60);
    frame("the new pieces landed on top");
    std::vector<gore*> pieces;
    f.g->each<gore>([&](gore& p) { pieces.push_back(&p); });
    ASSERT_GT(pieces.size(), 100u);
    pieces[0]->image_alpha = 0.6;  // the oldest begins to fade
    frame("the oldest fading");
    pieces[50]->destroy();
    f.steps(1);
    frame("one gone from the middle");
    f.g->access().motion = true;  // reduced motion: no remains drawn
    frame("under reduced motion");
    f.g->access().motion = false;
    frame("motion back");
}

}  // namespace
}  // namespace qv::test

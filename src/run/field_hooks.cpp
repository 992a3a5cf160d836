// What the run controller brings onto the field when the screen opens: the ambient life that
// drifts in from the left, and the first-run hints.
#include "run/field_hooks.h"

#include "farm/field_life.h"
#include "farm/hints.h"
#include "platform/language.h"
#include "run/hud.h"
#include "runtime/game.h"
#include "shared/run_rules.h"

namespace qv {

void create_field_life(game& g) {
    run_controller* h = the_hud(g);
    double hx = h ? h->x : 0, hy = h ? h->y : 0;
    // The tufts share the depth of the point they are made at, then scatter over the field.
    for (int i = 0; i < 400; ++i) g.create<grass>(hx, hy);
    for (int i = 0; i < 10; ++i) {
        double bx = g.random().real(-3000, -500), by = g.random().real(0, 400);
        g.create<bird>(bx, by);
    }
    for (int i = 0; i < 5; ++i) {
        double cx = g.random().real(-4500, -600), cy = g.random().real(0, canvas_h);
        g.create<effect_cloud_shadow>(cx, cy);
    }
}

void create_first_run_hints(game& g) {
    run_controller* h = the_hud(g);
    double hx = h ? h->x : 0, hy = h ? h->y : 0;
    g.create<tut_plantseeds>(hx, hy);
    g.create<tut_upgrades>(hx, hy);
}

}  // namespace qv

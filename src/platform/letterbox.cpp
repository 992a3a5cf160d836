/*
 * Works out the canvas scale and bars in output pixels first, then divides them down to window
 * points, so that a tap maps back through the same placement.
 */
#include "platform/letterbox.h"

#include <algorithm>
#include <cmath>

namespace qv {

letterbox fit_canvas(int out_w, int out_h, int cw, int ch) {
    letterbox lb;
    if (out_w <= 0 || out_h <= 0 || cw <= 0 || ch <= 0) return lb;
    const double fit = std::min(double(out_w) / cw, double(out_h) / ch);
    const double whole = std::floor(fit + 1e-9);
    // An output of 1000x1700 fits at 2.083; 2 is above 0.9 of that (1.875), so it stays sharp. At
    // 720x1200 the fit is 1.5 and 1 is below 1.35, so it is smoothed.
    const bool sharp = whole >= 1 && whole >= fit * sharp_fill_share;
    lb.scale = sharp ? whole : fit;
    lb.smooth = !sharp;
    lb.off_x = std::floor((out_w - cw * lb.scale) / 2);
    lb.off_y = std::floor((out_h - ch * lb.scale) / 2);
    return lb;
}

letterbox fit_window(int win_w, int win_h, int out_w, int out_h, int cw, int ch) {
    letterbox px = fit_canvas(out_w, out_h, cw, ch);
    if (win_w <= 0 || win_h <= 0 || out_w <= 0 || out_h <= 0) return px;
    // Points and pixels differ by the same factor across the window (SDL keeps it so).
    const double per_point = std::min(double(out_w) / win_w, double(out_h) / win_h);
    letterbox pt = px;
    pt.scale = px.scale / per_point;
    pt.off_x = px.off_x / per_point;
    pt.off_y = px.off_y / per_point;
    return pt;
}

void window_to_canvas(const letterbox& lb, double wx, double wy, double& cx, double& cy) {
    cx = (wx - lb.off_x) / lb.scale;
    cy = (wy - lb.off_y) / lb.scale;
}

}  // namespace qv

// A modal that the platform draws over the whole game and that takes input before any
// entity: the text-input dialog and the stand-in advert and consent screens.
#pragma once

#include <string_view>

#include "platform/render.h"

namespace qv {

class overlay {
public:
    virtual ~overlay() = default;
    virtual bool active() const = 0;
    virtual void step() {}
    virtual void draw(renderer& r) const = 0;
    virtual void press(double x, double y) {}
    virtual void release(double x, double y) {}
    virtual void key(std::string_view name) {}
    virtual void text(std::string_view utf8) {}
};

}  // namespace qv

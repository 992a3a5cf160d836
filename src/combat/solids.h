// Obstacles on the field: arrows break on them and ground enemies walk around them. The
// tower is never one, since arrows leave from it.
#pragma once

#include "combat/groups.h"

namespace qv {

class solid_obstacle : public def_solid {
public:
    void on_create() override;
    void on_draw(renderer& r) override;

protected:
    explicit solid_obstacle(const char* spr) : sprite_name_(spr) {}

private:
    const char* sprite_name_;
};

class solid_rock : public solid_obstacle {
public:
    solid_rock() : solid_obstacle("spr_solid_rock") {}
};

class solid_stump : public solid_obstacle {
public:
    solid_stump() : solid_obstacle("spr_solid_stump") {}
};

class solid_bush : public solid_obstacle {
public:
    solid_bush() : solid_obstacle("spr_solid_bush") {}
};

}  // namespace qv

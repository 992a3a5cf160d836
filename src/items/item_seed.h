// The seed pick-up an enemy sometimes drops: a random one of the twelve seeds, collected a
// moment after a touch lets go of it, or by itself after a while.
#pragma once

#include <span>
#include <string_view>

#include "platform/entity.h"
#include "state/store.h"

namespace qv {

struct seed_pickup_row {
    std::string_view name;
    double store_record::*count;
};

// The twelve seeds in the order of their ids (3 to 14).
std::span<const seed_pickup_row> seed_pickup_rows();

class item_seed : public entity {
public:
    const seed_pickup_row* seed = nullptr;  // chosen when it appears
    void on_create() override;
    void on_timer(int n) override;
    void on_tap() override { hold_on(); }
    void on_held() override { hold_on(); }

private:
    void hold_on();
};

}  // namespace qv

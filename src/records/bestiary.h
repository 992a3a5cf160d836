// The bestiary: one page for each of the 21 enemy kinds, with its picture, name and type, a
// line about it and how many of it the player has defeated over all runs. Every page is open
// from the start; the counts are raised where enemies die.
#pragma once

#include <span>
#include <string>

#include "runtime/entity.h"
#include "runtime/store.h"
#include "ui/button.h"

namespace qv {

class kind_registry;

struct bestiary_row {
    const char* name_and_type;  // two lines
    const char* picture;
    double store_record::*slain;
    const char* flavour;
};

// The 21 pages in their order: the ordinary enemies, then the bosses.
std::span<const bestiary_row> bestiary_rows();

// The screen's title line.
class show_menu_bestiary : public entity {
  public:
    void on_create() override;
    void on_draw(renderer& r) override;
};

// The page shown: what set_bestiary fills in from the table, every step.
class show_bestiary : public entity {
  public:
    static constexpr double picture_speed = 0.75;  // frames a step

    double my_id = 0;
    double total_ids = 20;
    std::string myName;
    std::string myDesc;
    double mySlain = 0;
    const sprite_def* picture = nullptr;
    double picture_frame = 0;

    void on_create() override;
    void on_step() override;
    void on_draw(renderer& r) override;

    // Fills the page in for my_id.
    void set_bestiary();
    // One page on or back, round at either end.
    void page_forward();
    void page_back();

  private:
    void draw_picture(renderer& r) const;
};

// The two paging buttons. The one labelled "Next" (an arrow to the right) turns forward, the
// one labelled "Last" turns back; the kinds' names are the other way round.
class bestiary_pager : public def_button {
  public:
    explicit bestiary_pager(bool forward) : forward_(forward) {}
    void on_create() override;
    bool flashes() const override { return false; }
    void on_step() override;
    void press() override;
    void draw_label(renderer& r) override;

  private:
    bool forward_;
};

class btn_bestiary_last : public bestiary_pager {
  public:
    btn_bestiary_last() : bestiary_pager(true) {}
};

class btn_bestiary_next : public bestiary_pager {
  public:
    btn_bestiary_next() : bestiary_pager(false) {}
};

// The Guardians button of the home menu: always greyed out, a tap only clicks and flashes.
class btn_guardians : public def_button {
  public:
    void on_create() override;
    void refresh() override { greyed_out = 1; }
};

void register_bestiary(kind_registry& k);

}  // namespace qv

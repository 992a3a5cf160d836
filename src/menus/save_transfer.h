// Export Save and Import Save on the settings screen. Export copies the whole save as one line
// of text (state/save_export.h) to the clipboard and writes it to savegame.export.txt beside
// the save. Import reads such a line from the clipboard, or from the text dialog when the
// clipboard holds none, checks it, shows what it holds (best day, gems, runs) and replaces the
// save only on a double tap; a line that does not check changes nothing and says why.
#pragma once

#include <optional>

#include "runtime/store.h"
#include "ui/button.h"

namespace qv {

class kind_registry;

namespace save_transfer_layout {
constexpr double left_x = 125, right_x = 355, y = 530;
constexpr double w = 198, h = 56;
constexpr double summary_y = 578;
}  // namespace save_transfer_layout

// A save line is far longer than any code or name the text dialog usually takes.
constexpr std::size_t save_line_max_bytes = 8192;

class btn_export_save : public def_button {
  public:
    void on_create() override;
    void press() override;
};

class btn_import_save : public def_button {
  public:
    void on_create() override;
    // A checked line waits for a double tap; until then a tap reads a line.
    press_trigger trigger() const override {
        return offer_ ? press_trigger::double_tap : press_trigger::tap;
    }
    void press() override;
    void on_dialog_result(const dialog_result& r) override;
    void draw_button(renderer& r) override;

    bool offering() const { return offer_.has_value(); }

  private:
    // True when the line checked and now waits for the double tap.
    bool consider(const std::string& line, bool tell_refusal);
    void replace_save();

    std::optional<store_record> offer_;
    int request_ = 0;
};

// Registers both and adds them to the settings screen.
void register_save_transfer(kind_registry& k);

}  // namespace qv

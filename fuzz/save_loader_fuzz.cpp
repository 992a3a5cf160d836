// Feeds arbitrary bytes to the save loader, as if they were the save file on disk: the INI reader
// and the table-driven load must neither crash nor leave a field that is not a finite number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "state/fields.h"
#include "state/ini.h"
#include "state/save.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    qv::store_record s;
    qv::load_game_from_text(s, text);
    for (const qv::save_slot& slot : qv::save_slots()) {
        if (!std::isfinite(qv::slot_value(s, slot))) std::abort();
    }
    // What was loaded must save and load back to itself.
    const std::string saved = qv::save_game_text(s);
    qv::store_record again;
    qv::load_game_from_text(again, saved);
    if (qv::save_game_text(again) != saved) std::abort();
    (void)qv::parse_ini(text);
    return 0;
}

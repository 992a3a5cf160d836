// Feeds arbitrary bytes to the reader of an exported save line, as if a player had pasted them
// into Import Save: a line that does not check is refused with a reason, never a crash, and a
// line that reads gives a record of finite numbers that exports and reads back to the same
// save. The bytes are tried three ways: as they are; with the checksum they would need, so the
// values behind it are reached too; and as the record's own values, which Export must turn
// into a line that Import reads back to the very same save (or give no line at all when a value
// is not a finite number).
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "fuzz_kit.h"
#include "state/fields.h"
#include "state/save.h"
#include "state/save_export.h"

namespace {

using qv_fuzz::check;

// A line read back must hold only finite numbers and survive another trip through Export.
void check_import(std::string_view line) {
    std::string why;
    auto s = qv::import_line(line, why);
    if (!s) {
        check(!why.empty());
        return;
    }
    for (const qv::save_slot& slot : qv::save_slots())
        check(std::isfinite(qv::slot_value(*s, slot)));
    const std::string again = qv::export_line(*s);
    check(!again.empty());
    auto back = qv::import_line(again, why);
    check(back.has_value() && qv::save_game_text(*back) == qv::save_game_text(*s));
}

// The bytes with the checksum they lack: everything up to the last '-' as the body.
std::string with_checksum(std::string_view text) {
    const auto last = text.rfind('-');
    const std::string_view body = last == std::string_view::npos ? text : text.substr(0, last);
    std::string compact;
    for (char c : body)
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t') compact += c;
    return compact + "-" + qv::export_checksum(compact);
}

// The bytes as the values of the saved fields, eight to a value, again from the start when
// they run out.
void check_export_round_trip(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return;
    qv::store_record s;
    qv::start_store(s);
    bool all_finite = true;
    std::size_t at = 0;
    for (const qv::save_slot& slot : qv::save_slots()) {
        if (at + sizeof(double) > size) at = 0;
        double v;
        std::memcpy(&v, data + at, sizeof v);
        at += sizeof v;
        qv::slot_value(s, slot) = v;
        all_finite = all_finite && std::isfinite(v);
    }
    const std::string line = qv::export_line(s);
    if (!all_finite) {
        check(line.empty());
        return;
    }
    std::string why;
    auto back = qv::import_line(line, why);
    check(back.has_value() && qv::save_game_text(*back) == qv::save_game_text(s));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text{reinterpret_cast<const char*>(data), size};
    check_import(text);
    check_import(with_checksum(text));
    check_export_round_trip(data, size);
    return 0;
}

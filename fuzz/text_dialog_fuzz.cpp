// Drives the text dialog with arbitrary typing, pasting, deleting, touches, answers and
// re-openings: the text never grows past its limit, never holds a control character or a
// broken UTF-8 sequence (even after deleting from the end), drawing it never fails, and every
// request gets exactly one answer.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/recording_renderer.h"
#include "services/text_dialog.h"

namespace {

void check(bool ok) {
    if (!ok) std::abort();
}

// Well-formed UTF-8 without control characters: what the field may hold.
bool clean_utf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's top bits give the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray
        // continuation byte (0x80 to 0xBF) matches no pattern and gets 0, which is refused below.
        std::size_t len = c < 0x80           ? 1
                          : (c >> 5) == 0x6  ? 2
                          : (c >> 4) == 0xE  ? 3
                          : (c >> 3) == 0x1E ? 4
                                             : 0;
        // Checked before the loop below reads s[i + k], so a sequence cut off at the end is
        // refused rather than read past.
        if (len == 0 || i + len > s.size()) return false;
        char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
        for (std::size_t k = 1; k < len; ++k) {
            const unsigned char d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: C3 A9 starts as 0x03 and becomes (0x03 << 6) |
            // 0x29 = 0xE9.
            cp = (cp << 6) | (d & 0x3F);
        }
        // Smallest code point for each length, indexed by len. A longer form than needed is
        // refused: C0 80 decodes to 0, below the 0x80 that two bytes must reach.
        constexpr char32_t least[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (cp < least[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        if (cp < 0x20 || (cp >= 0x7F && cp <= 0x9F)) return false;
        i += len;
    }
    return true;
}

// Reads the fuzzer's bytes as a list of actions.
struct reader {
    const std::uint8_t* p;
    std::size_t left;
    bool empty() const { return left == 0; }
    std::uint8_t byte() {
        // Out of bytes, an action still gets its operands, as zeros, so a truncated input runs to
        // its end.
        if (!left) return 0;
        --left;
        return *p++;
    }
    std::string_view chunk() {
        // std::min takes left by reference, so it sees the value after byte() has used one: with 5
        // bytes left and a length of 200, the chunk is the remaining 4.
        const std::size_t n = std::min<std::size_t>(byte(), left);
        std::string_view s{reinterpret_cast<const char*>(p), n};
        p += n, left -= n;
        return s;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    qv::text_dialog d;
    qv::estimated_metrics fonts;
    reader in{data, size};
    int opened = 0, answered = 0, last_id = 0;
    auto collect = [&] {
        for (const qv::dialog_result& r : d.take_results()) {
            ++answered;
            check(r.request_id >= 1 && r.request_id <= last_id);
            check(r.text.size() <= qv::text_dialog::max_bytes && clean_utf8(r.text));
            if (r.status == qv::dialog_status::cancelled) check(r.text.empty());
        }
    };
    while (!in.empty()) {
        switch (in.byte() % 9) {
            case 0: {
                const std::string prompt{in.chunk()};
                // The prompt is read in its own statement because the order of two chunk() calls
                // within one argument list is not fixed.
                last_id = d.open(prompt, std::string{in.chunk()});
                // Ids must run 1, 2, 3 without gaps, even when a request is opened over another;
                // the range check in collect relies on it.
                check(last_id == ++opened);
                break;
            }
            case 1:
                d.text(in.chunk());
                break;
            case 2:
                // Backspace deletes, Back (Escape, the phone's Back) cancels.
                d.key(in.byte() % 2 ? "backspace" : "back");
                break;
            case 3:
                d.key("return");
                break;
            case 4:
                d.answer(std::string{in.chunk()});
                break;
            case 5:
                d.cancel();
                break;
            case 6: {
                const double x = in.byte() * 2.0, y = in.byte() * 3.5;
                d.press(x, y);
                d.step();
                d.release(x, y);
                break;
            }
            case 7:
                d.key(in.chunk());
                break;
            case 8: {
                qv::recording_renderer r(fonts);
                r.begin_frame({0, 0, 0, 255});
                d.draw(r);
                r.end_frame();
                break;
            }
        }
        check(d.current_text().size() <= qv::text_dialog::max_bytes);
        check(clean_utf8(d.current_text()));
        check(d.active() == d.wants_text_input());
        if (!d.active()) check(d.current_text().empty());
        collect();
    }
    // Closes a request still open when the bytes ran out; with none open, this must add no answer,
    // or the totals would differ.
    d.cancel();
    collect();
    check(answered == opened);
    return 0;
}

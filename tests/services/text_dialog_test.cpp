/*
 * Exercises text_dialog, which edits one line of UTF-8 text and answers each open() with one
 * result. Input arrives through text(), key(), press() and release(), or through answer() and
 * cancel(), and take_results() then hands over the finished answers once. The tables run each row
 * on a fresh dialog; further tests cover a second open() over the first, the part of a long text
 * the field shows, and the drawing with its blinking caret.
 */
#include "services/text_dialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "services/overlay_test_canvas.h"

namespace qv {
namespace {

// Press and release on the same spot; the dialog acts on a button only when both fall on it.
void tap(text_dialog& d, const ui_box& b) {
    d.press(b.cx(), b.cy());
    d.release(b.cx(), b.cy());
}

TEST(Dialog, EditingRules) {
    // The start text goes through the same cleaning and limit as typed text, so rows may test
    // either by way of start or edit.
    struct edit_case {
        const char* name;
        std::string start;
        std::function<void(text_dialog&)> edit;
        std::string expected;
    };
    // One byte short of the limit of 64: a two-byte letter no longer fits, though a single byte
    // would.
    const std::string a63(63, 'a');
    // Texts are given as UTF-8 bytes so that rows can hold broken input. In the row of broken
    // sequences only the plain letters between the bad bytes are kept, and the last \xC3 goes
    // because its second byte never comes.
    const edit_case cases[] = {
        {"typing appends", "ab",
         [](text_dialog& d) {
             d.text("c");
             d.text("de");
         },
         "abcde"},
        {"backspace removes a two-byte letter whole", "",
         [](text_dialog& d) {
             // One byte and then two: backspace must take both bytes of the last letter, or half a
             // letter would stay behind.
             d.text("h\xC3\xA9");
             d.key("backspace");
         },
         "h"},
        {"backspace removes a three-byte letter whole", "\xE6\x97\xA5\xE6\x9C\xAC",
         [](text_dialog& d) { d.key("backspace"); }, "\xE6\x97\xA5"},
        {"backspace removes an emoji whole", "a\xF0\x9F\x98\x80",
         [](text_dialog& d) { d.key("backspace"); }, "a"},
        {"backspace on empty text stays empty and open", "",
         [](text_dialog& d) {
             d.key("backspace");
             d.key("backspace");
         },
         ""},
        {"pasted line breaks, tabs and controls are dropped", "",
         [](text_dialog& d) { d.text("mul\nrex\t\x01\x7F\r"); }, "mulrex"},
        {"C1 controls and line separators are dropped", "",
         [](text_dialog& d) {
             // The literals are split because a hex escape runs on over every hex digit: "\x85b"
             // in one piece would take the b as part of the number.
             d.text(
                 "a\xC2\x85"
                 "b\xE2\x80\xA8"
                 "c");
         },
         "abc"},
        {"broken and overlong sequences are dropped", "",
         [](text_dialog& d) { d.text("\xFFx\xC0\xAFy\xED\xA0\x80z\xC3"); }, "xyz"},
        {"text stops at the byte limit", "", [](text_dialog& d) { d.text(std::string(70, 'b')); },
         std::string(64, 'b')},
        {"a letter that would cross the limit is left out whole, and the rest after it", a63,
         [](text_dialog& d) { d.text("\xC3\xA9z"); }, a63},
        {"default text is cleaned and limited too", std::string(80, 'c') + "\n",
         [](text_dialog&) {}, std::string(64, 'c')},
        {"keys other than backspace, back and return do nothing", "ab",
         [](text_dialog& d) {
             d.key("left");
             // Letters are entered through text() alone; the key of the same name must not add one
             // too.
             d.key("a");
             d.key("delete");
         },
         "ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text_dialog d;
        d.open("Enter bonus code.", c.start);
        c.edit(d);
        // No edit may close the dialog or queue a result. Only the return below does, and it must
        // deliver the text exactly as current_text() showed it.
        EXPECT_TRUE(d.active());
        EXPECT_EQ(d.current_text(), c.expected);
        EXPECT_TRUE(d.take_results().empty());
        d.key("return");
        std::vector<dialog_result> res = d.take_results();
        ASSERT_EQ(res.size(), 1u);
        EXPECT_EQ(res[0].status, dialog_status::ok);
        EXPECT_EQ(res[0].text, c.expected);
    }
}

TEST(Dialog, WaysOfClosing) {
    // status and text matter only where closes is true; rows that stay open fill them with
    // placeholders.
    struct close_case {
        const char* name;
        std::function<void(text_dialog&)> act;
        bool closes;
        dialog_status status;
        std::string text;
    };
    const close_case cases[] = {
        {"return confirms", [](text_dialog& d) { d.key("return"); }, true, dialog_status::ok,
         "mulrex"},
        {"OK confirms", [](text_dialog& d) { tap(d, d.ok_box()); }, true, dialog_status::ok,
         "mulrex"},
        {"Cancel cancels without text", [](text_dialog& d) { tap(d, d.cancel_box()); }, true,
         dialog_status::cancelled, ""},
        {"a tap outside the panel cancels",
         [](text_dialog& d) {
             // The panel does not reach this corner of the canvas.
             d.press(10, 10);
             d.release(10, 10);
         },
         true, dialog_status::cancelled, ""},
        {"a tap on the panel itself keeps it open", [](text_dialog& d) { tap(d, d.field_box()); },
         false, dialog_status::cancelled, ""},
        {"sliding from OK to Cancel does neither",
         [](text_dialog& d) {
             d.press(d.ok_box().cx(), d.ok_box().cy());
             d.release(d.cancel_box().cx(), d.cancel_box().cy());
         },
         false, dialog_status::cancelled, ""},
        {"Escape or the phone's Back cancels", [](text_dialog& d) { d.key("back"); }, true,
         dialog_status::cancelled, ""},
        {"backspace never cancels",
         [](text_dialog& d) {
             // The text has six letters, so the last four presses fall on an empty field and must
             // still not count as the phone's Back.
             for (int i = 0; i < 10; ++i) d.key("backspace");
         },
         false, dialog_status::cancelled, ""},
        {"cancel() cancels", [](text_dialog& d) { d.cancel(); }, true, dialog_status::cancelled,
         ""},
        {"answer() replaces the text and confirms", [](text_dialog& d) { d.answer("vostm\n"); },
         true, dialog_status::ok, "vostm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        text_dialog d;
        int id = d.open("Enter bonus code.", "mulrex");
        EXPECT_TRUE(d.wants_text_input());
        c.act(d);
        EXPECT_EQ(d.active(), !c.closes);
        // The wish for text input has to end together with the dialog.
        EXPECT_EQ(d.wants_text_input(), !c.closes);
        std::vector<dialog_result> res = d.take_results();
        ASSERT_EQ(res.size(), c.closes ? 1u : 0u);
        if (!c.closes) continue;
        EXPECT_EQ(res[0].request_id, id);
        EXPECT_EQ(res[0].status, c.status);
        // A cancelled dialog gives back empty text, not the "mulrex" that stood in the field.
        EXPECT_EQ(res[0].text, c.text);
        EXPECT_TRUE(d.take_results().empty());
    }
}

TEST(Dialog, EveryRequestGetsOneAnswer) {
    text_dialog d;
    int first = d.open("First", "one");
    // Opening over an open dialog cancels the first at once, so its caller still gets an answer.
    int second = d.open("Second", "two");
    EXPECT_NE(first, second);
    EXPECT_EQ(d.prompt(), "Second");
    d.answer("three");
    std::vector<dialog_result> res = d.take_results();
    // Results come in the order the requests ended, each under the id that its open() returned.
    ASSERT_EQ(res.size(), 2u);
    EXPECT_EQ(res[0].request_id, first);
    EXPECT_EQ(res[0].status, dialog_status::cancelled);
    EXPECT_EQ(res[1].request_id, second);
    EXPECT_EQ(res[1].text, "three");

    // A closed dialog ignores everything sent its way.
    d.text("x");
    d.key("return");
    d.answer("y");
    d.cancel();
    tap(d, d.ok_box());
    EXPECT_TRUE(d.take_results().empty());
    EXPECT_FALSE(d.active());
}

// Measures like fixed_metrics (wide letters twice as wide) and counts the bytes it was given.
class counting_metrics : public font_metrics {
  public:
    // Mutable because text_width is const in the interface.
    mutable std::size_t measured = 0;
    double text_width(font_id, std::string_view s) const override {
        measured += s.size();
        double w = 0;
        // Bytes of the form 10xxxxxx continue a letter and are skipped, so a letter of any length
        // in bytes is counted once.
        for (std::size_t i = 0; i < s.size(); ++i)
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) w += s[i] == 'W' ? 20 : 10;
        return w;
    }
    double text_height(font_id, std::string_view) const override { return 20; }
};

// The end of a long text that the field shows: the same as cutting one code point at a time
// from the front until it fits, but with a few measurements however long the text is.
TEST(Dialog, TheFieldShowsTheLongestEndThatFitsMeasuringOnlyAFewTimes) {
    const std::string ae = "\xC3\xA4", snow = "\xE2\x98\x83", face = "\xF0\x9F\x98\x80";
    // The plain way, used as the reference: drop the first letter and measure again until the rest
    // fits. It measures once for each letter dropped.
    auto slow = [](const font_metrics& m, std::string_view t, double room) {
        while (!t.empty() && m.text_width(font_id::buttons, t) > room) {
            // Goes past the first byte and then its continuation bytes, so the text is never cut
            // inside a letter.
            std::size_t cut = 1;
            while (cut < t.size() && (static_cast<unsigned char>(t[cut]) & 0xC0) == 0x80) ++cut;
            t.remove_prefix(cut);
        }
        return t;
    };
    // Chosen around the room of 344: 34 letters are 340 wide and fit, 35 are 350 and do not. The
    // others mix wide and narrow letters or letters of one to four bytes.
    const std::vector<std::string> texts = {"",
                                            "w",
                                            std::string(34, 'w'),
                                            std::string(35, 'w'),
                                            std::string(200, 'w'),
                                            "WwWwWwWwWwWwWwWwWwWwWwWwWwWwWwWwWwWwWw",
                                            ae + snow + face + std::string(40, 'x') + face,
                                            [&] {
                                                std::string t;
                                                // 100 letters of 10 each are exactly 1000 wide, so
                                                // the largest room must keep this text whole.
                                                for (int i = 0; i < 100; ++i)
                                                    t += i % 3 == 0 ? ae : i % 3 == 1 ? snow : face;
                                                return t;
                                            }()};
    for (const std::string& t : texts) {
        // Rooms of 0 and 5 hold no letter and must give an empty end; 95 holds nine narrow
        // letters, not ten.
        for (const double room : {0.0, 5.0, 10.0, 95.0, 344.0, 1000.0}) {
            counting_metrics m;
            EXPECT_EQ(tail_that_fits(m, font_id::buttons, t, room), slow(m, t, room))
                << t << " in " << room;
        }
    }
    // The 8192 bytes a paste can bring are looked at only near their end.
    counting_metrics m;
    const std::string pasted(8192, 'w');
    EXPECT_EQ(tail_that_fits(m, font_id::buttons, pasted, 344).size(), 34u);
    // The bound is 6900 bytes, less than the 8192 that measuring the whole paste even once would
    // cost.
    EXPECT_LT(m.measured, 20u * 345u);
}

TEST(Dialog, DrawsPromptTextButtonsAndBlinkingCaret) {
    text_dialog d;
    d.open("Enter bonus code.", std::string(60, 'w'));  // wider than the field: the end shows
    testing::test_canvas lit;
    d.draw(lit);
    EXPECT_TRUE(lit.drew("Enter bonus code."));
    EXPECT_TRUE(lit.drew("OK"));
    EXPECT_TRUE(lit.drew("Cancel"));
    EXPECT_FALSE(lit.off_canvas);
    // Starts false, so the check also fails if the text in the field is not drawn at all. No other
    // text in this dialog contains a w.
    bool field_text_fits = false;
    for (const auto& t : lit.texts)
        if (t.find('w') != std::string::npos) field_text_fits = t.size() * 10 <= d.field_box().w();
    EXPECT_TRUE(field_text_fits);

    // The caret is lit when the dialog opens and dark after 30 steps.
    for (int i = 0; i < 30; ++i) d.step();
    testing::test_canvas dark;
    d.draw(dark);
    EXPECT_EQ(dark.shapes, lit.shapes - 1);  // only the caret is gone
    // No step follows before the next drawing: the typing itself must light the caret again.
    d.text("x");
    testing::test_canvas typing;
    d.draw(typing);
    EXPECT_EQ(typing.shapes, lit.shapes);  // typing brings the caret back at once
}

}  // namespace
}  // namespace qv

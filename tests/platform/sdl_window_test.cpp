// The SDL window on the offscreen video driver: events become raw input in canvas
// coordinates, keys get the game's names, and a frame can be drawn and presented.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "platform/backend.h"
#include "platform/sdl/sdl_canvas.h"

namespace qv {
namespace {

TEST(SdlKeys, GameNamesForKeys) {
    struct row {
        int keycode, scancode;
        const char* name;
    };
    const row rows[] = {
        {SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE, "backspace"},
        {SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, "back"},
        {SDLK_AC_BACK, SDL_SCANCODE_AC_BACK, "back"},
        {0, SDL_SCANCODE_AC_BACK, "back"},
        {SDLK_a, SDL_SCANCODE_A, "a"},
        {SDLK_z, SDL_SCANCODE_Z, "z"},
        {SDLK_0, SDL_SCANCODE_0, "0"},
        {SDLK_9, SDL_SCANCODE_9, "9"},
        {SDLK_F1, SDL_SCANCODE_F1, "f1"},
        {SDLK_F12, SDL_SCANCODE_F12, "f12"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, "space"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, "return"},
        {SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER, "return"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, "left"},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, "down"},
        {SDLK_DELETE, SDL_SCANCODE_DELETE, "delete"},
        {SDLK_LSHIFT, SDL_SCANCODE_LSHIFT, ""},
    };
    for (const row& r : rows) EXPECT_EQ(game_key_name(r.keycode, r.scancode), r.name) << r.name;
}

SDL_Window* game_window() {
    for (Uint32 id = 1; id < 1000; ++id)
        if (SDL_Window* w = SDL_GetWindowFromID(id);
            w && !std::strcmp(SDL_GetWindowTitle(w), "Quillvale"))
            return w;
    return nullptr;
}

TEST(SdlWindow, EventsBecomeRawInputOnTheCanvas) {
    sprite_bank bank;
    auto win = make_sdl_window(bank, load_fonts(), window_setup{});
    if (!win) GTEST_SKIP() << "no video driver here: " << SDL_GetError();
    SDL_Window* sw = game_window();
    ASSERT_NE(sw, nullptr);
    SDL_SetWindowSize(sw, 1000, 800);  // bars of 260 px left and right
    int ww = 0, wh = 0;
    SDL_GetWindowSize(sw, &ww, &wh);
    letterbox lb = fit_canvas(ww, wh);

    std::vector<raw_input> in;
    win->poll(in);  // whatever the window's opening produced
    in.clear();

    auto push = [](SDL_Event e) { ASSERT_EQ(SDL_PushEvent(&e), 1); };
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(lb.off_x + 240 * lb.scale);
    e.button.y = int(lb.off_y + 400 * lb.scale);
    push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;  // held: reported
    e.motion.x = int(lb.off_x);
    e.motion.y = int(lb.off_y);
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONUP;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = int(lb.off_x);
    e.button.y = int(lb.off_y);
    push(e);
    e = {};
    e.type = SDL_MOUSEMOTION;  // not held: hovering is not reported
    e.motion.x = 5;
    push(e);
    e = {};
    e.type = SDL_MOUSEBUTTONDOWN;  // SDL's copy of a touch: the finger event counts instead
    e.button.which = SDL_TOUCH_MOUSEID;
    e.button.button = SDL_BUTTON_LEFT;
    push(e);
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 7;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    push(e);
    e.type = SDL_FINGERUP;
    push(e);
    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
    push(e);
    e.key.keysym.sym = SDLK_F11;  // the window's own: toggles fullscreen, not passed on
    e.key.keysym.scancode = SDL_SCANCODE_F11;
    push(e);
    e = {};
    e.type = SDL_TEXTINPUT;
    std::strcpy(e.text.text, "Bö");
    push(e);
    e = {};
    e.type = SDL_WINDOWEVENT;  // closing the window posts a quit as well: heard once
    e.window.event = SDL_WINDOWEVENT_CLOSE;
    push(e);
    e = {};
    e.type = SDL_QUIT;
    push(e);

    win->poll(in);
    using k = raw_input::kind;
    std::vector<k> kinds;
    for (const raw_input& r : in) kinds.push_back(r.k);
    ASSERT_EQ(kinds, (std::vector<k>{k::press, k::move, k::release, k::press, k::release,
                                     k::key_down, k::text, k::quit}));
    EXPECT_NEAR(in[0].x, 240, 1.5);
    EXPECT_NEAR(in[0].y, 400, 1.5);
    EXPECT_NEAR(in[2].x, 0, 1.5);
    EXPECT_NEAR(in[2].y, 0, 1.5);
    EXPECT_NEAR(in[3].x, 240, 1.5);  // the finger at the middle, a quarter down
    EXPECT_NEAR(in[3].y, (wh * 0.25 - lb.off_y) / lb.scale, 1.5);
    EXPECT_EQ(in[5].key, "back");
    EXPECT_EQ(in[6].text, "Bö");

    renderer& r = win->frame_renderer();
    r.begin_frame({0, 0, 0, 255});
    r.rect(0, 0, 480, 800, gradient::solid({255, 0, 0, 255}), 1, false);
    r.text(10, 10, "Day 12", {});
    r.end_frame();
    win->present();
    EXPECT_TRUE(win->visible());
}

// The keyboard's paste reaches the text dialog as typed text, but only while it is open;
// Backspace keeps its own name so the dialog can delete with it.
TEST(SdlWindow, PasteComesAsTextWhileTheDialogIsOpen) {
    sprite_bank bank;
    auto win = make_sdl_window(bank, load_fonts(), window_setup{});
    if (!win) GTEST_SKIP() << "no video driver here: " << SDL_GetError();
    if (SDL_SetClipboardText("mul\nrex") != 0) GTEST_SKIP() << "no clipboard here";
    std::vector<raw_input> in;
    win->poll(in);
    in.clear();
    auto press = [](SDL_Keycode sym, Uint16 mod) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = sym;
        e.key.keysym.mod = mod;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
    };
    win->text_input(false, {});
    press(SDLK_v, KMOD_LCTRL);
    win->poll(in);
    ASSERT_EQ(in.size(), 1u);
    EXPECT_EQ(in[0].k, raw_input::kind::key_down);
    EXPECT_EQ(in[0].key, "v");
    in.clear();

    win->text_input(true, {54, 372, 426, 428});
    press(SDLK_v, KMOD_LCTRL);
    press(SDLK_BACKSPACE, KMOD_NONE);
    win->poll(in);
    win->text_input(false, {});
    ASSERT_EQ(in.size(), 2u);
    EXPECT_EQ(in[0].k, raw_input::kind::text);
    EXPECT_EQ(in[0].text, "mul\nrex");  // the dialog drops the line break
    EXPECT_EQ(in[1].key, "backspace");
}

// A frame the same as the last one presented is skipped only while that picture stands:
// anything that happens to the window (uncovered, resized) has the next one drawn afresh.
TEST(SdlWindow, TheLastFrameStandsUntilSomethingHappensToTheWindow) {
    sprite_bank bank;
    auto win = make_sdl_window(bank, load_fonts(), window_setup{});
    if (!win) GTEST_SKIP() << "no video driver here: " << SDL_GetError();
    std::vector<raw_input> in;
    win->poll(in);
    EXPECT_FALSE(win->last_frame_stands()) << "nothing presented yet";
    win->frame_renderer().begin_frame({0, 0, 0, 255});
    win->frame_renderer().end_frame();
    win->present();
    EXPECT_TRUE(win->last_frame_stands());
    for (Uint8 what : {Uint8(SDL_WINDOWEVENT_EXPOSED), Uint8(SDL_WINDOWEVENT_SIZE_CHANGED)}) {
        win->present();
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        e.window.windowID = SDL_GetWindowID(game_window());
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        win->poll(in);
        EXPECT_FALSE(win->last_frame_stands()) << int(what);
    }
}

}  // namespace
}  // namespace qv

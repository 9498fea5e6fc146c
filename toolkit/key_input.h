#pragma once
// The one reader of keys and mouse, its pauses, and the light-bar chooser.
#include <string>

#include "platform/backend.h"
#include "toolkit/choice.h"

namespace toolkit {

struct Context;
struct MenuItems;

void MOUSECHECK(Context& tk);  // sets mouseon
void MOUSEPOS(Context& tk, int row, int col);
void MOUSESTATUS(Context& tk, int& buttons, int& row, int& col);
// Waits for the next key or mouse event; keychar/extchar are one-character texts.
void GETKEY(Context& tk, std::string& keychar, std::string& extchar);
// A save in a shared folder that could not keep a copy (temp.dat, the .BAK) because another user's
// file has its name says so once, in a window until a key, at the next wait for a key on a text
// screen; every key reader calls it first.
void tell_unkept_copies(Context& tk);
// Waits until an ordinary key or a mouse button arrives; arrows and mouse motion do not count.
void wait_ordinary_key(Context& tk);
// Waits until any key or mouse event arrives.
void wait_any_key(Context& tk);
// Keyboard only, no mouse and no pacing.
platform::Key read_keyboard(Context& tk);
// The pacing after a read the mouse produced: mousedelay, and after a button 0.22 s more and one more
// look at the mouse so that one press is not taken twice. Keys from the keyboard never wait for it.
void mouse_pause(Context& tk, bool button);
// A fixed pause; the screen is shown first.
void PAUSE(Context& tk, double seconds);
// Work that may take a while comes next: the screen is shown now, not only at the next wait.
void show_now(Context& tk);
// The work is done: keys and clicks that came meanwhile are dropped, so none acts on the next screen.
void drop_typed_keys(Context& tk);
void BEEP(Context& tk);
// Writes the menu's lines centred in the top window and moves a highlight over them from line itemsel;
// the choice's itemsel is the line, 0 for Esc. Built on the light-bar engine (toolkit/light_bar.h), as
// every chooser is.
Choice PICKBAR(Context& tk, const MenuItems& items, int itemsel = 0);

}  // namespace toolkit

#pragma once
// The context and a menu's lines by name only, for a header that passes them on by reference without
// reading them.

namespace toolkit {

struct Context;
struct MenuItems;

}  // namespace toolkit

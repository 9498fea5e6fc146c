#pragma once
// The context by name only, for a header that passes it on by reference without reading it.

namespace toolkit {

struct Context;

}  // namespace toolkit

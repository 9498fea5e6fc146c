#include "zelplot/screens.h"

namespace zelplot::screens {

using toolkit::ScreenDecl;
using L = toolkit::ScreenLine;

const ScreenDecl kCheckingFiles{{16, 6, 6, 41}, {1, 7}, 2, 2, 0,
                                {{L::kCentre, 3, 0, "Please Wait ..... Checking Files"}}};

const ScreenDecl kRefusal{{16, 6, 6, 41}, {1, 7}, 2, 2, 0, {{L::kTitle, 5, 0, "[ Press any key ..... ]"}}};

const ScreenDecl kNameEntry{{5, 20, 7, 40}, {1, 3}, 1, 1, 1, {}};

const ScreenDecl kEntryMessage{{12, 20, 3, 40}, {6, 3}, 2, 1, 1, {}};

const ScreenDecl kModifyUserName{{5, 13, 6, 42}, {6, 7}, 2, 2, 0, {{L::kTitle, 2, 0, "[ MODIFY USER NAME ]"}}};

}  // namespace zelplot::screens

/*
 * Hands the text to core::turn_date_form and, when that returns false, prints the form at row 1,
 * column 1.
 */
#include "toolkit/date_form.h"

#include "core/date_library.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"

namespace toolkit {

void DATEFORM(Context& tk, std::string& t, const std::string& form) {
  if (core::turn_date_form(t, form)) return;
  LOCATE(tk, 1, 1);
  PRINT(tk, "sub mdy form$ = " + form);
}

}  // namespace toolkit

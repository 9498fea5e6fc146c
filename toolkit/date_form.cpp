#include "toolkit/date_form.h"

#include "core/number_text.h"
#include "toolkit/context.h"
#include "toolkit/screen_text.h"

namespace toolkit {

using core::val;

void DATEFORM(Context& tk, std::string& t, const std::string& form) {
  const auto digit = [&](std::size_t i) { return t[i] >= '0' && t[i] <= '9'; };
  // The stored yy/mm/dd of every daily record: the same turn, without the texts for val.
  if (form == "mdy" && t.size() == 8 && digit(6) && digit(7)) {
    if ((t[6] - '0') * 10 + (t[7] - '0') <= 31) t = std::string{t[3], t[4], t[5], t[6], t[7], '/', t[0], t[1]};
    return;
  }
  const std::string first2 = t.substr(0, 2);
  const std::string last2 = t.size() >= 2 ? t.substr(t.size() - 2) : t;
  const std::string last5 = t.size() >= 5 ? t.substr(t.size() - 5) : t;
  const std::string first5 = t.substr(0, 5);
  if (form == "mdy") {
    if (val(last2) <= 31) t = last5 + "/" + first2;
  } else if (form == "ymd") {
    if (val(first2) <= 31) t = last2 + "/" + first5;
  } else {
    LOCATE(tk, 1, 1);
    PRINT(tk, "sub mdy form$ = " + form);
  }
}

}  // namespace toolkit

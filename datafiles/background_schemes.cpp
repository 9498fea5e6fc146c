/*
 * Picks a background fill from the table of the display family. Monochrome stripe fills store
 * their colours in the caller's `last`, which later out-of-range numbers read back, so the order
 * of calls matters there.
 */
#include "datafiles/background_schemes.h"

namespace datafiles {

SchemeFill backdrop_fill(int backdrop, bool monochrome, StripeColours& last) {
  if (monochrome) {
    if (backdrop < 0 || backdrop >= static_cast<int>(kMonochromeSchemes.size()))
      return {kShade, last.fg, last.bg};
    SchemeFill f = kMonochromeSchemes[backdrop];
    if (f.ch == kShade) last = {f.fg, f.bg};
    return f;
  }
  if (backdrop < 0 || backdrop >= static_cast<int>(kColourSchemes.size())) return kColourSchemes[8];
  return kColourSchemes[backdrop];
}

}  // namespace datafiles

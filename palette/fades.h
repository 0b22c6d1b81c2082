#pragma once

namespace nordax {

struct Show;

// The fades read every register back from the adapter and keep no copy of
// the palette. Each step returns true only when it found nothing to change.
void PrepareFadeIn(Show& show);
bool FadeInStep(Show& show);
bool FadeToWhiteStep(Show& show);
bool FadeToBlackStep(Show& show);

}  // namespace nordax

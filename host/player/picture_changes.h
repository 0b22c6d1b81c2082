#pragma once

#include <cstdint>

#include "nordax/core.h"

namespace nordax {

// Whether a picture shows another than the one seen before, from the
// adapter's two write counts: a picture with the same counts shows the same.
class PictureChanges {
 public:
  // True for the first picture and for one whose counts moved since the last.
  bool Changed(const Picture& picture) {
    const bool changed =
        !seen_ || picture.pixelsVersion != pixels_ || picture.paletteVersion != palette_;
    seen_ = true;
    pixels_ = picture.pixelsVersion;
    palette_ = picture.paletteVersion;
    return changed;
  }
  // The next picture counts as changed, whatever its counts.
  void Forget() { seen_ = false; }

 private:
  bool seen_ = false;
  uint64_t pixels_ = 0;
  uint64_t palette_ = 0;
};

}  // namespace nordax

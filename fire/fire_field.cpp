#include "fire/fire_field.h"

#include "show/show.h"

namespace nordax {

// Not drawn yet: the fire filters.
void FireRise(Screen& /*field*/) {}
void FireCool(Screen& /*field*/) {}
void FireFall(Screen& /*field*/, uint8_t /*rows*/) {}
void SetFireBase(Screen& /*field*/, uint8_t /*value*/) {}
void JitterFireBase(Show& /*show*/) {}
void ClearFireBorder(Screen& /*field*/) {}
void ClearFireBorderAndBase(Screen& /*field*/) {}

}  // namespace nordax

#include "host/host_error.h"
#include "host/png/png_writer.h"

namespace nordax {

// This build leaves libpng out (NORDAX_PNG=OFF).
bool PngOutputAvailable() {
  return false;
}

bool EncodeIndexedPng(int /*width*/, int /*height*/, const uint8_t* /*pixels*/,
                      const std::array<DacEntry, 256>& /*palette*/, std::vector<uint8_t>& /*png*/) {
  throw HostError("this nordax is built without PNG output (NORDAX_PNG=OFF)");
}

}  // namespace nordax

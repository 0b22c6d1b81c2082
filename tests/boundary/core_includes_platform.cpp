// Compiled with the core's include path only: this must not compile.
#include "host/output/checksum_sink.h"
#include "show/show.h"

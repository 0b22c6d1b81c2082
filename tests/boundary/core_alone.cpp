// Compiled with the core's include path only: the core's headers need
// nothing else.
#include "show/show.h"

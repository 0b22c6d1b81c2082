#pragma once

namespace nordax {

// A closed standard stream would hand its number to the first file opened,
// so each is opened on the null device. True when standard output was
// closed: the console's text would be lost, and the show then fails as on
// a full disk.
bool KeepStandardStreamsOpen();

}  // namespace nordax

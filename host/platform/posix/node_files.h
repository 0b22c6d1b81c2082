#pragma once

// Files written in place under node (a FIFO, a device, one of the
// program's own descriptors), through node's own descriptors: the C
// library's file system there writes at positions it keeps itself, which a
// FIFO refuses and a shared standard output overwrites. Built only for
// node.

#include <cstddef>
#include <string>

namespace nordax {

// Opens `path` for writing without waiting for a FIFO's reader: a node
// descriptor, or -1 with errno set (ENXIO: a FIFO that no process reads).
int NodeOpenForWriting(const std::string& path);

// Writes all of `data` to the node descriptor `fd` at its own position (the
// end of what was written there, by whichever process); false with errno
// set when that fails.
bool NodeWriteAll(int fd, const void* data, size_t size);

// Closes a node descriptor; false with errno set.
bool NodeClose(int fd);

}  // namespace nordax

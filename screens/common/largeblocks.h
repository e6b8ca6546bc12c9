// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Makes the C library map every block of 2 MiB or more on its own, for the
// whole run. A per-row list that grows by doubling (the grid's header keeps
// 8 bytes a row of a journal) is then grown by remapping its pages instead
// of copying megabytes into untouched memory, which on the interface thread
// is a stall of its own. By default glibc raises that size to the largest
// mapped block freed so far, and from then on such a growth copies.
// Call once, before the window is built. Does nothing where the C library
// is not glibc or ignores the request (a sanitizer's allocator).
void keepLargeBlocksMapped();

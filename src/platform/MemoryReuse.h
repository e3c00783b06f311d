#pragma once
// The allocator's use of memory for a program that reads lists of 100,000 employees again and again:
// large blocks come from the heap, and freed memory stays with the process for the next read instead
// of going back to the system. Each new list then reuses pages already in use rather than having
// the system map and clear fresh ones, which costs more than reading the rows. The price is that the
// process keeps the memory of its largest list until it ends.

namespace platform {

// Call once, first thing in main, before anything large is allocated.
void keepFreedMemoryForReuse();

} // namespace platform

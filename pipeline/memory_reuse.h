// How the process keeps memory it has freed.
#pragma once

/// Keeps large freed blocks in the process for the next analysis instead of
/// handing their pages back to the system. An analysis builds and drops arrays
/// of megabytes (path graphs, fields, overlays, images); returned pages come
/// back as one page fault per 4 KiB on the next use, which on virtual machines
/// costs more than the work done on them. The peak stays that of one analysis.
/// Call once, early in main.
void keepFreedMemory();

/// Sets heap room aside for huge pages, where the system offers them, in the
/// process that analyses. A process that forks analysing children leaves it
/// to them: the first huge page it wrote would be shared with every child,
/// and each child's writes into it would copy it 4 KiB at a time.
void reserveHugePageRoom();

// How the process keeps memory it has freed.
#pragma once

/// Keeps large freed blocks in the process for the next analysis instead of
/// handing their pages back to the system. An analysis builds and drops arrays
/// of megabytes (path graphs, fields, overlays, images); returned pages come
/// back as one page fault per 4 KiB on the next use, which on virtual machines
/// costs more than the work done on them. The peak stays that of one analysis.
/// Where the system offers huge pages, the heap asks for them.
/// Call once, early in main.
void keepFreedMemory();

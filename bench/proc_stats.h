// Clock and memory readings shared by the benchmark harnesses.
#pragma once

#include <cstdint>

namespace lansun::bench {

std::int64_t monotonicNs();

// Nanoseconds since the launcher stamped LANSUN_BENCH_T0_NS just before it
// started this process; -1 when the variable is not set.
std::int64_t sinceLaunchNs();

// VmRSS and VmHWM of this process in KiB, from /proc/self/status; -1 when missing.
struct Memory {
    long rssKb = -1;
    long hwmKb = -1;
};
Memory readMemory();

// Bytes of heap the allocator has handed out and not got back.
long heapInUseBytes();

} // namespace lansun::bench

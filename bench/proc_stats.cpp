/*
 * Reads the clock and this process's memory figures from the system, keeping no state between
 * calls.
 */
#include "bench/proc_stats.h"

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace lansun::bench {

std::int64_t monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

std::int64_t sinceLaunchNs()
{
    const char* t0 = std::getenv("LANSUN_BENCH_T0_NS");
    if (!t0 || !*t0)
        return -1;
    // Meaningful only if the launcher's stamp came from the same monotonic clock.
    return monotonicNs() - std::strtoll(t0, nullptr, 10);
}

Memory readMemory()
{
    Memory m;
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f)
        return m;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        // strtol skips the blanks after the label and stops at the unit.
        if (std::strncmp(line, "VmRSS:", 6) == 0)
            m.rssKb = std::strtol(line + 6, nullptr, 10);
        else if (std::strncmp(line, "VmHWM:", 6) == 0)
            m.hwmKb = std::strtol(line + 6, nullptr, 10);
    }
    std::fclose(f);
    return m;
}

long heapInUseBytes()
{
    const struct mallinfo2 info = mallinfo2();
    // glibc counts separately mapped large blocks only in hblkhd, so both fields are needed.
    return static_cast<long>(info.uordblks + info.hblkhd);
}

} // namespace lansun::bench

// Starts two or more programs in alternation, the same way each time, and
// compares the first one's start to first paint, whole run (wall-clock and CPU
// time) and peak memory with each of the others.
//
//   bench_launch ROUNDS WARMUP LABEL_A PROGRAM_A LABEL_B PROGRAM_B [LABEL PROGRAM]...
//
// Each run gets LANSUN_BENCH_T0_NS, the monotonic clock just before the
// spawn; the program prints first_paint_ns=... measured from it. Each round
// runs every program once, the order turning and reversing from round to
// round, so that a drift in the machine hits them all alike.
#include "bench/proc_stats.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

struct Run {
    double firstPaintMs = -1;
    double wallMs = -1;
    double cpuMs = -1; // user and system time of the whole run: less hit by a busy machine
    long maxRssKb = -1;   // from the kernel, for the whole run
    long paintHwmKb = -1; // VmHWM when the first paint was done
    std::vector<std::pair<std::string, double>> phasesMs; // in the order printed
};

long field(const std::string& out, const char* key)
{
    const std::size_t at = out.find(key);
    return at == std::string::npos ? -1 : std::strtol(out.c_str() + at + std::strlen(key), nullptr, 10);
}

// The phase_NAME_ns=... fields, and "exec", the time from the spawn to main().
std::vector<std::pair<std::string, double>> phases(const std::string& out, double firstPaintMs)
{
    std::vector<std::pair<std::string, double>> p;
    const long inMain = field(out, "main_to_paint_ns=");
    if (inMain >= 0)
        p.emplace_back("exec", firstPaintMs - static_cast<double>(inMain) / 1e6);
    for (std::size_t at = out.find("phase_"); at != std::string::npos; at = out.find("phase_", at + 1)) {
        const std::size_t eq = out.find("_ns=", at);
        if (eq == std::string::npos)
            break;
        p.emplace_back(out.substr(at + 6, eq - at - 6), std::strtod(out.c_str() + eq + 4, nullptr) / 1e6);
    }
    return p;
}


Run runOnce(const char* program)
{
    int out[2];
    if (pipe(out) != 0) {
        std::perror("pipe");
        std::exit(2);
    }
    char errPath[] = "/tmp/bench_launch_err_XXXXXX";
    const int err = mkstemp(errPath);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err, 2);
    posix_spawn_file_actions_addclose(&actions, out[0]);

    char* argv[] = {const_cast<char*>(program), nullptr};
    const std::int64_t t0 = lansun::bench::monotonicNs();
    setenv("LANSUN_BENCH_T0_NS", std::to_string(t0).c_str(), 1);
    pid_t pid = 0;
    if (posix_spawn(&pid, program, &actions, nullptr, argv, environ) != 0) {
        std::perror(program);
        std::exit(2);
    }
    close(out[1]);
    std::string text;
    char buf[512];
    for (ssize_t n; (n = read(out[0], buf, sizeof buf)) > 0;)
        text.append(buf, static_cast<std::size_t>(n));
    close(out[0]);
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    const std::int64_t t1 = lansun::bench::monotonicNs();
    posix_spawn_file_actions_destroy(&actions);

    Run r;
    r.wallMs = static_cast<double>(t1 - t0) / 1e6;
    r.maxRssKb = usage.ru_maxrss;
    r.cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    r.firstPaintMs = static_cast<double>(field(text, "first_paint_ns=")) / 1e6;
    r.paintHwmKb = field(text, "paint_hwm_kb=");
    r.phasesMs = phases(text, r.firstPaintMs);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || r.firstPaintMs < 0) {
        std::fprintf(stderr, "%s failed (status %d); its output:\n%s", program, status, text.c_str());
        lseek(err, 0, SEEK_SET);
        for (ssize_t n; (n = read(err, buf, sizeof buf)) > 0;)
            std::fwrite(buf, 1, static_cast<std::size_t>(n), stderr);
        std::exit(2);
    }
    close(err);
    unlink(errPath);
    return r;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n == 0 ? 0 : (n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2);
}

template <class F> std::vector<double> column(const std::vector<Run>& runs, F f)
{
    std::vector<double> v;
    for (const Run& r : runs)
        v.push_back(f(r));
    return v;
}

void describe(const char* label, const std::vector<Run>& runs)
{
    const auto paint = column(runs, [](const Run& r) { return r.firstPaintMs; });
    const auto wall = column(runs, [](const Run& r) { return r.wallMs; });
    const auto cpu = column(runs, [](const Run& r) { return r.cpuMs; });
    const auto rss = column(runs, [](const Run& r) { return r.maxRssKb / 1024.0; });
    std::printf("  %-8s first paint median %7.2f ms (min %7.2f, max %7.2f)   whole run median %7.2f ms, CPU %7.2f ms   "
                "peak RSS median %6.2f MiB\n",
                label, median(paint), *std::min_element(paint.begin(), paint.end()),
                *std::max_element(paint.begin(), paint.end()), median(wall), median(cpu), median(rss));
    std::printf("  %-8s phases (medians):", label);
    for (std::size_t i = 0; i < runs.front().phasesMs.size(); ++i) {
        std::vector<double> v;
        for (const Run& r : runs)
            if (i < r.phasesMs.size())
                v.push_back(r.phasesMs[i].second);
        std::printf(" %s %.2f ms;", runs.front().phasesMs[i].first.c_str(), median(v));
    }
    std::printf("\n");
}

// The order of round `round` over n programs: rotated by the round, and
// backwards every other cycle of rotations.
std::vector<std::size_t> roundOrder(std::size_t n, std::size_t round)
{
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < n; ++i)
        order.push_back((round + i) % n);
    if ((round / n) % 2 == 1)
        std::reverse(order.begin(), order.end());
    return order;
}

struct Program {
    const char* label;
    const char* path;
    std::vector<Run> runs;
};

double medianOf(const std::vector<Run>& runs, double (*f)(const Run&))
{
    return median(column(runs, f));
}

double paintMs(const Run& r) { return r.firstPaintMs; }
double rssMiB(const Run& r) { return r.maxRssKb / 1024.0; }
double hwmMiB(const Run& r) { return r.paintHwmKb / 1024.0; }

} // namespace

int main(int argc, char** argv)
{
    if (argc < 7 || argc % 2 == 0) {
        std::fprintf(stderr, "usage: %s ROUNDS WARMUP LABEL_A PROGRAM_A LABEL_B PROGRAM_B [LABEL PROGRAM]...\n",
                     argv[0]);
        return 2;
    }
    const int rounds = std::atoi(argv[1]);
    const int warmup = std::atoi(argv[2]);
    std::vector<Program> programs;
    for (int i = 3; i + 1 < argc; i += 2)
        programs.push_back({argv[i], argv[i + 1], {}});

    for (int i = 0; i < warmup; ++i)
        for (const Program& p : programs)
            runOnce(p.path);
    for (int i = 0; i < rounds; ++i)
        for (std::size_t k : roundOrder(programs.size(), static_cast<std::size_t>(i)))
            programs[k].runs.push_back(runOnce(programs[k].path));

    std::printf("%d rounds after %d warm-up rounds\n", rounds, warmup);
    for (const Program& p : programs)
        describe(p.label, p.runs);
    const Program& a = programs.front();
    std::printf("RESULT a_paint_ms %.2f\n", medianOf(a.runs, paintMs));
    std::printf("RESULT a_rss_mib %.2f\n", medianOf(a.runs, rssMiB));
    for (std::size_t k = 1; k < programs.size(); ++k) {
        const Program& b = programs[k];
        // Runs of one round are neighbours in time: compare them pair by pair.
        std::vector<double> paintRatio, wallRatio, cpuRatio, rssRatio, rssDiffMiB;
        for (std::size_t i = 0; i < a.runs.size(); ++i) {
            const Run& ra = a.runs[i];
            const Run& rb = b.runs[i];
            paintRatio.push_back(ra.firstPaintMs / rb.firstPaintMs);
            wallRatio.push_back(ra.wallMs / rb.wallMs);
            cpuRatio.push_back(ra.cpuMs / rb.cpuMs);
            rssRatio.push_back(static_cast<double>(ra.maxRssKb) / static_cast<double>(rb.maxRssKb));
            rssDiffMiB.push_back((ra.maxRssKb - rb.maxRssKb) / 1024.0);
        }
        const double hwmDiff = medianOf(a.runs, hwmMiB) - medianOf(b.runs, hwmMiB);
        std::printf("  median of round ratios %s/%s: first paint %.3f, whole run %.3f, its CPU time %.3f, peak RSS %.3f\n",
                    a.label, b.label, median(paintRatio), median(wallRatio), median(cpuRatio), median(rssRatio));
        std::printf("  peak RSS %s - %s: median of round differences %+.2f MiB (VmHWM at first paint: %+.2f MiB)\n",
                    a.label, b.label, median(rssDiffMiB), hwmDiff);
        // Machine-readable lines for run.sh, keyed by the other program's label.
        std::printf("RESULT start_ratio_%s %.3f\n", b.label, median(paintRatio));
        std::printf("RESULT wall_ratio_%s %.3f\n", b.label, median(wallRatio));
        std::printf("RESULT cpu_ratio_%s %.3f\n", b.label, median(cpuRatio));
        std::printf("RESULT rss_ratio_%s %.3f\n", b.label, median(rssRatio));
        std::printf("RESULT rss_diff_mib_%s %.2f\n", b.label, median(rssDiffMiB));
        std::printf("RESULT paint_ms_%s %.2f\n", b.label, medianOf(b.runs, paintMs));
        std::printf("RESULT rss_mib_%s %.2f\n", b.label, medianOf(b.runs, rssMiB));
    }
    return 0;
}

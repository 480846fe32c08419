// Ends the event loop once a window's first paint has been handled, and
// prints when that was, for the launcher to collect.
#pragma once

#include <QObject>

#include <cstdint>

class QWidget;

namespace lansun::bench {

class FirstPaintExit : public QObject {
public:
    // `mainStartNs`: the monotonic clock when main() was entered.
    FirstPaintExit(QWidget* window, std::int64_t mainStartNs);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void report();

    std::int64_t mainStartNs_;
    bool seen_ = false;
};

// Marks the end of a start-up phase: printed as phase_NAME_ns, the time
// since the previous mark. A null name only sets the first mark.
void markPhase(const char* name);

// Prints the process's memory as it ends: a line the launcher reads.
void reportExit();

} // namespace lansun::bench

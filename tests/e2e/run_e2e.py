"""CTest entry: runs one end-to-end test module, or skips (exit 77) when the
display tools are not installed."""

import os
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import harness  # noqa: E402

SKIPPED = 77


def main():
    if len(sys.argv) < 2:
        print("usage: run_e2e.py MODULE [TEST ...]", file=sys.stderr)
        return 2
    missing = harness.missing_tools()
    if missing:
        print("SKIPPED: end-to-end tests need " + ", ".join(missing) + " (install xvfb, openbox, "
              "xdotool, x11-utils, imagemagick and xdg-utils)")
        return SKIPPED
    program = os.environ.get("LANSUN_PROGRAM", "")
    if not os.access(program, os.X_OK):
        print(f"FAILED: the program {program!r} is not built (build the target lansun)")
        return 1
    module = sys.argv[1]
    names = [f"{module}.{t}" for t in sys.argv[2:]] or [module]
    suite = unittest.defaultTestLoader.loadTestsFromNames(names)
    result = unittest.TextTestRunner(verbosity=2).run(suite)
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())

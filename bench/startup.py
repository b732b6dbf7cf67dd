#!/usr/bin/env python3
"""Start-up and memory figures of kavrin-pdv.

1. Time from process start to the first painted sign-in window: the median of N runs of
   `kavrin-pdv --exit-after-first-paint`, beside the median of N runs of bench/minimal_window (one
   Qt Widgets window that quits after its first paint), alternating, in the same run. Both are
   timed from outside, process launch to process exit.
2. Peak memory (maximum resident set size) of `kavrin-pdv --sign-in-and-exit` signing in to the
   demo backend, choosing the first unit and quitting once the shell has been painted.

Usage: bench/startup.py [--build-dir build] [--runs 20]
Uses the display in $DISPLAY when there is one, else Qt's offscreen platform.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
TARGETS = ["kavrin-pdv", "minimal_window", "pdv-sandbox"]


def start_sandbox(build):
    sandbox = os.path.join(build, "src", "sandbox", "pdv-sandbox")
    process = subprocess.Popen([sandbox, "--port", "0", "--seed", "demo"], stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    url = process.stdout.readline().strip()
    if not url.startswith("http"):
        process.kill()
        sys.exit("the sandbox did not start")
    return process, url


def timed_run(command, env):
    started = time.perf_counter()
    result = subprocess.run(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                            text=True, timeout=60)
    elapsed = (time.perf_counter() - started) * 1000.0
    if result.returncode != 0:
        sys.exit(f"{command[0]} failed with {result.returncode}")
    return elapsed


def peak_rss_mb(command, env):
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL, text=True)
    _, status, usage = os.wait4(process.pid, 0)
    output = process.stdout.read()
    if os.waitstatus_to_exitcode(status) != 0:
        sys.exit("the sign-in run failed: " + output)
    return usage.ru_maxrss / 1024.0, output.strip()


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default=os.environ.get("KAVRIN_BUILD_DIR", "build"))
    parser.add_argument("--runs", type=int, default=20)
    args = parser.parse_args()
    build = os.path.join(ROOT, args.build_dir) if not os.path.isabs(args.build_dir) \
        else args.build_dir

    subprocess.run(["cmake", "--build", build, "--parallel", "2", "--target", *TARGETS],
                   check=True, stdout=subprocess.DEVNULL)

    workdir = tempfile.mkdtemp(prefix="kavrin-bench-")
    env = dict(os.environ)
    if not env.get("DISPLAY") and not env.get("WAYLAND_DISPLAY"):
        env["QT_QPA_PLATFORM"] = "offscreen"
    env["KAVRIN_SESSION_FILE"] = os.path.join(workdir, "session.json")
    env["XDG_CONFIG_HOME"] = os.path.join(workdir, "config")

    sandbox, url = start_sandbox(build)
    try:
        program = os.path.join(build, "src", "app", "kavrin-pdv")
        minimal = os.path.join(build, "bench", "minimal_window", "minimal_window")
        settings = ["--backend-url", url, "--update-feed-url", url + "/kavrin/PDV/appcast.xml"]
        # One warm-up run of each, so both start from a warm file cache.
        timed_run([minimal], env)
        timed_run([program, "--exit-after-first-paint", *settings], env)
        program_ms, minimal_ms = [], []
        for _ in range(args.runs):
            minimal_ms.append(timed_run([minimal], env))
            program_ms.append(timed_run([program, "--exit-after-first-paint", *settings], env))
        rss, line = peak_rss_mb(
            [program, "--sign-in-and-exit", "operador@kavrin.com.br", "kavrin123", *settings], env)
    finally:
        sandbox.terminate()
        sandbox.wait()
        shutil.rmtree(workdir, ignore_errors=True)

    program_median = statistics.median(program_ms)
    minimal_median = statistics.median(minimal_ms)
    platform = env.get("QT_QPA_PLATFORM", "display " + env.get("DISPLAY", ""))
    print(f"platform: {platform}; runs: {args.runs}")
    print(f"first painted sign-in window, median: {program_median:.1f} ms")
    print(f"minimal Qt Widgets window, median:    {minimal_median:.1f} ms")
    print(f"ratio: {program_median / minimal_median:.2f} (aim: at most 1.5)")
    # Each program run follows a minimal run, so the two met the same machine load; the median of
    # these paired ratios moves less than the ratio of medians on a busy machine.
    paired = statistics.median(p / m for p, m in zip(program_ms, minimal_ms))
    print(f"median of the paired ratios: {paired:.2f}")
    print(f"peak memory after signing in to the demo unit: {rss:.1f} MB (aim: under 80 MB)"
          f" [{line}]")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Start-up time of the sandbox backend with its demo data.

Launches `pdv-sandbox --port 0 --seed demo` N times and reports the time from launch until it
prints its base URL (the moment it accepts requests), median and worst. Aim: well under a second.

Usage: bench/sandbox_start.py [--build-dir build] [--runs 10]
"""
import argparse
import os
import statistics
import subprocess
import sys
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build-dir", default=os.environ.get("KAVRIN_BUILD_DIR", "build"))
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    build = args.build_dir if os.path.isabs(args.build_dir) else os.path.join(ROOT, args.build_dir)
    subprocess.run(["cmake", "--build", build, "--parallel", "2", "--target", "pdv-sandbox"],
                   check=True, stdout=subprocess.DEVNULL)
    sandbox = os.path.join(build, "src", "sandbox", "pdv-sandbox")

    times = []
    for _ in range(args.runs):
        started = time.perf_counter()
        process = subprocess.Popen([sandbox, "--port", "0", "--seed", "demo"],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = process.stdout.readline().strip()
        times.append((time.perf_counter() - started) * 1000.0)
        process.terminate()
        process.wait()
        if not line.startswith("http"):
            sys.exit("the sandbox did not start")
    print(f"sandbox ready with the demo data, median: {statistics.median(times):.1f} ms, "
          f"worst: {max(times):.1f} ms ({args.runs} runs; aim: well under 1000 ms)")


if __name__ == "__main__":
    main()

#!/usr/bin/env bash
# The analysis figures of two builds of the net benchmark side by side: wall time and processor
# time of all threads for 250k, 500k and 1M features at 1 mil, on 1 thread (pinned to one core)
# and on 8 threads (every core), each run alone, the two builds taking turns, with the load
# average read just before every run.
#   bench/netscan/figures.sh BEFORE_BENCH AFTER_BENCH [ROUNDS]
set -euo pipefail
before=$1
after=$2
rounds=${3:-1}
for round in $(seq "$rounds"); do
  for size in 250000 500000 1000000; do
    for threads in 1 8; do
      pin=()
      [ "$threads" = 1 ] && pin=(taskset -c 2)
      for bench in "$before" "$after"; do
        load=$(cut -d' ' -f1-3 /proc/loadavg)
        line=$("${pin[@]}" "$bench" --benchmark_filter="BM_Analyze/$size/100/$threads/" 2>&1 | grep -E '^BM_')
        wall=$(echo "$line" | awk '{print $2}')
        cpu=$(echo "$line" | grep -oE 'process_cpu_s=[0-9.]+' | cut -d= -f2)
        printf '%-6s %7s features %s thread(s): wall %6s ms, cpu %6s s, load %s\n' \
          "$([ "$bench" = "$before" ] && echo before || echo after)" "$size" "$threads" "$wall" "$cpu" "$load"
      done
    done
  done
done

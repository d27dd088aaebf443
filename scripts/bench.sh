#!/bin/sh
# Prints every speed figure of the program in one table: each measure, its baseline,
# the ratio and the goal. Not part of the test command; it runs in a few minutes.
#
#   scripts/bench.sh
#
# It builds the benchmark programs in Release (build-bench/), runs them, and times
# `vesk search` against `grep -F -c` on the same lines with hyperfine, for the sample
# Psalms and for a full 17,000-line image of the King James text, with and without
# ignore case; times the reader's start to its first paint of text and reads its peak
# memory, each against the barest Qt Widgets window. Medians throughout. Each figure and
# its baseline are measured taking turns, so that both meet the same state of the
# machine: a busy moment then moves both, not the ratio.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/lib.sh"

# shellcheck disable=SC2086
install_packages $BUILD_PACKAGES $TEST_PACKAGES $SAMPLE_PACKAGES hyperfine time

build="$top/build-bench"
cmake -S "$top" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVEL_TESTS=OFF -DQUORVEL_BENCH=ON >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if ! cmake --build "$build" -j "$(build_jobs)" --target vesk quorvel startup_reader bare_window first_paint_timer \
     bench_scan bench_textstore bench_search_dialog bench_paint \
     >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
export QT_QPA_PLATFORM=offscreen
. "$top/scripts/desktop-session.sh"
desktop_runtime_dir
vesk="$build/cli/vesk"

# The books: the sample Psalms, and the King James text from Genesis on, one verse a
# line (cut at 95 characters), a heading for each chapter, until the 17,000 slots are full.
mkdir -p "$work/sample" "$work/full"
sh "$top/data/make-sample-text.sh" "$work/sample/VESK.TXT"
bible -f "Gen1:1-Rev22:21" </dev/null | LC_ALL=C awk '
  {
    split($1, place, ":"); chapter = place[1]; verse = place[2]
    if (chapter != last) { print ""; print "$" ++headings "#" chapter; last = chapter }
    sub(/^[^ ]* /, "")
    line = verse " " $0
    while (length(line) > 95) { print substr(line, 1, 95); line = substr(line, 96) }
    print line
  }' >"$work/full/VESK.TXT"
for book in sample full; do
  "$vesk" build "$work/$book/VESK.TXT" "$work/$book/VESK.BIN" >/dev/null
  "$vesk" lines "$work/$book/VESK.BIN" >"$work/$book/lines.txt"
done
# On the disk before they are timed, as a book is that was not written a moment ago: a
# file just written was measured up to 1.5 times slower to map while its pages were
# still being written back.
sync

# rows: measure, figure, baseline, baseline's name, goal (the largest ratio allowed, or
# "-" for a figure reported without a goal), and what stands in the way when it is missed
rows="$work/rows"
: >"$rows"
row() { printf '%s\t%s\t%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$4" "$5" "${6:-}" >>"$rows"; }

vesk_cost="the image keeps each line in a slot of 257 bytes, so vesk brings in the 4.37 MB \
image where grep reads 1.2 MB of lines: mapping it and touching each of its slots costs \
0.28 ms at the least, about a quarter of grep's whole search, and more when the machine is \
busy"

# The medians of a command and its baseline, in milliseconds: hyperfine_pair COMMAND
# BASELINE. hyperfine times them in nine rounds, both in each, and each median is the
# median of the nine rounds' medians: one busy round then moves neither.
hyperfine_pair() {
  per_round=$(( (${BENCH_RUNS:-180} + 8) / 9 ))
  : >"$work/pair"
  for _ in 1 2 3 4 5 6 7 8 9; do
    hyperfine -N --warmup 3 --runs "$per_round" --export-csv "$work/hf.csv" "$1" "$2" >/dev/null 2>&1
    awk -F, 'NR == 2 { a = $4 } NR == 3 { b = $4 } END { printf "%.6f %.6f\n", a * 1000, b * 1000 }' \
      "$work/hf.csv" >>"$work/pair"
  done
  for field in 1 2; do
    awk -v f="$field" '{ print $f }' "$work/pair" | sort -n | awk '{ v[NR] = $1 } END { printf "%.3f ", v[5] }'
  done
}

for book in sample full; do
  for flag in "" "-i"; do
    # shellcheck disable=SC2046
    set -- $(cd "$work/$book" && hyperfine_pair "$vesk search $flag mercy VESK.BIN" "grep -F $flag -c mercy lines.txt")
    row "vesk search $flag mercy, $book (ms)" "$1" "$2" "grep -F $flag -c" 1.5 "$vesk_cost"
  done
done

# The medians of a Google Benchmark figure and its baseline: benchmark_pair PROGRAM NAME
# BASELINE. Their repetitions are run in a random order of the two.
benchmark_pair() {
  "$build/bench/$1" --benchmark_filter="^($2|$3)\$" --benchmark_repetitions="${BENCH_REPETITIONS:-10}" \
    --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null |
    awk -F, -v a="\"$2_median\"" -v b="\"$3_median\"" '$1 == a { x = $3 } $1 == b { y = $3 } END { printf "%.3f %.3f", x, y }'
}

# shellcheck disable=SC2046
set -- $(benchmark_pair bench_search_dialog ScanInDialog BareScanProcessingMessages)
row "scan in the open search dialog (ms)" "$1" "$2" "the bare scan, pumping" 1.1
# A figure without a baseline, against its least: full repaints a second.
# shellcheck disable=SC2046
set -- $(benchmark_pair bench_paint "BM_PaintRealWindow/1" "BM_PaintRealWindow/1")
row "full repaints of a page of matches, ignore case (per second)" \
    "$(awk -v ns="$1" 'BEGIN { printf "%.0f", 1e9 / ns }')" "-" "-" ">=60"
# What a screen reader asks of a full 17,000-line book, anywhere in it: figures against
# a most of a millisecond, well below what a listener could notice.
# shellcheck disable=SC2046
set -- $(benchmark_pair bench_paint BM_DocumentLineAtOffset BM_DocumentRange)
row "screen reader: the line at any offset of a full book (us)" "$1" "-" "-" "<=1000"
row "screen reader: 5,000 characters anywhere in a full book (us)" "$2" "-" "-" "<=1000"

# The reader's start, offscreen, to its first paint that shows the book (the 100 ms
# start-up timer and the load included), against the barest Qt Widgets window's start to
# its first paint, from just before the process is started (first_paint_timer, the two
# taking turns; what the programs do after that paint, such as ending, is not counted).
# shellcheck disable=SC2046
set -- $(cd "$work/sample" && "$build/bench/first_paint_timer" 30 "$build/bench/startup_reader" -- \
           "$build/bench/bare_window" --first-paint 2>/dev/null)
row "reader: process start to first paint of text (ms)" "$1" "$2" "a bare Qt window's" "100+1.5x" \
    "the reader does what a bare window does not: its menu bar (whose Qt style loads the \
image format plugins) before the start-up timer, and at its first tick the one read of the \
4.37 MB image and a first paint of text in a font not yet drawn with"

# Peak memory: the shipped reader after loading the sample, ended by SIGTERM, against
# the barest Qt Widgets window, in kilobytes.
peak_kb() {
  (cd "$work/sample" && exec /usr/bin/time -f "%M" -o "$work/peak" "$@" >/dev/null 2>&1) &
  pid=$!
  sleep 2
  # /usr/bin/time runs the program as its child: end that child.
  pkill -TERM -P "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # A program the signal ended gets a line saying so before the figure.
  tail -n 1 "$work/peak"
}
row "reader: peak memory after loading the sample (kB)" "$(peak_kb "$build/app/quorvel")" \
    "$(peak_kb "$build/bench/bare_window")" "a bare Qt window's" 1.5

echo
awk -F'\t' '
  BEGIN { printf "%-62s %10s %10s  %-24s %7s %6s  %s\n", "measure", "figure", "baseline", "baseline is", "ratio", "goal", "" }
  {
    ratio = ($3 == "-" || $3 + 0 == 0) ? "-" : sprintf("%.2f", $2 / $3)
    if ($5 ~ /^>=/) {
      # A least for the figure itself.
      goal = $5; verdict = ($2 + 0 >= substr($5, 3) + 0) ? "met" : "MISSED"
    } else if ($5 ~ /^<=/) {
      # A most for the figure itself.
      goal = $5; verdict = ($2 + 0 <= substr($5, 3) + 0) ? "met" : "MISSED"
    } else if ($5 == "-" || ratio == "-") { goal = "-"; verdict = "" }
    else if ($5 == "100+1.5x") {
      # An allowance of 100 ms (the start-up timer) plus 1.5 times the baseline.
      goal = sprintf("<=%.0f", 100 + 1.5 * $3)
      verdict = ($2 + 0 <= 100 + 1.5 * $3) ? "met" : "MISSED"
    } else { goal = "<=" $5; verdict = (ratio + 0 <= $5 + 0) ? "met" : "MISSED" }
    printf "%-62s %10s %10s  %-24s %7s %6s  %s\n", $1, $2, $3, $4, ratio, goal, verdict
    if (verdict == "MISSED" && $6 != "") why[++missed] = $1 ": " $6
  }
  END {
    for (i = 1; i <= missed; ++i) {
      if (i == 1) printf "\nWhat stands in the way:\n"
      printf "  %s\n", why[i]
    }
  }' "$rows"

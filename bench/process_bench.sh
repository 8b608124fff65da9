#!/usr/bin/env bash
# Opening and saving a large project as whole, fresh processes, next to
# their baselines over the same file: `nimb check` against `wc -w`, the
# save alone (bench/time_save) against `cp` (and against `cp` followed by
# `sync` of the copy, since a save flushes its file to the disk before it
# takes the old one's place), and `nimb convert` (reading and saving)
# against `wc -w`. Every command runs RUNS times, the commands
# of one round one after the other, so that the load of the machine falls
# on all of them alike; the medians of the wall-clock times and of the
# peak memory (/usr/bin/time -v) are printed with their ratios.
#
#   bench/process_bench.sh [BUILD_DIR] [RUNS] [JUNCTIONS]
#
# BUILD_DIR defaults to build, RUNS to 7, JUNCTIONS to 100000 (the
# generated network then holds 100,000 subcatchments, 101,000 nodes and
# 100,000 conduits: 301,001 map objects, about 35 MB of text).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-7}
junctions=${3:-100000}
nimb=$build/src/cli/nimb
for tool in "$nimb" "$build/bench/gen_network" "$build/bench/time_save"; do
  [ -x "$tool" ] || { echo "falta $tool: cmake --build $build --target nimb gen_network time_save" >&2; exit 2; }
done
[ -x /usr/bin/time ] || { echo "falta /usr/bin/time (paquete time)" >&2; exit 2; }

work=$(mktemp -d "${TMPDIR:-/tmp}/nimb-procbench.XXXXXX")
trap 'rm -rf "$work"' EXIT
input=$work/red.inp
"$build/bench/gen_network" "$input" "$junctions"
size=$(stat -c %s "$input")

# Runs a command once; appends "seconds peak_kb" to the file of its name.
# The seconds are those the command prints when it prints one number (the
# save alone), else the wall-clock time of the whole process.
measure() {
  local name=$1; shift
  local start end out
  start=$(date +%s%N)
  out=$(/usr/bin/time -v -o "$work/time.txt" "$@" 2>/dev/null) || true
  end=$(date +%s%N)
  local kb
  kb=$(awk -F': ' '/Maximum resident set size/ {print $2}' "$work/time.txt")
  if [[ $out =~ ^[0-9]+\.[0-9]+$ ]]; then
    echo "$out $kb" >> "$work/$name"
  else
    echo "$(awk -v ns=$((end - start)) 'BEGIN {printf "%.4f", ns / 1e9}') $kb" >> "$work/$name"
  fi
}

# Reads the file once so that every command finds it in the page cache.
cat "$input" > /dev/null
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
for ((i = 0; i < runs; i++)); do
  measure wc wc -w "$input"
  measure check "$nimb" check "$input"
  measure cp cp "$input" "$work/copia.inp"
  measure cpsync sh -c 'cp "$1" "$2" && sync "$2"' sh "$input" "$work/copia2.inp"
  measure save "$build/bench/time_save" "$input" "$work/guardado.inp"
  measure convert "$nimb" convert "$input" "$work/convertido.inp"
  rm -f "$work"/copia.inp "$work"/copia2.inp "$work"/guardado.inp "$work"/convertido.inp "$work"/*.ini
done
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
seconds() { cut -d' ' -f1 "$work/$1" | median; }
peak_mb() { cut -d' ' -f2 "$work/$1" | median | awk '{printf "%.1f", $1 / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }

wc_s=$(seconds wc); cp_s=$(seconds cp)
echo "Archivo: $junctions nudos de unión, $((size / 1000)) kB; $runs ejecuciones; carga antes $load_before, después $load_after"
printf "%-34s %10s %10s %12s\n" "proceso" "mediana s" "proporción" "pico MB"
printf "%-34s %10s %10s %12s\n" "wc -w" "$wc_s" "1.00" "$(peak_mb wc)"
printf "%-34s %10s %10s %12s\n" "nimb check (abrir)" "$(seconds check)" "$(ratio "$(seconds check)" "$wc_s")" "$(peak_mb check)"
printf "%-34s %10s %10s %12s\n" "nimb convert (abrir y guardar)" "$(seconds convert)" "$(ratio "$(seconds convert)" "$wc_s")" "$(peak_mb convert)"
printf "%-34s %10s %10s %12s\n" "cp" "$cp_s" "1.00" "$(peak_mb cp)"
printf "%-34s %10s %10s %12s\n" "cp y sync" "$(seconds cpsync)" "$(ratio "$(seconds cpsync)" "$cp_s")" "$(peak_mb cpsync)"
printf "%-34s %10s %10s %12s\n" "guardar solo (time_save)" "$(seconds save)" "$(ratio "$(seconds save)" "$cp_s")" "$(peak_mb save)"
echo "guardar solo / (cp y sync): $(ratio "$(seconds save)" "$(seconds cpsync)")"

#!/usr/bin/env bash
# Builds the networking layer's fuzz targets with clang's libFuzzer (address
# and undefined-behaviour sanitizers) and runs each for a bounded time, the
# five side by side. Inputs that crash are left in WORK_DIR/crashes; keep each
# one as a regression case under tests/net/regressions/TARGET/.
#
# Usage: fuzz/run.sh [SECONDS_PER_TARGET=60] [WORK_DIR=build-fuzz]
set -euo pipefail

seconds=${1:-60}
root=$(cd "$(dirname "$0")/.." && pwd)
work=${2:-$root/build-fuzz}
cxx=${FUZZ_CXX:-clang++-14}
targets=(wire state server client browser)

mkdir -p "$work/obj" "$work/crashes"
common=(-std=c++20 -O1 -g -fno-omit-frame-pointer -I"$root" $(pkg-config --cflags libenet))
sanitize=-fsanitize=address,undefined
sources=("$root"/net/*.cpp "$root/tests/net/TestWorld.cpp" "$root/fuzz/Targets.cpp"
         "$root/fuzz/BrowserTarget.cpp" "$root/multi/browser/BrowserMessage.cpp")
# The engine (the layer's log and loop wake-ups) goes into an archive, so only
# what the layer uses is linked.
engine_sources=("$root"/engine/*.cpp)

compile() { # OUT_DIR SOURCE...
    local out=$1
    shift
    mkdir -p "$out"
    printf '%s\n' "$@" | xargs -P 4 -I{} sh -c \
        'o="$0/$(echo "$1" | tr / _).o"; "$2" '"${common[*]}"' '"$sanitize"' -fsanitize=fuzzer-no-link -c "$1" -o "$o"' \
        "$out" {} "$cxx"
}

echo "building with $cxx"
rm -rf "$work/obj" "$work/engine" # objects of sources since removed would be linked too
compile "$work/obj" "${sources[@]}"
compile "$work/engine" "${engine_sources[@]}"
rm -f "$work/libengine.a"
ar rcs "$work/libengine.a" "$work"/engine/*.o
objects=("$work"/obj/*.o)
for t in "${targets[@]}"; do
    "$cxx" "${common[@]}" "$sanitize" -fsanitize=fuzzer "$root/fuzz/fuzz_$t.cpp" "${objects[@]}" "$work/libengine.a" \
        $(pkg-config --libs libenet) -lpthread -o "$work/fuzz_$t"
done

echo "running each target for $seconds s"
for t in "${targets[@]}"; do
    mkdir -p "$work/corpus/$t"
    seeds=()
    [ -d "$root/tests/net/regressions/$t" ] && seeds+=("$root/tests/net/regressions/$t")
    [ -d "$root/tests/browser/regressions/$t" ] && seeds+=("$root/tests/browser/regressions/$t")
    # Short allocation stacks keep the allocation-heavy session targets fast enough.
    ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=2} UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$work/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -artifact_prefix="$work/crashes/$t-" "$work/corpus/$t" "${seeds[@]}" > "$work/$t.log" 2>&1 &
done
status=0
wait || status=1

for t in "${targets[@]}"; do
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$work/$t.log" | grep -o '[0-9]*$' || echo "?")
    found=$(ls "$work/crashes" | grep -c "^$t-" || true)
    echo "$t: $runs executions, $found crash inputs"
    [ "$found" = 0 ] || status=1
done
exit $status

#!/usr/bin/env bash
# Builds the fuzz targets, replays every seed corpus, then fuzzes each target for a while.
# Usage: tests/fuzz/run.sh [SECONDS_PER_TARGET]   (default 20; 0 replays the corpora only)
# Fails on any crash, leak, hang or broken rule; the input that caused it is kept and named.
set -euo pipefail

seconds=${1:-20}
if ! [[ $seconds =~ ^[0-9]+$ ]]; then
    echo "usage: $0 [SECONDS_PER_TARGET]" >&2
    exit 2
fi

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
root=$(cd "$here/../.." && pwd)
build="$root/build-fuzz"
targets=(database session key_stream checker_agreement)

for tool in clang++ cmake pkg-config; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is needed to build the fuzz targets" >&2
        exit 1
    fi
done

# libFuzzer is part of clang's runtime, which comes in a package of its own; without it the
# fuzzers are skipped and the rest of the tests stand.
probe=$(mktemp -d "${TMPDIR:-/tmp}/skelvane-fuzz-probe-XXXXXX")
echo 'extern "C" int LLVMFuzzerTestOneInput(const unsigned char*, unsigned long) { return 0; }' \
    >"$probe/probe.cpp"
if ! clang++ -fsanitize=fuzzer "$probe/probe.cpp" -o "$probe/probe" 2>/dev/null; then
    rm -rf "$probe"
    echo "Fuzzers skipped: $(clang++ --version | head -n 1) has no libFuzzer (clang's runtime package is missing)"
    exit 0
fi
rm -rf "$probe"

CXX=clang++ cmake -S "$root" -B "$build" -DSKELVANE_FUZZ=ON -DSKELVANE_SANITIZE=ON \
    -DSKELVANE_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d "${TMPDIR:-/tmp}/skelvane-fuzz-XXXXXX")
trap 'rm -rf "$work"' EXIT

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

# One run of a target; on failure the reproducer is copied out of the scratch area.
fuzz() {
    local target=$1
    shift
    local binary="$build/tests/fuzz/fuzz_$target"
    local dict=()
    [[ -f $here/$target.dict ]] && dict=(-dict="$here/$target.dict")
    mkdir -p "$work/$target/artifacts"
    if ! "$binary" "${dict[@]}" -timeout=10 -artifact_prefix="$work/$target/artifacts/" "$@" \
        >"$work/$target/log" 2>&1; then
        tail -n 60 "$work/$target/log" >&2
        local kept="$build/fuzz-findings/$target"
        mkdir -p "$kept"
        cp -r "$work/$target/artifacts/." "$kept/" 2>/dev/null || true
        echo "FAILED: fuzz_$target; inputs kept in $kept" >&2
        return 1
    fi
    grep -E '^#[0-9]+[[:space:]]+DONE' "$work/$target/log" | tail -n 1 || true
}

status=0
for target in "${targets[@]}"; do
    echo "== replaying the $target corpus"
    fuzz "$target" "$here/corpus/$target"/* || status=1
done
[[ $status -eq 0 ]] || exit 1

if [[ $seconds -gt 0 ]]; then
    for target in "${targets[@]}"; do
        echo "== fuzzing $target for $seconds s"
        mkdir -p "$work/$target/corpus"
        fuzz "$target" -max_total_time="$seconds" "$work/$target/corpus" "$here/corpus/$target" ||
            status=1
    done
fi
exit $status

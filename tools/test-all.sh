#!/usr/bin/env bash
# Every test, as `make test` runs them: the suite in the normal build (g++), in the sanitizer
# build (clang, AddressSanitizer and UndefinedBehaviorSanitizer) and in the ThreadSanitizer build
# (g++), the fuzz targets, and lintian on the Debian package. Goes on past a failing stage, then ends with one line that says whether
# everything passed, with the totals.
# Usage: tools/test-all.sh BUILD_DIR SANITIZE_BUILD_DIR TSAN_BUILD_DIR FUZZ_SECONDS JOBS
set -uo pipefail
build=$1 sanitize=$2 tsan=$3 fuzz_seconds=$4 jobs=$5
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
log=$(mktemp)
trap 'rm -f "$log"' EXIT

passed=0 failed=0 stages=() failures=()

# One ctest run; its "N tests failed out of M" line gives the counts.
suite() {
    local name=$1 dir=$2
    (cd "$dir" && ctest --output-on-failure -j "$jobs") 2>&1 | tee "$log"
    local line total bad
    line=$(grep -E 'tests? failed out of [0-9]+' "$log" | tail -n 1)
    total=$(sed -E 's/.* out of ([0-9]+).*/\1/' <<<"$line")
    bad=$(sed -E 's/.* ([0-9]+) tests? failed.*/\1/' <<<"$line")
    if [[ -z $line ]]; then
        failures+=("$name: ctest did not finish")
        return
    fi
    passed=$((passed + total - bad))
    failed=$((failed + bad))
    stages+=("$total $name")
    [[ $bad == 0 ]] || failures+=("$name: $bad of $total")
}

suite normal "$build"
suite sanitizer "$sanitize"
# A thread the program leaves behind at its end would otherwise hold the exit for a second.
export TSAN_OPTIONS="atexit_sleep_ms=0 halt_on_error=1 ${TSAN_OPTIONS:-}"
suite threads "$tsan"

if "$root/tests/fuzz/run.sh" "$fuzz_seconds"; then
    stages+=("fuzzing")
else
    failures+=("fuzzing")
fi

if command -v lintian >/dev/null; then
    deb=$(ls "$root"/skelvane_*.deb 2>/dev/null | tail -n 1)
    if [[ -n $deb ]] && lintian --fail-on error,warning "$deb" >"$log" 2>&1; then
        stages+=("lintian clean")
    else
        grep -v 'running with root privileges' "$log"
        failures+=("lintian on ${deb:-the package}")
    fi
else
    echo "lintian is not installed: the package was not checked"
fi

summary=$(IFS=,; echo "${stages[*]}" | sed 's/,/, /g')
if [[ ${#failures[@]} -eq 0 ]]; then
    echo "make test: everything passed: $passed tests ($summary)"
else
    echo "make test: FAILED: $(IFS=';'; echo "${failures[*]}"); $passed tests passed, $failed failed"
    exit 1
fi

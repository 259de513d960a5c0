#!/bin/sh
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and runs them:
# the unit tests through CTest, the client on every file of the fuzz corpus under Xvfb, then
# each fuzz target for FRPRINT_FUZZ_SECONDS (default 30).
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/deps.sh"
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES $RUN_PACKAGES $TEST_PACKAGES

build="$top/build/test"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DFRPRINT_SANITIZE=ON -DFRPRINT_FUZZ=ON >/dev/null
cmake --build "$build"

. "$top/scripts/sanitizers.sh"

. "$top/scripts/test-printers.sh"
. "$top/scripts/test-database.sh"
trap 'stop_test_printers; stop_test_database' EXIT
trap 'exit 130' INT TERM
start_test_printers
# Tests that need the test queues fail here instead of skipping.
export FRPRINT_REQUIRE_CUPS=1
# The data tests run on SQLite and on this private PostgreSQL server; they fail here when
# either is missing.
start_test_database
export FRPRINT_REQUIRE_DATABASES=1

ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

"$top/scripts/client-corpus.sh" "$build"

"$top/scripts/fuzz.sh" "$build/fuzz" "${FRPRINT_FUZZ_SECONDS:-30}"
echo "All tests passed."

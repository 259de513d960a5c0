#!/bin/sh
# Builds frprint and starts it on the named report, or on the bundled sample report.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
. "$top/scripts/deps.sh"
# shellcheck disable=SC2086
ensure_packages $BUILD_PACKAGES $RUN_PACKAGES

build="$top/build/release"
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DFRPRINT_TESTS=OFF >/dev/null
cmake --build "$build"

client="$build/src/client/frprint"
if [ "$#" -eq 0 ]; then
    exec "$client" "$build/sample/sample.frp"
fi
exec "$client" "$@"

# Installs the Debian packages a step needs when they are missing. Sourced by run.sh and test.sh.

BUILD_PACKAGES="cmake ninja-build g++ pkg-config qt6-base-dev libjpeg62-turbo-dev libuemf-dev
    libcups2-dev libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev"
RUN_PACKAGES="fonts-liberation2 fonts-dejavu-core fonts-wqy-zenhei qt6-qpa-plugins
    libqt6sql6-sqlite libqt6sql6-psql"
TEST_PACKAGES="clang libclang-rt-14-dev cups cups-client printer-driver-cups-pdf poppler-utils
    xvfb xauth xdotool x11-utils postgresql"

# The format settings' tests compile locales from their sources.
TEST_PACKAGES="$TEST_PACKAGES locales"
# The benchmarks' test printers and their peers, poppler and MuPDF, and ReportLab for building.
BENCH_PACKAGES="cups cups-client printer-driver-cups-pdf poppler-utils mupdf-tools
    python3-reportlab"

ensure_packages() {
    missing=""
    for package in "$@"; do
        status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
        case "$status" in
            *"install ok installed"*) ;;
            *) missing="$missing $package" ;;
        esac
    done
    [ -z "$missing" ] && return 0
    echo "Installing:$missing"
    if [ "$(id -u)" -eq 0 ]; then
        sudo_cmd=""
    elif command -v sudo >/dev/null 2>&1; then
        sudo_cmd="sudo"
    else
        echo "These Debian packages are missing and neither root nor sudo is available:$missing" >&2
        return 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    $sudo_cmd apt-get update -q || return 1
    # shellcheck disable=SC2086
    $sudo_cmd apt-get install -y -q --no-install-recommends $missing
}

#!/usr/bin/env bash
# Installs what the build and the tests need, from Debian's packages.
# Does nothing when everything is already present.
set -euo pipefail

packages=(cmake g++ make pkg-config python3 python3-glad libglfw3-dev libgtest-dev
          xvfb xauth libgl1-mesa-dri libbenchmark-dev valgrind heaptrack
          clang libclang-rt-14-dev)

as_root() { if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi; }

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'ok installed' || missing+=("$p")
done

have_miniaudio() {
    [ -f /usr/include/miniaudio.h ] || [ -f /usr/include/miniaudio/miniaudio.h ]
}

updated=0
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    updated=1
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi

if ! have_miniaudio; then
    # miniaudio 0.11 is packaged only in the release after Debian 12: add that
    # suite beside the machine's own entry, pinned low so nothing else moves.
    . /etc/os-release
    case "${VERSION_CODENAME:-}" in
        bookworm) next=trixie ;;
        trixie)   next=forky ;;
        *) echo "setup: no rule for the release after '${VERSION_CODENAME:-unknown}'" >&2; exit 1 ;;
    esac
    src=/etc/apt/sources.list.d/debian.sources
    if [ -f "$src" ]; then
        # First stanza (the main archive), with the suite replaced.
        awk -v s="$next" 'BEGIN{RS="";ORS="\n"} NR==1{print; exit}' "$src" \
            | sed -E "s/^Suites:.*/Suites: $next/" \
            | as_root tee "/etc/apt/sources.list.d/$next-miniaudio.sources" >/dev/null
    else
        line=$(grep -E '^deb ' /etc/apt/sources.list | grep -v security | head -n 1)
        [ -n "$line" ] || { echo "setup: no Debian source entry found" >&2; exit 1; }
        echo "$line" | awk -v s="$next" '{for(i=1;i<=NF;i++) if($i ~ /^[a-z]+:\/\//){$(i+1)=s; break} print}' \
            | as_root tee "/etc/apt/sources.list.d/$next-miniaudio.list" >/dev/null
    fi
    printf 'Package: *\nPin: release n=%s\nPin-Priority: 100\n' "$next" \
        | as_root tee "/etc/apt/preferences.d/$next-miniaudio" >/dev/null
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "libminiaudio-dev/$next"
fi

#!/usr/bin/env bash
# Builds the game and runs it in ./play, where it finds its files: font.bin,
# audio.bin, the two disk images and the save file. Put your own program.dsk
# and player.dsk in ./play; without them the project's demo disks are used.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target tavelonmarch tavelon_data

mkdir -p play
cp build/data/font.bin build/data/audio.bin play/ 2>/dev/null || true
if [ ! -e play/program.dsk ] && [ ! -e play/player.dsk ] && [ -e build/data/program.dsk ]; then
    echo "No disk images in ./play: using the demo disks."
    cp build/data/program.dsk build/data/player.dsk play/
fi

cd play
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display found: running under xvfb-run (stop with Ctrl-C)."
    exec xvfb-run -a ../build/tavelonmarch
fi
exec ../build/tavelonmarch

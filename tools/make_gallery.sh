#!/bin/sh
# Renders the README's pictures and the docs/ gallery with the release build. Shots draw exactly
# what the window draws (the same multisampled frame), so these show the game as played.
# Every level opens on its 3.5 s loading page, so the moments are counted from the start of the scene.
# Run from the repository root after `make build`: sh tools/make_gallery.sh
set -e
bin=build/release/heisthold
data=$(mktemp -d)
shot() { # out, then shot's own options
    out=$1
    shift
    rm -rf "$data/d"
    "$bin" shot --data-dir "$data/d" --out "$out" "$@"
}
mkdir -p docs/gallery
for n in 1 5 9; do
    shot "docs/level0$n.png" --level "$n" --seconds 6
done
shot docs/gallery/stun-beam.png --level 2 --script tests/scripts/level02-stun.txt --seconds 5.65
shot docs/gallery/dazed.png --level 2 --script tests/scripts/level02-stun.txt --seconds 6.3
shot docs/gallery/camera-beam.png --level 3 --bot --seconds 15.5
shot docs/gallery/hiding-in-a-drum.png --level 10 --bot --seconds 13.5
shot docs/gallery/snow-cones.png --level 5 --bot --seconds 9.5
shot docs/gallery/wrecker.png --level 9 --bot --seconds 35.5
shot docs/gallery/confetti.png --level 1 --script tests/scripts/level01-win.txt --seconds 18
shot docs/gallery/level07-1080x1920.png --level 7 --bot --seconds 11.5 --window 1080x1920
rm -rf "$data"

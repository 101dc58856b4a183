#!/bin/sh
# Renders the README's pictures and the docs/ gallery with the release build. Shots draw exactly
# what the window draws (the same multisampled frame), so these show the game as played.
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
shot docs/gallery/stun-beam.png --level 2 --script tests/scripts/level02-stun.txt --seconds 2.15
shot docs/gallery/dazed.png --level 2 --script tests/scripts/level02-stun.txt --seconds 2.8
shot docs/gallery/camera-beam.png --level 3 --bot --seconds 12
shot docs/gallery/hiding-in-a-drum.png --level 10 --bot --seconds 10
shot docs/gallery/snow-cones.png --level 5 --bot --seconds 6
shot docs/gallery/wrecker.png --level 9 --bot --seconds 32
shot docs/gallery/confetti.png --level 1 --script tests/scripts/level01-win.txt --seconds 14.5
shot docs/gallery/level07-1080x1920.png --level 7 --bot --seconds 8 --window 1080x1920
rm -rf "$data"

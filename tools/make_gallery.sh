#!/bin/sh
# Renders the README's pictures and the docs/ gallery with the release build. Shots draw exactly
# what the window draws (the same frame, its edges smoothed alike), so these show the game as played.
# Every level opens on its 3.5 s loading page, so the moments are counted from the start of the scene.
# Run from the repository root after `make build`: sh tools/make_gallery.sh
# The pages and the play HUD are shot at 540x960 and 1080x1920 at moments found by playing the
# same run headless first (the bot and the scripts are deterministic for a seed), so they follow
# the game's own timing, loading page included.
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
# Level 5 is the camera's lane: at 9 s the bot carries the table past its sweep.
shot docs/gallery/camera-beam.png --level 5 --bot --seed 1 --seconds 9
shot docs/gallery/hiding-in-a-drum.png --level 6 --script docs/gallery/scripts/hide-in-drum.txt --seconds 6
shot docs/gallery/snow-cones.png --level 4 --bot --seed 1 --seconds 9
shot docs/gallery/confetti.png --level 1 --script tests/scripts/level01-win.txt --seconds 18
shot docs/gallery/level07-1080x1920.png --level 7 --bot --seed 1 --seconds 11.5 --window 1080x1920

# Game time (in tenths of a second) at which a headless run first logs LINE.
first_time() { # level line args...
    level=$1; line=$2; shift 2
    t=5
    while [ $t -le 1200 ]; do
        rm -rf "$data/run"
        if "$bin" run --headless --level "$level" --seed 1 --data-dir "$data/run" --seconds "$(echo "$t" | sed 's/.$/.&/')" "$@" \
            | grep -q "$line"; then
            echo $t
            return
        fi
        t=$((t + 5))
    done
    echo "never saw '$line' on level $level" >&2
    exit 1
}
secs() { echo "$1" | awk '{ printf "%.1f", $1 / 10 }'; }

page_shot() { # name level seconds args... (at both sizes)
    name=$1; level=$2; seconds=$3; shift 3
    for size in 540x960 1080x1920; do
        rm -rf "$data/data"
        "$bin" shot --level "$level" --seed 1 --data-dir "$data/data" --window "$size" --seconds "$seconds" \
            --out "docs/gallery/$name-$size.png" "$@" >/dev/null
    done
    echo "$name at $seconds s"
}

start=$(first_time 1 "GAMESTATE : Preparing" --script "docs/gallery/scripts/start-play.txt")
page_shot loading 1 1.9
page_shot start 1 "$(secs $((start - 3)))"
page_shot settings 1 "$(secs $((start + 5)))" --script "docs/gallery/scripts/settings.txt"
page_shot preparing 1 "$(secs $((start + 5)))" --script "docs/gallery/scripts/start-play.txt"
for level in 1 5 10; do
    placed=$(first_time $level "Nice!" --bot)
    page_shot "hud-level$(printf %02d $level)" $level "$(secs $((placed + 15)))" --bot
done
# The wrecker half a second before the thief catches up with him and his loot.
caught=$(first_time 7 "Player here!" --bot)
shot docs/gallery/wrecker.png --level 7 --bot --seed 1 --seconds "$(secs $((caught - 5)))"
# The levels in play, dressed, with the bot at 9 s (as tools/colour_share.py measures them).
for level in 1 10 18 30; do
    page_shot "play-level$(printf %02d $level)" $level 9 --bot
done
# Level 5 running down towards home, the camera leading him; level 2 with the stun gun held and
# turned on the neighbour, its aim line red and the HUD's mark showing.
page_shot run-home-level05 5 6.8 --script docs/gallery/scripts/run-home.txt
page_shot gun-held-level02 2 5.35 --script tests/scripts/level02-stun.txt
won=$(first_time 1 "GAMESTATE : Win" --bot)
page_shot complete 1 "$(secs $((won + 7)))" --bot
done10=$(first_time 10 "GAMESTATE : Win" --script "docs/gallery/scripts/win-at-once.txt")
page_shot all-levels-done 10 "$(secs $((done10 + 7)))" --script "docs/gallery/scripts/win-at-once.txt"
# A tenth of a second after the first slot fills, while its "Nice!" pops over it.
nice=$(first_time 1 "Nice!" --script tests/scripts/level01-win.txt)
page_shot nice 1 "$(secs $((nice + 1)))" --script tests/scripts/level01-win.txt
lost=$(first_time 1 "GAMESTATE : Lose" --script tests/scripts/level01-caught.txt)
page_shot game-over 1 "$(secs $((lost + 6)))" --script tests/scripts/level01-caught.txt

# The pages that teach and reward, each from a stored profile and progress (prefs.json) as an
# earlier run left them. A progress without "m_lastRewardDay" has taken today's daily reward.
progress_shot() { # name level seconds money profileLevel daySave bestStreak lastOpen progress args...
    name=$1; level=$2; seconds=$3; money=$4; reached=$5; day=$6; best=$7; last=$8; progress=$9
    shift 9
    for size in 540x960 1080x1920; do
        rm -rf "$data/data"
        mkdir -p "$data/data"
        python3 - "$data/data/prefs.json" "$money" "$reached" "$day" "$best" "$last" "$progress" <<'PY'
import datetime, json, sys
path, money, reached, day, best, last, progress = sys.argv[1:]
now = datetime.datetime.now() - datetime.timedelta(days=1 if last == "yesterday" else 0)
save = {"m_levelGame": int(reached), "m_levelExp": 0, "m_bestScoreLevel": 0, "m_bestScoreEndLess": 0,
        "m_lives": 0, "m_diamon": 0, "m_money": int(money), "m_skinPackage": 0, "m_darkMode": False,
        "m_sound": True, "m_music": True, "m_vibrate": True, "m_firstOpen": True, "m_daySave": int(day),
        "m_dayLoginConsecutive": int(best),
        "m_lastOpenDay": f"{now.month}/{now.day}/{now.year} {(now.hour + 11) % 12 + 1}:{now:%M:%S} {now:%p}",
        "m_versionCode": "", "m_listItemData": [], "m_listThemes": []}
p = json.loads(progress)
p.setdefault("m_lastRewardDay", datetime.date.today().isoformat())
json.dump({"DataSave": json.dumps(save, separators=(",", ":")), "Progress": json.dumps(p)}, open(path, "w"))
PY
        "$bin" shot --level "$level" --seed 1 --data-dir "$data/data" --window "$size" --seconds "$seconds" \
            --out "docs/gallery/$name-$size.png" "$@" >/dev/null
    done
    echo "$name at $seconds s"
}
seen='"m_cardsSeen": ["stun-gun", "camera", "drum", "door", "wrecker"]'
progress_shot store 2 5 180 2 0 1 today "{\"m_owned\": [\"colour-red\"], \"m_colour\": \"colour-red\", $seen}" \
    --script docs/gallery/scripts/store.txt
progress_shot level-map 6 5 95 6 0 1 today "{\"m_stars\": [3, 2, 3, 1, 2], $seen}" --script docs/gallery/scripts/map.txt
progress_shot daily-reward 1 4.5 40 1 2 3 yesterday '{"m_lastRewardDay": "2000-01-01"}'
progress_shot level-hint 5 5 0 5 0 0 today "{$seen}"
progress_shot first-time-card 6 5 0 6 0 0 today '{"m_cardsSeen": ["camera"]}'
rm -rf "$data"
# The browser page, when it is built (make web): level 3 just after the first pick-up.
if [ -f build/web/index.html ]; then
    NODE_PATH=build/web-deps/node_modules node tools/browser_shot.cjs --level 3 --out docs/browser-level03.png
else
    echo "no build/web: docs/browser-level03.png left as it is (make web, then run this again)"
fi

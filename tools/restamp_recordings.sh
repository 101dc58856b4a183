#!/bin/sh
# After a change to the game or its data, replays every recording under tests/recordings on the
# game as it is now (--any-data) and, where the replay still ends with the recorded result,
# writes the replay's own recording over the old one: the same touches, with the new data's
# digest, log lines and end state. A recording whose result changed is left alone, to be played
# again in the window.
#   tools/restamp_recordings.sh [path/to/heisthold]
set -eu
bin=${1:-build/release/heisthold}
status=0
for f in tests/recordings/*.txt; do
    tmp=$(mktemp)
    "$bin" run --headless --any-data --script "$f" --record "$tmp" >/dev/null 2>&1 || true
    old=$(grep -m1 '^# result:' "$f" || echo "# result: timeout")
    new=$(grep -m1 '^# result:' "$tmp" || echo "# result: timeout")
    if [ "${old% after*}" = "${new% after*}" ]; then
        mv "$tmp" "$f"
        echo "$f: ${new#\# }"
    else
        rm -f "$tmp"
        echo "$f: now ${new#\# } instead of ${old#\# }: play it again in the window" >&2
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# Starts the real game headless (SDL's dummy video and audio), lets it run a few seconds,
# asks it to close with SIGTERM and expects a clean exit with status 0.
set -uo pipefail
game="$(realpath "$1")"
cd "$(dirname "$game")"
pid=""
# However the script ends, the game it started ends with it.
trap '[ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null' EXIT
trap 'exit 143' INT TERM
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" &
pid=$!
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid"; status=$?
    pid=""
    echo "smoke test: the game ended by itself with status $status" >&2
    exit 1
fi
kill -TERM "$pid"
for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$pid" 2>/dev/null; then
    echo "smoke test: the game did not end after SIGTERM" >&2
    exit 1
fi
wait "$pid"; status=$?
pid=""
if [ "$status" -ne 0 ]; then
    echo "smoke test: exit status $status after SIGTERM" >&2
    exit 1
fi
echo "smoke test: ran headless and closed with status 0"

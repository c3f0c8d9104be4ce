#!/usr/bin/env bash
# Runs a program under a virtual X server of its own, so the GL tests can
# run one by one and in parallel. Xvfb picks a free display itself
# (-displayfd), which cannot race the way a guessed free number can when
# several start at once.
set -u
dir=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
server=$!
# The server writes its display number once it accepts clients.
for _ in $(seq 1 400); do
  [ -s "$dir/display" ] && break
  kill -0 "$server" 2>/dev/null || break
  sleep 0.05
done
if [ ! -s "$dir/display" ]; then
  echo "xvfb-wrap: Xvfb did not start" >&2
  cat "$dir/xvfb.log" >&2
  kill "$server" 2>/dev/null
  rm -rf "$dir"
  exit 1
fi
export DISPLAY=":$(head -n 1 "$dir/display")"
"$@"
status=$?
kill "$server" 2>/dev/null
wait "$server" 2>/dev/null
rm -rf "$dir"
exit "$status"

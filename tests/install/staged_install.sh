#!/usr/bin/env bash
# Installs the build into a staging prefix and plays one headless match with
# the installed program, from a folder that is neither the build nor the
# source tree and without SPLASHFIN_ASSETS, so the program has to find its
# content relative to itself. Standard output must hold only the summary
# lines the user asked for; diagnostics go to standard error.
# Usage: staged_install.sh BUILD_DIR VERSION
set -euo pipefail
build=$1
version=$2
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
unset SPLASHFIN_ASSETS SPLASHFIN_LOG

cmake --install "$build" --prefix "$stage/usr" > "$stage/install.log"
program="$stage/usr/bin/splashfin"
for f in "$program" "$stage/usr/share/splashfin/assets/scenes/Main.json" \
         "$stage/usr/share/applications/com.pellmoor.Splashfin.desktop" \
         "$stage/usr/share/metainfo/com.pellmoor.Splashfin.metainfo.xml" \
         "$stage/usr/share/man/man6/splashfin.6"; do
  [ -e "$f" ] || { echo "not installed: ${f#$stage}" >&2; exit 1; }
done

# The desktop entry's Icon=splashfin resolves in the hicolor theme at every
# size the theme's users ask for, and the window icon is in the content.
grep -qx 'Icon=splashfin' "$stage/usr/share/applications/com.pellmoor.Splashfin.desktop" ||
  { echo "the desktop entry names another icon" >&2; exit 1; }
for size in 16 22 24 32 48 64 128 256 512; do
  [ -s "$stage/usr/share/icons/hicolor/${size}x${size}/apps/splashfin.png" ] ||
    { echo "not installed: the ${size}x${size} icon" >&2; exit 1; }
done
[ -s "$stage/usr/share/splashfin/assets/icons/app/splashfin.png" ] || { echo "not installed: the window icon" >&2; exit 1; }

[ "$("$program" --version)" = "splashfin $version" ] || { echo "--version printed something else" >&2; exit 1; }

cd "$stage"
status=0
"$program" --headless --autoplay --matches 1 --seed 3 --data-dir "$stage/data" \
  > "$stage/out.txt" 2> "$stage/err.txt" || status=$?
if [ "$status" -ne 0 ]; then
  echo "the installed program failed ($status):" >&2
  cat "$stage/err.txt" >&2
  exit 1
fi
# One match line ("match 1: ...") and the totals; no log lines.
if grep -v -E '^(match 1:|totals:)' "$stage/out.txt" | grep -q .; then
  echo "standard output carries more than the summary:" >&2
  cat "$stage/out.txt" >&2
  exit 1
fi
grep -q '^match 1:' "$stage/out.txt" || { echo "no match summary:"; cat "$stage/out.txt"; exit 1; } >&2
if grep -q '^\[error\]' "$stage/err.txt"; then
  echo "the installed program logged errors:" >&2
  cat "$stage/err.txt" >&2
  exit 1
fi
echo "installed run: $(tr '\n' ' ' < "$stage/out.txt")"

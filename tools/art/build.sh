#!/usr/bin/env bash
# Runs every model script headless into assets/models. With PREVIEW=DIR it also renders a picture of each
# model into DIR and puts them together as docs/models.png.
set -euo pipefail
cd "$(dirname "$0")/../.."
SCRIPTS=(people drop town dressing interiors animals)
extra=()
if [ -n "${PREVIEW:-}" ]; then mkdir -p "$PREVIEW"; extra=(--preview "$PREVIEW"); fi
for s in "${SCRIPTS[@]}"; do
  [ -f "tools/art/$s.py" ] || continue
  blender -b --factory-startup -noaudio -P "tools/art/$s.py" -- "${extra[@]}" 2>&1 | grep -E "^art:|Error|error:" || true
  [ "${PIPESTATUS[0]}" -eq 0 ] || { echo "build: tools/art/$s.py failed" >&2; exit 1; }
done
if [ -n "${PREVIEW:-}" ]; then
  montage "$PREVIEW"/*.png -tile 6x -geometry 240x240+2+2 -background '#DDF2FF' docs/models.png
  echo "art: contact sheet docs/models.png"
fi

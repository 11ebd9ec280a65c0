#!/bin/sh
# Starts the designer from the build tree on the sample label (when there is one).
set -eu
build=${1:-build}
here=$(cd "$(dirname "$0")/.." && pwd)
export STIKORA_DATA_DIR="${STIKORA_DATA_DIR:-$here/share/stikora}"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "No display found; starting on Qt's offscreen platform (press Ctrl+C to stop)." >&2
  export QT_QPA_PLATFORM=offscreen
fi
# One of the shipped sample labels.
sample="$STIKORA_DATA_DIR/Samples/Product.zkf"
if [ -f "$sample" ]; then
  exec "$build/bin/stikora" "$sample"
fi
exec "$build/bin/stikora"

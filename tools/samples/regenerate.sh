#!/bin/sh
# Writes the shipped sample labels (share/stikora/Samples/) again from the descriptions in this
# folder, with the products database first, since the product label opens it while it is built.
# Usage: tools/samples/regenerate.sh [build folder]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=${1:-$root/build}
out="$root/share/stikora/Samples"
mkdir -p "$out"
python3 "$here/products.py" "$out/Products.db"
for description in "$here"/*.json; do
  name=$(basename "$description" .json)
  QT_QPA_PLATFORM=offscreen STIKORA_SCREEN_PPI=96 "$build/bin/stikora-cli" build "$description" -o "$out/$name.zkf"
done

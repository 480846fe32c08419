#!/bin/sh
# Seed corpora for the picture fuzzers, made from the program's own pictures
# (whole, and reduced by derive_seeds.py) and the picture-loader test fixtures.
#
# usage: fuzz/make_corpus.sh [BUILD_DIR]   (default: ../build-fuzz next to the tree)
# writes BUILD_DIR/fuzz/corpus/fuzz_picture and BUILD_DIR/fuzz/corpus/fuzz_ico
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "${1:-$root/../build-fuzz}" && pwd)
resources=$root/resources
corpus=$build/fuzz/corpus
python=/usr/bin/python3

cmake --build "$build" --target picture_seed_writer >/dev/null

rm -rf "$corpus/fuzz_picture" "$corpus/fuzz_ico"
mkdir -p "$corpus/fuzz_picture" "$corpus/fuzz_ico"
fixtures=$(mktemp -d)
trap 'rm -rf "$fixtures"' EXIT
"$build/fuzz/picture_seed_writer" "$fixtures"

cp "$fixtures"/* "$corpus/fuzz_picture/"
cp "$fixtures"/*.ico "$fixtures"/*.cur "$corpus/fuzz_ico/"
for name in poster.jpg weapon.jpg program.ico; do
    if [ -s "$resources/$name" ]; then
        cp "$resources/$name" "$corpus/fuzz_picture/"
    fi
done
if [ -s "$resources/program.ico" ]; then
    cp "$resources/program.ico" "$corpus/fuzz_ico/"
fi
"$python" "$here/derive_seeds.py" "$resources" "$corpus/fuzz_picture" "$corpus/fuzz_ico"

for target in fuzz_picture fuzz_ico; do
    echo "$target: $(ls "$corpus/$target" | wc -l) seeds in $corpus/$target"
done

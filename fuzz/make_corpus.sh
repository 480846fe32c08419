#!/bin/sh
# Seed corpora for the picture fuzzers, made from the program's own pictures
# (whole, and reduced by derive_seeds.py) and the picture-loader test fixtures.
#
# usage: fuzz/make_corpus.sh [BUILD_DIR]   (default: ../build-fuzz next to the tree)
# writes BUILD_DIR/fuzz/corpus/fuzz_picture, fuzz_ico and fuzz_reader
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

# The reader: the program's three forms, each alone and all three joined by NUL bytes.
forms=$build/windows/forms
rm -rf "$corpus/fuzz_reader"
mkdir -p "$corpus/fuzz_reader"
for name in start_window notice_window service_window; do
    cp "$forms/$name.toml" "$corpus/fuzz_reader/$name"
done
{ cat "$forms/start_window.toml"; printf '\0'; cat "$forms/notice_window.toml"; printf '\0'; cat "$forms/service_window.toml"; } \
    >"$corpus/fuzz_reader/all_three"

for target in fuzz_picture fuzz_ico fuzz_reader; do
    echo "$target: $(ls "$corpus/$target" | wc -l) seeds in $corpus/$target"
done

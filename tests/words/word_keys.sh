#!/usr/bin/env bash
# The catalogue's keys are German's, checked while building: a key of the code
# that the catalogue lacks stops the compiler at that key, the key spelt right
# compiles, and a catalogue with a key German lacks stops the table's build.
# Run as word_keys.sh CXX SOURCE_DIR BUILD_DIR.
set -euo pipefail
cxx=$1 source=$2 build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

compile() {
    printf '#include "words/catalogue.h"\nstd::string_view Shown() { return Word("de", "%s"); }\n' "$1" >"$work/use.cpp"
    "$cxx" -std=c++20 -fsyntax-only -I"$source" -I"$build" "$work/use.cpp" >"$work/out" 2>&1
}

if ! compile window.draw_field; then
    cat "$work/out"
    echo "a key of the catalogue did not compile" >&2
    exit 1
fi
for misspelt in window.draw_feld window.draw_field_ window draw_field Window.draw_field ""; do
    if compile "$misspelt"; then
        echo "the misspelt key \"$misspelt\" compiled" >&2
        exit 1
    fi
    if ! grep -q NoSuchKeyInTheCatalogue "$work/out"; then
        cat "$work/out"
        echo "the compiler's message for \"$misspelt\" does not name NoSuchKeyInTheCatalogue" >&2
        exit 1
    fi
done

mkdir "$work/catalogues"
printf '{ "a.b": "x" }\n' >"$work/catalogues/de.json"
printf '{ "a.b": "y", "a.c": "z" }\n' >"$work/catalogues/en.json"
if cmake -DOUTPUT="$work/catalogue_table.cpp" -DCATALOGUES="$work/catalogues/de.json;$work/catalogues/en.json" \
    -P "$source/words/make_catalogue.cmake" >"$work/out" 2>&1; then
    echo "a key that only en.json has was taken" >&2
    exit 1
fi
if ! grep -q 'en.json: the key "a.c" is not in de.json' "$work/out"; then
    cat "$work/out"
    echo "the message does not name the key and its catalogue" >&2
    exit 1
fi

# A plural form German does not use is a key of the table, with no German
# text; a form of a text German lacks is refused like any key.
printf '{ "a.b_one": "x", "a.b_other": "xs" }\n' >"$work/catalogues/de.json"
printf '{ "a.b_one": "y", "a.b_few": "yy", "a.b_other": "ys" }\n' >"$work/catalogues/ru.json"
if ! cmake -DOUTPUT="$work/catalogue_table.cpp" -DCATALOGUES="$work/catalogues/de.json;$work/catalogues/ru.json" \
    -P "$source/words/make_catalogue.cmake" >"$work/out" 2>&1; then
    cat "$work/out"
    echo "a plural form that only ru.json has was refused" >&2
    exit 1
fi
if ! grep -q '"a.b_few"' "$work/catalogue_keys.h" || ! grep -q 'std::string_view{}' "$work/catalogue_table.cpp"; then
    cat "$work/catalogue_keys.h" "$work/catalogue_table.cpp"
    echo "the plural form only ru.json has is not a key with no German text" >&2
    exit 1
fi
printf '{ "a.b_one": "y", "a.c_few": "yy", "a.b_other": "ys" }\n' >"$work/catalogues/ru.json"
if cmake -DOUTPUT="$work/catalogue_table.cpp" -DCATALOGUES="$work/catalogues/de.json;$work/catalogues/ru.json" \
    -P "$source/words/make_catalogue.cmake" >"$work/out" 2>&1 \
    || ! grep -q 'ru.json: the key "a.c_few" is not in de.json' "$work/out"; then
    cat "$work/out"
    echo "a plural form of a text German lacks was taken" >&2
    exit 1
fi

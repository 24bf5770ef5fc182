#!/usr/bin/env bash
# Renders the SVG sources in svg/ into the icon files the program loads:
# each icon as a .ico with 48, 32 and 16 pixel images, the program and
# document icons also as 48 pixel .png for the desktop's icon theme, and the
# about image as .png. Needs rsvg-convert and ImageMagick's convert.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
for svg in svg/*.svg; do
    name="$(basename "$svg" .svg)"
    [[ $name == weixin ]] && continue
    for size in 48 32 16; do
        rsvg-convert -w "$size" -h "$size" "$svg" -o "$tmp/$name-$size.png"
    done
    convert "$tmp/$name-48.png" "$tmp/$name-32.png" "$tmp/$name-16.png" "$name.ico"
done
cp "$tmp/orvane-48.png" orvane.png
cp "$tmp/orvdoc-48.png" orvdoc.png
rsvg-convert svg/weixin.svg -o weixin.png

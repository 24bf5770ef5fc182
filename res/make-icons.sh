#!/usr/bin/env bash
# Renders the SVG sources in svg/ into the icon files the program loads:
# each icon as a .ico with 48, 32 and 16 pixel images, the program and
# document icons also as 48 pixel .png for the desktop's icon theme, and the
# about image as .png; and the program and document icons in the sizes of the
# installed hicolor theme under hicolor/. Needs rsvg-convert and
# ImageMagick's convert (Debian: librsvg2-bin, imagemagick).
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
for size in 16 24 32 48 64 128 256; do
    mkdir -p "hicolor/${size}x${size}/apps" "hicolor/${size}x${size}/mimetypes"
    rsvg-convert -w "$size" -h "$size" svg/orvane.svg -o "hicolor/${size}x${size}/apps/orvane.png"
    rsvg-convert -w "$size" -h "$size" svg/orvdoc.svg \
        -o "hicolor/${size}x${size}/mimetypes/application-x-orvane.png"
done

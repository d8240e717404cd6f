#!/usr/bin/env bash
# SPDX-License-Identifier: Apache-2.0
# check-install.sh BUILD_DIR PREFIX VERSION: installs the build into PREFIX and
# checks the tree. The desktop tools check only where they are installed
# (scripts/bootstrap installs them); everything else is always checked.
set -uo pipefail
build=$1 prefix=$2 version=$3
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
have() { command -v "$1" >/dev/null 2>&1; }

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: cmake --install" >&2; exit 1; }

share=$prefix/share
for f in bin/korvet bin/korvet-cli share/korvet/examples/board.sch \
  share/applications/korvet.desktop share/mime/packages/korvet.xml \
  share/icons/hicolor/scalable/apps/korvet.svg share/icons/hicolor/48x48/apps/korvet.png \
  share/man/man1/korvet.1.gz share/man/man1/korvet-cli.1.gz share/doc/korvet/copyright \
  share/fonts/truetype/korvet/KorvetGOST-Regular.ttf share/fonts/truetype/korvet/KorvetGOST-Italic.ttf \
  share/doc/korvet/OFL-KorvetGOST.txt; do
  [ -s "$prefix/$f" ] || fail "$f is not installed"
done
for f in bin/korvet bin/korvet-cli; do [ -x "$prefix/$f" ] || fail "$f is not executable"; done

# Both programs tell the project's version; the window does so without a display.
for p in korvet korvet-cli; do
  got=$(env -u DISPLAY -u WAYLAND_DISPLAY "$prefix/bin/$p" --version 2>&1)
  [ "$got" = "$p $version" ] || fail "$p --version printed '$got', not '$p $version'"
done

# The 48 px icon is 48 x 48: the PNG header's width and height.
size=$(od -An -tu1 -j16 -N8 "$share/icons/hicolor/48x48/apps/korvet.png" | tr -s ' ' | sed 's/^ //')
[ "$size" = "0 0 0 48 0 0 0 48" ] || fail "korvet.png is not 48 x 48 (IHDR $size)"

# The menu entry opens both schematic types that the MIME file declares.
entry=$share/applications/korvet.desktop
for type in application/x-pcad-ascii-schematic application/x-kicad-schematic; do
  grep -q "^MimeType=.*$type;" "$entry" || fail "korvet.desktop does not open $type"
  grep -q "<mime-type type=\"$type\">" "$share/mime/packages/korvet.xml" || fail "korvet.xml does not declare $type"
done
grep -q '^Exec=korvet %f$' "$entry" || fail "korvet.desktop does not pass the file to korvet"

if have desktop-file-validate; then
  out=$(desktop-file-validate "$entry" 2>&1)
  [ -z "$out" ] || fail "desktop-file-validate: $out"
else
  echo "skipped: desktop-file-validate is not installed"
fi
if have xmllint; then
  xmllint --noout "$share/mime/packages/korvet.xml" "$share/icons/hicolor/scalable/apps/korvet.svg" ||
    fail "xmllint"
else
  echo "skipped: xmllint is not installed"
fi

# What a file manager sees: the P-CAD and KiCad 5 types by content only (the
# example, and a gEDA .sch left alone), the later KiCad type by name.
if have update-mime-database && have gio; then
  update-mime-database "$share/mime" || fail "update-mime-database"
  files=$(mktemp -d)
  cp "$share/korvet/examples/board.sch" "$files/board.sch"
  cp "$share/korvet/examples/board.sch" "$files/board.txt"
  printf 'v 20130925 2\nC 40000 40000 0 0 0 title-B.sym\n' >"$files/geda.sch"
  printf '(kicad_sch (version 20230121) (generator eeschema)\n)\n' >"$files/root.kicad_sch"
  printf 'EESchema Schematic File Version 4\n$EndSCHEMATC\n' >"$files/old.sch"
  while read -r file want; do
    got=$(XDG_DATA_DIRS="$share:/usr/share" XDG_DATA_HOME="$files/none" \
      gio info -a standard::content-type "$files/$file" | sed -n 's/.*content-type: //p')
    [ "$got" = "$want" ] || fail "$file is taken for '$got', not $want"
  done <<'TYPES'
board.sch application/x-pcad-ascii-schematic
board.txt text/plain
geda.sch text/plain
root.kicad_sch application/x-kicad-schematic
old.sch application/x-kicad-schematic
TYPES
  rm -rf "$files"
else
  echo "skipped: update-mime-database or gio is not installed"
fi

# The manual pages render without a warning, and korvet-cli's names every
# command that the program offers.
if have groff; then
  for page in korvet korvet-cli; do
    warnings=$(zcat "$share/man/man1/$page.1.gz" | LC_ALL=C.UTF-8 groff -k -man -ww -z -Tutf8 2>&1)
    [ -z "$warnings" ] || fail "$page.1: $warnings"
  done
else
  echo "skipped: groff is not installed"
fi
commands=$("$prefix/bin/korvet-cli" 2>&1 | sed -n 's/^  korvet-cli \([a-z][a-z-]*\).*/\1/p')
[ -n "$commands" ] || fail "korvet-cli printed no commands"
for c in $commands; do
  zcat "$share/man/man1/korvet-cli.1.gz" | grep -q "^\.B korvet-cli $c\$" ||
    fail "the korvet-cli manual page does not name the command $c"
done

rm -rf "$prefix"
if [ "$failures" -ne 0 ]; then
  echo "install tree: $failures check(s) failed" >&2
  exit 1
fi
echo "install tree: all checks passed"

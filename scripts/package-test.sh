#!/usr/bin/env bash
# Builds the package from BUILD_DIR (default build/test, as test.sh left it),
# unpacks it into a temporary root and runs what it installed: both programs'
# --version without a display, and quorvia-cli init on a new folder. Then
# lintian and appstreamcli must find no errors.
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(./scripts/package.sh "${1:-build/test}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

fail() { echo "package test: $*" >&2; exit 1; }
for f in usr/bin/quorvia usr/bin/quorvia-cli usr/share/quorvia/help/index.html \
         usr/share/applications/org.quorvia.Quorvia.desktop \
         usr/share/metainfo/org.quorvia.Quorvia.metainfo.xml \
         usr/share/icons/hicolor/scalable/apps/org.quorvia.Quorvia.svg \
         usr/share/icons/hicolor/48x48/apps/org.quorvia.Quorvia.png \
         usr/share/man/man1/quorvia.1.gz usr/share/man/man1/quorvia-cli.1.gz \
         usr/share/bash-completion/completions/quorvia-cli usr/share/doc/quorvia/copyright; do
  [ -e "$root/$f" ] || fail "missing /$f"
done

env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/usr/bin/quorvia" --version | grep -q "0\." \
  || fail "quorvia --version without a display"
"$root/usr/bin/quorvia-cli" --version | grep -q "0\." || fail "quorvia-cli --version"
"$root/usr/bin/quorvia-cli" --home "$root/home" init >/dev/null || fail "quorvia-cli init"
[ -f "$root/home/Rprtdata.lst" ] || fail "init made no settings file"

dpkg-deb --field "$deb" Depends | grep -q "libqt6widgets6" || fail "Depends lacks the Qt libraries"
appstreamcli validate --no-net "$root/usr/share/metainfo/org.quorvia.Quorvia.metainfo.xml" >/dev/null
lintian --fail-on error "$deb"
echo "package test: $deb ok"

#!/bin/sh
# Packs the five programs of PROGRAMS_DIR (linked against the shared libraries) with the manual, the
# food database and the documents into OUT_DIR/zelmaro_<version>_<arch>.deb, by Debian's rules:
# stripped programs, Depends from dpkg-shlibdeps, the manual gzipped, changelog and copyright.
#   tools/make_deb.sh PROGRAMS_DIR OUT_DIR
# DEB_MAINTAINER names the maintainer ("Name <address>") in place of the project's default.
set -eu

[ $# -eq 2 ] || { echo "usage: $0 PROGRAMS_DIR OUT_DIR" >&2; exit 2; }
programs_dir=$(cd "$1" && pwd)
mkdir -p "$2"
out_dir=$(cd "$2" && pwd)
src=$(cd "$(dirname "$0")/.." && pwd)
version=3.03c-1
maintainer=${DEB_MAINTAINER:-ZELMARO maintainers <zelmaro@example.org>}
programs="zelmaro zelplot zmrecs zmtally zmfoods"
arch=$(dpkg --print-architecture)

for p in $programs; do
  [ -x "$programs_dir/$p" ] || { echo "$0: no program $programs_dir/$p" >&2; exit 1; }
done

work=$(mktemp -d "$out_dir/.deb-XXXXXX")
trap 'rm -rf "$work"' EXIT
stage=$work/root
umask 022
mkdir -p "$stage/DEBIAN" "$stage/usr/bin" "$stage/usr/share/man/man1" "$stage/usr/share/doc/zelmaro" \
  "$stage/usr/share/zelmaro"

# dh_strip's flags: the symbol tables and the debug information stay out.
for p in $programs; do
  install -m 0755 "$programs_dir/$p" "$stage/usr/bin/$p"
  strip --remove-section=.comment --remove-section=.note --strip-unneeded "$stage/usr/bin/$p"
done

# One page describes all five programs; the others name it.
gzip -9n <"$src/doc/zelmaro.1" >"$stage/usr/share/man/man1/zelmaro.1.gz"
for p in $programs; do
  [ "$p" = zelmaro ] || ln -s zelmaro.1.gz "$stage/usr/share/man/man1/$p.1.gz"
done

install -m 0644 "$src/foods/usda_sr28.txt" "$src/foods/everyday_foods.txt" "$stage/usr/share/zelmaro/"
install -m 0644 "$src/foods/README.md" "$stage/usr/share/doc/zelmaro/README.foods.md"
install -m 0644 "$src/README.md" "$src/tools/debian/copyright" "$stage/usr/share/doc/zelmaro/"
sed "s|@MAINTAINER@|$maintainer|" "$src/tools/debian/changelog" |
  gzip -9n >"$stage/usr/share/doc/zelmaro/changelog.Debian.gz"

# dpkg-shlibdeps reads the package's name from a debian/control in the folder it runs in.
mkdir -p "$work/src/debian"
printf 'Source: zelmaro\n\nPackage: zelmaro\nArchitecture: any\n' >"$work/src/debian/control"
depends=$(cd "$work/src" && dpkg-shlibdeps -O -e"$stage/usr/bin/zelmaro" -e"$stage/usr/bin/zelplot" \
  -e"$stage/usr/bin/zmrecs" -e"$stage/usr/bin/zmtally" -e"$stage/usr/bin/zmfoods" | sed -n 's/^shlibs:Depends=//p')

size=$(du -sk --exclude=DEBIAN "$stage" | cut -f1)
{
  echo "Package: zelmaro"
  echo "Version: $version"
  echo "Architecture: $arch"
  echo "Maintainer: $maintainer"
  echo "Installed-Size: $size"
  [ -n "$depends" ] && echo "Depends: $depends"
  echo "Section: misc"
  echo "Priority: optional"
  echo "Description: weight-reduction planner, daily log, charts and calorie counter"
  echo " ZELMARO plans a weight goal from a person's height, frame and activity,"
  echo " keeps a daily log of weight and food values, draws charts of them and"
  echo " counts calories with the 8,789 foods of the USDA's Standard Reference."
  echo " It runs in any terminal of 80 x 25 or more, as framed windows and"
  echo " light-bar menus driven by the keyboard or the mouse."
} >"$stage/DEBIAN/control"
(cd "$stage" && find usr -type f | LC_ALL=C sort | xargs md5sum) >"$stage/DEBIAN/md5sums"
chmod 0644 "$stage/DEBIAN/control" "$stage/DEBIAN/md5sums"

deb=$out_dir/zelmaro_${version}_$arch.deb
dpkg-deb --root-owner-group -Zxz --build "$stage" "$deb" >/dev/null
echo "$deb"

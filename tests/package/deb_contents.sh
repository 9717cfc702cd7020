#!/bin/sh
# The Debian package as `make deb` builds it, from this build tree: exactly the three programs,
# the bank, the student's guide, the copyright and changelog, the bash completions and the three
# manual pages (compressed) under the install prefix, a Depends line that dpkg-shlibdeps took from
# the libraries the binaries link, and the version of the changelog.
# Usage: deb_contents.sh BUILD_DIR EXPECTED_FILE...
set -eu
build=$1
shift
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb=$(ls "$out"/skelvane_*.deb)

held=$(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep -v '/$' | sort)
wanted=$(for file in "$@"; do echo ".$file"; done | sort)
if [ "$held" != "$wanted" ]; then
    echo "The package holds:"; echo "$held"; echo "It should hold:"; echo "$wanted"
    exit 1
fi

depends=$(dpkg-deb -f "$deb" Depends)
for library in libc6 libncursesw6 libtinfo6 libstdc++6; do
    case "$depends" in
        *"$library "*) ;;
        *) echo "Depends names no $library: $depends"; exit 1 ;;
    esac
done
version=$(dpkg-deb -f "$deb" Version)
changelog=$(echo "$held" | grep '/doc/skelvane/changelog.gz$')
changelog_version=$(dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$changelog" |
    gzip -dc | sed -n '1s/^skelvane (\([^)]*\)).*/\1/p')
if [ "$version" != "$changelog_version" ]; then
    echo "The package is version $version, its changelog's latest entry $changelog_version"
    exit 1
fi
for page in $(dpkg-deb -c "$deb" | awk '{ print $6 }' | grep '/man/.*\.gz$'); do
    dpkg-deb --fsys-tarfile "$deb" | tar -xOf - "$page" | gzip -t || { echo "$page is not gzip"; exit 1; }
done
echo "$deb: $(echo "$held" | wc -l) files; Depends: $depends; Recommends: $(dpkg-deb -f "$deb" Recommends)"

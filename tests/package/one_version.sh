#!/bin/sh
# One version everywhere: what the three programs print for --version, the manual pages' title
# lines and the changelog's latest entry all give the version the build was configured with.
# Usage: one_version.sh BUILD_DIR SOURCE_DIR VERSION
set -eu
build=$1 source=$2 version=$3
status=0
for program in skelvane skelvane-check skelvane-report; do
    said=$("$build/$program" --version)
    [ "$said" = "$program $version" ] || { echo "$program --version says: $said"; status=1; }
done
for page in "$build"/man/*.1; do
    grep -q "^\.TH .* \"Skelvane $version\" " "$page" || { echo "$page: $(head -n 1 "$page")"; status=1; }
done
latest=$(sed -n '1s/^skelvane (\([^)]*\)).*/\1/p' "$source/CHANGELOG")
[ "$latest" = "$version" ] || { echo "CHANGELOG's latest entry is $latest"; status=1; }
exit $status

#!/usr/bin/env bash
# The Debian package as a machine would install it: built by cpack from this build into the
# build folder (where it stays, ready to install), checked by lintian, unpacked into a
# throw-away root, and its programs run from there.
#   check_package.sh BUILD_DIR BUILT_EXPORTER
set -euo pipefail
build=$1
built_exporter=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

rm -f "$build"/koru-relatorios_*.deb
(cd "$build" && cpack --config "$build/CPackConfig.cmake" -B "$build") >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack could not build the package"; }
debs=("$build"/koru-relatorios_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "no single koru-relatorios_*.deb in the output"
deb=${debs[0]}
version=$(dpkg-deb -f "$deb" Version)
[ "$(dpkg-deb -f "$deb" Package)" = koru-relatorios ] || fail "package name"
[[ $(basename "$deb") == "koru-relatorios_${version}_$(dpkg --print-architecture).deb" ]] ||
    fail "file name $(basename "$deb")"

# What the binaries need at run time and no linked library shows, besides what shlibdeps found.
depends=$(dpkg-deb -f "$deb" Depends)
for need in libqt6sql6-odbc unixodbc odbc-postgresql fonts-liberation fonts-dejavu-core \
    fonts-urw-base35 fonts-wine qt6-translations-l10n libqt6widgets6 libqt6printsupport6; do
    [[ ", $depends," == *", $need"[\ ,]* ]] || fail "Depends lacks $need: $depends"
done

report=$(lintian --fail-on error,warning "$deb" 2>&1) ||
    { echo "$report" >&2; fail "lintian reports errors or warnings"; }

root=$work/root
dpkg-deb -x "$deb" "$root"
usr=$root/usr
for file in bin/koru-relatorios bin/koru-exportar share/applications/koru-relatorios.desktop \
    share/icons/hicolor/scalable/apps/koru-relatorios.svg share/man/man1/koru-relatorios.1.gz \
    share/man/man1/koru-exportar.1.gz share/doc/koru-relatorios/copyright \
    share/doc/koru-relatorios/changelog.gz share/doc/koru-relatorios/guia.md; do
    [ -f "$usr/$file" ] || fail "missing /usr/$file"
done
for size in 16 22 24 32 48 64 128 256; do
    png=$usr/share/icons/hicolor/${size}x${size}/apps/koru-relatorios.png
    [ -f "$png" ] || fail "no ${size}x${size} icon"
    # Width and height from the PNG header.
    [ "$(od -An -tu1 -j16 -N8 "$png" | awk '{ print $3 * 256 + $4, $7 * 256 + $8 }')" = "$size $size" ] ||
        fail "the ${size}x${size} icon has another size"
done

# The desktop entry opens the installed program, with the installed icon, in the Office menu.
entry=$usr/share/applications/koru-relatorios.desktop
grep -qx 'Exec=koru-relatorios' "$entry" || fail "desktop entry: Exec"
grep -qx 'Icon=koru-relatorios' "$entry" || fail "desktop entry: Icon"
grep -qx 'Categories=Office;' "$entry" || fail "desktop entry: Categories"
grep -q '^Name=Relatórios' "$entry" || fail "desktop entry: Name"
grep -q '^Comment=Imprime' "$entry" || fail "desktop entry: Comment"

# The installed programs run and are the build's.
[ "$("$usr/bin/koru-exportar" --version)" = "koru-exportar $version" ] || fail "koru-exportar --version"
[ "$("$usr/bin/koru-relatorios" --version)" = "koru-relatorios $version" ] || fail "koru-relatorios --version"
while IFS= read -r line; do
    read -r -a arguments <<<"$line"
    installed=$("$usr/bin/koru-exportar" "${arguments[@]}" --sql) || fail "installed: ${arguments[*]}"
    built=$("$built_exporter" "${arguments[@]}" --sql) || fail "built: ${arguments[*]}"
    [ -n "$installed" ] && [ "$installed" = "$built" ] || fail "different statements for ${arguments[*]}"
done <<'COMMANDS'
ficha --nome SILVA --categoria docente --unidade 12
mala-direta --matriculas 1000123,1000456 --etiqueta 8x2
etiqueta-pendular --nome-inicial A --nome-final C --unidade 3
COMMANDS
echo "package $(basename "$deb") checked"

#!/usr/bin/env bash
# The exporter's man page documents every subcommand and option its help lists.
#   check_manual.sh EXPORTER MAN_PAGE
set -euo pipefail
exporter=$1
page=$2
# In troff a hyphen of an option is written \-.
documented=$(sed 's/\\-/-/g' "$page")
help=$("$exporter" --help)
commands=$(sed -n '/^Subcomandos:/,/^$/p' <<<"$help" | awk 'NF > 1 { print $1 }')
[ -n "$commands" ] || { echo "FAIL: no subcommands in the help" >&2; exit 1; }
# The lines of a subsection (.SS TITLE) up to the next heading.
section() { awk -v title=".SS $1" '$0 == title { on = 1; next } /^\.S[SH] / { on = 0 } on' <<<"$documented"; }
common=$(section "Opções comuns")
missing=()
for command in $commands; do
    grep -q "^\.B $command\$" <<<"$documented" || missing+=("subcommand $command")
    own=$(section "Opções de $command")
    for option in $("$exporter" "$command" --help | grep -oE -- '--[a-z][a-z0-9-]*' | sort -u); do
        grep -qE -- "(^|[^a-z-])$option([^a-z-]|\$)" <<<"$own"$'\n'"$common" ||
            missing+=("$command $option")
    done
done
grep -q -- '--version' <<<"$documented" || missing+=("--version")
if [ ${#missing[@]} -gt 0 ]; then
    printf 'FAIL: %s is not in %s\n' "${missing[@]}" "$(basename "$page")" >&2
    exit 1
fi
echo "every subcommand and option of the help is in $(basename "$page")"

#!/usr/bin/env bash
# The bash completions as bash-completion loads them: each program's options, question banks
# for the checker and --bank, saved sessions for the report.
# Usage: completion.sh COMPLETION_FILE
set -u
source /usr/share/bash-completion/bash_completion
source "$1"
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir" && touch a.ses b.ses bank.db notes.txt
status=0

# Completes the command line WORDS... (the last word is the one being typed) and compares the
# sorted candidates with WANTED.
expect() {
    local wanted=$1 function=$2
    shift 2
    COMP_WORDS=("$@")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE="$*"
    COMP_POINT=${#COMP_LINE}
    COMPREPLY=()
    "$function" "$1" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local got
    got=$(printf '%s\n' "${COMPREPLY[@]}" | sort | xargs)
    if [[ $got != "$wanted" ]]; then
        echo "$*: got '$got', wanted '$wanted'"
        status=1
    fi
}

expect "--help --version" _skelvane skelvane --
expect "-q" _skelvane_check skelvane-check -q
expect "bank.db" _skelvane_check skelvane-check ""
expect "a.ses b.ses" _skelvane_report skelvane-report ""
expect "bank.db" _skelvane_report skelvane-report --bank ""
expect "--bank" _skelvane_report skelvane-report --ba
expect "tsv" _skelvane_report skelvane-report --format=ts
exit $status

# Bash completion for skelvane, skelvane-check and skelvane-report: their options, question
# banks (*.db) where a bank is asked for, saved sessions (*.ses) for the report.

_skelvane() {
    local cur prev
    _init_completion || return
    COMPREPLY=($(compgen -W '-h --help --version' -- "$cur"))
}

_skelvane_check() {
    local cur prev
    _init_completion || return
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '-q --stats -h --help --version' -- "$cur"))
        return
    fi
    _filedir db
}

_skelvane_report() {
    local cur prev
    _init_completion -s || return
    case $prev in
        --bank)
            _filedir db
            return
            ;;
        --retry)
            _filedir ses
            return
            ;;
        --last)
            return
            ;;
        --format)
            COMPREPLY=($(compgen -W 'text tsv' -- "$cur"))
            return
            ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W '--bank --all --retry --last --format= -h --help --version' \
            -- "$cur"))
        [[ ${COMPREPLY-} == *= ]] && compopt -o nospace
        return
    fi
    _filedir ses
}

complete -F _skelvane skelvane
complete -F _skelvane_check skelvane-check
complete -F _skelvane_report skelvane-report

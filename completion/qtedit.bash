# SPDX-License-Identifier: GPL-3.0-or-later
# Bash completion for qtedit: the commands, each command's options, the values of --model,
# --com, --speed and --echo, the serial ports there are for --port, and for the operands the files
# each command takes (data files by their radio's extension, CSV lists by .csv), with the
# directories that lead to them. Installed as bash-completion/completions/qtedit; works in a
# bash without the bash-completion package too (source it).

_qtedit_commands="ports check read write verify dump diff export import help"

# The options of a command; those of the second list take a value.
_qtedit_options() {
    local port="--port --com --speed"
    case $1 in
        ports) echo "--json" ;;
        check) echo "$port" ;;
        read) echo "$port --model --quiet --echo" ;;
        write) echo "$port --factory --verify --repeat --model --quiet --echo" ;;
        verify) echo "$port --factory --all --model --quiet --echo" ;;
        dump) echo "--model" ;;
        diff) echo "--all --factory --model" ;;
        export) echo "--model" ;;
        import) echo "--model --base --skip-bad" ;;
    esac
}
_qtedit_valued="--port --com --speed --model --base --echo"

# The kind of file each operand of a command is: data (a channel data file), csv, or none.
_qtedit_operand() {
    local command=$1 n=$2
    case $command in
        read | write | verify | dump) [ "$n" -eq 1 ] && echo data ;;
        diff) [ "$n" -le 2 ] && echo data ;;
        export) case $n in 1) echo data ;; 2) echo csv ;; esac ;;
        import) case $n in 1) echo csv ;; 2) echo data ;; esac ;;
    esac
}

# Adds to COMPREPLY the files beginning with $cur whose name ends as `regex` says (lower
# case; the names are matched regardless of case, as the editors match them), and every
# directory (also under a ~, which compgen leaves as it is).
_qtedit_files() {
    local regex=$1 f lower path
    local IFS=$'\n'
    compopt -o filenames 2>/dev/null
    for f in $(compgen -f -- "$cur"); do
        lower=${f,,}
        path=$f
        [[ $f == "~/"* ]] && path=$HOME/${f#"~/"}
        if [[ -d $path || $lower =~ $regex ]]; then
            COMPREPLY+=("$f")
        fi
    done
}

# The serial ports `qtedit ports` lists, by device and by their lasting names; any file name
# too when none of them fits (a simulated radio's link, say).
_qtedit_ports() {
    local program=$1 line part
    local -a ports=() parts
    while IFS= read -r line; do
        ports+=("${line%%: *}")
        IFS=',' read -ra parts <<<"${line#*: }"
        for part in "${parts[@]}"; do
            part=${part# }
            [[ $part == /dev/serial/* ]] && ports+=("$part")
        done
    done < <("$program" ports 2>/dev/null)
    local IFS=$'\n'
    COMPREPLY=($(compgen -W "${ports[*]}" -- "$cur"))
    if [ ${#COMPREPLY[@]} -eq 0 ]; then
        compopt -o filenames 2>/dev/null
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}

_qtedit() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=
    [ "$COMP_CWORD" -gt 0 ] && prev=${COMP_WORDS[COMP_CWORD - 1]}
    # --model=7 comes as three words, "=" between the option and its value.
    [ "$cur" = "=" ] && prev=${COMP_WORDS[COMP_CWORD - 1]} && cur=
    [ "$prev" = "=" ] && [ "$COMP_CWORD" -gt 1 ] && prev=${COMP_WORDS[COMP_CWORD - 2]}
    local program=${COMP_WORDS[0]}
    command -v "$program" >/dev/null 2>&1 || program=qtedit
    COMPREPLY=()

    # The command is the first word after qtedit; the operands are counted after it, past the
    # options and their values.
    local command= operands=0 i word options_end=
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        if [ -z "$command" ]; then
            [[ $word == -* ]] || command=$word
            continue
        fi
        if [ -z "$options_end" ] && [[ $word == --* ]]; then
            [ "$word" = "--" ] && options_end=1
            if [[ " $_qtedit_valued " == *" $word "* ]]; then
                ((i++))
                [ "${COMP_WORDS[i]}" = "=" ] && ((i++))
            fi
            continue
        fi
        ((operands++))
    done

    if [ -z "$command" ]; then
        COMPREPLY=($(compgen -W "$_qtedit_commands --help --version" -- "$cur"))
        return 0
    fi
    if [ "$command" = help ]; then
        [ "$operands" -eq 0 ] && COMPREPLY=($(compgen -W "$_qtedit_commands" -- "$cur"))
        return 0
    fi

    if [ -z "$options_end" ]; then
        case $prev in
            --model)
                COMPREPLY=($(compgen -W "740 741 340 341" -- "$cur"))
                return 0
                ;;
            --com)
                COMPREPLY=($(compgen -W "1 2" -- "$cur"))
                return 0
                ;;
            --speed)
                COMPREPLY=($(compgen -W "9600 2400" -- "$cur"))
                return 0
                ;;
            --echo)
                COMPREPLY=($(compgen -W "block byte" -- "$cur"))
                return 0
                ;;
            --port)
                _qtedit_ports "$program"
                return 0
                ;;
            --base)
                _qtedit_files '\.(74[01]|34[01])(\.save(\.[0-9]+)?)?$'
                return 0
                ;;
        esac
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "$(_qtedit_options "$command") --help" -- "$cur"))
            return 0
        fi
    fi

    case $(_qtedit_operand "$command" $((operands + 1))) in
        data) _qtedit_files '\.(74[01]|34[01])(\.save(\.[0-9]+)?)?$' ;;
        csv) _qtedit_files '\.csv$' ;;
    esac
    return 0
}

complete -F _qtedit qtedit

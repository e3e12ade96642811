# bash completion for velmora-cli: commands, their options and the workspace's shop names.

_velmora_cli_shops()
{
    local workspace=$1
    local -a call=(velmora-cli)
    [[ -n $workspace ]] && call+=(--workspace "$workspace")
    # One name per line, escaped as the shell needs it ("Mein\ Laden").
    local name
    "${call[@]}" shops list --format tsv 2>/dev/null | cut -f2 | while IFS= read -r name; do
        printf '%q\n' "$name"
    done
}

_velmora_cli()
{
    local cur prev
    cur=${COMP_WORDS[COMP_CWORD]}
    prev=${COMP_WORDS[COMP_CWORD-1]}

    # The workspace and the command words typed so far, skipping the global options.
    local workspace="" i word
    local -a words=()
    for ((i = 1; i < COMP_CWORD; i++)); do
        word=${COMP_WORDS[i]}
        case $word in
            --workspace) workspace=${COMP_WORDS[i+1]}; ((i++)) ;;
            --workspace=*) workspace=${word#--workspace=} ;;
            --yes) ;;
            *) words+=("$word") ;;
        esac
    done

    case $prev in
        --workspace|--remote-dir)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -d -- "$cur"))
            return ;;
        --file)
            compopt -o filenames 2>/dev/null
            COMPREPLY=($(compgen -f -- "$cur"))
            return ;;
        --shop|--from)
            local IFS=$'\n'
            COMPREPLY=($(compgen -W "$(_velmora_cli_shops "$workspace")" -- "$cur"))
            return ;;
        --format) COMPREPLY=($(compgen -W "tsv json" -- "$cur")); return ;;
        --protocol) COMPREPLY=($(compgen -W "ftp ftps sftp" -- "$cur")); return ;;
        --stale) COMPREPLY=($(compgen -W "keep delete replace" -- "$cur")); return ;;
        --only-changed|--check-all) COMPREPLY=($(compgen -W "yes no" -- "$cur")); return ;;
        --separator|--quote) COMPREPLY=($(compgen -W "tab" -- "$cur")); return ;;
        --encoding) COMPREPLY=($(compgen -W "utf-8 utf-8-bom windows-1252" -- "$cur")); return ;;
        --category|--host|--port|--user|--web-address|--start-line|--fields|--name) return ;;
    esac

    local options=""
    case "${words[0]} ${words[1]}" in
        "shops list") options="--format" ;;
        "shop create") options="--from --empty" ;;
        "shop delete") options="--yes" ;;
        "tree "*) options="--shop" ;;
        "products "*) options="--shop --category" ;;
        "generate "*) options="--shop --preview --category" ;;
        "publish "*) options="--shop --yes --verify" ;;
        "publish-settings "*)
            options="--shop --protocol --host --port --user --password-stdin --remote-dir --web-address --stale --only-changed --check-all" ;;
        "backup "*) options="--shop --file" ;;
        "restore "*) options="--file --name" ;;
        "import "*)
            options="--shop --file --category --separator --quote --start-line --fields --overwrite --clear-missing --copy-pictures --yes" ;;
        "export "*) options="--shop --file --fields --separator --encoding --category" ;;
    esac

    if ((${#words[@]} == 0)); then
        COMPREPLY=($(compgen -W "shops shop tree products generate publish publish-settings import export backup restore --workspace --yes --help --version" -- "$cur"))
    elif ((${#words[@]} == 1)) && [[ ${words[0]} == shops ]]; then
        COMPREPLY=($(compgen -W "list orphaned adopt" -- "$cur"))
    elif ((${#words[@]} == 1)) && [[ ${words[0]} == shop ]]; then
        COMPREPLY=($(compgen -W "create rename delete" -- "$cur"))
    elif [[ ${words[0]} == shop && ${words[1]} =~ ^(rename|delete)$ && ${#words[@]} == 2 && $cur != -* ]]; then
        local IFS=$'\n'
        COMPREPLY=($(compgen -W "$(_velmora_cli_shops "$workspace")" -- "$cur"))
    else
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
    fi
}

complete -F _velmora_cli velmora-cli

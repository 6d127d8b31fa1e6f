# Sourced by the screenshot scripts: talks to a game started with
# `coproc GAME { kalova --driver … }`.
# say COMMAND sends one driver command; the answer's value lands in $value.
# Any answer but ok stops the script.
say() {
    local reply
    printf '%s\n' "$1" >&"${GAME[1]}"
    IFS= read -r reply <&"${GAME[0]}" || { echo "the game ended at: $1" >&2; exit 1; }
    case $reply in
        ok) value= ;;
        "ok "*) value=${reply#ok } ;;
        *) echo "$1: $reply" >&2; exit 1 ;;
    esac
}

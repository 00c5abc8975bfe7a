#!/usr/bin/env bash
# start-team.sh [--host H] [--port P] [--team T] [--dir DIR] [--player FILE]
# Starts a team of three players (1 goalkeeper, 2 defender, 3 attacker) against a simulation server, one
# second apart, each in its own folder DIR/T-N with a fresh copy of the repository's Data/ and its console
# output in DIR/T-N/console.log, then waits. SIGINT or SIGTERM stops the team's players and returns; so does
# the end of all three. The exit status is 0 when every player ended well or was stopped, 1 when one failed
# to start or ended with a failure status, 2 for bad arguments.
set -uo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

usage() {
    cat <<EOF
usage: $0 [--host H] [--port P] [--team T] [--dir DIR] [--player FILE]
  --host H       server host (default 127.0.0.1)
  --port P       server port for players, 1 to 65535 (default 3100)
  --team T       team name: letters, digits, '-', '_' or '.' (default Velmor)
  --dir DIR      folder of the players' folders DIR/T-1, DIR/T-2, DIR/T-3 (default $root/runs)
  --player FILE  the player to run (default: $root/build/release/velmor, built first)
EOF
}

bad() {
    echo "start-team.sh: $1" >&2
    usage >&2
    exit 2
}

host=127.0.0.1
port=3100
team=Velmor
dir="$root/runs"
player=""
while [ $# -gt 0 ]; do
    case "$1" in
        -h | --help) usage; exit 0 ;;
        --host | --port | --team | --dir | --player)
            [ $# -ge 2 ] || bad "no value after the option '$1'"
            case "$1" in
                --host) host="$2" ;;
                --port) port="$2" ;;
                --team) team="$2" ;;
                --dir) dir="$2" ;;
                --player) player="$2" ;;
            esac
            shift 2 ;;
        *) bad "unknown argument '$1'" ;;
    esac
done
[[ "$port" =~ ^[0-9]{1,5}$ ]] && [ "$((10#$port))" -ge 1 ] && [ "$((10#$port))" -le 65535 ] ||
    bad "port '$port' cannot be used: give a whole number from 1 to 65535"
[[ "$team" =~ ^[A-Za-z0-9._-]+$ ]] || bad "team name '$team' cannot be used: use letters, digits, '-', '_' or '.'"
[ -n "$host" ] || bad "the host is empty"
[ -n "$dir" ] || bad "the folder is empty"

if [ -z "$player" ]; then
    "$root/scripts/setup.sh" || exit 1
    "$root/scripts/build.sh" "$root/build/release" release >/dev/null || exit 1
    player="$root/build/release/velmor"
fi
[ -x "$player" ] || { echo "start-team.sh: no player at '$player'" >&2; exit 1; }
player="$(cd "$(dirname "$player")" && pwd)/$(basename "$player")"
mkdir -p "$dir" || exit 1
dir="$(cd "$dir" && pwd)"

roles=("" goalkeeper defender attacker)
pids=()
stopping=0
stop_players() { for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; done; }
trap 'stopping=1; stop_players' INT TERM

echo "Team $team on $host:$port, players in $dir ($$ is this script: Ctrl-C or kill -TERM $$ stops the team)"
for number in 1 2 3; do
    [ "$stopping" -eq 0 ] || break
    folder="$dir/$team-$number"
    if ! { mkdir -p "$folder" && rm -rf "$folder/Data" && cp -r "$root/Data" "$folder/Data"; }; then
        echo "start-team.sh: cannot prepare $folder" >&2
        stop_players
        wait
        exit 1
    fi
    # The server creates every new robot at the same spot: started at the same time, the robots tangle
    # there before they are beamed, so each player starts a second after the one before, and the team
    # counts as started a second after its last player (when another team may start).
    (cd "$folder" && exec "$player" --host "$host" --port "$port" --number "$number" --team "$team") \
        >"$folder/console.log" 2>&1 &
    pids+=($!)
    echo "  $number ${roles[$number]}: pid $!, folder $folder, console $folder/console.log, logs $folder/LogFiles/"
    sleep 1
done
[ "$stopping" -eq 1 ] || echo "Team $team started; another team may start now"

# Looks for ended players five times a second; a trapped signal runs between two looks.
status=0
left=("${!pids[@]}") # the indices of the players still running
while [ ${#left[@]} -gt 0 ]; do
    running=()
    for i in "${left[@]}"; do
        if kill -0 "${pids[$i]}" 2>/dev/null; then
            running+=("$i")
            continue
        fi
        wait "${pids[$i]}"
        code=$?
        if [ "$code" -ne 0 ] && ! { [ "$stopping" -eq 1 ] && [ "$code" -eq 143 ]; }; then
            echo "start-team.sh: player $((i + 1)) ended with status $code; see $dir/$team-$((i + 1))/console.log" >&2
            status=1
        fi
    done
    left=("${running[@]}")
    [ ${#left[@]} -eq 0 ] || sleep 0.2
done
if [ "$stopping" -eq 1 ]; then
    echo "Team $team stopped"
else
    echo "Team $team: every player has ended"
fi
exit "$status"

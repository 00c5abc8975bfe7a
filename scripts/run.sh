#!/usr/bin/env bash
# Builds the player and starts it from the repository root, where its data folder lies. It connects to the
# server named in Data/ConfigurationData/ServerInitialize.conf (127.0.0.1:3100) and plays until the server
# closes the connection. Arguments are handed to the player (e.g. --host 10.0.0.5 --port 3100 --number 3).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/build.sh" "$root/build/release" release >/dev/null
cd "$root"
exec "$root/build/release/velmor" "$@"

#!/usr/bin/env bash
# tools/release and the KEYSET.INI it ships: refused without a fingerprint (or with one that is
# none, or with a bad server or port) before anything is built or packed; otherwise the file
# holds the server, the port and the fingerprint as Pellmark's settings object writes them, and
# no game folder. Usage: release_keyset_test.sh REPO SCRATCH
set -uo pipefail
repo=$1
scratch=$2
rm -rf "$scratch" && mkdir -p "$scratch"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

fp=9f86d081884c7d659a2feaa0c55ad015a3bf4f1b2b0b822cd15d6c15b0f00a08
colons=$(printf '%s' "$fp" | tr a-f A-F | sed 's/\(..\)/\1:/g; s/:$//')
zip="$repo/build/release/Tarnwick.zip"
zip_before=$(stat -c %Y "$zip" 2>/dev/null || echo none)

refused() { # what, then the arguments
    local what=$1
    shift
    local out
    out=$(timeout 60 "$repo/tools/release" "$@" 2>&1)
    local rc=$?
    [ $rc -eq 1 ] || fail "$what: exit status $rc, not 1 ($out)"
    case $out in *"release: refused"*) ;; *) fail "$what: no refusal in '$out'" ;; esac
}
refused "no fingerprint" --server 127.0.0.1
refused "no fingerprint, keyset only" --keyset-only "$scratch/none.ini"
[ -e "$scratch/none.ini" ] && fail "a refused run wrote KEYSET.INI"
refused "a short fingerprint" --fingerprint 12ab
refused "a separator inside a byte" --fingerprint "9:f${fp:2}"
refused "a fingerprint with a letter beyond f" --fingerprint "${fp:0:62}0g"
refused "a server with a blank" --fingerprint "$fp" --server "a b"
refused "port 0" --fingerprint "$fp" --port 0
refused "port 65536" --fingerprint "$fp" --port 65536
refused "a port that is no number" --fingerprint "$fp" --port 51x
[ "$(stat -c %Y "$zip" 2>/dev/null || echo none)" = "$zip_before" ] || fail "a refused run packed a release"

check_keyset() { # what, expected text, then the arguments
    local what=$1 expected=$2
    shift 2
    rm -f "$scratch/KEYSET.INI"
    timeout 60 "$repo/tools/release" --keyset-only "$scratch/KEYSET.INI" "$@" || fail "$what: not written"
    [ "$(od -An -c "$scratch/KEYSET.INI")" = "$(printf "$expected" | od -An -c)" ] ||
        fail "$what: $(od -c "$scratch/KEYSET.INI")"
}
check_keyset "server, port and fingerprint" \
    "[MAIN]\r\nServerIP=10.0.0.7\r\nServerPort=6000\r\nUpdatePublisherSHA256=$fp\r\n\r\n" \
    --server 10.0.0.7 --port 6000 --fingerprint "$fp"
check_keyset "openssl's form, the built-in host and port" \
    "[MAIN]\r\nServerIP=update.tarnwick.net\r\nServerPort=5150\r\nUpdatePublisherSHA256=$fp\r\n\r\n" \
    --fingerprint "$colons"
grep -qi wowpath "$scratch/KEYSET.INI" && fail "the shipped settings name a game folder"

[ $failures -eq 0 ] && echo "release settings: all checks passed"
exit $((failures > 0))

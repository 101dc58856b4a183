#!/bin/sh
# Prints, in deb822 form, a deb-src source for every deb source that apt on this machine uses,
# so that a source package can be fetched through a private apt configuration without touching
# the machine's own. Reads the apt configuration folder given (default /etc/apt) as apt does:
# sources.list and sources.list.d/*.list in the one-line form, sources.list.d/*.sources in deb822.
# Disabled sources (Enabled: no) are left out. Exits 1, saying so, when there is no deb source.
set -eu
etc=${1:-/etc/apt}

one_line() {
    # deb [opt=value ...] uri suite [component ...]
    awk '
    function field(name) {
        if (name == "arch") return "Architectures"
        if (name == "lang") return "Languages"
        if (name == "target") return "Targets"
        # signed-by is Signed-By, trusted is Trusted
        n = split(name, part, "-")
        out = ""
        for (j = 1; j <= n; j++) out = out (j > 1 ? "-" : "") toupper(substr(part[j], 1, 1)) substr(part[j], 2)
        return out
    }
    {
        sub(/#.*/, "")
        if ($1 != "deb") next
        opts = ""
        i = 2
        if ($2 ~ /^\[/) {
            # Options run to the closing bracket, which may stand alone or end a word.
            line = $0
            start = index(line, "[")
            stop = index(line, "]")
            if (stop == 0) next
            inner = substr(line, start + 1, stop - start - 1)
            rest = substr(line, stop + 1)
            n = split(inner, kv, /[ \t]+/)
            for (k = 1; k <= n; k++) {
                if (kv[k] == "") continue
                eq = index(kv[k], "=")
                if (eq == 0) continue
                name = substr(kv[k], 1, eq - 1)
                if (name ~ /[+-]$/) continue
                value = substr(kv[k], eq + 1)
                gsub(/,/, " ", value)
                opts = opts field(name) ": " value "\n"
            }
            $0 = "deb " rest
        }
        if (NF < 3) next
        comps = ""
        for (k = 4; k <= NF; k++) comps = comps (comps == "" ? "" : " ") $k
        printf "Types: deb-src\nURIs: %s\nSuites: %s\n", $2, $3
        if (comps != "") printf "Components: %s\n", comps
        printf "%s\n", opts
    }' "$1"
}

deb822() {
    # Stanzas are separated by blank lines; a line starting with a space continues a field.
    awk '
    function flush() {
        if (stanza != "" && hasDeb && enabled) printf "%s\n", stanza
        stanza = ""; hasDeb = 0; enabled = 1
    }
    BEGIN { enabled = 1 }
    /^[ \t]*$/ { flush(); next }
    /^#/ { next }
    {
        if ($0 ~ /^[Tt][Yy][Pp][Ee][Ss]:/) {
            for (k = 2; k <= NF; k++) if ($k == "deb") hasDeb = 1
            stanza = stanza "Types: deb-src\n"
            next
        }
        if ($0 ~ /^[Ee][Nn][Aa][Bb][Ll][Ee][Dd]:/ && tolower($2) == "no") enabled = 0
        stanza = stanza $0 "\n"
    }
    END { flush() }' "$1"
}

out=$(
    [ -f "$etc/sources.list" ] && one_line "$etc/sources.list"
    for f in "$etc"/sources.list.d/*.list; do [ -f "$f" ] && one_line "$f"; done
    for f in "$etc"/sources.list.d/*.sources; do [ -f "$f" ] && deb822 "$f"; done
    true
)
if [ -z "$out" ]; then
    echo "no deb source in $etc (sources.list, sources.list.d/*.list or *.sources)" >&2
    exit 1
fi
printf '%s\n' "$out"

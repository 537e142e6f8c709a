#!/usr/bin/env bash
# Fails when an include runs against the module order:
#   platform <- core <- {import, projectfile, preview} <- publish <- app, with pageeditor on core;
#   papyrex and spoolmint sit on core, and import on them;
# tools sit on platform and core (and spoolmint, and publish, whose video profiles the converter reads).
# Widgets stay in ui/ folders: only a file under a ui/ folder (or in app/) may include another module's ui/
# headers.
set -euo pipefail
cd "$(dirname "$0")/.."

allowed() {
    case "$1" in
    platform) echo "platform" ;;
    core) echo "platform core" ;;
    papyrex) echo "platform core papyrex" ;;
    spoolmint) echo "platform core spoolmint" ;;
    import) echo "platform core papyrex spoolmint import" ;;
    projectfile) echo "platform core projectfile" ;;
    preview) echo "platform core preview" ;;
    pageeditor) echo "platform core pageeditor" ;;
    publish) echo "platform core import projectfile preview publish" ;;
    tools) echo "platform core spoolmint publish tools" ;;
    app) echo "platform core import projectfile preview pageeditor publish app" ;;
    *) echo "" ;;
    esac
}

bad=0
while IFS= read -r file; do
    module="${file#src/}"
    module="${module%%/*}"
    ok=" $(allowed "$module") "
    in_ui=0
    case "$file" in */ui/* | src/app/*) in_ui=1 ;; esac
    while IFS= read -r target; do
        dep="${target%%/*}"
        [ "$dep" = "$target" ] && continue # a header of the same folder
        [ -d "src/$dep" ] || continue      # not one of our modules
        if [[ "$ok" != *" $dep "* ]]; then
            echo "$file: includes $target, but $module may not depend on $dep" >&2
            bad=1
        elif [ $in_ui -eq 0 ] && [[ "$target" == */ui/* ]]; then
            echo "$file: includes $target, but only ui/ folders may include widgets" >&2
            bad=1
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/\1/p' "$file")
done < <(git ls-files 'src/*.cpp' 'src/*.h')
exit $bad

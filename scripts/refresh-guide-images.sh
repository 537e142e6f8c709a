#!/usr/bin/env bash
# Copies the user guide's pictures from the screenshots a test run left in a build folder (default build/) into
# docs/user-guide/images/, so the guide's build needs no test run. Run after the screenshot tests, look at the
# pictures, commit them.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
target=docs/user-guide/images
# <screenshot under tests/>  <name in the guide>
pictures=(
    app/welcome.png welcome.png
    app/import.png import.png
    import/importform_pictures.png import-pictures.png
    app/design.png design.png
    app/pages.png pages.png
    app/contents.png contents.png
    app/settings.png settings.png
    app/templates.png templates.png
    pageeditor/editor.png editor.png
    pageeditor/dialogs/addtext-single.png addtext.png
    publish/publishform.png publish.png
    publish/chromium-server.png book-in-browser.png
    preview/preview-phone.png preview-phone.png
    viewer/mobile-published-menu.png mobile-menu.png
    viewer/mobile-published-contents.png mobile-contents.png
)
missing=0
for ((i = 0; i < ${#pictures[@]}; i += 2)); do
    from=$build/tests/${pictures[i]}
    if [[ ! -f $from ]]; then
        echo "missing: $from (run the screenshot tests first)" >&2
        missing=1
        continue
    fi
    cp "$from" "$target/${pictures[i + 1]}.tmp"
    mv "$target/${pictures[i + 1]}.tmp" "$target/${pictures[i + 1]}"
done
exit $missing

#!/usr/bin/env bash
# A user's check of the Standalone app: on a private virtual display, with real X input
# (xdotool), it turns the main knob up, saves a preset through the Save Preset dialog by
# typing its name, and confirms that the preset file appears in the preset folder with the
# knob's new value; right-clicks the power switch and Delete, which must do nothing; deletes
# that preset, answering the "Delete Preset" question, and confirms
# that the file went to the desktop trash with its record; then it opens the menu from the
# maker's logo and chooses About. Runs in its own temporary HOME and always cleans up.
#
#   standalone-check.sh STANDALONE_APP REFERENCE_PNG
#
# REFERENCE_PNG is the editor rendered at its defaults (tests/editor/data/EditorAtDefaults.png):
# the check finds the editor inside the app's window by the maker's logo in it. Screenshots of
# each step are kept in VELMORA_SCREENSHOT_DIR when that is set.
set -u

if [ $# -lt 2 ]; then
    echo "usage: $0 STANDALONE_APP REFERENCE_PNG" >&2
    exit 2
fi

app=$1 reference=$2
presetName="Xdotool Take"

for tool in Xvfb xdotool xdpyinfo import convert compare; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is not installed"; exit 1; }
done
[ -x "$app" ] || { echo "FAIL: no app at $app"; exit 1; }
[ -f "$reference" ] || { echo "FAIL: no reference image at $reference"; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/velmora-standalone-XXXXXX")
xvfbPid="" appPid=""

stopProcess()
{
    local pid=$1
    [ -n "$pid" ] || return 0
    kill -TERM "$pid" 2>/dev/null || return 0
    for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
    kill -KILL "$pid" 2>/dev/null || true
}

cleanup()
{
    stopProcess "$appPid"
    stopProcess "$xvfbPid"
    rm -rf "$work"
}
trap cleanup EXIT

fail()
{
    echo "FAIL: $*"
    shot "failure"
    echo "app output:"; sed 's/^/  /' "$work/app.log" 2>/dev/null | tail -20
    echo "0 passed, 1 failed"
    exit 1
}

shot()
{
    [ -n "${VELMORA_SCREENSHOT_DIR:-}" ] || return 0
    mkdir -p "$VELMORA_SCREENSHOT_DIR"
    import -window root "$VELMORA_SCREENSHOT_DIR/standalone-$1.png" 2>/dev/null || true
}

# A display of our own, without a window manager: nothing else draws over the app or takes
# its keyboard input, and windows stay where the app puts them.
number=$(( 600 + RANDOM % 300 ))
while [ -e "/tmp/.X${number}-lock" ]; do number=$(( number + 1 )); done
Xvfb ":${number}" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfbPid=$!
export DISPLAY=":${number}"
for _ in $(seq 1 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo >/dev/null 2>&1 || fail "the virtual display did not start"

export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
presetFolder="$HOME/Music/Audio Music Apps/Korvel/Presets/Velmora"

"$app" >"$work/app.log" 2>&1 &
appPid=$!

window=""
for _ in $(seq 1 100); do
    window=$(xdotool search --onlyvisible --name '^Velmora$' 2>/dev/null | head -1)
    [ -n "$window" ] && break
    kill -0 "$appPid" 2>/dev/null || fail "the app quit at start"
    sleep 0.1
done
[ -n "$window" ] || fail "no Velmora window appeared"
sleep 1

# Find the editor in the window: its logo lies at (18, 0) of the editor. The window's title
# bar and the app's notice above the editor put it about 57 pixels down.
eval "$(xdotool getwindowgeometry --shell "$window")"
windowX=$X windowY=$Y
import -window root "$work/screen.png" 2>/dev/null || fail "cannot take a screenshot"
convert "$reference" -crop 86x30+18+0 +repage "$work/logo.png"
convert "$work/screen.png" -crop "126x100+$(( windowX - 2 ))+$(( windowY + 20 ))" +repage "$work/search.png"
match=$(compare -metric RMSE -subimage-search "$work/search.png" "$work/logo.png" null: 2>&1 | tail -1)
offset=${match##* }
score=$(echo "$match" | sed -n 's/.*(\([0-9.e+-]*\)).*/\1/p')
case "$offset" in *,*) ;; *) fail "the editor's logo was not found in the window ($match)";; esac
awk -v s="$score" 'BEGIN { exit !(s < 0.05) }' || fail "the editor's logo does not match (score $score)"
editorX=$(( windowX - 2 + ${offset%,*} - 18 ))
editorY=$(( windowY + 20 + ${offset#*,} ))
echo "editor at $editorX,$editorY"
shot "opened"

# Turn the main knob up with a real drag: press on it, move up in steps, release.
knobX=$(( editorX + 100 + 101 )) knobY=$(( editorY + 33 + 100 ))
xdotool mousemove --sync "$knobX" "$knobY"
sleep 0.2
xdotool mousedown 1
for step in $(seq 1 12); do
    xdotool mousemove --sync "$knobX" $(( knobY - step * 5 ))
    sleep 0.03
done
xdotool mouseup 1
sleep 0.3
shot "knob-turned"

# Save: the Save button opens the dialog with the current name in its field.
xdotool mousemove --sync $(( editorX + 296 + 16 )) $(( editorY + 12 + 7 ))
sleep 0.2
xdotool click 1

dialog=""
for _ in $(seq 1 50); do
    dialog=$(xdotool search --onlyvisible --name '^Save Preset$' 2>/dev/null | head -1)
    [ -n "$dialog" ] && break
    sleep 0.1
done
[ -n "$dialog" ] || fail "the Save Preset dialog did not open"
sleep 0.5

# Click into the name field, replace its text and press Return, as a user would.
eval "$(xdotool getwindowgeometry --shell "$dialog")"
xdotool mousemove --sync $(( X + 35 + 100 )) $(( Y + 50 + 14 ))
sleep 0.2
xdotool click 1
sleep 0.2
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 30 "$presetName"
sleep 0.2
shot "name-typed"
xdotool key --clearmodifiers Return

presetFile="$presetFolder/$presetName.nmp"
for _ in $(seq 1 50); do
    [ -f "$presetFile" ] && break
    sleep 0.1
done
shot "saved"
[ -f "$presetFile" ] || fail "no preset file \"$presetName.nmp\" appeared"

value=$(sed -n 's/.* Velmora="\([^"]*\)".*/\1/p' "$presetFile")
[ -n "$value" ] || fail "the preset file holds no Velmora value: $(cat "$presetFile")"
awk -v v="$value" 'BEGIN { exit !(v > 0.55 && v <= 1.0) }' || fail "the saved main value is $value, not turned up from 0.5"

for _ in $(seq 1 20); do
    [ -z "$(xdotool search --onlyvisible --name '^Save Preset$' 2>/dev/null)" ] && break
    sleep 0.1
done
[ -z "$(xdotool search --onlyvisible --name '^Save Preset$' 2>/dev/null)" ] || fail "the Save Preset dialog stayed open"

echo "saved: the knob turned to $value and \"$presetName.nmp\" holds it"

# Quick right-clicks (xdotool presses and releases a few microseconds apart, so the release
# has reached the X server before the app handles the press) neither toggle the power switch
# nor ask to delete the preset.
powerCrop="36x32+$(( editorX + 342 ))+$(( editorY + 40 ))"
powerShot()
{
    import -window root "$work/screen-now.png" 2>/dev/null || fail "cannot take a screenshot"
    convert "$work/screen-now.png" -crop "$powerCrop" +repage "$work/$1"
}
xdotool mousemove --sync $(( editorX + 342 + 18 )) $(( editorY + 40 + 16 ))
sleep 0.3
powerShot power-before.png
for attempt in 1 2 3; do
    xdotool click 3
    sleep 0.4
    powerShot power-after.png
    changed=$(compare -metric AE "$work/power-before.png" "$work/power-after.png" null: 2>&1)
    [ "$changed" = "0" ] || fail "right-click $attempt on the power switch toggled it ($changed pixels changed)"
done

xdotool mousemove --sync $(( editorX + 332 + 21 )) $(( editorY + 12 + 7 ))
sleep 0.2
for attempt in 1 2 3; do
    xdotool click 3
    sleep 0.3
done
sleep 0.7
shot "right-clicked"
[ -z "$(xdotool search --onlyvisible --name '^Delete Preset$' 2>/dev/null)" ] \
    || fail "a right-click on Delete asked to delete the preset"
[ -f "$presetFile" ] || fail "a right-click on Delete removed the preset"
echo "right-clicks: the power switch kept its state and Delete asked nothing"

# Delete asks first; Return answers OK, and the file goes to the trash with its record.
xdotool mousemove --sync $(( editorX + 332 + 21 )) $(( editorY + 12 + 7 ))
sleep 0.2
xdotool click 1

question=""
for _ in $(seq 1 30); do
    question=$(xdotool search --onlyvisible --name '^Delete Preset$' 2>/dev/null | head -1)
    [ -n "$question" ] && break
    sleep 0.1
done
[ -n "$question" ] || fail "Delete asked no question"
sleep 0.3
shot "delete-question"
eval "$(xdotool getwindowgeometry --shell "$question")"
xdotool mousemove --sync $(( X + WIDTH / 2 )) $(( Y + HEIGHT / 3 ))
sleep 0.2
xdotool key --clearmodifiers Return

trashed="$XDG_DATA_HOME/Trash/files/$presetName.nmp"
for _ in $(seq 1 30); do
    [ -f "$trashed" ] && break
    sleep 0.1
done
[ -f "$trashed" ] || fail "the deleted preset is not in the trash"
[ -e "$presetFile" ] && fail "the deleted preset is still in the preset folder"
grep -q "^Path=.*Xdotool%20Take.nmp$" "$XDG_DATA_HOME/Trash/info/$presetName.nmp.trashinfo" 2>/dev/null \
    || fail "the trash holds no record of where the preset came from"
echo "deleted: \"$presetName.nmp\" is in the trash with its record"
sleep 0.3

# The window is stretched, as a window manager that maximises it would: the editor keeps its
# size and place, and nothing of it is drawn in the space that the window gained.
import -window root "$work/screen.png" 2>/dev/null || fail "cannot take a screenshot"
convert "$work/screen.png" -crop "400x450+$editorX+$editorY" +repage "$work/editor-before.png"
xdotool windowsize --sync "$window" 900 700 2>/dev/null || xdotool windowsize "$window" 900 700
sleep 1
shot "stretched"
eval "$(xdotool getwindowgeometry --shell "$window")"
[ "$WIDTH" -ge 800 ] && [ "$HEIGHT" -ge 600 ] || fail "the window did not take the stretched size (${WIDTH}x$HEIGHT)"
import -window root "$work/screen.png" 2>/dev/null || fail "cannot take a screenshot"
convert "$work/screen.png" -crop "400x450+$editorX+$editorY" +repage "$work/editor-after.png"
differing=$(compare -metric AE -fuzz 3% "$work/editor-before.png" "$work/editor-after.png" null: 2>&1)
[ "${differing%% *}" -lt 200 ] 2>/dev/null || fail "the editor changed when the window was stretched ($differing pixels differ)"
# A stretched editor paints its white-to-grey gradient into the gained space: its top and its
# bottom would differ by far more than the few levels of a flat window background.
stripX=$(( editorX + 410 )) stripWidth=$(( X + WIDTH - editorX - 420 ))
top=$(convert "$work/screen.png" -crop "${stripWidth}x20+$stripX+$(( editorY + 5 ))" +repage -colorspace Gray -format "%[fx:int(255*mean)]" info:)
bottom=$(convert "$work/screen.png" -crop "${stripWidth}x20+$stripX+$(( editorY + 425 ))" +repage -colorspace Gray -format "%[fx:int(255*mean)]" info:)
[ $(( top > bottom ? top - bottom : bottom - top )) -le 8 ] \
    || fail "the editor was stretched into the gained space (grey $top at the top, $bottom at the bottom)"
echo "stretched: the window is ${WIDTH}x$HEIGHT and the editor kept its 400 x 450"

# The logo opens the menu; its last item is About, which opens the About window.
xdotool mousemove --sync $(( editorX + 18 + 43 )) $(( editorY + 15 ))
sleep 0.2
xdotool click 1

menu=""
for _ in $(seq 1 30); do
    menu=$(xdotool search --onlyvisible --name '^menu$' 2>/dev/null | head -1)
    [ -n "$menu" ] && break
    sleep 0.1
done
[ -n "$menu" ] || fail "no menu opened from the logo"
sleep 0.3
shot "menu"

eval "$(xdotool getwindowgeometry --shell "$menu")"
xdotool mousemove --sync $(( X + WIDTH / 2 )) $(( Y + HEIGHT - 12 ))
sleep 0.3
xdotool click 1

about=""
for _ in $(seq 1 30); do
    about=$(xdotool search --onlyvisible --name '^About Velmora$' 2>/dev/null | head -1)
    [ -n "$about" ] && break
    sleep 0.1
done
shot "about"
[ -n "$about" ] || fail "choosing About from the menu showed no About window"

echo "PASS: knob, Save Preset dialog, right-clicks, Delete question, trash, menu and About window work with real input"
echo "1 passed, 0 failed"
exit 0

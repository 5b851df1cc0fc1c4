#!/usr/bin/env bash
# Typed text follows the keyboard layout. On the US layout a tile map name with a Cyrillic letter,
# typed with xdotool, arrives as text with no key-down of its own and is listed by the tile map
# menu; on a Russian layout (setxkbmap ru) the key at the grave accent's place still opens the
# console, and a name typed with the layout's own Cyrillic keys is listed too. The tools' font has
# no Cyrillic glyphs, so a Cyrillic letter shows as an empty cell between two Latin ones: "aжb"
# reads "* a b" in the menu, where a lost letter would read "* ab"; "xяy" typed on the Russian
# layout reads "* x y", where the US letter of the key would read "* xzy". The key left of 1 (X key
# code 49) opens the console also where it types punctuation, \ on the Italian layout and ; on the
# Czech one; on the Hungarian layout it types 0, and the grave accent (AltGr+7) opens the console.
# Where it is a dead key (German) it leaves nothing pending, and dead keys still compose in the
# console (French).
# A letter the layout lacks goes on a free key code first (xmodmap), one that SDL cannot name, so
# it still comes as text alone: xdotool's own way, binding a key code for each letter and undoing
# it at once, races the program's reading of the key map and loses letters on a loaded machine.
# The game runs in the C locale, whatever the environment's: typed text outside ASCII needs no
# UTF-8 locale of the user's. xdotool reads the names it types as UTF-8, in C.UTF-8.
# Usage: keyboard_layout_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh" "${1:-}"
game=$E2E_BUILD/game
e2e_require "$game" setxkbmap xmodmap
export LC_ALL=C.UTF-8
shots=$E2E_BUILD/e2e-layout
rm -rf "$shots" && mkdir -p "$shots"

dark=100820    # every tool's background
bright=FFE947  # their text

e2e_display
setxkbmap -layout us
e2e_spawn env LC_ALL=C "$game" >"$E2E_WORK/out.txt" 2>&1
game_pid=$E2E_PID
window=$(e2e_window game "$game_pid")
xdotool windowmove --sync "$window" 0 0 >/dev/null 2>&1 || true

shot=$E2E_WORK/shot.ppm
# The menu is up once the top-left corner shows the background (the splash has stripes there).
e2e_wait_pixels "$window" 20 "$shot" "4 4 $dark" || e2e_fail "no menu after the splash: $E2E_MISMATCH"

keys() { xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true; xdotool key --delay 30 "$@"; }
typed() { xdotool windowfocus --sync "$window" >/dev/null 2>&1 || true; xdotool type --delay 30 "$1"; }

# on_free_keys KEYSYM...: each on a key code of its own that the layout leaves empty (none of them
# has a name SDL knows). A new layout clears them.
on_free_keys() {
  local codes=(8 93 97 103 120 132 149 154 168 178 183 184) i=0 keysym
  for keysym in "$@"; do
    xmodmap -e "keycode ${codes[i]} = $keysym"
    i=$((i + 1))
  done
}

# console_shown: whether the console shows in the last screenshot, its prompt lit in the
# bottom-left cell and its first row empty; console_up and console_down take a screenshot first.
console_shown() {
  [[ $(e2e_lit_cells "$shot" 17 $bright) == '#'* && $(e2e_lit_cells "$shot" 0 $bright) != *'#'* ]]
}
console_up() { e2e_shot "$window" "$shot" && console_shown; }
console_down() { e2e_shot "$window" "$shot" && ! console_shown; }
open_console() {  # KEY [LAYOUT]
  keys "$1"
  e2e_wait 10 console_up || {
    cp "$shot" "$shots/no-console.ppm"
    e2e_fail "$1 did not open the console${2:+ on the $2 layout}"
  }
}

# create_map NAME: from the console, a new tile map of the first tile set named NAME; ends in the
# editor. create_map_by COMMAND...: the same, the name typed by the command (keys, by key code).
create_map() { create_map_by typed "$1"; }
create_map_by() {
  typed tilemap
  keys Return Return Return Return  # the menu, [ + Create ], the first tile set, Name
  for _ in $(seq 11); do keys BackSpace; done  # "new_tilemap"
  "$@"
  keys Return Down Down Down Return  # the name, [ OK ]
}

# listed COUNT PATTERN: the tile map menu has COUNT rows whose cells read PATTERN.
listed() {
  e2e_shot "$window" "$shot" || return 1
  local row found=0
  for row in $(seq 1 16); do
    [[ $(e2e_lit_cells "$shot" "$row" $bright) == "$2"* ]] && found=$((found + 1))
  done
  ((found == $1))
}
expect_listed() {  # WHAT COUNT PATTERN: opens the tile map menu from the console
  typed tilemap
  keys Return
  e2e_wait 10 listed "$2" "$3" || {
    convert "$shot" "$shots/menu.png"
    e2e_fail "$1: not $2 rows read $3 in the tile map menu (screenshot in $shots/menu.png)"
  }
  convert "$shot" "$shots/menu.png"
  echo "ok: $1"
}

# The US layout: "ж" comes as text alone.
on_free_keys Cyrillic_zhe
open_console grave
create_map "aжb"
open_console grave
#                                                                   "* a b"
expect_listed "a Cyrillic letter typed on the US layout is listed" 1 '.#.#.#.'

# The Russian layout: the key at the grave accent's place types "ё" there, and opens the console.
setxkbmap -layout ru
on_free_keys t i l e m a p x y  # for "tilemap" and the name's Latin letters
open_console Cyrillic_io  # over the tile map menu
echo "ok: the grave accent's key opens the console on the Russian layout"
# "я" on its own key, at Z's place.
create_map "xяy"
open_console Cyrillic_io
#                                                                                    "* a b", "* x y"
expect_listed "a Cyrillic letter typed with the Russian layout's key is listed too" 2 '.#.#.#.'

# The key left of 1, by its key code, over the tile map menu; Escape leaves the console.
for layout in it cz; do
  setxkbmap -layout $layout
  open_console 49 $layout
  keys Escape
  e2e_wait 10 console_down || e2e_fail "Escape did not leave the console on the $layout layout"
  echo "ok: the key left of 1 opens the console on the $layout layout"
done

# prompt_reads CELLS: the console's prompt row reads CELLS and then nothing (polled, so the
# blinking cursor's moments off come).
prompt_reads() {
  e2e_shot "$window" "$shot" && [[ $(e2e_lit_cells "$shot" 17 $bright) == "$(printf '%-20s' "$1" | tr ' ' .)" ]]
}
expect_prompt() {  # WHAT PATTERN
  e2e_wait 10 prompt_reads "$2" || {
    convert "$shot" "$shots/prompt.png"
    e2e_fail "$1: the prompt reads $(e2e_lit_cells "$shot" 17 $bright) (screenshot in $shots/prompt.png)"
  }
  echo "ok: $1"
}

# The German layout, where the key left of 1 is the dead circumflex: it opens the console and
# leaves nothing pending, so "ab" reads ">ab" (composed, "âb" would read "> b": the font lacks â).
# The French one: its dead circumflex still composes "ê" in the console (an empty cell), and types
# nothing itself: "x", the dead key, "e", "y" read ">x", "ê", "y", and a tile map named so in the
# value input is listed as "* x y" (with the dead key's own character, "* x[ y").
setxkbmap -layout de
open_console 49 de
keys a b
expect_prompt "the dead circumflex opens the console on the German layout, and ab reads >ab" '###'
keys BackSpace BackSpace Escape
e2e_wait 10 console_down || e2e_fail "Escape did not leave the console on the de layout"
setxkbmap -layout fr
open_console 49 fr
keys x 34 e y
expect_prompt "the dead circumflex composes ê on the French layout" '##.#'
keys BackSpace BackSpace BackSpace
create_map_by keys x 34 e y
open_console 49 fr
#                                                                                        "* a b", "* x y" twice
expect_listed "a name typed with the French dead circumflex in the value input is listed" 3 '.#.#.#.'

# The Hungarian layout: the key's 0 is typed in the console, twice reading ">00" and maybe the
# cursor, where an empty line reads at most ">" and the cursor.
setxkbmap -layout hu
open_console ISO_Level3_Shift+7 hu
echo "ok: the grave accent opens the console on the Hungarian layout"
keys 49 49
zeros_typed() { e2e_shot "$window" "$shot" && [[ $(e2e_lit_cells "$shot" 17 $bright) == '###'* ]]; }
e2e_wait 10 zeros_typed || {
  convert "$shot" "$shots/no-zeros.png"
  e2e_fail "the key left of 1 did not type 0 in the console on the Hungarian layout"
}
echo "ok: the key left of 1 types 0 on the Hungarian layout"

kill -0 "$game_pid" 2>/dev/null || { cat "$E2E_WORK/out.txt"; e2e_fail "the game ended"; }
echo "PASS: text typed on the US and Russian layouts; the key left of 1 on it, cz, de, fr and hu"

#!/usr/bin/env bash
# On a machine where nothing is installed, scripts/run.sh asks apt-get for the game's packages
# only and configures build/ without the tests and benchmarks; scripts/test.sh asks for all of
# them and configures build/ with both on, also where run.sh configured it first. The other way
# round, run.sh keeps test.sh's build folder as it is and starts the game. Where the packages are
# there already, neither asks for anything.
# The scripts run from a copy in a tree of their own, with stand-ins on PATH: dpkg-query finds
# only the packages a case says are installed, sudo runs its command, apt-get, cmake and ctest
# note their arguments (ctest ends test.sh there), and the game only notes that it started. No
# display is needed.
# Usage: setup_test.sh BUILD_FOLDER
source "$(dirname "$0")/lib.sh" "${1:-}"
scripts=$(cd "$(dirname "$0")/../../scripts" && pwd)

game=(g++ cmake ninja-build pkg-config libboost-stacktrace-dev zlib1g-dev libzopfli-dev libsdl2-dev)
tools=(clang libclang-rt-14-dev clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev
       xvfb xauth xdotool x11-utils imagemagick sox x11-xkb-utils x11-xserver-utils weston
       libdecor-0-plugin-1-cairo)
declare -A group=([none]="" [game]="${game[*]}" [tools]="${tools[*]}" [all]="${game[*]} ${tools[*]}")

bin=$E2E_WORK/bin
mkdir -p "$bin"
cat >"$bin/dpkg-query" <<'EOF_'
#!/usr/bin/env bash
# As dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n': "ii" for the packages named in
# STANDIN_INSTALLED, an error line (and status 1) for the others.
status=0
for arg in "$@"; do
  [[ $arg == -* ]] && continue
  if [[ " $STANDIN_INSTALLED " == *" $arg "* ]]; then
    printf 'ii  %s\n' "$arg"
  else
    echo "dpkg-query: no packages found matching $arg" >&2
    status=1
  fi
done
exit "$status"
EOF_
printf '#!/usr/bin/env bash\nexec "$@"\n' >"$bin/sudo"
cat >"$bin/apt-get" <<'EOF_'
#!/usr/bin/env bash
echo "apt-get $*" >>"$STANDIN_LOG"
EOF_
cat >"$bin/ctest" <<'EOF_'
#!/usr/bin/env bash
echo "ctest $*" >>"$STANDIN_LOG"
exit 3
EOF_
cat >"$bin/cmake" <<'EOF_'
#!/usr/bin/env bash
# Configures the folder after -B (an empty build.ninja); the build of build/ makes a game that
# notes that it started.
echo "cmake $*" >>"$STANDIN_LOG"
case $1 in
  -S)
    while [[ $# -gt 0 && $1 != -B ]]; do shift; done
    mkdir -p "$2" && : >"$2/build.ninja"
    ;;
  --build)
    printf '#!/usr/bin/env bash\n: >"%s/game_started"\n' "$PWD" >"$2/game"
    chmod +x "$2/game"
    ;;
esac
EOF_
chmod +x "$bin"/*
[[ $(PATH=$bin:$PATH command -v apt-get) == "$bin/apt-get" ]] ||
  e2e_fail "the apt-get stand-in is not first on PATH"

# case_setup WHAT TREE SCRIPT INSTALLED ASKS CONFIGURE: SCRIPT (run.sh or test.sh) in a new tree
# (TREE "new") or in the one of the case before ("same"), with the group INSTALLED there; ASKS
# is the group apt-get must be asked to install (none: apt-get is not called), CONFIGURE the
# value both of VYX_TESTS and VYX_BENCH get when build/ is configured ("-": it is not).
tree=
case_setup() {
  local what=$1 where=$2 script=$3 installed=$4 asks=$5 configure=$6 status=0 ends=0 said asked want
  local line
  if [[ $where == new ]]; then
    tree=$(mktemp -d "$E2E_WORK/tree.XXXX")
    mkdir -p "$tree/scripts"
    cp "$scripts/setup.sh" "$scripts/run.sh" "$scripts/test.sh" "$tree/scripts/"
  fi
  rm -f "$tree/game_started"
  : >"$tree/calls"
  PATH=$bin:$PATH DISPLAY=:0 STANDIN_INSTALLED=${group[$installed]} STANDIN_LOG=$tree/calls \
    timeout 60 "$tree/scripts/$script" >"$E2E_WORK/out.txt" 2>&1 </dev/null || status=$?
  said="it wrote: $(cat "$E2E_WORK/out.txt"); calls: $(cat "$tree/calls")"

  [[ $script == run.sh ]] || ends=3 # test.sh stops at the ctest stand-in
  [[ $status -eq $ends ]] || e2e_fail "$what: status $status, want $ends; $said"
  [[ $script == test.sh || -e $tree/game_started ]] || e2e_fail "$what: the game did not start; $said"

  asked=$(sed -n 's/^apt-get install -y -qq //p' "$tree/calls" | tr ' ' '\n' | sort)
  want=$(tr ' ' '\n' <<<"${group[$asks]}" | sed '/^$/d' | sort)
  if [[ $asked != "$want" ]]; then
    local extra lacking
    extra=$(comm -23 <(echo "$asked") <(echo "$want") | xargs)
    lacking=$(comm -13 <(echo "$asked") <(echo "$want") | xargs)
    e2e_fail "$what: apt-get was asked for the wrong packages; not wanted: ${extra:-none};" \
      "missing: ${lacking:-none}"
  fi
  if [[ $asks == none ]]; then
    ! grep -q '^apt-get' "$tree/calls" || e2e_fail "$what: apt-get was called; $said"
  else
    [[ $(grep '^apt-get' "$tree/calls" | head -n 1) == "apt-get update -qq" ]] ||
      e2e_fail "$what: no apt-get update before the install; $said"
  fi

  line=$(grep -E '^cmake -S \. -B build( |$)' "$tree/calls" || true)
  if [[ $configure == - ]]; then
    [[ -z $line ]] || e2e_fail "$what: build/ was configured again: $line"
  else
    [[ " $line " == *" -DVYX_TESTS=$configure "* && " $line " == *" -DVYX_BENCH=$configure "* ]] ||
      e2e_fail "$what: build/ not configured with VYX_TESTS and VYX_BENCH $configure:" \
        "${line:-no configure}"
  fi
  echo "ok: $what: asks for ${asks} ($(wc -w <<<"$asked") packages)," \
    "$([[ $configure == - ]] && echo "keeps build/" || echo "tests and benchmarks $configure")"
}

#          what                                     tree  script   installed asks  configure
case_setup "run.sh where nothing is installed"      new   run.sh   none      game  OFF
case_setup "test.sh after it"                       same  test.sh  game      tools ON
case_setup "test.sh where nothing is installed"     new   test.sh  none      all   ON
case_setup "run.sh after it"                        same  run.sh   all       none  -
case_setup "run.sh without the test tools"          new   run.sh   game      none  OFF
case_setup "test.sh where everything is installed"  new   test.sh  all       none  ON
echo "PASS: run.sh installs what the game needs, test.sh everything, in either order"

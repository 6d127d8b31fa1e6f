#!/usr/bin/env bash
# scripts/play.sh as a new player meets it, with apt and the build stood in
# for (nothing installed, the build scripted): it asks apt for exactly the
# packages of scripts/packages-play.txt, none of the test tools, and shows
# one line of progress where the build's own lines would be, and
# scripts/install.sh configures the build folder just as it. Then the list
# itself: every library the game's configuration asks for comes from a
# package on it, and the project configures with the test tools hidden.
#   play_packages_test.sh SOURCE_DIR
set -euo pipefail
source_dir="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "$1"; exit 1; }
play_list() { grep -hv '^#' "$source_dir/scripts/packages-play.txt"; }
test_list() { grep -hv '^#' "$source_dir/scripts/packages-test.txt"; }

# The stand-ins: dpkg-query knows of no package, apt-get and sudo note what
# they were asked, cmake builds as $work/build.script says.
mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' > "$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >> "%s/apt.log"\n' "$work" > "$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' > "$work/bin/sudo"
cat > "$work/bin/cmake" <<STUB
#!/bin/sh
case "\$1" in
  --build) exec sh "$work/build.script" ;;
  -S) echo "\$*" >> "$work/configured.log" ;;
esac
exit 0
STUB
chmod +x "$work/bin/"*
play() {
  printf '%s\n' "$1" > "$work/build.script"
  rm -f "$work/apt.log"
  set +e
  env PATH="$work/bin:$PATH" bash "$source_dir/scripts/play.sh" --version >"$work/out" 2>"$work/err"
  status=$?
  set -e
}

play 'printf "[1/3] Building CXX object a.o\n[2/3] Building CXX object b.o\n[3/3] Linking CXX executable app/kalova\n"'
[ "$status" = 0 ] || fail "play.sh failed: $(cat "$work/err")"
asked="$(grep '^install ' "$work/apt.log" | tr ' ' '\n' | grep -v '^-\|^install$' | sort)"
[ "$asked" = "$(play_list | sort)" ] || fail "play.sh asked apt for: $asked"
for tool in $(test_list); do
  ! grep -qx "$tool" <<<"$asked" || fail "play.sh installs the test tool $tool"
done
grep -q "^Installing: " "$work/out" || fail "play.sh does not say what it installs"
grep -q "Building Kalova: done" "$work/err" || fail "no progress line: $(cat "$work/err")"
! grep -q "Building CXX\|Linking" "$work/err" "$work/out" || fail "the build's own lines are shown"
grep -qx "kalova [0-9.]*" "$work/out" || fail "the game did not start after the build"

# Nothing to build: nothing but the game's own output.
play 'printf "[0/2] Re-checking globbed directories...\nninja: no work to do.\n"'
[ ! -s "$work/err" ] || fail "a start with nothing to build printed: $(cat "$work/err")"

# A failed build says so in a sentence, shows its last lines and starts nothing.
play 'printf "[1/2] Building CXX object a.o\nFAILED: a.o\na.cpp:1: error: expected\n"; exit 1'
[ "$status" != 0 ] || fail "a failed build went on to start the game"
grep -q "^The build failed" "$work/err" || fail "no word of the failure: $(cat "$work/err")"
grep -q "a.cpp:1: error: expected" "$work/err" || fail "the compiler's message is not shown"
! grep -qx "kalova [0-9.]*" "$work/out" || fail "the game started after a failed build"

# Installing after playing configures the build folder exactly as play.sh
# did, so going from one to the other builds nothing again.
rm -f "$work/configured.log"
play 'echo "ninja: no work to do."'
env PATH="$work/bin:$PATH" bash "$source_dir/scripts/install.sh" "$work/prefix" >/dev/null 2>&1 ||
  fail "install.sh failed"
[ "$(wc -l < "$work/configured.log")" = 2 ] || fail "expected two configurations: $(cat "$work/configured.log")"
[ "$(sort -u "$work/configured.log" | wc -l)" = 1 ] ||
  fail "play.sh and install.sh configure the build otherwise: $(cat "$work/configured.log")"

# Every pkg-config module and header the game's configuration needs belongs
# to a listed package, or to one a listed package brings along.
brought="$(play_list; for p in $(play_list); do
  dpkg-query -W -f='${Depends}\n' "$p" 2>/dev/null | tr ',|' '\n\n' | sed 's/ *(.*//; s/^ *//; s/:any$//'
done)"
owner() { dpkg -S "$1" 2>/dev/null | head -n 1 | cut -d: -f1; }
modules="$(cd "$source_dir" && grep -h 'pkg_check_modules' $(git ls-files 'CMakeLists.txt' '*/CMakeLists.txt' |
  grep -v '^tests/\|^bench/\|^fuzz/') | sed 's/.*IMPORTED_TARGET//; s/)//')"
needed=()
for m in $modules; do needed+=("$(pkg-config --variable=pcfiledir "$m")/$m.pc"); done
needed+=(/usr/include/sqlite3.h /usr/include/boost/version.hpp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
for file in "${needed[@]}"; do
  package="$(owner "$file")"
  [ -n "$package" ] || fail "no package holds $file on this machine"
  grep -qx "$package" <<<"$brought" || fail "$file comes from $package, which packages-play.txt does not bring"
done

# The Debian package builds from the same list: its build tools and -dev
# packages are the package's Build-Depends, no more and no fewer.
build_depends="$(sed -n '/^Build-Depends:/,/^[A-Z][A-Za-z-]*:/p' "$source_dir/debian/control" | sed '$d' |
  sed 's/^Build-Depends://' | tr ',' '\n' | sed 's/(.*)//; s/ //g' | grep -v '^$\|^debhelper-compat$' | sort)"
for_building="$(play_list | grep -e '-dev$' -e '^cmake$' -e '^ninja-build$' -e '^pkg-config$' | sort)"
[ "$build_depends" = "$for_building" ] ||
  fail "debian/control's Build-Depends differ from packages-play.txt: $(diff <(echo "$for_building") <(echo "$build_depends") | grep '^[<>]' | tr '\n' ' ')"

# With GoogleTest and the benchmark library out of sight, the game still configures.
cmake -S "$source_dir" -B "$work/configured" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/configure.log" 2>&1 ||
  { cat "$work/configure.log"; fail "the game does not configure without the test tools"; }
echo "play.sh installs the build-and-run list only and shows its build as one line"

#!/usr/bin/env bash
# somnara-photosensitivity as a person uses it: its exit status and message
# for each kind of request, and the table and plot it writes.
#   command_test.sh COMMAND CLIPS_DIR
set -uo pipefail
command=$1
clips=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# name | expected status | text the output must hold | arguments
check() {
  local name=$1 want=$2 text=$3
  shift 3
  local output status
  output=$("$command" "$@" 2>&1)
  status=$?
  if [[ $status -ne $want || $output != *"$text"* ]]; then
    echo "FAIL $name: exit $status (want $want), output:"
    printf '%s\n' "$output"
    failures=$((failures + 1))
  else
    echo "ok   $name"
  fi
}

head -c 100000 "$clips/flash_4hz_444.y4m" >"$work/cut.y4m"
printf 'not a video\n' >"$work/text.y4m"

check nothing_to_judge 2 "nothing to judge" 
check unknown_option 2 "unknown option '--fast'" --fast
check level_out_of_range 2 "--level takes 1, 2 or 3, not '4'" --level 4
check width_out_of_range 2 "--width takes" --level 1 --width 100
check video_and_level 2 "either a video or --level" "$clips/flash_2hz_444.y4m" --level 1
check run_options_on_a_video 2 "belong to a run" "$clips/flash_2hz_444.y4m" --gentle
check two_modes 2 "choose one" --level 3 --gentle --no-flash
check missing_file 2 "cannot open" "$work/none.y4m"
check not_a_video 2 "somnara-photosensitivity: " "$work/text.y4m"
check cut_short 2 "somnara-photosensitivity: " "$work/cut.y4m"
check missing_data 2 "no data files" --level 1 --data "$work"
check four_flashes_a_second 1 "wcag-general-flash FAIL" "$clips/flash_4hz_420.y4m"
check two_flashes_a_second 0 "wcag-general-flash PASS" "$clips/flash_2hz_420.y4m"
check help 0 "Exit status: 0 every rule passes" --help

# The table has a row a second; the plot is a PNG.
check table_and_plot 1 "FAIL" "$clips/flash_4hz_444.y4m" --table "$work/t.tsv" --plot "$work/p.png"
if ! grep -q $'^1\t' "$work/t.tsv" || [[ $(head -c 8 "$work/p.png" | od -An -tx1 | tr -d ' \n') != 89504e470d0a1a0a ]]; then
  echo "FAIL table_and_plot: no table row for second 1 or no PNG"
  failures=$((failures + 1))
fi
exit $((failures > 0))

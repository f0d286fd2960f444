#!/usr/bin/env bash
# Judges whole runs of the program in every mode at the three ring-pause
# regimes and writes, into OUT (docs/photosensitivity by default), a table
# and a plot for each run and the summary table verdicts.md. A run already
# judged by the same build of the command is kept.
#   tools/photosensitivity/whole_runs.sh [BUILD_DIR] [OUT] [JOBS]
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build}"
out="${2:-$root/docs/photosensitivity}"
jobs="${3:-2}"
command="$build/somnara-photosensitivity"
mkdir -p "$out"

modes=("leicht:--level 1" "mittel:--level 2" "stark:--level 3" "stark-no-flash:--level 3 --no-flash"
       "gentle:--level 3 --gentle")
widths=(640 512 400)

run_one() {
  local name="$1" args="$2" width="$3"
  local base="$out/$name-$width"
  # A run judged by this very command is not judged again.
  [[ -s $base.txt && $base.txt -nt $command ]] && return
  # shellcheck disable=SC2086
  "$command" $args --width "$width" --table "$base.tsv" --plot "$base.png" >"$base.txt" || true
}
for m in "${modes[@]}"; do
  for w in "${widths[@]}"; do
    run_one "${m%%:*}" "${m#*:}" "$w" &
    while (($(jobs -rp | wc -l) >= jobs)); do wait -n; done
  done
done
wait

{
  echo "| Mode | Screen | General flash (WCAG) | Red flash (WCAG) | Flash (BT.1702) | Pattern (BT.1702) | Frames | Run length |"
  echo "|---|---|---|---|---|---|---|---|"
  for m in "${modes[@]}"; do
    for w in "${widths[@]}"; do
      base="$out/${m%%:*}-$w"
      cells=""
      for rule in wcag-general-flash wcag-red-flash bt1702-flash bt1702-pattern; do
        cells+="$(awk -v r="$rule" '$1 == r {
          for (i = 3; i < NF; i++) { if ($i == "worst") w = $(i + 1); if ($i == "at") a = $(i + 1) }
          w = r == "bt1702-pattern" ? sprintf("%.1f %% of the screen", w * 100) : w " flashes/s"
          print $2 " " w (a == "" ? "" : " at " a " s") }' "$base.txt") | "
      done
      frames=$(sed -n 's/.*: \([0-9]*\) frames shown in \([0-9.]*\) s.*/\1 | \2 s/p' "$base.txt")
      echo "| ${m%%:*} (${m#*:}) | $w x $((w * 3 / 4)) | $cells$frames |"
    done
  done
} >"$out/verdicts.md"
cat "$out/verdicts.md"

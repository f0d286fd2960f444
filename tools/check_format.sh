#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes
# of it (the style is in .clang-format); lists the files.
set -euo pipefail
cd "$(dirname "$0")/.."
clang_format=${1:-clang-format}
mapfile -t files < <(find main induction closing services backends tests bench tools fuzz -name '*.cpp' -o -name '*.h' 2>/dev/null | sort)
"$clang_format" --dry-run --Werror "${files[@]}"
echo "${#files[@]} files follow .clang-format"

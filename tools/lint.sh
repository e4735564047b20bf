#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 The Brakmoor developers
# SPDX-License-Identifier: GPL-2.0-or-later
# The lint stage of the test run, also run on its own: every file's copyright and licence
# (reuse lint), every include against the layer table
# (tools/check_layers.sh), every C++ file in the style of .clang-format, and every shell script
# free of shellcheck warnings. Checks style, never the amount of anything. Each check runs even
# when an earlier one failed, so one run names everything to mend.
#   tools/lint.sh          check
#   tools/lint.sh --fix    rewrite the C++ files in the project's style first, then check
# A new check is one more function below and one more line in `checks`.
set -uo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.." || exit 2

fix=0
[ "${1:-}" = --fix ] && fix=1

# The project's own files: not the build folders, not the third-party corpora, not the npm
# packages the browser tests install.
project_files() {
    find . \( -path './build*' -o -path ./.git -o -path ./tests/corpora -o -name node_modules \) \
        -prune -o \
        -type f "$@" -print | sed 's|^\./||' | sort
}

check_layers() {
    bash tools/check_layers.sh
}

check_cxx_style() {
    local files
    mapfile -t files < <(project_files \( -name '*.cpp' -o -name '*.h' -o -name '*.c' \))
    if [ "$fix" -eq 1 ]; then
        clang-format -i "${files[@]}" || return 1
    fi
    clang-format --dry-run --Werror "${files[@]}" || {
        echo "C++ style: tools/lint.sh --fix rewrites these files in the style of .clang-format" >&2
        return 1
    }
    echo "C++ style: ${#files[@]} files in the style of .clang-format"
}

check_scripts() {
    local scripts
    # Every *.sh, and every other file that starts with a shell's #! line.
    mapfile -t scripts < <(project_files | while IFS= read -r file; do
        case "$file" in
        *.sh) echo "$file" ;;
        *) head -n 1 "$file" 2>/dev/null | grep -qE '^#!.*[/ ](ba|da)?sh$' && echo "$file" ;;
        esac
    done)
    # -x follows the files a script sources (their paths named in `shellcheck source=`).
    shellcheck -x -S warning "${scripts[@]}" || return 1
    echo "shell scripts: ${#scripts[@]} scripts without shellcheck warnings"
}

# Every file names its copyright holder and licence (REUSE).
check_licences() {
    reuse lint >/dev/null || {
        reuse lint | tail -n 40
        return 1
    }
    echo "licences: every file names its copyright and licence"
}

checks=(check_licences check_layers check_cxx_style check_scripts)
failed=()
for check in "${checks[@]}"; do
    echo "-- ${check#check_}"
    "$check" || failed+=("${check#check_}")
done
if [ "${#failed[@]}" -gt 0 ]; then
    echo "lint: failed: ${failed[*]}" >&2
    exit 1
fi
echo "lint: clean"

#!/usr/bin/env bash
# A test that cannot run here, as CTest lists it: says why and counts as skipped.
#
#   skip_test.sh REASON
. "$(dirname "$0")/skip.sh"
skip_test "$1"

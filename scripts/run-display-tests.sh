#!/usr/bin/env bash
# Runs the display tests of the build folder it is started in, under the
# caller's virtual X server, with the ctest options it is given (the
# Makefile's retry option). A test that fails and then passes on a retry
# leaves the run green, so the retries are named at the end of the run.
set -uo pipefail
log=$(mktemp)
trap 'rm -f "$log"' EXIT
ctest --output-on-failure "$@" -L display | tee "$log"
status=${PIPESTATUS[0]}
# ctest marks every failed attempt "***Failed" (or "***Timeout", "***Exception").
mapfile -t retried < <(sed -n 's/.*Test *#[0-9]*: \([^ ]*\) .*\*\*\*.*/\1/p' "$log" | sort -u)
if [ ${#retried[@]} -ne 0 ]; then
  if [ "$status" -eq 0 ]; then
    echo "Display tests that failed once and passed on a retry: ${retried[*]}"
  else
    echo "Display tests that failed an attempt: ${retried[*]}"
  fi
fi
exit "$status"

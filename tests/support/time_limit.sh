# Sourced by the checks that run programs under qemu and wine: `limited
# COMMAND...` runs it for at most NORDAX_CHECK_TIMEOUT seconds (default 900,
# many times the slowest run on a machine of two cores), so that a hang
# says where it hung instead of taking the whole of CI's time.
limited() {
  local seconds=${NORDAX_CHECK_TIMEOUT:-900} status=0
  timeout -k 10 "$seconds" "$@" || status=$?
  if [ "$status" -eq 124 ] || [ "$status" -eq 137 ]; then
    echo "timed out after $seconds s: $*" >&2
  fi
  return "$status"
}

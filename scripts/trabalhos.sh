# Sourced by the scripts that build: trabalhos_de_compilacao prints the number of parallel jobs for
# ninja. A compile of a unity batch takes 0.5 to 0.6 GB, so as many jobs as the free memory holds at
# 0.7 GB each (MemAvailable of /proc/meminfo), at least 1 and at most the processors; QRV_JOBS, when
# the caller sets it, is taken as it is.
trabalhos_de_compilacao() {
  if [ -n "${QRV_JOBS:-}" ]; then
    echo "$QRV_JOBS"
    return
  fi
  local livre_kb processadores trabalhos
  processadores=$(nproc)
  livre_kb=$(awk '/^MemAvailable:/ {print $2}' /proc/meminfo 2>/dev/null || true)
  if [ -z "$livre_kb" ]; then
    echo "$processadores"
    return
  fi
  trabalhos=$(( livre_kb / (700 * 1024) ))
  [ "$trabalhos" -lt 1 ] && trabalhos=1
  [ "$trabalhos" -gt "$processadores" ] && trabalhos=$processadores
  echo "$trabalhos"
}

#!/bin/bash
# Runs commands as a newcomer would on a fresh Debian machine: in a new
# root of Debian 12 (bookworm) or 13 (trixie), made with debootstrap's
# minbase variant plus git and ca-certificates, holding a clone of this
# project's committed HEAD. The command runs there as root in the clone,
# with no stdin and a clean environment (CI passed through), with /proc,
# /sys, /dev, /dev/pts and a private /tmp and /dev/shm mounted.
#   tools/fresh-root.sh bookworm|trixie COMMAND [ARG...]
#   e.g. tools/fresh-root.sh trixie bash tools/run-tests.sh
# The minbase root is made once and kept as a tarball in
# FRESH_ROOT_CACHE (default /var/cache/velk-fresh-root), beside the .debs
# that apt downloaded in the roots, so that a second run starts in seconds
# and installs without downloading again; a tarball older than a week is
# made anew, as a fresh machine has the release's current packages. Each
# run unpacks the tarball afresh into a folder under /var/tmp and removes
# it at the end.
# Exit status: the command's own; 2 a bad command line; 125 a step of this
# tool failed (named on stderr).
set -uo pipefail

fail() { echo "fresh-root: $*" >&2; exit 125; }

# Second stage, inside a mount namespace of its own (see the end), so that
# the root's mounts are seen nowhere else and vanish with it whatever
# happens to this script.
if [ "${1:-}" = --in-namespace ]; then
    root=$2
    shift 2
    mounted=()
    leave_root() {
        # Whatever the command left running in the root (a server, Xvfb)
        # would hold its mounts: end those processes, and only those.
        local pid pids=()
        for pid in /proc/[0-9]*; do
            [ "$(readlink "$pid/root" 2>/dev/null)" = "$root" ] && pids+=("${pid#/proc/}")
        done
        if [ ${#pids[@]} -gt 0 ]; then
            kill -TERM "${pids[@]}" 2>/dev/null
            sleep 1
            kill -KILL "${pids[@]}" 2>/dev/null
        fi
        local i
        for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
            umount "${mounted[i]}" 2>/dev/null || umount -l "${mounted[i]}" ||
                echo "fresh-root: could not unmount ${mounted[i]}" >&2
        done
    }
    trap leave_root EXIT
    mount_in() {  # mount_in WHERE MOUNT-ARGS...
        local where=$root$1
        shift
        mount "$@" "$where" || fail "mounting $where failed"
        mounted+=("$where")
    }
    # The root a mount point of its own: a fresh root made inside this one
    # can then make its mounts private in turn.
    mount_in "" --bind "$root"
    mount_in /proc -t proc proc
    mount_in /sys -t sysfs sysfs
    mount_in /dev --bind /dev
    mount_in /dev/pts --bind /dev/pts
    mount_in /dev/shm -t tmpfs -o mode=1777 tmpfs
    mount_in /tmp -t tmpfs -o mode=1777 tmpfs
    # X servers listen on abstract sockets, which a chroot shares with the
    # host, while their lock files are in the private /tmp: mark the
    # displays in use outside as taken, so that one started in the root
    # does not fail and leave its clients on someone else's server.
    for n in $(grep -o '@/tmp/.X11-unix/X[0-9]*' /proc/net/unix | sed 's/.*X//' | sort -u); do
        printf '%10d\n' 0 > "$root/tmp/.X$n-lock"
    done
    env=(HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin)
    [ -n "${CI+set}" ] && env+=("CI=$CI")
    # In the background, so that a signal to this stage ends the wait and
    # the exit trap ends the command with the rest.
    chroot "$root" /usr/bin/env -i "${env[@]}" \
        /bin/bash -c 'cd "$0" && exec "$@"' "/root/$FRESH_ROOT_PROJECT" "$@" </dev/null &
    trap 'exit 130' INT
    trap 'exit 143' TERM
    wait $!
    exit $?
fi

source "$(dirname "$0")/prelude.sh"
prelude_help "$0" "$@"
case "${1:-}" in
    bookworm|trixie) release=$1 ;;
    '') echo "fresh-root: no release given (bookworm or trixie; see --help)" >&2; exit 2 ;;
    *) echo "fresh-root: unknown release $1 (bookworm or trixie; see --help)" >&2; exit 2 ;;
esac
shift
[ $# -gt 0 ] || { echo "fresh-root: no command given (see --help)" >&2; exit 2; }
[ "$(id -u)" -eq 0 ] || { echo "fresh-root: needs root (debootstrap, mount, chroot); run it with sudo" >&2; exit 2; }

source_dir=$(git -C "$(dirname "$0")" rev-parse --show-toplevel) || fail "finding the project's clone failed"
head=$(git -C "$source_dir" rev-parse HEAD) || fail "reading the project's HEAD failed"
[ -z "$(git -C "$source_dir" status --porcelain --untracked-files=no)" ] ||
    echo "fresh-root: note: uncommitted changes in $source_dir are not in the root (it gets HEAD $head)" >&2
project=VELK_Trim_Sound

if ! command -v debootstrap >/dev/null; then
    echo "fresh-root: installing debootstrap"
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap </dev/null >/dev/null ||
        { apt-get update -q </dev/null >/dev/null &&
          DEBIAN_FRONTEND=noninteractive apt-get install -y -q debootstrap </dev/null >/dev/null; } ||
        fail "installing debootstrap failed"
fi

mirror=${FRESH_ROOT_MIRROR:-http://deb.debian.org/debian}
cache=${FRESH_ROOT_CACHE:-/var/cache/velk-fresh-root}
tarball=$cache/$release-minbase.tar.gz
debs=$cache/$release-debs
mkdir -p "$cache" "$debs/partial" || fail "making the cache folder $cache failed"
started=$(date +%s)

# One maker of a tarball at a time; the others wait and then use it.
exec 9>"$cache/$release.lock" && flock 9 || fail "locking $cache/$release.lock failed"
if [ -n "$(find "$tarball" -mtime +7 2>/dev/null)" ]; then
    echo "fresh-root: $tarball is older than a week; making it anew"
    rm -f "$tarball"
fi
if [ ! -f "$tarball" ]; then
    echo "fresh-root: making a $release minbase root with git and ca-certificates (once; kept in $tarball)"
    making=$(mktemp -d "$cache/making-$release.XXXXXX") || fail "making a folder in $cache failed"
    trap 'rm -rf --one-file-system "$making"' EXIT
    debootstrap --variant=minbase --include=git,ca-certificates --cache-dir="$debs" \
        "$release" "$making/root" "$mirror" >"$making/debootstrap.log" 2>&1 ||
        { tail -n 20 "$making/debootstrap.log" >&2; fail "debootstrap of $release from $mirror failed (its log's end above)"; }
    # The sources a Debian installation has: the release, its updates and
    # its security updates.
    security=${mirror%/debian}/debian-security
    cat > "$making/root/etc/apt/sources.list" <<SOURCES || fail "writing the root's sources.list failed"
deb $mirror $release main
deb $mirror $release-updates main
deb $security $release-security main
SOURCES
    rm -f "$making"/root/var/cache/apt/archives/*.deb
    tar -C "$making/root" -czf "$making/root.tar.gz" . || fail "packing the $release root failed"
    mv "$making/root.tar.gz" "$tarball" || fail "putting $tarball in place failed"
    rm -rf --one-file-system "$making"
    trap - EXIT
fi
exec 9>&-

work=$(mktemp -d /var/tmp/velk-fresh-root.XXXXXX) || fail "making a folder under /var/tmp failed"
root=$work/root
cleanup() {
    # The mounts lived in the namespace only; refuse to remove anything
    # should one still be seen here.
    if findmnt -rn -o TARGET | grep -q "^$root"; then
        echo "fresh-root: $root still has mounts; left in place" >&2
    else
        rm -rf --one-file-system "$work"
    fi
}
trap cleanup EXIT
mkdir "$root" && tar -C "$root" -xzf "$tarball" || fail "unpacking $tarball failed"
cp -L /etc/resolv.conf "$root/etc/resolv.conf" || fail "copying /etc/resolv.conf into the root failed"
# The .debs downloaded before, linked into the root's own apt cache (a
# cache shared by roots running at once would have their apt runs refuse
# each other's lock); what the run downloads goes back after it.
keep_debs() {  # keep_debs FROM TO: links or copies FROM's .debs that TO lacks
    local deb
    for deb in "$1"/*.deb; do
        [ -e "$deb" ] && [ ! -e "$2/${deb##*/}" ] || continue
        ln "$deb" "$2/" 2>/dev/null || [ -e "$2/${deb##*/}" ] || cp -a "$deb" "$2/" || return 1
    done
}
keep_debs "$debs" "$root/var/cache/apt/archives" || fail "putting the cached .debs into the root failed"
git clone -q --no-hardlinks "$source_dir" "$root/root/$project" &&
    git -C "$root/root/$project" checkout -q --detach "$head" ||
    fail "cloning $source_dir at $head into the root failed"
echo "fresh-root: $release root ready in $(( $(date +%s) - started )) s; running in /root/$project: $*"

started=$(date +%s)
FRESH_ROOT_PROJECT=$project \
    unshare --mount --propagation private "$BASH" "$0" --in-namespace "$root" "$@" &
inner=$!
# Interrupted, the namespace's stage ends what runs in the root and
# unmounts; only then is the root removed.
trap 'kill -TERM $inner 2>/dev/null' INT TERM
wait $inner
status=$?
while kill -0 $inner 2>/dev/null; do
    wait $inner
    status=$?
done
echo "fresh-root: $* exited $status after $(( $(date +%s) - started )) s in the $release root"
keep_debs "$root/var/cache/apt/archives" "$debs" || echo "fresh-root: could not keep the root's .debs in $debs" >&2
exit $status

/* Loaded with LD_PRELOAD, makes one file operation of a program fail, as a
 * full disk or a failing one would:
 *
 *   QUENLOW_FAULT=KIND:N[:ERRNO]   KIND is write, fsync, rename, create or
 *       close; N counts the calls of that kind on matching files from 1
 *       (0: none fails). ERRNO is a name (ENOSPC, the default, EIO, EROFS,
 *       EDQUOT, EACCES) or a number.
 *   QUENLOW_FAULT_PATH=TEXT        only files whose path holds TEXT match
 *       (default: every regular file).
 *   QUENLOW_FAULT_REPORT=FILE      at exit, appends "KIND COUNT" for each
 *       kind: how many calls matched, so that a test can fail each in turn.
 *
 * A write fault is a disk that fills: the Nth write stores half of its bytes
 * and reports that short count, and every later write fails with ERRNO. The
 * other kinds fail once, at the Nth call. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

enum Kind { kWrite, kFsync, kRename, kCreate, kClose, kKinds };
static const char* const kKindNames[kKinds] = {"write", "fsync", "rename", "create", "close"};

static int faultKind = -1;
static long faultAt = 0;
static int faultErrno = ENOSPC;
static const char* faultPath = NULL;
static long counts[kKinds];
static int diskFull = 0;
static int reporting = 0;

static int ErrnoNamed(const char* name) {
  static const struct {
    const char* name;
    int value;
  } known[] = {{"ENOSPC", ENOSPC}, {"EIO", EIO}, {"EROFS", EROFS}, {"EDQUOT", EDQUOT}, {"EACCES", EACCES}};
  for (size_t i = 0; i < sizeof known / sizeof known[0]; ++i)
    if (strcmp(name, known[i].name) == 0) return known[i].value;
  int value = atoi(name);
  return value > 0 ? value : ENOSPC;
}

static void Report(void) {
  const char* path = getenv("QUENLOW_FAULT_REPORT");
  if (!path) return;
  reporting = 1;
  FILE* out = fopen(path, "a");
  if (!out) return;
  for (int k = 0; k < kKinds; ++k) fprintf(out, "%s %ld\n", kKindNames[k], counts[k]);
  fclose(out);
}

__attribute__((constructor)) static void ReadSettings(void) {
  const char* fault = getenv("QUENLOW_FAULT");
  faultPath = getenv("QUENLOW_FAULT_PATH");
  if (faultPath && !*faultPath) faultPath = NULL;
  if (fault) {
    char kind[16] = {0}, error[16] = {0};
    long at = 0;
    if (sscanf(fault, "%15[a-z]:%ld:%15s", kind, &at, error) >= 2) {
      for (int k = 0; k < kKinds; ++k)
        if (strcmp(kind, kKindNames[k]) == 0) faultKind = k;
      faultAt = at;
      if (error[0]) faultErrno = ErrnoNamed(error);
    }
  }
  atexit(Report);
}

/* The C library's own function of that name; a copy of the bytes, as ISO C
 * has no cast from an object pointer to a function pointer. */
#define NEXT(function, name)                   \
  do {                                         \
    void* found = dlsym(RTLD_NEXT, name);      \
    memcpy(&(function), &found, sizeof found); \
  } while (0)

static int PathMatches(const char* path) {
  return !reporting && (!faultPath || (path && strstr(path, faultPath)));
}

/* Only regular files count: messages to a terminal or a pipe never fail. */
static int DescriptorMatches(int fd) {
  struct stat info;
  if (reporting) return 0;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return 0;
  if (!faultPath) return 1;
  char link[64], path[PATH_MAX];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t length = readlink(link, path, sizeof path - 1);
  if (length < 0) return 0;
  path[length] = 0;
  return PathMatches(path);
}

/* Counts a matching call; true when this one is to fail. */
static int Fails(int kind) {
  long count = __atomic_add_fetch(&counts[kind], 1, __ATOMIC_SEQ_CST);
  return faultKind == kind && faultAt > 0 && count == faultAt;
}

ssize_t write(int fd, const void* data, size_t size) {
  static ssize_t (*next)(int, const void*, size_t);
  if (!next) NEXT(next, "write");
  if (size > 0 && DescriptorMatches(fd)) {
    if (Fails(kWrite) && size > 1) {
      diskFull = 1;
      return next(fd, data, size / 2);
    }
    if (diskFull || (faultKind == kWrite && counts[kWrite] == faultAt)) {
      diskFull = 1;
      errno = faultErrno;
      return -1;
    }
  }
  return next(fd, data, size);
}

static int FailSync(int fd, const char* name) {
  int (*next)(int);
  NEXT(next, name);
  if (DescriptorMatches(fd) && Fails(kFsync)) {
    errno = faultErrno;
    return -1;
  }
  return next(fd);
}

int fsync(int fd) { return FailSync(fd, "fsync"); }
int fdatasync(int fd) { return FailSync(fd, "fdatasync"); }

/* A close that reports an error has still closed the descriptor. */
int close(int fd) {
  static int (*next)(int);
  if (!next) NEXT(next, "close");
  if (DescriptorMatches(fd) && Fails(kClose)) {
    next(fd);
    errno = faultErrno;
    return -1;
  }
  return next(fd);
}

static int FailRename(const char* from, const char* to) {
  if ((PathMatches(from) || PathMatches(to)) && Fails(kRename)) {
    errno = faultErrno;
    return -1;
  }
  return 0;
}

int rename(const char* from, const char* to) {
  int (*next)(const char*, const char*);
  NEXT(next, "rename");
  return FailRename(from, to) ? -1 : next(from, to);
}

int renameat(int fromDir, const char* from, int toDir, const char* to) {
  int (*next)(int, const char*, int, const char*);
  NEXT(next, "renameat");
  return FailRename(from, to) ? -1 : next(fromDir, from, toDir, to);
}

int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned flags) {
  int (*next)(int, const char*, int, const char*, unsigned);
  NEXT(next, "renameat2");
  return FailRename(from, to) ? -1 : next(fromDir, from, toDir, to, flags);
}

int linkat(int fromDir, const char* from, int toDir, const char* to, int flags) {
  int (*next)(int, const char*, int, const char*, int);
  NEXT(next, "linkat");
  return FailRename(from, to) ? -1 : next(fromDir, from, toDir, to, flags);
}

/* Creating a file (O_CREAT, or O_TMPFILE) in a full or read-only folder. */
static int FailsCreate(const char* path, int flags) {
  if (!(flags & O_CREAT) && (flags & O_TMPFILE) != O_TMPFILE) return 0;
  if (!PathMatches(path) || !Fails(kCreate)) return 0;
  errno = faultErrno;
  return 1;
}

static mode_t ModeOf(int flags, va_list arguments) {
  return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? (mode_t)va_arg(arguments, int) : 0;
}

#define OPEN_WITH_FAULTS(name, ...)        \
  va_list arguments;                       \
  va_start(arguments, flags);              \
  mode_t mode = ModeOf(flags, arguments);  \
  va_end(arguments);                       \
  if (FailsCreate(path, flags)) return -1; \
  NEXT(next, name);                        \
  return next(__VA_ARGS__, flags, mode)

int open(const char* path, int flags, ...) {
  int (*next)(const char*, int, ...);
  OPEN_WITH_FAULTS("open", path);
}

int open64(const char* path, int flags, ...) {
  int (*next)(const char*, int, ...);
  OPEN_WITH_FAULTS("open64", path);
}

int openat(int dir, const char* path, int flags, ...) {
  int (*next)(int, const char*, int, ...);
  OPEN_WITH_FAULTS("openat", dir, path);
}

int openat64(int dir, const char* path, int flags, ...) {
  int (*next)(int, const char*, int, ...);
  OPEN_WITH_FAULTS("openat64", dir, path);
}

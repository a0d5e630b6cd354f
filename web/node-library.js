// Under node (NODERAWFS) a file's stream has no mount, which emscripten's
// ASYNCIFY fsync looks for; node's own fsync does the work instead.
mergeInto(LibraryManager.library, {
  fd_sync: function (fd) {
    var stream = SYSCALLS.getStreamFromFD(fd);
    if (stream.nfd !== undefined) require('fs').fsyncSync(stream.nfd);
    return 0;
  },
});

// Saved progress in the browser: the data folder lives in memory (Emscripten's file system) and
// every file that lands in it is mirrored into localStorage, synchronously, before the game's
// write counts as done. The game writes a temporary file and renames it over the old one; the
// rename is where the new bytes are stored, so a write the browser refuses (its quota is full)
// fails the rename: the game is told, and both the folder and the storage keep the last good
// file. Moving a bad file aside renames it too, so the stored copy moves with it.

var HHStoreLibrary = {
  $HHStore: {
    dir: '',
    prefix: 'heisthold:',
    // The storage key of a path in the data folder, or null for any other path.
    key: function (path) {
      var p = PATH.normalize(path);
      if (p.indexOf(HHStore.dir + '/') !== 0) return null;
      var name = p.substr(HHStore.dir.length + 1);
      return name.indexOf('/') < 0 && name.length ? HHStore.prefix + name : null;
    },
    // Bytes as a string of char codes 0..255: binary-safe in storage, and no bigger than base64.
    encode: function (bytes) {
      var s = '';
      for (var i = 0; i < bytes.length; i += 8192)
        s += String.fromCharCode.apply(null, bytes.subarray(i, i + 8192));
      return s;
    },
    decode: function (s) {
      var bytes = new Uint8Array(s.length);
      for (var i = 0; i < s.length; ++i) bytes[i] = s.charCodeAt(i) & 255;
      return bytes;
    },
    isFile: function (path) {
      try {
        return FS.isFile(FS.stat(path).mode);
      } catch (e) {
        return false;
      }
    },
    // Stores `bytes` under `key`; throws the file system's "no space" when the browser refuses.
    store: function (key, bytes) {
      try {
        localStorage.setItem(key, HHStore.encode(bytes));
      } catch (e) {
        throw new FS.ErrnoError({{{ cDefine('ENOSPC') }}});
      }
    },
    restore: function (key, old) {
      try {
        if (old === null) localStorage.removeItem(key);
        else localStorage.setItem(key, old);
      } catch (e) {}
    },
  },

  // Makes `dir` the mirrored data folder, filled from what storage holds.
  hhweb_storage_mount__deps: ['$HHStore', '$FS', '$PATH'],
  hhweb_storage_mount: function (dirPtr) {
    HHStore.dir = PATH.normalize(UTF8ToString(dirPtr));
    try {
      FS.mkdirTree(HHStore.dir);
    } catch (e) {}
    var storage = null;
    try {
      storage = window.localStorage;
    } catch (e) {}
    if (!storage) {
      out('no browser storage: progress is kept until the page closes');
      HHStore.prefix = null;
      return;
    }
    for (var i = 0; i < storage.length; ++i) {
      var k = storage.key(i);
      if (k.indexOf(HHStore.prefix) === 0)
        FS.writeFile(HHStore.dir + '/' + k.substr(HHStore.prefix.length), HHStore.decode(storage.getItem(k)));
    }
    var rename = FS.rename, unlink = FS.unlink;
    FS.rename = function (from, to) {
      var a = HHStore.key(from), b = HHStore.key(to);
      if (b === null || !HHStore.isFile(from)) {
        rename(from, to);
        if (a !== null) localStorage.removeItem(a);
        return;
      }
      var old = localStorage.getItem(b);
      HHStore.store(b, FS.readFile(from));
      try {
        rename(from, to);
      } catch (e) {
        HHStore.restore(b, old);
        throw e;
      }
      if (a !== null && a !== b) localStorage.removeItem(a);
    };
    FS.unlink = function (path) {
      unlink(path);
      var k = HHStore.key(path);
      if (k !== null) localStorage.removeItem(k);
    };
  },

  // The in-memory file system has no hard links. A link made to rename without replacing (as
  // moving a bad file aside does, before it unlinks the old name) is a copy here: refused when
  // the new name is taken, stored like any other file of the data folder.
  $HHLink__deps: ['$HHStore', '$FS'],
  $HHLink: function (from, to) {
    try {
      if (!HHStore.isFile(from)) return -{{{ cDefine('EPERM') }}};
      try {
        FS.lookupPath(to);
        return -{{{ cDefine('EEXIST') }}};
      } catch (e) {}
      var bytes = FS.readFile(from);
      var k = HHStore.prefix === null ? null : HHStore.key(to);
      if (k !== null) HHStore.store(k, bytes);
      FS.writeFile(to, bytes);
      return 0;
    } catch (e) {
      if (!(e instanceof FS.ErrnoError)) throw e;
      return -e.errno;
    }
  },
  __syscall_link__deps: ['$HHLink', '$SYSCALLS'],
  __syscall_link: function (oldpath, newpath) {
    return HHLink(SYSCALLS.getStr(oldpath), SYSCALLS.getStr(newpath));
  },
  __syscall_linkat__deps: ['$HHLink', '$SYSCALLS'],
  __syscall_linkat: function (olddirfd, oldpath, newdirfd, newpath, flags) {
    return HHLink(SYSCALLS.calculateAt(olddirfd, SYSCALLS.getStr(oldpath)),
                  SYSCALLS.calculateAt(newdirfd, SYSCALLS.getStr(newpath)));
  },
};

mergeInto(LibraryManager.library, HHStoreLibrary);

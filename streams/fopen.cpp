// fopen and freopen, and the steps of an open, which share the working record _io_open_ctx.
#include <errno.h>
#include <stdlib.h>
#include <velt/runtime.h>
#include "stream.h"

namespace {

constexpr int o_rdonly = 0, o_wronly = 1, o_rdwr = 2, o_accmode = 3, o_creat = 0x40, o_excl = 0x80,
              o_trunc = 0x200, o_append = 0x400, o_largefile = 0100000;
constexpr int eexist = 17;
constexpr int f_getfl = 3, f_setfl = 4;

// Only an open makes a binary stream, or one that may not be written: their writer comes with
// it, through this reference.
[[gnu::used]] IO_REGS size_t (*const opened_writer)(FILE *, const char *,
                                                    size_t) = _io_write_opened;

// The kinds of _io_open_path: what the kernel is asked for, and the permission bits of a file
// that the open creates (before the umask).
enum open_kind { read_only, read_write, create, create_rw, append, append_rw, temporary };
struct kind_flags {
    int flags;
    int permissions;
};
constexpr kind_flags kinds[] = {
    {o_rdonly, 0},
    {o_rdwr, 0},
    {o_wronly | o_creat | o_trunc, 0664},
    {o_rdwr | o_creat | o_trunc, 0664},
    {o_wronly | o_creat | o_append, 0664},
    {o_rdwr | o_creat | o_append, 0664},
    {o_rdwr | o_creat | o_excl, 0600},
};

// The twelve open states, numbered as in the mode table: 1 "r", 2 "w", 3 "a", 4 "rb", 5 "wb",
// 6 "ab", 7 "r+", 8 "w+", 9 "a+", 10 "r+b", 11 "w+b", 12 "a+b".
struct state_setup {
    unsigned char text, kind, writes, update, append;
};
constexpr state_setup states[13] = {
    {},
    {1, read_only, 0, 0, 0},
    {1, create, 1, 0, 0},
    {1, append, 0, 1, 1},
    {0, read_only, 0, 0, 0},
    {0, create, 1, 0, 0},
    {0, append, 0, 1, 1},
    {1, read_write, 0, 1, 0},
    {1, create_rw, 1, 1, 0},
    {1, append_rw, 0, 1, 1},
    {0, read_write, 0, 1, 0},
    {0, create_rw, 1, 1, 0},
    {0, append_rw, 0, 1, 1},
};

// Longest patterns first; the first that the mode string begins with gives the state, and
// whatever follows it is ignored ("rt" is "r").
struct mode_pattern {
    char text[4];
    unsigned char state;
};
constexpr mode_pattern patterns[] = {
    {"r+b", 10}, {"rb+", 10}, {"w+b", 11}, {"wb+", 11}, {"a+b", 12},
    {"ab+", 12}, {"rb", 4},   {"wb", 5},   {"ab", 6},   {"r+", 7},
    {"w+", 8},   {"a+", 9},   {"r", 1},    {"w", 2},    {"a", 3},
};

bool begins_with(const char *s, const char *prefix) {
    while (*prefix)
        if (*s++ != *prefix++) return false;
    return true;
}

// The open state of a mode string, or 0 when it begins with no pattern.
int state_of(const char *mode) {
    for (const auto &p : patterns)
        if (begins_with(mode, p.text)) return p.state;
    return 0;
}

// The kernel's access that a state asks for: O_RDONLY, O_WRONLY or O_RDWR.
int access_of(int state) {
    return kinds[states[state].kind].flags & o_accmode;
}

void copy_mode(FILE *f, const char *mode) {
    int i = 0;
    for (; i < 3 && mode[i]; ++i) f->mode[i] = mode[i];
    for (; i < 4; ++i) f->mode[i] = 0;
}

} // namespace

int _io_fit_descriptor(int fd, int state, int own_append, int *large) {
    int flags = _sys_fcntl64(fd, f_getfl, 0);
    if (flags < 0) return flags;
    if (large) *large = (flags & o_largefile) != 0;
    int have = flags & o_accmode, want = access_of(state);
    if (have != want && have != o_rdwr) return 0;
    int append = states[state].append ? o_append : own_append ? 0 : flags & o_append;
    if ((flags & o_append) != append) {
        int r = _sys_fcntl64(fd, f_setfl, (flags & ~o_append) | append);
        if (r < 0) return r;
    }
    return append ? 2 : 1;
}

int _io_state_of(const char *mode) {
    return state_of(mode);
}

void _io_parse_mode() {
    auto &ctx = _io_open_ctx;
    ctx.state = state_of(ctx.mode_str);
    if (!ctx.state)
        ctx.failed = 1;
    else
        ctx.rec->text_mode = states[ctx.state].text;
}

int _io_opening_flags;

int _io_open_path(const char *path, int kind, int *failed) {
    int fd = _sys_open(path, kinds[kind].flags | _io_opening_flags, kinds[kind].permissions);
    *failed = fd < 0;
    return fd;
}

// A temporary file is created where no file of its name exists yet: while the name is taken,
// the next is tried, as tmpnam advances it. The name is kept by the slot.
static int open_temporary(int *failed) {
    char(&name)[L_tmpnam] = _io_temp_names[_io_open_ctx.slot_index];
    for (int i = 0; i < L_tmpnam; ++i) name[i] = io_temp_file_name[i];
    int fd = _io_open_path(name, temporary, failed);
    for (long tries = 1; fd == -eexist && tries < 65536; ++tries) {
        _io_temp_next(name);
        fd = _io_open_path(name, temporary, failed);
    }
    return fd;
}

int _io_opening_fd = -1;

void _io_open_descriptor() {
    auto &ctx = _io_open_ctx;
    if (_io_opening_fd >= 0) {
        ctx.rec->fd = _io_opening_fd;
        return;
    }
    int failed;
    int fd = _io_opening_temp ? open_temporary(&failed)
                              : _io_open_path(ctx.path, states[ctx.state].kind, &failed);
    ctx.rec->fd = fd;
    if (failed) {
        ctx.failed = 1;
        errno = fd;
    }
}

void _io_open_stream() {
    auto &ctx = _io_open_ctx;
    FILE *f = ctx.rec;
    _io_parse_mode();
    if (ctx.failed) return;
    copy_mode(f, ctx.mode_str);
    _io_open_descriptor();
    if (ctx.failed) return;
    if (f->permanent) {
        f->slot = 0;
    } else {
        _io_table[ctx.slot_index] = f;
        f->slot = ctx.slot_index;
    }
    char *area = static_cast<char *>(malloc(_IO_BUF_ALLOC));
    if (!area) {
        // A descriptor without a buffer is of no use: it is closed again (unless it is the
        // caller's, given to fdopen), and a temporary file just made for it goes too.
        if (_io_opening_fd < 0) _sys_close(f->fd);
        if (_io_opening_temp) _sys_unlink(_io_temp_names[ctx.slot_index]);
        ctx.failed = 1;
        return;
    }
    const state_setup &st = states[ctx.state];
    // A descriptor given to fdopen is read and written from where it stands.
    long start = 0;
    if (_io_opening_fd >= 0 && (start = _sys_lseek(f->fd, 0, SEEK_CUR)) < 0) start = 0;
    f->buf_base = area;
    f->buf_start = area + 4;
    area[2] = area[3] = 0;
    f->buf_size = io_default_size;
    _io_empty_reading(f, start);
    f->user_buf = 0;
    f->quick_text = 0;
    f->from_gets = 0;
    f->buf_mode = f->permanent ? _IOLBF : _IOFBF;
    f->quick_bin = !st.text;
    f->repositioned = 0;
    f->err = 0;
    f->eof = 0;
    f->is_temp = 0;
    f->ungot = -1;
    f->update = 0;
    f->is_open = 1;
    f->put_char = 0;
    f->large = _io_opening_flags != 0;
    if (st.writes) _io_empty_writing(f, start);
    if (st.update) {
        f->update = 1;
        f->quick_bin = 0;
        f->repositioned = 1;
    }
    if (st.append) fseek(f, 0, SEEK_END);
}

FILE *fopen(const char *path, const char *mode) {
    auto &ctx = _io_open_ctx;
    ctx.path = path;
    ctx.mode_str = mode;
    ctx.failed = 0;
    bool fresh = !_io_reopening;
    if (fresh) {
        ctx.rec = static_cast<FILE *>(malloc(sizeof(FILE)));
        if (!ctx.rec) return nullptr;
        ctx.rec->permanent = 0;
        ctx.slot_index = -1;
        _io_find_slot();
    } else {
        ctx.slot_index = ctx.rec->slot;
    }
    if (!ctx.failed) _io_open_stream();
    if (!ctx.failed || !fresh) return ctx.rec;
    if (ctx.slot_index >= 0 && _io_table[ctx.slot_index] == ctx.rec)
        _io_table[ctx.slot_index] = nullptr;
    free(ctx.rec);
    return nullptr;
}

// Unread input goes back to the kernel's offset, which stands at the end of the load. A large
// stream's position may be past what a long holds, so it moves back by the unread bytes.
static bool give_back(FILE *s, long pos) {
    if (!s->large) return _sys_lseek(s->fd, pos, SEEK_SET) >= 0;
    long long at;
    unsigned long back = 0ul - static_cast<unsigned long>(s->buf_end - s->cur);
    return _sys_llseek(s->fd, ~0ul, back, &at, SEEK_CUR) >= 0;
}

// freopen without a name: the same descriptor in another mode, as far as the descriptor's access
// allows it. Pending output is written first; the position, the buffer (a caller's too) and the
// unread input stay where the new mode may still read, and the indicators start afresh, as
// after an open. "w" truncates nothing; an append mode moves to the end of the file and makes
// the kernel write there. A change that cannot be made leaves the stream as it was.
static FILE *change_mode(const char *mode, FILE *s) {
    int state = state_of(mode);
    if (!s->is_open || !state || !_io_flush_pending(s)) return nullptr;
    int fit = _io_fit_descriptor(s->fd, state, 1);
    if (fit <= 0) {
        if (fit < 0) errno = fit;
        return nullptr;
    }
    const state_setup &st = states[state];
    bool reads = access_of(state) != o_wronly, writes = access_of(state) != o_rdonly;
    long pos = _io_position(s);
    bool unread = !s->writing && s->cur != s->buf_end;
    if (s->writing ? !writes : !reads) {
        // Unread input the new mode cannot take goes back to the kernel's offset.
        if (unread) give_back(s, pos);
        if (writes)
            _io_empty_writing(s, pos);
        else
            _io_empty_reading(s, pos);
    } else if (st.update && unread && give_back(s, pos)) {
        // An update stream starts with no direction, empty at its position, so that a first
        // write lands there and not at the end of the load; the input is read again.
        _io_empty_reading(s, pos);
    }
    copy_mode(s, mode);
    s->text_mode = st.text;
    s->update = st.update;
    s->repositioned = st.update;
    s->quick_bin = 0;
    s->quick_text = 0;
    s->from_gets = 0;
    s->ungot = -1;
    s->err = 0;
    s->eof = 0;
    if (st.append) fseek(s, 0, SEEK_END);
    return s;
}

// The record and its slot stay; file, buffer and state are new. A standard stream comes back
// to life the same way, also after fclose.
FILE *freopen(const char *path, const char *mode, FILE *stream) {
    if (!path) return change_mode(mode, stream);
    _io_reopening = 1;
    fclose(stream);
    _io_open_ctx.rec = stream;
    FILE *result = fopen(path, mode);
    if (_io_open_ctx.failed) {
        if (!stream->permanent) {
            if (_io_table[stream->slot] == stream) _io_table[stream->slot] = nullptr;
            free(stream);
        }
        result = nullptr;
    }
    _io_reopening = 0;
    return result;
}

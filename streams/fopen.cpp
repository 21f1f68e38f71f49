// fopen and freopen, and the steps of an open, which share the working record _io_open_ctx.
#include <errno.h>
#include <stdlib.h>
#include <velt/runtime.h>
#include "stream.h"

namespace {

constexpr int o_rdonly = 0, o_wronly = 1, o_rdwr = 2, o_creat = 0x40, o_excl = 0x80,
              o_trunc = 0x200, o_append = 0x400;
constexpr int eexist = 17;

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

} // namespace

void _io_parse_mode() {
    auto &ctx = _io_open_ctx;
    for (const auto &p : patterns) {
        if (begins_with(ctx.mode_str, p.text)) {
            ctx.state = p.state;
            ctx.rec->text_mode = states[p.state].text;
            return;
        }
    }
    ctx.failed = 1;
}

int _io_open_path(const char *path, int kind, int *failed) {
    int fd = _sys_open(path, kinds[kind].flags, kinds[kind].permissions);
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

void _io_open_descriptor() {
    auto &ctx = _io_open_ctx;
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
    int i = 0;
    for (; i < 3 && ctx.mode_str[i]; ++i) f->mode[i] = ctx.mode_str[i];
    for (; i < 4; ++i) f->mode[i] = 0;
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
        // A descriptor without a buffer is of no use: it is closed again, and a temporary
        // file just made for it goes too.
        _sys_close(f->fd);
        if (_io_opening_temp) _sys_unlink(_io_temp_names[ctx.slot_index]);
        ctx.failed = 1;
        return;
    }
    const state_setup &st = states[ctx.state];
    f->buf_base = area;
    f->buf_start = area + 4;
    area[2] = area[3] = 0;
    f->buf_size = io_default_size;
    _io_empty_reading(f, 0);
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
    if (st.writes) _io_empty_writing(f, 0);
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

// The record and its slot stay; file, buffer and state are new. A standard stream comes back
// to life the same way, also after fclose.
FILE *freopen(const char *path, const char *mode, FILE *stream) {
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

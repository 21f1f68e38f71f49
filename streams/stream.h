// The stream layer's own helpers, shared by its files and by the few callers that reach into a
// stream's buffer directly (the formatter, the scanner).
#pragma once

#include <stddef.h>
#include <string.h>
#include <stdio.h>
#include <velt/runtime.h>
#include <velt/bytes.h>
#include <velt/streams.h>
#include <velt/strings.h>

static_assert(sizeof(FILE) == 104, "FILE is 26 words");
static_assert(offsetof(FILE, buf_pos) == 20);
static_assert(offsetof(FILE, buf_start) == 28);
static_assert(offsetof(FILE, cur) == 36);
static_assert(offsetof(FILE, buf_end) == 40);
static_assert(offsetof(FILE, buf_base) == 60);
static_assert(offsetof(FILE, mode) == 88);
static_assert(offsetof(FILE, put_char) == 92);
static_assert(offsetof(FILE, is_temp) == 96);
static_assert(offsetof(FILE, large) == 100);

// Inside the stream layer the standard names are read straight from _io_stdin, _io_stdout and
// _io_stderr, the variables whose addresses the accessors return: the same pointer, without a
// call for each character of putchar.

// The write path's own calls take their arguments in registers.
#define IO_REGS [[gnu::regparm(3)]]

constexpr int io_default_size = BUFSIZ;
constexpr char io_temp_file_name[] = "ZZZZZZZA.$$$";

// Bytes moved by fread and fwrite: one multiplication only when neither factor is 1.
static inline size_t _io_total(size_t size, size_t nmemb) {
    if (nmemb == 1) return size;
    if (size == 1) return nmemb;
    return size * nmemb;
}

// Whole items among the bytes moved. One item of 0 bytes counts as moved.
static inline size_t _io_items(size_t size, size_t nmemb, size_t moved) {
    if (nmemb == 1) return moved == size;
    if (size == 1) return moved;
    if (size == 0) return 0;
    return moved / size;
}

// Every move of buf_end stores the sentinel newline there: the line readers rely on finding a
// newline at buf_end at the latest.
static inline void _io_set_end(FILE *s, char *end) {
    s->buf_end = end;
    *end = '\n';
}

// The empty states at offset pos: nothing left to read, or nothing pending to write.
static inline void _io_empty_reading(FILE *s, long pos) {
    _io_set_end(s, s->buf_start + s->buf_size);
    s->cur = s->buf_end;
    s->buf_pos = pos - static_cast<long>(s->buf_size);
    s->writing = 0;
}

static inline void _io_empty_writing(FILE *s, long pos) {
    _io_set_end(s, s->buf_start + s->buf_size);
    s->cur = s->buf_start;
    s->buf_pos = pos;
    s->writing = 1;
}

// A transfer that the stream's mode does not allow: nothing moves, the error indicator is set.
// fwrite may have set quick_bin for an unbuffered binary stream's direct path: a refused write
// takes it back, so that a large read does not pass over the unread input in the buffer.
static inline size_t _io_refuse(FILE *s) {
    s->err = 1;
    s->quick_bin = 0;
    return 0;
}

// The direction switch at the first buffered transfer after a repositioning: the empty buffer
// that the open and fseek leave behind turns into the empty buffer of the other direction at
// the same offset. A reading stream turns to writing where the kernel stands, at the end of its
// load (after the end of the file, ISO C allows output without a seek).
static inline void _io_switch_to_write(FILE *s) {
    s->repositioned = 0;
    if (!s->writing) {
        // Its buffer holds output now, no more lines for the quick path of fgets.
        s->quick_text = 0;
        _io_empty_writing(s, s->buf_pos + (s->buf_end - s->buf_start));
    }
}

static inline void _io_switch_to_read(FILE *s) {
    s->repositioned = 0;
    if (s->writing) _io_empty_reading(s, s->buf_pos + (s->cur - s->buf_start));
}

// Before a buffered read. A stream may also turn from writing to reading after fflush, as ISO C
// allows, without a seek: what it still holds is written first, and it reads on from where it
// stands. False when that write fails.
bool _io_begin_read(FILE *s);

// The directions a stream allows, from what its open stored: the mode it copied and the update
// flag. "r" reads, "w" and "a" write, and their update forms ("r+", "w+b", ...) do both; every
// append mode is marked update, so for those the "+" itself (after the letter, or after its "b")
// tells, as the open's patterns read it ("at+" is "a"). A record without a mode, such as a
// standard stream's, allows both. Only a writing stream's buffer may hold output, so a stream
// that is writing may be written: the writers ask only when they turn a stream to writing.
static inline bool _io_may_write(const FILE *s) {
    return s->mode[0] != 'r' || s->update;
}

static inline bool _io_may_read(const FILE *s) {
    if (s->mode[0] == 'w') return s->update;
    if (s->mode[0] != 'a') return true;
    return s->mode[1] == '+' || (s->mode[1] == 'b' && s->mode[2] == '+');
}

// While fdopen runs, the descriptor that the open takes instead of opening a file; -1 otherwise.
extern int _io_opening_fd;

// Streams whose position may pass 2 GiB (large.cpp). While an open runs, _io_opening_flags is
// O_LARGEFILE when the stream is to be large (for fopen64 and freopen64, and for fdopen over a
// descriptor that has it), 0 otherwise. fseek and ftell hand a large stream to these two, which
// ask the kernel for its 64-bit offset and report EOVERFLOW where a long cannot hold the new or
// the current position; they refer to them weakly, since only large.cpp's opens and fdopen,
// which brings them, make a large stream.
extern int _io_opening_flags;
int _io_fseek_large(FILE *s, long offset, int whence);
long _io_ftell_large(FILE *s);

// The open state (1 to 12) of a mode string, or 0 when it begins with no pattern.
int _io_state_of(const char *mode);

// Whether descriptor fd allows what open state asks for: 1 when its access fits (after setting
// O_APPEND for an append state; own_append clears it for the other states), 2 when it fits and
// the descriptor then appends, 0 when it does not fit, or the kernel's negative result. large,
// when given, receives whether the descriptor has O_LARGEFILE.
int _io_fit_descriptor(int fd, int state, int own_append, int *large = nullptr);

// Append streams ("a", "ab", "a+", ...) are opened with O_APPEND: the kernel puts every write at
// the end of the file, whatever position the stream was moved to.
static inline bool _io_is_append(const FILE *s) {
    return s->mode[0] == 'a';
}

// After a successful move: the quick paths and pushback are gone, and end of file is clear.
static inline void _io_moved(FILE *s) {
    s->repositioned = 1;
    s->quick_bin = 0;
    s->quick_text = 0;
    s->ungot = -1;
    s->eof = 0;
}

// The stream's position, what ftell reports. A writing append stream asks the kernel where the
// end of the file is, since that is where its pending bytes will land. (fseek leaves an append
// stream reading, so a writing one has written since it was last moved.)
long _io_position(FILE *s);

// Kernel writes of the n bytes at p until all are taken or the kernel fails, which sets err:
// _io_write's work, returning the bytes taken. Mostly the first write takes them all; the hot
// paths have that first write inline (_io_send_inline), the others call _io_send.
IO_REGS size_t _io_send_rest(FILE *s, const char *p, size_t n, int taken);
IO_REGS size_t _io_send(FILE *s, const void *p, size_t n);

static inline size_t _io_send_inline(FILE *s, const void *p, size_t n) {
    int taken = _sys_write(s->fd, p, n);
    if (static_cast<size_t>(taken) == n) return n;
    return _io_send_rest(s, static_cast<const char *>(p), n, taken);
}

// After a flush that the kernel did not take whole: what stays in the buffer (see below).
bool _io_keep_unsent(FILE *s, size_t pending, size_t taken, size_t mine, size_t &dropped);

// Hands buf_start..cur to the kernel; buf_pos advances by what it took. The last `mine` bytes
// of the buffer belong to the write in progress: after a failure, those of them the kernel did
// not take leave the buffer and are counted in `dropped`, so that the write reports exactly what
// reached the file; bytes that earlier writes left buffered stay for a later flush. A failure
// therefore never makes a byte go out twice. Returns false when the kernel failed. Inline for
// the hot paths; the others call _io_flush_buffer.
static inline bool _io_flush_inline(FILE *s, size_t mine, size_t &dropped) {
    size_t pending = s->cur - s->buf_start;
    size_t taken = _io_send_inline(s, s->buf_start, pending);
    s->buf_pos += taken;
    dropped = 0;
    if (taken == pending) {
        s->cur = s->buf_start;
        return true;
    }
    return _io_keep_unsent(s, pending, taken, mine, dropped);
}

bool _io_flush_buffer(FILE *s, size_t mine, size_t &dropped);

// The first carriage return among the n bytes at p (n at least 1), or null: a whole load is
// scanned 128 bytes a round.
const char *_io_find_cr(const char *p, size_t n);

// The buffered writers' copies into the buffer, which may be a buffer's worth: n bytes from s
// to d, areas that do not overlap. The scan's file has the one that copies long runs 128 bytes a
// round; without it (in a program that only writes, a hello world) a weak one in the writers'
// file calls memcpy.
void _io_copy_run(char *d, const char *s, size_t n);

// A few bytes are copied here: memcpy's call and choice of method cost more than they do.
static inline void _io_copy(char *d, const char *s, size_t n) {
    if (n < 8) {
        while (n--) *d++ = *s++;
    } else {
        memcpy(d, s, n);
    }
}

// The bytes up to and including the last newline among the n at src (n at least 1), or none:
// mostly the last byte is the newline.
static inline size_t _io_through_last_newline(const char *src, size_t n) {
    if (src[n - 1] == '\n') return n;
    auto nl = static_cast<const char *>(_str_last_byte(src, '\n', n - 1));
    return nl ? nl + 1 - src : 0;
}

// Everything but fwrite's common case: the buffered writers, and the direct path of an
// unbuffered binary stream.
IO_REGS size_t _io_write_other(FILE *s, const char *src, size_t total);

// The line writer's rules, for text streams and line-buffered binary ones.
IO_REGS size_t _io_write_lines_slowly(FILE *s, const char *src, size_t total);

// _io_write_other's work on a stream that an open made, in a file of its own that the open
// refers to: a program that can open a stream links it, and only an open makes a binary stream
// or one whose mode forbids writing.
IO_REGS size_t _io_write_opened(FILE *s, const char *src, size_t total);

// The bytes that fwrite accepts, on both of its paths: straight to the kernel, or through the
// buffer.
IO_REGS size_t _io_write_bytes(FILE *s, const char *src, size_t total);

// A call of the printf family on an unbuffered stream: the stream is fully buffered while the
// call runs, and its text goes out before the call returns, in one kernel write when it fits the
// buffer. A call that fails leaves none of its text behind, so that nothing of it goes out with a
// later write; bytes that an earlier failure left in the buffer (they come first, and go first)
// stay for a later flush. err is clear while the call runs and is set again afterwards if it
// was set before. Only setvbuf makes a stream unbuffered, and these come with it: the formatter
// refers to them weakly, so that a program that cannot have an unbuffered stream carries
// neither.
struct io_held {
    size_t before; // the bytes in the buffer when the call began
    long pos;      // buf_pos then
    int err;       // err then
};
[[gnu::weak]] void _io_hold_unbuffered(FILE *s, io_held &held);
// Returns n, the call's result, or EOF when its text could not be handed over.
[[gnu::weak]] int _io_release_unbuffered(FILE *s, const io_held &held, int n);

// Hands a writing stream's pending bytes to the kernel. False only when this write failed: an
// error indicator left over from an earlier write does not count.
bool _io_flush_pending(FILE *s);

// Frees the buffer when it is the library's heap area: not a caller's array given to setvbuf,
// and not the static area of a standard stream.
void _io_release_buffer(FILE *s);

// A new load of the buffer behind the old one. keep is 0, or 1 to carry the old load's last byte
// (a carriage return waiting for its line feed) to the front of the new one. Returns the bytes
// the kernel delivered.
int _io_refill(FILE *s, size_t keep);

// The stream table's part in the shutdown and in fflush(NULL), linked with the table: every
// stream in it closed in slot order (telling whether stdout or stderr was among them), or
// flushed in slot order (EOF when a flush failed).
void _io_close_table(bool &out_closed, bool &err_closed);
int _io_flush_table();

// Temporary files: "ZZZZZZZA.$$$" and its successors. Each temporary stream's name is kept by
// its table slot, so that fclose can remove its file.
extern char _io_temp_names[_IO_TABLE_SIZE][L_tmpnam];
extern int _io_opening_temp;

// The name after this one: the 8th character counts up through the bytes that may stand in a
// file name (not NUL, a control character or "/"), and carries into the 7th when it wraps, and
// so on, as the digits of a number do. The first names are those of the 8th character alone
// counting up from A; no name comes twice before the first eight characters have all wrapped.
void _io_temp_next(char (&name)[L_tmpnam]);

// How many characters in a row the character-output fast path may store before it must call
// fputc: none on a stream that is not writing (a reading stream's buffer holds its unread input,
// also after a move within it), otherwise one less than the bytes of room left, as each store
// needs two bytes of room. A writing stream just repositioned takes them as fputc would.
static inline size_t _io_fast_room(const FILE *s) {
    size_t room = s->buf_end - s->cur;
    return !s->writing || room < 2 ? 0 : room - 1;
}

// The character-output fast path: a store and an increment unless the character is a newline
// or the fast path has no room. Returns what fputc returned, or c. Its rule is the byte store
// of putc (velt/bytes.h) but for its threshold: it stores while two bytes of room are left, where
// putc needs three, so that the formatter may place a run of characters in one copy up to the
// buffer's last byte but one. It also does not ask for the buffering mode: what the printf
// family does on an unbuffered stream is the formatter's to decide.
static inline int _io_fast_putc(int c, FILE *s) {
    s->put_char = c;
    s->quick_bin = 0;
    s->quick_text = 0;
    if (c == '\n' || !_io_fast_room(s)) return fputc(s->put_char, s);
    *s->cur++ = static_cast<char>(c);
    return c;
}

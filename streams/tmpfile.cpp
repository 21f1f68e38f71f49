// Temporary files and names.
#include "stream.h"

char _io_tmp_name[L_tmpnam] = "ZZZZZZZA.$$$";
char _io_temp_names[_IO_TABLE_SIZE][L_tmpnam];
int _io_opening_temp;

static_assert(sizeof io_temp_file_name == L_tmpnam);

// The places of the name that count, the last one first; ".$$$" stays.
constexpr int io_temp_last = 7;

static constexpr bool name_byte(unsigned char c) {
    return c > 31 && c != 127 && c != '/';
}

void _io_temp_next(char (&name)[L_tmpnam]) {
    for (int i = io_temp_last; i >= 0; --i) {
        auto c = static_cast<unsigned char>(name[i]);
        do ++c;
        while (!name_byte(c));
        name[i] = static_cast<char>(c);
        // Only a wrap past 255 lands on the space, the first byte allowed: then it carries.
        if (c != ' ') return;
    }
}

// Each temporary stream has a file of its own in the current directory, made where no file of
// that name existed (O_EXCL, so a planted link is never followed), readable and writable by the
// owner only. fclose removes it, also at exit.
FILE *tmpfile() {
    _io_opening_temp = 1;
    FILE *f = fopen(io_temp_file_name, "wb+");
    _io_opening_temp = 0;
    if (f) f->is_temp = 1;
    return f;
}

// The next name of the sequence; nothing checks whether such a file exists.
char *tmpnam(char *s) {
    _io_temp_next(_io_tmp_name);
    if (!s) return _io_tmp_name;
    for (int i = 0; i < L_tmpnam; ++i) s[i] = _io_tmp_name[i];
    return s;
}

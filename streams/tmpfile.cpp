// Temporary files and names.
#include "stream.h"

char _io_tmp_name[L_tmpnam] = "ZZZZZZZA.$$$";
unsigned char _io_temp_letter[_IO_TABLE_SIZE];
int _io_opening_temp;

static_assert(sizeof io_temp_file_name == L_tmpnam);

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
    ++reinterpret_cast<unsigned char &>(_io_tmp_name[io_temp_index]);
    if (!s) return _io_tmp_name;
    for (int i = 0; i < L_tmpnam; ++i) s[i] = _io_tmp_name[i];
    return s;
}

/* veltrun itself copying a large text file in text mode, "veltrun -tt FILE /dev/null". The
   file's lines end in a bare line feed, so every library copies the same bytes.
   bench/run argument: -tt
   bench/run input: text
   bench/run argument: /dev/null

   The checksum line is veltrun's count of the bytes copied. */
#include "../veltrun/main.c"

/* veltrun itself copying a large file in binary mode, "veltrun -bb FILE /dev/null": one fread
   and one fwrite of 6144 bytes a chunk. Its floor is copy_floor.c, the same copy made with bare
   read and write calls.
   bench/run argument: -bb
   bench/run input: binary
   bench/run argument: /dev/null

   The checksum line is veltrun's count of the bytes copied. */
#include "../veltrun/main.c"

// The browser build has stb's headers but not Debian's compiled libstb, so its
// Ogg Vorbis decoder is compiled here; the desktop links libstb instead. Its
// code is not ours, so our warnings stay off for it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wunused-value"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb/stb_vorbis.h>
#pragma GCC diagnostic pop

/* FreeType's build options for the engine: Debian's own defaults, less the optional
   libraries the engine's build does not have or need (zlib for WOFF and gzip, LZW, PNG,
   the shaping engine, Brotli), and less SVG glyphs (no renderer for them is built). */
#ifndef KV_FREETYPE_OPTIONS_H
#define KV_FREETYPE_OPTIONS_H

#include <freetype/config/ftoption.h>

#undef FT_CONFIG_OPTION_USE_ZLIB
#undef FT_CONFIG_OPTION_USE_LZW
#undef FT_CONFIG_OPTION_USE_BZIP2
#undef FT_CONFIG_OPTION_USE_PNG
#undef FT_CONFIG_OPTION_USE_HARFBUZZ
#undef FT_CONFIG_OPTION_USE_BROTLI
#undef FT_CONFIG_OPTION_SVG

#endif

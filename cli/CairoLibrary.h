#pragma once

#include <cairo-pdf.h>
#include <cairo.h>

namespace tessograph {

// The cairo library as the dynamic loader is asked for it.
inline constexpr const char* CairoLibraryFile = "libcairo.so.2";

// The functions of cairo that PDF output uses, found at run time: linked at build time, cairo
// and the libraries it needs would cost every run of tessograph-compose some milliseconds,
// PDF or not. Each member is named as the function it points to.
struct CairoLibrary
{
    decltype(&::cairo_pdf_surface_create_for_stream) cairo_pdf_surface_create_for_stream;
    decltype(&::cairo_pdf_surface_set_size) cairo_pdf_surface_set_size;
    decltype(&::cairo_image_surface_create_for_data) cairo_image_surface_create_for_data;
    decltype(&::cairo_format_stride_for_width) cairo_format_stride_for_width;
    decltype(&::cairo_surface_status) cairo_surface_status;
    decltype(&::cairo_surface_finish) cairo_surface_finish;
    decltype(&::cairo_surface_destroy) cairo_surface_destroy;
    decltype(&::cairo_create) cairo_create;
    decltype(&::cairo_status) cairo_status;
    decltype(&::cairo_destroy) cairo_destroy;
    decltype(&::cairo_scale) cairo_scale;
    decltype(&::cairo_set_source_surface) cairo_set_source_surface;
    decltype(&::cairo_get_source) cairo_get_source;
    decltype(&::cairo_pattern_set_filter) cairo_pattern_set_filter;
    decltype(&::cairo_paint) cairo_paint;
    decltype(&::cairo_show_page) cairo_show_page;
    decltype(&::cairo_status_to_string) cairo_status_to_string;
};

// Loads the library file given to the dynamic loader (CairoLibraryFile) and finds the
// functions; the library then stays loaded for the rest of the process. Throws an Error
// naming the Debian package when the file can't be loaded or lacks a function.
CairoLibrary LoadCairoLibrary(const char* file);

} // namespace tessograph

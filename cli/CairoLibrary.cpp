#include "CairoLibrary.h"

#include "Error.h"

#include <dlfcn.h>
#include <string>

namespace tessograph {

namespace {

std::string LoaderReason()
{
    const char* reason = ::dlerror();
    return reason ? reason : "";
}

template <typename Function> Function Resolve(void* library, const char* name)
{
    void* const symbol = ::dlsym(library, name);
    if (symbol == nullptr)
        throw Error("PDF output needs a newer cairo library (Debian package libcairo2)", "",
            LoaderReason());
    return reinterpret_cast<Function>(symbol);
}

CairoLibrary ResolveFunctions(void* library)
{
    CairoLibrary cairo {};
    // The name is given once, so that a member can't point to a function of another type.
#define TESSOGRAPH_RESOLVE(name) cairo.name = Resolve<decltype(cairo.name)>(library, #name)
    TESSOGRAPH_RESOLVE(cairo_pdf_surface_create_for_stream);
    TESSOGRAPH_RESOLVE(cairo_pdf_surface_set_size);
    TESSOGRAPH_RESOLVE(cairo_image_surface_create_for_data);
    TESSOGRAPH_RESOLVE(cairo_format_stride_for_width);
    TESSOGRAPH_RESOLVE(cairo_surface_status);
    TESSOGRAPH_RESOLVE(cairo_surface_finish);
    TESSOGRAPH_RESOLVE(cairo_surface_destroy);
    TESSOGRAPH_RESOLVE(cairo_create);
    TESSOGRAPH_RESOLVE(cairo_status);
    TESSOGRAPH_RESOLVE(cairo_destroy);
    TESSOGRAPH_RESOLVE(cairo_scale);
    TESSOGRAPH_RESOLVE(cairo_set_source_surface);
    TESSOGRAPH_RESOLVE(cairo_get_source);
    TESSOGRAPH_RESOLVE(cairo_pattern_set_filter);
    TESSOGRAPH_RESOLVE(cairo_paint);
    TESSOGRAPH_RESOLVE(cairo_show_page);
    TESSOGRAPH_RESOLVE(cairo_status_to_string);
#undef TESSOGRAPH_RESOLVE
    return cairo;
}

} // namespace

CairoLibrary LoadCairoLibrary(const char* file)
{
    // Left loaded once found: a run makes one document, and the run's end unloads it.
    void* const library = ::dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw Error(
            "PDF output needs the cairo library (Debian package libcairo2)", "", LoaderReason());
    try {
        return ResolveFunctions(library);
    } catch (const Error&) {
        ::dlclose(library);
        throw;
    }
}

} // namespace tessograph

/*
 * Loads a library from a list of candidate names and looks up functions in it. Open passes over
 * the names LibraryHidden matches, tries the others in order and gathers a reason for each
 * failure. Find then searches the handle Open stored.
 */
#include "platform/SharedLibrary.h"

#include <dlfcn.h>

#include <cstdlib>

namespace qm {

bool LibraryHidden(std::string_view soname, const char* hidden) {
    if (!hidden) return false;
    std::string_view list(hidden);
    while (!list.empty()) {
        auto end = list.find_first_of(", ");
        // "libcurl.so" names every version: libcurl.so.4 too.
        std::string_view entry = list.substr(0, end);
        // With entry "libcurl.so" and soname "libcurl.so.4", soname[10] is the dot, so they match.
        // Equality is tested first, so the index stays inside the longer soname.
        if (!entry.empty() && (entry == soname || (entry.ends_with(".so") && soname.starts_with(entry) && soname[entry.size()] == '.')))
            return true;
        if (end == std::string_view::npos) break;
        list.remove_prefix(end + 1);
    }
    return false;
}

std::unique_ptr<SharedLibrary> SharedLibrary::Open(std::initializer_list<std::string_view> sonames, std::string& error) {
    const char* hidden = std::getenv("QUILLMARK_HIDE_LIBRARIES");
    error.clear();
    for (std::string_view name : sonames) {
        std::string soname(name);
        if (!error.empty()) error += "; ";
        if (LibraryHidden(soname, hidden)) {
            error += soname + ": hidden by QUILLMARK_HIDE_LIBRARIES";
            continue;
        }
        // Bound at once: a missing symbol of the library's own shows here, not midway through a
        // call much later. Local: the functions are reached only through Find.
        if (void* handle = dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL)) {
            // Reasons gathered from earlier names are dropped once a later one loads.
            error.clear();
            return std::unique_ptr<SharedLibrary>(new SharedLibrary(handle, soname));
        }
        const char* why = dlerror();
        error += why ? std::string(why) : soname + ": cannot be loaded";
    }
    // An empty list gets here without any reason.
    if (error.empty()) error = "no library named";
    return nullptr;
}

SharedLibrary::~SharedLibrary() = default;

void* SharedLibrary::Find(const char* name, std::string& error) const {
    dlerror();
    void* address = dlsym(_handle, name);
    if (!address) error = _soname + " has no function " + name;
    return address;
}

}  // namespace qm

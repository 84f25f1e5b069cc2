// SharedLibrary: a library the game opens at run time (dlopen) on the first use of a feature that
// needs it, instead of linking it: video, downloads and the sound mixer pull in well over a
// hundred libraries between them, and the dynamic loader would bind them all before the first
// frame although none of them is used for it.
//
// Each user lists the functions it calls in an X-macro and declares them with
// QM_LIBRARY_FUNCTION, which types every pointer with decltype of the real declaration from the
// library's own header, so a signature cannot drift from the library's. LoadFunctions fills them
// in from an open library. A library that does not load, or lacks one of the functions, is an
// error naming the library and the function; the feature that needs it is then unavailable.
//
// Libraries stay loaded for the rest of the process once opened (they start threads and register
// exit handlers that must outlive every use), so what was found is kept in a function-local
// static and shared by every thread.
//
// QUILLMARK_HIDE_LIBRARIES (sonames separated by commas or spaces; "libcurl.so" stands for
// every version of it) makes those libraries count as missing, to see how the game does on a
// machine without them.
#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

class SharedLibrary {
public:
    // Opens the first of `sonames` that loads; nullptr with `error` naming what was tried.
    static std::unique_ptr<SharedLibrary> Open(std::initializer_list<std::string_view> sonames, std::string& error);
    ~SharedLibrary();  // keeps the library loaded: see above
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    const std::string& soname() const { return _soname; }
    // The address of `name`, or nullptr with `error` naming the symbol and the library.
    void* Find(const char* name, std::string& error) const;

private:
    SharedLibrary(void* handle, std::string soname) : _handle(handle), _soname(std::move(soname)) {}
    void* _handle;
    std::string _soname;
};

// True when `hidden` (the value of QUILLMARK_HIDE_LIBRARIES) names `soname`.
bool LibraryHidden(std::string_view soname, const char* hidden);

// Stores the address of `name` in `to`; false with `error` when the library lacks it.
template <class Function>
bool FindFunction(const SharedLibrary& library, const char* name, Function& to, std::string& error) {
    void* address = library.Find(name, error);
    to = reinterpret_cast<Function>(address);
    return address != nullptr;
}

// A pointer to the function `name`, typed as the library's header declares it.
#define QM_LIBRARY_FUNCTION(name) decltype(&::name) name = nullptr;
// Fills in `api`'s functions of the X-macro `list` from `library`; false with `error` at the
// first one missing.
#define QM_LOAD_LIBRARY_FUNCTIONS(list, api, library, error)                                                                       \
    [&](auto& qmApi, const ::qm::SharedLibrary& qmLibrary, std::string& qmError) { return true list(QM_FIND_LIBRARY_FUNCTION_); }( \
        api, library, error)
#define QM_FIND_LIBRARY_FUNCTION_(name) &&::qm::FindFunction(qmLibrary, #name, qmApi.name, qmError)

}  // namespace qm

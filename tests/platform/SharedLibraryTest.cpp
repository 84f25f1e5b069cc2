// Libraries opened at run time: the first soname that loads is used, functions are found typed by
// the library's own declarations, and a library or function that is missing is an error naming it.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <stdlib.h>

#include "platform/SharedLibrary.h"

// Declared like a library's function, but no library has it.
extern "C" int qm_function_no_library_has(int);

namespace qm {
namespace {

#define SQLITE_VERSION_FUNCTIONS(X) \
    X(sqlite3_libversion)           \
    X(sqlite3_libversion_number)
#define SQLITE_WITH_A_MISSING_FUNCTION(X) \
    X(sqlite3_libversion)                 \
    X(qm_function_no_library_has)         \
    X(sqlite3_libversion_number)

struct SqliteVersion {
    SQLITE_VERSION_FUNCTIONS(QM_LIBRARY_FUNCTION)
};
struct SqliteWithAMissingFunction {
    SQLITE_WITH_A_MISSING_FUNCTION(QM_LIBRARY_FUNCTION)
};

TEST(SharedLibrary, TheFirstSonameThatLoadsIsUsedAndItsFunctionsAreCalled) {
    std::string error;
    auto library = SharedLibrary::Open({"libquillmark-no-such-library.so.1", "libsqlite3.so.0"}, error);
    ASSERT_NE(library, nullptr) << error;
    EXPECT_EQ(library->soname(), "libsqlite3.so.0");
    EXPECT_EQ(error, "");
    SqliteVersion api;
    ASSERT_TRUE(QM_LOAD_LIBRARY_FUNCTIONS(SQLITE_VERSION_FUNCTIONS, api, *library, error)) << error;
    // The same library the program links: the loaded function answers as the linked one does.
    EXPECT_EQ(api.sqlite3_libversion_number(), sqlite3_libversion_number());
    EXPECT_STREQ(api.sqlite3_libversion(), sqlite3_libversion());
}

TEST(SharedLibrary, AMissingLibraryIsAnErrorNamingEverySonameTried) {
    std::string error;
    EXPECT_EQ(SharedLibrary::Open({"libquillmark-missing-a.so.1", "libquillmark-missing-b.so.2"}, error), nullptr);
    EXPECT_NE(error.find("libquillmark-missing-a.so.1"), std::string::npos) << error;
    EXPECT_NE(error.find("libquillmark-missing-b.so.2"), std::string::npos) << error;
}

TEST(SharedLibrary, AMissingFunctionIsAnErrorNamingItAndTheLibrary) {
    std::string error;
    auto library = SharedLibrary::Open({"libsqlite3.so.0"}, error);
    ASSERT_NE(library, nullptr) << error;
    SqliteWithAMissingFunction api;
    EXPECT_FALSE(QM_LOAD_LIBRARY_FUNCTIONS(SQLITE_WITH_A_MISSING_FUNCTION, api, *library, error));
    EXPECT_EQ(error, "libsqlite3.so.0 has no function qm_function_no_library_has");
    EXPECT_NE(api.sqlite3_libversion, nullptr);
    EXPECT_EQ(api.sqlite3_libversion_number, nullptr);  // the search stops at the first missing one
}

TEST(SharedLibrary, HiddenLibrariesCountAsMissing) {
    struct Case {
        const char* hidden;
        bool isHidden;
    };
    for (const Case& c : {Case{nullptr, false}, Case{"", false}, Case{"libsqlite3.so.0", true}, Case{"libcurl.so.4,libsqlite3.so.0", true},
                          Case{"libcurl.so.4 libsqlite3.so.0", true}, Case{"libsqlite3.so", true}, Case{"libsqlite3", false},
                          Case{"libsqlite3.so.0.8", false}, Case{"libsqlite3.so.1", false}})
        EXPECT_EQ(LibraryHidden("libsqlite3.so.0", c.hidden), c.isHidden) << (c.hidden ? c.hidden : "(unset)");

    const char* before = getenv("QUILLMARK_HIDE_LIBRARIES");
    const std::string saved = before ? before : "";
    setenv("QUILLMARK_HIDE_LIBRARIES", "libsqlite3.so.0", 1);
    std::string error;
    EXPECT_EQ(SharedLibrary::Open({"libsqlite3.so.0"}, error), nullptr);
    EXPECT_EQ(error, "libsqlite3.so.0: hidden by QUILLMARK_HIDE_LIBRARIES");
    if (before)
        setenv("QUILLMARK_HIDE_LIBRARIES", saved.c_str(), 1);
    else
        unsetenv("QUILLMARK_HIDE_LIBRARIES");
}

}  // namespace
}  // namespace qm

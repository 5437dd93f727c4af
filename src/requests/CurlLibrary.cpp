/*
 * Loads libcurl at run time and fills a table with its functions, which callers get from
 * instance(). The first call makes the attempt; later calls get the same table or the same null,
 * without another try. A partly filled table is not handed out, so a caller that has tested the
 * pointer can use every member.
 */
#include "requests/CurlLibrary.h"

#include <QLibrary>
#include <optional>

namespace {

// The ABI libcurl has kept since 7.16.
constexpr int CurlAbi = 4;

template <typename Function> bool resolve(QLibrary &library, const char *name, Function &function)
{
    // The cast checks nothing: the name must be that of the function whose type the member has.
    function = reinterpret_cast<Function>(library.resolve(name));
    return function != nullptr;
}

std::optional<CurlLibrary> load()
{
    // Kept loaded to the program's end, as a linked library would be.
    static QLibrary library(QStringLiteral("curl"), CurlAbi);
    if (!library.load())
        return std::nullopt;
    CurlLibrary curl;
    const bool complete =
        resolve(library, "curl_global_init", curl.globalInit) && resolve(library, "curl_easy_init", curl.easyInit) &&
        resolve(library, "curl_easy_cleanup", curl.easyCleanup) &&
        resolve(library, "curl_easy_reset", curl.easyReset) && resolve(library, "curl_easy_setopt", curl.easySetopt) &&
        resolve(library, "curl_easy_perform", curl.easyPerform) &&
        resolve(library, "curl_easy_getinfo", curl.easyGetinfo) &&
        resolve(library, "curl_easy_strerror", curl.easyStrerror) && resolve(library, "curl_url", curl.url) &&
        resolve(library, "curl_url_set", curl.urlSet) && resolve(library, "curl_url_cleanup", curl.urlCleanup) &&
        resolve(library, "curl_slist_append", curl.slistAppend) &&
        resolve(library, "curl_slist_free_all", curl.slistFreeAll);
    // The global initialisation runs only with a complete table, and before any caller can reach
    // another function of it.
    if (!complete || curl.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK)
        return std::nullopt;
    return curl;
}

} // namespace

const CurlLibrary *CurlLibrary::instance()
{
    // A local static is initialised once, even when several threads make the first call together.
    static const std::optional<CurlLibrary> loaded = load();
    return loaded ? &*loaded : nullptr;
}

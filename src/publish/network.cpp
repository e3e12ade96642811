/*
 * Fetches web resources with libcurl for the publish code. DownloadToFile reads a whole http or
 * https answer into memory and writes it to the file only when the transfer succeeded and the body
 * is not empty. EnsureOnline only opens a connection to test whether the host can be reached. Both
 * go through EnsureCurlInitialised before making a handle, and free their handles through
 * unique_ptr deleters on every return path.
 */
#include "publish/network.h"

#include "core/error.h"
#include "core/files.h"
#include "core/workspace.h"

#include <curl/curl.h>

#include <memory>

namespace velmora {

namespace {

struct CurlDeleter
{
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter
{
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

size_t AppendTo(char* data, size_t size, size_t count, void* target)
{
    // Returning the full byte count tells libcurl that every byte was taken; any other value makes
    // it abort the transfer with a write error.
    static_cast<QByteArray*>(target)->append(data, qsizetype(size * count));
    return size * count;
}

void EnsureCurlInitialised()
{
    // A function-local static is initialised exactly once even when threads race, so
    // curl_global_init runs a single time per process.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    Q_UNUSED(initialised);
}

} // namespace

bool DownloadToFile(const QString& address, const QString& fileName, QString* error)
{
    EnsureCurlInitialised();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return false;
    const QByteArray url = address.toUtf8();
    QByteArray body;
    std::unique_ptr<curl_slist, SlistDeleter> headers(
        curl_slist_append(curl_slist_append(nullptr, "Cache-Control: no-cache"), "Pragma: no-cache"));
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(curl.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(curl.get(), CURLOPT_USERAGENT, ProductSiteAddress);
    // Only web addresses: an address from a shop's settings must not read local files or other services.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 20L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT, 120L);
    // With this option, an HTTP status of 400 or more ends as a curl error, so a 404 page is
    // reported through `error` and never written to the file.
    curl_easy_setopt(curl.get(), CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, AppendTo);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(curl.get());
    if (result != CURLE_OK) {
        if (error)
            *error = QString::fromUtf8(curl_easy_strerror(result));
        return false;
    }
    // An empty answer fails without touching `error`, so the caller's text stays as it was.
    if (body.isEmpty())
        return false;
    try {
        WriteBinaryFile(fileName, body);
    } catch (const VelmoraError& e) {
        if (error)
            *error = e.message();
        return false;
    }
    return true;
}

bool EnsureOnline(const QString& address)
{
    EnsureCurlInitialised();
    std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    if (!curl)
        return false;
    const QByteArray url = address.toUtf8();
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.constData());
    // The call stops once the connection is made and sends no request, so any host that accepts a
    // connection within 10 seconds counts as online.
    curl_easy_setopt(curl.get(), CURLOPT_CONNECT_ONLY, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_CONNECTTIMEOUT, 10L);
    return curl_easy_perform(curl.get()) == CURLE_OK;
}

} // namespace velmora
